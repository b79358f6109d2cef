// The Product UI template: toolbar, review queue, summary figures, project table with a
// detail panel, quick capture.
#include <algorithm>

#include "spaces/canvas/CanvasLayoutContext.hpp"

namespace glyphmere::CanvasTemplates {
namespace {
using R = TypeRole;
}

// Passes c.Y from section to section as the running top. Backgrounds whose size depends on their
// text are added after it, because the height is known only once c.text has returned; such shapes
// are given the c.count() taken before that text.
void product(CanvasLayoutContext& c) {
    const double W = c.W, M = c.M, C = c.C;
    const bool wide = W >= 700;

    c.section("app-bar", "Workspace toolbar");
    {
        c.shape({M, M + 4, 12, 12}, c.accent, 3);
        double h1 = c.text(R::label, "ARC / WORKSPACE", M + 22, M, (wide ? 0.35 : 0.45) * C - 22);
        // The wide search field ends at 0.82 C, which leaves room for the initials at 0.94 C; the
        // narrow one runs to the right margin, so the initials are left out.
        double sx = M + (wide ? 0.43 : 0.53) * C, sw = (wide ? 0.39 : 0.47) * C;
        std::size_t at = c.count();
        double h2 = c.text(R::caption, wide ? "Search projects     \u2318 K" : "Search     \u2318 K", sx + 12,
                           M + 4, sw - 24);
        // Starts 8 above the text and is 16 taller than it, so the padding is even; 34 is the
        // least height.
        c.shape({sx, M - 4, sw, std::max(h2 + 16, 34.0)}, c.inkAlpha(0.04), 5, std::nullopt, 0, at);
        if (wide) c.text(R::caption, "MA", M + 0.94 * C, M + 4, 0.06 * C);
        double R0 = std::max({h1, h2 + 8, 34.0});
        c.shape({M, M + R0 + 18, C, 1}, c.inkAlpha(0.16));
        c.Y = M + R0 + 58;
    }

    c.section("dashboard", "Review queue header");
    {
        double T = c.Y;
        double h1 = c.text(R::caption, "WORKSPACE  /  OVERVIEW", M, T, 0.7 * C);
        double tw = wide ? 0.65 * C : C;
        double y2 = T + h1 + 13;
        double h2 = c.text(R::heading, "Review queue", M, y2, tw);
        double y3 = y2 + h2 + 10;
        double h3 = c.text(R::body, "The work moving forward, waiting for review, and ready for a decision.",
                           M, y3, tw);
        double B = y3 + h3;
        // Wide, the button sits at the right edge level with the heading; narrow, it goes 22 below
        // the description. The label's 118 is the button's 146 less 14 on either side.
        double bx = wide ? M + C - 146 : M, by = wide ? y2 + 2 : B + 22;
        double h4 = c.text(R::label, "New project  +", bx + 14, by + 11, 118);
        c.button({bx, by, 146, h4 + 22}, c.accentAlpha(0.28), 5);
        c.Y = std::max(B, by + h4 + 22) + 40;
    }

    c.section("metrics", "Workspace summary");
    {
        double T = c.Y, k = C / 3;
        // Columns two and three start 15 after their divider, and each text ends 12 before the
        // next one. With C = 900, k is 300, the offsets are 0, 315 and 615 and the widths 288, 273
        // and 273.
        double xs[] = {M, M + k + 15, M + 2 * k + 15};
        double ws[] = {k - 12, k - 27, k - 27};
        c.shape({M, T, C, 1}, c.inkAlpha(0.16));
        const char* labels[] = {"Open items", "Needs review", "On track"};
        const char* figures[] = {"08", "03", "91%"};
        double hl = 0;
        // All labels are measured before any figure is placed, so the three figures share one top
        // even if a single label wraps.
        for (int i = 0; i < 3; ++i) hl = std::max(hl, c.text(R::caption, labels[i], xs[i], T + 15, ws[i]));
        double yv = T + hl + 25, U = T;
        for (int i = 0; i < 3; ++i) U = std::max(U, yv + c.text(R::heading, figures[i], xs[i], yv, ws[i]));
        // The dividers end at U + 11, 7 above the closing rule, unless the minimum of 66 makes
        // them longer.
        double g = std::max(U - T - 4, 66.0);
        c.shape({M + k, T + 15, 1, g}, c.inkAlpha(0.14));
        c.shape({M + 2 * k, T + 15, 1, g}, c.inkAlpha(0.14));
        c.shape({M, U + 18, C, 1}, c.inkAlpha(0.16));
        c.Y = U + 54;
    }

    c.section("table", "Projects and selected detail");
    {
        double T = c.Y;
        double tw = wide ? 0.59 * C : C, dx = M + (wide ? 0.63 * C : 0), dw = wide ? 0.37 * C : C;
        double hr = c.text(R::mono, "RECENT WORK  /  04 ITEMS", M, T, tw);
        double yh = T + hr + 20;
        c.shape({M, yh, tw, 38}, c.inkAlpha(0.045));
        double hp = c.text(R::caption, "Project", M + 14, yh + 10, 0.57 * tw - 14);
        double sx = M + 0.61 * tw, sw = 0.33 * tw;
        double hs = c.text(R::caption, "Status", sx, yh + 10, sw);
        double yr = yh + std::max(std::max(hp, hs) + 20, 38.0);
        const char* names[] = {"Fieldwork site", "Packaging system", "Autumn campaign", "Studio archive"};
        const char* statuses[] = {"In review", "In progress", "Ready", "Blocked"};
        for (int i = 0; i < 4; ++i) {
            std::size_t at = c.count();
            double hn = c.text(R::label, names[i], M + 14, yr + 15, 0.57 * tw - 14);
            double hst = c.text(R::caption, statuses[i], sx + 13, yr + 16, sw - 13);
            // Row height follows the taller text plus 30, with 56 as the minimum: heights of 20
            // and 16 give 50, so 56 is used.
            double rh = std::max(std::max(hn, hst) + 30, 56.0);
            // Only the first row is marked as selected; it names the same project as the detail
            // panel below, so the two texts have to change together.
            if (i == 0) {
                c.shape({M, yr, tw, rh}, c.accentAlpha(0.13), 0, std::nullopt, 0, at);
                c.shape({M, yr, 3, rh}, c.accent);
            }
            Color dot = (i == 0 || i == 2) ? c.accent : c.inkAlpha(i == 1 ? 0.32 : 0.68);
            c.shape({sx, yr + 21, 7, 7}, dot, 3.5);
            // Drawn inside the row's last unit, so the next row starts exactly at yr + rh.
            c.shape({M, yr + rh - 1, tw, 1}, c.inkAlpha(0.12));
            yr += rh;
        }
        // Wide, the panel lines up with the table header; narrow, it follows 22 below the last
        // row, which is why it comes after the loop has advanced yr.
        double pt = wide ? yh : yr + 22, p = wide ? 18 : 16;
        double ix = dx + p, iw = dw - 2 * p;
        std::size_t panelAt = c.count();
        double h1 = c.text(R::caption, "SELECTED PROJECT  /  01", ix, pt + 20, iw);
        double y2 = pt + h1 + 32;
        double h2 = c.text(R::heading, "Fieldwork site", ix, y2, iw);
        double y3 = y2 + h2 + 14;
        double h3 =
            c.text(R::body, "The storefront and product story are ready for a final pass before launch.", ix,
                   y3, iw);
        double r1 = y3 + h3 + 24;
        c.shape({ix, r1, iw, 1}, c.inkAlpha(0.15));
        double ownerA = c.text(R::label, "Owner", ix, r1 + 16, 0.43 * iw);
        double ownerB = c.text(R::label, "Nora Kessler", ix + 0.46 * iw, r1 + 16, 0.54 * iw);
        double y4 = r1 + 16 + std::max(ownerA, ownerB) + 15;
        double dueA = c.text(R::label, "Due", ix, y4, 0.43 * iw);
        double dueB = c.text(R::label, "14 Oct", ix + 0.46 * iw, y4, 0.54 * iw);
        double r2 = y4 + std::max(dueA, dueB) + 22;
        c.shape({ix, r2, iw, 1}, c.inkAlpha(0.15));
        double y5 = r2 + 15;
        double h5 = c.text(R::caption, "NEXT ACTION", ix, y5, iw);
        double y6 = y5 + h5 + 8;
        double h6 = c.text(R::body, "Approve the final type and image balance.", ix, y6, iw);
        double y7 = y6 + h6 + 24;
        double h7 = c.text(R::label, "Open project  \u2197", ix, y7, iw);
        double pb = y7 + h7 + 24;
        // The panel's background waits until here because its height is the sum of all the texts
        // above plus 24 of padding.
        c.shape({dx, pt, dw, pb - pt}, c.inkAlpha(0.045), 6, std::nullopt, 0, panelAt);
        // Beside each other, either the table or the panel may end lower; stacked, the panel
        // always does.
        c.Y = std::max(yr, pb) + 38;
    }

    c.section("command", "Quick capture");
    {
        double T = c.Y;
        double hq = c.text(R::caption, "QUICK CAPTURE", M, T, C);
        double yi = T + hq + 12;
        std::size_t at = c.count();
        // The width keeps the note clear of the save hint: wide, it ends 112 before the right edge
        // and the hint starts at 98; narrow, 88 and 72. The hint itself ends 16 before the edge in
        // both.
        double hp = c.text(R::mono, W < 360 ? "Add a note\u2026" : "Add a note or task\u2026", M + 16,
                           yi + 15, C - (wide ? 128 : 104), c.inkAlpha(0.68));
        double hs = c.text(R::caption, wide ? "\u2318 \u21B5  SAVE" : "SAVE", M + C - (wide ? 98 : 72),
                           yi + 16, wide ? 82 : 56, std::nullopt, TextAlignmentOption::right);
        double fh = std::max({hp + 30, 54.0, hs + 32});
        c.shape({M, yi, C, fh}, c.inkAlpha(0.035), 6, std::nullopt, 0, at);
        // The outline is a second shape without a fill, added after the texts, while the fill is
        // given the earlier position.
        c.shape({M, yi, C, fh}, std::nullopt, 6, c.inkAlpha(0.15), 1);
        c.Y = yi + fh + 26;
    }
}

}  // namespace glyphmere::CanvasTemplates
