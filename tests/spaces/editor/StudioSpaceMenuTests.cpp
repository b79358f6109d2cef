// The space menu and the Import menu as data, and the operations behind their items over a
// real store, with the Spaces panels answered by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/GlyphmereInputFile.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/StudioSpaceMenu.hpp"
#include "spaces/editor/StudioSpaceTransfers.hpp"
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"
#include "spaces/export/StudioFontCollection.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::spaceWith;
using Item = glyphmere::StudioSpaceMenu::Item;
using glyphmere::StudioSpaceMenu::LayoutSource;

namespace space_menu_tests {

// Title and enabling of each item; "-" for a divider, a submenu by its title.
std::vector<std::pair<std::string, bool>> shape(const std::vector<Item>& items) {
    // Reducing the items to pairs lets a whole menu be compared in one go, order included.
    // Actions, targets and the contents of submenus are left out, so tests that care about those
    // check them on the items themselves.
    std::vector<std::pair<std::string, bool>> out;
    for (const Item& item : items)
        out.emplace_back(item.kind == Item::Kind::divider ? "-" : item.title, item.enabled);
    return out;
}

TEST(StudioSpaceMenu, ItemsAndTheirEnablingFollowTheReadBlockAndTheTypeboards) {
    struct Case {
        bool blocked;
        std::size_t boards;
        const char* handoff;
    };
    // The counts 0, 1 and 2 cover both word forms, "1 typeboard" against "0 typeboards" and "2
    // typeboards". The blocked rows have typeboards, which shows that the items needing one stay
    // enabled while the store is blocked.
    const Case cases[] = {
        {false, 0, "Developer handoff for this space (0 typeboards)\u2026"},
        {false, 1, "Developer handoff for this space (1 typeboard)\u2026"},
        {true, 1, "Developer handoff for this space (1 typeboard)\u2026"},
        {true, 2, "Developer handoff for this space (2 typeboards)\u2026"},
    };
    for (const Case& c : cases) {
        std::vector<TypeBoard> boards;
        for (std::size_t i = 0; i < c.boards; ++i) boards.push_back(boardNamed("B" + std::to_string(i)));
        const DesignSpace space = spaceWith("Zirazav Ozozav", boards);
        // Two independent conditions decide the enabling. Items that add a typeboard or a space
        // need a store that is not blocked, and the collection and the handoff need at least one
        // typeboard. The remaining items, dividers included, are enabled in every row.
        const bool open = !c.blocked, some = c.boards > 0;
        const std::vector<std::pair<std::string, bool>> expected = {
            {"New typeboard", open},
            {"-", true},
            {"Rename space\u2026", true},
            {"Import Figma typeboard\u2026", open},
            {"Import Adobe return JSON\u2026", open},
            {"Export Adobe return bridge", true},
            {"Create font collection\u2026", some},
            {c.handoff, some},
            {"Export \u201CMy projects\u201D as Space JSON\u2026", true},
            {"Import space\u2026", open},
            {"-", true},
            {"Delete space\u2026", true},
        };
        const std::vector<Item> items = StudioSpaceMenu::spaceMenu(space, c.blocked);
        EXPECT_EQ(shape(items), expected) << c.blocked << " " << c.boards;
        for (const Item& item : items) {
            // These actions work on one particular space, so the item has to carry that space's
            // id. The id is compared, not the name, as two spaces may share a name.
            if (item.action == "new-board" || item.action == "export-handoff" ||
                item.action == "create-collection") {
                EXPECT_EQ(item.target, space.id);
            }
        }

        // This menu takes no space, so the number of typeboards has no effect on it. While
        // blocked, the three imports are off, but the .fig help and the return bridge stay on
        // because neither changes the store.
        const std::vector<std::pair<std::string, bool>> imports = {
            {"Space\u2026", open},
            {"Figma typeboard JSON\u2026", open},
            {"Using a native .fig file\u2026", true},
            {"-", true},
            {"Adobe return JSON\u2026", open},
            {"Export Adobe return bridge", true},
        };
        EXPECT_EQ(shape(StudioSpaceMenu::importMenu(c.blocked)), imports) << c.blocked;
    }
    const Item bridge = StudioSpaceMenu::returnBridgeMenu();
    // Stops here on a wrong count, since the next lines index both entries. The target is the
    // lower-case word that tells the application apart, separate from the title shown.
    ASSERT_EQ(bridge.items.size(), 2u);
    EXPECT_EQ(bridge.items[0].title, "Illustrator (.jsx)\u2026");
    EXPECT_EQ(bridge.items[0].target, "illustrator");
    EXPECT_EQ(bridge.items[1].title, "InDesign (.jsx)\u2026");
    EXPECT_EQ(bridge.items[1].target, "indesign");
}

TEST(StudioSpaceMenu, CollectionOutcomesBecomeLibraryMessages) {
    using Kind = StudioCollectionResult::Kind;
    // The count chooses between "1 font family" and "3 font families". A failed save has no text
    // here, so the caller shows nothing of its own; the other refusals each have a fixed sentence.
    const std::pair<StudioCollectionResult, std::optional<std::string>> cases[] = {
        {{Kind::created, "Brand fonts", 1},
         "Created \u201CBrand fonts\u201D with 1 font family. It is ready in Library and in typeboard font "
         "filters."},
        {{Kind::created, "Brand fonts", 3},
         "Created \u201CBrand fonts\u201D with 3 font families. It is ready in Library and in typeboard font "
         "filters."},
        {{Kind::invalidName, {}, 0}, "Enter a collection name."},
        {{Kind::duplicateName, {}, 0}, "A collection with that name already exists."},
        {{Kind::noAvailableFonts, {}, 0},
         "None of the project's fonts are currently available in the Library."},
        {{Kind::saveFailed, {}, 0}, std::nullopt},
    };
    for (const auto& [result, message] : cases)
        EXPECT_EQ(StudioSpaceMenu::collectionMessage(result), message) << static_cast<int>(result.kind);
}

// A layout document of one frame, or of none.
std::string figmaDocument(bool frames = true) {
    // Without frames the document keeps its format, version and name, so an import that refuses it
    // does so for the empty list and not for a broken header.
    Json list = Json::array();
    if (frames)
        list.push_back(Json{{"name", "Frame"},
                            {"width", 800},
                            {"height", 600},
                            {"paper", Json{{"r", 1}, {"g", 1}, {"b", 1}}},
                            {"elements", Json::array()}});
    return Json{{"format", "quillnest-figma"}, {"version", 1}, {"name", "Hero board"}, {"frames", list}}
        .dump();
}

std::string adobeDocument(bool canvases = true) {
    // The counterpart for the other source: pages sit under "canvases" with "layers" where the
    // Figma form has "frames" with "elements", and the paper colour also has an alpha value.
    // Passing false again leaves just the list empty.
    Json list = Json::array();
    if (canvases)
        list.push_back(Json{{"name", "Artboard 1"},
                            {"width", 640},
                            {"height", 480},
                            {"paper", Json{{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}},
                            {"layers", Json::array()}});
    return Json{{"format", "quillnest-adobe-return"},
                {"version", 1},
                {"sourceApplication", "Illustrator"},
                {"name", "Returned board"},
                {"canvases", list}}
        .dump();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given on every platform. The folder must already exist,
    // because the stream does not create it; the file is closed when the stream goes out of scope.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Answers alerts with `button` and file panels with `answer`, recording what was asked.
struct SpaceMenuTransfersTest : test::StudioStoreTest {
    std::vector<StudioPanels::Alert> alerts;
    std::vector<StudioPanels::FileRequest> requests;
    // The index of the pressed button, starting at 0, so by default the first button is pressed.
    // In the handoff test 1 is the cancelling button.
    std::optional<std::size_t> button = 0;
    // By default a file panel is cancelled, so a test that expects a file has to set its own
    // answer first.
    std::function<std::optional<fs::path>(const StudioPanels::FileRequest&)> answer = [](const auto&) {
        return std::nullopt;
    };
    std::string status;
    std::optional<std::string> shownSpace, shownBoard;
    std::vector<std::string> messages;
    std::vector<fs::path> revealed;
    std::vector<StudioSpaceLibrary::CollectionPrompt> prompts;
    std::optional<std::string> entered;                   // the prompt's answer
    std::optional<std::string> validation;                // what validating "Existing" answered
    std::vector<std::string> collections = {"Existing"};  // the Library's collections
    // While this is empty, createCollection answers with a created collection of the requested
    // name and a count of 1.
    std::optional<StudioCollectionResult> result;         // the Library's answer
    std::set<std::string> families = {"DejaVu Sans"};     // the families of the space's fonts
    std::vector<std::pair<std::string, std::set<std::string>>> created;

    SpaceMenuTransfersTest() {
        // The presenters are set for the whole program, not for one object, and these capture the
        // fixture. They answer before returning, so an operation that asks something has gone on
        // with the answer by the time its call returns, and the tests can check results straight
        // away.
        StudioPanels::setAlertPresenter(
            [this](const StudioPanels::Alert& alert, StudioPanels::AlertAnswer reply) {
                // Recorded before the reply, because replying continues the operation, which may
                // ask again; the lists then keep the order in which things were asked.
                alerts.push_back(alert);
                reply(button);
            });
        StudioPanels::setFilePresenter(
            [this](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer reply) {
                requests.push_back(request);
                reply(answer(request));
            });
    }
    ~SpaceMenuTransfersTest() override {
        // Must be undone here: the presenters outlive the fixture, and a later test would
        // otherwise call into a destroyed object.
        StudioPanels::setAlertPresenter(nullptr);
        StudioPanels::setFilePresenter(nullptr);
    }
    // The returned object holds callbacks into this fixture and works on the given store. Each
    // test declares the store first, so locals are destroyed in the right order, the transfers
    // before the store.
    std::unique_ptr<StudioSpaceTransfers> transfers(StudioStore& store) {
        auto made = std::make_unique<StudioSpaceTransfers>(
            store, [] { return std::set<std::string>{"DejaVuSans"}; },
            [this](const std::string& s) { status = s; }, nullptr);
        made->setShown([this](const std::optional<std::string>& space, const std::string& board) {
            shownSpace = space;
            shownBoard = board;
        });
        StudioSpaceLibrary library;
        library.faces = [] { return std::vector<StudioFaceEntry>{{"DejaVuSans", "Book", "DejaVu Sans"}}; };
        // Ignores the names it is given and answers with the fixture's set, so a test can make the
        // space's fonts unavailable by clearing families.
        library.familyNames = [this](const std::set<std::string>&) { return families; };
        library.collectionNames = [this] { return collections; };
        library.createCollection = [this](const std::string& name, const std::set<std::string>& names) {
            created.emplace_back(name, names);
            return result.value_or(StudioCollectionResult{StudioCollectionResult::Kind::created, name, 1});
        };
        library.setMessage = [this](const std::string& message) { messages.push_back(message); };
        library.reveal = [this](const fs::path& folder) { revealed.push_back(folder); };
        // Plays the whole prompt in one call: it records the question, tries the name "Existing"
        // on the validator, then finishes with entered. An empty entered means the prompt was
        // cancelled.
        library.prompt = [this](const StudioSpaceLibrary::CollectionPrompt& asked, auto validate, auto done) {
            prompts.push_back(asked);
            validation = validate("Existing");
            done(entered);
        };
        // The functions are moved in, so everything the Library should answer has to be set above
        // this line.
        made->setLibrary(std::move(library));
        return made;
    }
};

TEST_F(SpaceMenuTransfersTest, LayoutImportsGoIntoTheCurrentSpaceAndMakeADefaultSpaceOnlyWithoutSpaces) {
    struct Case {
        LayoutSource source;
        std::string document, spaceName, status, summarySource, message;
    };
    const Case cases[] = {
        {LayoutSource::figma, figmaDocument(), "Figma imports", "Imported \u201CHero board\u201D from Figma",
         "Figma",
         "In the Glyphmere Figma bridge, export selected frames to Glyphmere, then choose that JSON file. "
         "Native .fig "
         "files are not supported."},
        {LayoutSource::adobe, adobeDocument(), "Adobe imports", "Imported \u201CReturned board\u201D from Adobe",
         "Adobe return JSON",
         "Run Glyphmere's return bridge inside Illustrator or InDesign, save its JSON, then choose that file "
         "here. "
         "Native .ai and .indd files are not decoded directly."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spaceName);
        // Removes what the previous source stored, so the store made below starts without any
        // space and the import has to create one.
        fs::remove_all(url.parent_path());
        writeFile(folder / "layout.json", c.document);
        answer = [this](const auto&) { return std::optional(folder / "layout.json"); };
        auto store = makeStore();
        auto transfer = transfers(*store);

        // No space at all: a new space of the default name, shown with the typeboard.
        alerts.clear();
        // The fixture lives through both rounds of the loop, so the panels recorded in the first
        // have to be dropped before the count of exactly one is checked.
        requests.clear();
        transfer->importLayout(c.source, std::nullopt);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].message, c.message);
        EXPECT_EQ(requests[0].extensions, std::vector<std::string>{"json"});
        ASSERT_EQ(store->state().spaces.size(), 1u);
        const DesignSpace made = store->state().spaces[0];
        EXPECT_EQ(made.name, c.spaceName);
        ASSERT_EQ(made.boards.size(), 1u);
        // The new space was not known to the caller, which passed nullopt, so its id has to be
        // reported along with the typeboard's.
        EXPECT_EQ(shownSpace, made.id);
        EXPECT_EQ(shownBoard, made.boards[0].id);
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Imported \u201C" + made.boards[0].name + "\u201D");
        EXPECT_TRUE(alerts[0].message->find(c.summarySource) != std::string::npos) << *alerts[0].message;
        EXPECT_EQ(alerts[0].buttons, std::vector<StudioPanels::AlertButton>{{"Done"}});

        // Spaces exist, one of them with the default name: the current one receives it,
        // and the same file twice gives fresh ids and no board positions.
        ASSERT_TRUE(store->addSpace("Client"));
        // The imported space comes first and "Client" second, hence index 1. The id is copied
        // because the imports that follow change the state it is read from.
        const std::string client = store->state().spaces[1].id;
        transfer->importLayout(c.source, client);
        transfer->importLayout(c.source, client);
        ASSERT_EQ(store->state().spaces.size(), 2u);
        // Still one typeboard in the space with the default name: once a destination is given, its
        // id decides and the default name plays no part.
        EXPECT_EQ(store->state().spaces[0].boards.size(), 1u);
        // The reference is taken after both imports, as adding a typeboard to this vector may move
        // its elements.
        const std::vector<TypeBoard>& boards = store->state().spaces[1].boards;
        ASSERT_EQ(boards.size(), 2u);
        // Importing the same file twice must not reuse ids, neither for the typeboard nor for the
        // canvases inside it; otherwise a lookup by id could find the wrong copy.
        EXPECT_NE(boards[0].id, boards[1].id);
        EXPECT_NE(boards[0].directions.at(0).id, boards[1].directions.at(0).id);
        for (const TypeBoard& board : boards)
            for (const TypeDirection& canvas : board.directions) EXPECT_FALSE(canvas.boardPosition);
        EXPECT_EQ(store->focusedSpace(), client);
        // The import made last is the one shown, which is the second typeboard as new ones are
        // added at the end.
        EXPECT_EQ(shownBoard, boards[1].id);
    }
}

TEST_F(SpaceMenuTransfersTest, LayoutImportFailuresReportTheirPrefixAndAddNothing) {
    writeFile(folder / "empty-figma.json", figmaDocument(false));
    writeFile(folder / "empty-adobe.json", adobeDocument(false));
    writeFile(folder / "broken.json", "{not json");
    writeFile(folder / "good.json", figmaDocument());
    // The link leads to a file that would import without trouble, so the refusal comes from the
    // link itself and not from the contents.
    fs::create_symlink(folder / "good.json", folder / "link.json");
    // Sparse files of exactly the limit and of one byte more.
    for (const auto& [name, size] : {std::pair{"limit.json", StudioSpaceMenu::maximumLayoutBytes},
                                     std::pair{"large.json", StudioSpaceMenu::maximumLayoutBytes + 1}}) {
        // Seeking to size - 1 and writing one byte gives a file of exactly size bytes: for a limit
        // of N the byte lands at offset N - 1. The contents are no JSON, so the file at the limit
        // still fails, but in parsing.
        std::ofstream file(folder / name, std::ios::binary);
        file.seekp(size - 1);
        file.put(' ');
    }
    // The wording comes from the reader itself, so the comparison follows when that text changes.
    const std::string tooLarge = GlyphmereInputFile::fileTooLarge().description();
    struct Case {
        LayoutSource source;
        const char* file;
        std::string contains;
    };
    const std::string figma = "Figma layout could not be imported: ",
                      adobe = "Adobe layout could not be imported: ";
    const Case cases[] = {
        {LayoutSource::figma, "empty-figma.json", "Choose a Glyphmere layout JSON exported by the Figma bridge."},
        {LayoutSource::adobe, "empty-adobe.json", "The Adobe return file does not contain any canvases or pages."},
        {LayoutSource::figma, "broken.json", ""},
        {LayoutSource::adobe, "broken.json", ""},
        {LayoutSource::figma, "link.json", "Symbolic links and special files are not supported."},
        {LayoutSource::adobe, "large.json", tooLarge},
        {LayoutSource::figma, "limit.json", ""},
        {LayoutSource::figma, "absent.json", ""},
    };
    auto store = makeStore();
    ASSERT_TRUE(store->addSpace("Client"));
    // Taken after the space was added, so it is the file's content just before the first import
    // and every failure below is compared with it.
    const std::optional<std::string> before = disk();
    const std::string client = store->state().spaces[0].id;
    auto transfer = transfers(*store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        alerts.clear();
        status.clear();
        // Captures the loop's case by reference, so this answer is usable during this round alone;
        // each round sets a new one, and so does the code after the loop.
        answer = [&](const auto&) { return std::optional(folder / c.file); };
        transfer->importLayout(c.source, client);
        const std::string& prefix = c.source == LayoutSource::figma ? figma : adobe;
        EXPECT_TRUE(store->error().starts_with(prefix)) << store->error();
        EXPECT_NE(store->error().find(c.contains), std::string::npos) << store->error();
        // Some reason has to follow the prefix, so a bare "could not be imported: " does not pass.
        EXPECT_GT(store->error().size(), prefix.size());
        // A file of exactly the limit may fail for its contents but not for its size, while one
        // byte more is refused as too large. This pins the comparison to the inclusive side.
        if (std::string(c.file) == "limit.json") {
            EXPECT_EQ(store->error().find(tooLarge), std::string::npos) << "the limit itself is read";
        }
        EXPECT_TRUE(store->state().spaces[0].boards.empty());
        EXPECT_EQ(disk(), before) << "the store was not touched";
        // The summary alert and the status line belong to a successful import; a failure speaks
        // through the store's error alone.
        EXPECT_TRUE(alerts.empty());
        EXPECT_TRUE(status.empty());
    }
    // A destination that names no space adds nothing and says nothing more.
    store->setError("");
    answer = [&](const auto&) { return std::optional(folder / "good.json"); };
    // The file itself is good, so the unknown id alone prevents the import. No space is created in
    // its place: the default space is for a missing destination, not for a wrong one.
    transfer->importLayout(LayoutSource::figma, std::string("NO-SUCH-SPACE"));
    EXPECT_EQ(store->error(), "");
    EXPECT_EQ(disk(), before);
    // The next success clears a failure the import left.
    transfer->importLayout(LayoutSource::adobe, client);
    // The panel still answers with good.json, a Figma document. Read as an Adobe return it fails
    // and leaves an error, which the Figma import on the next line has to clear.
    EXPECT_FALSE(store->error().empty());
    transfer->importLayout(LayoutSource::figma, client);
    EXPECT_EQ(store->error(), "");
    EXPECT_EQ(store->state().spaces[0].boards.size(), 1u);

    // Read-blocked: no panel, nothing imported.
    auto blocked = makeStore(std::string("Recovery failed."));
    auto blockedTransfer = transfers(*blocked);
    requests.clear();
    // With no destination an import would normally create a space. The block has to be checked
    // before the panel opens, and the message that explains the block must stay as it was.
    blockedTransfer->importLayout(LayoutSource::figma, std::nullopt);
    blockedTransfer->importLayout(LayoutSource::adobe, std::nullopt);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(blocked->error(), "Recovery failed.");
}

TEST_F(SpaceMenuTransfersTest, ReturnBridgeIsWrittenEvenWhileReadBlockedAndKeepsTheStoresMessage) {
    auto store = makeStore(std::string("Spaces could not be opened."));
    // A store made with a message is read-blocked from the start. The rest of the test means
    // nothing without that, so it stops here if it is not so.
    ASSERT_TRUE(store->readBlocked());
    auto transfer = transfers(*store);
    for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets) {
        requests.clear();
        // Accepts the name offered by the panel, so the file read back below also shows that the
        // suggestion works as a file name.
        answer = [this](const StudioPanels::FileRequest& request) {
            return std::optional(folder / request.suggestedName);
        };
        transfer->exportReturnBridge(target);
        ASSERT_EQ(requests.size(), 1u);
        const std::string name = std::string("Glyphmere-Return-from-") + displayName(target) + ".jsx";
        EXPECT_EQ(requests[0].suggestedName, name);
        EXPECT_EQ(requests[0].kind, StudioPanels::FileRequest::Kind::save);
        EXPECT_EQ(requests[0].extensions, std::vector<std::string>{"jsx"});
        EXPECT_EQ(requests[0].message,
                  std::string("Run this bridge inside Adobe ") + displayName(target) +
                      ". It exports the selection or document as JSON that Glyphmere can import.");
        // The file holds the bridge for this target byte for byte, in the form that asks for the
        // scope.
        EXPECT_EQ(test::fileBytes(folder / name),
                  AdobeTypeSystemReturnBridge::data(target, AdobeReturnScope::prompt));
        // A successful export clears an error left by an earlier export but not the store's own
        // message, which has to remain for as long as the store is blocked.
        EXPECT_EQ(store->error(), "Spaces could not be opened.");
    }
    EXPECT_TRUE(status.empty()) << "no status line";

