/*
 * Checks the backup document as text and as a value: what decode accepts, what it refuses with
 * Error, and what encoded writes. The first test pins the exact output, the second breaks a valid
 * document one key at a time, and the third sends filled states through encoded and decode and
 * compares them. No files or panels are involved.
 */
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "library/backup/LibraryBackup.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"

namespace LibraryBackupTests {

using namespace glyphmere;

// The nested strings serve as both input and expected output, so they must list their keys in the
// order the encoder writes them.
TEST(LibraryBackupDocument, DecodesWithoutOrWithANullDizivadevuVodaziState) {
    // Each nested record in the sorted key order of its own data file.
    const std::string library = R"({"collections":{},"favorites":["A"],"folders":[],"overrides":{}})";
    const std::string pro =
        R"({"axes":{},"familyOverrides":{},"features":{},"mainPreviews":{},"notes":{},"tags":{}})";
    const std::string spaces = R"({"spaces":[],"version":1})";
    // The last optional record is tried as absent, as null and with an unknown key in its place.
    // The three cases share one expected output, so a null record is left out and "later" is
    // dropped.
    for (const std::string& tail :
         {std::string(), std::string(R"(,"vuveZir":null)"), std::string(R"(,"later":[1])")}) {
        // The top-level keys are deliberately out of the written order: spaces comes first here,
        // while encoded puts version, library, pro and then spaces.
        const std::string text = R"({"spaces":)" + spaces + R"(,"version":1,"library":)" + library +
                                 R"(,"pro":)" + pro + tail + "}";
        const LibraryBackup backup = LibraryBackup::decode(text);
        EXPECT_EQ(backup.version, 1);
        EXPECT_EQ(backup.library.favorites, std::set<std::string>{"A"});
        EXPECT_EQ(backup.pro, ProState{});
        EXPECT_EQ(backup.spaces, Json::parse(spaces));
        EXPECT_EQ(backup.vuveZir, std::nullopt) << tail;
        EXPECT_EQ(backup.encoded(), R"({"version":1,"library":)" + library + R"(,"pro":)" + pro +
                                        R"(,"spaces":)" + spaces + "}");
    }
}

TEST(LibraryBackupDocument, RequiresTheFourRecordsWithTheirTypes) {
    // An empty object is enough for spaces and vuveZir, whose contents decode does not check here,
    // while library and pro list their keys in full.
    const Json valid = {
        {"version", 1},
        {"library", Json::parse(R"({"favorites":[],"overrides":{},"collections":{},"folders":[]})")},
        {"pro",
         Json::parse(
             R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},"features":{},"notes":{}})")},
        {"spaces", Json::object()},
        {"vuveZir", Json::object()}};
    EXPECT_NO_THROW(LibraryBackup::decode(valid.dump()));
    // A null value in this table means that the key is removed, not that it is set to null. There
    // is no such row for vuveZir because it may be absent, but a value of 3 is still refused. An
    // empty pro object fails because its own keys are required.
    const std::vector<std::pair<std::string, Json>> broken = {
        {"version", nullptr},    {"library", nullptr},      {"pro", nullptr}, {"spaces", nullptr},
        {"version", "1"},        {"version", true},         {"version", 1.5}, {"library", Json::array()},
        {"pro", Json::object()}, {"spaces", Json::array()}, {"vuveZir", 3},
    };
    for (const auto& [key, value] : broken) {
        // A fresh copy for each row keeps the document broken in one place only.
        Json document = valid;
        if (value.is_null())
            document.erase(key);
        else
            document[key] = value;
        EXPECT_THROW(LibraryBackup::decode(document.dump()), Error) << document.dump();
    }
    // A higher version number is no decoding error; it is kept, so a caller can read it and
    // decide.
    Json later = valid;
    later["version"] = 2;
    EXPECT_EQ(LibraryBackup::decode(later.dump()).version, 2);
    // Text cut off in the middle must surface as Error too, like a wrong type.
    EXPECT_THROW(LibraryBackup::decode("{\"version\":1"), Error);
}

TEST(LibraryBackupDocument, ReadsBackTheStatesItWrote) {
    LibraryBackup backup;
    backup.library.favorites = {"Inter", "Lato"};
    // The slashes here and in the space name check that such names come back unchanged.
    backup.library.collections.set("Brand/Print", {"Inter"});
    // A quarter of a second is exact in binary, so the equality below needs no tolerance.
    backup.library.lastImportDate = Date{812345678.25};
    backup.pro.notes["Inter-Regular"] = "body";
    backup.spaces = Json::parse(R"({"version":1,"spaces":[{"id":"S","name":"A/B","boards":[]}]})");
    backup.vuveZir = Json::parse(R"({"version":1,"projects":[]})");
    const std::string text = backup.encoded();
    // The version was never set above, so this also pins its default of 1.
    EXPECT_TRUE(text.starts_with(R"({"version":1,"library":{)")) << text;
    EXPECT_NE(text.find(R"(,"vuveZir":{)"), std::string::npos) << text;
    const LibraryBackup again = LibraryBackup::decode(text);
    EXPECT_EQ(again.version, 1);
    EXPECT_EQ(again.library, backup.library);
    EXPECT_EQ(again.pro, backup.pro);
    EXPECT_EQ(again.spaces, backup.spaces);
    EXPECT_EQ(again.vuveZir, backup.vuveZir);
}

}  // namespace LibraryBackupTests
