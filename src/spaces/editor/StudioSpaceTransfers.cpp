/*
 * Runs the file transfers of design spaces and typeboards, and builds a font collection from a
 * space. A transfer opens a dialog or panel and finishes in its callback, which tests a weak
 * pointer to alive_ before it touches the object. Transfers that read or write files end in fail()
 * or succeeded(), which keep three texts in step: lastFailure_ of the object, the shared refusal()
 * and the store's error. importLayout only picks a file and hands it to importLayoutFile; the two
 * confirmed exports first show a report. createCollection answers through library_ and leaves the
 * store's error alone.
 */
#include "spaces/editor/StudioSpaceTransfers.hpp"

#include <algorithm>

#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/StudioTransferDialog.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"
#include "spaces/export/SpaceJsonTransfer.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

// The store's refusal of an imported typeboard: a verdict on the file, not on the store.
constexpr const char* invalidLayoutSentence = "Typeboard could not be imported: invalid layout data.";

// The store's error text a transfer put there last, while it is there.
std::string& refusal() {
    // One text for the whole process, created at first use. It is shared so that the static
    // refused() can compare against it without having a transfers object.
    static std::string text;
    return text;
}

}  // namespace

bool StudioSpaceTransfers::refused(const std::string& storeError) {
    // The test for an empty text matters: with no refusal on record both strings are empty, and
    // equality alone would call "no error" a refusal.
    return !storeError.empty() && storeError == refusal();
}

StudioSpaceTransfers::StudioSpaceTransfers(StudioStore& store, Fonts fonts, Status status, Imported imported)
    : store_(store), fonts_(std::move(fonts)), status_(std::move(status)), imported_(std::move(imported)) {}

void StudioSpaceTransfers::fail(const std::string& message) {
    // The same text goes to three places. succeeded() later compares the store's error and
    // refusal() with lastFailure_ to learn whether each still holds what this object wrote.
    lastFailure_ = message;
    refusal() = message;
    store_.setError(message);
}

void StudioSpaceTransfers::succeeded() {
    // Cleared only on an exact match. If a transfer failed with "A" and the store has since set
    // "B", "B" stays on screen, while the record of "A" is still dropped below.
    if (lastFailure_ && store_.error() == *lastFailure_) store_.setError("");
    // The shared text may by now come from another transfers object; then it differs from
    // lastFailure_ and is left in place.
    if (lastFailure_ && refusal() == *lastFailure_) refusal().clear();
    lastFailure_.reset();
}

// Runs in three stages: confirmation, save panel, write. The callbacks hold their own copy of the
// space, so what is written is the space as it was when the export began, whatever happens to the
// caller's reference.
void StudioSpaceTransfers::exportSpace(const DesignSpace& space) {
    const StudioTransferReport report = SpaceJsonTransfer::transferReport(
        StudioTransferReport::Format::spaceJSON, space, fonts_ ? fonts_() : std::set<std::string>{});
    // alive_ is owned by this object alone, so the weak pointer expires when the object is
    // destroyed. The callbacks capture this and may run later, so expired() has to be tested
    // before any member is used.
    std::weak_ptr<bool> alive = alive_;
    StudioTransferDialog::confirm(report, [this, alive, space](bool proceed) {
        if (!proceed || alive.expired()) return;
        StudioPanels::FileRequest request;
        request.kind = StudioPanels::FileRequest::Kind::save;
        request.title = "Export Space JSON";
        request.suggestedName = SpaceJsonTransfer::suggestedName(space);
        request.extensions = {"json"};
        StudioPanels::chooseFile(request, [this, alive, space](std::optional<std::filesystem::path> chosen) {
            // A cancelled panel is neither success nor failure: an error text from an earlier
            // transfer stays.
            if (!chosen || alive.expired()) return;
            try {
                SpaceJsonTransfer::write(space, *chosen);
            } catch (const Error& failure) {
                fail(failure.description());
                return;
            }
            succeeded();
            if (status_) status_("Exported \u201C" + space.displayName() + "\u201D Space JSON");
        });
    });
}

