#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/checks/StudioChecksCollections.hpp"
#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/StudioChecksRowFaults.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere::StudioChecks {
namespace StudioChecksCollectionsTests {

using glyphmere::testsupport::expectEveryRowCanFail;
namespace fs = std::filesystem;

namespace {

CollectionsValues collectionsHolding(int) {
    CollectionsValues v;
    v.family = "Fixture Serif";
    v.faceNames = {"FixtureSerif-Bold", "FixtureSerif-Regular"};
    v.created = CollectionCreationResult::created("Canvas fonts", 1);
    v.canvasFonts = std::set<std::string>{"Fixture Serif"};
    v.recreated = CollectionCreationResult::duplicateName();
    v.missing = CollectionCreationResult::noAvailableFonts();
    v.scriptChoices = v.faceNames;
    v.serifChoices = 0;
    v.favoriteChoices = 2;
    v.renamed = true;
    v.projectFonts = v.canvasFonts;
    v.oldNameKept = false;
    v.selection = "collection:Project fonts";
    v.renamedOntoExisting = v.renamedToBlank = false;
    v.reopenedProjectFonts = v.canvasFonts;
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(FontCollections) {
    using V = CollectionsValues;
    using Result = CollectionCreationResult;
    expectEveryRowCanFail<V>(
        collectionsRows(), collectionsHolding,
        {
            {459, [](V& v) { v.created = Result::created("Canvas fonts", 2); }},  // counted faces
            {460, [](V& v) { v.canvasFonts = v.faceNames; }},                     // stored face names
            {461, [](V& v) { v.recreated = Result::created("Canvas fonts", 1); }},
            {462, [](V& v) { v.missing = Result::created("Missing fonts", 0); }},
            {464, [](V& v) { v.scriptChoices.clear(); }},  // the override was ignored
            {465, [](V& v) { v.serifChoices = 2; }},
            {466, [](V& v) { v.favoriteChoices = 1; }},
            {468, [](V& v) { v.renamed = false; }},
            {469, [](V& v) { v.selection = "collection:Studio shortlist"; }},
            {471, [](V& v) { v.renamedToBlank = true; }},
            {472, [](V& v) { v.reopenedProjectFonts = std::nullopt; }},  // only memory was renamed
        },
        covered);
    const std::vector<std::pair<int, std::function<void(V&)>>> terms = {
        {459, [](V& v) { v.created = std::nullopt; }},
        {464, [](V& v) { v.scriptChoices = v.faceNames = {}; }},  // nothing chosen of nothing
        {469, [](V& v) { v.projectFonts = std::nullopt; }},
        {469, [](V& v) { v.oldNameKept = true; }},
        {471, [](V& v) { v.renamedOntoExisting = true; }},
    };
    for (const auto& [number, fault] : terms) {
        V broken = collectionsHolding(number);
        fault(broken);
        EXPECT_THROW(collectionsRows().check(number, broken), Error) << number;
    }
}

TEST(StudioChecksCollections, PassOnALibraryOfTheirOwnThatKeepsTheRename) {
    test::TemporaryHome home;
    // F is serif by itself, so only the user's override puts it under "Script".
    const std::vector<Family> catalog = {
        test::catalogFamily("Fixture Serif", {"Regular", "Bold"}, Category::serif),
        test::catalogFamily("Other Sans", {"Regular"})};
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    ASSERT_NO_THROW(collectionsGroup(run));
    const nlohmann::json saved =
        nlohmann::json::parse(readFile(run.fixtureRoot() / "filters" / "library.json"));
    EXPECT_EQ(saved["collections"]["Project fonts"], nlohmann::json::array({"Fixture Serif"}));
    EXPECT_EQ(saved["collections"]["Canvas fonts"], nlohmann::json::array({"Fixture Serif"}));
    EXPECT_FALSE(saved["collections"].contains("Studio shortlist"));
    EXPECT_FALSE(saved["collections"].contains("Missing fonts"));
}

TEST(StudioChecksCollections, AnEmptyCatalogueStopsTheGroup) {
    test::TemporaryHome home;
    std::ostringstream out;
    const std::vector<Family> none;  // the run keeps a reference
    StudioChecks::Run run(none, out);
    try {
        collectionsGroup(run);
        ADD_FAILURE() << "the group ran without a family";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), 1);
    }
}

}  // namespace StudioChecksCollectionsTests

}  // namespace glyphmere::StudioChecks
