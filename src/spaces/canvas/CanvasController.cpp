/*
 * Handles selection, keyboard commands and mouse drags on a laid-out canvas, and computes the
 * outlines drawn over it. The host supplies plan, zoom, selection and callbacks together through
 * update; the controller changes only the selection itself and reports moves and reorders through
 * callbacks, leaving the plan as it is. A mouse gesture runs from press through dragTo to release
 * or cancel, with its state in tracking_ and its feedback in translation and insertionY, which
 * overlays reads. Because a callback may replace the state, pointers into the plan must not be
 * used after one runs.
 */
#include "spaces/canvas/CanvasController.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {
namespace {

bool inside(const CanvasRect& rect, CanvasPoint p) {
    return rect.contains(p.x, p.y);
}

// Divisor of view lengths into canvas lengths; a zoom of 0 or less is no zoom to divide by.
double scaleOf(double zoom) {
    return std::max(zoom, 0.01);
}

double middleY(const CanvasRect& rect) {
    return rect.y + rect.height / 2;
}

}  // namespace

// The point must lie in both the element's frame and its text bounds. Among overlapping texts the
// smallest bounds win, so a small caption stays reachable on top of a large headline; on equal
// areas the later element wins.
const CanvasElement* CanvasPlan::text(CanvasPoint at) const {
    const CanvasElement* best = nullptr;
    double bestArea = 0;
    for (const CanvasElement& element : elements) {
        if (!element.text || !inside(element.rect, at)) continue;
        const CanvasRect bounds = textBounds(element);
        if (!inside(bounds, at)) continue;
        const double area = bounds.width * bounds.height;
        if (!best || area <= bestArea) {
            best = &element;
            bestArea = area;
        }
    }
    return best;
}

CanvasController::CanvasController(CanvasPlan plan) {
    state_.plan = std::move(plan);
}

// Replaces the whole state but leaves tracking_ alone, so a drag in progress goes on across a new
// plan.
void CanvasController::update(CanvasPreview preview) {
    state_ = std::move(preview);
    synchronizeInlineEditor();
}

// Uses the zoom as given, unlike the conversions through scaleOf. At zoom 0 the size is 0, and
// release then counts no point as within the view.
CanvasSize CanvasController::viewSize() const {
    return {state_.plan.size.width * state_.zoom, state_.plan.size.height * state_.zoom};
}

void CanvasController::redraw() const {
    if (hooks.redraw) hooks.redraw();
}

bool CanvasController::sectionHasImage(const std::string& sectionID) const {
    return std::any_of(
        state_.plan.elements.begin(), state_.plan.elements.end(),
        [&](const CanvasElement& element) { return element.sectionID == sectionID && element.image; });
}

// The order here is the order in which the arrow keys walk. When the plan has text ids, each
// section is followed by its own texts: an artwork section A and a section B with texts t1 and t2
// give layer A, section B, text t1, text t2. Without text ids there is one target per section.
std::vector<CanvasAccessibleTarget> CanvasController::navigationTargets() const {
    const CanvasPlan& plan = state_.plan;
    std::vector<CanvasAccessibleTarget> targets;
    if (plan.sections.empty()) return targets;
    const auto& elements = plan.elements;
    if (std::any_of(elements.begin(), elements.end(),
                    [](const CanvasElement& e) { return e.textID.has_value(); })) {
        for (const CanvasSection& section : plan.sections) {
            targets.push_back(sectionHasImage(section.id) ? CanvasAccessibleTarget::layer(section.id)
                                                          : CanvasAccessibleTarget::section(section.id));
            for (const CanvasElement& element : elements) {
                if (element.sectionID == section.id && element.textID)
                    targets.push_back(CanvasAccessibleTarget::text(*element.textID));
            }
        }
        return targets;
    }
    // Without text ids, sections count as layers only if the plan has as many elements as sections
    // and at least one carries a style, color or image. The choice then applies to the whole list.
    const bool layers = elements.size() == plan.sections.size() &&
                        std::any_of(elements.begin(), elements.end(),
                                    [](const CanvasElement& e) { return e.style || e.color || e.image; });
    for (const CanvasSection& section : plan.sections) {
        targets.push_back(layers ? CanvasAccessibleTarget::layer(section.id)
                                 : CanvasAccessibleTarget::section(section.id));
    }
    return targets;
}

