// The migration's menu entries over the real Library and its stores, with the desktop's
// choosers and confirmation replaced by answers of the test.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/LaunchSequence.hpp"
#include "app/shell/LibraryServices.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/StoreMigrationTestFiles.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/Defaults.hpp"
#include "platform/Json.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/LibraryShellStub.hpp"
#include "support/TemporaryHome.hpp"

namespace StoreMigrationChooserTests {

namespace fs = std::filesystem;
using glyphmere::migrationtest::read;
using glyphmere::migrationtest::write;
using namespace glyphmere;

namespace {

// Takes over the values: plist_dict_set_item() hands each one to the dictionary, and plist_free()
// on the dictionary releases them all. A value must not be freed by the caller or used in a second
// dictionary.
std::string binaryPlist(const std::vector<std::pair<const char*, plist_t>>& items) {
    plist_t node = plist_new_dict();
    for (const auto& [key, value] : items) plist_dict_set_item(node, key, value);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    // The length is passed because binary data can contain zero bytes, at which a plain C string
    // would end. The text is a copy, so the buffer can be freed before returning.
    std::string text(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(node);
    return text;
}

// The preferences the tests write into the process's standard defaults, removed again.
const std::vector<std::string> touchedKeys = {"previewText", "previewSize", "customPreviewColors",
                                              LaunchSequence::legacyPreferencesCheckedKey};
// The standard defaults belong to the whole process, so values would leak into the next test. A
// test that writes a further key has to add it to the list above; the flag for the launch import
// is there because, once set, it would turn a later import off.
void clearTouchedKeys() {
    for (const std::string& key : touchedKeys) Defaults::standard().remove(key);
}

// Runs the migration on a real Library in a temporary home. The tests steer it through `chosen`
// and `copy`, and read what happened from the recorded messages, confirmations and quits. The
// library is a reference into `services`, which must therefore be declared before it.
struct StoreMigrationChooser : testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::path source = home.root() / "old" / "Quillnest";
    LibraryServices services{folder / "library.json"};
    Library& library = *services.library();

    // Empty stands for a chooser closed without a choice.
    std::optional<fs::path> chosen;
    std::vector<std::string> chooserMessages;
    std::vector<StoreMigration::ConfirmationRequest> confirmations;
    bool copy = true;
    int quits = 0;
    LibraryShellStub shell;

    void SetUp() override {
        clearTouchedKeys();
        // One function serves both choosers, so the recorded message is what tells which of them
        // was opened. It answers before it returns, so no event loop is needed.
        auto chooser = [this](const std::string& message, StoreMigration::PathAnswer answer) {
            chooserMessages.push_back(message);
            answer(chosen);
        };
        StoreMigration::setSourceChooser(chooser);
        StoreMigration::setPreferencesChooser(chooser);
        StoreMigration::setConfirmation(
            [this](const StoreMigration::ConfirmationRequest& request, std::function<void(bool)> answer) {
                confirmations.push_back(request);
                answer(copy);
            });
        // Counting takes the place of quitting, so the test goes on and can look at the files
        // afterwards.
        shell.quit = [this] { ++quits; };
        library.setShell(&shell);

        // Only the source folder is filled. The destination has to stay empty, because a home with
        // saved data is refused.
        const auto fixture = StoreMigration::documents()->checkFixture();
        write(source / "spaces.json", fixture.spaces);
        write(source / "vuve-zir.json", fixture.vuveZir);
    }
    // The three handlers are set globally and capture this fixture, so they must be gone before it
    // is destroyed. The shell is detached because it is declared after the services and so
    // destroyed before the library that points to it.
    void TearDown() override {
        StoreMigration::setSourceChooser(nullptr);
        StoreMigration::setPreferencesChooser(nullptr);
        StoreMigration::setConfirmation(nullptr);
        library.setShell(nullptr);
        clearTouchedKeys();
    }
};

TEST_F(StoreMigrationChooser, CopyAndQuitCopiesBlocksEverySaveAndQuits) {
    // Nothing chosen, then Cancel: nothing happens.
    library.setMessage("before");
    // `chosen` is still empty, so this call ends at the chooser. The second one gets as far as the
    // confirmation, which explains two chooser messages but one confirmation below.
    StoreMigration::chooseSource(library);
    chosen = source;
    copy = false;
    StoreMigration::chooseSource(library);
    EXPECT_EQ(chooserMessages, (std::vector<std::string>(2, StoreMigration::sourcePanelMessage)));
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(confirmations[0].message, "Copy earlier data into Glyphmere?");
    EXPECT_EQ(confirmations[0].confirm, "Copy and Quit");
    EXPECT_EQ(confirmations[0].cancel, "Cancel");
    EXPECT_EQ(library.message(), "before");
    EXPECT_FALSE(fs::exists(folder / "spaces.json"));

    copy = true;
    StoreMigration::chooseSource(library);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(read(folder / "spaces.json"), read(source / "spaces.json"));
    EXPECT_EQ(read(folder / "vuve-zir.json"), read(source / "vuve-zir.json"));
    // Nothing is written over the copy before the next launch reads it.
    const std::string copied = read(folder / "vuve-zir.json");
    // Three ways to write are tried after the copy: saving the library, adding a project and
    // flushing a pending save. None may change the copied file or create library.json, as the copy
    // would otherwise be lost before it is read.
    EXPECT_FALSE(library.save());
    EXPECT_FALSE(library.vuveZir().addProject("After"));
    library.vuveZir().flushPendingSave();
    EXPECT_EQ(read(folder / "vuve-zir.json"), copied);
    EXPECT_FALSE(fs::exists(folder / "library.json"));
}

TEST_F(StoreMigrationChooser, AFailureIsReportedAndTheProgramKeepsRunning) {
    // The parent of the right folder, so the choice is refused although the data lies one level
    // below.
    chosen = home.root() / "old";  // not the Quillnest folder
    StoreMigration::chooseSource(library);
    EXPECT_EQ(library.message(),
              "Migration did not finish: Choose the earlier Quillnest Application Support folder.");
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(library.save()) << "saving stays possible";
}

// A home that already holds data is refused before "Copy and Quit" is offered.
TEST_F(StoreMigrationChooser, AUsedHomeIsRefusedBeforeTheConfirmation) {
    // This save creates the data that makes the home a used one. Without it the migration would go
    // ahead, so the test stops here if it fails.
    ASSERT_TRUE(library.save());
    chosen = source;
    StoreMigration::chooseSource(library);
    EXPECT_TRUE(confirmations.empty());
    EXPECT_EQ(
        library.message(),
        "Migration did not finish: This Glyphmere container already has saved data. Export a backup before "
        "using the separate merge command; migration will not overwrite or duplicate it.");
    EXPECT_EQ(quits, 0);
}

// A Dizivadevu Vodazi save still waiting at "Copy and Quit" is written before the destination
// is checked, so the migration refuses instead of being overwritten at quit.
TEST_F(StoreMigrationChooser, AWaitingSaveIsWrittenBeforeTheDestinationIsChecked) {
    // The long delay keeps the save from running by itself during the test; the next line makes
    // sure it is really waiting.
    library.vuveZir().scheduleSave(600);
    ASSERT_TRUE(library.vuveZir().saveOutstanding());
    chosen = source;
    StoreMigration::chooseSource(library);
    EXPECT_EQ(
        library.message(),
        "Migration did not finish: This Glyphmere container already has saved data. Export a backup before "
        "using the separate merge command; migration will not overwrite or duplicate it.");
    EXPECT_EQ(quits, 0);
    // The refusal left nothing pending: the waiting save was written, and that file is what made
    // the destination count as used.
    EXPECT_FALSE(library.vuveZir().saveOutstanding());
    EXPECT_FALSE(fs::exists(folder / "spaces.json"));
}

TEST_F(StoreMigrationChooser, EarlierPreferencesAreImportedIntoTheStandardDefaults) {
    const fs::path file = home.root() / "Prefs" / StoreMigration::preferencesFileName;
    write(file, binaryPlist(
                    {{"previewText", plist_new_string("Quick brown")}, {"previewSize", plist_new_real(40)}}));
    chosen = file;
    StoreMigration::choosePreferences(library);
    EXPECT_EQ(chooserMessages, std::vector<std::string>{StoreMigration::preferencesPanelMessage});
    EXPECT_EQ(library.message(), "Imported 2 earlier preferences. Reopen Glyphmere to see them everywhere.");
    EXPECT_EQ(Defaults::standard().value("previewText"), Json("Quick brown"));
    // Both keys have values now, so importing the same file again counts 0 where the first time
    // counted 2.
    StoreMigration::choosePreferences(library);
    EXPECT_EQ(library.message(), "Imported 0 earlier preferences. Reopen Glyphmere to see them everywhere.");

    chosen = home.root() / "Prefs" / "other.plist";
    // The content is the same as in the accepted file, so only the name can be the reason for the
    // refusal.
    write(*chosen, read(file));
    StoreMigration::choosePreferences(library);
    EXPECT_EQ(
        library.message(),
        "Preferences were not imported: Choose the earlier local.quillnest.app.plist preferences file.");
}

// The launch-time import of the shell, with the real importer: the file in the home folder is
// copied once, and a later launch leaves the settings alone.
TEST_F(StoreMigrationChooser, TheLaunchImportsTheHomeFoldersPreferencesOnce) {
    ASSERT_TRUE(services.canImportLegacyPreferences());
    const fs::path file = LaunchSequence::legacyPreferencesFile();
    // Checked before anything is written: if the path lay outside the temporary home, the test
    // would overwrite a file in the real one.
    ASSERT_TRUE(file.string().starts_with(home.root().string()));
    write(file, binaryPlist({{"previewText", plist_new_string("Launch")},
                             {"customPreviewColors", plist_new_bool(1)}}));
    Defaults& defaults = Defaults::standard();
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, services),
              std::nullopt);
    EXPECT_EQ(defaults.value("previewText"), Json("Launch"));
    EXPECT_EQ(defaults.value("customPreviewColors"), Json(true));
    EXPECT_TRUE(defaults.boolValue(LaunchSequence::legacyPreferencesCheckedKey, false));

    // Removing the value makes a second import visible. If it stayed, "Launch" would be found in
    // either case and the last check could not tell whether the file had been read again.
    defaults.remove("previewText");
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, services),
              std::nullopt);
    EXPECT_FALSE(defaults.value("previewText")) << "imported once only";
}

}  // namespace

}  // namespace StoreMigrationChooserTests
