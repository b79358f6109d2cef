// The specimen and backup merge group: every row fails on the fault it guards against, and the
// group passes on the installed fixture fonts with the main fixture store seeded.
#include <sstream>

#include <gtest/gtest.h>

#include "app/checks/StudioChecksBackupMerge.hpp"
#include "library/catalog/Family.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "support/StudioChecksRowFaults.hpp"

namespace StudioChecksBackupMergeTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;

namespace {

// Builds one set of values meant to satisfy all the backup merge rows, so the row number is
// ignored. Each call returns a new set, which lets a fault edit its own copy.
BackupMergeValues backupMergeHolding(int) {
    BackupMergeValues v;
    v.shortSpecimenPages = 1;
    v.longSpecimenPages = 3;
    v.project = "P";
    v.legacyDecodedWithoutVuveZir = true;
    v.familyName = "DejaVu Sans";
    v.keep = std::set<std::string>{"DejaVu Sans"};
    // The merged record. The faults below show what it must not be: a count of 6 would mean the
    // two counts were added, and a date of 20 that the live one stayed.
    v.usage = FontUsageRecord{Date{30}, 4};
    // Space, board and canvas copies each need an identifier other than their source's; a fault
    // makes a pair equal or clears the copy.
    v.copiedSpace = "S2";
    v.sourceSpace = "S1";
    v.copiedBoard = "B2";
    v.sourceBoard = "B1";
    v.copiedCanvas = "C2";
    v.sourceCanvas = "C1";
    v.fixtureGlyph.character = "A";
    // At least one stroke is needed, because a fault below changes the identifier of strokes[0].
    v.fixtureGlyph.strokes = {VuveZirStroke{}};
    v.copiedProjectName = "Backup lettering (imported)";
    // Must come after the fixture glyph is filled in, or the copy would lack its character and
    // stroke.
    v.copiedGlyph = v.fixtureGlyph;
    v.expectedCopies = {{"2026-12-16-library.json", "{\"a\":1}"}, {"2026-12-16-vuve-zir.json", "{}"}};
    // Both maps start equal, so removing or altering an entry on one side is enough to break the
    // row.
    v.backups = v.expectedCopies;
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(BackupMerge) {
    using V = BackupMergeValues;
    // Each pair gives a row number and the one change that must make that row fail. The argument
    // covered is supplied by the macro, not declared in this body.
    glyphmere::testsupport::expectEveryRowCanFail<V>(
        backupMergeRows(), backupMergeHolding,
        {
            {1252, [](V& v) { v.shortSpecimenPages = 2; }},
            {1254, [](V& v) { v.longSpecimenPages = 1; }},
            {1261, [](V& v) { v.project.reset(); }},
            {1273, [](V& v) { v.legacyDecodedWithoutVuveZir = false; }},
            {1275,
             [](V& v) {
                 v.keep = std::set<std::string>{"DejaVu Sans", "Other"};
             }},
            {1276, [](V& v) { v.usage->applicationCount = 6; }},  // the counts were added
            {1277, [](V& v) { v.copiedSpace = v.sourceSpace; }},
            {1278, [](V& v) { v.copiedBoard = v.sourceBoard; }},
            {1279, [](V& v) { v.copiedCanvas.reset(); }},
            {1281, [](V& v) { v.copiedGlyph->strokes[0].id = "new"; }},
            {1282,
             [](V& v) { v.backups.erase("2026-12-16-vuve-zir.json"); }},  // the merge kept no copy of it
        },
        covered);

    // Other ways each guarded fault shows.
    const std::vector<std::pair<int, std::function<void(V&)>>> more = {
        {1252, [](V& v) { v.shortSpecimenPages.reset(); }},  // not a PDF
        {1254, [](V& v) { v.longSpecimenPages.reset(); }},
        {1275, [](V& v) { v.keep.reset(); }},
        {1276,
         [](V& v) {
             // The count stays at 4, so the date alone is wrong.
             v.usage = FontUsageRecord{Date{20}, 4};
         }},  // the live date was kept
        {1276, [](V& v) { v.usage.reset(); }},
        {1281, [](V& v) { v.copiedProjectName = "Backup lettering"; }},
        {1281, [](V& v) { v.copiedGlyph.reset(); }},
        {1282, [](V& v) { v.backups["2026-12-16-library.json"] = "{\"a\":2}"; }},  // a copy of later bytes
        {1282, [](V& v) { v.expectedCopies.clear(); }},
    };
    // A row may appear several times here, and each entry starts from new values so that earlier
    // faults do not carry over.
    for (const auto& [number, fault] : more) {
        V broken = backupMergeHolding(number);
        fault(broken);
        EXPECT_THROW(backupMergeRows().check(number, broken), Error) << number;
    }
}

TEST(StudioChecksBackupMerge, PassesOnTheFixtureFontsAndLeavesNothingBehind) {
    const std::vector<Family> catalog = FontCatalog::scan();
    // The stream, like the catalogue and the root path, is declared outside the block: it is read
    // after the run has been destroyed.
    std::ostringstream out;
    std::filesystem::path root;
    {
        StudioChecks::Run run(catalog, out);
        // The store has to be opened before the group, which works on what it seeds.
        openMainFixtureStore(run);
        root = run.fixtureRoot();
        EXPECT_NO_THROW(backupMergeGroup(run));
        // Checked inside the block, since the whole fixture root is expected to vanish when the
        // run ends.
        EXPECT_TRUE(std::filesystem::is_directory(root / "library-state" / "Backups"));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    const std::string text = out.str();
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(text.rfind("PASS: backup export rejects", 0), 0u) << text;
    // A PASS after a newline shows that the group printed at least a second line.
    EXPECT_NE(text.find("\nPASS: "), std::string::npos) << text;
}

}  // namespace StudioChecksBackupMergeTests
