/*
 * Turns a canvas description into a finished plan. A template writes elements and sections through
 * one layout context, added blocks continue at its cursor, and the visible sections are then
 * restacked from the top margin. Stored text positions are applied in unscaled points, so they
 * come before the canvas scale, and the size and the spoken summary come last because they depend
 * on the final texts. Imported canvases go their own way from the start, and a second constructor
 * lays out a plain list of section titles.
 */
#include "spaces/canvas/CanvasPlan.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/TextEngine.hpp"
#include "platform/Utf16Index.hpp"
#include "spaces/canvas/CanvasLayoutContext.hpp"

namespace glyphmere {
namespace {

// Rebuilds the plan in display order: the sectionOrder entries that are visible, then the
// other visible sections in template order; hidden sections are dropped.
void arrange(CanvasPlan& plan, const TypeDirection& direction, double margin) {
    std::set<std::string> hidden = direction.hiddenSections.value_or(std::set<std::string>{});
    std::vector<std::string> visible;
    for (const auto& section : plan.sections) {
        if (!hidden.count(section.id)) visible.push_back(section.id);
    }
    std::set<std::string> visibleSet(visible.begin(), visible.end());
    std::vector<std::string> order;
    std::set<std::string> taken;
    // Accepts an id once and only if its section is visible, so unknown, hidden or repeated ids in
    // the stored order do no harm. With sections a, b, c, c hidden and the order b, x, b, the
    // result is b, a.
    auto take = [&](const std::string& id) {
        if (visibleSet.count(id) && taken.insert(id).second) order.push_back(id);
    };
    if (direction.sectionOrder) {
        for (const auto& id : *direction.sectionOrder) take(id);
    }
    for (const auto& id : visible) take(id);

    std::vector<CanvasElement> oldElements = std::move(plan.elements);
    std::vector<CanvasSection> oldSections = std::move(plan.sections);
    plan.elements.clear();
    plan.sections.clear();
    double y = margin;
    for (const auto& id : order) {
        // The search succeeds for each id, since take admits only ids read from these same
        // sections.
        auto section = std::find_if(oldSections.begin(), oldSections.end(),
                                    [&](const CanvasSection& s) { return s.id == id; });
        // One shift for the whole section keeps its inner spacing. A section moved from 200 to 80
        // has d = -120, so its element at 230 lands at 110.
        double d = y - section->rect.y;
        for (const auto& element : oldElements) {
            // An element whose sectionID names no visible section matches in no round and so
            // leaves the plan.
            if (element.sectionID != id) continue;
            CanvasElement moved = element;
            moved.rect.y += d;
            plan.elements.push_back(std::move(moved));
        }
        CanvasSection placed = *section;
        placed.rect.y = y;
        plan.sections.push_back(placed);
        y += placed.rect.height;
    }
    // The width is left at 0 here; the constructor sets it right after this call.
    double height = std::max(y + margin, 480.0);
    plan.size = {0, height};
}

// Moves texts that have a valid stored position, clamped so that the frame stays on the canvas.
// The width is limited first: on a canvas 800 wide, a 300 wide text stored at x 700 ends at 500.
void applyTextPositions(CanvasPlan& plan, const TypeDirection& direction) {
    if (!direction.textPositions || direction.textPositions->empty()) return;
    double cw = direction.width;
    // The limit of 10,000 holds after scaling, so a scale of 2 leaves 5,000 unscaled points. The
    // floor of 0.01 keeps a zero scale from dividing by zero.
    double maximumHeight = direction.canvasScale ? 10'000 / std::max(*direction.canvasScale, 0.01) : 10'000;
    for (auto& element : plan.elements) {
        if (!element.textID) continue;
        auto it = direction.textPositions->find(*element.textID);
        if (it == direction.textPositions->end() || !it->second.isValid()) continue;
        double width = std::min(std::max(cw, 1.0), element.rect.width);
        element.rect.x = std::min(std::max(cw - width, 0.0), std::max(it->second.x, 0.0));
        element.rect.y =
            std::min(std::max(maximumHeight - element.rect.height, 0.0), std::max(it->second.y, 0.0));
        element.rect.width = width;
    }
}

}  // namespace

CanvasPlan::CanvasPlan(const TypeDirection& direction) {
    paper = Color::fromHex(direction.paper);
    ink = Color::fromHex(direction.ink);
    if (direction.canvas == CanvasKind::imported) {
        ImportedLayoutPlan::layOut(direction, *this);
        return;
    }
    CanvasLayoutContext context(direction, *this);
    switch (direction.canvas) {
        case CanvasKind::website:
            CanvasTemplates::website(context);
            break;
        case CanvasKind::product:
            CanvasTemplates::product(context);
            break;
        case CanvasKind::editorial:
            CanvasTemplates::editorial(context);
            break;
        case CanvasKind::poster:
            CanvasTemplates::poster(context);
            break;
        case CanvasKind::specimen:
            CanvasTemplates::specimen(context);
            break;
        case CanvasKind::custom:
            CanvasTemplates::custom(context);
            break;
        case CanvasKind::imported:
            break;
    }
    if (direction.addedBlocks) {
        for (const auto& block : *direction.addedBlocks) {
            context.section(block.id, rawName(block.role));
            context.text(block.role);
        }
    }
    // arrange works on the list of sections, so the last open one has to be closed before it.
    context.close();

    arrange(*this, direction, context.M);
    size.width = context.W;
    artboardSize = size;
    applyTextPositions(*this, direction);

    // Artwork joins after the restacking because its layers keep their own coordinates, and before
    // the scale so that they are scaled along with the rest.
    appendArtworkLayers(direction.artworkLayers.value_or(std::vector<ImportedLayer>{}),
                        direction.hiddenSections.value_or(std::set<std::string>{}));
    applyCanvasScale(direction.canvasScale.value_or(1));
    expandTextFramesForUnbreakableContent();
    applyArtboardBounds(direction.width, direction.canvasWidth, direction.canvasHeight, false);
    updateAccessibilityText();
}

CanvasPlan::CanvasPlan(const std::vector<CanvasSection>& arrangement, double width, Color titleInk) {
    paper = Color{0, 0, 0, 0};
    ink = titleInk;
    size = {width, 42.0 * double(arrangement.size())};
    artboardSize = size;
    TextAttributes attributes;
    attributes.font = TextEngine::font(TextEngine::defaultFaceName(), 12);
    attributes.color = ink;
    for (std::size_t i = 0; i < arrangement.size(); ++i) {
        const CanvasSection& source = arrangement[i];
        // Row i starts at 42 * i, so the third row starts at 84 and its text at 97.
        double top = 42.0 * double(i);
        sections.push_back({source.id, source.title, {0, top, width, 42}});
        CanvasElement element;
        element.rect = {10, top + 13, std::max(width - 42, 1.0), 20};
        element.text = AttributedText("\u2261   " + source.title, attributes);
        element.sectionID = source.id;
        elements.push_back(std::move(element));
    }
    updateAccessibilityText();
}

std::string CanvasPlan::editorialSample(const std::string& text, int repetitions) {
    // The 2 stands for the blank line between copies and also keeps an empty text from dividing by
    // zero. A text of 98 units allows 2000 / 100 = 20 copies, then `repetitions` caps that. A text
    // above 998 units appears once, uncut.
    long long n = 2000 / (static_cast<long long>(Utf16Index::length(text)) + 2);
    n = std::min<long long>(n, repetitions);
    if (n < 2) n = 1;
    std::string result;
    for (long long i = 0; i < n; ++i) {
        if (i > 0) result += "\n\n";
        result += text;
    }
    return result;
}

}  // namespace glyphmere
