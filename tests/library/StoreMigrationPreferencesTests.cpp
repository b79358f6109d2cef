/*
 * Writes small property lists to a temporary folder, imports them with
 * StoreMigration::importPreferences and compares the values that reach a Defaults store. The
 * helpers build a list from key and value pairs, encode it and free it, so a node goes from
 * dictionary() to encoded() to write() once and is gone afterwards. The tests cover three things:
 * which values are accepted and in what form, whether the import's tables match what the settings
 * controls store, and which files are refused. A refused file must leave no defaults file behind,
 * and the imported file must keep its bytes.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "app/shell/GlyphmereSettingsRules.hpp"
#include "library/StoreMigration.hpp"
#include "library/StoreMigrationTestFiles.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "ui/GlyphmerePalette.hpp"

namespace glyphmere {
namespace StoreMigrationPreferencesTests {

namespace {

namespace fs = std::filesystem;
using migrationtest::read;
using migrationtest::tree;
using migrationtest::write;

// Encodes and frees a property list.
std::string encoded(plist_t node, bool xml = false) {
    // libplist allocates the buffer and each format has its own free function, so the same flag
    // picks both calls. The bytes are copied into the string first. The node is freed last, with
    // its children, so a caller must not use or encode it again.
    char* bytes = nullptr;
    std::uint32_t length = 0;
    xml ? plist_to_xml(node, &bytes, &length) : plist_to_bin(node, &bytes, &length);
    std::string text(bytes, length);
    xml ? plist_to_xml_free(bytes) : plist_to_bin_free(bytes);
    plist_free(node);
    return text;
}

// The new dictionary takes ownership of each value, which is why freeing the dictionary in
// encoded() is enough and callers don't free the values themselves.
plist_t dictionary(const std::vector<std::pair<const char*, plist_t>>& items) {
    plist_t node = plist_new_dict();
    for (const auto& [key, value] : items) plist_dict_set_item(node, key, value);
    return node;
}

// Gives each test its own folder. root must stay the first member, because the initialisers of
// file and target are built from it. The cleanup uses the error code form of remove_all, so a
// failed removal can't throw out of the destructor.
struct StoreMigrationPreferences : testing::Test {
    fs::path root = Locations::makeTemporaryFolder("glyphmere-preferences-test-");
    fs::path file = root / "Preferences" / StoreMigration::preferencesFileName;
    Defaults target{root / "defaults.json"};
    ~StoreMigrationPreferences() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Of the eleven entries four are imported: previewText, adaptiveGridView, customPreviewColors and
// studioInspectorWidth. One is left alone because the target already has a value, and six are
// refused. A refused entry is skipped and doesn't stop the others.
TEST_F(StoreMigrationPreferences, KnownValuesOfTheAcceptedKindAreImportedOnceWithoutReplacingAny) {
    // Stored through the unsigned constructor, -240 becomes 2^64 - 240. The import has to read
    // those bits as signed to arrive at the -240.0 expected below; read as unsigned it would give
    // a width of about 1.8e19.
    const std::int64_t negative = -240;
    write(file, encoded(dictionary({
                    {"appearance", plist_new_string("Light")},  // the program's own value stays
                    {"previewText", plist_new_string("Handgloves")},
                    {"previewInkHex", plist_new_real(3)},  // wrong kind
                    {"glyphmere.iconPalette", plist_new_string("Ember")},
                    {"adaptiveGridView", plist_new_uint(2)},  // a number: true
                    {"customPreviewColors", plist_new_bool(0)},
                    {"workspaceSidebarCollapsed", plist_new_string("yes")},  // wrong kind
                    {"previewSize", plist_new_string("18")},                 // wrong kind
                    {"studioInspectorWidth", plist_new_uint(static_cast<std::uint64_t>(negative))},
                    {"vuveZirCharacterBrowserWidth", plist_new_real(std::numeric_limits<double>::infinity())},
                    {"unknown", plist_new_string("x")},
                })));
    // Kept to show at the end that neither import changed the source file.
    const std::string bytes = read(file);
    target.set("appearance", "Dark");

    EXPECT_EQ(StoreMigration::importPreferences(file, target), 4);
    EXPECT_EQ(target.value("appearance"), Json("Dark"));
    EXPECT_EQ(target.value("previewText"), Json("Handgloves"));
    EXPECT_EQ(target.value("adaptiveGridView"), Json(true));
    EXPECT_EQ(target.value("customPreviewColors"), Json(false));
    EXPECT_EQ(target.value("studioInspectorWidth"), Json(-240.0));
    // These are absent rather than set to some fallback. The icon palette shows that the right
    // kind isn't enough, since its value is a string, and the infinite width shows the same for
    // numbers.
    for (const char* key : {"previewInkHex", "glyphmere.iconPalette", "workspaceSidebarCollapsed",
                            "previewSize", "vuveZirCharacterBrowserWidth", "unknown"})
        EXPECT_FALSE(target.value(key)) << key;
    // The four imported keys now have values of their own, so the rule that protected "appearance"
    // covers them too and the count is 0.
    EXPECT_EQ(StoreMigration::importPreferences(file, target), 0) << "a second import";
    EXPECT_EQ(read(file), bytes);
}

// Each value is one its control offers: a choice in another case is the control's own, an
// unknown one is refused, colours take the panel's form and the size stays on its slider.
TEST_F(StoreMigrationPreferences, ValuesAreNormalisedOrRefusedAgainstTheirControls) {
    // stored is the value expected in the defaults after the import, or nullopt when the import
    // must refuse it. The value node is used up by encoded(), so a case can be run only once.
    struct Case {
        const char* key;
        plist_t value;
        std::optional<Json> stored;
    };
    // The last row is the contrast to the first: "light" becomes "Light" as an appearance, but
    // stays as typed in previewText, which is free text. For the size, 400 comes down to 160, 2
    // goes up to 16, and 48.5 lies between them and is kept.
    const std::vector<Case> cases = {
        {"appearance", plist_new_string("light"), Json("Light")},
        {"appearance", plist_new_string("SYSTEM"), Json("System")},
        {"appearance", plist_new_string("Sepia"), std::nullopt},
        {"glyphmere.iconAppearance", plist_new_string("automatic"), Json("Automatic")},
        {"glyphmere.iconAppearance", plist_new_string("Follow app"), std::nullopt},
        {"glyphmere.palette", plist_new_string("Ocean"), Json("ocean")},
        {"glyphmere.iconPalette", plist_new_string("Indigo"), std::nullopt},  // a title, not a value
        {"previewInkHex", plist_new_string("#1a2b3c"), Json("1A2B3C")},
        {"previewPaperHex", plist_new_string("FFF"), std::nullopt},
        {"previewPaperHex", plist_new_string("12345G"), std::nullopt},
        {"previewSize", plist_new_real(400), Json(160.0)},
        {"previewSize", plist_new_uint(2), Json(16.0)},
        {"previewSize", plist_new_real(48.5), Json(48.5)},
        {"previewText", plist_new_string("light"), Json("light")},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? c.stored->dump() : "refused"));
        // A new store with its own file for each case. In a shared one the second "appearance" row
        // would find a value already set and be skipped, whatever its text.
        Defaults fresh{root / ("fresh-" + std::to_string(index++) + ".json")};
        write(file, encoded(dictionary({{c.key, c.value}})));
        EXPECT_EQ(StoreMigration::importPreferences(file, fresh), c.stored ? 1 : 0);
        // Both sides are optional, so this one comparison covers the stored value and, for a
        // refused case, the absence of the key.
        EXPECT_EQ(fresh.value(c.key), c.stored);
    }
}

// The import's tables are the values the controls store.
TEST(StoreMigrationPreferenceValues, EqualTheControlsValues) {
    // Collects what each option stores, not what it shows. Both sides are compared as sets, so
    // order doesn't matter, but a value missing on either side fails the test. Adding an option to
    // a control therefore means adding it to the import's table as well.
    const auto stored = [](const std::vector<GlyphmereSettingsRules::Option>& options) {
        std::set<std::string> values;
        for (const auto& option : options) values.emplace(option.stored);
        return values;
    };
    const auto listed = [](const auto& values) {
        return std::set<std::string>(values.begin(), values.end());
    };
    EXPECT_EQ(listed(StoreMigration::appearanceValues), stored(GlyphmereSettingsRules::appearanceOptions()));
    EXPECT_EQ(listed(StoreMigration::iconAppearanceValues),
              stored(GlyphmereSettingsRules::iconAppearanceOptions()));
    // The palettes have no option list here; their stored form is the raw name of each entry in
    // allPalettes.
    std::set<std::string> palettes;
    for (GlyphmerePalette palette : allPalettes) palettes.emplace(rawName(palette));
    EXPECT_EQ(listed(StoreMigration::paletteValues), palettes);
}

// A preview size beyond either end of the slider is imported as the value the slider
// stores when it is moved there.
TEST_F(StoreMigrationPreferences, APreviewSizeBeyondTheSliderLandsWhereTheSliderStoresIt) {
    int index = 0;
    // With the ends seen in the table above, 16 and 160, the first three sizes lie below the
    // slider and the last two above it. 161 is one past the upper end and the millions are far out
    // on both sides.
    for (double size : {-1e6, 0.0, 3.0, 161.0, 1e6}) {
        SCOPED_TRACE(size);
        Defaults fresh{root / ("fresh-" + std::to_string(index++) + ".json")};
        write(file, encoded(dictionary({{"previewSize", plist_new_real(size)}})));
        // Stops the test when nothing was imported, since the comparison below would then have no
        // value to look at.
        ASSERT_EQ(StoreMigration::importPreferences(file, fresh), 1);
        // The expected value comes from the slider's own rule instead of a written number, so the
        // import has to follow if the slider's ends are changed.
        EXPECT_EQ(fresh.value("previewSize"), Json(GlyphmereSettingsRules::storedPreviewSize(size)));
    }
}

// The other tests write the binary form, so this is the one that covers XML. The second file has
// no entries and counts as a valid import of 0 values, not as a wrong file.
TEST_F(StoreMigrationPreferences, XmlListsAndEmptyDictionariesAreRead) {
    write(file, encoded(dictionary({{"previewSize", plist_new_real(48.5)}}), true));
    EXPECT_EQ(StoreMigration::importPreferences(file, target), 1);
    // 48.5 is exact in binary, so it can be compared without a tolerance even after its trip
    // through XML text. The fallback 0 would show a missing value.
    EXPECT_EQ(target.doubleValue("previewSize", 0), 48.5);
    write(file, encoded(plist_new_dict()));
    EXPECT_EQ(StoreMigration::importPreferences(file, target), 0);
}

TEST_F(StoreMigrationPreferences, WrongFilesAreRefusedBeforeAnythingIsWritten) {
    // A list that would be imported under the right name. The cases for a wrong name, a too large
    // file and a link use it, so their contents can't be the reason for the refusal.
    const std::string good = encoded(dictionary({{"appearance", plist_new_string("Light")}}));
    const std::string wrongFile = "Choose the earlier local.quillnest.app.plist preferences file.";
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> prepare;  // answers the file to import
        std::string domain;
        int code;
        std::string sentence;  // empty: any
    };
    const std::vector<Case> cases = {
        {"another name",
         [&](const fs::path& folder) {
             write(folder / "other.plist", good);
             return folder / "other.plist";
         },
         StoreMigration::errorDomain, 2, wrongFile},
        {"an extension after the name",
         [&](const fs::path& folder) {
             const fs::path named = folder / (std::string(StoreMigration::preferencesFileName) + ".bak");
             write(named, good);
             return named;
         },
         StoreMigration::errorDomain, 2, wrongFile},
        {"an array at the top",
         [&](const fs::path& folder) {
             const fs::path named = folder / StoreMigration::preferencesFileName;
             plist_t array = plist_new_array();
             // The array is a well-formed property list, so it parses and is refused for its top
             // level type. That gives the same error as a wrong name, not the property list error.
             plist_array_append_item(array, plist_new_string("appearance"));
             write(named, encoded(array));
             return named;
         },
         StoreMigration::errorDomain, 2, wrongFile},
        {"not a property list",
         [&](const fs::path& folder) {
             const fs::path named = folder / StoreMigration::preferencesFileName;
             // Starts like a binary property list but has nothing valid behind the header, so
             // recognising the header alone would not be enough to refuse it.
             write(named, "bplist00 not really");
             return named;
         },
         StoreMigration::propertyListErrorDomain, 0,
         "The file local.quillnest.app.plist is not a property list."},
        {"empty",
         [&](const fs::path& folder) {
             const fs::path named = folder / StoreMigration::preferencesFileName;
             write(named, "");
             return named;
         },
         StoreMigration::propertyListErrorDomain, 0, ""},
        {"too large",
         [&](const fs::path& folder) {
             const fs::path named = folder / StoreMigration::preferencesFileName;
             write(named, good);
             // Growing the file fills it with zero bytes and puts it exactly one byte over the
             // read limit. The expected error is about size, so the limit has to be applied before
             // the contents are parsed.
             fs::resize_file(named, StoreMigration::preferencesReadLimit + 1);
             return named;
         },
         ErrorDomain::file, GlyphmereInputFile::fileReadTooLargeCode, ""},
        {"a link to a good file",
         [&](const fs::path& folder) {
             write(folder / "target.plist", good);
             const fs::path named = folder / StoreMigration::preferencesFileName;
             // The link has the right name and leads to a good list, so following it would
             // succeed. The input must be refused for being a link.
             fs::create_symlink(folder / "target.plist", named);
             return named;
         },
         ErrorDomain::inputFile, GlyphmereInputFile::unsupportedFileCode, ""},
        {"missing", [&](const fs::path& folder) { return folder / StoreMigration::preferencesFileName; },
         ErrorDomain::posix, 2, ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The accepted file name is fixed, so each case needs a folder of its own to keep its file
        // apart from the others.
        const fs::path folder = root / std::to_string(index++);
        fs::create_directories(folder);
        const fs::path chosen = c.prepare(folder);
        std::error_code ignored;
        // The missing case has nothing to read and gets an empty string. For the link this reads
        // the file it points to.
        const std::string before = fs::exists(chosen, ignored) ? read(chosen) : "";
        try {
            StoreMigration::importPreferences(chosen, target);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), c.domain) << error.what();
            EXPECT_EQ(error.code(), c.code) << error.what();
            if (!c.sentence.empty()) {
                EXPECT_EQ(std::string(error.what()), c.sentence);
            }
        }
        // target is shared by all the cases and its file is created by none of them, so a single
        // stray write would show here and in each later case.
        EXPECT_FALSE(fs::exists(target.file()));
        if (fs::exists(chosen, ignored)) {
            EXPECT_EQ(read(chosen), before);
        }
    }
}

}  // namespace
}  // namespace StoreMigrationPreferencesTests

}  // namespace glyphmere
