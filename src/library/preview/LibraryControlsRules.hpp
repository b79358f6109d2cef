#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/catalog/Face.hpp"

namespace glyphmere {

class Library;
struct Family;
struct TagQuery;

// What the Library's preview and filter controls, shortlist buttons, overlay row and batch
// row show and do, without a window.
namespace LibraryControlsRules {

inline constexpr double minimumSize = 16;
inline constexpr double maximumSize = 160;

// The presets menu: (title, preview text), in menu order.
std::vector<std::pair<std::string, std::string>> previewPresets();

// The size as a whole number within the slider's range; a size that is not a finite
// number shows as the default.
int wholeSize(double size);
std::string sizeText(double size);                // "64 pt"
std::string sizeAccessibilityValue(double size);  // "64 points"

std::string tagFilterTitle(const TagQuery& query);
// "Contains preview characters" is offered unless the preview text is the family template.
bool coverageFilterEnabled(const std::string& previewText);
// Clears the script filter and drops the filtered-catalogue memo.
void clearWritingSystem(Library& library);

std::string shortlistTitle(std::size_t entries);  // "Shortlist (3)"

// The first family, in catalogue order, with a face of the overlay's PostScript name.
const Family* overlayFamily(const Library& library);

// The batch row: "8 styles affected" and the five menu items, for n faces and m families.
std::string stylesAffectedText(std::size_t faces);
std::vector<std::string> batchMenuItems(std::size_t faces, std::size_t families);
// The chosen face of each selected family, in catalogue order; names no family has are skipped.
std::vector<Face> selectionFaces(const Library& library);
// The specimen sample for the preview text: the template stands for every family.
std::string specimenSample(const std::string& previewText);
// Creates a typeboard from the selection's faces.
void createSelectionTypeboard(Library& library);
// Tells a font export's report: failures in the message, a complete export in the notice;
// nothing for a cancelled export.
void reportFontExport(Library& library, const std::optional<std::string>& report);

// The filter row's arrangement for an available width, with hysteresis: the wide row goes
// narrow when it no longer fits, and comes back only once it fits with room to spare, so a
// change of arrangement cannot bring itself back.
inline constexpr int filterRowHysteresis = 24;
bool filterRowWide(int available, int wideNatural, bool currentlyWide);

}  // namespace LibraryControlsRules
}  // namespace glyphmere
