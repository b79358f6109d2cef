/*
 * Checks how folders on disk become a list of font files and registered fonts: the extension
 * filter, the stamp that reveals a changed file, the check that gives a reason for a bad one, the
 * snapshot of whole folders, and registration in the catalog. The tests use real files and links
 * in temporary folders, and they compare the parts with each other, so that the snapshot, the file
 * check and the catalog agree on the same files. Catalog registrations outlast the folder objects,
 * so the test that registers a font also takes it out again. Some steps need the installed DejaVu
 * font, and the permission steps are left out for the superuser.
 */
#include <unistd.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "library/duplicates/DuplicateFinder.hpp"
#include "library/folders/FontCatalogRegistration.hpp"
#include "library/folders/FontFileCheck.hpp"
#include "library/folders/FontFileStamp.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"
#include "support/FontFileBytes.hpp"

namespace FontFolderSnapshotTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// Creates missing parent folders and replaces an existing file. The stream closes within the
// statement, so the bytes can be read as soon as the function returns. The default content passes
// as a font, while tests give other bytes to get a file that is skipped.
void writeFontFile(const fs::path& path, const std::string& bytes = test::minimalFontBytes()) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct SnapshotFolder {
    fs::path path = Locations::makeTemporaryFolder("snapshot-");
    // Removes links as links, so the installed fonts and the device that some tests link to are
    // not touched.
    ~SnapshotFolder() { fs::remove_all(path); }
};

}  // namespace

TEST(DuplicateFinder, FontExtensionsAreComparedLowerCased) {
    EXPECT_EQ(DuplicateFinder::extensions().size(), 7u);
    // Together the names use all seven extensions, several of them with capitals.
    for (const char* name : {"a.ttf", "A.TTF", "b.Otf", "c.ttc", "d.otc", "e.dfont", "f.woff", "g.WOFF2"}) {
        EXPECT_TRUE(DuplicateFinder::hasFontExtension(name)) << name;
    }
    // Only the part after the last dot counts, so "a.ttf.bak" is no font. A leading dot alone
    // starts a hidden name and not an extension, which rules out ".ttf".
    for (const char* name : {"notes.txt", "ttf", ".ttf", "a.ttf.bak", "a.", "a.pfb"}) {
        EXPECT_FALSE(DuplicateFinder::hasFontExtension(name)) << name;
    }
}

TEST(FontFileStamp, ChangesWithTouchAndReplacementAndFollowsLinks) {
    SnapshotFolder folder;
    fs::path file = folder.path / "A.ttf";
    writeFontFile(file, "0123456789");
    std::optional<FontFileStamp> first = FontFileStamp::read(file);
    // Ends the test when there is no stamp, because the next line dereferences it.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 10);
    // Reading an unchanged file twice must give equal stamps, or every comparison would report a
    // change.
    EXPECT_EQ(FontFileStamp::read(file), first);

    // Same size, new modification date.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    std::optional<FontFileStamp> touched = FontFileStamp::read(file);
    ASSERT_TRUE(touched);
    EXPECT_NE(touched, first);
    // The identity belongs to the file and not to its content or date, so a touch leaves it alone.
    EXPECT_EQ(touched->identity, first->identity);

    // Replaced by another file with the same size and date: a new identity.
    writeFontFile(folder.path / "new.tmp", "9876543210");
    // Copies the date so that size and date both match the old file and only the identity can tell
    // the two apart.
    fs::last_write_time(folder.path / "new.tmp", fs::last_write_time(file));
    // Both files exist until the rename, so the new one cannot have been given the old one's
    // inode.
    fs::rename(folder.path / "new.tmp", file);
    std::optional<FontFileStamp> replaced = FontFileStamp::read(file);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size, touched->size);
    EXPECT_NE(replaced->identity, touched->identity);

    // A link is stamped as the file it leads to, as registration opens it.
    fs::create_symlink(file, folder.path / "link.ttf");
    EXPECT_EQ(FontFileStamp::read(folder.path / "link.ttf"), replaced);
    fs::create_symlink(folder.path / "missing.ttf", folder.path / "dangling.ttf");
    // There is no stamp for a link without a target, for a folder or for a missing path.
    EXPECT_FALSE(FontFileStamp::read(folder.path / "dangling.ttf"));
    EXPECT_FALSE(FontFileStamp::read(folder.path));
    EXPECT_FALSE(FontFileStamp::read(folder.path / "missing.ttf"));
}

