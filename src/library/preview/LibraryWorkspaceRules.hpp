#pragma once
#include <cstdint>
#include <string>

namespace glyphmere {

class Defaults;
class Library;

// The Library workspace's rules that need no window: the status line, the preview text's
// effect on the required-characters filter and the Library's menu commands.
namespace LibraryWorkspaceRules {

// The preview text that stands for each family's own name.
inline const std::string familyTemplate = "{family}";
// The text a sheet uses for every family at once when the preview text is the template.
inline const std::string discoverySample = "Hamburgefontsiv 0123456789";

// The Library view's state that the menu commands change.
struct ViewState {
    bool showCollection = false;
    bool showColors = false;
    bool searchFocused = false;
    bool operator==(const ViewState&) const = default;
};

// "1 family with 3 matching styles; 250 styles in library".
std::string statusLine(std::int64_t families, std::int64_t matchingStyles, std::int64_t libraryStyles);

// The required-characters text for a preview text: empty for the template.
std::string requiredText(const std::string& previewText);
// The preview text of the family inspector and of the rediscovery sheet.
std::string detailPreviewText(const std::string& previewText, const std::string& family);
std::string discoveryPreviewText(const std::string& previewText);

// Stores the required text for the preview text and drops the cached filtered catalogue;
// a changed preview text that is the template also turns coverage filtering off.
void applyPreviewText(Library& library, const std::string& previewText, bool changed);

// Carries out one of the Library's menu commands ("collection", "colors", "find" and the
// preview commands) on the view state, the model and the stored preferences; false for a
// command the Library does not handle.
bool runMenuCommand(const std::string& command, ViewState& state, Library& library, Defaults& defaults);

}  // namespace LibraryWorkspaceRules
}  // namespace glyphmere