    // A failed write has its prefix and is cleared by the next success; a cancelled panel
    // does nothing.
    auto open = makeStore();
    auto openTransfer = transfers(*open);
    writeFile(folder / "file", "a file stands where the folder should be");
    // The parent of this path is a regular file, so the write fails for every user, whereas a
    // folder without write permission would not stop an administrator.
    answer = [this](const auto&) { return std::optional(folder / "file" / "bridge.jsx"); };
    openTransfer->exportReturnBridge(AdobeTypeSystemTarget::indesign);
    EXPECT_TRUE(open->error().starts_with("Adobe return bridge could not be exported: ")) << open->error();
    answer = [](const auto&) { return std::nullopt; };
    openTransfer->exportReturnBridge(AdobeTypeSystemTarget::indesign);
    // Cancelling is no success, so the earlier failure stays on show until a write goes through.
    EXPECT_FALSE(open->error().empty());
    answer = [this](const auto&) { return std::optional(folder / "bridge.jsx"); };
    openTransfer->exportReturnBridge(AdobeTypeSystemTarget::indesign);
    EXPECT_EQ(open->error(), "");
}

TEST_F(SpaceMenuTransfersTest, HandoffConfirmsWritesIntoTheChosenFolderAndReveals) {
    auto store = makeStore();
    auto transfer = transfers(*store);
    // This space is not added to the store; the export works from the value passed in.
    const DesignSpace space = spaceWith("Brand", {boardNamed("A"), boardNamed("B")});
    const fs::path out = folder / "out";
    fs::create_directories(out);

    // Cancelled confirmation, cancelled panel: nothing.
    button = 1;
    // The panel is ready to answer with a folder, so it is the declined confirmation that stops
    // the export. The empty list of requests shows that the confirmation comes before the panel.
    answer = [&](const auto&) { return std::optional(out); };
    transfer->exportHandoff(space);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Export Developer handoff?");
    EXPECT_TRUE(requests.empty());
    button = 0;
    answer = [](const auto&) { return std::nullopt; };
    transfer->exportHandoff(space);
    // One request after two calls, since the first call ended at the confirmation.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, StudioPanels::FileRequest::Kind::folder);
    EXPECT_EQ(requests[0].title, "Export developer handoff");
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(status.empty());

    // A folder that cannot be written to: the prefix; then a success clears it.
    answer = [&](const auto&) { return std::optional(folder / "absent"); };
    // This folder does not exist. The export does not create the folder it was told to use, but
    // reports a failure and leaves the status line empty.
    transfer->exportHandoff(space);
    EXPECT_TRUE(store->error().starts_with("Handoff export failed: ")) << store->error();
    EXPECT_TRUE(status.empty());
    answer = [&](const auto&) { return std::optional(out); };
    transfer->exportHandoff(space);
    EXPECT_EQ(store->error(), "");
    EXPECT_EQ(status, "Exported developer handoff for \u201CBrand\u201D");
    // Four calls but one reveal: neither of the two cancelled ones nor the failed one opened a
    // folder.
    ASSERT_EQ(revealed.size(), 1u);
    // The export makes a folder of its own inside the chosen one, and that inner folder is
    // revealed with index.html at its top.
    EXPECT_EQ(revealed[0].parent_path(), out);
    EXPECT_TRUE(fs::exists(revealed[0] / "index.html"));
}