// Needs a selected section even when a text is selected. The layer form is returned only if
// navigationTargets lists it, so that the result compares equal to an entry there; a stale text id
// may still match none, which keyDown handles.
std::optional<CanvasAccessibleTarget> CanvasController::currentTarget() const {
    if (!state_.selectedSection) return std::nullopt;
    if (state_.selectedTextID) return CanvasAccessibleTarget::text(*state_.selectedTextID);
    const auto layer = CanvasAccessibleTarget::layer(*state_.selectedSection);
    const auto targets = navigationTargets();
    if (std::find(targets.begin(), targets.end(), layer) != targets.end()) return layer;
    return CanvasAccessibleTarget::section(*state_.selectedSection);
}

// The result points into the current plan, so a caller that goes on to run callbacks copies the
// element first.
const CanvasElement* CanvasController::element(const CanvasAccessibleTarget& target) const {
    if (target.kind == CanvasAccessibleTarget::Kind::section) return nullptr;
    for (const CanvasElement& element : state_.plan.elements) {
        if (target.kind == CanvasAccessibleTarget::Kind::text ? element.textID == target.id
                                                              : element.sectionID == target.id)
            return &element;
    }
    return nullptr;
}

// Selects the target, tells the host, then takes the focus and refreshes. An unknown target
// returns false before anything changes. The selection is set before the callback, so a state the
// host hands over from inside it is not overwritten afterwards.
bool CanvasController::activate(const CanvasAccessibleTarget& target) {
    if (!editable()) return false;
    const auto& sections = state_.plan.sections;
    // Callbacks get copies: a host may hand over a new plan and callbacks while one runs.
    switch (target.kind) {
        case CanvasAccessibleTarget::Kind::section: {
            if (std::none_of(sections.begin(), sections.end(),
                             [&](const CanvasSection& s) { return s.id == target.id; }))
                return false;
            state_.selectedSection = target.id;
            state_.selectedTextID.reset();
            if (auto callback = state_.onSelect) callback(target.id);
            break;
        }
        case CanvasAccessibleTarget::Kind::text: {
            const CanvasElement* found = element(target);
            if (!found) return false;
            const CanvasElement copy = *found;
            state_.selectedSection = copy.sectionID;
            state_.selectedTextID = target.id;
            if (auto callback = state_.onTextSelect) callback(copy);
            break;
        }
        case CanvasAccessibleTarget::Kind::layer: {
            const CanvasElement* found = element(target);
            if (!found) return false;
            const CanvasElement copy = *found;
            state_.selectedSection = target.id;
            state_.selectedTextID.reset();
            // A layer that has text is reported as a text selection, although the controller
            // itself keeps no selected text id for it.
            if (copy.text) {
                if (auto callback = state_.onTextSelect) callback(copy);
            } else if (auto callback = state_.onSelect) {
                callback(target.id);
            }
            break;
        }
    }
    if (hooks.focus) hooks.focus();
    redraw();
    if (hooks.updateAccessibility) hooks.updateAccessibility();
    return true;
}

std::optional<std::string> CanvasController::sectionOf(const CanvasAccessibleTarget& target) const {
    if (target.kind != CanvasAccessibleTarget::Kind::text) return target.id;
    const CanvasElement* found = element(target);
    if (!found) return std::nullopt;
    return found->sectionID;
}

// Asks the host to move the target's section past the one `offset` places away. For sections A, B,
// C, moving B by -1 calls onMove with B, A and true, and by 1 with B, C and false. Moving beyond
// either end returns false instead of wrapping.
bool CanvasController::reorder(const CanvasAccessibleTarget& target, int offset) {
    if (!editable() || !state_.onMove) return false;
    const auto id = sectionOf(target);
    if (!id) return false;
    const auto& sections = state_.plan.sections;
    auto found =
        std::find_if(sections.begin(), sections.end(), [&](const CanvasSection& s) { return s.id == *id; });
    if (found == sections.end()) return false;
    const auto j = (found - sections.begin()) + offset;
    if (j < 0 || j >= static_cast<std::ptrdiff_t>(sections.size())) return false;
    const std::string other = sections[static_cast<std::size_t>(j)].id;
    auto callback = state_.onMove;
    callback(*id, other, offset < 0);
    return true;
}

