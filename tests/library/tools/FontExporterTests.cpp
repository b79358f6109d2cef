/*
 * Runs the exporter against a real temporary folder that holds two different files of the same
 * name and one collection, then checks the bytes, names, status text and manifest that come out.
 * The fixture builds that tree for each test and afterwards clears the chooser, revealer and
 * write-fault hooks, which are set through static calls and would otherwise outlive the test.
 * Copying is tried alone first, then through exportInto, which adds the named folder, the manifest
 * and the reveal, and last through exportFaces, which asks for the destination. The report rules
 * at the end need only strings.
 */
#include <fstream>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>

#include "library/tools/FontExporter.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "support/TestFiles.hpp"

namespace FontExporterTests {

namespace fs = std::filesystem;
using namespace glyphmere;

using test::readText;

namespace {

// The name passed here comes out as "postscriptName" in the manifest and originalFamily as
// "family". A face without a url is one with no file to copy.
Face face(const std::string& name, std::optional<fs::path> url, const std::string& style = "Regular") {
    Face result;
    result.name = name;
    result.style = style;
    result.originalFamily = "Fixture Sans";
    result.url = std::move(url);
    return result;
}

struct FontExporterTest : testing::Test {
    // Has to stay the first member: members are initialised in declaration order, and the next two
    // paths are built from this one.
    fs::path root = Locations::makeTemporaryFolder("font-export-");
    fs::path sources = root / "sources";
    fs::path out = root / "out";
    FontExporterTest() {
        fs::create_directories(sources / "a");
        fs::create_directories(sources / "b");
        fs::create_directories(out);
        AtomicFile::write(sources / "a" / "A.otf", "first file");
        AtomicFile::write(sources / "b" / "A.otf", "second file");
        AtomicFile::write(sources / "Collection.ttc", "collection");
    }
    // The hooks are lambdas that capture locals of the test body by reference, so they must be
    // gone before another test can trigger them. A destructor also runs when an ASSERT leaves the
    // test early.
    ~FontExporterTest() override {
        FontExporter::setFolderChooser(nullptr);
        FontExporter::setRevealer(nullptr);
        AtomicFile::setFaultHook(nullptr);
        std::error_code error;
        // Write access is needed to delete what is inside a folder. Both calls take an error_code,
        // because an exception leaving a destructor would end the process.
        fs::permissions(out, fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }
};

}  // namespace

TEST_F(FontExporterTest, CopiesEachFileOnceInPathOrderAndRenamesClashes) {
    // Five faces name only three distinct files, and b/A.otf is given before a/A.otf, so neither
    // the face count nor the order given can produce the expected result.
    const std::vector<Face> faces = {
        face("B-Regular", sources / "b" / "A.otf"), face("Coll-Bold", sources / "Collection.ttc", "Bold"),
        face("Coll-Regular", sources / "Collection.ttc"), face("A-Regular", sources / "a" / "A.otf"),
        face("A-Regular", sources / "a" / "A.otf")};
    const auto result = FontExporter::copy(faces, out);
    // Whole paths are compared, and the capital C of Collection.ttc sorts before the lower-case
    // folders a and b.
    EXPECT_EQ(result.copied, (std::vector<std::string>{"Collection.ttc", "A.otf", "A-2.otf"}));
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(readText(out / "A.otf"), "first file");  // the path that sorts first keeps the plain name
    EXPECT_EQ(readText(out / "A-2.otf"), "second file");

    // Into the same folder again: new names, nothing overwritten.
    const auto again = FontExporter::copy({faces[3]}, out);
    // faces[3] is a/A.otf. Both A.otf and A-2.otf are taken by now, so the numbering goes on to 3,
    // even though A.otf already holds the same bytes.
    EXPECT_EQ(again.copied, std::vector<std::string>{"A-3.otf"});
    EXPECT_EQ(readText(out / "A.otf"), "first file");
}

TEST_F(FontExporterTest, ReportsMissingSourcesAndFailedCopiesAndGoesOn) {
    const auto result = FontExporter::copy({face("Gone", sources / "Gone.otf"), face("NoFile", std::nullopt),
                                            face("A", sources / "a" / "A.otf")},
                                           out);
    EXPECT_EQ(result.copied, std::vector<std::string>{"A.otf"});
    ASSERT_EQ(result.errors.size(), 2u);
    // rfind with position 0 is a starts-with test. Only the file name is pinned, since the reason
    // after it is the system's wording.
    EXPECT_EQ(result.errors[0].rfind("Gone.otf: ", 0), 0u) << result.errors[0];
    EXPECT_EQ(result.errors[1], FontExporter::missingSourceLine);
}

TEST_F(FontExporterTest, ExportWritesTheManifestAndRevealsTheFolder) {
    std::optional<fs::path> revealed;
    FontExporter::setRevealer([&](const fs::path& folder) { revealed = folder; });
    const std::string status = FontExporter::exportInto(
        {face("Coll-Bold", sources / "Collection.ttc", "Bold"),
         face("Coll-Regular", sources / "Collection.ttc"), face("NoFile", std::nullopt, "Italic")},
        out / "new" / "nested");
    // The count is of files, not faces: two styles share the collection, and the third has no file
    // and gives the second line.
    EXPECT_EQ(status, std::string("Exported 1 file.\n") + FontExporter::missingSourceLine);
    ASSERT_TRUE(revealed);
    // The missing parents are created and the export gets a folder of its own inside. Its name
    // varies from run to run, so only the beginning is compared.
    EXPECT_EQ(revealed->parent_path(), out / "new" / "nested");
    EXPECT_EQ(revealed->filename().string().rfind("Glyphmere Export ", 0), 0u);
    const std::string text = readText(*revealed / "manifest.json");
    const Json manifest = Json::parse(text);
    EXPECT_EQ(manifest["files"], Json::array({"Collection.ttc"}));
    EXPECT_EQ(manifest["errors"], Json::array({FontExporter::missingSourceLine}));
    ASSERT_EQ(manifest["styles"].size(), 3u);  // every face asked for, copied or not
    EXPECT_EQ(manifest["styles"][2],
              (Json{{"family", "Fixture Sans"}, {"postscriptName", "NoFile"}, {"style", "Italic"}}));
    // Sorted keys, pretty-printed.
    EXPECT_LT(text.find("\"errors\""), text.find("\"files\""));
    EXPECT_LT(text.find("\"files\""), text.find("\"styles\""));
    EXPECT_LT(text.find("\"family\""), text.find("\"postscriptName\""));
    // JSON escapes a line break inside a string, so a raw one can only come from the indented
    // layout.
    EXPECT_NE(text.find('\n'), std::string::npos);
}

TEST_F(FontExporterTest, FolderNamesAndFailures) {
    // 2026-03-05T14:07:09Z
    EXPECT_EQ(FontExporter::exportFolderName(1772719629, "ABCD1234-0000-4000-8000-000000000000"),
              "Glyphmere Export 2026-03-05T14-07-09Z-ABCD");

    // An export folder that cannot be created: nothing copied.
    AtomicFile::write(out / "plain-file", "x");
    // The failure comes back as a status text instead of an exception, so callers have one kind of
    // result to show.
    EXPECT_EQ(FontExporter::exportInto({face("A", sources / "a" / "A.otf")}, out / "plain-file")
                  .rfind("Export failed: ", 0),
              0u);

    // A manifest that cannot be written: the failure, copies stay.
    AtomicFile::setFaultHook([](const fs::path& path) {
        // Matching by file name lets other writes through and works without knowing the generated
        // export folder's name.
        if (path.filename() == "manifest.json") throw Error(ErrorDomain::file, "The disk is full.");
    });
    EXPECT_EQ(FontExporter::exportInto({face("A", sources / "a" / "A.otf")}, out / "m"),
              "Export failed: The disk is full.");
    AtomicFile::setFaultHook(nullptr);
    bool copiedStays = false;
    // The copy lies one level down in a folder with a generated name, hence the recursive search.
    for (const auto& entry : fs::recursive_directory_iterator(out / "m"))
        copiedStays |= entry.path().filename() == "A.otf";
    EXPECT_TRUE(copiedStays);
}

TEST_F(FontExporterTest, CancelledChoiceAnswersNothing) {
    std::string message;
    FontExporter::setFolderChooser([&](const std::string& text, auto reply) {
        message = text;
        reply(std::nullopt);
    });
    // Two levels tell two things apart: the outer one is empty until the callback has run, the
    // inner one is empty when the user cancelled.
    std::optional<std::optional<std::string>> answer;
    FontExporter::exportFaces({face("A", sources / "a" / "A.otf")}, [&](auto status) { answer = status; });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_EQ(message, FontExporter::chooserMessage);
    // Cancelling must not leave even an empty export folder behind.
    EXPECT_TRUE(fs::is_empty(out));

    FontExporter::setFolderChooser([&](const std::string&, auto reply) { reply(out); });
    FontExporter::exportFaces({face("A", sources / "a" / "A.otf")}, [&](auto status) { answer = status; });
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(**answer, "Exported 1 file.");
}

TEST(FontExporterReport, FailuresGoToTheAlertAndSuccessesToTheNotice) {
    EXPECT_TRUE(FontExporter::isFailureReport("Export failed: The disk is full."));
    // A partly successful export counts as a failure: the first line reads like a success, but an
    // error line follows it.
    EXPECT_TRUE(FontExporter::isFailureReport("Exported 2 files.\nA.otf: Permission denied."));
    EXPECT_FALSE(FontExporter::isFailureReport("Exported 2 files."));
    EXPECT_EQ(FontExporter::noticeText("Exported 2 files."),
              "Exported 2 files. See the export folder in your file manager.");
}

}  // namespace FontExporterTests
