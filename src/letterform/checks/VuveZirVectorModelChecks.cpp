/*
 * Checks the editor model and the workspace parts around it: cached path conversion, segment hit
 * testing, per-character undo, refusal of out-of-range edits, character navigation and the
 * edit-menu bridge. The hit test is compared with a plain search over all chords; the other groups
 * compare against saved copies or fixed expectations. Groups build their own editors and
 * histories, while the bridge is a shared object that has to be reset afterwards. Timings are
 * printed for information and have no pass limit.
 */
#include <algorithm>
#include <chrono>
#include <optional>

#include "letterform/checks/VuveZirVectorChecksSupport.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/editing/VuveZirVectorCanvas.hpp"
#include "letterform/workspace/VuveZirCharacterFilter.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirGlyphEditHistory.hpp"
#include "letterform/workspace/VuveZirPanelLayouts.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirVectorChecks {

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// An empty list counts as 0. Summing these counts gives the timed loops a result to use and shows
// that both routes saw the same number of nodes.
std::size_t firstContourNodes(const std::vector<VuveZirVectorPath>& contours) {
    return contours.empty() ? 0 : contours.front().nodes.size();
}

// The reference segment search of the hit test: every chord of every segment, in order.
std::optional<VuveZirVectorCanvas::SegmentHit> exhaustiveHit(const VuveZirVectorCanvas& view,
                                                             GraphicsPath::Point q) {
    const GraphicsRect r = view.designRect();
    // Scales design fractions to the view's design rectangle without flipping y.
    auto toView = [&](const VuveZirPoint& p) {
        return GraphicsPath::Point{r.minX() + p.x * r.width, r.minY() + p.y * r.height};
    };
    // The limit is in view units, so at a higher zoom it covers less of the design. A hit must be
    // strictly nearer than 7, and on a tie the earlier segment stays.
    double best = 7.0;
    std::optional<VuveZirVectorCanvas::SegmentHit> result;
    const auto& contours = view.editor().paths();
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const VuveZirVectorPath& contour = contours[i];
        for (int j = 0; j < contour.segmentCount(); ++j) {
            const auto c = contour.controls(j);
            const bool curve = contour.isCurve(j);
            // A curve is searched as 50 chords and a straight segment as one. hitSegment() has to
            // agree with this sampling, so changing the count on one side breaks check 5.
            const int n = curve ? 50 : 1;
            for (int k = 0; k < n; ++k) {
                const double t0 = static_cast<double>(k) / n, t1 = static_cast<double>(k + 1) / n;
                const GraphicsPath::Point a = toView(curve ? VuveZirVectorMath::evaluate(c, t0) : c[0]);
                const GraphicsPath::Point b = toView(curve ? VuveZirVectorMath::evaluate(c, t1) : c[3]);
                const double dx = b.x - a.x, dy = b.y - a.y;
                // Projects q on the chord and clamps to its ends. With a = (0, 0), b = (10, 0) and
                // q = (4, 3), u is 0.4 and the distance 3. The lower bound on the divisor covers
                // chords of zero length, where u becomes 0 and the distance is taken to a.
                const double u = std::clamp(
                    ((q.x - a.x) * dx + (q.y - a.y) * dy) / std::max(dx * dx + dy * dy, 1e-12), 0.0, 1.0);
                const double d = std::hypot(a.x + u * dx - q.x, a.y + u * dy - q.y);
                if (d < best) {
                    best = d;
                    // Maps the place on the chord back to the segment's t. Chord 10 of 50 hit
                    // halfway gives 0.2 + 0.02 × 0.5 = 0.21.
                    result = VuveZirVectorCanvas::SegmentHit{static_cast<int>(i), j, t0 + (t1 - t0) * u};
                }
            }
        }
    }
    return result;
}

VuveZirGlyph withLeftBearing(VuveZirGlyph glyph, double bearing) {
    glyph.leftSideBearing = bearing;
    return glyph;
}