void StudioSpaceTransfers::importSpace() {
    // Asked before the panel opens, so that nobody picks a file in vain, and again in the
    // callback, because the store's state can change while the panel is open.
    if (store_.readBlocked()) return;
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::open;
    request.title = "Import Space JSON";
    request.extensions = {"json"};
    std::weak_ptr<bool> alive = alive_;
    StudioPanels::chooseFile(request, [this, alive](std::optional<std::filesystem::path> chosen) {
        if (!chosen || alive.expired() || store_.readBlocked()) return;
        DesignSpace space;
        try {
            space = SpaceJsonTransfer::read(*chosen);
        } catch (const Error& failure) {
            fail(failure.description());
            return;
        }
        bool shortened = false;
        // The name is compared with the spaces the store holds now, after the panel has closed, so
        // a space added in the meantime counts too. This must come before importSpace, which takes
        // the final name.
        space = SpaceJsonTransfer::namedApart(std::move(space), store_.state().spaces, &shortened);
        // A refusal by the store ends here without fail(), so its error is not recorded as a
        // transfer's and a later success will not clear it.
        if (!store_.importSpace(space)) return;
        succeeded();
        if (imported_) imported_(space.id);
        if (status_)
            status_("Imported \u201C" + space.displayName() + "\u201D from Space JSON" +
                    (shortened ? std::string(". ") + SpaceJsonTransfer::shortenedSentence : std::string()));
        StudioImportReport report;
        report.source = "Space JSON";
        report.boards = space.boards;
        report.availableFonts = fonts_ ? fonts_() : std::set<std::string>{};
        // The summary comes last, when the space is in the store and both the callback and the
        // status line have been served.
        StudioTransferDialog::showImport(report, space.displayName());
    });
}

void StudioSpaceTransfers::setLibrary(StudioSpaceLibrary library) {
    library_ = std::move(library);
}

void StudioSpaceTransfers::setShown(Shown shown) {
    shown_ = std::move(shown);
}

void StudioSpaceTransfers::importLayout(StudioSpaceMenu::LayoutSource source,
                                        const std::optional<std::string>& currentSpace) {
    if (store_.readBlocked()) return;
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::open;
    request.message = StudioSpaceMenu::layoutImport(source).panelMessage;
    request.extensions = {"json"};
    std::weak_ptr<bool> alive = alive_;
    // The target space is copied into the callback, so the typeboard goes to the space that was
    // current when the panel opened, even if another one is selected meanwhile.
    StudioPanels::chooseFile(
        request, [this, alive, source, currentSpace](std::optional<std::filesystem::path> chosen) {
            if (!chosen || alive.expired()) return;
            importLayoutFile(source, currentSpace, *chosen);
        });
}

