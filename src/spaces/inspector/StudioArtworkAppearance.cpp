/*
 * Reads and edits the artwork layer selected in the editor. The bindings look the selection up
 * again on each get, so they follow a change of selection, but they hold the editor by reference
 * and must not outlive it. Their edits go through updateSelectedArtwork under an undo name, while
 * remove changes a copy of the whole board, puts it back and saves.
 */
#include "spaces/inspector/StudioArtworkAppearance.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere::StudioArtworkAppearance {

std::string layerName(const TypeBoardEditorModel& editor) {
    const std::optional<ImportedLayer> layer = editor.selectedArtwork();
    return layer ? layer->name : std::string("Image");
}

std::string percentText(double opacity) {
    const double percent = opacity * 100;
    // Converting NaN or infinity to an integer is undefined, so the check comes before the cast.
    // 0.756 shows as "75%".
    const long long whole = std::isfinite(percent) ? static_cast<long long>(std::trunc(percent)) : 0;
    return std::to_string(whole) + "%";
}

bool resize(ImportedLayer& layer, double width) {
    if (!std::isfinite(width) || width <= 0) return false;
    const double wanted = std::clamp(width, minimumSide, maximumSide);
    const double w = layer.width, h = layer.height;
    // Written as negated comparisons so that a NaN side also lands here.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        // No proportions to keep: the width alone, the height held in range.
        layer.width = wanted;
        layer.height = std::clamp(std::isfinite(h) ? h : minimumSide, minimumSide, maximumSide);
        return true;
    }
    // The factors that keep both sides in range. A 200 × 4 layer allows 0.25 to 50, so a wanted
    // width of 20 (factor 0.1) is raised to 0.25 and gives 50 × 1.
    const double lowest = std::max(minimumSide / w, minimumSide / h);
    const double highest = std::min(maximumSide / w, maximumSide / h);
    // 20,000 × 1 gives lowest 1 and highest 0.5. std::clamp below also needs its bounds in order.
    if (lowest > highest) return false;  // sides too unequal for both to fit
    const double factor = std::clamp(wanted / w, lowest, highest);
    // Multiplying by the limited factor can still round just past a bound, hence the second clamp.
    layer.width = std::clamp(w * factor, minimumSide, maximumSide);
    layer.height = std::clamp(h * factor, minimumSide, maximumSide);
    return true;
}

StudioBinding<double> width(TypeBoardEditorModel& editor) {
    return {[&editor] {
                const std::optional<ImportedLayer> layer = editor.selectedArtwork();
                return layer ? layer->width : 1.0;
            },
            [&editor](double value) {
                if (!std::isfinite(value) || value <= 0) return;
                const std::optional<ImportedLayer> layer = editor.selectedArtwork();
                if (!layer) return;
                // Resizing a copy leaves the stored layer alone when the width is refused.
                ImportedLayer resized = *layer;
                if (!resize(resized, value)) return;
                editor.updateSelectedArtwork("Resize Artwork", [&resized](ImportedLayer& stored) {
                    stored.width = resized.width;
                    stored.height = resized.height;
                });
            }};
}

StudioBinding<double> opacity(TypeBoardEditorModel& editor) {
    return {[&editor] {
                const std::optional<ImportedLayer> layer = editor.selectedArtwork();
                return layer ? layer->opacity * 100 : 100.0;
            },
            [&editor](double percent) {
                // std::clamp passes NaN through, so it is caught first and becomes 0; 150 becomes
                // 1.
                const double value = std::isnan(percent) ? 0 : std::clamp(percent / 100, 0.0, 1.0);
                editor.updateSelectedArtwork("Change Artwork Opacity",
                                             [value](ImportedLayer& layer) { layer.opacity = value; });
            }};
}

StudioBinding<bool> inFront(TypeBoardEditorModel& editor) {
    return {[&editor] {
                const std::optional<ImportedLayer> layer = editor.selectedArtwork();
                return layer && layer->artworkInFront.value_or(false);
            },
            [&editor](bool front) {
                editor.updateSelectedArtwork("Arrange Artwork",
                                             [front](ImportedLayer& layer) { layer.artworkInFront = front; });
            }};
}

void remove(TypeBoardEditorModel& editor) {
    const std::optional<std::size_t> index = editor.selectedArtworkIndex();
    if (!index) return;
    TypeBoard edited = editor.board();
    // Relies on an index being given only when the current direction has artwork layers.
    std::vector<ImportedLayer>& layers = *edited.directions[editor.directionIndex()].artworkLayers;
    layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(*index));
    editor.setBoard(std::move(edited));
    editor.editorSession().setSelectedSection(std::nullopt);
    editor.save("Remove Artwork");
}

}  // namespace glyphmere::StudioArtworkAppearance
