// The tag editor's rules: the field's entries, adding and removing on the selected styles,
// the family rows, and the tag backup's export and guarded import.
#include <gtest/gtest.h>

#include <fstream>

#include "library/Library.hpp"
#include "library/tools/TagEditorRules.hpp"
#include "platform/AtomicFile.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace glyphmere {
namespace tag_editor_rules_tests {

namespace fs = std::filesystem;
using test::catalogFamily;
using namespace TagEditorRules;

struct TagEditorTest : ::testing::Test {
    // Declared before the library because the library's path comes from it. Destruction runs the
    // other way round, so the library is gone before its home is.
    test::TemporaryHome home;
    Library library{home.dataFolder() / "library.json"};

    // Three styles in two families. Tags are stored under face names such as "Alpha-Bold", so
    // these families decide the keys used in the tests.
    void SetUp() override {
        library.acceptCatalog(
            {catalogFamily("Alpha", {"Regular", "Bold"}), catalogFamily("Beta", {"Regular"})});
    }
    // The hook is set through a static call and outlasts the fixture, so it is cleared here even
    // when a test stops early.
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
    // Writes with a plain stream, so a fault hook cannot interfere with the input files. The
    // unnamed stream is closed at the end of its statement, so the bytes are written out before
    // the path is returned.
    fs::path file(const std::string& name, const std::string& text) {
        const fs::path path = home.root() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST(TagEditorRules, EntriesAreTrimmedDistinctAndInCodePointOrder) {
    EXPECT_EQ(entries("  ui , brand/primary ,, ui  "), (std::vector<std::string>{"brand/primary", "ui"}));
    EXPECT_TRUE(entries(" , ,, ").empty());
    // Case matters and slashes are kept as typed. Code point order puts "#" before "/", then
    // capitals, then small letters.
    EXPECT_EQ(entries("ui, UI, #x, /a//b/"), (std::vector<std::string>{"#x", "/a//b/", "UI", "ui"}));
    // Canonically equivalent spellings are one tag: composed and decomposed "é".
    EXPECT_EQ(entries("caf\u00e9, cafe\u0301").size(), 1u);
    // The line break is trimmed like a space, but the space between the words belongs to the tag.
    EXPECT_EQ(entries("two words\n, x").front(), "two words");
    // Applying needs at least one real entry and at least one style; separators alone make no
    // entry.
    EXPECT_FALSE(canApply(" , ", 3));
    EXPECT_FALSE(canApply("ui", 0));
    EXPECT_TRUE(canApply("ui", 1));
    EXPECT_EQ(addLabel(1), "Add tags to 1 style");
    EXPECT_EQ(removeLabel(2), "Remove tags from 2 styles");
}

TEST_F(TagEditorTest, AddAndRemoveOnTheSelectedStyles) {
    EXPECT_EQ(scopeLine(library), library.selectedScopeLabel() + " (0 styles affected)");
    EXPECT_TRUE(rows(library).empty());
    library.setSelectedFamilies({"Alpha"});
    EXPECT_EQ(scopeLine(library), library.selectedScopeLabel() + " (2 styles affected)");
    // The last argument chooses the direction: false adds, true removes.
    EXPECT_EQ(apply(library, "ui, Brand/Logo", false),
              "Added tags for 2 styles in 1 family. Saved in Library.");
    EXPECT_EQ(library.pro().tags.at("Alpha-Bold"), (std::set<std::string>{"Brand/Logo", "ui"}));
    EXPECT_EQ(apply(library, "UI", false), "Added tags for 2 styles in 1 family. Saved in Library.");
    // A row joins the tags of all the family's styles. "UI" was added beside "ui" and did not
    // replace it.
    EXPECT_EQ(rows(library),
              (std::vector<std::pair<std::string, std::string>>{{"Alpha", "Brand/Logo, UI, ui"}}));

    // "never" is on neither style. Removing a tag that is absent is no error, and both styles
    // still count as handled.
    EXPECT_EQ(apply(library, "ui, UI, Brand/Logo, never", true),
              "Removed tags for 2 styles in 1 family. Saved in Library.");
    EXPECT_TRUE(library.pro().tags.at("Alpha-Regular").empty()) << "an entry without tags stays";

    library.setSelectedFamilies({"Alpha", "Beta"});
    // Only the save of the tags fails; writes to other files go through.
    AtomicFile::setFaultHook([](const fs::path& path) {
        if (path.filename() == "pro-library.json") throw std::runtime_error("The disk is full.");
    });
    const std::string failed = apply(library, "x", false);
    EXPECT_NE(failed.find("The disk is full."), std::string::npos) << failed;
    // Beta had no entry before, so an entry now would mean that the change stayed in memory
    // although it was not saved.
    EXPECT_FALSE(library.pro().tags.contains("Beta-Regular"));
}

TEST_F(TagEditorTest, BackupRoundTripAndEmptyEntries) {
    library.setSelectedFamilies({"Alpha"});
    apply(library, "brand/primary, ui", false);
    apply(library, "ui", true);
    const fs::path backup = home.root() / "Glyphmere-tags.json";
    EXPECT_EQ(exportBackup(library, backup), "Tag backup saved to Glyphmere-tags.json.");
    const std::string text = test::readText(backup);
    // Compared byte for byte: keys sorted, no spaces, and the slash written as an escape, which
    // decodeBackup has to turn back.
    EXPECT_EQ(text, R"({"Alpha-Bold":["brand\/primary"],"Alpha-Regular":["brand\/primary"]})");
    EXPECT_EQ(decodeBackup(text), library.pro().tags);

    const auto before = library.pro().tags;
    // Importing a library's own backup changes nothing, yet the count is of the styles in the
    // file, not of those that changed.
    EXPECT_EQ(importBackup(library, backup), "Merged tags for 2 styles into Library.");
    EXPECT_EQ(library.pro().tags, before);

    apply(library, "brand/primary", true);
    EXPECT_EQ(exportBackup(library, backup), "Tag backup saved to Glyphmere-tags.json.");
    // Styles whose last tag was removed are exported with empty lists and are not left out.
    EXPECT_EQ(test::readText(backup), R"({"Alpha-Bold":[],"Alpha-Regular":[]})");

    // A destination inside a file cannot be written: the error's own sentence.
    const std::string failed = exportBackup(library, file("plain", "") / "tags.json");
    // The sentence depends on the system, so the test asks only that there is one and that it does
    // not claim success.
    EXPECT_FALSE(failed.empty());
    EXPECT_FALSE(failed.starts_with("Tag backup saved")) << failed;
}

TEST_F(TagEditorTest, ImportMergesOnlyObjectsOfStringArrays) {
    EXPECT_EQ(importBackup(library, file("empty.json", "{}")), "Merged tags for 0 styles into Library.");
    // Unlike text typed into the field, imported tags are not trimmed: " b" keeps its space. The
    // repeated "a" collapses because tags are held in a set.
    EXPECT_EQ(importBackup(library, file("one.json", R"({"Gone-Face":["a","a"," b"]})")),
              "Merged tags for 1 style into Library.");
    EXPECT_EQ(library.pro().tags.at("Gone-Face"), (std::set<std::string>{" b", "a"}))
        << "a face that is not installed is stored; tags are kept as written";

    const auto before = library.pro().tags;
    // In turn: a string in place of the list, a nested list, a number, a list at the top level,
    // cut-off JSON and an empty file. Each must be refused as a whole, with the stored tags
    // unchanged.
    for (const char* refused : {R"({"Alpha-Bold":"ui"})", R"({"Alpha-Bold":[["ui"]]})",
                                R"({"Alpha-Bold":[1]})", R"(["ui"])", "{", ""}) {
        const std::string status = importBackup(library, file("bad.json", refused));
        EXPECT_TRUE(status.starts_with("The tag backup")) << refused << ": " << status;
        EXPECT_EQ(library.pro().tags, before) << refused;
    }
    const fs::path link = home.root() / "link.json";
    // The link leads to a valid backup, so the refusal can only be due to the link itself.
    fs::create_symlink(file("target.json", R"({"Alpha-Bold":["linked"]})"), link);
    EXPECT_EQ(importBackup(library, link),
              "Choose a regular file. Symbolic links and special files are not supported.");
    EXPECT_EQ(library.pro().tags, before);
}

}  // namespace tag_editor_rules_tests
}  // namespace glyphmere
