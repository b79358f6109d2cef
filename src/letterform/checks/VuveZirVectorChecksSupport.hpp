#pragma once
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "letterform/checks/VuveZirVectorChecks.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/store/VuveZirStore.hpp"

// What the groups of the Bézier check suite share: the fixtures, the failure and a few
// geometric comparisons. Internal to src/letterform/checks.
namespace glyphmere::VuveZirVectorChecks {

struct Run {
    const Fixtures& fixtures;
    std::ostream& out;

    VuveZirGlyph ring() const { return fixtures.ring(); }
    VuveZirGlyph denseRing() const { return fixtures.denseRing(); }
    VuveZirGlyph openS() const { return fixtures.openS(); }
};

inline void require(bool condition, const char* message) {
    if (!condition) throw VuveZirStore::SelfTestError(message);
}

// A value the checks read that the fixture failed to provide.
[[noreturn]] inline void precondition(const std::string& what) {
    throw VuveZirStore::SelfTestError("Vector check precondition failed: " + what + ".");
}

// A design point without pressure or tilt.
inline VuveZirPoint point(double x, double y) {
    VuveZirPoint p;
    p.x = x;
    p.y = y;
    return p;
}

inline double distance(const VuveZirPoint& a, const VuveZirPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline bool near(double a, double b, double e) {
    return std::abs(a - b) < e;
}

inline VuveZirGlyph renamed(VuveZirGlyph glyph, const std::string& character) {
    glyph.character = character;
    return glyph;
}

// A glyph of one stroke holding the contours, bearings 0.08, design width 0.62.
VuveZirGlyph contourGlyph(const std::string& character, std::vector<VuveZirVectorPath> contours);

// The point of segment `segment` of the contour at t.
VuveZirPoint pointOn(const VuveZirVectorPath& contour, int segment, double t);

// An editor on the glyph with the default metrics, whose commits are counted or kept.
struct Editor {
    explicit Editor(VuveZirGlyph glyph);
    void countCommits();
    void select(const std::vector<std::pair<int, int>>& nodes);
    void selectContour(int contour);
    const VuveZirVectorPath& contour(int index) const;
    // The union of all contours' paths contains the point of path space.
    bool fills(double x, double y) const;

    std::unique_ptr<VuveZirVectorEditor> editor;
    std::shared_ptr<int> commits = std::make_shared<int>(0);
    std::shared_ptr<std::vector<VuveZirGlyph>> committed = std::make_shared<std::vector<VuveZirGlyph>>();
};

// Checks 1–17: converted contours, hit testing, history, commit gate, navigation and the
// edit-menu bridge.
void modelChecks(const Run& run);
// Checks 18–42: split, join and midpoints, arrangement, framing, object selection and resize.
void structureChecks(const Run& run);
// Checks 43–54: drag transactions, dense object selection and accessibility.
void canvasChecks(const Run& run);
// Checks 55–85: glyph values and coding, export fidelity, contour commands, booleans and
// curve conversion.
void dataChecks(const Run& run);

}  // namespace glyphmere::VuveZirVectorChecks