// Collects the string objects of the edit-menu bridge's command notification.
struct CommandRecorder {
    std::vector<std::string> received;
};

// The shared bridge is cleared and the observer removed however the bridge checks end.
struct BridgeScope {
    NotificationHub::Observation observation;
    ~BridgeScope() {
        // The observer goes first, so nothing sent while the bridge is being cleared can reach it.
        // Check 17 resets the observation as well, so this may be the second reset.
        observation.reset();
        VuveZirEditMenuBridge::shared().clear();
    }
};

void cacheChecks(const Run& run) {
    // 1
    const VuveZirGlyph dense = run.denseRing();
    Editor e(dense);
    // A copy, because the editor's own paths are replaced by the following steps; check 4 needs
    // the original node ids.
    const std::vector<VuveZirVectorPath> p0 = e.editor->paths();
    std::size_t uncachedSum = 0, cachedSum = 0;
    const Clock::time_point uncachedStart = Clock::now();
    for (int i = 0; i < 100; ++i) uncachedSum += firstContourNodes(VuveZirVectorMath::paths(dense));
    const double uncached = milliseconds(Clock::now() - uncachedStart);
    const Clock::time_point cachedStart = Clock::now();
    for (int i = 0; i < 100; ++i) cachedSum += firstContourNodes(e.editor->paths());
    const double cached = milliseconds(Clock::now() - cachedStart);
    // Equality with p0 after 100 reads shows that reading neither renews ids nor moves points.
    require(uncachedSum == cachedSum && e.editor->paths() == p0,
            "Cached legacy contours changed node identities or geometry");

    // 2
    VuveZirGlyph nested = e.editor->glyph();
    if (nested.strokes.empty() || !nested.strokes[0].contours || nested.strokes[0].contours->empty() ||
        (*nested.strokes[0].contours)[0].empty())
        precondition("the dense ring glyph has no polygon contour");
    (*nested.strokes[0].contours)[0][0].x = 0.8;
    // One coordinate deep inside the glyph has changed, from 0.9 to 0.8, while the stroke and
    // point counts are the same. A cache that compared counts alone would still return the old
    // paths.
    e.editor->setGlyph(nested);
    require(!e.editor->paths().empty() && !e.editor->paths()[0].nodes.empty() &&
                e.editor->paths()[0].nodes[0].point.x == 0.8,
            "Nested glyph edits must invalidate converted contours");

    // 3
    const VuveZirGlyph ring = run.ring();
    // Switches from polygon artwork to vector paths, so the cached conversion of "D" must not be
    // returned for "O".
    e.editor->receive(ring);
    require(e.editor->paths() == VuveZirVectorMath::paths(ring),
            "Receiving another glyph must invalidate converted contours");

    // 4
    e.editor->receive(dense);
    // Converting the same polygon again must give the ids of p0. The glyph must also equal the
    // saved one, so reading paths may not write the conversion back into it.
    require(e.editor->paths() == p0 && e.editor->glyph() == dense,
            "Restoring a glyph must restore its paths without modifying saved artwork");
    run.out << "PERF: 100 dense-outline reads (10,000 anchors): uncached " << vuveZirFixed(uncached, 3)
            << " ms; cached " << vuveZirFixed(cached, 3) << " ms\n"
            << std::flush;
}

void hitTestChecks(const Run& run) {
    // 5
    Editor e(run.ring());
    VuveZirVectorCanvas view(*e.editor);
    view.setViewSize(600, 600);
    // Samples 32 × 27 points at three zoom levels, 2,592 in all, covering hits, near misses and
    // empty areas.
    for (double zoom : {0.5, 1.0, 3.0}) {
        e.editor->setZoom(zoom);
        for (int x = 0; x <= 600; x += 19) {
            for (int y = 0; y <= 600; y += 23) {
                const GraphicsPath::Point q{static_cast<double>(x), static_cast<double>(y)};
                const auto hit = view.hitSegment(q);
                const auto reference = exhaustiveHit(view, q);
                // Agreement includes both finding nothing. Contour and segment must match exactly,
                // so ties have to be settled in the same order; t may differ by rounding.
                const bool same =
                    hit.has_value() == reference.has_value() &&
                    (!hit || (hit->contour == reference->contour && hit->segment == reference->segment &&
                              near(hit->t, reference->t, 1e-10)));
                require(same, "Control-hull hit rejection changed the selected curve or insertion position");
            }
        }
    }
}

