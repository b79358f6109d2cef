// The web font audit's view of the program's Library: the catalogue it converts, and the
// saved web-asset folders and folder access it reaches, on a temporary storage location.
// Also the catalogue as a space's developer handoff reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/shell/LibraryHandoffCatalog.hpp"
#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Error.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace LibraryWebFontAuditLibraryTests {

namespace {

TEST(WebFontCatalog, ConvertsFamiliesAndFaces) {
    // Each field gets a value that differs from the default, so a field the conversion forgot
    // would show.
    Face regular;
    regular.name = "Example-Regular";
    regular.style = "Regular";
    regular.originalFamily = "Example Text";
    regular.facts.weight = 500;
    regular.facts.italic = true;
    regular.facts.monospace = true;
    regular.url = fs::path("/fonts/Example.woff2");
    regular.coverage = CharacterSet::fromUtf8("Ab");
    regular.writingSystems = {WritingSystem::latin, WritingSystem::greek, WritingSystem::simplified};
    // Has only a name, to check that the conversion accepts a face with no file and leaves its url
    // empty.
    Face plain;
    plain.name = "Example-Plain";
    Family serif;
    serif.name = "Example";
    serif.faces = {regular, plain};
    serif.automaticCategory = Category::serif;
    Family sans;
    sans.name = "Other";
    sans.faces = {plain};
    sans.automaticCategory = Category::sans;

    const auto catalog = webFontCatalog({serif, sans});
    ASSERT_EQ(catalog.size(), 2u);
    // The conversion reduces the category to one flag: serif or not.
    EXPECT_TRUE(catalog[0].serif);
    EXPECT_FALSE(catalog[1].serif);
    ASSERT_EQ(catalog[0].faces.size(), 2u);
    const WebFontCatalogFace& face = catalog[0].faces[0];
    EXPECT_EQ(face.name, "Example-Regular");
    EXPECT_EQ(face.style, "Regular");
    EXPECT_EQ(face.originalFamily, "Example Text");
    EXPECT_EQ(face.weight, 500);
    EXPECT_TRUE(face.italic);
    EXPECT_TRUE(face.monospace);
    EXPECT_EQ(face.url, fs::path("/fonts/Example.woff2"));
    EXPECT_EQ(face.coverage, CharacterSet::fromUtf8("Ab"));
    // Display names, in the Library's declaration order.
    EXPECT_EQ(face.writingSystems,
              (std::vector<std::string>{"Simplified Chinese", std::string(displayName(WritingSystem::greek)),
                                        std::string(displayName(WritingSystem::latin))}));
    EXPECT_FALSE(catalog[0].faces[1].url);

    const auto systems = webWritingSystems();
    // The full list follows the same order as a face's systems, so Latin, the last one declared,
    // is at the back.
    ASSERT_EQ(systems.size(), 15u);
    EXPECT_EQ(systems.back().displayName, displayName(WritingSystem::latin));
    EXPECT_FALSE(systems.back().probe.empty());
}

// Runs on a loaded Library, unlike the conversion tests, which build their families by hand.
struct AuditLibrary : testing::Test {
    test::TemporaryHome home;
    // Depends on home for its path, so it has to be declared after it.
    Library library{home.root() / "data" / "library.json"};
    void SetUp() override {
        library.reload(false);
        ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(20)));
    }
};

