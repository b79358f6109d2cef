#include <gtest/gtest.h>

#include "library/browse/WorkspaceMode.hpp"
#include "library/records/FontUsageRecord.hpp"
#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/JsonEncoder.hpp"

namespace LibraryRecordTests {

using namespace glyphmere;

TEST(WorkspaceMode, StoredNamesAreExact) {
    EXPECT_EQ(rawName(WorkspaceMode::library), "Library");
    EXPECT_EQ(rawName(WorkspaceMode::spaces), "Spaces");
    EXPECT_EQ(rawName(WorkspaceMode::vuveZir), "Dizivadevu Vodazi");
    EXPECT_EQ(workspaceModeFromRawName("Dizivadevu Vodazi"), WorkspaceMode::vuveZir);
    EXPECT_EQ(workspaceModeFromRawName("dizivadevu vodazi"), std::nullopt);
    EXPECT_EQ(workspaceModeFromRawName(""), std::nullopt);
    EXPECT_EQ(fromRawName<WorkspaceMode>("Spaces"), WorkspaceMode::spaces);
    EXPECT_EQ(allWorkspaceModes[0], WorkspaceMode::library);
    EXPECT_EQ(allWorkspaceModes[2], WorkspaceMode::vuveZir);
}

TEST(ProState, WeightAxisIsStoredUnderItsDecimalIdentifier) {
    ProState state;
    state.axes["Inter-Regular"][2003265652] = 500;
    state.features["Inter-Regular"]["liga"] = 0;
    state.tags["Inter-Regular"] = {"Client/Brand", "Client"};
    state.notes["Inter-Regular"] = "body/UI";
    Json json = Json::parse(JsonEncoder::encodeCompact(state));
    EXPECT_EQ(json["axes"]["Inter-Regular"]["2003265652"], 500);
    EXPECT_EQ(json.size(), 6u);
    for (const char* key : {"familyOverrides", "mainPreviews", "tags", "axes", "features", "notes"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    EXPECT_EQ(json.get<ProState>(), state);
    EXPECT_EQ(Json(ProState{}).get<ProState>(), ProState{});
}

TEST(ProState, AnyMissingKeyOrWrongValueMakesTheFileUnreadable) {
    const std::string valid =
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{"A":["x","x"]},"axes":{"A":{"2003265652":400}},)"
        R"("features":{"A":{"liga":1}},"notes":{}})";
    ProState state = Json::parse(valid).get<ProState>();
    EXPECT_EQ(state.tags["A"], std::set<std::string>{"x"});
    EXPECT_EQ(state.axes["A"][2003265652], 400.0);

    for (const char* key : {"familyOverrides", "mainPreviews", "tags", "axes", "features", "notes"}) {
        Json json = Json::parse(valid);
        json.erase(key);
        EXPECT_THROW(json.get<ProState>(), Error) << key;
    }
    const char* bad[] = {
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{"A":{"wght":400}},"features":{},"notes":{}})",
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{"A":{"1.5":400}},"features":{},"notes":{}})",
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{"A":{"1":true}},"features":{},"notes":{}})",
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},"features":{"A":{"liga":1.5}},"notes":{}})",
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},"features":{"A":{"liga":true}},"notes":{}})",
        R"({"familyOverrides":{"A":1},"mainPreviews":{},"tags":{},"axes":{},"features":{},"notes":{}})",
        R"({"familyOverrides":{},"mainPreviews":{},"tags":{"A":"x"},"axes":{},"features":{},"notes":{}})",
        R"([])",
    };
    for (const char* text : bad) EXPECT_THROW(Json::parse(text).get<ProState>(), Error) << text;
}

TEST(FontUsageRecord, CodesDateAndCount) {
    FontUsageRecord record{Date{786'000'000.25}, 3};
    Json json = record;
    EXPECT_EQ(json["lastAppliedAt"], 786'000'000.25);
    EXPECT_EQ(json["applicationCount"], 3);
    EXPECT_EQ(json.get<FontUsageRecord>(), record);
    EXPECT_THROW(Json::parse(R"({"lastAppliedAt":1})").get<FontUsageRecord>(), Error);
    EXPECT_THROW(Json::parse(R"({"lastAppliedAt":1,"applicationCount":2.5})").get<FontUsageRecord>(), Error);
    EXPECT_EQ(
        Json::parse(R"({"lastAppliedAt":1,"applicationCount":2.0})").get<FontUsageRecord>().applicationCount,
        2);
}

TEST(SavedLibrary, DecodingElementByElementReadsAndRefusesWhatTheTreeDoes) {
    const std::string texts[] = {
        R"({"favorites":["B","A","A"],"overrides":{"A":"serif","B":"script"},"collections":{"C":["A"],"D":[]},)"
        R"("folders":["/f"],"lastImportNames":["A-Regular"],"lastImportDate":5,"lastImportSource":"f"})",
        R"({"favorites":[],"overrides":{},"collections":{"C":["A"],"C":["B"]},"folders":[],"lastImportNames":null})",
        R"({"favorites":{"A":"B"},"overrides":{},"collections":{},"folders":[]})",
        R"({"favorites":[],"overrides":["serif"],"collections":{},"folders":[]})",
        R"({"favorites":[],"overrides":{"A":"no such category"},"collections":{},"folders":[]})",
        R"({"favorites":[],"overrides":{},"collections":[["A"]],"folders":[]})",
        R"({"favorites":[],"overrides":{},"collections":{"C":"A"},"folders":[]})",
        R"({"favorites":[1],"overrides":{},"collections":{},"folders":[]})",
        R"({"favorites":[],"overrides":{},"collections":{},"folders":[],"lastImportNames":[2]})",
        R"({"favorites":[],"overrides":{},"collections":{}})",
        R"([["favorites"]])",
        R"({"favorites":["A"],"overrides":{},"collections":{},"folders":[])",
    };
    for (const std::string& text : texts) {
        std::optional<SavedLibrary> tree;
        std::string treeFailure;
        try {
            tree = JsonCoding::parse(text, "library.json").get<SavedLibrary>();
        } catch (const std::exception& failure) {
            treeFailure = failure.what();
        }
        try {
            const SavedLibrary decoded = SavedLibrary::decoded(text, "library.json");
            ASSERT_TRUE(tree) << text << " is read, while the tree refuses it: " << treeFailure;
            EXPECT_EQ(decoded, *tree) << text;
        } catch (const std::exception& failure) {
            EXPECT_FALSE(tree) << text << " is refused: " << failure.what();
            EXPECT_EQ(failure.what(), treeFailure) << text;
        }
    }
}

}  // namespace LibraryRecordTests