TEST(FontFolderSnapshot, StampsVisibleFontFilesRecursively) {
    SnapshotFolder folder;
    fs::path root = folder.path / "fonts";
    writeFontFile(root / "A.TTF");
    writeFontFile(root / "notes.txt");
    writeFontFile(root / ".hidden.otf");
    // The file's own name is visible; it is left out because its folder is hidden.
    writeFontFile(root / ".cache/inner.otf");
    writeFontFile(root / "sub/deeper/b.woff2");
    fs::create_directories(folder.path / "elsewhere");
    writeFontFile(folder.path / "elsewhere/outside.ttf");
    // A linked folder is not entered, so outside.ttf must not appear. Links to single files are
    // treated differently and are followed.
    fs::create_directory_symlink(folder.path / "elsewhere", root / "linked-folder");

    // A root given with "." and a trailing "/" still keys files by their standardised path.
    std::string given = (folder.path / "." / "fonts").string() + "/";
    FontFolderSnapshot::Result result = FontFolderSnapshot::read({given}, {});
    std::vector<std::string> keys;
    // The files come in path order, so the expected list can be written out in that order.
    for (const auto& [path, stamp] : result.files) keys.push_back(path);
    EXPECT_EQ(keys,
              (std::vector<std::string>{(root / "A.TTF").string(), (root / "sub/deeper/b.woff2").string()}));
    // Hidden files, other file types and the linked folder are passed over without an error.
    EXPECT_TRUE(result.errors.empty());
    EXPECT_TRUE(result.failedProtectedRoots.empty());
}

TEST(FontFolderSnapshot, ReportsProblemsAndStopsProtectedRootsAtTheirFirstFailure) {
    SnapshotFolder folder;
    fs::path plainFile = folder.path / "file.ttf";
    writeFontFile(plainFile);
    fs::path missing = folder.path / "missing";
    fs::path open = folder.path / "open";
    fs::path guarded = folder.path / "guarded";
    // Both folders get the same three files, and only one folder is protected, so any difference
    // in the results would come from the protection.
    for (const fs::path& root : {open, guarded}) {
        writeFontFile(root / "a.ttf");
        writeFontFile(root / "b-broken.ttf", "plain text");
        writeFontFile(root / "c.ttf");
    }

    // Four roots cover the combinations: a plain file as an unprotected root, a missing protected
    // root, and two readable folders of which the second is protected.
    FontFolderSnapshot::Result result =
        FontFolderSnapshot::read({plainFile.string(), missing.string(), open.string(), guarded.string()},
                                 {missing.string(), guarded.string()});
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 plainFile.string() + ": Folder unavailable",
                                 missing.string() + ": Folder unavailable",
                             }));
    EXPECT_EQ(result.skipped, (std::vector<std::string>{
                                  (open / "b-broken.ttf").string() + ": not a font file",
                                  (guarded / "b-broken.ttf").string() + ": not a font file",
                              }));
    // Two errors and two skipped files make the four problems.
    EXPECT_EQ(result.problems().size(), 4u);
    // A skipped file is still stamped and changes nothing else about its folder, protected
    // or not.
    EXPECT_EQ(result.failedProtectedRoots, (std::set<std::string>{missing.string()}));
    for (const fs::path& root : {open, guarded}) {
        EXPECT_TRUE(result.files.count((root / "a.ttf").string()));
        EXPECT_TRUE(result.files.count((root / "b-broken.ttf").string()));
        EXPECT_TRUE(result.files.count((root / "c.ttf").string()));
    }

    // A folder that cannot be listed is a walk failure: the protected walk stops there.
    // (The superuser lists every folder, so this holds only for other users.)
    if (::geteuid() != 0) {
        // The name sorts between a.ttf and c.ttf. The walk therefore stamps a.ttf, fails at the
        // closed folder and never reaches c.ttf, as the checks below expect.
        fs::create_directories(guarded / "b-closed");
        fs::permissions(guarded / "b-closed", fs::perms::none);
        FontFolderSnapshot::Result closed = FontFolderSnapshot::read({guarded.string()}, {guarded.string()});
        // Access is given back before the checks, so the folder can be deleted whatever they find.
        fs::permissions(guarded / "b-closed", fs::perms::owner_all);
        EXPECT_EQ(closed.failedProtectedRoots, (std::set<std::string>{guarded.string()}));
        EXPECT_TRUE(closed.files.count((guarded / "a.ttf").string()));
        EXPECT_FALSE(closed.files.count((guarded / "c.ttf").string()));
    }
}

