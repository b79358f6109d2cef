/*
 * Exercises the artwork fixture builders and the self-check run from outside, comparing generated
 * SVG, ZIP and PNG output with exact bytes, offsets and geometry. Small helpers supply the inputs:
 * little-endian readers for raw ZIP records, a square glyph whose coordinates are easy to predict,
 * and a scope that redirects TMPDIR. Single builders are tested first, then the writer that puts
 * the whole fixture set in a folder, then the measuring rules and a run that is made to fail. The
 * last test changes process-wide state, the environment and the fixture hook, and puts both back
 * before it ends.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "letterform/artwork/ArtworkTestFiles.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirArtworkZIP.hpp"
#include "letterform/checks/VuveZirArtworkChecks.hpp"
#include "letterform/checks/VuveZirArtworkChecksSupport.hpp"
#include "platform/Locations.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirArtworkChecksTests {

using namespace glyphmere;
namespace Checks = glyphmere::VuveZirArtworkChecks;
using glyphmere::test::artwork::crcOf;

namespace {

// Reads a little-endian 16-bit value. The unsigned char casts matter where char is signed: a byte
// such as 0xFF would otherwise widen to -1 and set the upper bits of the result. The caller must
// keep at + 1 inside the string.
std::uint32_t u16At(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Joins two 16-bit halves, low half first, so the bytes 50 4B 05 06 give 0x4B50 | 0x0605 << 16 =
// 0x06054B50.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    return u16At(bytes, at) | u16At(bytes, at + 2) << 16;
}

// TMPDIR pointed at a fresh folder until destruction, which restores it and removes the folder.
class TemporaryFolderOverride {
public:
    TemporaryFolderOverride() : folder_(Locations::makeTemporaryFolder("artwork-checks-")) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the variable changes.
        if (const char* value = std::getenv("TMPDIR")) previous_ = value;
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~TemporaryFolderOverride() {
        // An unset variable is put back as unset, not as an empty string, since code reading
        // TMPDIR can tell the two apart.
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    // Empty when TMPDIR was not set at construction; a variable set to "" is still held as a
    // value.
    std::optional<std::string> previous_;
};

// A glyph of one closed square contour of corner nodes.
VuveZirGlyph squareGlyph(const std::string& character, double inset) {
    // The inset is taken from each side of the unit square, so 0 fills it and 0.25 gives corners
    // at 0.25 and 0.75, a quarter of the area. It must stay below 0.5 or the square collapses or
    // turns inside out.
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.contourDesignWidth = 0.5;
    VuveZirStroke stroke;
    stroke.vectorPaths =
        std::vector{test::cornerPath({test::pt(inset, inset), test::pt(1 - inset, inset),
                                      test::pt(1 - inset, 1 - inset), test::pt(inset, 1 - inset)})};
    glyph.strokes.push_back(std::move(stroke));
    return glyph;
}

// Names expected in the folder after writing. The loop over this list finds a missing or empty
// file but not an extra one, so a new fixture has to be added here to be covered.
const std::vector<std::string> fixtureFiles = {
    "alphabet-A-Z.svg",
    "alphabet-A-Z.png",
    "single-O.svg",
    "single-O.png",
    "detached-ij!.svg",
    "detached-ij!.png",
    "handwriting-nopij.svg",
    "handwriting-nopij.png",
    "bubble-BO.svg",
    "bubble-BO.png",
    "handwriting-nopij-editable.svg",
    "handwriting-nopij-editable.png",
    "bubble-BO-editable.svg",
    "bubble-BO-editable.png",
    "synthetic-preview.procreate",
    "README.txt",
};

}  // namespace

TEST(ArtworkFixtures, AlphabetSheetIsTheFixtureFile) {
    const std::string sheet = Checks::alphabetSVG();
    EXPECT_EQ(sheet, test::readText(test::fixturesFolder() / "artwork" / "alphabet-A-Z.svg"));
    std::size_t groups = 0;
    for (std::size_t at = sheet.find("<g transform="); at != std::string::npos;
         at = sheet.find("<g transform=", at + 1))
        ++groups;
    EXPECT_EQ(groups, 26u);
    // Pins the grid at its last cell. Z has index 25 = 3 * 7 + 4, so it sits in row 3, column 4: x
    // = 20 + 4 * 150 = 620 and y = 20 + 3 * 160 = 500.
    EXPECT_NE(sheet.find("<g transform=\"translate(620 500)\"><path d=\"M15 15 H85 L15 110 H85\"/>"),
              std::string::npos);
    // H has index 7 and is the first letter to wrap: column 0, row 1, hence x = 20 and y = 20 +
    // 160 = 180.
    EXPECT_NE(
        sheet.find("<g transform=\"translate(20 180)\"><path d=\"M15 15 V110 M85 15 V110 M15 60 H85\"/>"),
        std::string::npos);
}

TEST(ArtworkFixtures, ArchiveLayout) {
    // No entries: only the end record, with zero entries, size and offset.
    const std::string empty = Checks::archive({});
    // An ASSERT, because the fixed offsets read below would run past a shorter string.
    ASSERT_EQ(empty.size(), 22u);
    EXPECT_EQ(u32At(empty, 0), 0x06054B50u);
    // These 16-bit fields are the two disk numbers, the two entry counts and the comment length;
    // the 32-bit directory size and offset follow at 12 and 16.
    for (const std::size_t at : {4u, 6u, 8u, 10u, 20u}) EXPECT_EQ(u16At(empty, at), 0u) << at;
    EXPECT_EQ(u32At(empty, 12), 0u);
    EXPECT_EQ(u32At(empty, 16), 0u);

    // The long repetitive text is sure to shrink when deflated, while the single character covers
    // a tiny entry.
    const std::string first = test::repeated("artwork ", 400), second = "x";
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "deflated" : "stored");
        const std::string bytes = Checks::archive({{"a.bin", first}, {"dir/b.bin", second}}, compressed);
        // Building twice from equal input must give equal bytes, so nothing that varies between
        // calls, such as the current time, may enter the headers.
        EXPECT_EQ(bytes, Checks::archive({{"a.bin", first}, {"dir/b.bin", second}}, compressed));
        const VuveZirArtworkZIP zip(bytes);
        ASSERT_EQ(zip.entries().size(), 2u);
        const VuveZirArtworkZIP::Entry& a = zip.entries().at("a.bin");
        // ZIP method 8 is deflate and 0 is stored.
        EXPECT_EQ(a.method, compressed ? 8 : 0);
        EXPECT_EQ(a.offset, 0u);
        EXPECT_EQ(a.crc, crcOf(first));
        EXPECT_EQ(a.size, first.size());
        if (compressed) {
            EXPECT_LT(a.compressed, first.size());
        } else {
            EXPECT_EQ(a.compressed, first.size());
        }
        EXPECT_EQ(zip.read("a.bin"), first);
        EXPECT_EQ(zip.read("dir/b.bin"), second);
        // A local section is a 30-byte header, the name and the data. "a.bin" has 5 characters, so
        // the second section starts at 35 plus the packed size; an extra field or a trailing data
        // descriptor would break this sum.
        EXPECT_EQ(zip.entries().at("dir/b.bin").offset, 30u + 5u + a.compressed);
        // The end record: two entries, the directory right after the local sections.
        const std::size_t end = bytes.size() - 22;
        // The end record is found by counting back 22 bytes, which holds only while the archive
        // carries no comment. Directory offset plus directory size must then land exactly on that
        // record, with no gap between them.
        EXPECT_EQ(u16At(bytes, end + 10), 2u);
        EXPECT_EQ(u32At(bytes, end + 16) + u32At(bytes, end + 12), end);
    }
}

TEST(ArtworkFixtures, ReviewSheetCells) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "handwriting-nopij");
    // The drawn n fills the square and the suggested n is inset by 0.25, so the anchor coordinates
    // in the sheet reveal which of the two was used.
    project.glyphs["n"] = squareGlyph("n", 0);
    VuveZirStarterProposal suggestions;
    for (const std::string letter : {"C", "G", "u", "n"})
        suggestions.glyphs[letter] = squareGlyph(letter, 0.25);
    const std::string sheet = Checks::reviewSheet(project, "nopij", suggestions);

    // rfind with position 0 can match only at the start, so it serves as a prefix test.
    EXPECT_EQ(sheet.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"540\" "
                          "viewBox=\"0 0 1200 540\"><rect width=\"1200\" height=\"540\" fill=\"white\"/>",
                          0),
              0u);
    EXPECT_EQ(sheet.substr(sheet.size() - 6), "</svg>");
    // The drawn n wins over its suggestion; cells without either stay empty.
    const std::string n = "<g transform=\"translate(15 10) scale(0.15)\"><path d=\"";
    ASSERT_NE(sheet.find(n), std::string::npos);
    // The expected anchors fit x * 500 and (1 - y) * 1000: the design width of 0.5 halves x, and y
    // is flipped for SVG. Corners (0, 0) and (1, 0) become (0, 1000) and (500, 1000); the
    // suggested n would have begun at (125, 750).
    EXPECT_NE(sheet.find("\" fill=\"#222222\"/><circle cx=\"0.0\" cy=\"1000.0\" r=\"9\" fill=\"#0088ee\"/>"
                         "<circle cx=\"500.0\" cy=\"1000.0\" r=\"9\" fill=\"#0088ee\"/>",
                         sheet.find(n)),
              std::string::npos);
    // Cells follow nopij and then CDEGQabcdhmu, eight to a row, 150 apart across and 175 down. C
    // has index 5, so x = 15 + 5 * 150 = 765; G has index 8 and u has index 16, so they open the
    // second and third rows.
    for (const char* cell : {"translate(765 10) scale(0.15)", "translate(15 185) scale(0.15)",
                             "translate(15 360) scale(0.15)"}) {
        const std::size_t at = sheet.find(cell);
        ASSERT_NE(at, std::string::npos) << cell;
        // The first fill attribute after the cell must be the slate one. The second search matches
        // from the closing quote of the path, two characters before the word fill, hence the + 2.
        EXPECT_EQ(sheet.find("fill=\"#596875\"", at), sheet.find("\" fill=\"", at) + 2) << cell;
        EXPECT_NE(sheet.find("<circle cx=\"125.0\" cy=\"750.0\" r=\"9\" fill=\"#0088ee\"/>", at),
                  std::string::npos);
    }
    std::size_t groups = 0;
    for (std::size_t at = sheet.find("<g "); at != std::string::npos; at = sheet.find("<g ", at + 1))
        ++groups;
    // Four groups are n, C, G and u; a suggestion drawn as well as the finished n would make five.
    // The cell at x = 165 belongs to o, which has neither.
    EXPECT_EQ(groups, 4u);
    EXPECT_EQ(sheet.find("translate(165 10)"), std::string::npos);
}

TEST(ArtworkFixtures, FolderHoldsEveryFixtureAndCanBeRewritten) {
    test::TemporaryHome home;
    // Neither "nested" nor "fixtures" is created here, so the writer has to make the parent
    // folders too.
    const std::filesystem::path folder = home.root() / "nested" / "fixtures";
    std::ostringstream out;
    Checks::writeFixtures(folder, out);
    EXPECT_EQ(out.str(), "Wrote artwork import fixtures to " + folder.string() + "\n");
    for (const std::string& name : fixtureFiles)
        EXPECT_GT(std::filesystem::file_size(folder / name), 0u) << name;

    EXPECT_EQ(
        test::readText(folder / "README.txt"),
        "Dizivadevu Vodazi artwork import fixtures\n"
        "\n"
        "alphabet-A-Z.svg / .png — Original geometric A–Z artwork, left to right in four rows. Use "
        "Detect letters and Apply order → A–Z, or Grid sheet with 7 columns / 4 rows. Review all 26 "
        "outlines, then import into a new project.\n"
        "single-O.svg / .png — A single letter with an open counter. Choose Single letter, label O and "
        "inspect the white hole.\n"
        "detached-ij!.svg / .png — Tests detached dots and a descender. The order is ij!.\n"
        "handwriting-nopij.svg / .png — Uneven handwriting with slanted stems, a p descender, and "
        "offset detached i/j dots. Order: nopij.\n"
        "bubble-BO.svg / .png — Original thick, irregular bubble letters with two B counters and one O "
        "counter. Order: BO.\n"
        "*-editable.svg / .png — Imported letters followed by CDEGQabcdhmu suggestions. Blue dots mark "
        "editing anchors; dark ink is source artwork, slate ink is suggested. This is a visual review "
        "aid, not ground truth for missing-letter design.\n"
        "synthetic-preview.procreate — A synthetic ZIP container with Document.archive and an embedded "
        "flattened PNG, matching the supported Procreate preview layout. It is an importer fixture, not "
        "a document produced or editable by Procreate; it does not validate every Procreate version or "
        "native layer codec.\n"
        "\n"
        "The SVG and PNG artwork here is original test geometry. No installed font outlines or user "
        "projects were used.");
    EXPECT_EQ(test::readText(folder / "single-O.svg"), Checks::singleSVG);

    // The synthetic document: two stored entries in order, read back as the alphabet picture.
    const std::string procreate = test::readText(folder / "synthetic-preview.procreate");
    const std::string png = test::readText(folder / "alphabet-A-Z.png");
    const VuveZirArtworkZIP zip(procreate);
    ASSERT_EQ(zip.entries().size(), 2u);
    // Offset 0 shows that Document.archive was written first, which the lookup by name could not
    // tell.
    EXPECT_EQ(zip.entries().at("Document.archive").offset, 0u);
    for (const auto& [name, entry] : zip.entries()) {
        EXPECT_EQ(entry.method, 0) << name;
        EXPECT_EQ(entry.crc, crcOf(zip.read(name))) << name;
    }
    EXPECT_EQ(zip.read("QuickLook/Thumbnail.png"), png);
    // "bplist00" is the signature that opens a binary property list.
    EXPECT_EQ(zip.read("Document.archive").substr(0, 8), "bplist00");
    const VuveZirArtworkSource source = VuveZirArtworkReader::load(folder / "synthetic-preview.procreate");
    const VuveZirArtworkSource alphabet = VuveZirArtworkReader::load(folder / "alphabet-A-Z.png");
    EXPECT_EQ(source.format, VuveZirImportFormat::procreate);
    EXPECT_EQ(source.image.width(), alphabet.image.width());
    EXPECT_EQ(source.image.height(), alphabet.image.height());
    // Loading the container must add exactly one notice to those the plain PNG gives; the
    // comparison is relative, so notices shared by both do not matter.
    EXPECT_EQ(source.notices.size(), alphabet.notices.size() + 1);

    // Writing again over changed files restores every one of them.
    const std::string sheet = test::readText(folder / "handwriting-nopij-editable.svg");
    EXPECT_NE(sheet.find("fill=\"#222222\""), std::string::npos);
    EXPECT_NE(sheet.find("fill=\"#596875\""), std::string::npos);
    // Cutting the PNG to 10 bytes leaves the file in place, so a writer that skipped existing
    // files would fail below. The README stream is a temporary that closes at the end of its
    // statement, so that change is on disk before the rewrite.
    std::filesystem::resize_file(folder / "alphabet-A-Z.png", 10);
    { std::ofstream(folder / "README.txt") << "changed"; }
    const std::string readme = Checks::readme();
    std::ostringstream again;
    Checks::writeFixtures(folder, again);
    // Equality with the first pass also requires the PNG and ZIP output to be the same from one
    // call to the next.
    EXPECT_EQ(test::readText(folder / "alphabet-A-Z.png"), png);
    EXPECT_EQ(test::readText(folder / "README.txt"), readme);
    EXPECT_EQ(test::readText(folder / "synthetic-preview.procreate"), procreate);
}

TEST(ArtworkFixtures, AFolderBelowARegularFileIsRefused) {
    test::TemporaryHome home;
    const std::filesystem::path file = home.root() / "plain";
    { std::ofstream(file) << "x"; }
    std::ostringstream out;
    // A folder cannot be created below a regular file. The empty stream then shows that the
    // success message is not printed ahead of the failure, and the last check that the file was
    // not replaced by a folder.
    EXPECT_THROW(Checks::writeFixtures(file / "fixtures", out), Error);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(ArtworkChecks, OverlapAndEditingLimits) {
    const VuveZirGlyph full = squareGlyph("o", 0), inner = squareGlyph("o", 0.25);
    EXPECT_DOUBLE_EQ(Checks::overlapRatio(full, full), 1.0);
    // The inner square covers the middle quarter of the raw square's box; only the raw
    // glyph's box is sampled, so fitted ink beyond it is not seen.
    EXPECT_NEAR(Checks::overlapRatio(inner, full), 0.25, 0.01);
    // Swapping the arguments shows that the ratio is not symmetric: sampling stays in the second
    // glyph's box, here the inner square, which the full one covers completely. Counting the full
    // square's whole area would give 0.25 again.
    EXPECT_DOUBLE_EQ(Checks::overlapRatio(full, inner), 1.0);
    // A second glyph without strokes has no box to sample, and the result must be 0, not a
    // division by zero.
    EXPECT_DOUBLE_EQ(Checks::overlapRatio(full, VuveZirGlyph{}), 0.0);

    struct Case {
        long long points, anchors;
        bool editable;
    };
    // Anchors must be strictly fewer than half the points, with the half rounded down: 1001 / 2 is
    // 500, so 500 anchors are refused although 500 is below 500.5. Zero points fail as well, since
    // 0 < 0 is false.
    for (const Case& c : {Case{1000, 499, true}, Case{1000, 500, false}, Case{1001, 499, true},
                          Case{1001, 500, false}, Case{0, 0, false}})
        EXPECT_EQ(Checks::editable(c.points, c.anchors), c.editable) << c.points << " → " << c.anchors;
    EXPECT_TRUE(Checks::coarseAnchorsKept(39));
    EXPECT_FALSE(Checks::coarseAnchorsKept(40));
    // Whole numbers keep a trailing ".0", the form the circle coordinates of the review sheet
    // have.
    EXPECT_EQ(Checks::shortestDecimal(150), "150.0");
    EXPECT_EQ(Checks::shortestDecimal(0.975), "0.975");
}

TEST(ArtworkChecks, AFailedRequirementStopsTheRunAndRemovesItsFolder) {
    // Must be set up before the run so that the run's own folder lands inside it; the emptiness
    // check at the end depends on that.
    const TemporaryFolderOverride temporary;
    // The bubble picture in place of the handwriting: two regions instead of five.
    Checks::setFixtureHook([](const std::filesystem::path& folder) {
        // The handwriting picture already exists when the hook is called, so without
        // overwrite_existing the copy would fail instead of swapping the picture.
        std::filesystem::copy_file(folder / "bubble-BO.png", folder / "handwriting-nopij.png",
                                   std::filesystem::copy_options::overwrite_existing);
    });
    std::ostringstream out;
    try {
        Checks::run(out);
        ADD_FAILURE() << "the run passed";
    } catch (const VuveZirStore::SelfTestError& error) {
        EXPECT_STREQ(error.what(), "handwriting-nopij detached marks split or letters merged: 2");
    }
    // The hook outlives this test unless it is cleared, and a later run in the same process would
    // then get the swapped picture too.
    Checks::setFixtureHook(nullptr);
    // The message about the written fixtures must be there even though the run failed, which
    // places the failure after the writing step.
    EXPECT_EQ(
        out.str().rfind(
            "Wrote artwork import fixtures to " + temporary.folder().string() + "/quillnest-artwork-", 0),
        0u);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.folder()));
}

}  // namespace VuveZirArtworkChecksTests