void StudioSpaceTransfers::importLayoutFile(StudioSpaceMenu::LayoutSource source,
                                            const std::optional<std::string>& currentSpace,
                                            const std::filesystem::path& file) {
    // Repeated here because importLayout tested it before the panel opened, and because this
    // method can also be called directly with a file.
    if (store_.readBlocked()) return;
    const StudioSpaceMenu::LayoutImport& kind = StudioSpaceMenu::layoutImport(source);
    // Fetched once and used twice: to match fonts while reading the layout, and for the list of
    // available fonts in the summary. Both therefore speak of the same set of faces.
    const std::vector<StudioFaceEntry> faces =
        library_.faces ? library_.faces() : std::vector<StudioFaceEntry>{};
    TypeBoard board;
    try {
        // Reading happens inside the try, under the size limit passed here, so an unreadable file
        // gets the same error prefix as a layout that cannot be parsed.
        const std::string data = GlyphmereInputFile::read(file, StudioSpaceMenu::maximumLayoutBytes);
        if (source == StudioSpaceMenu::LayoutSource::figma) {
            std::vector<FigmaLayoutImporter::Face> fonts;
            fonts.reserve(faces.size());
            // The Figma importer is given style and original family besides the face name; the
            // Adobe branch passes the name alone.
            for (const StudioFaceEntry& face : faces)
                fonts.push_back({face.name, face.style, face.originalFamily});
            board = FigmaLayoutImporter::board(data, fonts);
        } else {
            std::vector<AdobeTypeSystemReturnBridge::Face> fonts;
            fonts.reserve(faces.size());
            for (const StudioFaceEntry& face : faces) fonts.push_back({face.name});
            board = AdobeTypeSystemReturnBridge::board(data, fonts);
        }
    } catch (const Error& failure) {
        fail(kind.errorPrefix + failure.description());
        return;
    } catch (const std::exception& failure) {
        // Standard exceptions carry what() rather than description(), hence a handler of their own
        // with the same prefix.
        fail(kind.errorPrefix + std::string(failure.what()));
        return;
    }
    // Named apart from the typeboards of the space it joins, as an imported space is.
    if (currentSpace)
        for (const DesignSpace& space : store_.state().spaces)
            if (space.id == *currentSpace)
                board.name = SpaceJsonTransfer::nameApart(board.name, [&](const std::string& name) {
                    // Answers whether the name is taken. Only boards of the target space count, so
                    // an equal name in another space is no clash; without a matching space the
                    // name stays as the file gave it.
                    return std::any_of(space.boards.begin(), space.boards.end(),
                                       [&](const TypeBoard& other) { return other.name == name; });
                });
    if (!store_.importBoard(board, currentSpace, kind.defaultSpaceName)) {
        // Here the store wrote the error itself. Only the invalid-layout sentence is adopted as a
        // transfer's text, by exact comparison, so this constant must match the store's wording.
        // Other errors, such as a failed save, remain the store's and are not cleared by the next
        // success.
        if (store_.error() == invalidLayoutSentence) lastFailure_ = refusal() = store_.error();
        return;
    }
    succeeded();
    // The focused space is read after the import, because currentSpace may be empty and then names
    // no space to show.
    if (shown_) shown_(store_.focusedSpace(), board.id);
    if (status_) status_(StudioSpaceMenu::importedStatus(source, board.name));
    StudioImportReport report;
    report.source = kind.reportSource;
    report.boards = {board};
    for (const StudioFaceEntry& face : faces) report.availableFonts.insert(face.name);
    StudioTransferDialog::showImport(report, board.name);
}

void StudioSpaceTransfers::exportReturnBridge(AdobeTypeSystemTarget target) {
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::save;
    request.suggestedName = AdobeTypeSystemReturnBridge::suggestedScriptFilename(target);
    request.extensions = {scriptExtension(target)};
    request.message = StudioSpaceMenu::returnBridgeMessage(target);
    std::weak_ptr<bool> alive = alive_;
    StudioPanels::chooseFile(request, [this, alive, target](std::optional<std::filesystem::path> chosen) {
        if (!chosen || alive.expired()) return;
        try {
            // The script is built inside the try as well, so a failure to build it and a failure
            // to write it are reported with the same prefix.
            AtomicFile::write(*chosen, AdobeTypeSystemReturnBridge::data(target, AdobeReturnScope::prompt));
        } catch (const Error& failure) {
            fail(StudioSpaceMenu::returnBridgeErrorPrefix + failure.description());
            return;
        }
        succeeded();
    });
}

