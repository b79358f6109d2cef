/*
 * Sets up a specimen library under the fixture root, counts the pages of two PDFs drawn from it,
 * then merges a backup of that same library back into it. Every observation lands in one
 * BackupMergeValues, and each row predicate looks at nothing else, so a field has to be filled
 * before its row is checked. What the merge replaces, such as the data files on disk, is recorded
 * before the merge; ids, usage and copies are read after it. The two backup recovery scenarios run
 * last and work apart from these values.
 */
#include "app/checks/StudioChecksBackupMerge.hpp"
#include "app/shell/WorkspaceStores.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackup.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/catalog/Family.hpp"
#include "library/preview/SpecimenExporter.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksPdf.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

constexpr const char* shortSample = "Hamburgefontsiv 0123456789";
constexpr const char* dataFileNames[] = {"library.json", "pro-library.json", "spaces.json", "vuve-zir.json"};

// The incoming date is the later one, 30 against 20 from the same default Date, so a merge that
// kept the live date would show up in row 1276.
const Date liveUse = Date{}.adding(20);
const Date incomingUse = Date{}.adding(30);

// Repeats a 39-character sentence 100 times, giving 3,900 characters, so that the text has to run
// over to a second page.
std::string longSample() {
    std::string sample;
    for (int i = 0; i < 100; ++i) sample += "Long preview text with complete words. ";
    return sample;
}

// Turns an Error from the PDF reader into an absent count. The row then fails under its own number
// instead of the group ending in a reader error: an absent value is not equal to 1, and row 1254
// tests for presence before it compares.
std::optional<std::size_t> pageCount(const std::string& pdf) {
    try {
        return readPdf(pdf, "Specimen PDF could not be read").pages.size();
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The glyph "A": one two-point pen stroke of width 0.03, everything else at its default.
VuveZirGlyph fixtureGlyph() {
    VuveZirPoint from, to;
    from.x = from.y = 0.2;
    to.x = to.y = 0.8;
    VuveZirStroke stroke;
    stroke.points = {from, to};
    stroke.width = 0.03;
    VuveZirGlyph glyph;
    glyph.character = "A";
    glyph.strokes = {stroke};
    return glyph;
}

// The ids at the end of a path that may be cut short: space, its first typeboard, that
// typeboard's first canvas.
void recordIdentities(const StudioState& state, std::optional<std::string>& space,
                      std::optional<std::string>& board, std::optional<std::string>& canvas) {
    // Each early return leaves the remaining outputs as they were, which is absent for the fields
    // passed in here. A space without typeboards therefore yields a space id and no board or
    // canvas id.
    if (state.spaces.empty()) return;
    space = state.spaces[0].id;
    if (state.spaces[0].boards.empty()) return;
    const TypeBoard& first = state.spaces[0].boards[0];
    board = first.id;
    if (!first.directions.empty()) canvas = first.directions[0].id;
}

// A missing id on either side counts as a failure, not as a difference. Plain optional comparison
// would call an absent id and a present one unequal and let a merge that copied nothing pass.
bool differ(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a != *b;
}

// Maps bare file names to bytes for the regular files directly inside the folder; subfolders are
// not entered. A folder that does not exist gives an empty map, so the row that looks for copies
// fails instead of the iterator throwing.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) contents[entry.path().filename().string()] = readFile(entry.path());
    }
    return contents;
}

}  // namespace

