/*
 * Pins down when repairing an original in place is refused, and with which sentence.
 * disabledReason receives an inspection, the selected fixes and the watched roots, and answers
 * nullopt if the repair may go ahead. The inspections are built by hand and the temporary files
 * contain only the word "font", so the outcome rests on the proposed fixes, the path, the file
 * type and the permissions, not on font data.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "library/health/FontRepairEngine.hpp"
#include "library/health/FontRepairOriginalEligibility.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"
#include "support/Unprivileged.hpp"

namespace glyphmere {
namespace FontRepairEligibilityTests {

namespace {

namespace fs = std::filesystem;
using Action = FontRepairAction;
using FontRepairOriginalEligibility::disabledReason;

const std::string scope =
    "Repair original is available for fonts in your Fonts folder or an accessible Live folder. Choose the "
    "Live "
    "folder again if its access was paused.";
const std::string notRegular =
    "Repair original requires a regular font file. Export a repaired copy instead.";

// Offers exactly two fixes, rebuildChecksums and normalizeVersion; a selection with anything else
// counts as changed. canRepair is set directly, so it can be false even though fixes are proposed.
FontInspection proposing(const fs::path& url, bool canRepair = true) {
    FontInspection inspection;
    inspection.url = url;
    inspection.canRepair = canRepair;
    inspection.issues = {
        {FontHealthSeverity::warning, "Incorrect cmap checksum", "x", Action::rebuildChecksums},
        {FontHealthSeverity::info, "Optional", "y", Action::normalizeVersion}};
    return inspection;
}

class FontRepairEligibility : public testing::Test {
protected:
    void SetUp() override {
        root = Locations::makeTemporaryFolder("glyphmere-eligibility-");
        watched = root / "watched";
        fs::create_directories(watched);
        font = watched / "Bud.ttf";
        std::ofstream(font) << "font";
    }
    void TearDown() override {
        // A test may have taken write permission from this folder, and without it the entries
        // inside could not be deleted.
        fs::permissions(watched, fs::perms::owner_all);
        fs::remove_all(root);
    }
    fs::path root, watched, font;
};

TEST_F(FontRepairEligibility, RulesInOrder) {
    // The link leads to a regular file that would be accepted under its own path, so a type check
    // that follows links would let it through.
    fs::create_symlink(font, watched / "Alias.ttf");
    fs::create_directories(watched / "Folder.ttf");
    const std::vector<std::string> roots{watched.string()};
    const FontRepairActions valid{Action::rebuildChecksums};
    // canRepair stays true here, so the empty issue list alone must cause the refusal.
    FontInspection nothingProposed = proposing(font);
    nothingProposed.issues.clear();

    struct Case {
        const char* name;
        FontInspection inspection;
        FontRepairActions actions;
        std::vector<std::string> roots;
        std::optional<std::string> reason;
    };
    // Some rows break two rules at once to fix their order: a font that can't be repaired says so
    // even with nothing selected. One unproposed fix spoils a selection whose other fix is valid.
    // The last row shows that a watched root also covers files in its subfolders.
    const std::vector<Case> cases{
        {"cannot repair", proposing(font, false), valid, roots,
         "This font's format or findings cannot be repaired safely. You can still inspect it."},
        {"cannot repair, nothing selected",
         proposing(font, false),
         {},
         roots,
         "This font's format or findings cannot be repaired safely. You can still inspect it."},
        {"nothing proposed", nothingProposed, valid, roots, "No repair is proposed for this font."},
        {"nothing selected", proposing(font), {}, roots, "Select at least one proposed fix first."},
        {"a fix not proposed",
         proposing(font),
         {Action::rebuildChecksums, Action::removeDuplicateNames},
         roots,
         "The proposed fixes changed. Inspect this font again before repairing it."},
        {"missing file", proposing(watched / "Gone.ttf"), valid, roots, notRegular},
        {"symbolic link", proposing(watched / "Alias.ttf"), valid, roots,
         "This font path is a symbolic link. Open the actual file to repair its original safely."},
        {"a folder", proposing(watched / "Folder.ttf"), valid, roots, notRegular},
        {"unwatched", proposing(font), valid, {}, scope},
        {"watched elsewhere", proposing(font), valid, {(root / "other").string()}, scope},
        {"watched and writable",
         proposing(font),
         {Action::rebuildChecksums, Action::normalizeVersion},
         roots,
         std::nullopt},
        {"watched through the parent", proposing(font), valid, {root.string()}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(disabledReason(c.inspection, c.actions, c.roots), c.reason) << c.name;
}

TEST_F(FontRepairEligibility, UserFontsFolderNeedsNoWatchedRoot) {
    const fs::path fonts = Locations::applicationSupport() / "fonts";
    fs::create_directories(fonts);
    const fs::path userFont = fonts / "Bud.ttf";
    std::ofstream(userFont) << "font";
    EXPECT_TRUE(FontRepairEngine::isUserFont(userFont));
    EXPECT_FALSE(FontRepairEngine::isUserFont(font));
    // The folder itself is not a user font, only what lies inside it.
    EXPECT_FALSE(FontRepairEngine::isUserFont(fonts));
    EXPECT_EQ(disabledReason(proposing(userFont), {Action::rebuildChecksums}, {}), std::nullopt);
    fs::remove_all(fonts);
}

TEST_F(FontRepairEligibility, SystemFontFoldersAreNeverRepaired) {
    const std::vector<fs::path> system = TextEngine::systemFontFolders();
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(system.empty());
    fs::path file;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(system.front())) {
        // is_regular_file follows links, so links are excluded separately; one of them could bring
        // back the symbolic link sentence instead of the expected one.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            file = entry.path();
            break;
        }
    }
    ASSERT_FALSE(file.empty());
    // The root "/" contains every absolute path, so the refusal must come from the file's place in
    // a system font folder, not from an unwatched location.
    EXPECT_EQ(disabledReason(proposing(file), {Action::rebuildChecksums}, {"/"}), scope);
}

TEST_F(FontRepairEligibility, WriteAccessOfFileAndFolder) {
    const std::vector<std::string> roots{watched.string()};
    // Root ignores permission bits on writing, so both refusals can be observed only as an
    // ordinary user.
    test::asUnprivilegedUser({root}, [&] {
        // The folder is still writable, so a replacement by rename would succeed; the read-only
        // file must be refused all the same.
        fs::permissions(font, fs::perms::owner_read);
        EXPECT_EQ(disabledReason(proposing(font), {Action::rebuildChecksums}, roots),
                  "The font file is read-only or Glyphmere lacks write access. Regrant its folder in Live "
                  "folders or "
                  "export a repaired copy.");
        fs::permissions(font, fs::perms::owner_read | fs::perms::owner_write);
        // The file is writable again, which leaves the folder as the only obstacle. Keeping the
        // execute bit lets the path still be looked up, while creating or replacing entries is
        // barred.
        fs::permissions(watched, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(disabledReason(proposing(font), {Action::rebuildChecksums}, roots),
                  "The containing folder must be writable so Glyphmere can replace the original.");
    });
}

}  // namespace
}  // namespace FontRepairEligibilityTests

}  // namespace glyphmere
