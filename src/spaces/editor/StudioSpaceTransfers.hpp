#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/document/DesignSpace.hpp"
#include "spaces/editor/StudioEditorLibrary.hpp"
#include "spaces/editor/StudioSpaceMenu.hpp"
#include "spaces/export/AdobeTypeSystemTarget.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere {

class StudioStore;

// What the space menu's transfers ask of the Library. Every member may be left empty: no
// faces, no catalogue, no collections.
struct StudioSpaceLibrary {
    // Every installed face, family by family.
    std::function<std::vector<StudioFaceEntry>()> faces;
    // The catalogue as the developer handoff reads it.
    std::function<std::vector<DeveloperHandoff::CatalogFamily>()> catalog;
    // The names of the catalogue families with a face of one of the PostScript names.
    std::function<std::set<std::string>(const std::set<std::string>&)> familyNames;
    std::function<std::vector<std::string>()> collectionNames;
    std::function<StudioCollectionResult(const std::string& name,
                                         const std::set<std::string>& postScriptNames)>
        createCollection;
    // Sets the Library's message.
    std::function<void(const std::string&)> setMessage;
    // Shows a written folder in the file manager.
    std::function<void(const std::filesystem::path&)> reveal;
    // The collection name prompt; `done` receives the trimmed name, or nothing when cancelled.
    struct CollectionPrompt {
        std::string suggestedName;
        std::string source;
        int count = 0;
        int unavailable = 0;
    };
    std::function<void(const CollectionPrompt&,
                       std::function<std::optional<std::string>(const std::string&)> validate,
                       std::function<void(std::optional<std::string>)> done)>
        prompt;
};

// The transfers of the Spaces root: Space JSON export with preflight and save panel, Space
// JSON import from the open panel to the summary, typeboard imports from Figma and Adobe
// layout files, the return bridge script, the developer handoff of a space and a Library
// collection of a space's fonts. Success goes to the status line, failure to the store's
// error text. A success clears only an error text that a transfer wrote, never the store's
// own read-block or save message.
class StudioSpaceTransfers {
public:
    using Fonts = std::function<std::set<std::string>()>;
    using Status = std::function<void(const std::string&)>;
    // Called after an import was added, with the new space's id.
    using Imported = std::function<void(const std::string& spaceID)>;

    StudioSpaceTransfers(StudioStore& store, Fonts fonts, Status status, Imported imported);

    void exportSpace(const DesignSpace& space);
    void importSpace();

    // Called after a layout import with the shown space and typeboard.
    using Shown = std::function<void(const std::optional<std::string>& space, const std::string& board)>;
    void setLibrary(StudioSpaceLibrary library);
    void setShown(Shown shown);

    // A typeboard from a layout file, into the current space (none: no space exists yet).
    void importLayout(StudioSpaceMenu::LayoutSource source, const std::optional<std::string>& currentSpace);
    // The part after the open panel, for a chosen file.
    void importLayoutFile(StudioSpaceMenu::LayoutSource source,
                          const std::optional<std::string>& currentSpace, const std::filesystem::path& file);
    void exportReturnBridge(AdobeTypeSystemTarget target);
    void exportHandoff(const DesignSpace& space);
    void createCollection(const DesignSpace& space);
    void figFileHelp();

    // Writes a transfer's failure into the store's error text.
    void fail(const std::string& message);
    // Clears the store's error text when a transfer put it there.
    void succeeded();
    // Whether the store's error text is a transfer's refusal of a file (nothing was written),
    // not a failed save.
    static bool refused(const std::string& storeError);

private:
    StudioStore& store_;
    Fonts fonts_;
    Status status_;
    Imported imported_;
    StudioSpaceLibrary library_;
    Shown shown_;
    std::optional<std::string> lastFailure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