void historyChecks(const Run& run) {
    const VuveZirGlyph ring = run.ring();
    const VuveZirGlyph ringA = renamed(ring, "A");
    // 6
    VuveZirGlyphEditHistory h;
    // "A" is recorded last, yet the first undo below asks for "O". A single stack shared by the
    // letters would return the wrong glyph.
    h.record(ring);
    h.record(ringA);
    const VuveZirGlyph ringEdited = withLeftBearing(ring, ring.leftSideBearing + 0.01);
    VuveZirGlyph ringAEdited = ringA;
    ringAEdited.rightSideBearing += 0.02;
    // undo() is given the current glyph, which it keeps for redo; check 7 gets ringEdited back
    // that way.
    const auto undoneRing = h.undo(ringEdited);
    const auto undoneA = h.undo(ringAEdited);
    require(undoneRing == ring && undoneA == ringA,
            "Changing the active letter lost its independent undo history");

    // 7
    const auto redone = h.redo(ring);
    // The one entry for "A" was used up in check 6, so this undo must return nothing rather than
    // an empty glyph.
    const auto emptyUndo = h.undo(ringA);
    require(redone == ringEdited && !emptyUndo,
            "Undo without history must not remove saved artwork; redo must restore the matching glyph");

    // 8
    const VuveZirGlyph dense = run.denseRing();
    VuveZirGlyphEditHistory h2;
    // Thirty entries of 10,000 anchors make 300,000, over the budget of 200,000, so 20 remain. The
    // bearings from 0 to 0.029 make the entries differ.
    for (int j = 0; j < 30; ++j) h2.record(withLeftBearing(dense, j / 1000.0));
    const auto entries = h2.undoEntries.find(dense.character);
    require(entries != h2.undoEntries.end() && entries->second.size() == 20,
            "Dense history must retain at most its 200,000-anchor budget");

    // 9
    const VuveZirGlyph current = withLeftBearing(dense, 0.031);
    // Runs on the pruned history: the newest entry must still be there, and redoing from it must
    // return `current` exactly.
    const auto r = h2.undo(current);
    if (!r) precondition("undo of the dense history returned no glyph");
    require(h2.redo(*r) == current, "Dense history pruning must preserve the newest undo/redo pair");

    // 10
    (void)h2.undo(current);
    // Check 9 used up the redo entry, so the undo above creates a new one. This record must
    // discard it.
    h2.record(*r);
    require(!h2.redo(*r), "A new edit after undo must invalidate the abandoned redo branch");
}

void commitGateChecks(const Run& run) {
    // 11
    const VuveZirGlyph ring = run.ring();
    Editor e(ring);
    e.countCommits();
    e.editor->selectAll();
    // The selection is saved before the move, because a refused edit must leave the same nodes
    // selected. A shift by 10 takes the ring far outside the range that check 68 also refuses.
    const VuveZirVectorEditor::NodeIds s0 = e.editor->selection();
    e.editor->move(10, 0);
    require(e.editor->glyph() == ring && e.editor->selection() == s0 && *e.commits == 0,
            "Rejected geometry must preserve the complete glyph, selection and undo boundary");
}

