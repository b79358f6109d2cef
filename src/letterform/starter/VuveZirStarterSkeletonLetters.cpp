// The centre-line skeletons of the 52 basic Latin letters.
#include <algorithm>
#include <functional>
#include <map>

#include "letterform/starter/VuveZirStarterSkeleton.hpp"

namespace glyphmere {

// Looks the letter up in a table of small drawing functions and runs the match, which adds
// strokes, curves, ellipses and dots in (u, v) to this skeleton. Capitals use fixed v values,
// while lowercase bodies scale by the x-height level and tails by the descender depth, so one
// table serves different metrics. Metrics, weight and plainStem must be set before the call, since
// the levels are read at its start. draw itself clears nothing, so a second letter is added to the
// first.
void VuveZirStarterSkeleton::draw(const std::string& letter) {
    using S = VuveZirStarterSkeleton;
    const double xh = xLevel(), dsc = descent();
    // The dot sits 0.22 above the x-height level but stops at 0.97 to stay near the cap line: xh =
    // 0.65 gives 0.87, while xh = 0.8 gives 0.97 instead of 1.02.
    const double dotV = std::min(xh + 0.22, 0.97);
    S& s = *this;
    // Stem and bowl shared by P and R. It draws into the current skeleton through s and is handed
    // to the table function as its last argument.
    auto P = [&] {
        s.stroke({{0.18, 0}, {0.18, 1}, {0.55, 1}});
        s.move({0.55, 1});
        // The controls at u = 0.98 pull the bowl outward without being reached: halfway along, u =
        // 0.25 × 0.55 + 0.75 × 0.98 = 0.8725.
        s.curve({0.98, 1}, {0.98, 0.48}, {0.55, 0.48});
        s.line({0.18, 0.48});
    };
    // Built on the first call and then shared by all skeletons. The functions therefore capture
    // nothing and receive the skeleton, xh, dsc, dotV and the bowl as arguments; a captured value
    // would stay tied to the first call.
    static const std::map<std::string, std::function<void(S&, double, double, double, const std::function<void()>&)>>
        letters = {
            {"A", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.14, 0}, {0.5, 1}, {0.86, 0}});
                 // The bar ends on the legs' centre lines: at v = 0.4 the left leg is at u = 0.14
                 // + 0.4 × 0.36 = 0.284, and the right one mirrors it at 0.716.
                 s.stroke({{0.28, 0.4}, {0.72, 0.4}});
             }},
            {"B", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}, {0.55, 1}});
                 s.move({0.55, 1});
                 s.curve({0.94, 1}, {0.94, 0.55}, {0.53, 0.51});
                 s.line({0.18, 0.51});
                 // The line above carried the pen to the stem, so the lower bowl has to restart at
                 // the waist point where the upper one ended.
                 s.move({0.53, 0.51});
                 s.curve({0.99, 0.51}, {0.97, 0}, {0.51, 0});
                 s.line({0.18, 0});
             }},
            {"C", [](S& s, double, double, double, auto&) {
                 s.move({0.85, 0.86});
                 // Control points may lie beyond the letter's height because a curve only leans
                 // towards them: with a control at v = 1.25 this one peaks at about v = 1.01.
                 // Pulling such a control back to 1 would flatten the letter below its neighbours.
                 s.curve({0.17, 1.25}, {0.08, 0.82}, {0.14, 0.5});
                 s.curve({0.08, 0.15}, {0.19, -0.19}, {0.85, 0.14});
             }},
            {"D", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}, {0.48, 1}});
                 s.move({0.48, 1});
                 s.curve({1.02, 1}, {1.03, 0}, {0.48, 0});
                 s.line({0.18, 0});
             }},
            {"E", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.83, 1}, {0.18, 1}, {0.18, 0}, {0.83, 0}});
                 s.stroke({{0.18, 0.51}, {0.7, 0.51}});
             }},
            {"F", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}, {0.83, 1}});
                 s.stroke({{0.18, 0.51}, {0.7, 0.51}});
             }},
            {"G", [](S& s, double, double, double, auto&) {
                 s.move({0.86, 0.85});
                 s.curve({0.15, 1.25}, {0.08, 0.8}, {0.14, 0.5});
                 s.curve({0.08, 0.14}, {0.25, -0.18}, {0.83, 0.13});
                 // Starts exactly at the curve's end, so the upright and the inward bar join the
                 // bowl without a gap.
                 s.stroke({{0.83, 0.13}, {0.83, 0.49}, {0.58, 0.49}});
             }},
            {"H", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}});
                 s.stroke({{0.82, 0}, {0.82, 1}});
                 s.stroke({{0.18, 0.5}, {0.82, 0.5}});
             }},
            {"I", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.5, 0}, {0.5, 1}});
                 if (s.plainStem) return;
                 s.stroke({{0.22, 1}, {0.78, 1}});
                 s.stroke({{0.22, 0}, {0.78, 0}});
             }},
            {"J", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.78, 1}, {0.78, 0.18}});
                 s.move({0.78, 0.18});
                 s.curve({0.76, -0.16}, {0.21, -0.15}, {0.16, 0.22});
             }},
            {"K", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}});
                 // Arm and leg are one polyline whose middle point lies on the stem at u = 0.18,
                 // which makes all three strokes meet.
                 s.stroke({{0.83, 1}, {0.18, 0.43}, {0.84, 0}});
             }},
            {"L", [](S& s, double, double, double, auto&) { s.stroke({{0.18, 1}, {0.18, 0}, {0.83, 0}}); }},
            {"M", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.12, 0}, {0.12, 1}, {0.5, 0.41}, {0.88, 1}, {0.88, 0}});
             }},
            {"N", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.17, 0}, {0.17, 1}, {0.83, 0}, {0.83, 1}});
             }},
            {"O", [](S& s, double, double, double, auto&) { s.ellipse(0.14, 0.86, 0, 1); }},
            {"P", [](S&, double, double, double, auto& bowl) { bowl(); }},
            {"Q", [](S& s, double, double, double, auto&) {
                 s.ellipse(0.14, 0.86, 0, 1);
                 // The tail ends below the baseline, where v is scaled by the whole cap span and
                 // not by the descender depth.
                 s.stroke({{0.62, 0.24}, {0.91, -0.1}});
             }},
            {"R", [](S& s, double, double, double, auto& bowl) {
                 bowl();
                 // The leg leaves from u = 0.51 on the bowl's closing line at v = 0.48, so it has
                 // to keep the same v as that line if the bowl is changed.
                 s.stroke({{0.51, 0.48}, {0.85, 0}});
             }},
            {"S", [](S& s, double, double, double, auto&) {
                 s.move({0.83, 0.85});
                 s.curve({0.2, 1.21}, {0.01, 0.69}, {0.51, 0.51});
                 // The spine stays smooth at (0.51, 0.51) because the controls on both sides are
                 // nearly in line with it: the step in is (0.5, −0.18) and the step out (0.5,
                 // −0.19). Moving one control alone would put a kink there.
                 s.curve({1.01, 0.32}, {0.82, -0.2}, {0.17, 0.15});
             }},
            {"T", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.12, 1}, {0.88, 1}});
                 s.stroke({{0.5, 1}, {0.5, 0}});
             }},
            {"U", [](S& s, double, double, double, auto&) {
                 s.move({0.17, 1});
                 s.line({0.17, 0.31});
                 s.curve({0.17, -0.11}, {0.83, -0.11}, {0.83, 0.31});
                 s.line({0.83, 1});
             }},
            {"V", [](S& s, double, double, double, auto&) { s.stroke({{0.13, 1}, {0.5, 0}, {0.87, 1}}); }},
            {"W", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.1, 1}, {0.3, 0}, {0.5, 0.63}, {0.7, 0}, {0.9, 1}});
             }},
            {"X", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.15, 1}, {0.85, 0}});
                 s.stroke({{0.85, 1}, {0.15, 0}});
             }},
            {"Y", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.14, 1}, {0.5, 0.51}, {0.86, 1}});
                 s.stroke({{0.5, 0.51}, {0.5, 0}});
             }},
            {"Z", [](S& s, double, double, double, auto&) {
                 s.stroke({{0.15, 1}, {0.85, 1}, {0.15, 0}, {0.85, 0}});
             }},

            {"a", [](S& s, double xh, double, double, auto&) {
                 s.ellipse(0.14, 0.75, 0, xh);
                 // The stem's u equals the ellipse's right edge, so both centre lines touch there
                 // and the strokes merge. The letters b, d, g, p and q join bowl and stem by the
                 // same rule.
                 s.stroke({{0.75, xh}, {0.75, 0}});
             }},
            {"b", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}});
                 s.ellipse(0.18, 0.86, 0, xh);
             }},
            {"c", [](S& s, double xh, double, double, auto&) {
                 s.move({0.83, 0.84 * xh});
                 // The capital's construction with v multiplied by xh, controls included, so the
                 // overshoot shrinks in step with the letter.
                 s.curve({0.19, 1.21 * xh}, {0.08, 0.77 * xh}, {0.14, 0.5 * xh});
                 s.curve({0.08, 0.18 * xh}, {0.21, -0.2 * xh}, {0.83, 0.16 * xh});
             }},
            {"d", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.82, 0}, {0.82, 1}});
                 s.ellipse(0.14, 0.82, 0, xh);
             }},
            {"e", [](S& s, double xh, double, double, auto&) {
                 s.move({0.14, 0.48 * xh});
                 // The bar is drawn first and the pen runs on from its right end over the top,
                 // back to the bar's left end and round the bottom, so the whole letter is one
                 // connected line.
                 s.line({0.85, 0.48 * xh});
                 s.curve({0.88, 1.24 * xh}, {0.12, 1.25 * xh}, {0.14, 0.48 * xh});
                 s.curve({0.13, -0.16 * xh}, {0.62, -0.19 * xh}, {0.83, 0.15 * xh});
             }},
            {"f", [](S& s, double xh, double, double, auto&) {
                 s.move({0.43, 0});
                 s.line({0.43, 0.77});
                 s.curve({0.43, 1.05}, {0.6, 1.08}, {0.83, 0.98});
                 // The crossbar follows the x-height while the stem and hook have fixed heights,
                 // so a change of xh moves only the bar.
                 s.stroke({{0.18, 0.82 * xh}, {0.76, 0.82 * xh}});
             }},
            {"g", [](S& s, double xh, double dsc, double, auto&) {
                 s.ellipse(0.14, 0.79, 0, xh);
                 // dsc is positive, so parts below the baseline negate it.
                 s.stroke({{0.79, xh}, {0.79, -0.46 * dsc}});
                 s.move({0.79, -0.46 * dsc});
                 // The controls pass −1 × dsc so that the curve itself just gets there: halfway
                 // along, v is about −1.01 × dsc, level with the straight tails of p and q.
                 s.curve({0.76, -1.18 * dsc}, {0.33, -1.12 * dsc}, {0.2, -0.7 * dsc});
             }},
            {"h", [](S& s, double xh, double, double, auto&) {
                 // The stem goes up to the cap line and back down to the point where the arch
                 // springs; the retraced part adds nothing once the strokes are merged.
                 s.stroke({{0.18, 0}, {0.18, 1}, {0.18, 0.53 * xh}});
                 s.move({0.18, 0.53 * xh});
                 // With controls at 1.13 × xh the arch tops out near 0.98 × xh, because a curve
                 // reaches only three quarters of the way from its ends to level controls.
                 s.curve({0.19, 1.13 * xh}, {0.82, 1.13 * xh}, {0.82, 0.51 * xh});
                 s.line({0.82, 0});
             }},
            {"i", [](S& s, double xh, double, double dotV, auto&) {
                 s.stroke({{0.5, 0}, {0.5, xh}});
                 s.dot({0.5, dotV});
             }},
            {"j", [](S& s, double xh, double dsc, double dotV, auto&) {
                 s.move({0.68, xh});
                 s.line({0.68, -0.58 * dsc});
                 s.curve({0.68, -1.04 * dsc}, {0.36, -1.1 * dsc}, {0.18, -0.84 * dsc});
                 s.dot({0.68, dotV});
             }},
            {"k", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, 1}});
                 s.stroke({{0.81, xh}, {0.18, 0.37 * xh}, {0.83, 0}});
             }},
            {"l", [](S& s, double, double, double, auto&) { s.stroke({{0.5, 0}, {0.5, 1}}); }},
            {"m", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.13, 0}, {0.13, xh}});
                 s.move({0.13, 0.54 * xh});
                 s.curve({0.13, 1.12 * xh}, {0.49, 1.12 * xh}, {0.49, 0.54 * xh});
                 s.line({0.49, 0});
                 // The second arch springs from the middle stem at the height where the first one
                 // landed, so the pen has to return from that stem's foot.
                 s.move({0.49, 0.54 * xh});
                 s.curve({0.49, 1.12 * xh}, {0.87, 1.12 * xh}, {0.87, 0.54 * xh});
                 s.line({0.87, 0});
             }},
            {"n", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.18, 0}, {0.18, xh}});
                 s.move({0.18, 0.55 * xh});
                 s.curve({0.18, 1.13 * xh}, {0.82, 1.13 * xh}, {0.82, 0.55 * xh});
                 s.line({0.82, 0});
             }},
            {"o", [](S& s, double xh, double, double, auto&) { s.ellipse(0.14, 0.86, 0, xh); }},
            {"p", [](S& s, double xh, double dsc, double, auto&) {
                 s.stroke({{0.18, -dsc}, {0.18, xh}});
                 s.ellipse(0.18, 0.86, 0, xh);
             }},
            {"q", [](S& s, double xh, double dsc, double, auto&) {
                 s.stroke({{0.82, -dsc}, {0.82, xh}});
                 s.ellipse(0.14, 0.82, 0, xh);
             }},
            {"r", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.22, 0}, {0.22, xh}});
                 s.move({0.22, 0.52 * xh});
                 s.curve({0.26, 1.06 * xh}, {0.63, 1.14 * xh}, {0.81, 0.89 * xh});
             }},
            {"s", [](S& s, double xh, double, double, auto&) {
                 s.move({0.82, 0.84 * xh});
                 s.curve({0.23, 1.2 * xh}, {0.02, 0.61 * xh}, {0.5, 0.5 * xh});
                 s.curve({1, 0.36 * xh}, {0.8, -0.18 * xh}, {0.17, 0.15 * xh});
             }},
            {"t", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.5, 0}, {0.5, 0.91}});
                 s.stroke({{0.19, 0.77 * xh}, {0.81, 0.77 * xh}});
             }},
            {"u", [](S& s, double xh, double, double, auto&) {
                 s.move({0.17, xh});
                 s.line({0.17, 0.31 * xh});
                 s.curve({0.17, -0.16 * xh}, {0.82, -0.15 * xh}, {0.82, 0.31 * xh});
                 s.line({0.82, xh});
                 // The curve rises into the right stem at 0.31 × xh and leaves no foot there. This
                 // stroke starts higher, at 0.47 × xh, overlaps the stem and carries it down to
                 // the baseline.
                 s.stroke({{0.82, 0.47 * xh}, {0.82, 0}});
             }},
            {"v", [](S& s, double xh, double, double, auto&) { s.stroke({{0.14, xh}, {0.5, 0}, {0.86, xh}}); }},
            {"w", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.1, xh}, {0.3, 0}, {0.5, 0.62 * xh}, {0.7, 0}, {0.9, xh}});
             }},
            {"x", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.15, xh}, {0.85, 0}});
                 s.stroke({{0.85, xh}, {0.15, 0}});
             }},
            {"y", [](S& s, double xh, double dsc, double, auto&) {
                 s.stroke({{0.15, xh}, {0.51, 0}, {0.85, xh}});
                 // The tail starts at the vertex of the V, so the two must share the point (0.51,
                 // 0).
                 s.stroke({{0.51, 0}, {0.29, -dsc}});
             }},
            {"z", [](S& s, double xh, double, double, auto&) {
                 s.stroke({{0.16, xh}, {0.84, xh}, {0.16, 0}, {0.84, 0}});
             }},
        };
    // The whole string is the key: an empty string, a longer one or a character outside the table
    // finds nothing and leaves the skeleton unchanged.
    const auto found = letters.find(letter);
    if (found != letters.end()) found->second(s, xh, dsc, dotV, P);
}

}  // namespace glyphmere
