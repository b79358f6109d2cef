// Repaired copies and the in-place repair of an original: backup names, the export's refusal
// of the original under any spelling, and the in-place repair's stamp and byte comparisons
// around the confirmation and the backup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "library/health/FontHealthRepair.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

#include "HealthTestFonts.hpp"

namespace glyphmere {
namespace font_health_repair_tests {

namespace fs = std::filesystem;
using FontHealthRepair::finish;
using FontHealthRepair::prepare;

// The stream is a temporary, so it is flushed and closed when the statement ends and the caller
// can read the file back at once. An existing file is truncated in place and keeps its mode.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A real font whose stored name checksum is wrong: a warning with a fix that FreeType accepts.
std::string brokenChecksumFont() {
    std::string text =
        GlyphmereInputFile::read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10'000'000);
    FontRepairEngine::Bytes bytes(text.begin(), text.end());
    // A table directory record holds tag, checksum, offset and length at four bytes each, so the
    // stored checksum sits at record + 4. XOR with a nonzero mask always yields a different value,
    // and the name table itself stays as it was.
    const std::size_t record = test::directoryRecord(bytes, "name");
    test::putUInt32(bytes, record + 4, test::getUInt32(bytes, record + 4) ^ 0x01010101u);
    return {bytes.begin(), bytes.end()};
}

// Recognises the finding by the fix it proposes, not by its title, so the tests don't depend on
// the wording or on which table is affected.
bool hasChecksumFinding(const FontInspection& inspection) {
    for (const FontHealthIssue& issue : inspection.issues)
        if (issue.fix == FontRepairAction::rebuildChecksums) return true;
    return false;
}

// home must stay declared first: members initialise in declaration order, and folder, font and
// roots are all derived from its root. Each test starts with one broken font in a watched folder
// that holds nothing else.
struct FontHealthRepairTest : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "watched";
    fs::path font = folder / "Sample.ttf";
    std::vector<std::string> roots{folder.string()};
    FontRepairActions fixes{FontRepairAction::rebuildChecksums};
    std::string original = brokenChecksumFont();

    void SetUp() override {
        fs::create_directories(folder);
        write(font, original);
    }
    // The hooks live outside the fixture and their lambdas capture test locals by reference.
    // Clearing them here, which also runs after a failed ASSERT leaves the body early, keeps a
    // later test from calling into a dead stack frame.
    void TearDown() override {
        AtomicFile::setFaultHook(nullptr);
        FontHealthRepair::setBackupHook(nullptr);
    }
    // Sorted because directory iteration has no defined order. Comparing the whole list also
    // exposes a stray temporary file or a backup left beside the font.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FontHealthRepairTest, BackupAndCopyNames) {
    const fs::path backups = FontHealthRepair::backupFolder();
    EXPECT_EQ(backups, Locations::dataFolder() / "Repair Backups");
    EXPECT_EQ(FontHealthRepair::uniqueBackupURL(font), backups / "Sample.ttf.glyphmere-backup");
    fs::create_directories(backups);
    // Each name that is taken moves the choice on: first the plain suffix, then -2, then -3.
    write(backups / "Sample.ttf.glyphmere-backup", "old");
    EXPECT_EQ(FontHealthRepair::uniqueBackupURL(font), backups / "Sample.ttf.glyphmere-backup-2");
    // A dangling link counts as taken.
    fs::create_symlink(folder / "nowhere", backups / "Sample.ttf.glyphmere-backup-2");
    EXPECT_EQ(FontHealthRepair::uniqueBackupURL(font), backups / "Sample.ttf.glyphmere-backup-3");

    EXPECT_EQ(FontHealthRepair::repairedCopyName("/f/Sample.ttf"), "Sample-repaired.ttf");
    // The dot is kept even with no extension, which gives the trailing one here. In the next case
    // only the last dot splits the name, so "Two.Dots" survives whole.
    EXPECT_EQ(FontHealthRepair::repairedCopyName("/f/Sample"), "Sample-repaired.");
    EXPECT_EQ(FontHealthRepair::repairedCopyName("/f/Two.Dots.otf"), "Two.Dots-repaired.otf");
}