const Rows<BackupMergeValues>& backupMergeRows() {
    using V = BackupMergeValues;
    // Built once, on the first call, and shared by later callers. The predicates capture nothing
    // from outside, so the table holds no state of a particular run.
    static const Rows<V> rows(
        "specimen and backup merge",
        {
            {1252, assertionFailed, [](const V& v) { return v.shortSpecimenPages == std::size_t(1); }},
            {1254, "Long specimens must paginate",
             [](const V& v) { return v.longSpecimenPages && *v.longSpecimenPages >= 2; }},
            {1261, "Could not create Dizivadevu Vodazi backup fixture",
             [](const V& v) { return v.project.has_value(); }},
            {1273, "Pre-Vuve-Zir version-1 backups must remain decodable",
             [](const V& v) { return v.legacyDecodedWithoutVuveZir; }},
            {1275, assertionFailed,
             [](const V& v) { return v.keep && *v.keep == std::set<std::string>{v.familyName}; }},
            {1276, "Backup merge must keep the newest use date without double-counting applications",
             [](const V& v) {
                 // Expects the newer date together with the larger count. The live record has 4
                 // applications and the incoming one 2: a sum would give 6, and taking the
                 // incoming record whole would give 2.
                 return v.usage && *v.usage == FontUsageRecord{incomingUse, 4};
             }},
            {1277, assertionFailed, [](const V& v) { return differ(v.copiedSpace, v.sourceSpace); }},
            {1278, "Backup merge must give copied typeboards independent identities",
             [](const V& v) { return differ(v.copiedBoard, v.sourceBoard); }},
            {1279, "Backup merge must give copied canvases independent identities",
             [](const V& v) { return differ(v.copiedCanvas, v.sourceCanvas); }},
            {1281, "Backup merge must preserve Dizivadevu Vodazi artwork in an independent project copy",
             [](const V& v) {
                 // The fixture project already bears the name "Backup lettering", so the copy is
                 // recognised by the added suffix. An absent name or glyph compares unequal and
                 // fails the row.
                 return v.copiedProjectName == "Backup lettering (imported)" &&
                        v.copiedGlyph == v.fixtureGlyph;
             }},
            // Only the merge can have made these copies: the folder was removed just before it.
            {1282, assertionFailed,
             [](const V& v) {
                 // all_of is true for an empty range, so without this line the row would pass when
                 // no data file had existed before the merge.
                 if (v.expectedCopies.empty()) return false;
                 // Looks for each expected copy by name and compares its bytes. Further files in
                 // the folder do not matter.
                 return std::all_of(v.expectedCopies.begin(), v.expectedCopies.end(), [&](const auto& copy) {
                     auto found = v.backups.find(copy.first);
                     return found != v.backups.end() && found->second == copy.second;
                 });
             }},
        });
    return rows;
}

