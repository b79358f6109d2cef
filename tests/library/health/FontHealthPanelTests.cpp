// The font health panel's rules: which files a Library scan inspects and in what order, the
// summary and row wording, the default fixes, and how results are merged, requested and
// selected.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "library/Library.hpp"
#include "library/health/FontHealthPanel.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

#include "HealthTestFonts.hpp"

namespace glyphmere {
namespace font_health_panel_tests {

namespace fs = std::filesystem;
using test::TestFont;
using test::windowsName;

using Severity = FontHealthSeverity;

// A repairable result built by hand, with no file read. The paths passed in need not exist.
FontInspection inspection(const std::string& path, std::vector<FontHealthIssue> issues,
                          std::string family = "Bud") {
    FontInspection result;
    result.url = path;
    result.names.family = std::move(family);
    result.issues = std::move(issues);
    result.canRepair = true;
    return result;
}

// A warning makes a file count as needing review. Passing std::nullopt gives a warning that offers
// no fix.
FontHealthIssue warning(std::optional<FontRepairAction> fix = FontRepairAction::removeDuplicateNames) {
    return {Severity::warning, "Duplicate name records", "1 record", fix};
}
// An info issue alone leaves a file counted as clean, even though it offers a fix.
FontHealthIssue note(std::optional<FontRepairAction> fix = FontRepairAction::normalizeVersion) {
    return {Severity::info, "Optional version-name normalization", "note", fix};
}

// The content is not a font; the scan test that uses this checks which paths are listed, not what
// is in them.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// Without a url the face has no file, so a scan has nothing to inspect for it.
Face faceAt(const std::string& name, const std::optional<fs::path>& url) {
    Face face = test::catalogFace(name, "Regular", name);
    face.url = url;
    return face;
}

// Five faces and a root listed twice come down to three files: A1 and A2 name one collection once
// "sub/./A.ttc" is normalized, and the face without a file drops out.
TEST(FontHealthPanel, ScanFilesKeepUserFontsAndRootsOnceEachInPathOrder) {
    test::TemporaryHome home;
    const fs::path user = home.root() / "user-fonts", system = home.root() / "system-fonts",
                   watched = home.root() / "watched";
    const fs::path inUser = user / "B.ttf", inSystem = system / "S.ttf",
                   inWatched = watched / "sub" / "A.ttc";
    for (const fs::path& file : {inUser, inSystem, inWatched}) touch(file);
    const std::vector<Face> faces{
        faceAt("B", inUser),
        faceAt("S", inSystem),
        faceAt("A1", inWatched),
        faceAt("A2", watched / "sub" / "." / "A.ttc"),  // the same collection file, another spelling
        faceAt("NoFile", std::nullopt),
    };
    // Watched folders may be listed twice (resolved and saved).
    const std::vector<std::string> roots{watched.string(), watched.string()};

    // With the user-fonts flag set, B.ttf stays because it is under the given user folder and
    // A.ttc because it is under a watched root. S.ttf is under neither.
    const auto only = FontHealthPanel::scanFiles(faces, roots, true, {user});
    EXPECT_EQ(only, (std::vector<fs::path>{inUser, inWatched}));
    // Plain string order: "system-fonts" before "user-fonts" before "watched".
    const auto all = FontHealthPanel::scanFiles(faces, roots, false, {user});
    EXPECT_EQ(all, (std::vector<fs::path>{inSystem, inUser, inWatched}));
    // A root is not inside itself: a face file named as the root is left out (the font file in
    // the root is listed by itself).
    EXPECT_EQ(FontHealthPanel::scanFiles(std::vector<Face>{faceAt("R", watched)}, roots, true, {}),
              (std::vector<fs::path>{inWatched}));
}

// Files that cannot be read as fonts produce no faces, so a scan also has to walk the roots to
// find them. The test writes one good file among damaged and irrelevant ones.
TEST(FontHealthPanel, ScanFilesListTheDamagedFontFilesOfTheRoots) {
    test::TemporaryHome home;
    const fs::path watched = home.root() / "watched";
    fs::create_directories(watched / "sub");
    const test::Bytes good = test::TestFont().bytes();
    auto write = [](const fs::path& file, const test::Bytes& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write(watched / "Good.ttf", good);
    // Half of a good font keeps its start, but table data now lies beyond the end of the file,
    // which is the reason expected below.
    write(watched / "Truncated.ttf",
          test::Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
    test::Bytes noise(600);
    // A fixed pattern, the same on each run, that starts with the bytes 7, 158, 53, 204 and so
    // does not begin with a known font signature.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 151 + 7);
    // The upper-case extension and the subfolder check that the walk ignores case and goes below
    // the root.
    write(watched / "sub" / "Noise.OTF", noise);
    write(watched / "Empty.woff2", {});
    // Neither this file nor the hidden one is listed: the first has no font extension and the
    // second starts with a dot, although it ends in .ttf.
    write(watched / "notes.txt", noise);
    write(watched / ".Hidden.ttf", noise);
    // Only the good file is known as a face; the three damaged ones can come from the folder walk
    // alone. Good.ttf is found both ways and still listed once.
    const std::vector<Face> faces{faceAt("Good", watched / "Good.ttf")};

    // The flag makes no difference here, because files under a root are kept either way.
    for (bool userFontsOnly : {false, true}) {
        const auto files = FontHealthPanel::scanFiles(faces, {watched.string()}, userFontsOnly, {});
        // Plain string order puts upper case before lower case, so "sub" follows "Truncated.ttf".
        EXPECT_EQ(files, (std::vector<fs::path>{watched / "Empty.woff2", watched / "Good.ttf",
                                                watched / "Truncated.ttf", watched / "sub" / "Noise.OTF"}))
            << userFontsOnly;
    }
    // Each damaged file is listed with its reason, the readable one clean.
    const std::map<std::string, std::string> reasons{{"Empty.woff2", "Truncated font header"},
                                                     {"Good.ttf", ""},
                                                     {"Truncated.ttf", "Table outside file"},
                                                     {"Noise.OTF", "Unsupported font container"}};
    for (const auto& file : FontHealthPanel::scanFiles(faces, {watched.string()}, false, {})) {
        const FontInspection inspection = FontRepairEngine::inspect(file);
        const std::string first = inspection.issues.empty() ? "" : inspection.issues.front().title;
        // The map is keyed by bare file name, and at() throws for a file that should not have been
        // listed.
        EXPECT_EQ(first, reasons.at(file.filename().string())) << file;
    }
}

// Follows the texts from a fresh panel through a scan, then checks the wording of single rows.
TEST(FontHealthPanel, SummaryRowsAndEmptyTexts) {
    FontHealthPanel panel;
    EXPECT_EQ(panel.summary(), "");
    EXPECT_EQ(panel.emptyListText(), "No files inspected yet.");
    EXPECT_EQ(panel.status, "Choose Scan Library or inspect one font file.");
    // Set by hand because no scan runs here; completeScan() clears it again.
    panel.scanning = true;
    EXPECT_EQ(panel.emptyListText(), "Inspecting font files\u2026");
    // One clean file, one with notes only and one with a warning: just the last needs review.
    panel.completeScan({inspection("/f/a.ttf", {}), inspection("/f/b.ttf", {note(), note()}),
                        inspection("/f/c.ttf", {warning(), note()})});
    EXPECT_EQ(panel.summary(), "1 needs review out of 3 inspected");
    EXPECT_EQ(panel.status, "Inspection complete");
    EXPECT_FALSE(panel.scanning);
    // The summary is worked out from the current list, so an issue added directly changes it to 2,
    // and the verb with it.
    panel.inspections[1].issues.push_back(warning());
    EXPECT_EQ(panel.summary(), "2 need review out of 3 inspected");

    EXPECT_EQ(FontHealthPanel::rowSubtitle(inspection("/f/Sample.ttf", {note(), note()})),
              "Sample.ttf: No problems (2 compatibility notes)");
    EXPECT_EQ(FontHealthPanel::rowSubtitle(inspection("/f/Sample.ttf", {note()})),
              "Sample.ttf: No problems (1 compatibility note)");
    // Once there is a warning, notes are left out of the count: a warning and a note make 1
    // finding, not 2.
    EXPECT_EQ(FontHealthPanel::rowSubtitle(inspection("/f/Sample.ttf", {warning(), note()})),
              "Sample.ttf: 1 finding");
    EXPECT_EQ(FontHealthPanel::rowSubtitle(inspection("/f/Sample.ttf", {warning(), warning()})),
              "Sample.ttf: 2 findings");
    EXPECT_EQ(FontHealthPanel::rowSubtitle(inspection("/f/Sample.ttf", {})), "Sample.ttf: Clean");
    // Without a family name the title falls back to the file name without its extension.
    EXPECT_EQ(FontHealthPanel::rowTitle(inspection("/f/Sample.ttf", {}, FontNameSnapshot::missing)),
              "Sample");
    EXPECT_EQ(FontHealthPanel::rowTitle(inspection("/f/Sample.ttf", {})), "Bud");

    // "Inspection only" needs both an issue and a file that cannot be repaired; once the issues
    // are cleared it no longer applies.
    FontInspection readOnly = inspection("/f/x.ttc", {note(std::nullopt)});
    readOnly.canRepair = false;
    EXPECT_TRUE(FontHealthPanel::inspectionOnly(readOnly));
    readOnly.issues.clear();
    EXPECT_FALSE(FontHealthPanel::inspectionOnly(readOnly));
}

TEST(FontHealthPanel, ScanSelectsTheFirstToReviewWithOnlyWarningFixesTicked) {
    FontHealthPanel panel;
    // The first file has just a note and is passed over. In the second, the note's fix stays
    // unticked and the warning without a fix adds nothing, which leaves rebuildChecksums alone.
    panel.completeScan({inspection("/f/a.ttf", {note()}),
                        inspection("/f/b.ttf", {note(), warning(FontRepairAction::rebuildChecksums),
                                                warning(std::nullopt)})});
    ASSERT_TRUE(panel.selected());
    EXPECT_EQ(*panel.selectedPath, "/f/b.ttf");
    EXPECT_EQ(panel.selectedFixes, (FontRepairActions{FontRepairAction::rebuildChecksums}));

    // All clean: nothing is selected and the list says the filters hide everything.
    panel.completeScan({inspection("/f/a.ttf", {}), inspection("/f/b.ttf", {note()})});
    EXPECT_FALSE(panel.selectedPath);
    EXPECT_TRUE(panel.selectedFixes.empty());
    EXPECT_EQ(panel.emptyListText(), "No files match these filters.");
    panel.showClean = true;
    // With clean files shown, nothing needs review and the selection falls to the first file in
    // the list.
    panel.completeScan({inspection("/f/a.ttf", {}), inspection("/f/b.ttf", {note()})});
    EXPECT_EQ(panel.selectedPath, "/f/a.ttf");
    // An empty scan.
    panel.completeScan({});
    EXPECT_FALSE(panel.selectedPath);
    // With no results at all the text is the initial one, not the one about filters.
    EXPECT_EQ(panel.emptyListText(), "No files inspected yet.");
}

// The query is matched without regard to case against file name, family and PostScript name. Each
// query below fits one of the two files through a different one of these.
TEST(FontHealthPanel, FilterSearchesFileFamilyAndPostScriptAndKeepsAHiddenSelection) {
    FontHealthPanel panel;
    panel.showClean = true;
    FontInspection named = inspection("/f/one.ttf", {}, "Alpha");
    named.names.postScript = "Alpha-Bold";
    // Assigned directly rather than through completeScan(), so nothing is selected yet.
    panel.inspections = {named, inspection("/f/Two.otf", {warning()}, "Beta")};
    // "Bold" occurs only in the PostScript name of the first file.
    panel.query = "BOLD";
    ASSERT_EQ(panel.visible().size(), 1u);
    EXPECT_EQ(panel.visible().front()->url, "/f/one.ttf");
    panel.query = "two";
    ASSERT_EQ(panel.visible().size(), 1u);
    panel.query = "beta";
    EXPECT_EQ(panel.visible().size(), 1u);
    // The query is still "beta", which hides this file from the list.
    panel.select(panel.inspections.front());
    EXPECT_NE(panel.selected(), nullptr) << "a selection the search hides still shows";
    panel.query = "";
    panel.showClean = false;
    // Only Two.otf, with its warning, is left; the selected clean file is not added to the list.
    EXPECT_EQ(panel.visible().size(), 1u);
}

TEST(FontHealthPanel, ChosenFilesReplaceInPlaceAndTheRequestedFileMovesToTheFront) {
    test::TemporaryHome home;
    FontHealthPanel panel;
    panel.inspections = {inspection("/f/a.ttf", {}), inspection("/f/b.ttf", {})};
    // "/f/./b.ttf" and "/f/b.ttf" are matched as one file, so the list grows from 2 to 3 rather
    // than 4. The entry and the selection then use the newly chosen spelling.
    panel.mergeChosen({inspection("/f/./b.ttf", {warning()}), inspection("/f/c.ttf", {})});
    ASSERT_EQ(panel.inspections.size(), 3u);
    EXPECT_EQ(panel.inspections[1].issues.size(), 1u) << "replaced where it stands";
    EXPECT_EQ(panel.inspections[2].url, "/f/c.ttf");
    EXPECT_EQ(panel.selectedPath, "/f/./b.ttf");
    EXPECT_EQ(panel.status, "Inspected 2 selected files");
    panel.mergeChosen({inspection("/f/d.ttf", {})});
    EXPECT_EQ(panel.status, "Inspected 1 selected file");

    const fs::path file = home.root() / "Requested.ttf";
    const auto bytes = TestFont().bytes();
    // A real font is written because the panel gets no more than a path from the library and
    // inspects the file itself.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An older result for the same file, last of now five entries. The request has to remove it
    // while adding the new one in front, so the count stays at 5.
    panel.inspections.push_back(inspection(file.string(), {warning()}));
    Library library(home.dataFolder() / "library.json");
    // Without a pending request the call reports false.
    EXPECT_FALSE(panel.takeRequestedFile(library)) << "no request";
    library.setRepairURL(file);
    EXPECT_TRUE(panel.takeRequestedFile(library));
    EXPECT_FALSE(library.repairURL()) << "the request is taken once";
    EXPECT_EQ(panel.inspections.front().url, file);
    EXPECT_EQ(panel.inspections.size(), 5u) << "its earlier entry is gone";
    EXPECT_EQ(panel.selectedPath, file.string());
    EXPECT_EQ(panel.status, "Inspected Requested.ttf");
}

}  // namespace font_health_panel_tests
}  // namespace glyphmere
