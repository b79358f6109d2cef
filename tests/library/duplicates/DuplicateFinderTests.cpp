/*
 * Runs DuplicateFinder on real files in a temporary home: hashing, PostScript names, scanning and
 * moving to Trash. The fixture's put() writes a file below a "fonts" folder and at() gives the
 * same path as text, the form in which groups and error lines are compared. The scan tests lay out
 * files, scan and compare whole results, order included. The Trash test passes trash() scripted
 * prompts that change the disk at chosen moments, with a real ActivationManager on top of a font
 * manager that keeps its scopes in a map.
 */
#include <fstream>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "library/duplicates/DuplicateFinder.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/folders/FontCatalogRegistration.hpp"
#include "platform/Checksum.hpp"
#include "platform/Error.hpp"
#include "platform/TextEngine.hpp"
#include "support/FontFileBytes.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace DuplicateFinderTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using Scope = FontRegistration::Scope;

namespace {

const fs::path dejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Creates the parent folders first, so a name such as "one/two/b.ttf" works. An existing file is
// truncated, which lets a test change a copy's content in place, and binary mode keeps the bytes
// as given.
void writeDuplicateFixture(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string fileBytes(const fs::path& path) {
    return test::readText(path);
}

struct DuplicateFolder : testing::Test {
    // Declared before root, because members are initialised in this order and root is derived from
    // it.
    test::TemporaryHome temporary;
    fs::path root = temporary.root() / "fonts";

    fs::path put(const std::string& name, const std::string& bytes) {
        writeDuplicateFixture(root / name, bytes);
        return root / name;
    }
    // at("") gives the root with a trailing slash, which the scan test relies on to put a folder
    // in front of an error line.
    std::string at(const std::string& name) const { return (root / name).string(); }
};

}  // namespace

TEST_F(DuplicateFolder, HashStreamsTheWholeFileAndRefusesLinksAndMissingFiles) {
    // 65,536 repeats of 16 bytes make 1,048,576, and "tail" brings that to 1,048,580, so a hash
    // that stopped after the first full mebibyte would miss the last four bytes.
    const std::string big = test::repeated("0123456789abcdef", (1 << 20) / 16) + "tail";  // past one chunk
    const struct {
        std::string bytes;
        std::string digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {big, Checksum::sha256(big)},
    };
    // Each round overwrites the same file, so the digest has to follow the content and not the
    // path. After the loop file.bin holds the large text, and the link below points at it.
    for (const auto& each : cases) {
        const fs::path file = put("file.bin", each.bytes);
        EXPECT_EQ(DuplicateFinder::hash(file), each.digest) << each.bytes.size();
    }
    // The expected digest of the large text comes from Checksum itself and not from a literal, so
    // this checks that Checksum takes the final byte into account.
    EXPECT_NE(Checksum::sha256(big), Checksum::sha256(big.substr(0, big.size() - 1)));
    // The target exists and was hashed a moment ago, so the refusal below is caused by the link
    // and not by a missing file.
    fs::create_symlink(root / "file.bin", root / "link.bin");
    EXPECT_THROW(DuplicateFinder::hash(root / "link.bin"), Error);
    EXPECT_THROW(DuplicateFinder::hash(root / "missing.bin"), Error);
    EXPECT_THROW(DuplicateFinder::hash(root), Error);
}

TEST_F(DuplicateFolder, PostScriptNamesAreTheRegistrationsForEveryFixtureFile) {
    std::set<fs::path> files;
    // Faces without a file are passed over, and the set folds the faces of one collection file
    // into a single entry.
    for (const ListedFace& face : TextEngine::listFaces())
        if (face.file) files.insert(face.file->path);
    // Without a minimum, a machine with hardly any fonts would let the loop below pass with little
    // or nothing compared.
    ASSERT_GT(files.size(), 20u);
    std::size_t named = 0;
    for (const fs::path& file : files) {
        const std::set<std::string> names = DuplicateFinder::postScriptNames(file);
        EXPECT_EQ(names, FontCatalog::postScriptNames(file)) << file;
        // Counts files that have at least one name, not the names themselves.
        named += names.empty() ? 0 : 1;
    }
    // Two functions that both returned empty sets would agree on each file. With 21 files the
    // bound is 10, so at least 11 must have a name.
    EXPECT_GT(named, files.size() / 2);

    // A file of sfnt tables that no font engine loads (a name table and nothing else) has no
    // name, and neither has a file that is not a font.
    EXPECT_EQ(DuplicateFinder::postScriptNames(dejaVuSans), std::set<std::string>{"DejaVuSans"});
    // The length is passed explicitly because the literal starts with a zero byte; built from a
    // plain C string, the text would end there and be empty. The two literals below need it for
    // their zero bytes too.
    std::string name(
        "\x00\x00\x00\x01\x00\x12"
        "\x00\x03\x00\x01\x04\x09\x00\x06\x00\x02\x00\x00"
        "\x00X",
        20);
    std::string bare("\x00\x01\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00", 12);
    bare += std::string("name\x00\x00\x00\x00\x00\x00\x00\x1c\x00\x00\x00\x14", 16) + name;
    EXPECT_TRUE(DuplicateFinder::postScriptNames(put("bare.ttf", bare)).empty());
    EXPECT_TRUE(DuplicateFinder::postScriptNames(put("text.ttf", "not a font")).empty());
}

TEST_F(DuplicateFolder, ScanGroupsIdenticalFilesAndSharedPostScriptNames) {
    const std::string font = fileBytes(dejaVuSans);
    ASSERT_FALSE(font.empty());
    // The letters 'b' and 'c' have to give different bytes: the last case expects ten copies of
    // one and two of the other as separate groups. No case expects a name group for these minimal
    // fonts, so they test the digest groups alone.
    const std::string other = test::minimalFontBytes('b');

    struct Case {
        std::string what;
        std::map<std::string, std::string> files;  // name in the folder → bytes
        std::vector<std::string> urls;             // names given as face files
        bool watchFolder;
        std::vector<DuplicateGroup> expected;      // paths as names in the folder
        // The default lets a case leave this out, which still asserts something: errors are
        // compared for each case, so an omitted list means that none may be reported.
        std::vector<std::string> unreadable = {};  // "name: reason" of the files no font engine reads
    };
    const std::string digestB = Checksum::sha256(other);
    const std::string digestFont = Checksum::sha256(font);
    const std::string third = test::minimalFontBytes('c');
    const std::string digestThird = Checksum::sha256(third);
    // Four zero bytes after a font change its digest but not its PostScript name, so that case
    // expects just the name group, while exact copies of the same font expect a digest group and
    // then a name group. The ".ttc" file is found three times, twice as a face file and once in
    // the folder, and must still count as one.
    const Case cases[] = {
        {"two copies under other names",
         {{"b.ttf", other}, {"a.otf", other}},
         {},
         true,
         {{digestB, "2 identical file copies", {"a.otf", "b.ttf"}, true}}},
        {"different files, one PostScript name",
         {{"Sans.ttf", font}, {"Sans Longer.ttf", font + std::string(4, '\0')}},
         {},
         true,
         {{"name:DejaVuSans", "DejaVuSans", {"Sans Longer.ttf", "Sans.ttf"}, false}}},
        {"identical fonts are in both kinds of group",
         {{"x.ttf", font}, {"y.ttf", font}},
         {},
         true,
         {{digestFont, "2 identical file copies", {"x.ttf", "y.ttf"}, true},
          {"name:DejaVuSans", "DejaVuSans", {"x.ttf", "y.ttf"}, false}}},
        {"upper-case extension found, other extensions not",
         {{"A.TTF", other}, {"b.Woff2", other}, {"c.txt", other}, {"d.pfb", other}},
         {},
         true,
         {{digestB, "2 identical file copies", {"A.TTF", "b.Woff2"}, true}}},
        {"a face's own file whatever its extension",
         {{"face.bin", other}, {"copy.ttf", other}},
         {"face.bin"},
         true,
         {{digestB, "2 identical file copies", {"copy.ttf", "face.bin"}, true}}},
        {"hidden files and folders are skipped",
         {{".hidden.ttf", other}, {".cache/inner.ttf", other}, {"shown.ttf", other}},
         {},
         true,
         {}},
        {"subfolders are searched",
         {{"one/a.ttf", other}, {"one/two/b.ttf", other}},
         {},
         true,
         {{digestB, "2 identical file copies", {"one/a.ttf", "one/two/b.ttf"}, true}}},
        {"a file of several faces is taken once",
         {{"collection.ttc", other}},
         {"collection.ttc", "collection.ttc"},
         true,
         {}},
        {"empty and text files are unreadable, not copies",
         {{"e1.ttf", ""}, {"e2.ttf", ""}, {"t1.otf", "not a font"}, {"t2.otf", "not a font"}},
         {},
         true,
         {},
         {"e1.ttf: empty file", "e2.ttf: empty file", "t1.otf: not a font file", "t2.otf: not a font file"}},
        {"titles sort as text: ten before two, digits before names",
         {{"0.ttf", other},
          {"1.ttf", other},
          {"2.ttf", other},
          {"3.ttf", other},
          {"4.ttf", other},
          {"5.ttf", other},
          {"6.ttf", other},
          {"7.ttf", other},
          {"8.ttf", other},
          {"9.ttf", other},
          {"e1.ttf", third},
          {"e2.ttf", third},
          {"S1.ttf", font},
          {"S2.ttf", font + "x"}},
         {},
         true,
         {{digestB,
           "10 identical file copies",
           {"0.ttf", "1.ttf", "2.ttf", "3.ttf", "4.ttf", "5.ttf", "6.ttf", "7.ttf", "8.ttf", "9.ttf"},
           true},
          {digestThird, "2 identical file copies", {"e1.ttf", "e2.ttf"}, true},
          {"name:DejaVuSans", "DejaVuSans", {"S1.ttf", "S2.ttf"}, false}}},
    };
    for (const Case& each : cases) {
        // Files of the previous case would otherwise join the groups of this one. Removing a
        // folder that does not exist yet is not an error, so the first round passes here too.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [name, bytes] : each.files) put(name, bytes);
        std::vector<fs::path> urls;
        for (const std::string& name : each.urls) urls.push_back(root / name);
        auto result = DuplicateFinder::scan(
            urls, each.watchFolder ? std::vector<std::string>{root.string()} : std::vector<std::string>{});
        std::vector<DuplicateGroup> expected = each.expected;
        // The table holds names relative to the folder, while scan() reports full paths, so a copy
        // of the expectation is rewritten: "a.otf" becomes the root followed by "/a.otf".
        for (DuplicateGroup& group : expected)
            for (std::string& path : group.paths) path = at(path);
        EXPECT_EQ(result.groups, expected) << each.what;
        std::vector<std::string> unreadable;
        // The slash that ends at("") turns "e1.ttf: empty file" into the full path followed by the
        // reason.
        for (const std::string& line : each.unreadable) unreadable.push_back(at("") + line);
        EXPECT_EQ(result.errors, unreadable) << each.what;
    }
}

TEST_F(DuplicateFolder, ScanResolvesLinksAndReportsWhatItCannotRead) {
    const std::string bytes = test::minimalFontBytes();
    put("real/a.ttf", bytes);
    fs::create_directories(root / "links");
    fs::create_symlink(root / "real/a.ttf", root / "links/alias.ttf");
    // The same file through a link and directly: one candidate, so no group.
    auto linked = DuplicateFinder::scan({root / "real/a.ttf"}, {(root / "links").string()});
    EXPECT_TRUE(linked.groups.empty());
    EXPECT_TRUE(linked.errors.empty());

    // A missing face file and a folder that cannot be enumerated: one error each, in order.
    const fs::path missing = root / "gone.ttf";
    const fs::path noFolder = root / "no such folder";
    // Holds the same bytes as real/a.ttf but is passed as a folder below, so it must give an error
    // and not become a second copy; the empty group list checks that.
    const fs::path plainFile = put("plain.ttf", bytes);
    auto result =
        DuplicateFinder::scan({missing, root / "real/a.ttf"}, {noFolder.string(), plainFile.string()});
    // Folder errors come first, in the order the folders were passed, and the missing face file
    // comes last although it was the first argument.
    EXPECT_EQ(result.errors, (std::vector<std::string>{"Cannot scan " + noFolder.string(),
                                                       "Cannot scan " + plainFile.string(),
                                                       missing.string() + ": No such file or directory"}));
    EXPECT_TRUE(result.groups.empty());

    // A link under a folder stands for the file it points to.
    put("copies/one.ttf", bytes);
    // No folder passed here contains real/a.ttf itself; it is reached through links/alias.ttf. The
    // group must therefore name the target and not the link.
    auto copies = DuplicateFinder::scan({}, {(root / "links").string(), (root / "copies").string()});
    ASSERT_EQ(copies.groups.size(), 1u);
    EXPECT_EQ(copies.groups[0].paths, (std::vector<std::string>{at("copies/one.ttf"), at("real/a.ttf")}));
}

namespace {

// A font manager that records nothing in the system: scopes by path, removal refused on demand.
struct DuplicateTrashFontManager : ActivationManager::FontManager {
    std::map<std::string, Scope> scopes;
    bool refuseRemoval = false;