bool CanvasController::nudge(const CanvasAccessibleTarget& target, double dx, double dy) {
    if (!editable()) return false;
    const auto id = sectionOf(target);
    if (!id) return false;
    const auto& sections = state_.plan.sections;
    if (std::none_of(sections.begin(), sections.end(), [&](const CanvasSection& s) { return s.id == *id; }))
        return false;
    // Artwork sections move through their own callback. If that one is not set the nudge fails; it
    // does not fall back to onTranslate.
    auto callback = sectionHasImage(*id) ? state_.onArtworkTranslate : state_.onTranslate;
    if (!callback) return false;
    callback(*id, dx, dy);
    return true;
}

// Tests from the most specific hit to the least: artwork in front, then text, then other artwork,
// then the section rectangles. Elements and sections are searched from the back of their lists, so
// the later one wins an overlap. An artwork hit whose section is not in the plan ends its own
// pass, and the next kind is tried.
const CanvasSection* CanvasController::section(CanvasPoint viewPoint) const {
    const CanvasPlan& plan = state_.plan;
    const double scale = scaleOf(state_.zoom);
    const CanvasPoint p{viewPoint.x / scale, viewPoint.y / scale};
    auto sectionWithID = [&](const std::string& id) -> const CanvasSection* {
        for (const CanvasSection& section : plan.sections) {
            if (section.id == id) return &section;
        }
        return nullptr;
    };
    for (auto it = plan.elements.rbegin(); it != plan.elements.rend(); ++it) {
        if (it->image && it->artworkInFront && inside(it->rect, p)) {
            if (const CanvasSection* found = sectionWithID(it->sectionID)) return found;
            break;
        }
    }
    if (const CanvasElement* text = plan.text(p)) {
        if (const CanvasSection* found = sectionWithID(text->sectionID)) return found;
    }
    for (auto it = plan.elements.rbegin(); it != plan.elements.rend(); ++it) {
        if (it->image && inside(it->rect, p)) {
            if (const CanvasSection* found = sectionWithID(it->sectionID)) return found;
            break;
        }
    }
    for (auto it = plan.sections.rbegin(); it != plan.sections.rend(); ++it) {
        if (inside(it->rect, p)) return &*it;
    }
    return nullptr;
}

// Finds a section whenever the plan has one. A miss above the first section gives the first; any
// other miss, even in a space between two sections, gives the last.
const CanvasSection* CanvasController::dropTarget(CanvasPoint viewPoint) const {
    if (const CanvasSection* found = section(viewPoint)) return found;
    const auto& sections = state_.plan.sections;
    if (sections.empty()) return nullptr;
    if (viewPoint.y / scaleOf(state_.zoom) < sections.front().rect.y) return &sections.front();
    return &sections.back();
}

// This table only describes the keys. keyDown tests them on its own, so a change to one needs the
// same change in the other.
const std::vector<CanvasKeyBinding>& CanvasController::keyBindings() {
    static const std::vector<CanvasKeyBinding> bindings = {
        {"Select the previous or next object", "Up", "↑ ↓ ← →", ""},
        {"Move the section up or down", "<Control>Up", "Ctrl+↑ Ctrl+↓ Ctrl+← Ctrl+→",
         "Ctrl+Alt+arrows switch workspaces on the desktop."},
        {"Move the layer by 1 point", "<Alt>Up", "Alt+arrows", ""},
        {"Move the layer by 10 points", "<Alt><Shift>Up", "Alt+Shift+arrows", ""},
        {"Edit the selected text", "Return", "Return or Enter", ""},
        {"Cancel a drag", "Escape", "Escape", ""},
    };
    return bindings;
}

