/*
 * Reads the Library's preview text, size and layout from the stored preferences, with a fallback
 * for each, and carries out the menu commands that change the size or layout by writing back to
 * the same keys.
 */
#include "library/preview/LibraryPreviewCommands.hpp"

#include <algorithm>

#include "platform/Defaults.hpp"

namespace glyphmere::LibraryPreviewCommands {

std::string previewText(const Defaults& defaults) {
    return defaults.stringValue("previewText", defaultPreviewText);
}
double previewSize(const Defaults& defaults) {
    return defaults.doubleValue("previewSize", defaultPreviewSize);
}
bool grid(const Defaults& defaults) {
    return defaults.boolValue("adaptiveGridView", true);
}

bool apply(const std::string& command, Defaults& defaults) {
    // A step is 4 and stops at 160 or 16, so 158 grows to 160 and 18 shrinks to 16.
    if (command == "larger")
        defaults.set("previewSize", std::min(previewSize(defaults) + 4, 160.0));
    else if (command == "smaller")
        defaults.set("previewSize", std::max(previewSize(defaults) - 4, 16.0));
    else if (command == "resetSize")
        defaults.set("previewSize", defaultPreviewSize);
    else if (command == "list" || command == "grid")
        defaults.set("adaptiveGridView", command == "grid");
    else
        return false;
    return true;
}

}  // namespace glyphmere::LibraryPreviewCommands
