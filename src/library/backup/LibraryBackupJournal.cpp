// The import journal: its JSON form, staging an import and the journal's phases.
#include <sys/stat.h>

#include <cerrno>
#include <set>

#include "library/backup/LibraryBackupFiles.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/records/LibraryRecordCoding.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Checksum.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/RawName.hpp"
#include "platform/Uuid.hpp"

namespace fs = std::filesystem;

namespace glyphmere::LibraryBackupTools {

using namespace LibraryBackupFiles;
namespace coding = LibraryRecordCoding;

namespace {

// These spellings are the values of "phase" on disk. Decoding refuses any other, so changing one
// makes a journal that is already written undecodable.
constexpr RawNames<ImportJournal::Phase, 2> phaseNames{{
    {ImportJournal::Phase::prepared, "prepared"},
    {ImportJournal::Phase::committed, "committed"},
}};
static_assert(coversCasesInOrder(phaseNames));

// isValid in the recovery keeps its own list of the same names. The two must agree: a name
// accepted only here would give a journal that recovery rejects.
const std::set<std::string> importFileNames = {"library.json", "pro-library.json", "spaces.json",
                                               "vuve-zir.json"};

constexpr const char* earlierImportPending =
    "An earlier backup import still needs recovery. Relaunch Glyphmere before importing another backup.";
constexpr const char* unknownFiles = "Backup import requires known saved files in one data folder.";

std::string encodedText(const std::string& text) {
    return JsonEncoder::encodeCompact(Json(text));
}

ImportJournal::Entry decodeEntry(const Json& json) {
    coding::requireObject(json, "entries");
    ImportJournal::Entry entry;
    entry.name = coding::string(coding::member(json, "name"), "name");
    if (const Json* old = coding::optionalMember(json, "oldDigest"))
        entry.oldDigest = coding::string(*old, "oldDigest");
    entry.newDigest = coding::string(coding::member(json, "newDigest"), "newDigest");
    return entry;
}

}  // namespace

std::string_view rawName(ImportJournal::Phase phase) {
    return rawNameIn(phaseNames, phase);
}

std::optional<ImportJournal::Phase> phaseFromRawName(std::string_view name) {
    return fromRawNameIn(phaseNames, name);
}

// An entry for a file that did not exist before has two keys, "name" and "newDigest". The missing
// "oldDigest" is what later tells a rollback to remove the file instead of restoring it.
std::string ImportJournal::encoded() const {
    std::string list = "[";
    for (const Entry& entry : entries) {
        if (list.size() > 1) list += ',';
        std::vector<std::pair<std::string_view, std::string>> members{{"name", encodedText(entry.name)}};
        if (entry.oldDigest) members.emplace_back("oldDigest", encodedText(*entry.oldDigest));
        members.emplace_back("newDigest", encodedText(entry.newDigest));
        list += orderedObject(members);
    }
    list += ']';
    return orderedObject({{"version", JsonEncoder::encodeCompact(Json(version))},
                          {"stageName", encodedText(stageName)},
                          {"entries", list},
                          {"phase", encodedText(std::string(rawName(phase)))}});
}

ImportJournal ImportJournal::decode(std::string_view bytes) {
    const Json json = JsonCoding::parse(bytes, "backup recovery journal");
    // The parse stands outside the try, so text that is not JSON keeps its own error without the
    // prefix added below.
    try {
        coding::requireObject(json, "journal");
        ImportJournal journal;
        journal.version = coding::integer(coding::member(json, "version"), "version");
        journal.stageName = coding::string(coding::member(json, "stageName"), "stageName");
        const Json& entries = coding::member(json, "entries");
        if (!entries.is_array()) throw Error(ErrorDomain::json, "The key \"entries\" is not a list.");
        for (const Json& entry : entries) journal.entries.push_back(decodeEntry(entry));
        const std::string phase = coding::string(coding::member(json, "phase"), "phase");
        std::optional<Phase> known = phaseFromRawName(phase);
        // An unknown phase is refused, not defaulted, because the phase decides between the old
        // and the new files.
        if (!known) throw Error(ErrorDomain::json, "The phase \"" + phase + "\" is not a known phase.");
        journal.phase = *known;
        return journal;
    } catch (const Error& error) {
        throw error.prefixed("The backup recovery journal could not be decoded: ");
    }
}

fs::path journalURL(const fs::path& dataFolder) {
    return dataFolder / importJournalName;
}

// On return both the journal's bytes and its name have been flushed. The phase change also goes
// through here, replacing the journal under the same name.
void writeJournal(const ImportJournal& journal, const fs::path& dataFolder) {
    const fs::path folder = standardized(dataFolder);
    const std::string bytes = journal.encoded();
    AtomicFile::write(journalURL(folder), bytes);
    syncFile(journalURL(folder));
    syncDirectory(folder);
}

// Checks the whole list, then stages, and writes the journal last, so a journal on disk stands for
// a complete set of copies.
ImportJournal prepareImport(const std::vector<ImportFile>& files, const fs::path& dataFolder) {
    const fs::path folder = standardized(dataFolder);
    const fs::path journalPath = journalURL(folder);
    GlyphmereInputFile::requireRegularFileIfPresent(journalPath);
    // Writing over an earlier journal would lose the record of which staging folder its recovery
    // needs.
    if (entryKind(journalPath) != EntryKind::missing) throw backupError(earlierImportPending);

    std::set<std::string> names;
    for (const ImportFile& file : files) {
        const fs::path target = standardized(file.target);
        const std::string name = target.filename().string();
        // Compared in standardized form: "data/x/../library.json" counts as "data/library.json"
        // and passes for the folder "data". A second "library.json" fails the insert and refuses
        // the list.
        if (!importFileNames.contains(name) || target.parent_path() != folder || !names.insert(name).second)
            throw backupError(unknownFiles);
    }
    // A journal without entries would be refused by the recovery.
    if (files.empty()) throw backupError(unknownFiles);

    AtomicFile::createFolder(folder);
    ImportJournal journal;
    journal.stageName = stageNamePrefix + makeUuid();
    const fs::path stage = folder / journal.stageName;
    AtomicFile::reportOperation(AtomicFile::Operation::createFolder, stage);
    // mkdir fails on an existing entry, so the stage is new and belongs to this import. It comes
    // before the try because a failure here leaves no stage to clear away.
    if (::mkdir(stage.c_str(), 0700) != 0) throw posixFailure(stage, "created", errno);

    try {
        for (const ImportFile& file : files) {
            const std::string name = standardized(file.target).filename().string();
            const fs::path target = folder / name;
            const fs::path staged = stage / ("new-" + name);
            AtomicFile::write(staged, file.bytes);
            syncFile(staged);
            GlyphmereInputFile::requireRegularFileIfPresent(target);
            // The new digest is taken from the bytes in memory, not from the staged file, so a
            // copy that was written wrongly fails the recovery's comparison.
            ImportJournal::Entry entry{name, std::nullopt, Checksum::sha256(file.bytes)};
            if (entryKind(target) != EntryKind::missing) {
                const fs::path old = stage / ("old-" + name);
                copyExclusively(target, old);
                syncFile(old);
                // Taken from the copy, which is what a rollback reads; a later change of the
                // target does not affect it.
                entry.oldDigest = digest(old);
            }
            journal.entries.push_back(std::move(entry));
        }
        // The names of the copies must be on disk before a journal that refers to them.
        syncDirectory(stage);
        // This can throw after the journal has its name, for example when the folder sync fails.
        // The handler therefore looks for the file to decide whether the stage may go.
        writeJournal(journal, folder);
    } catch (...) {
        // Once a journal is on disk the recovery needs the copies it names.
        struct stat info {};
        if (::lstat(journalPath.c_str(), &info) != 0) removeTreeQuietly(stage);
        throw;
    }
    return journal;
}

void markImportCommitted(const ImportJournal& journal, const fs::path& dataFolder) {
    // The caller's journal keeps its phase; the copy is changed. Once this is written, recovery
    // installs the "new-" copies instead of going back to the "old-" ones.
    ImportJournal committed = journal;
    committed.phase = ImportJournal::Phase::committed;
    writeJournal(committed, dataFolder);
}

void finishImportJournal(const ImportJournal& journal, const fs::path& dataFolder) {
    const fs::path folder = standardized(dataFolder);
    // The journal goes first and its removal is flushed before the stage is deleted. In the
    // reverse order a crash could leave a journal whose copies are gone, which recovery refuses at
    // each start.
    removeEntry(journalURL(folder));
    syncDirectory(folder);
    // The stage name comes from a journal that may have been read from disk: only a plain
    // name of a staging folder inside the data folder is ever removed.
    const fs::path stage(journal.stageName);
    // A name such as ".glyphmere-backup-import-a/../b" has the prefix, but its filename is "b", so
    // it differs from the whole path and nothing is removed.
    if (journal.stageName.starts_with(stageNamePrefix) && stage.filename() == stage && stage != "." &&
        stage != "..")
        removeTreeQuietly(folder / stage);
}

}  // namespace glyphmere::LibraryBackupTools