bool CanvasController::keyDown(const CanvasKeyEvent& event) {
    // While the mouse is tracked, Escape ends the tracking and every other key is ignored.
    if (tracking_) {
        if (event.key == CanvasKey::escape) cancel();
        return true;
    }
    if (!editable()) return false;
    const bool arrow = event.key == CanvasKey::up || event.key == CanvasKey::down ||
                       event.key == CanvasKey::left || event.key == CanvasKey::right;
    const bool backward = event.key == CanvasKey::up || event.key == CanvasKey::left;
    const CanvasModifiers& m = event.modifiers;
    const auto current = currentTarget();
    // Modifiers are compared as a whole, so an extra one, as in Ctrl+Alt+arrow, does not match and
    // the key is left unhandled.
    if (arrow && m == CanvasModifiers{.control = true}) {
        return current && reorder(*current, backward ? -1 : 1);
    }
    if (arrow && (m == CanvasModifiers{.alt = true} || m == CanvasModifiers{.shift = true, .alt = true})) {
        if (!current) return false;
        const double step = m.shift ? 10 : 1;
        double dx = 0, dy = 0;
        switch (event.key) {
            case CanvasKey::left:
                dx = -step;
                break;
            case CanvasKey::right:
                dx = step;
                break;
            case CanvasKey::up:
                dy = -step;
                break;
            default:
                dy = step;
                break;
        }
        return nudge(*current, dx, dy);
    }
    if (m != CanvasModifiers{}) return false;
    if (arrow) {
        const auto targets = navigationTargets();
        if (targets.empty()) return false;
        auto at = current ? std::find(targets.begin(), targets.end(), *current) : targets.end();
        std::size_t index;
        // With no current target, or one that is no longer listed, a backward key starts at the
        // last target and a forward key at the first. Otherwise the index stops at the ends, where
        // the end target is activated again.
        if (at == targets.end()) {
            index = backward ? targets.size() - 1 : 0;
        } else {
            const auto i = static_cast<std::ptrdiff_t>(at - targets.begin()) + (backward ? -1 : 1);
            index = static_cast<std::size_t>(
                std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(targets.size()) - 1));
        }
        return activate(targets[index]);
    }
    if (event.key == CanvasKey::enter) {
        if (!current || !state_.onTextEdit) return false;
        const CanvasElement* found = element(*current);
        if (!found || !found->text) return false;
        // Copied before activate, whose callbacks may replace the plan that found points into.
        const CanvasElement copy = *found;
        if (!activate(*current)) return false;
        beginEditing(copy);
        return true;
    }
    return false;
}

// Starts a gesture on the section under the pointer. The focus is taken even when nothing is hit.
// The selected section changes at once for the outline, but the host hears of it only on release.
bool CanvasController::press(CanvasPoint viewPoint, int clickCount) {
    if (!editable() || tracking_) return false;
    if (hooks.focus) hooks.focus();
    const CanvasSection* hit = section(viewPoint);
    if (!hit) return false;
    Tracking tracking;
    tracking.start = viewPoint;
    tracking.sectionID = hit->id;
    tracking.artwork = sectionHasImage(hit->id);
    // The move callback is fixed here for the whole gesture. If it is set, dragging translates the
    // section; if it is empty, dragging reorders sections.
    tracking.move = tracking.artwork ? state_.onArtworkTranslate : state_.onTranslate;
    tracking.clickCount = clickCount;
    state_.selectedSection = hit->id;
    tracking_ = std::move(tracking);
    redraw();
    return true;
}

// A gesture becomes a drag once the pointer is more than 4 view points from its start, and stays
// one even if the pointer returns. An offset of 3 and 4 is a distance of 5 and starts a drag. The
// caller must have checked tracking_.
void CanvasController::track(CanvasPoint p) {
    if (std::hypot(p.x - tracking_->start.x, p.y - tracking_->start.y) > 4) tracking_->dragging = true;
}

void CanvasController::dragTo(CanvasPoint p) {
    if (!tracking_) return;
    track(p);
    if (!tracking_->dragging) return;
    const double zoom = scaleOf(state_.zoom);
    if (tracking_->move) {
        translation = {(p.x - tracking_->start.x) / zoom, (p.y - tracking_->start.y) / zoom};
    } else if (const CanvasSection* target = dropTarget(p)) {
        // The line goes to the nearer edge of the target. For a section from y 100 to 200 at zoom
        // 0.5, a pointer at view y 80 is at 160, past the middle at 150, so the line is at 200.
        insertionY = p.y / zoom >= middleY(target->rect) ? target->rect.maxY() : target->rect.y;
    } else {
        insertionY.reset();
    }
    redraw();
}