// Every kind of file that cannot be registered is named in words, in the snapshot and by
// the same rule in registration; a good font through a link is neither.
TEST(FontFolderSnapshot, NamesSkippedFilesWithTheirReasons) {
    SnapshotFolder folder;
    const fs::path root = folder.path / "fonts";
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    fs::create_directories(root);
    fs::create_directories(folder.path / "elsewhere");
    fs::copy_file(dejavu, folder.path / "elsewhere/Linked.ttf");
    std::ifstream source(dejavu, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::optional<std::string> reason;
        bool stamped;  // a regular file, through its link if it has one
    };
    // The truncated files keep the beginning of a real font, half of it or 20 bytes, and so get
    // another reason than plain text. A link can be made before its target exists, which lets
    // loop-a.ttf point to loop-b.ttf one step early.
    const std::vector<Case> cases = {
        {"good.ttf", [&](const fs::path& p) { fs::copy_file(dejavu, p); }, std::nullopt, true},
        {"linked.ttf",
         [&](const fs::path& p) { fs::create_symlink(folder.path / "elsewhere/Linked.ttf", p); },
         std::nullopt, true},
        {"empty.ttf", [](const fs::path& p) { writeFontFile(p, ""); }, "empty file", true},
        {"text.otf", [](const fs::path& p) { writeFontFile(p, "This is not a font.\n"); }, "not a font file",
         true},
        {"truncated.ttf", [&](const fs::path& p) { writeFontFile(p, whole.substr(0, whole.size() / 2)); },
         "truncated font file", true},
        {"header-only.ttf", [&](const fs::path& p) { writeFontFile(p, whole.substr(0, 20)); },
         "truncated font file", true},
        {"loop-a.ttf", [&](const fs::path& p) { fs::create_symlink(root / "loop-b.ttf", p); },
         "too many levels of symbolic links", false},
        {"loop-b.ttf", [&](const fs::path& p) { fs::create_symlink(root / "loop-a.ttf", p); },
         "too many levels of symbolic links", false},
        {"dangling.ttf", [&](const fs::path& p) { fs::create_symlink(root / "gone.ttf", p); },
         "no such file or directory", false},
        {"device.ttf", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "not a regular file",
         false},
    };
    std::vector<std::string> expectedSkipped;
    std::vector<std::string> expectedFiles;
    for (const Case& c : cases) {
        c.make(root / c.name);
        if (c.reason) expectedSkipped.push_back((root / c.name).string() + ": " + *c.reason);
        if (c.stamped) expectedFiles.push_back((root / c.name).string());
    }
    // The cases are not listed by name, while the snapshot reports in path order, so both expected
    // lists are sorted first.
    std::sort(expectedSkipped.begin(), expectedSkipped.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    // Runs only after all the files exist: with loop-b.ttf still missing, loop-a.ttf would be a
    // dangling link and give another reason.
    for (const Case& c : cases) EXPECT_EQ(FontFileCheck::problem(root / c.name), c.reason) << c.name;

    const FontFolderSnapshot::Result result = FontFolderSnapshot::read({root.string()}, {root.string()});
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.skipped, expectedSkipped);
    // With no walk errors, the problems are just the skipped files, and these do not make the
    // protected root fail.
    EXPECT_EQ(result.problems(), expectedSkipped);
    EXPECT_TRUE(result.failedProtectedRoots.empty());
    std::vector<std::string> files;
    for (const auto& [path, stamp] : result.files) files.push_back(path);
    EXPECT_EQ(files, expectedFiles);

    // Registration follows the same rule: a good font through a link is registered and
    // stamped like the file it leads to; the skipped files are not tried.
    const fs::path extra = fs::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf";
    const fs::path linkedRoot = folder.path / "linked";
    fs::create_directories(linkedRoot);
    fs::create_symlink(extra, linkedRoot / "extra.ttf");
    // The links have to be copied as links; following them would make the copy fail at the
    // dangling one. Their targets are absolute, so the copies still lead to the same places.
    fs::copy(root, linkedRoot / "skipped", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // With the two good fonts gone from the copy, extra.ttf is the only file that can be
    // registered, hence the count of 1 below.
    fs::remove(linkedRoot / "skipped/good.ttf");
    fs::remove(linkedRoot / "skipped/linked.ttf");
    EXPECT_EQ(FontCatalog::registerFolder(linkedRoot.string()), 1);
    const auto registered = FontCatalog::registeredFiles();
    EXPECT_EQ(registered.size(), 1u);
    ASSERT_TRUE(registered.count((linkedRoot / "extra.ttf").string()));
    // The key is the path of the link, but the stamp is that of the file behind it, so a change to
    // the target can be noticed.
    EXPECT_EQ(registered.at((linkedRoot / "extra.ttf").string()), FontFileStamp::read(extra));
    EXPECT_TRUE(TextEngine::faceFile("GlyphmereExtra-Regular"));
    EXPECT_FALSE(FontCatalog::reconcileFolders({linkedRoot.string()}));  // unchanged: kept
    EXPECT_EQ(FontCatalog::registeredFiles().size(), 1u);
    // Reconciling with no folders drops the registration and reports a change. It also leaves the
    // catalog empty for tests that run later in this process.
    EXPECT_TRUE(FontCatalog::reconcileFolders({}));
    EXPECT_FALSE(TextEngine::faceFile("GlyphmereExtra-Regular"));

    // An unreadable file (only for users other than the superuser).
    if (::geteuid() != 0) {
        fs::copy_file(dejavu, root / "closed.ttf");
        fs::permissions(root / "closed.ttf", fs::perms::none);
        EXPECT_EQ(FontFileCheck::problem(root / "closed.ttf"), "permission denied");
        fs::permissions(root / "closed.ttf", fs::perms::owner_all);
        // The same file passes once it can be read, so the permissions were the only problem.
        EXPECT_EQ(FontFileCheck::problem(root / "closed.ttf"), std::nullopt);
    }
}

TEST(FontFolderSnapshot, ContainsResolvesLinks) {
    SnapshotFolder folder;
    fs::path root = folder.path / "root";
    writeFontFile(root / "one/two/a.ttf");
    writeFontFile(folder.path / "outside/b.ttf");
    // One link leads into the root from outside and the other leads out of it. The target decides,
    // so the first counts as contained and the second does not.
    fs::create_symlink(root / "one/two/a.ttf", folder.path / "link-into-root.ttf");
    fs::create_symlink(folder.path / "outside/b.ttf", root / "link-out.ttf");

    struct Case {
        fs::path path;
        fs::path root;
        bool expected;
    };
    // A root does not contain itself. "/a/bc" is not in "/a/b" although the string begins with it,
    // a trailing "/" on the root changes nothing, and "/" contains other absolute paths.
    const std::vector<Case> cases = {
        {root, root, false},
        {root / "one/two/a.ttf", root, true},
        {folder.path / "link-into-root.ttf", root, true},
        {root / "link-out.ttf", root, false},
        {"/a/bc", "/a/b", false},
        {"/a/b/c", "/a/b/", true},
        {"/a", "/", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontFolderSnapshot::contains(c.path.string(), c.root.string()), c.expected)
            << c.path << " in " << c.root;
    }
}

}  // namespace FontFolderSnapshotTests
