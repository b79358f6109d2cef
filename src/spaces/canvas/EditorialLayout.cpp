// The Editorial template (masthead, cover story, lead image, article, folio) and the
// Poster template (index, graphic field, event details, footer).
#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasLayoutContext.hpp"

namespace glyphmere::CanvasTemplates {
namespace {

using R = TypeRole;

const char* articleText =
    "On a bright morning in Los Angeles, the workshop is quiet except for the sound of a pencil moving "
    "across "
    "paper. The team begins with a small question: what would make this object worth keeping?\n\nThey test "
    "the "
    "weight of a handle, the edge of a page, and the space around a line of type. Each decision is ordinary "
    "on its "
    "own. Together, they make an object that feels familiar before anyone notices why.\n\nThis is the slower "
    "work "
    "behind useful things: remove what distracts, keep what matters, and leave room for the person who will "
    "use it.";

// Undoes the sRGB curve for one channel in 0 to 1, since luminance is a weighted sum of linear
// light; 0.5 becomes about 0.214.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Color& color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

}  // namespace

// Keeps the ink when it reaches a contrast of 4.5 on the background, otherwise takes black or
// white. At a luminance of 0.179 both contrast equally, so the better one is picked on either
// side: background 0.5 with ink 0.2 gives 0.55 / 0.25 = 2.2, so black is used, at 11. Alpha plays
// no part.
Color readableTextColor(const Color& background, const Color& ink) {
    double lb = luminance(background), li = luminance(ink);
    double contrast = (std::max(lb, li) + 0.05) / (std::min(lb, li) + 0.05);
    if (contrast >= 4.5) return ink;
    return lb > 0.179 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
}

// Stacks the sections downwards: each reads c.Y as its top, places its texts, uses the heights
// c.text returns to place what follows, and leaves c.Y where the next section begins. The order of
// the blocks is therefore the order on the page, and a longer text pushes everything below it
// down.
void editorial(CanvasLayoutContext& c) {
    const double W = c.W, M = c.M, C = c.C;
    const bool wide = W >= 700;

    c.section("masthead", "Magazine masthead");
    {
        double h1 = c.text(R::caption, "ISSUE 12  /  CULTURE & DESIGN", M, M, 0.52 * C);
        double h2 = c.text(R::label, "THE FIELD NOTES", M + 0.58 * C, M, 0.42 * C);
        double rule = M + std::max(h1, h2) + 24;
        c.shape({M, rule, C, 1}, c.inkAlpha(0.7));
        c.Y = rule + 34;
    }

    // Shared left edge of the headline, the wide image and the article. From 700 up it leaves a
    // column of 0.16 C at the left for the feature label; below that everything starts at the
    // margin.
    double hx = wide ? M + 0.16 * C : M;
    c.section("cover-story", "Cover story");
    {
        // Narrow layouts put the feature label above the headline, which moves down 42 to make
        // room; wide ones put it beside the headline at the same top.
        double T = c.Y, hw = wide ? 0.78 * C : C, hy = wide ? T : T + 42;
        double h1 = c.text(R::display, "What we choose to keep", hx, hy, hw);
        double y2 = hy + h1 + 18;
        double h2 =
            c.text(R::subheading,
                   "Inside a small workshop, the case for making fewer things\u2014and making them matter.",
                   hx, y2, wide ? 0.67 * C : C);
        double y3 = y2 + h2 + 28;
        double h3 = c.text(R::caption, "Words by Ines Varga", hx, y3, (wide ? 0.3 : 0.46) * C);
        double h4 = c.text(R::caption, "Artwork from the studio", wide ? hx + 0.35 * C : M + 0.51 * C, y3,
                           (wide ? 0.43 : 0.49) * C);
        double h5 = c.text(R::caption, "FEATURE  /  01", M, T, wide ? 0.13 * C : C);
        // The label is compared too, because in its 0.13 C column it may wrap and end lower than
        // the credits.
        c.Y = std::max(y3 + std::max(h3, h4), T + h5) + 38;
    }

    c.section("image", "Lead image");
    {
        double T = c.Y;
        double ix = wide ? hx : M, iw = wide ? 0.78 * C : C;
        // The height follows the width up to a cap: wide reaches 440 at C = 1000, narrow reaches
        // 280 at about C = 452.
        double ih = wide ? std::min(0.44 * C, 440.0) : std::min(0.62 * C, 280.0);
        double o = wide ? 0.13 * iw : 0.13 * C;
        c.shape({ix, T, iw, ih}, c.inkAlpha(0.055));
        // The card takes 0.82 of the height with 0.09 left above and below. It ends at 0.67 of the
        // image width, clear of the two bars that start at 0.76 and 0.87.
        double cy = T + 0.09 * ih, cw = 0.54 * iw, ch = 0.82 * ih;
        c.shape({ix + o + 10, cy + 10, cw, ch}, c.inkAlpha(0.13));
        c.shape({ix + o, cy, cw, ch}, Color{1, 1, 1, 1}, 0, c.inkAlpha(0.1), 1);
        double ha = c.text(R::display, "Aa", ix + o + 18, cy + 18, cw - 36);
        // The three lines start at 0.63 of the card or 26 below the letters, whichever is lower,
        // so a large display style does not run into them. Their spacing stops growing at 16: with
        // ih = 440, ch is 360.8 and 0.065 of it would be 23.5.
        double ly = cy + std::max(0.63 * ch, ha + 26), s = std::min(0.065 * ch, 16.0);
        c.shape({ix + o + 18, ly, 0.66 * cw, 2}, c.inkAlpha(0.32));
        c.shape({ix + o + 18, ly + s, 0.66 * cw, 2}, c.inkAlpha(0.32));
        c.shape({ix + o + 18, ly + 2 * s, 0.44 * cw, 2}, c.inkAlpha(0.32));
        c.shape({ix + 0.76 * iw, T + 0.13 * ih, 0.09 * iw, 0.71 * ih}, c.accent);
        c.shape({ix + 0.87 * iw, T + 0.19 * ih, 0.055 * iw, 0.62 * ih}, c.inkAlpha(0.8));
        double hf = c.text(R::caption, "Fig. 01 \u2014 Letterforms and ink swatches from the studio.", ix,
                           T + ih + 12, iw);
        c.Y = T + ih + 12 + hf + 42;
    }

    c.section("article", "Article and pull quote");
    {
        double T = c.Y, ax = hx, aw = wide ? 0.54 * C : C;
        double hb = c.text(R::body, c.templateDefault(R::body, articleText), ax, T, aw);
        // Where the quote goes: qx and qw are its column, ry the top of the accent bar above it.
        // Wide, the article ends at 0.7 C and the quote stands beside it from 0.76 C; narrow, it
        // follows 34 below the article, so it needs hb first.
        double qx, qw, ry;
        if (wide) {
            c.shape({M + 0.76 * C, T + 20, 0.2 * C, 3}, c.accent);
            qx = M + 0.76 * C, qw = 0.24 * C, ry = T + 20;
        } else {
            c.shape({M, T + hb + 34, 56, 3}, c.accent);
            qx = M, qw = C, ry = T + hb + 34;
        }
        double hq = c.text(R::heading, "\u201CKeep what matters.\u201D", qx, ry + 22, qw);
        // The lower end of article and quote; in the wide layout either can be the longer one.
        double E = std::max(T + hb, ry + 22 + hq);
        // A further body text is laid out only when an edit with this key exists. It starts below
        // both article and quote, and E moves past it so that the closing rule stays underneath.
        if (c.hasEdit("Editorial:article|Body|1")) {
            std::string more = CanvasPlan::editorialSample(c.direction.style(R::body).text, 4);
            double hc = c.text(R::body, more, ax, E + 28, aw);
            E = E + 28 + hc;
        }
        c.shape({M, E + 40, C, 1}, c.inkAlpha(0.18));
        c.Y = E + 66;
    }

    c.section("folio", "Editorial folio");
    {
        double T = c.Y;
        double h1 = c.text(R::caption, "THE FIELD NOTES", M, T, 0.5 * C);
        double h2 = c.text(R::mono, "024", M + 0.8 * C, T, 0.2 * C);
        c.Y = T + std::max(h1, h2) + 24;
    }
}

// Works down the page through c.Y as the editorial template does, with the same break at 700.
void poster(CanvasLayoutContext& c) {
    const double W = c.W, M = c.M, C = c.C;
    const bool wide = W >= 700;

    c.section("poster-code", "Poster index");
    {
        double h1 = c.text(R::mono, "POSTER 07", M, M, 0.4 * C);
        double h2 = c.text(R::caption, "DESIGN / MUSIC / CONVERSATION", M + 0.48 * C, M, 0.52 * C);
        double rule = M + std::max(h1, h2) + 24;
        c.shape({M, rule, C, 2}, c.ink);
        c.Y = rule + 30;
    }

    c.section("poster-field", "Graphic field");
    {
        // F is the least height of the field, not a fixed one: 430 up to a width of about 782,
        // then 0.55 W. Text that reaches lower extends the section.
        double T = c.Y, F = std::max(0.55 * W, 430.0);
        const std::string D = "08\u201410\nOCT 2026", Pr = "THU  OPENING\nFRI  LIVE SETS\nSAT  TALKS",
                          V = "HALL 04\nLOS ANGELES", G = "A GATHERING IN THREE ACTS";
        if (wide) {
            double px = M + 0.73 * C;
            c.shape({px, T + 24, 0.27 * C, F - 48}, c.accent);
            double hd = c.text(R::display, "Form\n/\nSound", M, T + 58, 0.66 * C);
            // These texts lie on the accent panel, where the normal ink may be hard to read; the
            // narrow layout puts no text on the accent and keeps the default colour.
            Color pc = readableTextColor(c.accent, c.ink);
            double pw = 0.27 * C - 36;
            double hm = c.text(R::mono, D, px + 18, T + 0.16 * F, pw, pc);
            double hc = c.text(R::caption, Pr, px + 18, T + 0.42 * F, pw, pc);
            double hl = c.text(R::label, V, px + 18, T + 0.72 * F, pw, pc);
            double hg = c.text(R::caption, G, M, T + 0.82 * F, 0.61 * C);
            // The wide texts are pinned to fractions of F instead of being stacked, so each one's
            // bottom has to be checked. With W = 1000, F is 550 and the section ends at T + 584
            // unless one of them reaches lower.
            c.Y = std::max({T + 0.82 * F + hg + 30, T + 0.72 * F + hl + 30, T + 0.42 * F + hc + 30,
                            T + 0.16 * F + hm + 30, T + 58 + hd + 40, T + F}) +
                  34;
        } else {
            double hd = c.text(R::display, "Form\n/\nSound", M, T + 30, C);
            // The accent bar sits at 0.67 F, or 34 below the headline when that runs longer;
            // everything after it is stacked from here.
            double ab = std::max(T + 0.67 * F, T + 30 + hd + 34);
            c.shape({M, ab, 0.25 * C, 8}, c.accent);
            double hm = c.text(R::mono, D, M, ab + 34, 0.43 * C);
            double hl = c.text(R::label, V, M + 0.52 * C, ab + 34, 0.48 * C);
            double yp = ab + 34 + std::max(hm, hl) + 34;
            c.shape({M, yp - 13, C, 1}, c.inkAlpha(0.18));
            double hc = c.text(R::caption, Pr, M, yp, 0.53 * C);
            double hg = c.text(R::caption, G, M + 0.58 * C, yp, 0.42 * C);
            c.Y = std::max(T + F, yp + std::max(hc, hg) + 24) + 24;
        }
    }

    c.section("poster-details", "Event details");
    {
        double T = c.Y;
        double hh = c.text(R::heading, "Three nights. One shared stage.", M, T, wide ? 0.5 * C : C);
        double by = wide ? T : T + hh + 20;
        double hb =
            c.text(R::body,
                   "Live sets, new work, and late conversations from independent studios. Doors open at "
                   "18:00 each night.",
                   wide ? M + 0.59 * C : M, by, wide ? 0.41 * C : C);
        // One expression serves both layouts: side by side, the taller column decides; stacked,
        // the body always ends lower.
        double rule = std::max(T + hh, by + hb) + 42;
        c.shape({M, rule, C, 1}, c.inkAlpha(0.18));
        c.Y = rule + 26;
    }

    c.section("poster-footer", "Poster footer");
    {
        double T = c.Y;
        double h1 = c.text(R::caption, "TICKETS   PROGRAM   ACCESS", M, T, 0.58 * C);
        double h2 = c.text(R::mono, "F/S 2026", M + 0.72 * C, T, 0.28 * C);
        c.Y = T + std::max(h1, h2) + 24;
    }
}

}  // namespace glyphmere::CanvasTemplates
