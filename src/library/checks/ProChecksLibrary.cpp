// The first group of the Library check suite: catalogue refresh, saved searches and the
// overlay, unreadable and unwritable records, the activation journal and folder access.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/checks/ProChecks.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/folders/FolderAccess.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/PlatformFonts.hpp"

namespace glyphmere::ProChecks {

namespace {

namespace fs = std::filesystem;

// Serves twice: as content no JSON parser accepts, and as a marker. A file that still holds
// exactly these bytes has not been rewritten.
constexpr const char* invalidJson = "invalid-json";

// Compares raw content, so a rewrite that decodes to the same record but differs in one byte is
// still noticed.
std::string bytesOf(const fs::path& file) {
    return GlyphmereInputFile::read(file, 64'000'000);
}

// The parent folders are made first, so callers can name a path in a folder that does not exist
// yet. An existing folder is no error.
void writeInvalid(const fs::path& file) {
    fs::create_directories(file.parent_path());
    AtomicFile::write(file, invalidJson);
}

// Keeps the order of the families, so comparing two such lists checks the sequence as well as the
// members.
std::vector<std::string> namesOf(const std::vector<Family>& families) {
    std::vector<std::string> names;
    for (const Family& family : families) names.push_back(family.name);
    return names;
}

std::vector<std::string> filteredNames(Library& library) {
    std::vector<std::string> names;
    for (const Family& family : library.filtered()) names.push_back(family.name);
    return names;
}

// The search text of the saved-search rows: the family of the stand-in for "Helvetica"
// when the catalogue holds it, else the platform name itself.
std::string helveticaSearch(const Library& library) {
    if (auto standIn = PlatformFonts::standIn("Helvetica")) {
        if (const Face* face = library.face(*standIn)) return face->originalFamily;
    }
    return "Helvetica";
}

// Whether calling the operation throws the store's paused refusal (paused true), or throws
// any other error (paused false).
template <class Operation>
bool throwsPaused(Operation&& operation, bool paused) {
    // Returning normally gives false for either value of paused, so a call that succeeds never
    // counts as the expected error. With paused false, an ordinary error gives false == false and
    // so true.
    try {
        operation();
    } catch (const std::exception& error) {
        return FolderAccess::isPaused(error) == paused;
    }
    return false;
}

// Says only that the call failed, not why. An exception not derived from std::exception passes
// through to the caller.
template <class Operation>
bool throwsAnything(Operation&& operation) {
    try {
        operation();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

// Works on the caller's library and puts it back between steps: it ends with the full catalogue,
// no comparison, no selection, no search and no overlay.
void catalogueAndSearchRows(Library& library, const std::vector<Family>& catalog) {
    library.acceptCatalog(catalog);
    // Empties a filled library and fills it again, which shows that accepting a catalogue replaces
    // the old one and does not add to it.
    library.acceptCatalog({});
    require(library.families().empty(), "Accepting an empty catalogue must empty the Library.");
    library.acceptCatalog(catalog);

    // Dropping one family while keeping another takes two, so a catalogue of one skips this part.
    if (catalog.size() > 1) {
        const std::string first = catalog[0].name, second = catalog[1].name;
        library.setComparison({first, second});
        library.setSelectedFamilies({first, second});
        // Only the first family stays in the catalogue. The second must leave the stored
        // comparison, the families resolved from it and the selection, with no separate call to
        // clear them.
        library.acceptCatalog({catalog[0]});
        const std::vector<Family> compared = library.compared();
        require(
            library.comparison() == std::vector<std::string>{first} && compared.size() == 1 &&
                compared[0].name == first && library.selectedFamilies() == std::set<std::string>{first},
            "Accepting a catalogue must drop from the comparison and the selection every family it no longer "
            "holds.");
    }
    // The full catalogue has to return before the search rows, which look up a face and filter
    // over every family.
    library.acceptCatalog(catalog);
    library.setComparison({});
    library.setSelectedFamilies({});

    const std::string search = helveticaSearch(library);
    library.setSearch(search);
    AdvancedFilter roman;
    roman.slant = "Roman";
    library.setAdvanced(roman);
    require(library.saveCurrentSearch("Roman Helvetica", std::nullopt), "Saving a new search must succeed.");
    // Taken while the search and the filter are in force; this is the list that applying the saved
    // search has to bring back.
    const std::vector<std::string> noted = filteredNames(library);

    // Both are cleared first. Otherwise the values checked after applySavedSearch could simply be
    // the ones left from before.
    library.setSearch("");
    library.setAdvanced(AdvancedFilter());
    library.applySavedSearch("Roman Helvetica");
    require(
        library.search() == search && library.advanced().slant == "Roman" && filteredNames(library) == noted,
        "Applying a saved search must restore its search text and advanced filter and so its result list.");

    {
        // Nothing calls save() between storing the search and opening this second instance, so
        // finding it there shows that saveCurrentSearch wrote it.
        Library reopened(library.saveURL());
        const auto& searches = reopened.saved().savedSearches;
        // The table is tested for presence, then for the name, and only then read with at(), which
        // throws on a missing key.
        require(
            searches && searches->count("Roman Helvetica") && searches->at("Roman Helvetica").query == search,
            "A saved search must be written to \"library.json\" at once.");
    }

    require(!library.saveCurrentSearch("Roman Helvetica", std::nullopt),
            "Saving a search under a name already in use must be refused.");
    require(library.deleteSavedSearch("Roman Helvetica"), "Deleting a saved search must succeed.");
    // Tells an empty table from an absent one. It also means that the library must hold no other
    // saved search when these rows start.
    require(library.saved().savedSearches && library.saved().savedSearches->empty(),
            "Deleting the last saved search must leave an empty table, not an absent one.");

    // applySavedSearch brought the search and the filter back, so they are cleared once more for
    // whatever uses the library next.
    library.setSearch("");
    library.setAdvanced(AdvancedFilter());
    require(!library.families().empty(), "The Library checks need a catalogue of at least one family.");

    const std::string representative = catalog.front().representative().name;
    // The same call shows and clears: the first toggle sets the name, and the second, finding that
    // name already shown, empties it.
    library.toggleOverlay(representative);
    require(library.overlayName() == representative, "Toggling an overlay must show it.");
    library.toggleOverlay(representative);
    require(library.overlayName().empty(), "Toggling the shown overlay again must clear it.");
}

// Opens a library on an unreadable file, gives it content in memory and tries each edit. Every row
// looks at the returned value and at the state in memory, because a refusal that still changed the
// state would show the user something that is lost on the next start.
void unreadableLibraryRows(const std::vector<Family>& catalog, const fs::path& root) {
    const fs::path file = root / "corrupt" / "library.json";
    // The bad file must be there before the Library is built on it, since the block comes from
    // failing to read it.
    writeInvalid(file);
    Library corrupt(file);
    // saved() is copied, changed and set as a whole. This gives the edits below a collection to
    // act on without passing through an operation that would be refused.
    SavedLibrary saved = corrupt.saved();
    saved.collections.set("Must not overwrite", {"Test"});
    corrupt.setSaved(saved);
    // The selection names the collection, so a removal or rename that only half happened would
    // also show as a changed selection.
    corrupt.setSelection("collection:Must not overwrite");
    const Family& first = catalog.front();
    const std::set<std::string> kept{"Test"};
    // Reads the record afresh on each call and tests the lookup before using it, so a deleted
    // collection gives false instead of a bad access.
    auto collectionKept = [&] {
        auto members = corrupt.saved().collections.find("Must not overwrite");
        return members && NameSet(*members) == kept;
    };
    const std::string blocked = "An unreadable library record must refuse every edit that would save it: ";

    require(!corrupt.favorite(first) && !corrupt.saved().favorites.count(first.name), blocked + "favourite.");
    require(
        !corrupt.setCategory(Category::script, first.name) && !corrupt.saved().overrides.count(first.name),
        blocked + "category.");
    // Had the toggle gone through, the collection would hold the family beside "Test", and the
    // comparison with the single kept member would fail.
    require(!corrupt.toggleCollectionMembership(first.name, "Must not overwrite") && collectionKept(),
            blocked + "collection membership.");
    require(!corrupt.deleteCollection("Must not overwrite") && collectionKept() &&
                corrupt.selection() == "collection:Must not overwrite",
            blocked + "collection removal.");
    require(!corrupt.createEmptyCollection("Unsaved") && !corrupt.saved().collections.count("Unsaved") &&
                corrupt.selection() == "collection:Must not overwrite",
            blocked + "new collection.");
    // Looks at both names: the old one must still have its member and the new one must not exist,
    // which rules out a copy as well as a move.
    require(!corrupt.renameCollection("Must not overwrite", "Renamed") && collectionKept() &&
                !corrupt.saved().collections.count("Renamed") &&
                corrupt.selection() == "collection:Must not overwrite",
            blocked + "collection rename.");
    // A direct save must respect the block too. Its result is ignored here; the bytes on disk and
    // the flag that is still set decide.
    corrupt.save();
    require(bytesOf(file) == invalidJson && corrupt.librarySaveBlocked(),
            "A library record that cannot be read must never be overwritten.");

    // The advanced settings are a second record with a block of its own. No bad file was written
    // for them in this folder, so the flag is set by hand.
    ProState pro = corrupt.pro();
    pro.tags = {{"existing", {"keep"}}};
    corrupt.setPro(pro);
    corrupt.setProSaveBlocked(true);
    const auto notedTags = corrupt.pro().tags;
    require(!corrupt.mergeTagBackup({{"imported", {"tag"}}}) && corrupt.pro().tags == notedTags,
            "A tag backup must not be merged while the advanced settings cannot be saved.");
}

// Changes three tables in one edit, so a rollback that forgot one of them would be seen. The
// weight and the feature vary so that the two callers write different values.
void setFixtureSettings(ProState& pro, double weight, const char* feature) {
    pro.axes["Fixture-Regular"] = {{0x77676874, weight}};
    pro.features["Fixture-Regular"] = {{feature, 1}};
    pro.mainPreviews["Fixture"] = "Fixture-Regular";
}

// Every block uses its own folder below root, because each one spoils its store in a different way
// and must not affect the next.
void advancedSettingsRows(const std::vector<Family>& catalog, const fs::path& root) {
    {
        const fs::path folder = root / "blocked-inspector";
        fs::create_directories(folder);
        // Only the advanced settings are unreadable here; no "library.json" is written, so the
        // refusal must come from the settings file alone.
        writeInvalid(folder / "pro-library.json");
        Library blocked(folder / "library.json");
        const ProState noted = blocked.pro();
        const bool updated = blocked.updatePro([](ProState& pro) { setFixtureSettings(pro, 500, "liga"); });
        require(
            !updated && blocked.pro().axes == noted.axes && blocked.pro().features == noted.features &&
                blocked.pro().mainPreviews == noted.mainPreviews &&
                bytesOf(folder / "pro-library.json") == invalidJson && !blocked.message().empty(),
            "Unreadable advanced settings must block every change, never be overwritten, and tell the user.");
    }
    {
        Library failing(root / "inspector-write-failure" / "library.json");
        ProState pro = failing.pro();
        // Starts from a state with content. After a failed save the tag must still be there, so a
        // rollback that merely emptied the settings would not pass.
        pro.tags["Fixture-Regular"] = {"baseline"};
        failing.setPro(pro);
        const ProState noted = failing.pro();
        // A folder placed where the settings file belongs makes the write fail. It is made after
        // the library has opened, so loading went normally and no block is set beforehand.
        fs::create_directories(failing.proURL());
        const bool updated = failing.updatePro([](ProState& pro) { setFixtureSettings(pro, 650, "kern"); });
        // symlink_status looks at the entry itself, so a link put in place of the folder would not
        // count as leaving the disk unchanged.
        require(
            !updated && failing.pro().axes == noted.axes && failing.pro().features == noted.features &&
                failing.pro().mainPreviews == noted.mainPreviews && failing.pro().tags == noted.tags &&
                fs::is_directory(fs::symlink_status(failing.proURL())) && !failing.message().empty(),
            "A change whose save fails must be rolled back in memory, leave the disk as it was, and tell the "
            "user.");
    }
    const std::string representative = catalog.front().representative().name;
    {
        Library tagging(root / "tag-apply" / "library.json");
        tagging.acceptCatalog(catalog);
        ProState pro = tagging.pro();
        pro.tags[representative] = {"keep"};
        tagging.setPro(pro);
        // This save has to work first. It shows the store is sound, so the refusals that follow
        // can only come from the block set afterwards.
        require(tagging.savePro(), "Saving the advanced settings must succeed.");
        const auto noted = tagging.pro().tags;
        tagging.setProSaveBlocked(true);
        // Starting from {"keep"}, adding would give two tags and the removal below would give
        // none; the noted table must survive both.
        require(!tagging.applyTags({"new"}, {representative}, false) && tagging.pro().tags == noted,
                "Adding tags must be refused as a whole while the advanced settings cannot be saved.");
        require(!tagging.applyTags({"keep"}, {representative}, true) && tagging.pro().tags == noted,
                "Removing tags must be refused as a whole while the advanced settings cannot be saved.");
    }
    {
        const std::string first = catalog.front().name;
        // One edit touches two records here: "library.json" can be written but the advanced
        // settings cannot. The edit must not leave the first changed when the second fails.
        const fs::path file = root / "split-save" / "library.json";
        Library split(file);
        split.acceptCatalog(catalog);
        SavedLibrary saved = split.saved();
        saved.collections.set("Keep", {first});
        split.setSaved(saved);
        // The record is read back before the favourite is added, so the second change builds on
        // what the library now holds, including the collection.
        saved = split.saved();
        saved.favorites = {first};
        split.setSaved(saved);
        split.setComparison({first});
        split.setSelectedFamilies({first});
        require(split.save(), "Saving the library record must succeed.");

        // The bytes and family names are noted after the good save and before the folder blocks
        // the settings file, so they describe the last consistent state.
        const std::string notedBytes = bytesOf(file);
        const std::vector<std::string> notedFamilies = namesOf(split.families());
        fs::create_directories(split.proURL());
        const bool edited = split.editFamily({representative}, std::string("Unsaved merged family"));
        auto keep = split.saved().collections.find("Keep");
        // The family name is held in the collection, the favourites, the comparison and the
        // selection. Each is checked, since a regrouping that was only partly undone would leave
        // one of them on another name.
        require(!edited && bytesOf(file) == notedBytes && namesOf(split.families()) == notedFamilies &&
                    split.pro().familyOverrides.empty() && keep &&
                    NameSet(*keep) == std::set<std::string>{first} &&
                    split.saved().favorites == std::set<std::string>{first} &&
                    split.comparison() == std::vector<std::string>{first} &&
                    split.selectedFamilies() == std::set<std::string>{first} && !split.message().empty(),
                "A family regrouping whose advanced settings cannot be saved must change nothing.");
    }
}

// The two calls report failure differently: clear() gives back something that is not empty, while
// activate() throws.
void activationRows(const fs::path& root) {
    const fs::path journal = root / "bad-activation.json";
    writeInvalid(journal);
    ActivationManager manager(journal);
    require(!manager.clear(true).empty(),
            "Clearing with an unreadable activation journal must report that it cannot.");
    require(throwsAnything([&] { manager.activate(root / "missing.ttf"); }),
            "Activating a font file that does not exist must fail.");
    // Read after both calls, so it covers a write attempted by either of them.
    require(bytesOf(journal) == invalidJson, "An unreadable activation journal must never be overwritten.");
}

// The order matters: external must be missing at first, exist for the middle rows and be deleted
// for the last one.
void folderAccessRows(const fs::path& root) {
    const fs::path external = root / "external-fonts";
    const fs::path relocated = root / "relocated-fonts";
    const fs::path home = root / "isolated-home";

    // Written before the store below is opened on that folder, so the store meets the bad file
    // when it starts.
    writeInvalid(root / "bad-access" / FolderAccess::fileName);
    {
        FolderAccess unreadable(root / "bad-access");
        require(throwsAnything([&] { unreadable.restore("/unused"); }),
                "A folder-access store whose file cannot be read must restore nothing.");
    }
    FolderAccess managed(root / "managed");
    const std::string inside = (root / "managed" / "Google Fonts" / "Fixture").string();
    // Nothing here creates this folder. Its place below the store's own folder is enough for it to
    // be given back.
    require(managed.restore(inside) == inside,
            "A folder inside the store's own folder needs no remembered access.");
    // Has to run before external is created a few lines below, or the folder would be there and
    // the failure would not occur.
    require(throwsAnything([&] { managed.restore(external.string()); }),
            "A folder that does not exist and was never remembered must not be restored.");

    fs::create_directories(external);
    fs::create_directories(relocated);
    FolderAccess local(root / "local-access", false);
    require(local.restore(external.string()) == external.string(),
            "Outside a sandbox a readable folder must be restored without a remembered grant.");
    // The first store records the folder and a new one on the same path must find it, so the grant
    // has to be on disk by the time remember() returns.
    local.remember(external);
    // Built only after the folder was remembered, and kept until the end of the function, where it
    // is asked again once the folder is gone.
    std::optional<FolderAccess> remembered;
    remembered.emplace(root / "local-access", false);
    require(remembered->restore(external.string()) == external.string(),
            "A remembered folder must be restored by a new store.");

    // The other form of the same folder: through a symbolic link to root.
    const fs::path link = root / "private";
    // The link points back at root, so root/private/external-fonts and root/external-fonts are one
    // folder with two spellings. Creating the link throws if the name is taken, so root must be
    // fresh on each run.
    fs::create_directory_symlink(root, link);
    const fs::path alias = link / "external-fonts";
    require(fs::exists(alias), "The folder must exist at its other form.");
    {
        // Returning the resolved path would give the other spelling. The rows demand the one that
        // was asked for, both before it is remembered and after a new store reads it.
        FolderAccess aliased(root / "alias-access", false);
        require(aliased.restore(alias.string()) == alias.string(),
                "A folder must be restored in the form asked.");
        aliased.remember(alias);
        FolderAccess reopened(root / "alias-access", false);
        require(reopened.restore(alias.string()) == alias.string(),
                "A remembered folder must be given back as it was remembered, not in another form.");
    }

    // Only the Desktop folder is made. The Downloads path stays absent, which gives the rows below
    // one protected folder that exists and one that does not.
    fs::create_directories(home / "Desktop" / "fonts");
    const std::string desktopFonts = (home / "Desktop" / "fonts").string();
    const std::string missing = (home / "Downloads" / "missing").string();
    {
        // Paused at the start inside the sandbox; outside it they are simply watched.
        FolderAccess local(root / "protected-access", false, home);
        require(!local.needsExplicitResume(desktopFonts) && local.restore(desktopFonts) == desktopFonts,
                "Outside the sandbox a protected folder must be watched without a resume.");
        FolderAccess guarded(root / "protected-access", true, home);
        // Covers both directions: folders inside the three protected ones, and the home folder and
        // its parent, which contain them. Watching a parent would reach the protected folders too.
        for (const fs::path& path : {home / "Desktop" / "fonts", home / "Downloads" / "fonts",
                                     home / "Documents" / "fonts", home, home.parent_path()}) {
            require(
                guarded.needsExplicitResume(path.string()),
                "A folder that is, lies inside or contains a protected folder must need an explicit resume.");
        }
        // The missing folder must also be reported as paused, so the pause is decided before the
        // store looks at whether the folder exists.
        for (const std::string& path : {home.string(), missing, desktopFonts}) {
            require(throwsPaused([&] { guarded.restore(path); }, true),
                    "A protected folder must be paused until it is chosen again.");
        }
        guarded.remember(desktopFonts);
        require(guarded.restore(desktopFonts) == desktopFonts,
                "Choosing a protected folder again must resume it.");
        // Undoes the resume just given, so the same path goes from restored to paused within one
        // store.
        guarded.pauseWatchAfterError(desktopFonts);
        require(throwsPaused([&] { guarded.restore(desktopFonts); }, true),
                "A watch error must pause a resumed protected folder again.");
        // A root that cannot be read must come back in the result instead of ending the whole read
        // with an exception.
        const auto snapshot = FontFolderSnapshot::read({missing}, {missing});
        require(snapshot.failedProtectedRoots == std::set<std::string>{missing},
                "A protected root that fails to read must be reported as failed.");
        // Choosing the folder again has to work after a watch error as well, not only for the
        // pause at the start.
        guarded.remember(desktopFonts);
        require(guarded.restore(desktopFonts) == desktopFonts,
                "Choosing a protected folder again must resume it.");
    }
    {
        // Opened on the same folder as the store that has just resumed this path. The path is
        // paused again, so the resume was held in memory and not taken from the saved file.
        FolderAccess fresh(root / "protected-access", true, home);
        require(throwsPaused([&] { fresh.restore(desktopFonts); }, true),
                "A resume must last for the store instance only.");
        FolderAccess outside(root / "sandbox-access", false, home);
        // The same missing path gave a paused error in the sandboxed store; here it must throw a
        // different error, and returning normally would fail as well.
        require(throwsPaused([&] { outside.restore(missing); }, false),
                "Outside a sandbox a missing protected folder must be unavailable, not paused.");
    }

    // Uses a plain record in memory, because replaceWatchedFolder changes only its lists and needs
    // no library or store.
    SavedLibrary library;
    library.folders = {external.string()};
    library.autoActivateFolders = std::set<std::string>{external.string()};
    library.replaceWatchedFolder(external.string(), relocated.string());
    require(library.folders == std::vector<std::string>{relocated.string()} &&
                library.autoActivateFolders == std::set<std::string>{relocated.string()},
            "Relocating a watched folder must carry its automatic activation with it.");
    // Replacing the first entry gives the relocated path twice; the list must come out with one
    // entry, or the same folder would be watched twice.
    library.folders = {external.string(), relocated.string()};
    library.replaceWatchedFolder(external.string(), relocated.string());
    require(library.folders == std::vector<std::string>{relocated.string()},
            "Relocating onto a folder already in the list must leave it once.");

    // Deleted last, since the rows above need it. The store had restored this same path earlier,
    // so only the folder's absence explains the failure.
    fs::remove_all(external);
    bool unavailable = false;
    // Both the code and the word in the description are required. If nothing is thrown the flag
    // stays false, and an exception of another type leaves the function.
    try {
        remembered->restore(external.string());
    } catch (const Error& error) {
        unavailable = error.code() == 4 && error.description().find("unavailable") != std::string::npos;
    }
    require(unavailable, "A remembered folder that is gone must be reported unavailable (code 4).");
}

}  // namespace

// Only the first group changes the caller's library. The others build stores of their own below
// root, on separate paths, so what they spoil cannot reach it.
void libraryChecks(Library& library, const std::vector<Family>& catalog, const fs::path& root) {
    catalogueAndSearchRows(library, catalog);
    unreadableLibraryRows(catalog, root);
    advancedSettingsRows(catalog, root);
    activationRows(root);
    folderAccessRows(root);
}

}  // namespace glyphmere::ProChecks