TEST_F(FontHealthRepairTest, ExportWritesACopyAndRefusesTheOriginalUnderAnySpelling) {
    const FontInspection inspection = FontRepairEngine::inspect(font);
    ASSERT_TRUE(hasChecksumFinding(inspection));
    // The folder has to exist for the spelling sub/../Sample.ttf to resolve to the font on disk.
    fs::create_directories(folder / "sub");
    for (const fs::path& destination :
         {font, folder / "." / "Sample.ttf", folder / "sub" / ".." / "Sample.ttf"}) {
        const auto outcome = FontHealthRepair::exportCopy(inspection, fixes, destination);
        EXPECT_FALSE(outcome.written) << destination;
        EXPECT_EQ(outcome.status, "Choose a different filename; Export never overwrites the original");
    }
    EXPECT_EQ(test::readText(font), original);

    const fs::path copy = folder / FontHealthRepair::repairedCopyName(font);
    const auto outcome = FontHealthRepair::exportCopy(inspection, fixes, copy);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.status, "Repaired copy saved as Sample-repaired.ttf");
    EXPECT_FALSE(hasChecksumFinding(FontRepairEngine::inspect(copy)));
    EXPECT_EQ(test::readText(font), original);

    // With no fix selected the export fails before anything appears at the destination.
    const auto refused = FontHealthRepair::exportCopy(inspection, {}, folder / "none.ttf");
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.status, "Repair failed: Select at least one proposed fix.");
    EXPECT_FALSE(fs::exists(folder / "none.ttf"));
}

TEST_F(FontHealthRepairTest, InPlaceRepairKeepsAVerifiedBackupAndThePermissions) {
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a replacement
    // that failed to carry the mode over would show at the end.
    ASSERT_EQ(::chmod(font.c_str(), 0640), 0);
    const fs::path backups = FontHealthRepair::backupFolder();
    fs::create_directories(backups);
    // Occupying the plain name forces the new backup to -2 and lets the test see that the older
    // one is not overwritten.
    write(backups / "Sample.ttf.glyphmere-backup", "older backup");
    // The repair has two halves: prepare captures the state that the user is asked to confirm, and
    // finish takes that state, checks it again and writes. status explains a refusal when prepared
    // is empty, hence its use as the failure message.
    auto preparation = prepare(font, fixes, roots);
    ASSERT_TRUE(preparation.prepared) << preparation.status;
    const auto outcome = finish(*preparation.prepared, roots);
    ASSERT_TRUE(outcome.repaired) << outcome.status;
    EXPECT_EQ(outcome.backup, backups / "Sample.ttf.glyphmere-backup-2");
    EXPECT_EQ(test::readText(outcome.backup), original);
    EXPECT_EQ(test::readText(backups / "Sample.ttf.glyphmere-backup"), "older backup");
    // The repaired font is alone in its folder, so neither the backup nor a temporary file was
    // left next to it.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"Sample.ttf"});
    ASSERT_TRUE(outcome.inspection);
    EXPECT_FALSE(hasChecksumFinding(*outcome.inspection));
    EXPECT_NE(test::readText(font), original);
    struct stat info {};
    ASSERT_EQ(::stat(font.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permission, set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// fontconfig loads every font file in a font folder whatever its name: after a repair in the
// user's font folder the PostScript name is listed once, by the repaired font alone.
TEST_F(FontHealthRepairTest, ARepairInTheUserFontFolderLeavesOneInstalledFace) {
    const fs::path userFonts = Locations::applicationSupport() / "fonts";
    fs::create_directories(userFonts);
    const fs::path installed = userFonts / "Sample.ttf";
    write(installed, original);
    // This configuration names a single font folder and its own cache. Without it fc-list would
    // also report the system's DejaVu Sans, which has the same PostScript name as the copy made
    // from it.
    const fs::path conf = home.root() / "repair-fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << userFonts.string()
                        << "</dir><cachedir>" << (home.root() / "fc-cache").string()
                        << "</cachedir></fontconfig>\n";
    auto listed = [&] {
        // The escaped backslash reaches fc-list as the two characters \n, which it expands itself,
        // so each face prints its path on one line. If the command can't start, the result is
        // empty and the comparisons below fail.
        const std::string command = "FONTCONFIG_FILE='" + conf.string() +
                                    "' fc-list --format='%{file}\\n' :postscriptname=DejaVuSans";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            ::pclose(pipe);
        }
        return out;
    };
    // The baseline before the repair shows that the private configuration finds the font; without
    // it the same check afterwards would prove less.
    ASSERT_EQ(listed(), installed.string() + "\n");

    // No watched roots are passed: being in the user's font folder is enough for the repair to be
    // allowed.
    auto preparation = prepare(installed, fixes, {});
    ASSERT_TRUE(preparation.prepared) << preparation.status;
    const auto outcome = finish(*preparation.prepared, {});
    ASSERT_TRUE(outcome.repaired) << outcome.status;
    EXPECT_EQ(outcome.backup.parent_path(), FontHealthRepair::backupFolder());
    EXPECT_EQ(listed(), installed.string() + "\n");
}

TEST_F(FontHealthRepairTest, IneligibleOrUnreadableOriginalsAreNotTouched) {
    // Outside the user's font folders and the watched roots.
    auto outside = prepare(font, fixes, {});
    EXPECT_FALSE(outside.prepared);
    EXPECT_TRUE(
        outside.status.starts_with("Original was not repaired: Repair original is available for fonts"))
        << outside.status;
    // The root is watched this time, so the empty selection is the sole reason for the refusal.
    auto unticked = prepare(font, {}, roots);
    EXPECT_EQ(unticked.status, "Original was not repaired: Select at least one proposed fix first.");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"Sample.ttf"});
}