// Every path below `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
    // Relative paths let the caller check the first part of each path without knowing where the
    // test folder lies. The root must exist, as the iterator throws otherwise.
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.insert(fs::relative(entry.path(), root).string());
    return paths;
}

TEST_F(SpaceMenuTransfersTest, HostileSpaceNamesWriteOnlyInsideTheChosenFolder) {
    auto store = makeStore();
    auto transfer = transfers(*store);
    // The chosen folder lies one level below root, so a file that escapes through "../x" lands in
    // root, where the check after the loop finds it.
    const fs::path root = folder / "root";
    const fs::path out = root / "chosen";
    fs::create_directories(out);
    // Save panels take the suggested name in the folder; folder panels take the folder.
    answer = [&](const StudioPanels::FileRequest& request) {
        // Joining the suggested name unchanged means that any ".." or slash left in it would take
        // effect here, as it would in a panel that accepts the name as it stands.
        return std::optional(
            request.kind == StudioPanels::FileRequest::Kind::folder ? out : out / request.suggestedName);
    };
    // The names are a step to the parent folder, a bare separator, a NUL inside the text, and
    // 10,000 letters, more than common file systems allow in one name. The length 3 is needed
    // because a string built from the literal alone would end at the NUL.
    const std::string names[] = {"../x", "/", std::string("a\0b", 3), std::string(10'000, 'n')};
    // The folder above the test's own is shared with other programs: only a change counts.
    const bool aboveBefore = fs::exists(folder.parent_path() / "x");
    for (const std::string& name : names) {
        const DesignSpace space = spaceWith(name, {boardNamed(name)});
        // Cleared for each name, so exactly one reveal proves that this name was exported and not
        // an earlier one.
        revealed.clear();
        transfer->exportHandoff(space);
        ASSERT_EQ(revealed.size(), 1u) << store->error();
        EXPECT_EQ(revealed[0].parent_path(), out);
        for (AdobeTypeSystemTarget target : allAdobeTypeSystemTargets) transfer->exportReturnBridge(target);
        // None of the names may lead to an error: they have to be turned into usable file names,
        // not refused.
        EXPECT_EQ(store->error(), "");
    }
    for (const std::string& path : tree(root)) EXPECT_TRUE(path.starts_with("chosen")) << "beside: " << path;
    // Comparing resolved paths also catches a link that leads elsewhere. The added "/" matters:
    // without it a neighbour such as "chosen2" would pass as lying inside "chosen".
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        const fs::path canonical = fs::weakly_canonical(entry.path());
        EXPECT_TRUE(canonical.string().starts_with(fs::weakly_canonical(out).string() + "/")) << canonical;
    }
    // Looks one level above root, where a name that climbs two folders would land. The two
    // permitted entries are named, so anything else there fails the test.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_TRUE(entry.path().filename() == "root" || entry.path().filename() == "Quillnest")
            << "above: " << entry.path();
    EXPECT_EQ(fs::exists(folder.parent_path() / "x"), aboveBefore);
}

TEST_F(SpaceMenuTransfersTest, CollectionsAskWithTheSpacesNamesAndReportEveryOutcome) {
    auto store = makeStore();
    auto transfer = transfers(*store);
    TypeBoard board = boardNamed("A");
    const DesignSpace space = spaceWith("Zirazav Ozozav", {board});
    // Worked out with the same function as the expected set for the collection. It must not be
    // empty, or the comparisons of sets and counts below would show nothing.
    const std::set<std::string> fonts = StudioFontCollection::fontNames(space.boards);
    ASSERT_FALSE(fonts.empty());

    // No family of the space's fonts in the Library: the message, no prompt.
    families.clear();
    // With no family available the operation ends before the prompt, so the user is not asked to
    // name a collection that would be empty.
    transfer->createCollection(space);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(messages, std::vector<std::string>{
                            "This project does not use any fonts currently available in the Library."});

    families = {"DejaVu Sans"};
    messages.clear();
    entered.reset();  // cancelled
    transfer->createCollection(space);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].suggestedName, "My projects fonts");
    EXPECT_EQ(prompts[0].source, "the \u201CMy projects\u201D project");
    // Counts families, of which the fixture has one, while the next figure counts single fonts
    // that have no face. If the space used three fonts with DejaVuSans among them, that figure
    // would be 3 - 1 = 2.
    EXPECT_EQ(prompts[0].count, 1);
    // Every font but DejaVuSans is missing from the faces.
    EXPECT_EQ(prompts[0].unavailable, static_cast<int>(fonts.size() - fonts.count("DejaVuSans")));
    // The name was tried while the prompt was open, against the Library's list, so a clash is
    // reported before anything is created.
    EXPECT_EQ(validation, "A collection with this name already exists.");
    // Cancelling the prompt creates nothing and, unlike the missing families above, gives no
    // message either.
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(messages.empty());

    entered = "Brand";
    result = StudioCollectionResult{StudioCollectionResult::Kind::created, "Brand", 2};
    transfer->createCollection(space);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].first, "Brand");
    // The Library receives the names of all the space's fonts, including those without a face, not
    // the family names used for the count.
    EXPECT_EQ(created[0].second, fonts);
    // The figure comes from the Library's answer, which says 2, and not from the prompt, which
    // counted 1.
    EXPECT_EQ(messages.back(),
              "Created \u201CBrand\u201D with 2 font families. It is ready in Library and in typeboard font "
              "filters.");
    result = StudioCollectionResult{StudioCollectionResult::Kind::saveFailed, {}, 0};
    // The list is not cleared, so its length is noted first; after the failed save it must be
    // unchanged. The entered name is still "Brand", so the Library is really asked again.
    const std::size_t shown = messages.size();
    transfer->createCollection(space);
    EXPECT_EQ(messages.size(), shown) << "a failed save reports itself";
}

TEST_F(SpaceMenuTransfersTest, FigFileHelpExplainsAndChangesNothing) {
    auto store = makeStore();
    auto transfer = transfers(*store);
    transfer->figFileHelp();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Bring a .fig file into Glyphmere");
    EXPECT_EQ(
        alerts[0].message,
        "Direct .fig decoding is not available yet. Import your .fig file in Figma's file browser, run the "
        "Glyphmere Layout Importer plugin, select the frames you want and choose Export selected frames. "
        "Then "
        "import the saved JSON here.\n\nThis keeps supported text and shapes editable; review the bridge's "
        "notes for unsupported content.");
    EXPECT_EQ(alerts[0].buttons, std::vector<StudioPanels::AlertButton>{{"OK"}});
    // There is no store file at all: showing the help neither imports anything nor causes a first
    // save.
    EXPECT_FALSE(disk());
}

}  // namespace space_menu_tests
