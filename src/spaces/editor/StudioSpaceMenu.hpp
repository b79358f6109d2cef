#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "spaces/document/DesignSpace.hpp"
#include "spaces/editor/StudioEditorLibrary.hpp"
#include "spaces/export/AdobeTypeSystemTarget.hpp"

// The Spaces root's two menus as data (the Import menu of the navigation column and the
// menu of the current space) and the texts of the operations behind their items. The view
// turns the items into menu models; every action takes the "studio." prefix.
namespace glyphmere::StudioSpaceMenu {

struct Item {
    enum class Kind { action, divider, submenu };
    Kind kind = Kind::action;
    std::string title;
    std::string action;  // without the group prefix
    std::string target;  // the action's text parameter; empty: none
    bool enabled = true;
    std::vector<Item> items;  // a submenu's items
    bool operator==(const Item&) const = default;
};

// The Import menu's items, in order.
std::vector<Item> importMenu(bool readBlocked);
// The items of the space's menu, in order.
std::vector<Item> spaceMenu(const DesignSpace& space, bool readBlocked);
// "Export Adobe return bridge" with its two targets, the same in both menus.
Item returnBridgeMenu();

// "Developer handoff for this space (1 typeboard)…" and the like.
std::string handoffTitle(std::size_t boards);

// The two layout sources of a typeboard import and what tells them apart.
enum class LayoutSource { figma, adobe };
struct LayoutImport {
    const char* panelMessage;
    const char* defaultSpaceName;
    const char* statusSource;  // "Figma", "Adobe": the end of the status line
    const char* reportSource;
    const char* errorPrefix;
};
const LayoutImport& layoutImport(LayoutSource source);
// The most bytes a layout file may hold.
inline constexpr std::int64_t maximumLayoutBytes = 20'000'000;
// "Imported “name” from Figma".
std::string importedStatus(LayoutSource source, const std::string& boardName);

// The return bridge's save panel message.
std::string returnBridgeMessage(AdobeTypeSystemTarget target);
inline constexpr const char* returnBridgeErrorPrefix = "Adobe return bridge could not be exported: ";

inline constexpr const char* handoffErrorPrefix = "Handoff export failed: ";
// "Exported developer handoff for “name”".
std::string handoffStatus(const DesignSpace& space);

// The native Figma file help.
inline constexpr const char* figHelpTitle = "Bring a .fig file into Glyphmere";
std::string figHelpText();

// Font collections from a space.
inline constexpr const char* noLibraryFonts =
    "This project does not use any fonts currently available in the Library.";
inline constexpr const char* collectionExists = "A collection with this name already exists.";
std::string collectionSuggestedName(const DesignSpace& space);
std::string collectionSource(const DesignSpace& space);
// The Library message of a creation result; none for a failed save, which reports itself.
std::optional<std::string> collectionMessage(const StudioCollectionResult& result);

}  // namespace glyphmere::StudioSpaceMenu
