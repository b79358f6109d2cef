/*
 * Exercises how a backup import is staged, journaled, committed and recovered after an
 * interruption, using real files in a temporary home. An import first copies old and new bytes
 * into a staging folder and writes a journal; the caller then rewrites the targets, marks the
 * journal committed and finishes it. Recovery reads that journal: a prepared import goes back to
 * the old copies, a committed one is completed from the new ones. Tests compare snapshots of the
 * folder before and after, and inject failures through the operation hook of AtomicFile, which is
 * shared by the process and has to be cleared after use.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryBackupRecoveryTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace glyphmere::LibraryBackupTools;

using test::readText;

// Weak, so the program links without a sanitizer runtime; the address is then null, which is why
// the crash test checks it before calling.
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace {

// Digests are compared as text: 64 lowercase hex digits, the same form that the journal entries
// store.
constexpr const char* emptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* abcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// The refusal sentences are spelled out here, so a changed wording in the library fails these
// tests.
constexpr const char* invalidJournalSentence =
    "The backup recovery journal is invalid. Saved files were left untouched.";
constexpr const char* missingCopiesSentence =
    "The backup recovery copies are missing. Saved files were left untouched.";
constexpr const char* unknownFilesSentence = "Backup import requires known saved files in one data folder.";
// Ends in a space because the text of the recovery error is appended directly to it.
constexpr const char* recoveryBlockedPrefix =
    "Backup import recovery needs attention. Saved files were preserved and editing is disabled. ";

// The order matters: importFiles() follows it and the journal keeps it, so tests can address
// entries[0] as "library.json", entries[2] as "spaces.json" and entries[3] as "vuve-zir.json".
const std::vector<std::string> dataFileNames = {"library.json", "pro-library.json", "spaces.json",
                                                "vuve-zir.json"};

// Creates the parent folders and replaces earlier contents. The stream is a temporary that closes
// at the end of its statement, so the bytes can be read back as soon as this returns.
void putFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry under the folder: a file's bytes, "<folder>" or "<link>", by relative path.
std::map<std::string, std::string> folderTree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    // symlink_status looks at the entry itself, so a dangling link still counts as present. An
    // absent folder gives an empty map instead of an exception.
    if (!fs::exists(fs::symlink_status(folder))) return tree;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        // The link check has to come first: is_directory() follows links and would record a linked
        // folder as "<folder>".
        if (it->is_symlink())
            tree[name] = "<link>";
        else if (it->is_directory())
            tree[name] = "<folder>";
        else
            tree[name] = readText(it->path());
    }
    return tree;
}

// Reads just the known data files that are present. A missing file has no key, so comparing with
// oldFiles() also proves that "vuve-zir.json" does not exist.
std::map<std::string, std::string> dataFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : dataFileNames) {
        if (fs::exists(fs::symlink_status(folder / name))) files[name] = readText(folder / name);
    }
    return files;
}

// Names in the folder that an import or a recovery leaves while unfinished.
std::vector<std::string> backupLeftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The prefix covers both the journal, ".glyphmere-backup-import-journal.json", and a
        // staging folder, ".glyphmere-backup-import-" plus a UUID. The search does not descend
        // into subfolders.
        if (name.starts_with(".glyphmere-backup-")) found.push_back(name);
    }
    return found;
}

// Turns the outcome of a call into text that can be compared. A call that does not throw gives
// "(no error)", so a missing refusal shows up as an ordinary mismatch; exceptions not derived from
// std::exception pass through.
std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

// Valid record texts: old and new contents of each data file.
std::string oldLibrary() {
    return R"({"favorites":["Old"],"overrides":{},"collections":{},"folders":[]})";
}
// Differs from the old text in the one favorite, by which the Library test tells which version was
// recovered.
std::string newLibrary() {
    return R"({"favorites":["New"],"overrides":{},"collections":{},"folders":[]})";
}
// The note goes into the JSON without escaping, so it must not hold quotes, backslashes or control
// characters.
std::string proWithNote(const std::string& note) {
    return R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},"features":{},"notes":{"A":")" +
           note + R"("}})";
}

// A data folder in a fresh home, with the old and new contents of one import.
struct BackupFolder {
    test::TemporaryHome home;
    // Initialized from home, so it has to stay declared after it.
    fs::path folder = home.root() / "data";

    // Three files exist ("vuve-zir.json" does not); the import brings new bytes for all four.
    std::map<std::string, std::string> oldFiles() const {
        return {{"library.json", oldLibrary()},
                {"pro-library.json", proWithNote("old")},
                {"spaces.json", "old spaces"}};
    }
    std::map<std::string, std::string> newFiles() const {
        return {{"library.json", newLibrary()},
                {"pro-library.json", proWithNote("new")},
                {"spaces.json", "new spaces"},
                {"vuve-zir.json", "new vuve-zir"}};
    }
    // Leaves "vuve-zir.json" alone; a test that needs it absent has to start from a folder without
    // it.
    void writeOldFiles() {
        for (const auto& [name, bytes] : oldFiles()) putFile(folder / name, bytes);
    }
    // Lists the targets in the order of dataFileNames. at() throws if a name there has no new
    // contents, so the two lists cannot drift apart silently.
    std::vector<ImportFile> importFiles() const {
        std::vector<ImportFile> files;
        for (const std::string& name : dataFileNames) files.push_back({folder / name, newFiles().at(name)});
        return files;
    }
    // A prepared import whose caller had rewritten "library.json" and created "vuve-zir.json".
    ImportJournal preparedMidway() {
        writeOldFiles();
        ImportJournal journal = prepareImport(importFiles(), folder);
        // From here the targets are mixed: two hold new bytes, while "pro-library.json" and
        // "spaces.json" are still old. A rollback therefore has to restore one file, delete one
        // and keep two.
        putFile(folder / "library.json", newFiles().at("library.json"));
        putFile(folder / "vuve-zir.json", newFiles().at("vuve-zir.json"));
        return journal;
    }
    // A committed import of which only "pro-library.json" reached its target.
    ImportJournal committedMidway() {
        writeOldFiles();
        ImportJournal journal = prepareImport(importFiles(), folder);
        putFile(folder / "pro-library.json", newFiles().at("pro-library.json"));
        markImportCommitted(journal, folder);
        // markImportCommitted() changes the journal on disk but not this object, so the phase is
        // set here to make the returned value match the file.
        journal.phase = ImportJournal::Phase::committed;
        return journal;
    }
    // The stage name in a journal is relative to the data folder.
    fs::path stageOf(const ImportJournal& journal) const { return folder / journal.stageName; }
};

// Clears the hook even when a failed ASSERT or an exception leaves a test early. The hooks capture
// locals of the test by reference, so one that outlived its test would use destroyed objects in
// the next.
struct BackupFolderTest : testing::Test, BackupFolder {
    ~BackupFolderTest() override { AtomicFile::setOperationHook(nullptr); }
};

}  // namespace

// ---- durable file primitives ----

using BackupDurableFiles = BackupFolderTest;

TEST_F(BackupDurableFiles, SyncsRegularFilesAndFoldersButNoLinkedFile) {
    putFile(folder / "file", "x");
    fs::create_symlink(folder / "file", folder / "file-link");
    fs::create_directory(folder / "sub");
    fs::create_directory_symlink(folder / "sub", folder / "sub-link");
    syncFile(folder / "file");
    syncDirectory(folder);
    syncDirectory(folder / "sub-link");  // links are followed for folders
    // Opening a pipe for reading normally blocks until a writer appears. None exists here, so a
    // syncFile() that waited would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    struct Refusal {
        std::function<void()> call;
        int code;
    };
    // A link and a pipe are refused as files with different codes, and a regular file is refused
    // as a folder, so a caller can tell the causes apart by the POSIX code.
    const std::vector<Refusal> refusals = {
        {[&] { syncFile(folder / "file-link"); }, ELOOP},
        {[&] { syncFile(folder / "missing"); }, ENOENT},
        {[&] { syncDirectory(folder / "missing"); }, ENOENT},
        {[&] { syncDirectory(folder / "file"); }, ENOTDIR},
        {[&] { syncFile(folder / "pipe"); }, EINVAL},  // refused, not waited on
    };
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        try {
            refusals[i].call();
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "case " << i << " was not refused";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), ErrorDomain::posix) << "case " << i;
            EXPECT_EQ(error.code(), refusals[i].code) << "case " << i << ": " << error.what();
        }
    }
}

TEST_F(BackupDurableFiles, DigestsBytesAndRefusesWhatIsNoRegularFile) {
    putFile(folder / "empty", "");
    putFile(folder / "abc", "abc");
    putFile(folder / "same-abc", "abc");
    fs::create_symlink(folder / "abc", folder / "abc-link");
    EXPECT_EQ(digest(folder / "empty"), emptySha256);
    EXPECT_EQ(digest(folder / "abc"), abcSha256);
    // Two files with different names and the same bytes: the digest depends on the contents alone.
    EXPECT_EQ(digest(folder / "same-abc"), digest(folder / "abc"));

    // The link leads to a regular file with a known digest, so it is refused for being a link and
    // not for what it points to. A folder gets the same sentence.
    for (const fs::path& refused : {folder / "abc-link", folder}) {
        EXPECT_EQ(errorText([&] { digest(refused); }), GlyphmereInputFile::unsupportedFileSentence)
            << refused;
    }
    // A missing file fails when it is opened, not in the guarded check.
    const std::string missing = errorText([&] { digest(folder / "missing"); });
    EXPECT_NE(missing, "(no error)");
    EXPECT_NE(missing, GlyphmereInputFile::unsupportedFileSentence);
}

TEST_F(BackupDurableFiles, ReplacesTargetsThroughASiblingCopy) {
    putFile(folder / "source", "new bytes");
    // The target does not exist yet: replacing also serves to create a file, which recovery needs
    // when an import brings a file that was absent before.
    replaceTarget(folder / "source", folder / "created");
    EXPECT_EQ(readText(folder / "created"), "new bytes");

    putFile(folder / "target", "old bytes");
    std::vector<std::pair<AtomicFile::Operation, fs::path>> seen;
    // Installed after the first replacement and after the target is written, so the list holds the
    // operations of one replacement.
    AtomicFile::setOperationHook(
        [&](AtomicFile::Operation kind, const fs::path& path) { seen.emplace_back(kind, path); });
    replaceTarget(folder / "source", folder / "target");
    AtomicFile::setOperationHook(nullptr);
    EXPECT_EQ(readText(folder / "target"), "new bytes");
    EXPECT_EQ(readText(folder / "source"), "new bytes");
    EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{});

    // Fatal on a mismatch, because the lines below index four elements.
    ASSERT_EQ(seen.size(), 4u);
    // The hook is given the destination of a copy, which reveals the name of the temporary
    // sibling. Being in the target's own folder, it can be renamed over the target without
    // crossing file systems.
    const fs::path copy = seen[0].second;
    EXPECT_EQ(copy.parent_path(), folder);
    EXPECT_TRUE(copy.filename().string().starts_with(replacementNamePrefix)) << copy;
    EXPECT_EQ(seen[0].first, AtomicFile::Operation::copy);
    // The order carries the durability: the copy is synced before the rename, so the target's name
    // does not come to stand for unwritten bytes after a crash. The folder is synced last to make
    // the rename itself durable.
    EXPECT_EQ(seen[1], std::pair(AtomicFile::Operation::sync, copy));
    EXPECT_EQ(seen[2], std::pair(AtomicFile::Operation::rename, folder / "target"));
    EXPECT_EQ(seen[3], std::pair(AtomicFile::Operation::sync, folder));
}

TEST_F(BackupDurableFiles, FailedReplacementKeepsTheTargetAndLeavesNoCopy) {
    putFile(folder / "source", "new");
    putFile(folder / "target", "old");
    // The folder is not empty, so a file cannot be renamed over it, and the file inside shows
    // whether its contents survived.
    putFile(folder / "busy" / "inside", "kept");
    // One way for a replacement to fail. Without an injected operation the paths themselves have
    // to cause the failure.
    struct Failure {
        const char* what;
        fs::path source;
        fs::path target;
        std::optional<AtomicFile::Operation> injected;
    };
    const std::vector<Failure> failures = {
        {"missing source", folder / "missing", folder / "target", std::nullopt},
        {"linked source", folder / "target-link", folder / "target", std::nullopt},
        {"failed sync of the copy", folder / "source", folder / "target", AtomicFile::Operation::sync},
        {"failed rename", folder / "source", folder / "target", AtomicFile::Operation::rename},
        {"folder in the target's place", folder / "source", folder / "busy", std::nullopt},
    };
    // Despite its name the link leads to "source", a readable regular file, so this case fails for
    // being a link and not for lacking bytes. The list above holds the path alone, so creating the
    // link afterwards is enough.
    fs::create_symlink(folder / "source", folder / "target-link");
    for (const Failure& failure : failures) {
        // Throws before the matching operation is carried out. For sync the first match is the
        // copy, ahead of the rename, so the target is still untouched at that point.
        AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path&) {
            if (failure.injected && kind == *failure.injected) throw Error("Test", "Injected failure.");
        });
        EXPECT_THROW(replaceTarget(failure.source, failure.target), Error) << failure.what;
        AtomicFile::setOperationHook(nullptr);
        EXPECT_EQ(readText(folder / "target"), "old") << failure.what;
        EXPECT_EQ(readText(folder / "busy" / "inside"), "kept") << failure.what;
        // The temporary sibling has to go on each failing path, including those where it was
        // already copied and synced.
        EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{}) << failure.what;
    }
}

TEST(BackupErrors, CarryTheBackupDomainAndTheSentence) {
    // The code is the same plain 1 for a backup error built from a sentence; the text is what
    // tells such errors apart.
    const Error error = backupError("Something went wrong.");
    EXPECT_EQ(error.domain(), "Glyphmere.Backup");
    EXPECT_EQ(error.code(), 1);
    EXPECT_STREQ(error.what(), "Something went wrong.");
}

// ---- import journal ----

TEST(BackupImportJournal, EncodesCompactlyInKeyOrderAndDecodesByKey) {
    // Filled to 64 characters, the length of a real digest, with a different letter for each so
    // that swapped fields would show.
    const std::string a(64, 'a'), b(64, 'b'), c(64, 'c');
    const ImportJournal journal{1,
                                ".glyphmere-backup-import-0F0E6A2C-3B8E-4C1D-9A55-6C2C8D3E4F10",
                                {{"library.json", a, b}, {"vuve-zir.json", std::nullopt, c}},
                                ImportJournal::Phase::prepared};
    // Pins the exact bytes: no spaces, a fixed key order, and no "oldDigest" key for a file that
    // did not exist before the import.
    EXPECT_EQ(journal.encoded(),
              R"({"version":1,"stageName":".glyphmere-backup-import-0F0E6A2C-3B8E-4C1D-9A55-6C2C8D3E4F10",)"
              R"("entries":[{"name":"library.json","oldDigest":")" +
                  a + R"(","newDigest":")" + b + R"("},{"name":"vuve-zir.json","newDigest":")" + c +
                  R"("}],"phase":"prepared"})");
    EXPECT_EQ(ImportJournal::decode(journal.encoded()), journal);

    ImportJournal committed = journal;
    committed.phase = ImportJournal::Phase::committed;
    // Any key order; a null old digest reads as absent.
    EXPECT_EQ(ImportJournal::decode(
                  R"({"phase":"committed","entries":[{"newDigest":")" + b + R"(","oldDigest":")" + a +
                  R"(","name":"library.json"},)"
                  R"({"oldDigest":null,"newDigest":")" +
                  c +
                  R"(","name":"vuve-zir.json"}],"stageName":)"
                  R"(".glyphmere-backup-import-0F0E6A2C-3B8E-4C1D-9A55-6C2C8D3E4F10","version":1})"),
              committed);
}

TEST(BackupImportJournal, DecodingIsStrictAboutKeysAndTypes) {
    // A minimal entry that decodes. The cases below vary this shape by one key at a time, so a
    // refusal can be traced to that key.
    const std::string entry = R"({"name":"library.json","newDigest":"d"})";
    // Pairs of journal text and a part of the expected message. Types are not converted: neither
    // the text "1" nor true is accepted as the number 1, and an object does not pass for the list
    // of entries.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "The backup recovery journal could not be decoded: "},
        {R"({"version":1,"stageName":"s","entries":[]})", "The key \"phase\" is missing."},
        {R"({"version":1,"stageName":"s","entries":[],"phase":"done"})",
         "The phase \"done\" is not a known phase."},
        {R"({"version":"1","stageName":"s","entries":[],"phase":"prepared"})", "\"version\""},
        {R"({"version":true,"stageName":"s","entries":[],"phase":"prepared"})", "\"version\""},
        {R"({"version":1,"stageName":7,"entries":[],"phase":"prepared"})", "\"stageName\""},
        {R"({"version":1,"stageName":"s","entries":{},"phase":"prepared"})", "\"entries\""},
        {R"({"version":1,"stageName":"s","entries":[{"name":1,"newDigest":"d"}],"phase":"prepared"})",
         "\"name\""},
        {R"({"version":1,"stageName":"s","entries":[{"name":"library.json"}],"phase":"prepared"})",
         "\"newDigest\""},
        {R"({"version":1,"stageName":"s","entries":[{"name":"library.json","newDigest":"d","oldDigest":5}],"phase":"prepared"})",
         "\"oldDigest\""},
        {"{\"version\":1,", "The backup recovery journal is not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        // The message is searched for a fragment and not compared whole, because a part of it may
        // come from the JSON parser.
        const std::string message = errorText([&] { ImportJournal::decode(text); });
        EXPECT_NE(message.find(expected), std::string::npos) << text << " -> " << message;
    }
    // The counterpart to the refusals: a stage name of "s" and a digest of "d" decode without
    // error. Decoding checks shape and types; the rules for names and digest lengths are applied
    // by the recovery, as the tampering test below shows.
    EXPECT_NO_THROW(ImportJournal::decode(R"({"version":1,"stageName":"s","entries":[)" + entry +
                                          R"(],"phase":"prepared"})"));
}

using BackupImport = BackupFolderTest;

TEST_F(BackupImport, StagesCopiesAndDigestsWithoutTouchingTargets) {
    writeOldFiles();
    const ImportJournal journal = prepareImport(importFiles(), folder);
    // Preparing writes copies and a journal but leaves the targets to the caller, so a failure up
    // to here costs no saved data.
    EXPECT_EQ(dataFiles(folder), oldFiles());
    EXPECT_EQ(journal.phase, ImportJournal::Phase::prepared);
    EXPECT_TRUE(journal.stageName.starts_with(stageNamePrefix));
    // The journal on disk equals the returned one, so a later start can recover without anything
    // from this process.
    EXPECT_EQ(ImportJournal::decode(readText(journalURL(folder))), journal);
    EXPECT_EQ(journalURL(folder), folder / ".glyphmere-backup-import-journal.json");
    // Access for the owner alone, mode 0700, since the stage holds copies of the user's saved
    // data.
    EXPECT_EQ(fs::status(stageOf(journal)).permissions() & fs::perms::all, fs::perms::owner_all);

    ASSERT_EQ(journal.entries.size(), 4u);
    // Built up to seven files: four "new-" copies, and three "old-" copies for the targets that
    // existed.
    std::map<std::string, std::string> expectedStage;
    for (std::size_t i = 0; i < dataFileNames.size(); ++i) {
        const std::string& name = dataFileNames[i];
        const ImportJournal::Entry& entry = journal.entries[i];
        EXPECT_EQ(entry.name, name);
        EXPECT_EQ(entry.newDigest, digest(stageOf(journal) / ("new-" + name)));
        expectedStage["new-" + name] = newFiles().at(name);
        // No file stood here before, so there is neither an old digest nor an old copy. That
        // absence is what tells a rollback to delete the target instead of restoring it.
        if (name == "vuve-zir.json") {
            EXPECT_EQ(entry.oldDigest, std::nullopt);
        } else {
            EXPECT_EQ(entry.oldDigest, digest(folder / name)) << name;
            expectedStage["old-" + name] = oldFiles().at(name);
        }
    }
    // Compares the whole folder, so a surplus file in the stage fails as well as a lacking one.
    EXPECT_EQ(folderTree(stageOf(journal)), expectedStage);
    EXPECT_EQ(journal.encoded().find("null"), std::string::npos);
}

TEST_F(BackupImport, RefusesListsThatAreNotKnownFilesOfTheFolder) {
    writeOldFiles();
    putFile(home.root() / "other" / "library.json", "x");
    // In order: an empty list, a name outside the known four, the same file twice, the same file
    // twice under different spellings, a known name in another folder, and a known name in a
    // subfolder.
    const std::vector<std::vector<ImportFile>> refused = {
        {},
        {{folder / "folder-access.json", "{}"}},
        {{folder / "library.json", "a"}, {folder / "library.json", "b"}},
        {{folder / "library.json", "a"}, {folder / "sub" / ".." / "library.json", "b"}},
        {{home.root() / "other" / "library.json", "a"}},
        {{folder / "sub" / "spaces.json", "a"}},
    };
    // Taken from the home and not the data folder, so that a file written to "other" would be
    // noticed too.
    const auto before = folderTree(home.root());
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(errorText([&] { prepareImport(refused[i], folder); }), unknownFilesSentence)
            << "case " << i;
        EXPECT_EQ(folderTree(home.root()), before) << "case " << i;
    }
    // Paths that name the folder through "." and ".." are the same files.
    const ImportJournal journal =
        prepareImport({{folder / "." / "library.json", "a"}, {folder / "x" / ".." / "spaces.json", "b"}},
                      folder / "y" / "..");
    // Neither "x" nor "y" exists, so opening these paths as written would fail. The import has to
    // simplify them before it compares or uses them.
    EXPECT_EQ(journal.entries.size(), 2u);
    EXPECT_TRUE(fs::is_directory(stageOf(journal)));
}

TEST_F(BackupImport, AnUnfinishedImportOrAForeignEntryBlocksTheNext) {
    // Leaves a journal and a stage behind. Overwriting that journal would lose the record needed
    // to undo the first import, hence the refusal.
    const ImportJournal first = preparedMidway();
    const auto before = folderTree(folder);
    EXPECT_EQ(
        errorText([&] { prepareImport(importFiles(), folder); }),
        "An earlier backup import still needs recovery. Relaunch Glyphmere before importing another backup.");
    EXPECT_EQ(folderTree(folder), before);

    // A folder in the journal's place, or in a target's place.
    fs::remove(journalURL(folder));
    // The journal and stage of the first import are cleared away, so that the folder put in the
    // journal's place is what causes the next refusal.
    fs::remove_all(stageOf(first));
    fs::create_directory(journalURL(folder));
    EXPECT_EQ(errorText([&] { prepareImport(importFiles(), folder); }),
              GlyphmereInputFile::unsupportedFileSentence);
    fs::remove(journalURL(folder));
    fs::remove(folder / "spaces.json");
    fs::create_directory(folder / "spaces.json");
    // The snapshot is compared after the refusal, so a stage begun before the folder was noticed
    // must have been removed again.
    const auto withFolder = folderTree(folder);
    EXPECT_EQ(errorText([&] { prepareImport(importFiles(), folder); }),
              GlyphmereInputFile::unsupportedFileSentence);
    EXPECT_EQ(folderTree(folder), withFolder);
}

TEST_F(BackupImport, AFailureBeforeTheJournalRemovesTheStageAndOneAfterItKeepsIt) {
    writeOldFiles();
    struct Fault {
        AtomicFile::Operation kind;
        std::string pathEnd;  // the end of the path the fault is injected at
        bool journalStays;
    };
    // The journal is the dividing line. Until its file exists, nothing refers to the stage and the
    // import removes it. Once written, even with its sync failing, the journal may be found by the
    // next start and needs the stage to still be there.
    const std::vector<Fault> faults = {
        {AtomicFile::Operation::write, "new-spaces.json", false},
        {AtomicFile::Operation::copy, "old-pro-library.json", false},
        {AtomicFile::Operation::sync, "old-library.json", false},
        {AtomicFile::Operation::write, ".glyphmere-backup-import-journal.json", false},
        {AtomicFile::Operation::sync, ".glyphmere-backup-import-journal.json", true},
    };
    for (const Fault& fault : faults) {
        AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
            // Matches the end of the path because the stage folder carries a generated name. The
            // operation has to match as well: the journal appears twice, once for its write and
            // once for its sync, with opposite outcomes.
            if (kind == fault.kind && path.string().ends_with(fault.pathEnd))
                throw Error("Test", "Injected failure.");
        });
        EXPECT_EQ(errorText([&] { prepareImport(importFiles(), folder); }), "Injected failure.")
            << fault.pathEnd;
        AtomicFile::setOperationHook(nullptr);
        EXPECT_EQ(dataFiles(folder), oldFiles()) << fault.pathEnd;
        const std::vector<std::string> leftovers = backupLeftovers(folder);
        if (fault.journalStays) {
            // The two leftovers are the journal and its stage. Recovery rolls back, as the phase
            // is still prepared, and clears both.
            ASSERT_EQ(leftovers.size(), 2u) << fault.pathEnd;
            EXPECT_EQ(recoverPendingImport(folder), RecoveryResult::rolledBack);
        }
        EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{}) << fault.pathEnd;
        EXPECT_EQ(dataFiles(folder), oldFiles()) << fault.pathEnd;
    }
}

TEST_F(BackupImport, AFinishedImportTwiceLeavesTheSameBytesAndNothingElse) {
    writeOldFiles();
    // In the second round the targets already hold the new bytes and "vuve-zir.json" exists, so
    // old and new digests are equal and all four files have an old copy.
    for (int round = 0; round < 2; ++round) {
        const ImportJournal journal = prepareImport(importFiles(), folder);
        for (const ImportFile& file : importFiles()) {
            // Plays the caller's part between preparing and committing.
            AtomicFile::write(file.target, file.bytes);
            syncFile(file.target);
        }
        // The files and their folder entries are made durable before finishing, because finishing
        // removes the staged copies from which they could be restored.
        syncDirectory(folder);
        markImportCommitted(journal, folder);
        EXPECT_EQ(ImportJournal::decode(readText(journalURL(folder))).phase, ImportJournal::Phase::committed);
        // This object still says prepared, as marking changed just the file; finishing works with
        // it all the same.
        finishImportJournal(journal, folder);
        EXPECT_EQ(dataFiles(folder), newFiles()) << "round " << round;
        EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{}) << "round " << round;
    }
}

// ---- recovery ----

using BackupRecovery = BackupFolderTest;

TEST_F(BackupRecovery, WithoutJournalDoesNothing) {
    fs::create_directories(folder);
    putFile(folder / "library.json", oldLibrary());
    EXPECT_EQ(recoverPendingImport(folder), RecoveryResult::none);
    // The exact tree shows that looking for a journal creates no files of its own.
    EXPECT_EQ(folderTree(folder), (std::map<std::string, std::string>{{"library.json", oldLibrary()}}));
}

TEST_F(BackupRecovery, RollsBackAPreparedImportAndRemovesTheFilesItCreated) {
    preparedMidway();
    EXPECT_EQ(recoverPendingImport(folder), RecoveryResult::rolledBack);
    // Holds for all three effects: "library.json" is restored, the new "vuve-zir.json" is gone,
    // and the untouched files are unchanged.
    EXPECT_EQ(dataFiles(folder), oldFiles());
    EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{});
    // With the journal gone, a further start finds nothing to do.
    EXPECT_EQ(recoverPendingImport(folder), RecoveryResult::none);
}

TEST_F(BackupRecovery, CompletesACommittedImportAgainWhenItsJournalCouldNotBeRemoved) {
    const ImportJournal journal = committedMidway();
    // Only the new copies count for a committed import.
    putFile(stageOf(journal) / "old-pro-library.json", "altered");
    // Stops the recovery at the removal of the journal, when the targets have been replaced
    // already.
    AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
        if (kind == AtomicFile::Operation::remove && path == journalURL(folder))
            throw Error("Test", "Cannot remove.");
    });
    EXPECT_EQ(errorText([&] { recoverPendingImport(folder); }), "Cannot remove.");
    AtomicFile::setOperationHook(nullptr);
    EXPECT_EQ(dataFiles(folder), newFiles());
    // Journal and stage are both still there, so the journal is removed first. In the other order,
    // a stop in between would leave a journal whose copies are gone.
    EXPECT_TRUE(fs::is_regular_file(journalURL(folder)));
    EXPECT_TRUE(fs::is_directory(stageOf(journal)));

    // Repeating a completed recovery is harmless: the targets are written again with the same
    // bytes, and the cleanup then succeeds.
    EXPECT_EQ(recoverPendingImport(folder), RecoveryResult::completed);
    EXPECT_EQ(dataFiles(folder), newFiles());
    EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{});
}

TEST_F(BackupRecovery, AFolderWhereNoFileWasIsKeptForReview) {
    const ImportJournal journal = preparedMidway();
    // The journal records no old file here, so a rollback wants to delete whatever stands under
    // this name. A folder cannot have come from the import, so it has to be kept.
    fs::remove(folder / "vuve-zir.json");
    putFile(folder / "vuve-zir.json" / "inside", "someone else's");
    const std::string message = errorText([&] { recoverPendingImport(folder); });
    EXPECT_EQ(message, "Recovery found a non-file at " + (folder / "vuve-zir.json").string() +
                           ". It was preserved for review.");
    EXPECT_EQ(readText(folder / "vuve-zir.json" / "inside"), "someone else's");
    // Journal and stage stay, so the recovery can be tried again once the folder has been moved
    // away.
    EXPECT_TRUE(fs::is_regular_file(journalURL(folder)));
    EXPECT_TRUE(fs::is_directory(stageOf(journal)));
}

TEST_F(BackupRecovery, LibraryReportsTheOutcomeAndReadsTheRecoveredFiles) {
    struct Case {
        std::function<void()> interrupt;
        const char* message;
        std::string favorite;
    };
    const std::vector<Case> cases = {
        {[&] { preparedMidway(); },
         "An interrupted backup import was rolled back. Your previous saved data is intact.", "Old"},
        {[&] { committedMidway(); }, "An interrupted backup import was completed from its saved copies.",
         "New"},
    };
    for (const Case& c : cases) {
        // Both cases use the same data folder; clearing it keeps the first outcome out of the
        // second.
        fs::remove_all(folder);
        c.interrupt();
        // Recovery runs while the Library is constructed and before it reads its files, so the
        // favorite below comes from the recovered bytes.
        Library library(folder / "library.json");
        HandedStores libraryStores{library};
        EXPECT_EQ(library.message(), c.message);
        EXPECT_EQ(library.saved().favorites, std::set<std::string>{c.favorite});
        // A successful recovery leaves a message but blocks no saving, unlike the refusals in the
        // next test.
        EXPECT_FALSE(library.librarySaveBlocked());
        EXPECT_FALSE(library.proSaveBlocked());
        EXPECT_EQ(library.backupRecoveryError(), std::nullopt);
        EXPECT_EQ(backupLeftovers(folder), std::vector<std::string>{});
    }
}

// Every refusal leaves the data files as they were, and a Library opened there blocks every store.
TEST_F(BackupRecovery, RefusesUntrustworthyJournalsAndCopiesWithoutChangingFiles) {
    // A well-formed tail for changed stage names, so that these are refused for their slash or
    // their prefix.
    const std::string uuid = "0F0E6A2C-3B8E-4C1D-9A55-6C2C8D3E4F10";
    // Decodes, changes and encodes again, which keeps the file readable JSON of the right shape.
    // The refusal then has to come from the recovery's own rules and not from decoding.
    auto rewrite = [&](const std::function<void(ImportJournal&)>& change) {
        ImportJournal journal = ImportJournal::decode(readText(journalURL(folder)));
        change(journal);
        putFile(journalURL(folder), journal.encoded());
    };
    // Moves the real stage to the changed name, so that the refusal cannot be put down to a folder
    // that does not exist.
    auto renameStage = [&](const ImportJournal& journal, const std::string& to) {
        fs::rename(stageOf(journal), folder / to);
    };
    // One way to spoil a pending import. The sentence is a function because some messages contain
    // the stage's path or the error of a file that exists just for this round.
    struct Case {
        const char* what;
        std::function<void(const ImportJournal&)> tamper;
        std::function<std::string(const ImportJournal&)> sentence;
    };
    // Wraps a constant sentence as such a function. The text is captured by value, since the
    // argument is gone when the function is called.
    auto fixed = [](std::string text) { return [text](const ImportJournal&) { return text; }; };
    const std::vector<Case> cases = {
        {"journal is a folder",
         [&](const ImportJournal&) {
             fs::remove(journalURL(folder));
             fs::create_directory(journalURL(folder));
         },
         fixed(GlyphmereInputFile::unsupportedFileSentence)},
        {"journal is a link",
         [&](const ImportJournal&) {
             fs::rename(journalURL(folder), folder / "journal-elsewhere");
             // The linked file is the intact journal, so being a link is the sole reason for the
             // refusal.
             fs::create_symlink(folder / "journal-elsewhere", journalURL(folder));
         },
         fixed(GlyphmereInputFile::unsupportedFileSentence)},
        {"journal of 16,385 bytes",
         [&](const ImportJournal& journal) {
             std::string text = journal.encoded();
             // Spaces after the closing brace keep the JSON valid, so the size alone is at issue.
             // A journal of 600 bytes, for example, gets 15,785 spaces.
             putFile(journalURL(folder), text + std::string(16'385 - text.size(), ' '));
         },
         fixed(GlyphmereInputFile::fileTooLarge().what())},
        {"journal that is no JSON",
         [&](const ImportJournal&) { putFile(journalURL(folder), "{\"version\""); },
         [&](const ImportJournal&) { return errorText([] { ImportJournal::decode("{\"version\""); }); }},
        {"journal without phase",
         [&](const ImportJournal& journal) {
             std::string text = journal.encoded();
             // Works because "phase" is encoded as the last key: the text is cut before its comma
             // and closed with a new brace.
             putFile(journalURL(folder), text.substr(0, text.rfind(",\"phase\"")) + "}");
         },
         fixed("The backup recovery journal could not be decoded: The key \"phase\" is missing.")},
        {"version 2", [&](const ImportJournal&) { rewrite([](ImportJournal& j) { j.version = 2; }); },
         fixed(invalidJournalSentence)},
        {"stage name with a slash",
         [&](const ImportJournal&) {
             rewrite([&](ImportJournal& j) { j.stageName = ".glyphmere-backup-import-/" + uuid; });
         },
         fixed(invalidJournalSentence)},
        {"stage name with ..",
         [&](const ImportJournal&) {
             // Taken as a path, this name leads back to the data folder itself. A recovery that
             // accepted it would treat the user's own files as its stage.
             rewrite([](ImportJournal& j) { j.stageName = ".glyphmere-backup-import-/.."; });
         },
         fixed(invalidJournalSentence)},
        {"stage name whose tail is no UUID",
         [&](const ImportJournal& journal) {
             rewrite([](ImportJournal& j) { j.stageName = ".glyphmere-backup-import-stage"; });
             renameStage(journal, ".glyphmere-backup-import-stage");
         },
         fixed(invalidJournalSentence)},
        {"stage name with another prefix",
         [&](const ImportJournal& journal) {
             // The folder exists under this name and its tail is a proper UUID, which leaves the
             // prefix as the reason.
             rewrite([&](ImportJournal& j) { j.stageName = ".other-" + uuid; });
             renameStage(journal, ".other-" + uuid);
         },
         fixed(invalidJournalSentence)},
        {"no entries", [&](const ImportJournal&) { rewrite([](ImportJournal& j) { j.entries.clear(); }); },
         fixed(invalidJournalSentence)},
        {"unknown name",
         [&](const ImportJournal&) {
             // Entry 3 was "vuve-zir.json". The new name is not one of the four data files, so a
             // journal cannot direct the recovery at other files in the folder.
             rewrite([](ImportJournal& j) { j.entries[3].name = "folder-access.json"; });
         },
         fixed(invalidJournalSentence)},
        {"repeated name",
         [&](const ImportJournal&) { rewrite([](ImportJournal& j) { j.entries[3].name = "library.json"; }); },
         fixed(invalidJournalSentence)},
        {"new digest of 63 characters",
         [&](const ImportJournal&) { rewrite([](ImportJournal& j) { j.entries[1].newDigest.pop_back(); }); },
         fixed(invalidJournalSentence)},
        {"old digest of 65 characters",
         [&](const ImportJournal&) { rewrite([](ImportJournal& j) { *j.entries[0].oldDigest += "0"; }); },
         fixed(invalidJournalSentence)},
        {"staging folder missing", [&](const ImportJournal& journal) { fs::remove_all(stageOf(journal)); },
         fixed(missingCopiesSentence)},
        {"staging folder is a file",
         [&](const ImportJournal& journal) {
             fs::remove_all(stageOf(journal));
             putFile(stageOf(journal), "x");
         },
         fixed(missingCopiesSentence)},
        {"staging folder is a link",
         [&](const ImportJournal& journal) {
             renameStage(journal, "real-stage");
             // The complete stage lies behind the link, so its copies could be read; the link
             // itself is what gets refused.
             fs::create_directory_symlink(folder / "real-stage", stageOf(journal));
         },
         fixed(missingCopiesSentence)},
        {"staged copy missing",
         [&](const ImportJournal& journal) { fs::remove(stageOf(journal) / "old-spaces.json"); },
         [&](const ImportJournal& journal) {
             // The expected text is taken from digest() on the same path, after the file was
             // removed, because the recovery passes that error on unchanged.
             return errorText([&] { digest(stageOf(journal) / "old-spaces.json"); });
         }},
        {"staged copy is a link",
         [&](const ImportJournal& journal) {
             fs::remove(stageOf(journal) / "old-spaces.json");
             // The target "spaces.json" still holds its old bytes in this state, so the digest
             // would match if the link were followed.
             fs::create_symlink(folder / "spaces.json", stageOf(journal) / "old-spaces.json");
         },
         fixed(GlyphmereInputFile::unsupportedFileSentence)},
        {"staged copy damaged",
         [&](const ImportJournal& journal) { putFile(stageOf(journal) / "old-pro-library.json", "altered"); },
         [&](const ImportJournal& journal) {
             return "A staged backup recovery copy is damaged. Saved files were left untouched at " +
                    stageOf(journal).string() + ".";
         }},
        {"digest of another copy",
         [&](const ImportJournal&) {
             // The digest has a valid form and belongs to a real copy, but to that of
             // "library.json" and not "spaces.json". The check has to pair each copy with its own
             // entry.
             rewrite([](ImportJournal& j) { j.entries[2].oldDigest = j.entries[0].oldDigest; });
         },
         [&](const ImportJournal& journal) {
             return "A staged backup recovery copy is damaged. Saved files were left untouched at " +
                    stageOf(journal).string() + ".";
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        const ImportJournal journal = preparedMidway();
        c.tamper(journal);
        // Evaluated after the tampering, since some sentences depend on the spoiled files, and
        // before the recovery runs.
        const std::string expected = c.sentence(journal);
        const auto before = folderTree(folder);
        EXPECT_EQ(errorText([&] { recoverPendingImport(folder); }), expected) << c.what;
        // The targets are half imported here, yet stay so. With "old-pro-library.json" damaged,
        // for example, "library.json" is not restored either, so the copies are checked before the
        // first target is changed.
        EXPECT_EQ(folderTree(folder), before) << c.what;

        // The journal is still in place after the refusal, so opening the Library meets the same
        // error again.
        Library library(folder / "library.json");
        HandedStores libraryStores{library};
        EXPECT_EQ(library.message(), recoveryBlockedPrefix + expected) << c.what;
        EXPECT_EQ(library.backupRecoveryError(), library.message()) << c.what;
        // "library.json" holds valid data, but a file of a half-finished import is not loaded; the
        // saved state stays empty.
        EXPECT_EQ(library.saved(), SavedLibrary{}) << c.what;
        EXPECT_TRUE(library.librarySaveBlocked() && library.proSaveBlocked()) << c.what;
        EXPECT_TRUE(library.studio().readBlocked()) << c.what;
        EXPECT_TRUE(library.vuveZir().readBlocked()) << c.what;
        // Saving has to fail, because the empty state would otherwise overwrite the user's file.
        // The tree is compared once more below to show that nothing was written.
        EXPECT_FALSE(library.save()) << c.what;
        EXPECT_EQ(folderTree(folder), before) << c.what;
    }
}

// A recovery stopped before any of its file operations is finished by the next start: the
// child process recovers and ends itself just before its Nth operation, the parent recovers
// the same folder, for every N until the child gets through.
TEST(BackupRecoveryCrash, InterruptedRecoveryFinishesOnTheNextStart) {
    using Phase = ImportJournal::Phase;
    for (const Phase phase : {Phase::prepared, Phase::committed}) {
        bool childFinished = false;
        // A recovery of ten operations would take eleven rounds: rounds 1 to 10 stop before that
        // operation, and in round 11 the child gets through.
        for (int stopAt = 1; !childFinished; ++stopAt) {
            // Keeps the loop finite in case the child does not report completion.
            ASSERT_LT(stopAt, 200) << "the recovery never got through";
            BackupFolder round;  // a fresh home and data folder per round
            const ImportJournal journal =
                phase == Phase::prepared ? round.preparedMidway() : round.committedMidway();
            const fs::path folder = round.folder;

            int ends[2];
            ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
            if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child leaves through _exit on all its paths. That skips destructors and exit
            // handlers, so it neither tears down the objects it shares by copy with the parent nor
            // goes on running the tests.
            if (child == 0) {
                ::close(ends[0]);
                int operations = 0;
                AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
                    // With stopAt at 3, the first two operations go ahead and the child ends
                    // before the third, as a sudden stop would.
                    if (++operations < stopAt) return;
                    // Names the operation and path the child stopped at, so that a failure in the
                    // parent can be placed.
                    const std::string line = std::to_string(static_cast<int>(kind)) + " " + path.string();
                    if (::write(ends[1], line.data(), line.size()) < 0) _exit(2);
                    _exit(0);
                });
                try {
                    recoverPendingImport(folder);
                } catch (...) {
                    // Exit codes keep the causes apart: 2 for a report that could not be written,
                    // 3 for a recovery that threw. Catching here also keeps the exception from
                    // reaching the test framework inside the child.
                    _exit(3);
                }
                // Sent after the recovery has returned, so "done" means that fewer than stopAt
                // operations took place.
                _exit(::write(ends[1], "done", 4) == 4 ? 0 : 2);
            }
            ::close(ends[1]);
            int status = 0;
            // Waiting before reading works because the report is one short line that fits into the
            // pipe, so the child does not block on writing it.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            std::string report;
            char buffer[4096];
            // Reads to the end of the stream, which comes because the parent has closed its own
            // writing end and the child has exited. A read interrupted by a signal is repeated.
            for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
                if (count < 0 && errno == EINTR) continue;
                ASSERT_GT(count, 0);
                report.append(buffer, static_cast<std::size_t>(count));
            }
            ::close(ends[0]);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << stopAt << ": " << status;
            // An empty report would say neither where the child stopped nor that it finished.
            ASSERT_FALSE(report.empty()) << "round " << stopAt;
            childFinished = report == "done";

            // Until the journal is removed the next start has the whole recovery to do again.
            const bool journalGone = !fs::exists(fs::symlink_status(journalURL(folder)));
            const RecoveryResult expected = journalGone                ? RecoveryResult::none
                                            : phase == Phase::prepared ? RecoveryResult::rolledBack
                                                                       : RecoveryResult::completed;
            EXPECT_EQ(recoverPendingImport(folder), expected) << report;
            // The result depends on the phase alone and not on where the child stopped: old files
            // for a prepared import, new files for a committed one.
            EXPECT_EQ(dataFiles(folder), phase == Phase::prepared ? round.oldFiles() : round.newFiles())
                << "stopped before: " << report;
            EXPECT_FALSE(fs::exists(fs::symlink_status(journalURL(folder)))) << report;
            // A stop after the journal's removal may leave the staging folder, which nothing
            // refers to any more; nothing else of the import or the recovery stays.
            std::vector<std::string> leftovers = backupLeftovers(folder);
            // The allowance covers this one name and just the rounds that stopped after the
            // journal's removal. When the child got through, the stage must be gone as well.
            if (journalGone && !childFinished) std::erase(leftovers, journal.stageName);
            EXPECT_EQ(leftovers, std::vector<std::string>{}) << report;
            EXPECT_EQ(recoverPendingImport(folder), RecoveryResult::none);
        }
    }
}

}  // namespace LibraryBackupRecoveryTests
