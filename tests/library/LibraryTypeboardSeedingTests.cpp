/*
 * Checks how fonts picked in the Library become typeboards in the studio store, and how their use
 * is counted. The fixture gives each test a Library on a temporary home with a catalog of two
 * families. The path under test runs from choosing a face per family, through a contextual seed
 * and a draft held by the Library, to a board placed in a space. Board creation also feeds the
 * usage records, which a further test drives directly. The last test calls the rules for the
 * destination, role choices and labels without creating a board.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/shell/StudioTypeboardSeeding.hpp"
#include "library/Library.hpp"
#include "library/preview/TypeboardRoleMapperRules.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace LibraryTypeboardSeedingTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using test::catalogFamily;

namespace {

struct LibraryTypeboardSeeding : ::testing::Test {
    // Declaration order matters: each member below uses one above it, and destruction runs in
    // reverse, so the home outlives the Library and its stores.
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    Library library{folder / "library.json"};
    HandedStores libraryStores{library};

    void SetUp() override {
        library.acceptCatalog(
            {catalogFamily("Alpha", {"Bold", "Regular"}), catalogFamily("Beta", {"Italic", "Light"})});
    }
    // Sums over every space, so a zero shows that no board was made anywhere.
    std::size_t boardCount() {
        std::size_t count = 0;
        for (const DesignSpace& space : library.studio().state().spaces) count += space.boards.size();
        return count;
    }
};

}  // namespace

TEST_F(LibraryTypeboardSeeding, ChosenFaceFollowsPreviewRepresentativeAndFilters) {
    // A copy, so the later preview and search changes cannot alter the family being asked about.
    const Family alpha = library.families().front();
    EXPECT_EQ(library.chosenFace(alpha).name, "Alpha-Regular");
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.mainPreviews["Alpha"] = "Alpha-Bold"; }));
    EXPECT_EQ(library.chosenFace(alpha).name, "Alpha-Bold");
    // This search rejects the Bold face, so the stored preview gives way to a face that passes.
    library.setSearch("#!glyphmere/bold");
    EXPECT_EQ(library.chosenFace(alpha).name, "Alpha-Regular");
    library.setSearch("light");
    // Index 1 is still Beta here, because the search does not shorten families().
    EXPECT_EQ(library.chosenFace(library.families()[1]).name, "Beta-Light");
    EXPECT_EQ(library.chosenFace(alpha).name, "Alpha-Regular");  // nothing passes: the representative
}

TEST_F(LibraryTypeboardSeeding, ContextualSeed) {
    EXPECT_EQ(library.contextualTypeboardSeed(), (Library::TypeboardSeed{{}, "Blank typeboard"}));
    // "Gone" is not in the catalog and is dropped; Beta contributes its one chosen face,
    // Beta-Italic.
    library.setComparison({"Beta", "Gone"});
    EXPECT_EQ(library.contextualTypeboardSeed(), (Library::TypeboardSeed{{"Beta-Italic"}, "Shortlist"}));

    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) {
        saved.collections.set("Work", {"Uninstalled"});
        saved.collections.set("Both", {"Beta", "Alpha"});
    }));
    // The collection's only family is not installed, so it yields no face and the comparison set
    // above still supplies the seed.
    library.setSelection("collection:Work");
    EXPECT_EQ(library.contextualTypeboardSeed().source, "Shortlist");
    // A collection with installed families wins over the comparison. It was stored as Beta, Alpha,
    // yet the seed lists Alpha first.
    library.setSelection("collection:Both");
    EXPECT_EQ(library.contextualTypeboardSeed(),
              (Library::TypeboardSeed{{"Alpha-Regular", "Beta-Italic"}, "Collection \u201cBoth\u201d"}));

    // An explicit selection outranks both the collection and the comparison, even when none of its
    // families exist: the seed is then empty and does not fall back to them.
    library.setSelectedFamilies({"Gone", "Missing"});
    EXPECT_EQ(library.contextualTypeboardSeed(), (Library::TypeboardSeed{{}, "Selected Library fonts"}));
}

TEST_F(LibraryTypeboardSeeding, PairSelectionAndCreation) {
    library.pairSelection({"Alpha-Regular", "Beta-Italic", "Alpha-Regular"}, "Shortlist", std::nullopt);
    ASSERT_TRUE(library.typeboardDraft());
    // Copied because createTypeboard clears the Library's own draft, which is checked below.
    const TypeboardSeedDraft draft = *library.typeboardDraft();
    EXPECT_EQ(draft.fonts, (std::vector<std::string>{"Alpha-Regular", "Beta-Italic"}));
    EXPECT_EQ(draft.suggested.at("Display"), "Alpha-Regular");
    EXPECT_EQ(draft.suggested.at("Monospace"), "Beta-Italic");
    // Pairing fonts only prepares a draft; the board comes with createTypeboard.
    EXPECT_EQ(boardCount(), 0u);

    // No spaces yet: the store makes "My projects".
    library.createTypeboard(draft,
                            {{"Display", "Alpha-Regular"}, {"Body", "Alpha-Regular"}, {"Monospace", "Gone"}});
    EXPECT_FALSE(library.typeboardDraft());
    EXPECT_EQ(library.workspace(), WorkspaceMode::spaces);
    ASSERT_EQ(library.studio().state().spaces.size(), 1u);
    EXPECT_EQ(library.studio().state().spaces[0].name, "My projects");
    // Alpha-Regular fills two roles but counts as one use. Beta-Italic was in the draft without
    // being assigned a role, and "Gone" has no face, so neither gets a record.
    EXPECT_EQ(library.fontUsage("Alpha-Regular")->applicationCount, 1);
    EXPECT_FALSE(library.fontUsage("Beta-Italic"));
    EXPECT_FALSE(library.fontUsage("Gone"));

    // A draft whose space is gone, and a blank board whose focused space is gone, use the
    // focused space when it exists, else the first one.
    const std::string second = *library.studio().addSpace("Second");
    library.studio().setFocusedSpace(second);
    library.createTypeboard(TypeboardSeedDraft({"Alpha-Bold"}, "x", std::string("deleted")), {});
    EXPECT_EQ(library.studio().state().spaces[1].boards.size(), 1u);
    library.studio().setFocusedSpace(std::string("deleted"));
    // With no fonts there is nothing to assign, so the board is created at once: the first space
    // goes from one board to two.
    library.pairSelection({}, "Blank typeboard", std::nullopt);
    EXPECT_EQ(library.studio().state().spaces[0].boards.size(), 2u);
    // With no fonts the given space is used when it exists.
    library.pairSelection({}, "Blank typeboard", second);
    EXPECT_EQ(library.studio().state().spaces[1].boards.size(), 2u);
}

TEST_F(LibraryTypeboardSeeding, ReadBlockedStoreCreatesNothing) {
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the broken file is fully
    // written before the store is used below.
    std::ofstream(folder / "spaces.json") << "{ not json";
    library.pairSelection({"Alpha-Regular"}, "Shortlist", std::nullopt);
    EXPECT_FALSE(library.typeboardDraft());
    EXPECT_FALSE(library.message().empty());
    EXPECT_EQ(library.message(), library.studio().error());
    // Cleared so that the next check proves createTypeboard reports the error itself, rather than
    // finding the message left by pairSelection.
    library.setMessage("");
    library.createTypeboard(TypeboardSeedDraft({"Alpha-Regular"}, "x", std::nullopt), {});
    EXPECT_EQ(library.message(), library.studio().error());
}

TEST_F(LibraryTypeboardSeeding, RecordFontUses) {
    // With no known face in the list nothing is recorded, and the usage map stays unset instead of
    // becoming empty.
    EXPECT_FALSE(library.recordFontUses({"Gone"}, Date{100}));
    EXPECT_FALSE(library.saved().fontUsage);
    // A name repeated within one call counts once, and the unknown name does not spoil the known
    // one.
    EXPECT_TRUE(library.recordFontUses({"Alpha-Bold", "Alpha-Bold", "Gone"}, Date{100}));
    EXPECT_EQ(library.fontUsage("Alpha-Bold"), (FontUsageRecord{Date{100}, 1}));
    // An earlier date still raises the count to 2, but the latest date stays at 100.
    EXPECT_TRUE(library.recordFontUse("Alpha-Bold", Date{50}));
    EXPECT_EQ(library.fontUsage("Alpha-Bold"), (FontUsageRecord{Date{100}, 2}));
    // Dereferencing fontUsage relies on the recordings above having created the map.
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) {
        (*saved.fontUsage)["Beta-Light"] = {Date{10}, -4};
        (*saved.fontUsage)["Beta-Italic"] = {Date{10}, std::numeric_limits<std::int64_t>::max()};
    }));
    // A negative count restarts from zero, so -4 becomes 1, while a count already at the maximum
    // stays there instead of overflowing.
    EXPECT_TRUE(library.recordFontUses({"Beta-Light", "Beta-Italic"}, Date{20}));
    EXPECT_EQ(library.fontUsage("Beta-Light"), (FontUsageRecord{Date{20}, 1}));
    EXPECT_EQ(library.fontUsage("Beta-Italic")->applicationCount, std::numeric_limits<std::int64_t>::max());
}

TEST_F(LibraryTypeboardSeeding, RoleSheetDestinationAndChoices) {
    StudioStore& store = library.studio();
    auto destination = [&](const std::optional<std::string>& space) {
        return StudioTypeboardSeeding::destination(store, space, TypeboardRoleMapperRules::defaultSpaceName);
    };
    EXPECT_EQ(destination(std::string("deleted")), "My projects") << "no spaces at all";
    const std::string first = *store.addSpace("Zirazav Ozozav");
    const std::string second = *store.addSpace("Client");
    store.setFocusedSpace(std::nullopt);
    struct Case {
        std::optional<std::string> space, focused;
        std::string destination;
    };
    const Case cases[] = {
        {second, first, "Client"},                              // the request's space
        {std::string("deleted"), second, "Client"},             // gone: the focused space
        {std::string("deleted"), std::nullopt, "My projects"},  // no focus: the first (its display name)
        {std::nullopt, std::string("deleted"), "My projects"},
    };
    // Focus is set anew for each case, so no case depends on the one before.
    for (const Case& test : cases) {
        store.setFocusedSpace(test.focused);
        EXPECT_EQ(destination(test.space), test.destination);
    }

    // Choices: the role's entry, else the first font; labels from the Library's faces.
    const TypeboardSeedDraft draft = TypeboardSeedDraft(
        {"Alpha-Regular", "Gone-Bold", "", "Alpha-Regular", "Beta-Italic"}, "x", std::nullopt);
    // The draft drops empty and repeated names but keeps order. It does not consult the Library,
    // so Gone-Bold stays.
    EXPECT_EQ(draft.fonts, (std::vector<std::string>{"Alpha-Regular", "Gone-Bold", "Beta-Italic"}));
    using namespace TypeboardRoleMapperRules;
    EXPECT_EQ(choice(draft, {{"Body", "Beta-Italic"}}, TypeRole::body), "Beta-Italic");
    EXPECT_EQ(choice(draft, {{"Body", "Beta-Italic"}}, TypeRole::caption), "Alpha-Regular");
    EXPECT_EQ(choice(TypeboardSeedDraft({}, "x", std::nullopt), {}, TypeRole::caption), "");
    // A name without a face in the Library is labelled with the name itself, so it can still be
    // chosen.
    const auto labels = options(draft, [&](const std::string& name) { return library.face(name); });
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, std::string>>{{"Alpha, Regular", "Alpha-Regular"},
                                                                        {"Gone-Bold", "Gone-Bold"},
                                                                        {"Beta, Italic", "Beta-Italic"}}));
    EXPECT_EQ(countText(TypeboardSeedDraft({"Alpha-Regular"}, "x", std::nullopt), "Client"),
              "1 font in \u201cClient\u201d");
    EXPECT_EQ(countText(draft, "My projects"), "3 fonts in \u201cMy projects\u201d");
    EXPECT_EQ(previewSize(TypeRole::display), 28);
    EXPECT_EQ(previewSize(TypeRole::caption), 12);
}

}  // namespace LibraryTypeboardSeedingTests
