// The Type system template (one section per role) and the Custom layout (the roles the
// user lined up, in flow).
#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasLayoutContext.hpp"

namespace glyphmere::CanvasTemplates {
namespace {
using R = TypeRole;

std::string wholeNumber(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(value)));
}
}  // namespace

void specimen(CanvasLayoutContext& c) {
    const double W = c.W, M = c.M, C = c.C;
    const bool narrow = W < 700;
    for (std::size_t i = 0; i < allTypeRoles.size(); ++i) {
        TypeRole role = allTypeRoles[i];
        std::string name = rawName(role);
        c.section(name, name);
        double T = c.Y;
        TypeStyle style = c.direction.style(role);
        std::string line = name + ". " + style.drawnFontName() + " at " + wholeNumber(style.size) + " px.";
        double hc = c.text(R::caption, line, M, T, narrow ? C : 0.56 * C);
        if (role == R::display) {
            c.text(R::mono, "TYPE SYSTEM  /  01", narrow ? M : M + 0.72 * C, narrow ? T + hc + 12 : T,
                   narrow ? C : 0.28 * C);
            // On a wide canvas the caption's height counts as at least 20, so a caption 16 high
            // still puts the sample at T + 90.
            double ys = T + (narrow ? hc + 55 : std::max(hc, 20.0) + 70);
            double hs =
                c.text(R::display, c.templateDefault(R::display, "Aa Bb Cc"), M, ys, narrow ? C : 0.67 * C);
            // Follows the style's size with a floor: 72 px gives a panel 129.6 high, 40 px gives
            // 96 instead of 72.
            double ph = std::max(1.8 * style.size, 96.0);
            CanvasRect panel = narrow ? CanvasRect{M + 0.58 * C, ys + hs + 30, 0.42 * C, ph}
                                      : CanvasRect{M + 0.76 * C, ys + 2, 0.24 * C, ph};
            c.shape(panel, c.accentAlpha(0.13), 2);
            double hf = c.text(R::display, "12", panel.x + 14, panel.y + 13, std::max(panel.width - 28, 1.0));
            double gb;
            if (narrow) {
                gb = panel.y + 39 + c.text(R::caption, "FIGURES / 12", M, panel.y + 39, 0.48 * C);
            } else {
                gb = panel.y - 26 + c.text(R::caption, "FIGURES / 12", panel.x, panel.y - 26, 0.24 * C);
            }
            // The lowest of the four bottoms sets the flow, so neither a wrapped sample nor a tall
            // figure runs into the next section.
            c.Y = std::max({gb, panel.y + 13 + hf, panel.maxY(), ys + hs}) + 54;
        } else {
            double sx, sw, sy;
            if (narrow) {
                sx = M, sw = C, sy = T + hc + 24;
            } else {
                sx = M + (role == R::body ? 0.34 : 0.42) * C;
                sw = M + C - sx;
                sy = T + 7;
            }
            double hs = c.text(role, std::nullopt, sx, sy, sw);
            if (role == R::body && !narrow) c.shape({M, T + hc + 28, 0.22 * C, 4}, c.accent);
            // The body role needs the larger gap: the separator sits 22 above c.Y, so 62 puts it
            // at least 40 below the caption, clear of the bar that ends 32 below it. With 42 it
            // could land above the bar.
            c.Y = std::max(T + hc, sy + hs) + (role == R::body ? 62 : 42);
        }
        if (i + 1 < allTypeRoles.size()) c.shape({M, c.Y - 22, C, 1}, c.inkAlpha(0.16));
    }
}

void custom(CanvasLayoutContext& c) {
    // Only an unset list falls back to all roles; a list that is set but empty lays out nothing.
    std::vector<TypeRole> roles =
        c.direction.blocks.value_or(std::vector<TypeRole>(allTypeRoles.begin(), allTypeRoles.end()));
    for (std::size_t i = 0; i < roles.size(); ++i) {
        // The key uses the index and not the role, so a role listed twice still gets two distinct
        // sections.
        c.section("block-" + std::to_string(i), rawName(roles[i]));
        c.text(roles[i]);
    }
}

}  // namespace glyphmere::CanvasTemplates
