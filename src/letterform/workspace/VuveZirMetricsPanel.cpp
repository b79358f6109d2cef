/*
 * Reads and changes a project's vertical metrics and a glyph's side bearings, and computes the
 * geometry of the metric illustration. Projects are looked up in the store by id on each call.
 * setMetric changes the store itself and then hands the before and after states to the controller,
 * while setBearing passes a changed glyph to the controller. Calls between beginDrag and endDrag
 * share dragging_ and dragRecorded_, which decide whether a change joins the previous undo step.
 */
#include "letterform/workspace/VuveZirMetricsPanel.hpp"

#include <algorithm>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirWorkspaceController.hpp"
#include "platform/LocaleNumber.hpp"

namespace glyphmere {

VuveZirMetricsPanel::VuveZirMetricsPanel(VuveZirStore& store, VuveZirWorkspaceController& controller)
    : store_(store), controller_(controller) {}

const char* VuveZirMetricsPanel::title(MetricKind kind) {
    switch (kind) {
        case MetricKind::baseline:
            return "Baseline";
        case MetricKind::xHeight:
            return "x-height";
        case MetricKind::capHeight:
            break;
    }
    return "Cap height";
}

// The ranges overlap, so they alone do not keep the guides in order: 0.42 is a valid baseline and
// 0.12 a valid x-height.
VuveZirMetricsPanel::Range VuveZirMetricsPanel::range(MetricKind kind) {
    switch (kind) {
        case MetricKind::baseline:
            return {0.04, 0.42};
        case MetricKind::xHeight:
            return {0.12, 0.88};
        case MetricKind::capHeight:
            break;
    }
    return {0.22, 0.96};
}

namespace {

// The pointer refers into the store's own state, so look the project up again after an update
// instead of keeping it.
const VuveZirProject* projectWith(const VuveZirStore& store, const std::string& id) {
    for (const VuveZirProject& project : store.state().projects) {
        if (project.id == id) return &project;
    }
    return nullptr;
}

}  // namespace

double VuveZirMetricsPanel::metric(const std::string& projectID, MetricKind kind) const {
    const VuveZirProject* project = projectWith(store_, projectID);
    if (!project) return 0;
    switch (kind) {
        case MetricKind::baseline:
            return project->metrics.baseline;
        case MetricKind::xHeight:
            return project->metrics.xHeight;
        case MetricKind::capHeight:
            break;
    }
    return project->metrics.capHeight;
}

void VuveZirMetricsPanel::setMetric(const std::string& projectID, MetricKind kind, double value) {
    // Leaves before anything is changed, recorded or scheduled for saving.
    if (store_.readBlocked()) return;
    const VuveZirProject* found = projectWith(store_, projectID);
    if (!found) return;
    // A full copy, because found points at the project that the update below is about to change;
    // the undo step needs the old state.
    const VuveZirProject before = *found;
    store_.updateProject(projectID, false, [kind, value](VuveZirProject& project) {
        switch (kind) {
            case MetricKind::baseline:
                project.metrics.setBaseline(value);
                break;
            case MetricKind::xHeight:
                project.metrics.setXHeight(value);
                break;
            case MetricKind::capHeight:
                project.metrics.setCapHeight(value);
                break;
        }
    });
    // One undo step per drag, from press to release.
    if (const VuveZirProject* after = projectWith(store_, projectID)) {
        const std::pair<std::string, std::string> edited{projectID, title(kind)};
        // Must be computed before dragRecorded_ is overwritten, or the first change of a drag
        // would join a step that is not its own. Dragging the baseline through 0.10, 0.11 and 0.12
        // gives false, true, true. Outside a drag nothing joins.
        const bool joins = dragging_ && dragRecorded_ == edited;
        if (dragging_) dragRecorded_ = edited;
        controller_.recordProjectStep(std::string(title(kind)) + " change", before, *after, joins);
    }
    store_.scheduleSave(saveDelay);
}

// The passed glyph serves mainly to name the character; its own contents are used only when the
// project holds no glyph for it.
VuveZirGlyph VuveZirMetricsPanel::current(const VuveZirGlyph& glyph, const std::string& projectID) const {
    if (const VuveZirProject* project = projectWith(store_, projectID)) {
        if (auto found = project->glyphs.find(glyph.character); found != project->glyphs.end())
            return found->second;
    }
    return glyph;
}

double VuveZirMetricsPanel::bearing(const VuveZirGlyph& glyph, const std::string& projectID,
                                    bool left) const {
    const VuveZirGlyph shown = current(glyph, projectID);
    return left ? shown.leftSideBearing : shown.rightSideBearing;
}

void VuveZirMetricsPanel::setBearing(const VuveZirGlyph& glyph, const std::string& projectID, bool left,
                                     double value) {
    // Starting from the stored glyph keeps its strokes and its other bearing, even when the
    // caller's glyph is an older copy.
    VuveZirGlyph changed = current(glyph, projectID);
    (left ? changed.leftSideBearing : changed.rightSideBearing) = value;
    // The side is not part of the key, so left and right changes of one glyph within a single drag
    // join the same step.
    const std::pair<std::string, std::string> edited{projectID, changed.character};
    const bool joins = dragging_ && dragRecorded_ == edited;
    if (dragging_) dragRecorded_ = edited;
    // The last argument has the opposite sense to the one of recordProjectStep: here true marks a
    // change that does not join the previous one.
    controller_.recordGlyphEdit(changed, projectID, !joins);
}

void VuveZirMetricsPanel::beginDrag() {
    dragging_ = true;
    // Forgetting the last target makes the first change after a press start a new step, even when
    // the same slider was dragged just before.
    dragRecorded_.reset();
}

void VuveZirMetricsPanel::endDrag() {
    dragging_ = false;
    dragRecorded_.reset();
    if (store_.saveOutstanding()) store_.save();
}

std::string VuveZirMetricsPanel::valueText(double value, const std::string& locale) {
    return LocaleNumber::fixed(value, 2, locale);
}

namespace VuveZirMetricIllustration {

double fittedSize(double measureAt100, double height) {
    // With a measure of 70 and a target height of 35 the size is 50. Measures below 1 are treated
    // as 1, which also avoids dividing by zero, and the result is at least 9.
    const double size = measureAt100 >= 1 ? height * 100 / measureAt100 : height * 100;
    return std::max(size, 9.0);
}

Layout layout(double width, double height, const VuveZirMetrics& metrics, double leftBearing,
              double rightBearing, const FontMeasures& font) {
    Layout result;
    // The side inset is 5% of the width but at least 10: a width of 400 gives 20 and a box 360
    // wide, a width of 100 gives 10 and a box 80 wide.
    const double dx = std::max(width * 0.05, 10.0);
    result.box = {dx, 10, width - 2 * dx, height - 20};
    // A box without area returns with drawn false, no letters and the guides still at 0.
    if (result.box.width <= 0 || result.box.height <= 0) return result;
    result.drawn = true;
    const GraphicsRect& box = result.box;
    // Metrics are fractions of the box height measured up from its bottom. With a height of 220
    // the box is 200 high from y 10, so a baseline of 0.2 lies at 50.
    result.baselineY = box.minY() + metrics.baseline * box.height;
    result.xHeightY = box.minY() + metrics.xHeight * box.height;
    result.capHeightY = box.minY() + metrics.capHeight * box.height;
    result.leftX = box.minX() + leftBearing * box.width;
    result.rightX = box.maxX() - rightBearing * box.width;
    // The minimum heights 12 here and 10 below keep the font sizes positive when a guide lies on
    // or under the baseline.
    result.capitalSize =
        fittedSize(font.capHeightAt100, std::max(result.capHeightY - result.baselineY, 12.0));
    result.smallSize = fittedSize(font.xHeightAt100, std::max(result.xHeightY - result.baselineY, 10.0));
    // Calling an empty std::function throws, so a missing advance counts as 0 and the letters are
    // spaced by the fixed gaps alone.
    auto advance = [&](const std::string& letter, double size) {
        return font.advance ? font.advance(letter, size) : 0.0;
    };
    const double hX = result.leftX + 8;
    result.letters.push_back({"H", hX, result.capitalSize});
    const double xX = hX + advance("H", result.capitalSize) + 7;
    result.letters.push_back({"x", xX, result.smallSize});
    const double pX = xX + advance("x", result.smallSize) + 6;
    // Only p is optional: with the right guide at 300 it must start left of 282. H and x are
    // placed regardless of room.
    if (pX < result.rightX - 18) result.letters.push_back({"p", pX, result.smallSize});
    return result;
}

}  // namespace VuveZirMetricIllustration
}  // namespace glyphmere