TEST_F(AuditLibrary, ReachesTheSavedFoldersAndTheFolderAccess) {
    LibraryWebFontAuditLibrary audit(library);
    int changes = 0;
    audit.signalChanged().connect([&] { ++changes; });

    const auto catalog = audit.catalog();
    EXPECT_EQ(catalog->size(), library.families().size());
    EXPECT_EQ(audit.catalog(), catalog);  // converted once per catalogue

    const fs::path web = home.root() / "site" / "fonts";
    fs::create_directories(web);
    // A folder must be remembered before it can be restored. One that never was throws and does
    // not return an empty path.
    audit.rememberFolder(web);
    EXPECT_EQ(audit.restoreFolder(web.string()), web.string());
    EXPECT_THROW(audit.restoreFolder((home.root() / "never").string()), Error);

    // Nothing saved is kept apart from an empty list, so the first read gives no value.
    EXPECT_FALSE(audit.webAssetFolders());
    audit.setWebAssetFolders(std::vector<std::string>{web.string()});
    EXPECT_GT(changes, 0);
    ASSERT_TRUE(audit.save());
    // Opened straight after save() with no main loop in between, so the file must already hold the
    // folders when save() returns.
    Library reread{home.root() / "data" / "library.json"};
    EXPECT_EQ(reread.saved().webAssetFolders, std::vector<std::string>{web.string()});

    // Forces the failure path: save() returns false and the reason is left in the message for the
    // audit to show.
    library.setLibrarySaveBlocked(true);
    EXPECT_FALSE(audit.save());
    EXPECT_FALSE(audit.message().empty());
}

TEST(HandoffCatalog, ConvertsFamiliesAndFacesInCatalogueOrder) {
    Face bold;
    bold.name = "Example-BoldItalic";
    bold.facts.weight = 700;
    bold.facts.italic = true;
    bold.facts.monospace = true;
    bold.url = std::filesystem::path("/fonts/Example-BoldItalic.otf");
    Face plain;
    plain.name = "Example-Plain";
    Family serif;
    serif.name = "Example";
    // The plain face is shared by both families on purpose: faces are converted per family and not
    // merged by name.
    serif.faces = {bold, plain};
    serif.automaticCategory = Category::serif;
    Family sans;
    sans.name = "Other";
    sans.faces = {plain};
    sans.automaticCategory = Category::sans;

    // A face's values are name, weight, italic, monospace and file. The plain face sets none but
    // its name, so it gets weight 400 and an empty path.
    const std::vector<DeveloperHandoff::CatalogFamily> expected = {
        {"Example",
         true,
         {{"Example-BoldItalic", 700, true, true, "/fonts/Example-BoldItalic.otf"},
          {"Example-Plain", 400, false, false, {}}}},
        {"Other", false, {{"Example-Plain", 400, false, false, {}}}},
    };
    EXPECT_EQ(handoffCatalog({serif, sans}), expected);
    // An empty catalogue is valid input and gives an empty list.
    EXPECT_TRUE(handoffCatalog({}).empty());
}

// A canvas added over the fixture fonts names installed faces, so its handoff's font
// manifest finds each of them and gives the serif and monospaced roles their own stacks.
TEST(HandoffCatalog, ACanvasAddedHereGetsInstalledFontsAndTheirStacks) {
    TypeBoard board;
    board.name = "New";
    board.directions = {TypeDirection::makeWithInstalledFallbacks()};
    // Scans the installed fonts instead of using made-up families, because the manifest must find
    // the very faces that the direction names.
    const auto files = DeveloperHandoff::package("New", {board}, handoffCatalog(FontCatalog::scan()));
    const auto manifest =
        std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name == "fonts.json"; });
    // Stops before the iterator is read if the package has no fonts.json.
    ASSERT_NE(manifest, files.end());
    std::map<std::string, std::string> stacks;
    for (const auto& record : nlohmann::json::parse(manifest->text)) {
        // at() throws when a key is missing, so a renamed manifest field fails the test instead of
        // reading as false.
        EXPECT_TRUE(record.at("availableOnExportingMac").get<bool>()) << record.dump();
        // Keyed by face name, so a face used in more than one role leaves a single entry.
        stacks[record.at("postScriptName").get<std::string>()] =
            record.at("fallbackStack").get<std::string>();
    }
    // An exact comparison: the fixture fonts must supply these three faces, and a fourth face or a
    // different stack fails.
    EXPECT_EQ(stacks, (std::map<std::string, std::string>{
                          {"C059-Roman", DeveloperHandoff::serifFallback},
                          {"DejaVuSansMono", DeveloperHandoff::monospaceFallback},
                          {"NimbusSans-Regular", DeveloperHandoff::sansSerifFallback}}));
}

}  // namespace
}  // namespace LibraryWebFontAuditLibraryTests

}  // namespace glyphmere
