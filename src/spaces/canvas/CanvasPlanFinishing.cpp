// The finishing steps of a plan: artwork layers, canvas scale, unbreakable words,
// artboard bounds and the spoken summary.
#include <algorithm>
#include <cmath>

#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/Utf16Index.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/ImportedLayer.hpp"

namespace glyphmere {

// Adds the visible layers that have decodable artwork. Elements are drawn back to front, so front
// layers go to the end, while back layers are collected and inserted at the start together, which
// keeps their own order. With texts T and layers A (back), B (front), C (back), the result is A,
// C, T, B.
void CanvasPlan::appendArtworkLayers(const std::vector<ImportedLayer>& layers,
                                     const std::set<std::string>& hidden) {
    std::vector<CanvasElement> behind;
    for (const auto& layer : layers) {
        if (hidden.count(layer.id) || !layer.artworkData) continue;
        auto image = CanvasImage::decode(layer.artworkData->bytes);
        // A layer that fails to decode adds neither an element nor a section and doesn't enlarge
        // the plan.
        if (!image) continue;
        CanvasElement element;
        element.rect = {layer.x, layer.y, layer.width, layer.height};
        element.image = std::move(image);
        element.imageOpacity = layer.opacity;
        element.artworkInFront = layer.artworkInFront.value_or(false);
        element.sectionID = layer.id;
        if (element.artworkInFront) {
            elements.push_back(std::move(element));
        } else {
            behind.push_back(std::move(element));
        }
        sections.push_back({layer.id, layer.name, {layer.x, layer.y, layer.width, layer.height}});
        // Grows the drawn size only; artboardSize stays as the layout set it.
        size.width = std::max(size.width, layer.x + layer.width);
        size.height = std::max(size.height, layer.y + layer.height);
    }
    elements.insert(elements.begin(), std::make_move_iterator(behind.begin()),
                    std::make_move_iterator(behind.end()));
}

namespace {

CanvasRect scaled(const CanvasRect& rect, double s) {
    return {rect.x * s, rect.y * s, rect.width * s, rect.height * s};
}

void scaleAttributes(TextAttributes& attributes, double s) {
    if (attributes.font) {
        const Font& font = *attributes.font;
        // The old font is read through a reference into the attributes, so it is replaced only
        // after the new one exists. Without a new font the old one stays.
        if (auto bigger =
                OpenType::font(font.postScriptName(), font.size() * s, font.axes(), font.features())) {
            attributes.font = std::move(bigger);
        }
    }
    // Optional values that are absent stay absent, so a text without a fixed line height doesn't
    // gain one.
    if (attributes.kern) *attributes.kern *= s;
    if (attributes.paragraph) {
        ParagraphStyle& paragraph = *attributes.paragraph;
        if (paragraph.minimumLineHeight) *paragraph.minimumLineHeight *= s;
        if (paragraph.maximumLineHeight) *paragraph.maximumLineHeight *= s;
        paragraph.paragraphSpacing *= s;
        paragraph.firstLineHeadIndent *= s;
    }
}

}  // namespace

void CanvasPlan::applyCanvasScale(double s) {
    if (s == 1) return;
    // Remembered for applyArtboardBounds, which receives unscaled lengths. The scale is stored,
    // not multiplied in, so this step is meant to run once per plan.
    contentScale = s;
    size = {size.width * s, size.height * s};
    artboardSize = {artboardSize.width * s, artboardSize.height * s};
    for (auto& section : sections) section.rect = scaled(section.rect, s);
    for (auto& element : elements) {
        element.rect = scaled(element.rect, s);
        element.radius *= s;
        element.strokeWidth *= s;
        if (element.style) element.style = element.style->scaledForCanvas(s);
        if (element.text) {
            element.text = element.text->transformed(
                [s](TextAttributes& attributes) { scaleAttributes(attributes, s); });
        }
    }
}

// Widens frames too narrow for their longest unbreakable piece; x stays, so they grow to the
// right. It follows the scale because the needed width depends on the final font size, and
// precedes the artboard bounds, which measure the texts.
void CanvasPlan::expandTextFramesForUnbreakableContent() {
    for (auto& element : elements) {
        if (!element.text) continue;
        double needed = CanvasBoardLayout::minimumTextFrameWidth(element);
        if (needed > element.rect.width) element.rect.width = needed;
    }
}

void CanvasPlan::applyArtboardBounds(double width, std::optional<double> importedWidth,
                                     std::optional<double> height, bool preserveImportedOverflow) {
    double s = contentScale;
    // An imported width wins over the other two. At scale 2, a width of 800 gives 1600, and an
    // imported width of 600 gives 1200. artboardSize is already scaled, so it is taken without s.
    double targetWidth = importedWidth              ? s * *importedWidth
                         : preserveImportedOverflow ? artboardSize.width
                                                    : s * width;
    // A given height is unscaled, so the artboard's own height is divided back to match: 960 at
    // scale 2 becomes 480 and the next line restores 960.
    double unscaledHeight = height ? std::max(*height, 1.0) : artboardSize.height / std::max(s, 0.01);
    double targetHeight = s * unscaledHeight;
    auto bounds = CanvasBoardLayout::textContentBounds(*this, 12);
    // The artboard may grow beyond the requested size to hold its texts, but it never shrinks
    // below that size for them. The cap of 10,000 comes afterwards and so wins over both, unless
    // imported overflow is preserved.
    double newWidth = std::max(targetWidth, bounds.width);
    double newHeight = std::max(targetHeight, bounds.height);
    if (!preserveImportedOverflow) {
        newWidth = std::min(newWidth, 10'000.0);
        newHeight = std::min(newHeight, 10'000.0);
    }
    artboardSize = {newWidth, newHeight};
    size = artboardSize;
}

void CanvasPlan::updateAccessibilityText() {
    constexpr std::size_t limit = 4000;
    std::string summary;
    // Counted separately because the size of a std::string is in bytes, not UTF-16 units.
    std::size_t summaryLength = 0;  // UTF-16 units
    for (const auto& element : elements) {
        if (!element.text) continue;
        if (summaryLength >= limit) break;
        std::size_t before = summaryLength;
        if (!summary.empty()) {
            summary += ". ";
            summaryLength += 2;
        }
        std::string part = Utf16Index::prefix(element.text->string(), limit - before);
        summaryLength += Utf16Index::length(part);
        summary += part;
    }
    // A plan without any text keeps the summary it already had, by default "Typography canvas".
    if (!summary.empty()) accessibilityText = std::move(summary);
}

}  // namespace glyphmere
