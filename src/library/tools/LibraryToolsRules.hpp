#pragma once
#include <optional>
#include <string>
#include <vector>

// The tools of the Library tools sheet, their menu and the sheet's size.
namespace glyphmere::LibraryToolsRules {

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// One tool: its identifier (also its title and menu text), menu section and preferred size.
struct Tool {
    const char* identifier;
    const char* section;
    Size preferred;
};
// The seven tools in menu order.
const std::vector<Tool>& tools();
// The menu sections in order: "Organization", "Font files".
std::vector<std::string> sections();

inline constexpr Size noScreenAvailable{1010, 760};
inline constexpr Size smallest{580, 400};
inline constexpr double screenInset = 90;

// The preferred size of a tool; an unknown identifier gets the tag editor's.
Size preferredSize(const std::string& identifier);
// The area a screen of the given size leaves the sheet (its size less 90 points each way);
// none: no screen, 1010 × 760.
Size availableSize(const std::optional<Size>& screen);
// The sheet's size: the widest tool's width and the tool's preferred height, shrunk to the
// available size but not below 580 × 400.
Size sheetSize(const std::string& identifier, const std::optional<Size>& screen);

}  // namespace glyphmere::LibraryToolsRules