void CanvasController::release(CanvasPoint p) {
    if (!tracking_) return;
    track(p);
    // The tracking ends before any callback runs: a host may update the view from one.
    const Tracking done = std::move(*tracking_);
    tracking_.reset();
    const double zoom = scaleOf(state_.zoom);
    const CanvasSection* target = dropTarget(p);
    // The id is copied because the onSelect call below may replace the plan that target points
    // into; the other values are computed early for the same reason.
    const std::optional<std::string> targetID = target ? std::optional(target->id) : std::nullopt;
    const bool before = target && p.y / zoom < middleY(target->rect);
    const CanvasSize size = viewSize();
    const bool within = p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
    // Pressing artwork without dragging only selects its section, and so does a drag that ends
    // outside the view. The translation or reorder is reported after the selection.
    if (done.artwork || done.dragging) {
        if (auto callback = state_.onSelect) callback(done.sectionID);
        if (done.dragging && within) {
            if (done.move) {
                done.move(done.sectionID, (p.x - done.start.x) / zoom, (p.y - done.start.y) / zoom);
            } else if (targetID) {
                if (auto callback = state_.onMove) callback(done.sectionID, *targetID, before);
            }
        }
    } else if (const CanvasElement* hit = state_.plan.text({done.start.x / zoom, done.start.y / zoom})) {
        const CanvasElement copy = *hit;
        if (auto callback = state_.onTextSelect) callback(copy);
        // The text is looked up where the press began, not where it ended. A double click selects
        // it first and then starts editing, if the host accepts edits.
        if (done.clickCount >= 2 && state_.onTextEdit) beginEditing(copy);
    } else if (auto callback = state_.onSelect) {
        callback(done.sectionID);
    }
    finish();
}

// Drops the gesture without calling the host; the section selected by press stays selected in the
// controller.
void CanvasController::cancel() {
    if (!tracking_) return;
    tracking_.reset();
    finish();
}

void CanvasController::finish() {
    insertionY.reset();
    translation = {};
    redraw();
}

// The results are in canvas coordinates, so a thickness or inset meant in view points is divided
// by the zoom. The selection outlines need an editable canvas, while the insertion line and drop
// frame do not. Outlines are shifted by translation and thus follow a drag before the plan
// changes.
CanvasOverlays CanvasController::overlays() const {
    CanvasOverlays result;
    const double zoom = scaleOf(state_.zoom);
    result.zoom = zoom;
    const CanvasPlan& plan = state_.plan;
    if (editable()) {
        const CanvasElement* selectedText = nullptr;
        if (state_.selectedTextID) {
            for (const CanvasElement& element : plan.elements) {
                if (element.textID == state_.selectedTextID) {
                    selectedText = &element;
                    break;
                }
            }
        }
        // A selected text takes precedence over its section. If its id is not in the plan, the
        // section outline is used instead.
        if (selectedText) {
            CanvasRect r = plan.textBounds(*selectedText);
            r.x += translation.x;
            r.y += translation.y;
            const double limit = 1 / std::max(zoom, 0.1);
            // Insets by one view point, but never so far that less than 1 canvas point is left. At
            // zoom 1 a text 100 wide gets an outline 98 wide, while one 1.5 wide is inset by only
            // 0.25 and keeps a width of 1.
            const double dx = std::min(std::max(r.width * 0.5 - 0.5, 0.0), limit);
            const double dy = std::min(std::max(r.height * 0.5 - 0.5, 0.0), limit);
            result.textOutline = CanvasRect{r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
        } else if (state_.selectedSection) {
            for (const CanvasSection& section : plan.sections) {
                if (section.id != state_.selectedSection) continue;
                const double inset = 1 / zoom;
                result.sectionOutline =
                    CanvasRect{section.rect.x + translation.x + inset, section.rect.y + translation.y,
                               section.rect.width - 2 * inset, section.rect.height};
                break;
            }
        }
    }
    if (insertionY) result.insertionLine = CanvasRect{0, *insertionY, plan.size.width, 3 / zoom};
    if (artworkDropHover) {
        const double inset = 2 / zoom;
        result.dropFrame = CanvasRect{inset, inset, plan.artboardSize.width - 2 * inset,
                                      plan.artboardSize.height - 2 * inset};
    }
    return result;
}

}  // namespace glyphmere
