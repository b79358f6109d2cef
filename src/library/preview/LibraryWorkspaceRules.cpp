/*
 * Builds the Library's status line, resolves the preview text where it is the template, and
 * carries out menu commands. The template stands for a different text in each family, so it cannot
 * serve as required characters or as one shared sample, and each helper puts something else in its
 * place. runMenuCommand handles what touches the workspace or the view state and passes other
 * commands to LibraryPreviewCommands.
 */
#include "library/preview/LibraryWorkspaceRules.hpp"

#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "platform/Defaults.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere::LibraryWorkspaceRules {

std::string statusLine(std::int64_t families, std::int64_t matchingStyles, std::int64_t libraryStyles) {
    return NumberFormat::integer(families) + (families == 1 ? " family" : " families") + " with " +
           NumberFormat::integer(matchingStyles) + " matching styles; " +
           NumberFormat::integer(libraryStyles) + " styles in library";
}

std::string requiredText(const std::string& previewText) {
    return previewText == familyTemplate ? std::string() : previewText;
}

std::string detailPreviewText(const std::string& previewText, const std::string& family) {
    return previewText == familyTemplate ? family : previewText;
}

std::string discoveryPreviewText(const std::string& previewText) {
    return previewText == familyTemplate ? discoverySample : previewText;
}

void applyPreviewText(Library& library, const std::string& previewText, bool changed) {
    // The same text again announces nothing, which would have every view redo its work.
    if (std::string required = requiredText(previewText); required != library.requiredText())
        library.setRequiredText(std::move(required));
    library.setCachedFilteredCatalog(std::nullopt);
    if (changed && previewText == familyTemplate) {
        // The template requires no characters, so coverage has nothing to test. The cache is
        // dropped once more because this switch changes the filter after the first drop.
        library.setRequireCoverage(false);
        library.setCachedFilteredCatalog(std::nullopt);
    }
}

bool runMenuCommand(const std::string& command, ViewState& state, Library& library, Defaults& defaults) {
    if (command == "collection") {
        library.setWorkspace(WorkspaceMode::library);
        state.showCollection = true;
    } else if (command == "colors") {
        state.showColors = true;
    } else if (command == "find") {
        // In another workspace the command does nothing but still counts as handled.
        if (library.workspace() == WorkspaceMode::library) state.searchFocused = true;
    } else {
        return LibraryPreviewCommands::apply(command, defaults);
    }
    return true;
}

}  // namespace glyphmere::LibraryWorkspaceRules
