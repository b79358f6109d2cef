// The store-migration group of the Library check suite: a complete earlier data folder is
// migrated, then refused into a folder with data and when corrupt; the earlier preference
// file is imported beside an existing value.
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "library/StoreMigration.hpp"
#include "library/checks/ProChecks.hpp"
#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::ProChecks {

namespace {

namespace fs = std::filesystem;

// Used both to decode a record and to compare files byte for byte, so the content is returned
// unchanged.
std::string bytesOf(const fs::path& file) {
    return GlyphmereInputFile::read(file, GlyphmereInputFile::dataFileLimit);
}

// Accepts any standard exception as a refusal, so the rows that use it add a check of the disk
// where the effect matters.
template <class Operation>
bool refused(Operation&& operation) {
    try {
        operation();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

// The earlier preference file: a binary property list of four entries.
void writePreferences(const fs::path& file) {
    // The dictionary takes ownership of each node set in it, so freeing the dictionary frees all
    // four entries.
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "appearance", plist_new_string("Light"));
    plist_dict_set_item(dictionary, "previewSize", plist_new_real(72));
    plist_dict_set_item(dictionary, "adaptiveGridView", plist_new_bool(0));
    plist_dict_set_item(dictionary, "unrelated", plist_new_string("ignore"));
    // Starts as null so that a failed encoding can be recognised after the call.
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dictionary, &bytes, &length);
    // Freed before the result is tested, so the throw below leaks nothing.
    plist_free(dictionary);
    if (!bytes) throw Error(errorDomain, "The preference fixture could not be encoded.");
    // Copied with its length, because a binary property list may contain zero bytes that would cut
    // short a plain C string. The encoder's buffer can then be released before the write, which
    // may throw.
    const std::string encoded(bytes, length);
    plist_to_bin_free(bytes);
    AtomicFile::write(file, encoded);
}

// A defaults suite of its own, whose file is removed on every way out.
struct CheckDefaults {
    // Must be declared before the defaults, which are built from it: members are initialised in
    // order of declaration. The fresh identifier keeps runs from sharing a suite.
    fs::path file = Defaults::suitePath("Quillnest.migration-check." + makeUuid());
    Defaults defaults{file};
    ~CheckDefaults() {
        // The overload with an error code is used because a destructor must not throw, and because
        // the backup file may never have been written.
        std::error_code ignored;
        fs::remove(file, ignored);
        fs::remove(fs::path(file.string() + ".backup"), ignored);
    }
};

// Imports four entries over a suite that already has one of them, and then checks each entry for
// its own outcome.
void preferenceRows(const fs::path& root) {
    const fs::path file = root / StoreMigration::preferencesFileName;
    writePreferences(file);
    CheckDefaults check;
    // Set before the import, so the "Light" in the file meets an existing value and has to give
    // way.
    check.defaults.set("appearance", "Existing");
    const int imported = StoreMigration::importPreferences(file, check.defaults);
    // Of the four entries, "appearance" already has a value and "unrelated" is not known, which
    // leaves "previewSize" and "adaptiveGridView": 4 - 2 = 2.
    require(imported == 2, "The preference import must bring exactly the two known values the target lacks.");
    require(check.defaults.stringValue("appearance", "") == "Existing",
            "A preference that already has a value must never be replaced.");
    // Presence is tested before the value is used. The fallback of 0 differs from 72, so a missing
    // entry could not pass as the imported one.
    require(check.defaults.value("previewSize") && check.defaults.value("previewSize")->is_number() &&
                check.defaults.doubleValue("previewSize", 0) == 72,
            "A known numeric preference must be imported.");
    // The fallback is true while the file holds false, so only a value that was really imported
    // gives false. The type is checked too, as a number 0 would not do.
    require(check.defaults.value("adaptiveGridView") &&
                check.defaults.value("adaptiveGridView")->is_boolean() &&
                !check.defaults.boolValue("adaptiveGridView", true),
            "A known Boolean preference must be imported with its value.");
    require(!check.defaults.value("unrelated"),
            "Preferences the program does not know must not be imported.");
}

}  // namespace

