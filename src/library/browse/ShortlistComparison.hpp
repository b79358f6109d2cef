#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glyphmere {

struct Face;
struct Family;

// The shortlist comparison's rules without a window: the face shown for a family, the
// PostScript names handed to a new typeboard, the count line, the size label and the sheet's
// height.
namespace ShortlistComparison {

inline constexpr int sheetWidth = 900;
inline constexpr int sheetMaximumHeight = 780;
inline constexpr double minimumSize = 16;
inline constexpr double maximumSize = 160;
inline constexpr const char* typeboardSource = "Shortlist";
inline constexpr const char* emptyHint = "Add families with the + button on a font preview.";

// Family name → the PostScript name picked for it.
using Styles = std::map<std::string, std::string>;
using ChosenFace = std::function<const Face&(const Family&)>;

// The first face named by the family's entry in styles; else the chosen face.
const Face& resolvedFace(const Family& family, const Styles& styles, const ChosenFace& chosen);
// The resolved faces' names of the shortlisted families that are ticked, in shortlist order.
std::vector<std::string> selectedFonts(const std::vector<Family>& compared,
                                       const std::set<std::string>& selected, const Styles& styles,
                                       const ChosenFace& chosen);
// "2 of 3 selected".
std::string countLine(std::size_t selected, std::size_t shortlisted);
// The size cut to a whole number and " pt".
std::string sizeLabel(double size);
// The family's own name for the template "{family}", else the text as typed.
std::string previewText(const std::string& preview, const std::string& family);
// min(780, visible height − 100); 780 without a screen.
int sheetHeight(std::optional<int> visibleHeight);

}  // namespace ShortlistComparison
}  // namespace glyphmere
