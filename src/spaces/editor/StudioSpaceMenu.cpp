/*
 * Builds the two Spaces menus as plain Item values and words the titles, panel messages and status
 * lines around them. Both menus are assembled from the same small helpers and share the return
 * bridge submenu. Enabled states are settled while building, from readBlocked and from whether the
 * space has boards, so a menu must be built again when either changes. The text functions depend
 * on their arguments alone and keep no changing state.
 */
#include "spaces/editor/StudioSpaceMenu.hpp"

namespace glyphmere::StudioSpaceMenu {
namespace {

// The kind is left at its default, which is action. The target comes last because many items have
// none, so an item that needs one must also spell out enabled.
Item action(std::string title, std::string name, bool enabled = true, std::string target = {}) {
    Item item;
    item.title = std::move(title);
    item.action = std::move(name);
    item.target = std::move(target);
    item.enabled = enabled;
    return item;
}

Item divider() {
    Item item;
    item.kind = Item::Kind::divider;
    return item;
}

}  // namespace

Item returnBridgeMenu() {
    Item menu;
    menu.kind = Item::Kind::submenu;
    menu.title = "Export Adobe return bridge";
    // Both entries trigger the same action, and the raw name passed as target tells them apart.
    // The title adds the dot itself, so scriptExtension has to supply the extension without one.
    for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets)
        menu.items.push_back(
            action(std::string(displayName(target)) + " (." + scriptExtension(target) + ")\u2026",
                   "export-return-bridge", true, rawName(target)));
    return menu;
}

// A blocked read disables the three items that import something. The .fig help and the bridge
// export stay available, as they read no layout or space.
std::vector<Item> importMenu(bool readBlocked) {
    return {action("Space\u2026", "import-space", !readBlocked),
            action("Figma typeboard JSON\u2026", "import-figma", !readBlocked),
            action("Using a native .fig file\u2026", "fig-file-help"),
            divider(),
            action("Adobe return JSON\u2026", "import-adobe", !readBlocked),
            returnBridgeMenu()};
}

std::vector<Item> spaceMenu(const DesignSpace& space, bool readBlocked) {
    // A space without boards has nothing to collect fonts from or hand off, so those two items are
    // disabled. Its JSON export stays enabled even then.
    const bool hasBoards = !space.boards.empty();
    return {action("New typeboard", "new-board", !readBlocked, space.id),
            divider(),
            action("Rename space\u2026", "rename-space", true, space.id),
            action("Import Figma typeboard\u2026", "import-figma", !readBlocked),
            action("Import Adobe return JSON\u2026", "import-adobe", !readBlocked),
            returnBridgeMenu(),
            action("Create font collection\u2026", "create-collection", hasBoards, space.id),
            action(handoffTitle(space.boards.size()), "export-handoff", hasBoards, space.id),
            action("Export \u201C" + space.displayName() + "\u201D as Space JSON\u2026", "export-space", true,
                   space.id),
            action("Import space\u2026", "import-space", !readBlocked),
            divider(),
            action("Delete space\u2026", "delete-space")};
}

// The singular is used for exactly 1, so an empty space reads "(0 typeboards)" on its disabled
// item.
std::string handoffTitle(std::size_t boards) {
    return "Developer handoff for this space (" + std::to_string(boards) + " " +
           (boards == 1 ? "typeboard" : "typeboards") + ")\u2026";
}

// The texts are static, so the returned reference stays valid after the call and can be kept.
// Fields are filled by position; statusSource and reportSource agree for Figma but differ for
// Adobe. The error prefix ends in a colon and a space, ready for the reason to be appended.
const LayoutImport& layoutImport(LayoutSource source) {
    static const LayoutImport figma{
        "In the Glyphmere Figma bridge, export selected frames to Glyphmere, then choose that JSON file. "
        "Native "
        ".fig files are not supported.",
        "Figma imports", "Figma", "Figma", "Figma layout could not be imported: "};
    static const LayoutImport adobe{
        "Run Glyphmere's return bridge inside Illustrator or InDesign, save its JSON, then choose that file "
        "here. Native .ai and .indd files are not decoded directly.",
        "Adobe imports", "Adobe", "Adobe return JSON", "Adobe layout could not be imported: "};
    // Any source other than figma gets the Adobe texts, so a third source would need its own
    // branch here.
    return source == LayoutSource::figma ? figma : adobe;
}

std::string importedStatus(LayoutSource source, const std::string& boardName) {
    return "Imported \u201C" + boardName + "\u201D from " + layoutImport(source).statusSource;
}

std::string returnBridgeMessage(AdobeTypeSystemTarget target) {
    return std::string("Run this bridge inside Adobe ") + displayName(target) +
           ". It exports the selection or document as JSON that Glyphmere can import.";
}

std::string handoffStatus(const DesignSpace& space) {
    return "Exported developer handoff for \u201C" + space.displayName() + "\u201D";
}

std::string figHelpText() {
    // The blank line inside the text splits it into two paragraphs: the steps to follow, then what
    // to expect of the result.
    return "Direct .fig decoding is not available yet. Import your .fig file in Figma's file browser, run "
           "the "
           "Glyphmere Layout Importer plugin, select the frames you want and choose Export selected frames. "
           "Then "
           "import the saved JSON here.\n\nThis keeps supported text and shapes editable; review the "
           "bridge's "
           "notes for unsupported content.";
}

// A space shown as "Poster" suggests "Poster fonts". The name is only a proposal, and
// createCollection can still answer that it is invalid or already taken.
std::string collectionSuggestedName(const DesignSpace& space) {
    return space.displayName() + " fonts";
}

std::string collectionSource(const DesignSpace& space) {
    return "the \u201C" + space.displayName() + "\u201D project";
}

// The result's name and count are read only for created, the one kind that fills them. A count of
// 1 gives "1 font family", 0 or 3 gives "families".
std::optional<std::string> collectionMessage(const StudioCollectionResult& result) {
    using Kind = StudioCollectionResult::Kind;
    switch (result.kind) {
        case Kind::created:
            return "Created \u201C" + result.name + "\u201D with " + std::to_string(result.count) + " font " +
                   (result.count == 1 ? "family" : "families") +
                   ". It is ready in Library and in typeboard font filters.";
        case Kind::invalidName:
            return std::string("Enter a collection name.");
        case Kind::duplicateName:
            return std::string("A collection with that name already exists.");
        case Kind::noAvailableFonts:
            return std::string("None of the project's fonts are currently available in the Library.");
        // Leaves the switch for the empty result below. With no default case, compilers can warn
        // when a new kind is added without a text.
        case Kind::saveFailed:
            break;
    }
    return std::nullopt;
}

}  // namespace glyphmere::StudioSpaceMenu
