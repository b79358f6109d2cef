// The plan of an imported canvas: each layer one element and one section.
#include <algorithm>
#include <cmath>

#include "spaces/canvas/CanvasLayoutContext.hpp"

namespace glyphmere::ImportedLayoutPlan {

// Places the imported layers first, then the artwork layers, and afterwards scales and bounds the
// whole plan. Later steps work on the sizes left by earlier ones, so their order matters.
void layOut(const TypeDirection& direction, CanvasPlan& plan) {
    std::set<std::string> hidden = direction.hiddenSections.value_or(std::set<std::string>{});
    // A canvas without an imported layout still gets a plan, 480 high.
    double height = direction.importedLayout ? direction.importedLayout->height : 480;
    plan.size = {direction.width, height};
    plan.artboardSize = plan.size;
    if (direction.importedLayout) {
        for (const auto& layer : direction.importedLayout->layers) {
            if (hidden.count(layer.id)) continue;
            Color fill = Color::fromHex(layer.color);
            fill.alpha = layer.opacity;
            CanvasElement element;
            element.rect = {layer.x, layer.y, layer.width, layer.height};
            std::shared_ptr<const CanvasImage> image;
            if (layer.artworkData) image = CanvasImage::decode(layer.artworkData->bytes);
            // When no image results, the layer is drawn as a shape or, if it has a style, as text.
            if (image) {
                element.image = std::move(image);
                element.imageOpacity = layer.opacity;
                element.artworkInFront = layer.artworkInFront.value_or(false);
            } else if (!layer.style) {
                element.color = fill;
                element.radius = layer.radius;
                if (layer.strokeColor) {
                    Color stroke = Color::fromHex(*layer.strokeColor);
                    stroke.alpha = layer.strokeOpacity.value_or(1);
                    element.strokeColor = stroke;
                }
                element.strokeWidth = layer.visibleStrokeWidth();
            } else {
                AttributedText text = layer.style->attributed(std::nullopt, fill);
                // Text may need more height than its layer gives: a measured 40.2 becomes 41 + 4 =
                // 45, so a layer 30 high grows to 45 and one 60 high stays. The width is at least
                // 1 for measuring.
                double needed = std::ceil(text.boundingHeight(std::max(layer.width, 1.0))) + 4;
                element.rect.height = std::max(layer.height, needed);
                element.text = std::move(text);
                element.style = layer.style;
            }
            element.sectionID = layer.id;
            // Recorded after the text branch, so the section has the grown height.
            plan.sections.push_back({layer.id, layer.name, element.rect});
            // A layer at x 300 and 200 wide extends a plan 400 wide to 500.
            plan.size.width = std::max(plan.size.width, element.rect.maxX());
            plan.size.height = std::max(plan.size.height, element.rect.maxY());
            // The move comes last because the lines above still read the element's rectangle.
            plan.elements.push_back(std::move(element));
        }
    }
    plan.appendArtworkLayers(direction.artworkLayers.value_or(std::vector<ImportedLayer>{}), hidden);
    // Set again because layers may have enlarged the plan since the first assignment.
    plan.artboardSize = plan.size;
    plan.applyCanvasScale(direction.canvasScale.value_or(1));
    plan.expandTextFramesForUnbreakableContent();
    // True just when neither canvas dimension has been set.
    bool preserve = !direction.canvasWidth && !direction.canvasHeight;
    plan.applyArtboardBounds(direction.width, direction.canvasWidth, direction.canvasHeight, preserve);
    plan.updateAccessibilityText();
}

}  // namespace glyphmere::ImportedLayoutPlan