TEST_F(FontHealthRepairTest, AFileChangedDuringTheConfirmationIsNotRepaired) {
    auto preparation = prepare(font, fixes, roots);
    ASSERT_TRUE(preparation.prepared);
    // Same size, other bytes, and the stamp kept as far as a rewrite allows.
    std::string changed = original;
    // Flipping one bit ten bytes from the end keeps the length, so a comparison of sizes alone
    // would miss the change.
    changed[changed.size() - 10] = static_cast<char>(changed[changed.size() - 10] ^ 0x20);
    write(font, changed);
    const auto outcome = finish(*preparation.prepared, roots);
    EXPECT_FALSE(outcome.repaired);
    EXPECT_EQ(
        outcome.status,
        "Original was not repaired: The source file changed while the confirmation was open. Inspect it "
        "again before repairing.");
    // The newer bytes must survive: finish may neither write the repair over them nor put back
    // what prepare had read.
    EXPECT_EQ(test::readText(font), changed);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"Sample.ttf"});
}

TEST_F(FontHealthRepairTest, AFileChangedDuringTheBackupIsNotRepairedAndLeavesNoBackup) {
    auto preparation = prepare(font, fixes, roots);
    ASSERT_TRUE(preparation.prepared);
    std::string changed = original;
    changed[changed.size() - 10] = static_cast<char>(changed[changed.size() - 10] ^ 0x20);
    // The hook is called once the backup can be read and before the original is replaced.
    // Rewriting the font at that moment hits the window that the check made after the confirmation
    // can't cover, so finish has to compare again.
    FontHealthRepair::setBackupHook([&](const fs::path& backup) {
        EXPECT_EQ(test::readText(backup), original) << "the backup holds the bytes read before";
        write(font, changed);
    });
    const auto outcome = finish(*preparation.prepared, roots);
    EXPECT_FALSE(outcome.repaired);
    EXPECT_EQ(
        outcome.status,
        "Original was not repaired: The source file changed while its backup was being made. Inspect it "
        "again before repairing.");
    EXPECT_EQ(test::readText(font), changed);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"Sample.ttf"});
}

TEST_F(FontHealthRepairTest, AFailedWriteLeavesTheOriginalAndNoBackup) {
    auto preparation = prepare(font, fixes, roots);
    ASSERT_TRUE(preparation.prepared);
    // Only a write aimed at the font fails; other paths pass, so the failure strikes the
    // replacement itself. The text of the exception becomes the tail of the status.
    AtomicFile::setFaultHook([&](const fs::path& path) {
        if (path == font) throw std::runtime_error("The disk is full.");
    });
    const auto outcome = finish(*preparation.prepared, roots);
    EXPECT_FALSE(outcome.repaired);
    EXPECT_EQ(outcome.status, "Original was not repaired: The disk is full.");
    EXPECT_EQ(test::readText(font), original);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"Sample.ttf"});
}

}  // namespace font_health_repair_tests
}  // namespace glyphmere
