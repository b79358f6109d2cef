// The Website template: navigation, introduction with a lamp, index, stories, footer.
#include <algorithm>

#include "spaces/canvas/CanvasLayoutContext.hpp"

namespace glyphmere::CanvasTemplates {
namespace {

using R = TypeRole;

// Draws a seat, two legs and a crossbar as fractions of r, with minimum thicknesses so they stay
// visible in a small box. It leaves c.Y alone, so the caller accounts for the space.
void drawStool(CanvasLayoutContext& c, CanvasRect r) {
    Color fill = c.inkAlpha(0.8);
    double sw = 0.42 * r.width, sx = r.x + r.width / 2 - sw / 2, sy = r.y + 0.37 * r.height;
    double sh = std::max(0.07 * r.height, 13.0);
    c.shape({sx, sy, sw, sh}, fill, 0.48 * sh);
    // The legs start 2 inside the seat so that no gap shows, and end at 83% of the box height; the
    // floor of 1 keeps their height positive in a shallow box.
    double lw = std::max(0.055 * sw, 7.0), lt = sy + sh - 2, lh = std::max(r.y + 0.83 * r.height - lt, 1.0);
    c.shape({sx + 0.17 * sw, lt, lw, lh}, fill);
    c.shape({sx + 0.77 * sw, lt, lw, lh}, fill);
    c.shape({sx + 0.18 * sw, r.y + 0.68 * r.height, 0.64 * sw, std::max(0.018 * r.height, 4.0)}, fill);
}

}  // namespace

// Each section reads its top from c.Y and must leave c.Y below its lowest element. Two breakpoints
// apply: at a width of 730 the navigation already shows its full links while the hero, stories and
// footer still use one column.
void website(CanvasLayoutContext& c) {
    const double W = c.W, M = c.M, C = c.C;
    const bool wide = W >= 700, large = W >= 760;

    c.section("navigation", "Website navigation");
    c.shape({M, M + 2, 11, 11}, c.accent, 2);
    double h1 = c.text(R::label, "COMMON / OBJECTS", M + 20, M, (wide ? 0.34 : 0.49) * C - 20);
    double h2;
    // With an edit under this key the row is laid out as a single caption. Without one it is split
    // in two, which lets the bag count align to the right margin: on a wide canvas 0.82 + 0.18
    // fills the width.
    if (c.hasEdit("Website:navigation|Caption|0")) {
        h2 = wide ? c.text(R::caption, "Collection     Stories     About     Bag (0)", M + 0.46 * C, M + 1,
                           0.54 * C)
                  : c.text(R::caption, "Menu     Bag (0)", M + 0.55 * C, M + 1, 0.45 * C);
    } else if (wide) {
        double a = c.text(R::caption, "Collection     Stories     About", M + 0.46 * C, M + 1, 0.34 * C);
        double b = c.text(R::caption, "Bag (0)", M + 0.82 * C, M + 1, 0.18 * C, std::nullopt,
                          TextAlignmentOption::right);
        h2 = std::max(a, b);
    } else {
        double a = c.text(R::caption, "Menu", M + 0.55 * C, M + 1, 0.18 * C);
        double b = c.text(R::caption, "Bag (0)", M + 0.76 * C, M + 1, 0.24 * C, std::nullopt,
                          TextAlignmentOption::right);
        h2 = std::max(a, b);
    }
    // The taller text sets the rule: heights of 14 and 30 put it at M + 54 and the next section at
    // M + 96.
    double rule = M + std::max(h1, h2) + 24;
    c.shape({M, rule, C, 1}, c.inkAlpha(0.22));
    c.Y = rule + 42;

    c.section("hero", "Collection introduction");
    {
        double T = c.Y, L = large ? 0.51 * C : C;
        double a = c.text(R::caption, "AN EDIT OF EVERYDAY OBJECTS  /  01", M, T, L);
        double y2 = T + a + 18;
        double b = c.text(R::display, c.templateDefault(R::display, "Objects worth keeping."), M, y2, L);
        double y3 = y2 + b + 18;
        double d = c.text(R::body,
                          c.templateDefault(R::body,
                                            "Small-batch pieces for the rooms we return to. Built slowly, "
                                            "chosen carefully, and made to stay."),
                          M, y3, (large ? 0.91 : 1) * L);
        double yb = y3 + d + 28, bw = std::min(L, 234.0);
        // The label goes first because its height sets the button's; its width leaves 18 free on
        // both sides.
        double h4 = c.text(R::label, "Explore the collection  \u2197", M + 18, yb + 12, bw - 36);
        c.button({M, yb, bw, h4 + 24}, std::nullopt, 2, c.inkAlpha(0.62), 1);
        double E = yb + h4 + 24;
        // Beside the text the picture starts at T and reaches at least 12 below the button: a text
        // block 300 high gives 390, one 450 high gives 462. In one column it starts 34 below the
        // button instead.
        CanvasRect p = large ? CanvasRect{M + 0.58 * C, T, 0.42 * C, std::max(E - T + 12, 390.0)}
                             : CanvasRect{M, E + 34, C, std::max(0.76 * C, 260.0)};
        c.shape(p, c.inkAlpha(0.045));
        double cx = p.x + p.width / 2;
        // Bounded by both sides so the disc fits either shape: a 420 by 390 panel gives min(202.8,
        // 210) = 202.8. The corner radius of half the side turns the square into a circle.
        double dd = std::min(0.52 * p.height, 0.5 * p.width);
        c.shape({p.x + (p.width - dd) / 2, p.y + 0.19 * p.height, dd, dd}, c.accentAlpha(0.3), dd / 2);
        double sw = 0.39 * p.width, sh = std::max(0.105 * p.height, 24.0), st = p.y + 0.38 * p.height;
        c.shape({cx - sw / 2, st, sw, sh}, c.inkAlpha(0.84), 0.48 * sh);
        double lw = 0.58 * sw;
        // Overlaps the shade by 3 and shows 1 below it, as a thin accent edge.
        c.shape({cx - lw / 2, st + sh - 3, lw, 4}, c.accent);
        c.shape({cx - 4, st + sh, 8, std::max(p.y + 0.77 * p.height - (st + sh), 6.0)}, c.inkAlpha(0.84));
        c.shape({cx - 0.14 * p.width, p.y + 0.77 * p.height, 0.28 * p.width, 8}, c.inkAlpha(0.84), 4);
        c.text(R::mono, "ARC LAMP  /  001", p.x + 20, p.y + 18, p.width - 40);
        c.text(R::caption, "Brushed aluminium. Warm white.", p.x + 20, p.y + p.height - 36, p.width - 40);
        c.Y = std::max(p.maxY(), E) + 48;
    }

    c.section("proof", "Collection index");
    {
        double T = c.Y;
        const char* labels[] = {"01  /  OBJECTS", "02  /  STORIES", "03  /  STUDIO"};
        for (int i = 0; i < 3; ++i) c.text(R::caption, labels[i], M + i * C / 3, T, C / 3);
        // The index uses fixed offsets and does not measure its labels, so they must stay within
        // 32 of T.
        c.shape({M, T + 32, C, 1}, c.inkAlpha(0.22));
        c.Y = T + 68;
    }

    c.section("features", "Selected stories");
    {
        double T = c.Y;
        const char* titles[] = {"Morrow stool", "How it is made", "Visit the workshop"};
        std::string bodies[3];
        TypeStyle body = c.direction.style(R::body);
        // The three story texts appear only while the body style still holds its sample text; with
        // any other body text, all three stories repeat that text.
        if (body.text == sample(R::body)) {
            bodies[0] = "A quiet seat in solid ash. Finished by hand, made for the places people gather.";
            bodies[1] =
                "From the first pencil line to the final coat of oil, see the making of a Morrow stool.";
            bodies[2] =
                "Find us on West 3rd Street. Meet the makers and spend some time with the collection.";
        } else {
            for (auto& text : bodies) text = body.text;
        }
        if (large) {
            double pw = 0.58 * C, ph = std::max(0.57 * pw, 240.0);
            c.shape({M, T, pw, ph}, c.accentAlpha(0.12));
            drawStool(c, {M, T, pw, ph});
            c.text(R::mono, "OBJECT 01  /  SOLID ASH", M + 22, T + 18, pw - 44);
            c.text(R::caption, "$340", M + 0.78 * pw, T + ph - 34, 0.16 * pw);
            double ys = T + ph + 18;
            double hs = c.text(R::subheading, std::string(titles[0]), M, ys, pw);
            double hb = c.text(R::body, bodies[0], M, ys + hs + 12, 0.9 * pw);
            double Lb = ys + hs + 12 + hb;
            double rx = M + 0.65 * C, rw = 0.35 * C, yy = T;
            for (int i = 1; i <= 2; ++i) {
                c.shape({rx, yy, rw, 1}, c.inkAlpha(0.22));
                double hm = c.text(R::mono, "0" + std::to_string(i + 1) + "  /  JOURNAL", rx, yy + 18, rw);
                // The label starts 18 below the rule, so 34 leaves 16 between it and the title.
                double yt = yy + hm + 34;
                double ht = c.text(R::subheading, std::string(titles[i]), rx, yt, rw);
                double hbi = c.text(R::body, bodies[i], rx, yt + ht + 12, rw);
                yy = yt + ht + 12 + hbi + 42;
            }
            // yy already includes the 42 gap after the last story, so the right column leaves 80
            // below its text and the left one 38.
            c.Y = std::max(yy, Lb) + 38;
        } else {
            double ph = std::max(0.6 * C, 210.0);
            c.shape({M, T, C, ph}, c.accentAlpha(0.12));
            drawStool(c, {M, T, C, ph});
            c.text(R::mono, "OBJECT 01  /  SOLID ASH", M + 20, T + 16, C - 40);
            c.text(R::caption, "$340", M + 0.77 * C, T + ph - 34, 0.16 * C);
            double ys = T + ph + 18;
            double hs = c.text(R::subheading, std::string(titles[0]), M, ys, C);
            double hb = c.text(R::body, bodies[0], M, ys + hs + 10, C);
            double a = ys + hs + 10 + hb + 38;
            for (int i = 1; i <= 2; ++i) {
                c.shape({M, a, C, 1}, c.inkAlpha(0.22));
                double hm = c.text(R::mono, "0" + std::to_string(i + 1) + "  /  JOURNAL", M, a + 18, C);
                double yt = a + hm + 34;
                double ht = c.text(R::subheading, std::string(titles[i]), M, yt, C);
                double hbi = c.text(R::body, bodies[i], M, yt + ht + 10, C);
                a = yt + ht + 10 + hbi + 38;
            }
            c.Y = a + 18;
        }
    }

    c.section("footer", "Website footer");
    {
        double T = c.Y;
        c.shape({M, T, C, 1}, c.inkAlpha(0.22));
        double fw0 = large ? 0.5 * C : C;
        double hh = c.text(R::heading, "Notes from the studio.", M, T + 30, fw0);
        double yb = T + 30 + hh + 12;
        double hb =
            c.text(R::body, "An occasional letter about new pieces, people, and process.", M, yb, fw0);
        double fx = large ? M + 0.59 * C : M, fy = large ? T + 36 : yb + hb + 28, fw = large ? 0.41 * C : C;
        // The box is added after its labels, since their heights decide its own; the position
        // noted here, ahead of the labels, is passed along with it.
        std::size_t fieldAt = c.count();
        double he = c.text(R::label, "Email address", fx + 16, fy + 13, 0.55 * fw);
        double hj = c.text(R::label, "Join  \u2197", fx + 0.72 * fw, fy + 13, 0.24 * fw);
        // Labels 16 high would give 42, so the floor makes the field 48; labels 30 high give 56.
        double fh = std::max(std::max(he, hj) + 26, 48.0);
        c.shape({fx, fy, fw, fh}, std::nullopt, 2, c.inkAlpha(0.55), 1, fieldAt);
        // The lower of the note and the field decides where the closing line starts; its rule sits
        // 28 below that bottom.
        double F = std::max(yb + hb, fy + fh) + 42;
        c.shape({M, F - 14, C, 1}, c.inkAlpha(0.22));
        double hc = c.text(R::caption, "Collection     Instagram     Contact     \u00A9 2026", M, F, C);
        c.Y = F + hc + 24;
    }
}

}  // namespace glyphmere::CanvasTemplates
