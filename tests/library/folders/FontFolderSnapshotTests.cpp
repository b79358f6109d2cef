#include <fstream>

#include <gtest/gtest.h>

#include "library/duplicates/DuplicateFinder.hpp"
#include "library/folders/FontFileStamp.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

void writeFontFile(const fs::path& path, const std::string& bytes = "font bytes") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct SnapshotFolder {
    fs::path path = Locations::makeTemporaryFolder("snapshot-");
    ~SnapshotFolder() { fs::remove_all(path); }
};

}  // namespace

TEST(DuplicateFinder, FontExtensionsAreComparedLowerCased) {
    EXPECT_EQ(DuplicateFinder::extensions().size(), 7u);
    for (const char* name : {"a.ttf", "A.TTF", "b.Otf", "c.ttc", "d.otc", "e.dfont", "f.woff", "g.WOFF2"}) {
        EXPECT_TRUE(DuplicateFinder::hasFontExtension(name)) << name;
    }
    for (const char* name : {"notes.txt", "ttf", ".ttf", "a.ttf.bak", "a.", "a.pfb"}) {
        EXPECT_FALSE(DuplicateFinder::hasFontExtension(name)) << name;
    }
}

TEST(FontFileStamp, ChangesWithTouchAndReplacementButNotForLinksOrFolders) {
    SnapshotFolder folder;
    fs::path file = folder.path / "A.ttf";
    writeFontFile(file, "0123456789");
    std::optional<FontFileStamp> first = FontFileStamp::read(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 10);
    EXPECT_EQ(FontFileStamp::read(file), first);

    // Same size, new modification date.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    std::optional<FontFileStamp> touched = FontFileStamp::read(file);
    ASSERT_TRUE(touched);
    EXPECT_NE(touched, first);
    EXPECT_EQ(touched->identity, first->identity);

    // Replaced by another file with the same size and date: a new identity.
    writeFontFile(folder.path / "new.tmp", "9876543210");
    fs::last_write_time(folder.path / "new.tmp", fs::last_write_time(file));
    fs::rename(folder.path / "new.tmp", file);
    std::optional<FontFileStamp> replaced = FontFileStamp::read(file);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size, touched->size);
    EXPECT_NE(replaced->identity, touched->identity);

    fs::create_symlink(file, folder.path / "link.ttf");
    EXPECT_FALSE(FontFileStamp::read(folder.path / "link.ttf"));
    EXPECT_FALSE(FontFileStamp::read(folder.path));
    EXPECT_FALSE(FontFileStamp::read(folder.path / "missing.ttf"));
}

TEST(FontFolderSnapshot, StampsVisibleFontFilesRecursively) {
    SnapshotFolder folder;
    fs::path root = folder.path / "fonts";
    writeFontFile(root / "A.TTF");
    writeFontFile(root / "notes.txt");
    writeFontFile(root / ".hidden.otf");
    writeFontFile(root / ".cache/inner.otf");
    writeFontFile(root / "sub/deeper/b.woff2");
    fs::create_directories(folder.path / "elsewhere");
    writeFontFile(folder.path / "elsewhere/outside.ttf");
    fs::create_directory_symlink(folder.path / "elsewhere", root / "linked-folder");

    // A root given with "." and a trailing "/" still keys files by their standardised path.
    std::string given = (folder.path / "." / "fonts").string() + "/";
    FontFolderSnapshot::Result result = FontFolderSnapshot::read({given}, {});
    std::vector<std::string> keys;
    for (const auto& [path, stamp] : result.files) keys.push_back(path);
    EXPECT_EQ(keys,
              (std::vector<std::string>{(root / "A.TTF").string(), (root / "sub/deeper/b.woff2").string()}));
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
    for (const fs::path& root : {open, guarded}) {
        writeFontFile(root / "a.ttf");
        fs::create_symlink(root / "a.ttf", root / "b-link.ttf");  // a linked font cannot be stamped
        writeFontFile(root / "c.ttf");
    }

    FontFolderSnapshot::Result result =
        FontFolderSnapshot::read({plainFile.string(), missing.string(), open.string(), guarded.string()},
                                 {missing.string(), guarded.string()});
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 plainFile.string() + ": Folder unavailable",
                                 missing.string() + ": Folder unavailable",
                                 (open / "b-link.ttf").string() + ": Cannot read font",
                                 (guarded / "b-link.ttf").string() + ": Cannot read font",
                             }));
    EXPECT_EQ(result.failedProtectedRoots, (std::set<std::string>{missing.string(), guarded.string()}));
    // The unprotected walk went on to c.ttf; the protected one stopped at the link.
    EXPECT_TRUE(result.files.count((open / "c.ttf").string()));
    EXPECT_TRUE(result.files.count((guarded / "a.ttf").string()));
    EXPECT_FALSE(result.files.count((guarded / "c.ttf").string()));
}

TEST(FontFolderSnapshot, ContainsResolvesLinks) {
    SnapshotFolder folder;
    fs::path root = folder.path / "root";
    writeFontFile(root / "one/two/a.ttf");
    writeFontFile(folder.path / "outside/b.ttf");
    fs::create_symlink(root / "one/two/a.ttf", folder.path / "link-into-root.ttf");
    fs::create_symlink(folder.path / "outside/b.ttf", root / "link-out.ttf");

    struct Case {
        fs::path path;
        fs::path root;
        bool expected;
    };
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
