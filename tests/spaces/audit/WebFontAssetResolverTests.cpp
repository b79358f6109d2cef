/*
 * Runs the resolver on real files and checks what it reads, what it refuses and in which order it
 * lists results. A single path goes through asset(), which answers an optional record; scan()
 * gathers records from added folders and from catalogue faces; automaticallyReadable() judges a
 * path by its location. Tests that need special names, links or pipes build them in a temporary
 * folder, mostly by copying the compressed fixtures under new names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "platform/Locations.hpp"
#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAssetResolver.hpp"

namespace glyphmere {
namespace WebFontAssetResolverTests {

namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture object for each test, so files left by one test cannot turn up in
// another's scan.
class AuditResolverFolder : public ::testing::Test {
protected:
    void SetUp() override { root_ = Locations::makeTemporaryFolder("glyphmere-woff2-"); }
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    // The new name is free of the fixture's, so the same valid font bytes can be placed under any
    // extension or folder. Missing parent folders are created first, because copy_file does not
    // make them.
    fs::path copy(const fs::path& fixture, const fs::path& relative) {
        const fs::path target = root_ / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(test::woff2Fixtures() / fixture, target, fs::copy_options::overwrite_existing);
        return target;
    }
    // Keeps the order of the assets, so comparing the result checks sorting as well as content.
    static std::vector<std::string> fileNames(const std::vector<WebFontAsset>& assets) {
        std::vector<std::string> names;
        for (const WebFontAsset& asset : assets) names.push_back(asset.fileName());
        return names;
    }
    fs::path root_;
    const std::vector<WebWritingSystem> systems_ = webWritingSystems();
};

TEST_F(AuditResolverFolder, ReadsTheFacesOfRealWoff2Files) {
    const fs::path regular = test::woff2Fixtures() / "DejaVuSans.woff2";
    const auto asset = WebFontAssetResolver::asset(regular, systems_);
    ASSERT_TRUE(asset);
    // The size counted is that of the compressed file on disk, which is what a page would load.
    EXPECT_EQ(asset->byteCount, static_cast<std::int64_t>(fs::file_size(regular)));
    ASSERT_EQ(asset->faces.size(), 1u);
    const WebFontAssetFace& face = asset->faces[0];
    EXPECT_EQ(face.postScriptName, "DejaVuSans");
    EXPECT_EQ(face.familyName, "DejaVu Sans");
    EXPECT_EQ(face.weight, 400);
    EXPECT_FALSE(face.italic);
    EXPECT_FALSE(face.variable);
    EXPECT_TRUE(face.axisRanges.empty());
    EXPECT_GT(face.glyphCount, 100);
    EXPECT_TRUE(face.coverage.contains(U'A'));
    // A Greek alpha is covered while the Cyrillic letter below is not, and the writing systems
    // further down must agree with that.
    EXPECT_TRUE(face.coverage.contains(U'\u03B1'));
    EXPECT_FALSE(face.coverage.contains(U'\u0416'));  // not in the subset
    EXPECT_TRUE(face.writingSystems.count("Latin"));
    EXPECT_TRUE(face.writingSystems.count("Greek"));
    EXPECT_FALSE(face.writingSystems.count("Cyrillic"));

    const auto bold =
        WebFontAssetResolver::asset(test::woff2Fixtures() / "nested/deep/DejaVuSans-Bold.woff2", systems_);
    ASSERT_TRUE(bold);
    ASSERT_EQ(bold->faces.size(), 1u);
    EXPECT_EQ(bold->faces[0].postScriptName, "DejaVuSans-Bold");
    EXPECT_EQ(bold->faces[0].weight, 700);

    const auto inter = WebFontAssetResolver::asset(test::woff2Fixtures() / "Inter.woff2", systems_);
    ASSERT_TRUE(inter);
    ASSERT_EQ(inter->faces.size(), 1u);
    const WebFontAssetFace& variable = inter->faces[0];
    EXPECT_EQ(variable.postScriptName, "Inter");
    EXPECT_EQ(variable.familyName, "Inter");
    EXPECT_TRUE(variable.variable);
    // The whole map is compared, so an additional axis or a different limit fails as well.
    const std::map<std::int64_t, WebAxisRange> ranges = {{WebFontAxis::weight, {100, 900}},
                                                         {WebFontAxis::slant, {-10, 0}}};
    EXPECT_EQ(variable.axisRanges, ranges);
    // Weight 650 lies inside 100 to 900, and -10 is the very end of the slant range, so the limits
    // themselves count as covered.
    EXPECT_TRUE(variable.covers(650, true, {{WebFontAxis::slant, -10}}));
}

// The copies with other extensions hold valid WOFF2 bytes, so their refusal rests on the name
// alone. The upper-case name shows that letter case does not matter.
TEST_F(AuditResolverFolder, AcceptsOnlyNonEmptyRegularWoff2Files) {
    const fs::path upper = copy("DejaVuSans.woff2", "FONT.WOFF2");
    EXPECT_TRUE(WebFontAssetResolver::asset(upper, systems_));
    for (const char* name : {"Font.woff", "Font.ttf", "Font.woff2.bak"}) {
        const fs::path other = copy("DejaVuSans.woff2", name);
        EXPECT_FALSE(WebFontAssetResolver::asset(other, systems_)) << name;
    }
    // Opening and closing the stream leaves a file of zero bytes.
    std::ofstream(root_ / "Empty.woff2").close();
    EXPECT_FALSE(WebFontAssetResolver::asset(root_ / "Empty.woff2", systems_));
    EXPECT_FALSE(WebFontAssetResolver::asset(root_ / "Absent.woff2", systems_));

    // Symbolic links are refused, stricter than following them; a pipe is never opened for
    // reading, so it cannot block the scan.
    fs::create_symlink(upper, root_ / "Link.woff2");
    EXPECT_FALSE(WebFontAssetResolver::asset(root_ / "Link.woff2", systems_));
    // Has to succeed, or the refusal below would pass merely because no such file exists.
    ASSERT_EQ(mkfifo((root_ / "Pipe.woff2").c_str(), 0600), 0);
    EXPECT_FALSE(WebFontAssetResolver::asset(root_ / "Pipe.woff2", systems_));
    fs::create_directories(root_ / "Folder.woff2");
    EXPECT_FALSE(WebFontAssetResolver::asset(root_ / "Folder.woff2", systems_));

    // Bytes FreeType cannot parse: a file with no faces.
    std::ofstream(root_ / "Garbage.woff2") << "not a font at all";
    // Unreadable content still yields a record, with its 17 bytes counted and no faces, unlike the
    // refused files above, which yield nothing.
    const auto garbage = WebFontAssetResolver::asset(root_ / "Garbage.woff2", systems_);
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->byteCount, 17);
    EXPECT_TRUE(garbage->faces.empty());
}

// Lays out three files that should be found among others that should not: a hidden folder, a dot
// file, another extension, an empty file, a linked file, a linked folder and a pipe.
TEST_F(AuditResolverFolder, ScansFoldersOnceEachInNaturalOrder) {
    copy("DejaVuSans.woff2", "site/Font-10.woff2");
    copy("DejaVuSans.woff2", "site/sub/font-2.woff2");
    copy("Inter.woff2", "site/sub/deeper/Inter.woff2");
    copy("DejaVuSans.woff2", "site/.hidden/Hidden.woff2");
    copy("DejaVuSans.woff2", "site/.Dot.woff2");
    copy("DejaVuSans.woff2", "site/Other.ttf");
    std::ofstream(root_ / "site/Zero.woff2").close();
    fs::create_symlink(root_ / "site/Font-10.woff2", root_ / "site/Linked.woff2");
    copy("DejaVuSans.woff2", "outside/Reached-Through-Link.woff2");
    fs::create_directory_symlink(root_ / "outside", root_ / "site/linked-folder");
    ASSERT_EQ(mkfifo((root_ / "site/Pipe.woff2").c_str(), 0600), 0);

    // The same files reached through two overlapping folders, one written with "..".
    const std::vector<std::string> folders = {(root_ / "site").string(), (root_ / "site/sub/../sub").string(),
                                              (root_ / "missing").string()};
    // The missing folder adds nothing and does not stop the scan.
    const auto assets = WebFontAssetResolver::scan(folders, {}, systems_);
    // Order goes by file name, not by folder, ignoring case and reading digits as numbers: font-2
    // comes before Font-10 although it lies deeper and 1 sorts before 2 as text.
    EXPECT_EQ(fileNames(assets), (std::vector<std::string>{"font-2.woff2", "Font-10.woff2", "Inter.woff2"}));
    for (const WebFontAsset& asset : assets) EXPECT_EQ(asset.id(), asset.url.string());
}

TEST_F(AuditResolverFolder, ReadsCatalogueFacesOnlyWhereReadableWithoutAGrant) {
    const fs::path userFonts = Locations::applicationSupport() / "fonts" / "audit-test";
    fs::create_directories(userFonts);
    // Overwriting lets the test run again when an interrupted run left the file behind.
    fs::copy_file(test::woff2Fixtures() / "DejaVuSans.woff2", userFonts / "Readable.woff2",
                  fs::copy_options::overwrite_existing);
    const fs::path watched = copy("Inter.woff2", "watched/Watched.woff2");

    WebFontCatalogFace readable = test::catalogFaceOf("DejaVuSans", "Book", "DejaVu Sans");
    // The extra "." spells the path differently from the folder scan below, which must still
    // recognise the same file.
    readable.url = userFonts / "." / "Readable.woff2";
    WebFontCatalogFace outside = test::catalogFaceOf("Inter", "Regular", "Inter");
    // This file is a valid WOFF2 but lies in the temporary folder, which is not among the
    // automatically readable places, so the catalogue alone does not bring it in.
    outside.url = watched;
    WebFontCatalogFace desktop = test::catalogFaceOf("DejaVuSans-Bold", "Bold", "DejaVu Sans", 700);
    // A TTF is never a WOFF2 asset, wherever it lies.
    desktop.url = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const std::vector<WebFontCatalogFamily> catalog = {
        test::catalogFamilyOf("DejaVu Sans", {readable, desktop}), test::catalogFamilyOf("Inter", {outside})};

    auto assets = WebFontAssetResolver::scan({}, catalog, systems_);
    EXPECT_EQ(fileNames(assets), std::vector<std::string>{"Readable.woff2"});
    // The same file from the catalogue and from an added folder is read once.
    assets = WebFontAssetResolver::scan({userFonts.string()}, catalog, systems_);
    EXPECT_EQ(fileNames(assets), std::vector<std::string>{"Readable.woff2"});
    // This folder is outside root_, so TearDown does not remove it. The checks above are EXPECTs,
    // which do not return early, so a failed one still reaches this line.
    fs::remove_all(userFonts);
}

TEST(WebFontAssetResolver, AutomaticallyReadableLocations) {
    const fs::path home = Locations::home();
    struct Case {
        fs::path path;
        bool readable;
    };
    // Folders are matched by whole path components after ".." is resolved: "fontsextra" does not
    // pass as "fonts", and "/usr/share/fonts/../fonts-other" counts as "/usr/share/fonts-other".
    // The test creates none of these files; the answer depends on the path.
    const std::vector<Case> cases = {
        {"/usr/share/fonts/web/Face.woff2", true},
        {"/usr/local/share/fonts/Face.woff2", true},
        {"/usr/local/share/fontsextra/Face.woff2", false},
        {"/usr/share/fonts/../fonts-other/Face.woff2", false},
        {Locations::applicationSupport() / "fonts" / "Face.woff2", true},
        {Locations::applicationSupport() / "fonts2" / "Face.woff2", false},
        {home / ".fonts" / "a" / "Face.woff2", true},
        {home / ".fonts2" / "Face.woff2", false},
        {Locations::dataFolder() / "Google Fonts" / "Face.woff2", true},
        {home / "Downloads" / "Face.woff2", false},
        {"/tmp/Face.woff2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebFontAssetResolver::automaticallyReadable(c.path), c.readable) << c.path;
}

}  // namespace
}  // namespace WebFontAssetResolverTests

}  // namespace glyphmere
