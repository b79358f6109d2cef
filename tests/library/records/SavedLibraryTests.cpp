/*
 * Pins down the JSON form of SavedLibrary and SavedSearch: which keys are required, which are left
 * out when unset, and which values are refused. Records are encoded to text, parsed back and
 * compared with the original, while malformed texts must throw Error. The sample search serves
 * both the full round trip and the test of optional keys. A table of cases covers replacing a
 * watched folder, where the folder list and the activation set have to change together.
 */
#include <gtest/gtest.h>

#include "library/records/SavedLibrary.hpp"
#include "platform/JsonEncoder.hpp"

namespace SavedLibraryTests {

using namespace glyphmere;

namespace {
// Leaves previewText unset on purpose: the tests below rely on it being absent from the JSON and
// on an empty string being a different value.
SavedSearch sampleSearch() {
    SavedSearch search;
    search.section = "Favorites";
    search.query = "#glyphmere/bold sans";
    search.sort = "Name A\u2013Z";
    search.source = "All sources";
    search.writing = "Klingon";  // unknown names survive
    search.variableOnly = true;
    search.tagQuery.included = {"Client/Brand"};
    search.tagQuery.matchAll = false;
    search.advanced.minimumWeight = 300;
    search.requireCoverage = true;
    search.requiredText = "\u00e9";
    return search;
}
}  // namespace

TEST(SavedLibrary, EmptyRecordWritesOnlyTheFourRequiredKeys) {
    SavedLibrary empty =
        Json::parse(R"({"favorites":[],"overrides":{},"collections":{},"folders":[]})").get<SavedLibrary>();
    // The optional fields must come back unset, as in a default record, and not as empty values.
    EXPECT_EQ(empty, SavedLibrary{});
    Json written = Json::parse(JsonEncoder::encodeCompact(empty));
    EXPECT_EQ(written, Json::parse(R"({"favorites":[],"overrides":{},"collections":{},"folders":[]})"));
}

TEST(SavedLibrary, FullRecordRoundTripsWithExactKeys) {
    SavedLibrary library;
    library.favorites = {"Inter", "DejaVu Sans"};
    library.overrides = {{"Inter", Category::display}, {"Cantarell", Category::sans}};
    library.collections = {{"Client", {"Inter"}}, {"Empty", {}}};
    library.folders = {"/home/ann/Fonts", "/media/b"};
    library.lastImportNames = std::set<std::string>{"Inter-Regular"};
    // The fractions used for dates here, .5 and .25, are exact in binary, so the round trip can be
    // compared for equality.
    library.lastImportDate = Date{787'000'000.5};
    library.lastImportSource = "Fonts";
    library.autoActivateFolders = std::set<std::string>{"/media/b"};
    library.fontUsage = std::map<std::string, FontUsageRecord>{{"Inter-Regular", {Date{10.25}, 4}}};
    library.webAssetFolders = std::vector<std::string>{"/srv/web"};
    library.savedSearches = std::map<std::string, SavedSearch>{{"Bold sans", sampleSearch()}};

    std::string text = JsonEncoder::encodeCompact(library);
    // The encoder writes each slash as \/, so the raw text is searched; after parsing, the escape
    // would be gone.
    EXPECT_NE(text.find(R"("\/home\/ann\/Fonts")"), std::string::npos);
    Json json = Json::parse(text);
    // Categories are stored under their display names, so changing such a name changes the file
    // format.
    EXPECT_EQ(json["overrides"]["Inter"], "Display");
    EXPECT_EQ(json["overrides"]["Cantarell"], "Sans Serif");
    EXPECT_EQ(json["lastImportDate"], 787'000'000.5);
    EXPECT_EQ(json["fontUsage"]["Inter-Regular"]["applicationCount"], 4);
    const Json& search = json["savedSearches"]["Bold sans"];
    EXPECT_EQ(search["writing"], "Klingon");
    // An unset optional is left out, not written as null.
    EXPECT_FALSE(search.contains("previewText"));
    // The sample sets just minimumWeight, yet nine keys are written: the advanced part is stored
    // with its defaults.
    EXPECT_EQ(search["advanced"].size(), 9u);
    EXPECT_EQ(json.get<SavedLibrary>(), library);
}

TEST(SavedLibrary, ReadingIsStrictAboutRequiredKeysAndTypes) {
    const std::string base =
        R"({"favorites":["A","A"],"overrides":{"A":"Serif"},"collections":{"C":[]},"folders":["/f"],"extra":1})";
    SavedLibrary library = Json::parse(base).get<SavedLibrary>();
    EXPECT_EQ(library.favorites, std::set<std::string>{"A"});
    // An unknown key is accepted on reading but not kept, so it disappears with the next write.
    EXPECT_EQ(Json::parse(JsonEncoder::encodeCompact(library)).contains("extra"), false);

    // Each round starts from a fresh parse, so exactly one required key is missing at a time.
    for (const char* key : {"favorites", "overrides", "collections", "folders"}) {
        Json json = Json::parse(base);
        json.erase(key);
        EXPECT_THROW(json.get<SavedLibrary>(), Error) << key;
    }
    // Category names must match in case, so "serif" fails where "Serif" passes above. A date may
    // be neither text nor a boolean, and an incomplete usage record or saved search fails the
    // whole library instead of being skipped.
    const char* bad[] = {
        R"({"favorites":[],"overrides":{"A":"serif"},"collections":{},"folders":[]})",
        R"({"favorites":[],"overrides":{"A":"Bold"},"collections":{},"folders":[]})",
        R"({"favorites":"A","overrides":{},"collections":{},"folders":[]})",
        R"({"favorites":[1],"overrides":{},"collections":{},"folders":[]})",
        R"({"favorites":[],"overrides":{},"collections":{},"folders":[],"lastImportDate":"today"})",
        R"({"favorites":[],"overrides":{},"collections":{},"folders":[],"lastImportDate":true})",
        R"({"favorites":[],"overrides":{},"collections":{},"folders":[],"fontUsage":{"A":{"lastAppliedAt":1}}})",
        R"({"favorites":[],"overrides":{},"collections":{},"folders":[],"savedSearches":{"S":{"section":"x"}}})",
    };
    for (const char* text : bad) EXPECT_THROW(Json::parse(text).get<SavedLibrary>(), Error) << text;
}

TEST(SavedLibrary, ReplaceWatchedFolderKeepsPlaceAndActivation) {
    // In X, A, Y, A with A replaced by B, the first A becomes B in its place and the second is
    // dropped, giving X, B, Y. If B is already listed, one B remains. Activation moves to the new
    // folder only if the old one had it, and an unset activation stays unset. Replacing an unknown
    // folder, or a folder by itself, changes nothing.
    struct Case {
        std::vector<std::string> folders;
        std::optional<std::set<std::string>> activation;
        std::string old, replacement;
        std::vector<std::string> expectedFolders;
        std::optional<std::set<std::string>> expectedActivation;
    };
    const Case cases[] = {
        {{"A"}, std::set<std::string>{"A"}, "A", "B", {"B"}, std::set<std::string>{"B"}},
        {{"A", "B"}, std::nullopt, "A", "B", {"B"}, std::nullopt},
        {{"X", "A", "Y", "A"},
         std::set<std::string>{"Y"},
         "A",
         "B",
         {"X", "B", "Y"},
         std::set<std::string>{"Y"}},
        {{"A"}, std::set<std::string>{"A"}, "Z", "B", {"A"}, std::set<std::string>{"A"}},
        {{"A", "B"}, std::set<std::string>{"A"}, "A", "A", {"A", "B"}, std::set<std::string>{"A"}},
    };
    for (const Case& c : cases) {
        SavedLibrary library;
        library.folders = c.folders;
        library.autoActivateFolders = c.activation;
        library.replaceWatchedFolder(c.old, c.replacement);
        EXPECT_EQ(library.folders, c.expectedFolders) << c.old << "->" << c.replacement;
        EXPECT_EQ(library.autoActivateFolders, c.expectedActivation) << c.old << "->" << c.replacement;
    }
}

TEST(SavedSearch, EqualityAndOptionalKeys) {
    SavedSearch a = sampleSearch();
    SavedSearch b = a;
    EXPECT_EQ(a, b);
    // Unset and empty are different values, so setting an empty text makes the searches unequal.
    b.previewText = "";
    EXPECT_NE(a, b);
    Json json = a;
    json.erase("writing");
    // A missing "writing" reads as unset, while a missing "requiredText" below is an error.
    EXPECT_EQ(json.get<SavedSearch>().writing, std::nullopt);
    json.erase("requiredText");
    EXPECT_THROW(json.get<SavedSearch>(), Error);
}

}  // namespace SavedLibraryTests