// Builds a complete source folder, migrates it once, and reuses the filled destination for the
// collision row. The corrupt source gets separate folders, so its refusal cannot be due to
// existing data.
void checkStoreMigration(const fs::path& root) {
    const std::shared_ptr<const StoreMigrationDocuments> documents = StoreMigration::documents();
    // Has to come before checkFixture() is called through the pointer below.
    require(documents != nullptr, "The store migration needs the Spaces and Dizivadevu Vodazi documents.");

    const fs::path source = root / "old" / "Quillnest";
    const fs::path destination = root / "store" / "Quillnest";
    const fs::path managed = source / "Google Fonts" / "example";
    fs::create_directories(managed);

    SavedLibrary library;
    library.favorites = {"Example"};
    // One folder lies inside the managed fonts and one outside, so a single migration shows both
    // the path that must change and the path that must not.
    library.folders = {managed.string(), "/external/fonts"};
    library.autoActivateFolders = std::set<std::string>{managed.string()};
    // Supplies the document texts together with the identities they contain, so the expected
    // values need not be read back from the source.
    const StoreMigrationDocuments::Documents fixture = documents->checkFixture();
    AtomicFile::write(source / "library.json", Json(library).dump());
    AtomicFile::write(source / "pro-library.json", Json(ProState()).dump());
    AtomicFile::write(source / "spaces.json", fixture.spaces);
    AtomicFile::write(source / "vuve-zir.json", fixture.vuveZir);
    AtomicFile::write(managed / "example.ttf", "font fixture");
    // Noted before the migration as the reference for the check that the source stays untouched.
    const std::string sourceLibrary = bytesOf(source / "library.json");

    // The folder counts once however much it holds: "library.json", "pro-library.json",
    // "spaces.json" and "vuve-zir.json" make four, and "Google Fonts" makes five.
    require(StoreMigration::migrate(source, destination) == 5,
            "Migration must copy the four data files and the \"Google Fonts\" folder.");
    const SavedLibrary migrated =
        JsonCoding::parse(bytesOf(destination / "library.json"), "library.json").get<SavedLibrary>();
    require(migrated.favorites == std::set<std::string>{"Example"}, "The library record must arrive intact.");
    const StoreMigrationDocuments::Identities identities =
        documents->identities(bytesOf(destination / "spaces.json"), bytesOf(destination / "vuve-zir.json"));
    const auto& expected = fixture.identities;
    // Presence is required first, because two absent identities would compare equal and hide a
    // document that had lost its content.
    require(identities.firstSpace && identities.firstSpace == expected.firstSpace,
            "Migration must keep the identity of a space.");
    require(identities.firstBoard && identities.firstBoard == expected.firstBoard,
            "Migration must keep the identity of a typeboard.");
    require(identities.firstProject && identities.firstProject == expected.firstProject,
            "Migration must keep the identity of a Dizivadevu Vodazi project.");
    // Compared with the first project, which is therefore the one the fixture must have selected.
    require(identities.selectedProject && identities.selectedProject == expected.firstProject,
            "Migration must keep the selected project.");
    // The part below the data folder stays the same and only the front changes from source to
    // destination.
    const std::string remapped = (destination / "Google Fonts" / "example").string();
    require(
        migrated.folders == std::vector<std::string>{remapped, "/external/fonts"},
        "A watched folder inside the old \"Google Fonts\" must move to the copy; others stay as they were.");
    require(migrated.autoActivateFolders == std::set<std::string>{remapped},
            "An automatically activated folder inside the old \"Google Fonts\" must move to the copy.");
    require(bytesOf(destination / "Google Fonts" / "example" / "example.ttf") == "font fixture",
            "The managed fonts must be copied with their content.");
    require(bytesOf(source / "library.json") == sourceLibrary, "Migration must never change the source.");

    // Repeats the call that has just succeeded. The only difference is that the destination is now
    // filled, so that must be the reason for the refusal.
    require(refused([&] { StoreMigration::migrate(source, destination); }),
            "Migration must never write into a folder that already holds data.");
    // A single bad document is enough to refuse the migration, although the other data files are
    // absent from this source.
    const fs::path broken = root / "broken" / "Quillnest";
    const fs::path empty = root / "empty" / "Quillnest";
    fs::create_directories(broken);
    AtomicFile::write(broken / "spaces.json", "bad json");
    require(refused([&] { StoreMigration::migrate(broken, empty); }),
            "Data that does not decode must be refused.");
    // With an error code a missing path is reported as not found instead of throwing.
    // symlink_status would also notice a dangling link under that name.
    std::error_code absent;
    require(!fs::exists(fs::symlink_status(empty / "spaces.json", absent)),
            "A refused migration must leave nothing behind in the destination.");

    // Independent of the migration above: it writes its own preference file in root and uses a
    // defaults suite that removes itself.
    preferenceRows(root);
    std::fputs(
        "PASS: clean Store migration, source preservation, managed-font remap, collision and corrupt-data "
        "guards.\n",
        stdout);
    std::fflush(stdout);
}

}  // namespace glyphmere::ProChecks