void navigationChecks(const Run& run) {
    using Filter = VuveZirCharacterFilter;
    using List = std::vector<std::string>;
    // 12
    VuveZirProject n = VuveZirProject::make(makeUuid(), "Navigation fixture", {"A", "B", "C"});
    // Just "B" gets artwork. It is renamed so that the glyph's character agrees with its key.
    n.glyphs["B"] = renamed(run.ring(), "B");
    require(characters(Filter::all, n) == List{"A", "B", "C"} && characters(Filter::drawn, n) == List{"B"} &&
                characters(Filter::empty, n) == List{"A", "C"},
            "Drawn and Empty navigation must preserve project character order and source glyphs");

    // 13
    namespace Nav = VuveZirCharacterNavigation;
    // Surrounding blanks and letter case are ignored. Two letters, or one the project lacks, give
    // no match.
    require(Nav::match(" B ", n.characters) == "B" && Nav::match("b", n.characters) == "B" &&
                !Nav::match("BC", n.characters) && !Nav::match("Q", n.characters),
            "Jump to character must select only one available project character");

    // 14
    VuveZirProject f = VuveZirProject::make(makeUuid(), "Filtered navigation", {"A", "B", "C", "D", "E"});
    // "Q" gets artwork but isn't in the project's character list, so completedCount() must be 2,
    // not 3.
    for (const char* character : {"B", "D", "Q"}) f.glyphs[character] = renamed(run.ring(), character);
    // "C" is hidden by the drawn filter but stays in the sequence as the current glyph, at its
    // project position between "B" and "D". That leaves previous and next a place to start from.
    require(f.completedCount() == 2 && Nav::sequence("B", f, Filter::drawn) == List{"B", "D"} &&
                Nav::sequence("C", f, Filter::drawn) == List{"B", "C", "D"} &&
                Nav::sequence("C", f, Filter::empty) == List{"A", "C", "E"},
            "Filtered navigation must skip hidden glyphs, retain a hidden current glyph, and ignore orphan "
            "artwork "
            "in completion counts");

    // 15
    require(VuveZirProofStripLayout::clamped(0) == VuveZirProofStripLayout::minimumHeight &&
                VuveZirProofStripLayout::clamped(9999) == VuveZirProofStripLayout::maximumHeight,
            "Resizable proof strip must stay within usable height limits");
}

void bridgeChecks() {
    // 16
    VuveZirEditMenuBridge& b = VuveZirEditMenuBridge::shared();
    auto recorder = std::make_shared<CommandRecorder>();
    // Declared before the observer is registered, so a failing check still removes it and clears
    // the shared bridge.
    BridgeScope scope;
    scope.observation = NotificationHub::shared().observe(
        VuveZirEditMenuBridge::commandNotification, [recorder](const Notification& n) {
            // The pointer form of any_cast yields null for another type, so a notification without
            // a string is skipped instead of throwing.
            if (const std::string* object = std::any_cast<std::string>(&n.object))
                recorder->received.push_back(*object);
        });
    b.update(makeUuid(), "B", true, false);
    b.requestUndo();
    b.requestRedo();
    // Undo was enabled and redo wasn't, so one "undo" must have arrived. The list is read right
    // after the requests, which means delivery has to finish before they return.
    require(b.canUndo() && !b.canRedo() && b.undoTitle() == "Undo B edit" &&
                recorder->received == std::vector<std::string>{"undo"},
            "Edit-menu bridge must route only available glyph history actions");

    // 17
    b.clear();
    // The list still holds the entry from check 16. A cleared bridge must add no second one.
    b.requestUndo();
    scope.observation.reset();
    require(!b.projectID() && !b.canUndo() && recorder->received == std::vector<std::string>{"undo"},
            "Edit-menu bridge must clear when the Dizivadevu Vodazi closes");
}

}  // namespace

// Stops at the first group that throws, so a failure in an early group hides the results of later
// ones.
void modelChecks(const Run& run) {
    cacheChecks(run);
    hitTestChecks(run);
    historyChecks(run);
    commitGateChecks(run);
    navigationChecks(run);
    bridgeChecks();
}

}  // namespace glyphmere::VuveZirVectorChecks