void backupMergeGroup(Run& run) {
    const Rows<BackupMergeValues>& rows = backupMergeRows();
    BackupMergeValues v;
    const std::vector<Family>& catalog = run.catalog();
    // The backup fixture takes its family and face from catalog.front(), which needs at least one
    // family.
    if (catalog.empty()) throw directFailure("The catalogue of installed families is empty.");

    // The specimen library.
    const fs::path folder = run.fixtureRoot() / "library-state";
    Library library(folder / "library.json");
    WorkspaceStores libraryStores(library);
    library.setWorkspaceStores(libraryStores);
    library.acceptCatalog(catalog);
    std::vector<Face> faces = allFaces(catalog);
    const Face* helvetica = face(faces, "Helvetica");
    if (!helvetica) throw directFailure("The catalogue has no face for \"Helvetica\".");
    v.shortSpecimenPages = pageCount(SpecimenExporter::data({*helvetica}, library, shortSample));
    rows.check(1252, v);
    v.longSpecimenPages = pageCount(SpecimenExporter::data({*helvetica}, library, longSample()));
    rows.check(1254, v);

    // The backup fixture.
    v.familyName = catalog.front().name;
    const std::string faceName = catalog.front().representative().name;
    // Each change copies the whole saved state, alters one member and sets it again. Reading the
    // state anew before the usage change keeps the "Keep" collection that was just set.
    SavedLibrary saved = library.saved();
    saved.collections.set("Keep", {v.familyName});
    library.setSaved(saved);
    saved = library.saved();
    saved.fontUsage = std::map<std::string, FontUsageRecord>{{faceName, FontUsageRecord{liveUse, 4}}};
    library.setSaved(saved);
    // The incoming state is a copy that differs from the live one in its usage record alone.
    // "Keep" is thus present on both sides of the merge with the same single family.
    SavedLibrary incoming = library.saved();
    incoming.fontUsage = std::map<std::string, FontUsageRecord>{{faceName, FontUsageRecord{incomingUse, 2}}};

    VuveZirStore& letters = library.vuveZir();
    v.project = letters.addProject("Backup lettering");
    rows.check(1261, v);
    // The glyph is kept in the values as well as in the store, so the merged copy can be compared
    // with what was put in. The project id is dereferenced only after row 1261 has checked that
    // there is one.
    v.fixtureGlyph = fixtureGlyph();
    letters.setGlyph(v.fixtureGlyph, *v.project, true);

    // A backup made before Dizivadevu Vodazi existed: the same document without "vuveZir".
    StudioStore& source = required(run.carried().mainStore, "main fixture store");
    LibraryBackup backup;
    backup.version = 1;
    backup.library = incoming;
    backup.pro = library.pro();
    backup.spaces = Json(source.state());
    backup.vuveZir = Json(letters.state());
    // Works on a second document parsed from the encoded text. Erasing the key there leaves the
    // backup itself complete, and the merge below still brings in the lettering project.
    Json legacy = Json::parse(backup.encoded());
    if (!legacy.is_object()) throw directFailure("The backup document is not a JSON object.");
    legacy.erase("vuveZir");
    v.legacyDecodedWithoutVuveZir = !LibraryBackup::decode(legacy.dump()).vuveZir.has_value();
    rows.check(1273, v);

    // The merge, with the daily copies it must keep of the files it replaces.
    const fs::path backups = folder / "Backups";
    std::error_code ignored;
    // A missing folder is not an error for remove_all, so a first run passes through here
    // unchanged.
    fs::remove_all(backups, ignored);
    // Bytes are read now because the merge replaces these files. A data file that does not exist
    // yet is skipped, since there is nothing to copy.
    for (const char* name : dataFileNames) {
        const fs::path file = folder / name;
        if (fs::is_regular_file(file, ignored))
            v.expectedCopies[LibraryBackupTools::datedName(file)] = readFile(file);
    }
    LibraryBackupTools::merge(backup, library);

    // Without a "Keep" collection the value stays absent and row 1275 fails. The conversion to a
    // set makes the comparison independent of order.
    if (auto keep = library.saved().collections.find("Keep")) v.keep = keep->toSet();
    rows.check(1275, v);
    if (const auto& usage = library.saved().fontUsage) {
        auto entry = usage->find(faceName);
        if (entry != usage->end()) v.usage = entry->second;
    }
    rows.check(1276, v);

    // Takes the library's first space as the copy, which relies on this group adding no space of
    // its own to the library before the merge.
    recordIdentities(library.studio().state(), v.copiedSpace, v.copiedBoard, v.copiedCanvas);
    recordIdentities(source.state(), v.sourceSpace, v.sourceBoard, v.sourceCanvas);
    rows.check(1277, v);
    rows.check(1278, v);
    rows.check(1279, v);

    // Finds the copy by its id, not its name: the first project whose id is not the fixture's is
    // taken and the search ends there. If the merge had reused the fixture's id, nothing would be
    // recorded and row 1281 would fail.
    for (const VuveZirProject& project : letters.state().projects) {
        if (project.id == *v.project) continue;
        v.copiedProjectName = project.name;
        auto glyph = project.glyphs.find("A");
        if (glyph != project.glyphs.end()) v.copiedGlyph = glyph->second;
        break;
    }
    rows.check(1281, v);

    v.backups = folderContents(backups);
    rows.check(1282, v);

    // Both scenarios get the fixture root, not "library-state", and build their own subfolders
    // there, so the library merged above plays no part in them.
    checkBackupSafety(run.fixtureRoot(), run.out());
    checkBackupCrashRecovery(run.fixtureRoot(), run.out());
}

}  // namespace glyphmere::StudioChecks
