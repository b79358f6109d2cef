/*
 * Builds the accessible objects of the canvas and carries out their custom actions. A rebuild
 * turns the navigation targets into labelled items and stores them by target, so an object that
 * stays keeps its identity while its contents change. Each item carries an action list derived
 * from the callbacks the host supplied and from whether its element has text. Action requests, by
 * name or by key, are checked against that stored list, so a target must have been through a
 * rebuild before it can perform anything. Zoom changes take a shorter path that only rescales the
 * existing frames.
 */
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "spaces/canvas/CanvasController.hpp"

namespace glyphmere {
namespace {

// The first `count` user-perceived characters of a UTF-8 text. Each character takes at least
// one UTF-16 unit, so a text of at most `count` units is whole. The thread's character
// iterator is made once: making one costs far more than walking a text.
std::string prefixOf(const std::string& text, int count) {
    // No more bytes than `count`: no more UTF-16 units either.
    if (text.size() <= std::size_t(count)) return text;
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    if (unicode.length() <= count) return text;
    thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // U_FAILURE is false for ICU's warnings, so an iterator made with fallback data is still
        // used. A failure leaves null, which the thread keeps, since this initializer runs once
        // per thread.
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    // Without an iterator the text comes back whole, so callers may receive more than `count`
    // characters.
    if (!breaks) return text;
    breaks->setText(unicode);
    int32_t end = breaks->first();
    // Boundaries are UTF-16 offsets, starting at 0. For "e", a combining acute and "x" with a
    // count of 1, the first step gives 2, so the accent stays with its letter. Stepping past the
    // last boundary gives DONE, meaning the text has fewer than `count` characters and is returned
    // unchanged below.
    for (int i = 0; i < count && end != icu::BreakIterator::DONE; ++i) end = breaks->next();
    // The iterator keeps a reference to its text, which goes with this call.
    static const icu::UnicodeString none;
    breaks->setText(none);
    if (end == icu::BreakIterator::DONE) return text;
    std::string result;
    unicode.tempSubString(0, end).toUTF8String(result);
    return result;
}

// Drops the fraction toward zero for spoken labels: 12.9 reads "12" and -3.7 reads "-3".
std::string coordinate(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

CanvasRect scaled(const CanvasRect& r, double zoom) {
    return {r.x * zoom, r.y * zoom, r.width * zoom, r.height * zoom};
}

// Pairs each capability bit with the actions it unlocks. The order here is the order in which an
// item lists them. The names double as lookup keys: performAccessibilityAction and
// accessibilityKey compare the same strings, so a renamed action must change in all three places.
// The key texts are only shown; the bindings themselves are in accessibilityKey.
const std::vector<std::pair<int, std::vector<CanvasAccessibilityAction>>>& actionGroups() {
    static const std::vector<std::pair<int, std::vector<CanvasAccessibilityAction>>> groups = {
        {CanvasAccessibilityItem::editText, {{"Edit text", "Return"}}},
        {CanvasAccessibilityItem::arrange,
         {{"Move up in arrangement", "Ctrl+Up"}, {"Move down in arrangement", "Ctrl+Down"}}},
        {CanvasAccessibilityItem::nudge,
         {{"Nudge left", "Alt+Left"},
          {"Nudge right", "Alt+Right"},
          {"Nudge up", "Alt+Up"},
          {"Nudge down", "Alt+Down"}}},
    };
    return groups;
}

const char* editableHelp =
    "Press to select. Use custom actions to edit or move this object. Keyboard: arrows select; "
    "Ctrl+Up or Down reorders; Alt+arrows nudge imported layers.";
const char* previewHelp = "Preview canvas. Select this canvas to edit its objects.";

}  // namespace

// Joins the value and the action list with a line break, leaving out whichever is empty. The value
// "Hello" with the text action alone gives "Hello", then "Actions: Edit text (Return)." on the
// next line.
std::string CanvasAccessibilityItem::description() const {
    std::string text = value.value_or("");
    if (actions && !actions->empty()) {
        if (!text.empty()) text += "\n";
        text += "Actions: ";
        for (std::size_t i = 0; i < actions->size(); ++i) {
            if (i) text += ", ";
            text += (*actions)[i].name + " (" + (*actions)[i].keys + ")";
        }
        text += ".";
    }
    return text;
}

std::string CanvasController::accessibilityLabel() const {
    return "Typography canvas, " + std::to_string(state_.plan.sections.size()) + " sections";
}

// Derives the action bits from the callbacks present now; a canvas without a direction offers
// none. Nudging depends on the callback that fits the element: the artwork one when it has an
// image, otherwise the general one, which also covers targets without an element.
int CanvasController::capabilities(const CanvasAccessibleTarget& target, bool hasText) const {
    if (!editable()) return 0;
    const CanvasElement* found = element(target);
    const auto& translate = found && found->image ? state_.onArtworkTranslate : state_.onTranslate;
    int bits = 0;
    if (translate) bits |= CanvasAccessibilityItem::nudge;
    if (hasText && state_.onTextEdit) bits |= CanvasAccessibilityItem::editText;
    if (state_.onMove) bits |= CanvasAccessibilityItem::arrange;
    return bits;
}

void CanvasController::setZoom(double zoom) {
    if (zoom == state_.zoom) return;
    state_.zoom = zoom;
    // Frames are computed from the unscaled rect and not from the previous frame, so repeated
    // zooming adds up no rounding error. The item objects stay the same, and no label or action is
    // rebuilt.
    for (const auto& item : accessibilityChildren_) item->frame = scaled(item->rect, zoom);
    synchronizeInlineEditor();
}

// Indexes the plan by id first, then fills one item per target in navigation order. The indexes
// hold pointers into the plan, so the plan must not change before this returns.
std::vector<std::shared_ptr<CanvasAccessibilityItem>> CanvasController::updateAccessibilityItems() {
    const std::vector<CanvasAccessibleTarget> targets = navigationTargets();
    const bool preview = !editable();
    const auto selection = currentTarget();
    const CanvasPlan& plan = state_.plan;
    const std::string total = std::to_string(plan.sections.size());

    std::map<std::string, std::pair<const CanvasSection*, std::size_t>> sections;
    // The position is stored zero-based and becomes one-based in the labels. If an id occurs
    // twice, emplace keeps the first section.
    for (std::size_t i = 0; i < plan.sections.size(); ++i)
        sections.emplace(plan.sections[i].id, std::pair(&plan.sections[i], i));
    std::map<std::string, const CanvasElement*> texts;
    for (const CanvasElement& element : plan.elements) {
        if (element.textID) texts.emplace(*element.textID, &element);
    }
    std::map<std::string, const CanvasElement*> layers;
    // The layer index is needed only when some target is a layer, so other canvases skip this
    // second walk over the elements.
    if (std::any_of(targets.begin(), targets.end(), [](const CanvasAccessibleTarget& t) {
            return t.kind == CanvasAccessibleTarget::Kind::layer;
        })) {
        for (const CanvasElement& element : plan.elements) layers[element.sectionID] = &element;
    }

    std::vector<std::shared_ptr<CanvasAccessibilityItem>> items;
    std::map<CanvasAccessibleTarget, std::shared_ptr<CanvasAccessibilityItem>, TargetOrder> kept;
    for (const CanvasAccessibleTarget& target : targets) {
        auto stored = accessibleItems_.find(target);
        // Reusing the stored object lets holders of the pointer see the new contents; a target
        // seen for the first time gets a fresh item.
        std::shared_ptr<CanvasAccessibilityItem> item =
            stored != accessibleItems_.end() ? stored->second : std::make_shared<CanvasAccessibilityItem>();
        CanvasRect rect;
        bool hasText = false;
        std::string label;
        std::optional<std::string> value;
        std::string identifier;
        bool found = false;
        switch (target.kind) {
            case CanvasAccessibleTarget::Kind::section: {
                const auto at = sections.find(target.id);
                if (at == sections.end()) break;
                const auto [section, position] = at->second;
                rect = section->rect;
                label = "Section " + std::to_string(position + 1) + " of " + total + ": " + section->title;
                identifier = "spaces-section-" + target.id;
                found = true;
                break;
            }
            case CanvasAccessibleTarget::Kind::text: {
                const auto at = texts.find(target.id);
                if (at == texts.end()) break;
                const CanvasElement& element = *at->second;
                rect = element.rect;
                std::string shown;
                if (element.text) {
                    hasText = true;
                    shown = prefixOf(element.text->string(), 160);
                    // The label is a short single line, so line breaks become spaces. The value
                    // below allows up to 4000 characters and keeps its breaks.
                    std::replace(shown.begin(), shown.end(), '\n', ' ');
                    value = prefixOf(element.text->string(), 4000);
                }
                label = (element.role ? rawName(*element.role) : std::string("Text")) + " text at x " +
                        coordinate(rect.x) + ", y " + coordinate(rect.y) + ": " + shown;
                identifier = "spaces-text-" + target.id;
                found = true;
                break;
            }
            case CanvasAccessibleTarget::Kind::layer: {
                const auto section = sections.find(target.id);
                const auto layer = layers.find(target.id);
                if (section == sections.end() || layer == layers.end()) break;
                const CanvasElement& element = *layer->second;
                // A layer reports the rect of its section, not of its element, so the frame and
                // the spoken coordinates describe the section's area.
                rect = section->second.first->rect;
                if (element.text) {
                    hasText = true;
                    value = prefixOf(element.text->string(), 4000);
                }
                label = std::string(element.text ? "Text" : "Artwork") + " layer " +
                        std::to_string(section->second.second + 1) + " of " + total + ": " +
                        section->second.first->title + ", x " + coordinate(rect.x) + ", y " +
                        coordinate(rect.y);
                identifier = "spaces-layer-" + target.id;
                found = true;
                break;
            }
        }
        if (!found) {
            // A target that the plan cannot resolve is left out of the returned list, but an item
            // it already had stays in the map unchanged, so the same object is reused if the
            // target resolves again.
            if (stored != accessibleItems_.end()) kept.emplace(target, item);
            continue;
        }
        item->target = target;
        item->button = !preview;
        // A preview marks nothing as selected or pressable, whatever the current target is. An
        // empty selection equals no target.
        item->selected = !preview && selection == target;
        item->label = std::move(label);
        item->value = std::move(value);
        item->identifier = std::move(identifier);
        item->rect = rect;
        item->frame = scaled(rect, state_.zoom);
        item->help = preview ? previewHelp : editableHelp;
        const int bits = capabilities(target, hasText);
        // The list is rebuilt only when the bits change. It is replaced by a new vector and never
        // edited in place, so code still holding the old pointer keeps a consistent list.
        if (bits != item->actionCapabilities) {
            auto actions = std::make_shared<std::vector<CanvasAccessibilityAction>>();
            for (const auto& [bit, group] : actionGroups()) {
                if (bits & bit) actions->insert(actions->end(), group.begin(), group.end());
            }
            item->actions = std::move(actions);
            item->actionCapabilities = bits;
        }
        kept.emplace(target, item);
        items.push_back(item);
    }
    // Replacing the map drops the items of targets that are no longer navigated to; another
    // holder's shared pointer still keeps such an item alive.
    accessibleItems_ = std::move(kept);
    accessibilityChildren_ = items;
    return items;
}

// Refuses any name that the item's stored list lacks, then hands over to the same operations other
// input uses. Since that list dates from the last rebuild, the edit branch checks the callback and
// the text again.
bool CanvasController::performAccessibilityAction(const CanvasAccessibleTarget& target,
                                                  const std::string& name) {
    const auto stored = accessibleItems_.find(target);
    if (stored == accessibleItems_.end() || !stored->second->actions) return false;
    const auto& actions = *stored->second->actions;
    if (std::none_of(actions.begin(), actions.end(),
                     [&](const CanvasAccessibilityAction& action) { return action.name == name; }))
        return false;
    if (name == "Edit text") {
        if (!state_.onTextEdit) return false;
        const CanvasElement* found = element(target);
        if (!found || !found->text) return false;
        // The copy keeps the element usable after activate, even if the plan it was found in is
        // replaced in the meantime.
        const CanvasElement copy = *found;
        if (!activate(target)) return false;
        return beginEditing(copy);
    }
    if (name == "Move up in arrangement") return reorder(target, -1);
    if (name == "Move down in arrangement") return reorder(target, 1);
    // Steps are one unit per action. Y grows downward, so "Nudge up" is (0, -1).
    static const std::map<std::string, std::pair<double, double>> nudges = {
        {"Nudge left", {-1, 0}}, {"Nudge right", {1, 0}}, {"Nudge up", {0, -1}}, {"Nudge down", {0, 1}}};
    const auto step = nudges.find(name);
    return step != nudges.end() && nudge(target, step->second.first, step->second.second);
}

// Translates a key into an action name and lets performAccessibilityAction decide whether the
// object offers it. Modifiers must match exactly: Ctrl+Up moves the section up, while
// Ctrl+Shift+Up matches nothing and returns false.
bool CanvasController::accessibilityKey(const CanvasAccessibleTarget& target, const CanvasKeyEvent& event) {
    static const std::map<CanvasKey, std::string> control = {{CanvasKey::up, "Move up in arrangement"},
                                                             {CanvasKey::down, "Move down in arrangement"}};
    static const std::map<CanvasKey, std::string> alt = {{CanvasKey::left, "Nudge left"},
                                                         {CanvasKey::right, "Nudge right"},
                                                         {CanvasKey::up, "Nudge up"},
                                                         {CanvasKey::down, "Nudge down"}};
    const CanvasModifiers& m = event.modifiers;
    if (event.key == CanvasKey::enter && m == CanvasModifiers{})
        return performAccessibilityAction(target, "Edit text");
    if (m == CanvasModifiers{.control = true}) {
        const auto found = control.find(event.key);
        return found != control.end() && performAccessibilityAction(target, found->second);
    }
    if (m == CanvasModifiers{.alt = true}) {
        const auto found = alt.find(event.key);
        return found != alt.end() && performAccessibilityAction(target, found->second);
    }
    return false;
}

}  // namespace glyphmere