    // A path without an entry has no scope, so a file counts as inactive until registerFont() has
    // stored it.
    Scope scope(const fs::path& file) override {
        auto found = scopes.find(file.string());
        return found == scopes.end() ? Scope::none : found->second;
    }
    ActivationManager::Outcome registerFont(const fs::path& file, Scope scope) override {
        scopes[file.string()] = scope;
        return {};
    }
    // A refusal leaves the entry in the map, so scope() goes on reporting the file as registered.
    // The scope argument is ignored because a path has one entry at most.
    ActivationManager::Outcome unregisterFont(const fs::path& file, Scope) override {
        if (refuseRemoval) return {false, std::nullopt};
        scopes.erase(file.string());
        return {};
    }
};

}  // namespace

TEST_F(DuplicateFolder, TrashMovesOnlyAVerifiedInactiveCopy) {
    // The moment of each change matters: removeCopies acts before trash() is called, the chooser
    // cases act in chooseFile, the copy and link changes act in confirm, and trashFails acts in
    // moveToTrash. The value also serves as the case number in failure messages and journal names.
    enum class Change {
        none,
        removeCopies,
        changeCopyWhileAsked,
        replaceWithLink,
        chooseOther,
        cancelChooser,
        cancelAlert,
        activeFile,
        activeFileStuck,
        trashFails
    };
    const struct {
        Change change;
        // False without an error text means the user backed out or picked another file, which ends
        // quietly and is not reported as a failure.
        bool moved;
        std::optional<std::string> error;
        bool asked;  // the chooser was shown
    } cases[] = {
        {Change::none, true, std::nullopt, true},
        {Change::removeCopies, false, DuplicateFinder::copyChangedText, false},
        {Change::changeCopyWhileAsked, false, DuplicateFinder::filesChangedText, true},
        {Change::replaceWithLink, false, DuplicateFinder::filesChangedText, true},
        {Change::chooseOther, false, std::nullopt, true},
        {Change::cancelChooser, false, std::nullopt, true},
        {Change::cancelAlert, false, std::nullopt, true},
        {Change::activeFile, true, std::nullopt, true},
        {Change::activeFileStuck, false,
         "The system font service could not confirm removal of the session "
         "registration. Its activation record was kept so it can be retried.",
         true},
        {Change::trashFails, false, "No Trash here.", true},
    };
    const std::string bytes = test::minimalFontBytes('t');
    for (const auto& each : cases) {
        const int index = static_cast<int>(each.change);
        fs::remove_all(root);
        const fs::path doomed = put("a/Dupe.ttf", bytes);
        const fs::path kept = put("b/Dupe.ttf", bytes);
        const fs::path other = put("c/Other.ttf", bytes);
        DuplicateGroup group{Checksum::sha256(bytes),
                             "3 identical file copies",
                             {doomed.string(), kept.string(), other.string()},
                             true};
        auto fontManager = std::make_shared<DuplicateTrashFontManager>();
        // One journal per case, because the stuck case leaves its record behind. With a shared
        // journal the next case would start with a/Dupe.ttf already recorded as active.
        ActivationManager manager(temporary.root() / ("journal-" + std::to_string(index) + ".json"),
                                  fontManager);
        // Both active cases need a real record first. Refusal is switched on after activate(), so
        // it affects the later removal and not the set-up.
        if (each.change == Change::activeFile || each.change == Change::activeFileStuck)
            manager.activate(doomed);
        if (each.change == Change::activeFileStuck) fontManager->refuseRemoval = true;
        // The group still lists both paths, as a scan result does once the disk has changed. With
        // no copy left, trash() must stop before the chooser appears, hence asked is false in that
        // row.
        if (each.change == Change::removeCopies) {
            fs::remove(kept);
            fs::remove(other);
        }

        bool asked = false;
        std::string alertDetail;
        std::vector<fs::path> trashed;
        DuplicateFinder::TrashPrompts prompts;
        prompts.chooseFile = [&](const fs::path& folder, const std::string& message, auto reply) {
            asked = true;
            EXPECT_EQ(folder, doomed.parent_path());
            EXPECT_EQ(message, "Select Dupe.ttf to grant access for moving this duplicate to Trash.");
            if (each.change == Change::cancelChooser) return reply(std::nullopt);
            // The normal answer is spelled "a/./Dupe.ttf", so the chosen path must be matched as a
            // file and not as text. The other answer has the same bytes but is a different file,
            // and must not be accepted.
            reply(each.change == Change::chooseOther ? kept : doomed.parent_path() / "." / "Dupe.ttf");
        };
        prompts.confirm = [&](const std::string& message, const std::string& detail, const std::string& label,
                              auto reply) {
            EXPECT_EQ(message, "Move this duplicate to Trash?");
            EXPECT_EQ(label, "Move to Trash");
            alertDetail = detail;
            // One added byte changes the digest after the first check has passed, so the copies
            // must be verified again once the user has confirmed.
            if (each.change == Change::changeCopyWhileAsked) writeDuplicateFixture(kept, bytes + "!");
            if (each.change == Change::replaceWithLink) {
                // Read through the link, the content still matches the digest, so comparing bytes
                // alone would not notice this change.
                fs::remove(doomed);
                fs::create_symlink(kept, doomed);
            }
            reply(each.change != Change::cancelAlert);
        };
        prompts.moveToTrash = [&](const fs::path& file) {
            // The exception must end up as the error text of the result and not escape from
            // trash().
            if (each.change == Change::trashFails) throw Error(ErrorDomain::file, "No Trash here.");
            // The activation has to be undone before the file moves, or a record would remain for
            // a path that no longer exists.
            EXPECT_FALSE(manager.owns(file));
            trashed.push_back(file);
            fs::remove(file);
        };
        std::optional<DuplicateFinder::TrashResult> result;
        DuplicateFinder::trash(doomed.string(), group, manager, prompts,
                               [&](DuplicateFinder::TrashResult outcome) { result = outcome; });
        // The prompts answer at once, so the result must be there when trash() returns. Stopping
        // here also keeps the lines below from reading an empty optional.
        ASSERT_TRUE(result) << index;
        EXPECT_EQ(result->moved, each.moved) << index;
        EXPECT_EQ(result->error, each.error) << index;
        EXPECT_EQ(asked, each.asked) << index;
        // In the link case the path is now a link, and exists() follows it to the kept file, so
        // the check holds there as well.
        EXPECT_EQ(fs::exists(doomed), !each.moved) << index;
        EXPECT_TRUE(each.change == Change::removeCopies || fs::exists(kept)) << index;
        if (each.moved) {
            EXPECT_EQ(trashed.size(), 1u) << index;
            // The alert names the first remaining copy of the group, b/Dupe.ttf, and does not
            // mention c/Other.ttf.
            EXPECT_EQ(alertDetail, doomed.string() + "\n\nAn identical copy remains at:\n" + kept.string())
                << index;
        } else {
            EXPECT_TRUE(trashed.empty()) << index;
        }
        EXPECT_EQ(manager.owns(doomed), each.change == Change::activeFileStuck) << index;
    }
}

TEST_F(DuplicateFolder, TheDesktopTrashTakesTheFileIntoTheTemporaryHome) {
    const fs::path file = put("Trash Me.ttf", "bytes");
    DuplicateFinder::moveToTrash(file);
    EXPECT_FALSE(fs::exists(file));
    // The desktop Trash keeps the files themselves in "Trash/files" below the data folder. The
    // variable must be set here, since a path cannot be built from a null pointer.
    const fs::path trashFiles = fs::path(std::getenv("XDG_DATA_HOME")) / "Trash" / "files";
    EXPECT_TRUE(fs::exists(trashFiles / "Trash Me.ttf"));
    EXPECT_THROW(DuplicateFinder::moveToTrash(root / "missing.ttf"), Error);
}

}  // namespace DuplicateFinderTests