void StudioSpaceTransfers::exportHandoff(const DesignSpace& space) {
    if (space.boards.empty()) return;
    const StudioTransferReport report = SpaceJsonTransfer::transferReport(
        StudioTransferReport::Format::developerHandoff, space, fonts_ ? fonts_() : std::set<std::string>{});
    std::weak_ptr<bool> alive = alive_;
    StudioTransferDialog::confirm(report, [this, alive, space](bool proceed) {
        if (!proceed || alive.expired()) return;
        // Read after the confirmation, so the handoff gets the catalogue as it stands when the
        // export goes ahead.
        const std::vector<DeveloperHandoff::CatalogFamily> catalog =
            library_.catalog ? library_.catalog() : std::vector<DeveloperHandoff::CatalogFamily>{};
        DeveloperHandoff::selectFolder(
            space.displayName(), space.boards, catalog, StudioTransferDialog::chooseHandoffFolder,
            [this, alive, space](DeveloperHandoff::SelectionOutcome outcome) {
                if (alive.expired()) return;
                // The outcome has three cases: an error, neither error nor folder (cancelled,
                // nothing changes), or the written folder, which is then revealed.
                if (outcome.error) {
                    fail(StudioSpaceMenu::handoffErrorPrefix + outcome.error->description());
                    return;
                }
                if (!outcome.folder) return;
                succeeded();
                if (status_) status_(StudioSpaceMenu::handoffStatus(space));
                if (library_.reveal) library_.reveal(*outcome.folder);
            });
    });
}

void StudioSpaceTransfers::createCollection(const DesignSpace& space) {
    if (space.boards.empty()) return;
    const std::set<std::string> names = StudioFontCollection::fontNames(space.boards);
    const std::set<std::string> families =
        library_.familyNames ? library_.familyNames(names) : std::set<std::string>{};
    // Fonts the Library does not know cannot form a collection, so this ends with a message before
    // any prompt. A missing familyNames function takes the same way out.
    if (families.empty()) {
        if (library_.setMessage) library_.setMessage(StudioSpaceMenu::noLibraryFonts);
        return;
    }
    std::set<std::string> installed;
    if (library_.faces)
        for (const StudioFaceEntry& face : library_.faces()) installed.insert(face.name);
    StudioSpaceLibrary::CollectionPrompt asked;
    asked.suggestedName = StudioSpaceMenu::collectionSuggestedName(space);
    asked.source = StudioSpaceMenu::collectionSource(space);
    // This counts families while unavailable counts faces. If the boards use three faces of one
    // family and two are installed, count is 1 and unavailable is 1.
    asked.count = static_cast<int>(families.size());
    asked.unavailable = static_cast<int>(std::count_if(
        names.begin(), names.end(), [&](const std::string& name) { return !installed.contains(name); }));
    if (!library_.prompt) return;
    std::weak_ptr<bool> alive = alive_;
    // Returns the reason a name is refused, or nothing when it may be used. The comparison is
    // exact, so names that differ only in case do not clash. Without a collectionNames function no
    // name is refused here.
    auto validate = [this, alive](const std::string& name) -> std::optional<std::string> {
        if (alive.expired() || !library_.collectionNames) return std::nullopt;
        const std::vector<std::string> existing = library_.collectionNames();
        if (std::find(existing.begin(), existing.end(), name) != existing.end())
            return std::string(StudioSpaceMenu::collectionExists);
        return std::nullopt;
    };
    library_.prompt(asked, validate, [this, alive, names](std::optional<std::string> name) {
        if (!name || alive.expired() || !library_.createCollection) return;
        // Uses the font names gathered before the prompt, so edits to the space made while it was
        // open do not change the collection.
        const StudioCollectionResult result = library_.createCollection(*name, names);
        if (const std::optional<std::string> message = StudioSpaceMenu::collectionMessage(result))
            if (library_.setMessage) library_.setMessage(*message);
    });
}

void StudioSpaceTransfers::figFileHelp() {
    StudioPanels::Alert alert;
    alert.title = StudioSpaceMenu::figHelpTitle;
    alert.message = StudioSpaceMenu::figHelpText();
    alert.buttons = {{"OK"}};
    StudioPanels::alert(alert, [](std::optional<std::size_t>) {});
}

}  // namespace glyphmere
