/*
 * Decides what a drag over the canvas would do and carries out the drop. Hovering and dropping
 * both classify the offer with the same three tests in the same order, so the feedback shown
 * agrees with the result. Hovering only sets the transient highlight or insertion line, while
 * dropping calls the host and then clears that feedback. View points are divided by the zoom
 * before they are compared with the plan.
 */
#include <algorithm>
#include <set>

#include "spaces/canvas/CanvasController.hpp"
#include "spaces/document/SpacesArtworkImport.hpp"

namespace glyphmere {
namespace {

// Keeps the divisor positive: at a zoom of 0, a view coordinate of 5 becomes 500 instead of
// infinity.
double scaleOf(double zoom) {
    return std::max(zoom, 0.01);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace

std::optional<std::pair<std::string, CanvasElement>> CanvasController::fontDrop(const CanvasDropOffer& offer,
                                                                                CanvasPoint p) const {
    if (!state_.onDropFont) return std::nullopt;
    const auto& name = offer.fontName;
    if (!name || !state_.acceptsFont || !state_.acceptsFont(*name)) return std::nullopt;
    const double scale = scaleOf(state_.zoom);
    const CanvasElement* element = state_.plan.text({p.x / scale, p.y / scale});
    if (!element || !element->style) return std::nullopt;
    // Returns the element by value, so it outlives a plan that is replaced while the drop is
    // carried out.
    return std::pair(*name, *element);
}

std::optional<std::filesystem::path> CanvasController::artworkFile(const CanvasDropOffer& offer) const {
    if (!state_.onImportArtwork || !offer.files || offer.files->size() != 1 || !offer.files->front())
        return std::nullopt;
    const std::filesystem::path& file = *offer.files->front();
    const std::string extension = file.extension().string();
    // The extension includes its dot, so fewer than two characters means there is nothing after
    // it. ".PNG" is looked up as "png".
    if (extension.size() < 2 ||
        !SpacesArtworkImport::supportedExtensions().count(lowered(extension.substr(1))))
        return std::nullopt;
    return file;
}

std::optional<CanvasDragPayload::Source> CanvasController::dragSource(const CanvasDropOffer& offer) const {
    if (!state_.directionID || !offer.plainString) return std::nullopt;
    std::set<std::string> ids;
    for (const CanvasSection& section : state_.plan.sections) ids.insert(section.id);
    // The payload is parsed against this canvas's direction and current section ids; the last
    // argument tells whether the host can add roles.
    return CanvasDragPayload::parse(*offer.plainString, *state_.directionID, ids,
                                    static_cast<bool>(state_.onAddRole));
}

CanvasDropOperation CanvasController::dragEntered(const CanvasDropOffer& offer, CanvasPoint p) {
    if (hooks.trace) {
        const auto& name = offer.fontName;
        hooks.trace("Entered canvas: " + (name ? *name : std::string("no font payload")));
    }
    return dragUpdated(offer, p);
}

CanvasDropOperation CanvasController::dragUpdated(const CanvasDropOffer& offer, CanvasPoint p) {
    if (fontDrop(offer, p) || artworkFile(offer)) {
        artworkDropHover = true;
        insertionY.reset();
        redraw();
        return CanvasDropOperation::copy;
    }
    artworkDropHover = false;
    const auto source = dragSource(offer);
    if (!source) return CanvasDropOperation::none;
    const CanvasSection* target = dropTarget(p);
    if (!target) {
        insertionY.reset();
        redraw();
        return CanvasDropOperation::none;
    }
    const double middle = target->rect.y + target->rect.height / 2;
    // For a section at y 100 with height 200 the middle is 200: a pointer at canvas y 199 puts the
    // line at the top edge, and one at 200 at the bottom edge. performDrop must split at the same
    // point.
    insertionY = p.y / scaleOf(state_.zoom) >= middle ? target->rect.maxY() : target->rect.y;
    redraw();
    return std::holds_alternative<CanvasDragPayload::Role>(*source) ? CanvasDropOperation::copy
                                                                    : CanvasDropOperation::move;
}

void CanvasController::clearDropFeedback() {
    insertionY.reset();
    artworkDropHover = false;
    redraw();
}

void CanvasController::dragExited() {
    clearDropFeedback();
}

bool CanvasController::prepareForDrop(const CanvasDropOffer& offer, CanvasPoint p) const {
    // Looks at the payload alone for sections and roles, so performDrop can still refuse one that
    // lands on no target.
    return fontDrop(offer, p) || artworkFile(offer) || dragSource(offer);
}

bool CanvasController::performDrop(const CanvasDropOffer& offer, CanvasPoint p) {
    const double scale = scaleOf(state_.zoom);
    if (auto font = fontDrop(offer, p)) {
        if (hooks.trace) hooks.trace("Drop font " + font->first + " onto " + font->second.sectionID);
        // Commits an open inline edit first, so the typed text reaches the host before the font
        // change.
        finishEditing(true);
        // Read after the commit: the host may have handed over new callbacks.
        const auto apply = state_.onDropFont;
        const bool applied = apply && apply(font->first, font->second);
        clearDropFeedback();
        return applied;
    }
    if (auto file = artworkFile(offer)) {
        // The local copy of the callback stays alive even if the host replaces the controller's
        // state during the call.
        if (auto import = state_.onImportArtwork) import(*file, {p.x / scale, p.y / scale});
        clearDropFeedback();
        return true;
    }
    if (auto source = dragSource(offer)) {
        const CanvasSection* target = dropTarget(p);
        if (!target) {
            clearDropFeedback();
            return false;
        }
        // The id and the side are taken before the host is called, because `target` points into a
        // plan that the host may replace.
        const std::string targetID = target->id;
        const bool before = p.y / scale < target->rect.y + target->rect.height / 2;
        if (const auto* role = std::get_if<CanvasDragPayload::Role>(&*source)) {
            if (auto add = state_.onAddRole) add(role->role, targetID, before);
        } else if (auto move = state_.onMove) {
            move(std::get<CanvasDragPayload::Section>(*source).id, targetID, before);
        }
        clearDropFeedback();
        return true;
    }
    clearDropFeedback();
    return false;
}

}  // namespace glyphmere
