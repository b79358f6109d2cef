/*
 * Checks the decisions made while the program starts: the one-time import of earlier preferences,
 * whether the window waits for the catalogue, and the messages, paths and appearance used on the
 * way. The import test is one long sequence on a single Defaults and a single Importer, so each
 * step starts from the flag and the call count that the previous one left. Its steps cannot be
 * reordered without changing the expected counts.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/shell/LaunchSequence.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "support/StandInServices.hpp"
#include "support/TemporaryHome.hpp"
#include "ui/AppearanceSetting.hpp"

namespace LaunchSequenceTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

// Stands in for a build that has an importer. It records how often it was asked, and fails on
// demand, without reading the file.
struct Importer : StandInServices {
    bool canImportLegacyPreferences() const override { return true; }
    int importLegacyPreferences(const fs::path& file) override {
        // Counted before the throw, so failed attempts are part of the total.
        ++calls;
        EXPECT_EQ(file, LaunchSequence::legacyPreferencesFile());
        if (fails) throw Error("Glyphmere.InputFile", "The file is not a property list.");
        return 2;
    }
    bool fails = false;
    int calls = 0;
};

// Call it only while a TemporaryHome is alive, as the test does. The stream is a temporary that
// closes at the end of its statement, so the file is complete before the import looks for it.
void writePreferences() {
    fs::create_directories(LaunchSequence::legacyPreferencesFile().parent_path());
    std::ofstream(LaunchSequence::legacyPreferencesFile()) << "<plist/>";
}

}  // namespace

TEST(LaunchSequence, EarlierPreferencesAreImportedOnceAndAFailureIsToldOnce) {
    // Declared first so that it is destroyed last, after the Defaults whose file path is taken
    // from Locations.
    test::TemporaryHome home;
    Defaults defaults(Locations::configFolder() / "defaults.json");
    Importer importer;
    const std::string& checked = LaunchSequence::legacyPreferencesCheckedKey;

    // Another application identifier: the flag is neither read nor written.
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce("app.glyphmere.Other", defaults, importer),
              std::nullopt);
    // value() tells an unset flag from one stored as false, which boolValue() with a false
    // fallback cannot.
    EXPECT_FALSE(defaults.value(checked).has_value());

    // No file: nothing imported, and the flag is set all the same.
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, importer),
              std::nullopt);
    // The importer is able to import, so zero calls shows that the missing file alone stopped the
    // step.
    EXPECT_EQ(importer.calls, 0);
    EXPECT_TRUE(defaults.boolValue(checked, false));

    // A failing import leaves the flag unset and is reported the first time only.
    defaults.remove(checked);
    // From here the file exists. The flag was removed just above, since the step without a file
    // had set it and would have ended the sequence.
    writePreferences();
    importer.fails = true;
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, importer),
              "The earlier preferences could not be imported: The file is not a property list.");
    EXPECT_FALSE(defaults.boolValue(checked, false));
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, importer),
              std::nullopt);
    // The second failure was silent, but the import was still tried: two calls, one message.
    EXPECT_EQ(importer.calls, 2);

    // Once it succeeds, the flag is set and the import is never tried again.
    importer.fails = false;
    EXPECT_EQ(LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, importer),
              std::nullopt);
    EXPECT_TRUE(defaults.boolValue(checked, false));
    LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, importer);
    // Two failures and one success make three. The last call finds the flag set and does not reach
    // the importer.
    EXPECT_EQ(importer.calls, 3);

    // Without an importer in the build the step leaves everything alone.
    defaults.remove(checked);
    StandInServices none;
    LaunchSequence::importLegacyPreferencesOnce(glyphmereApplicationId, defaults, none);
    // The flag stays unset, so a later run that has an importer can still do the work.
    EXPECT_FALSE(defaults.value(checked).has_value());
}

// The window waits for the catalogue only while it is read, from current caches, over a
// collection small enough to arrive within the wait.
TEST(LaunchSequence, PresentsAtOnceUnlessASmallCatalogueComesSoon) {
    // The limit is inclusive: exactly facesReadWhileWaiting faces still wait, and one more does
    // not.
    constexpr std::size_t small = LaunchSequence::facesReadWhileWaiting, large = small + 1;
    const struct {
        bool loading, background;
        std::size_t faces;
        // True when the window is shown without waiting. The row with 3000 faces also keeps the
        // limit from being lowered below that number.
        bool atOnce;
    } cases[] = {{true, false, small, false}, {true, false, 3000, false}, {true, false, large, true},
                 {true, false, 100000, true}, {true, true, 0, true},      {false, false, small, true}};
    for (const auto& c : cases)
        EXPECT_EQ(LaunchSequence::presentsAtOnce(c.loading, c.background, c.faces), c.atOnce)
            << c.loading << " " << c.background << " " << c.faces;
}

TEST(LaunchSequence, MessagesLocationsAndAppearance) {
    test::TemporaryHome home;
    // An empty list gives no message at all, not a heading with nothing after it.
    EXPECT_EQ(LaunchSequence::activationClearingMessage({}), std::nullopt);
    EXPECT_EQ(LaunchSequence::activationClearingMessage({"A.ttf could not be removed.", "B.otf is busy."}),
              "Some previous temporary activations could not be cleared: A.ttf could not be removed.\nB.otf "
              "is busy.");

    // Two calls in the same process must differ, so that two runs do not share a library file.
    fs::path first = LaunchSequence::windowQaStorageLocation(),
             second = LaunchSequence::windowQaStorageLocation();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.filename(), "library.json");
    EXPECT_EQ(first.parent_path().parent_path(), Locations::temporaryFolder());
    // rfind with position 0 can only match at the start, so this is a prefix test. The unique part
    // of the name follows the prefix.
    EXPECT_EQ(first.parent_path().filename().string().rfind("Glyphmere-window-qa-", 0), 0u);

    Defaults defaults(Locations::configFolder() / "defaults.json");
    // With nothing stored the appearance is dark. This differs from a stored value that is not
    // recognised, which gives light in the cases below.
    EXPECT_EQ(appearanceSetting(defaults), AppearanceSetting::dark);
    // The match is exact: "Dark" is dark, but "dark" and the empty string both fall through to
    // light.
    const std::pair<const char*, AppearanceSetting> cases[] = {{"System", AppearanceSetting::system},
                                                               {"Dark", AppearanceSetting::dark},
                                                               {"Light", AppearanceSetting::light},
                                                               {"dark", AppearanceSetting::light},
                                                               {"", AppearanceSetting::light}};
    for (const auto& [value, expected] : cases) {
        defaults.set("appearance", value);
        EXPECT_EQ(appearanceSetting(defaults), expected) << value;
    }
}

}  // namespace LaunchSequenceTests
