/*
 * Exercises exporting in two layers: plain tests call the helpers that make filenames, folders,
 * files and texts, and fixture tests drive a VuveZirExportFlow from a call or a reviewed request,
 * through a scripted chooser, to the result on disk. The flow reports through the store's status
 * and error strings, which the tests read back. SVG exports are done when their call returns,
 * whereas a font build goes on in the background, so those tests run the main context until
 * exportingFont() turns false. The fixture shares one chooser answer and a record of the panels
 * shown and the paths revealed.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceExports.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "support/FontToolChecks.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirWorkspaceExportsTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace fs = std::filesystem;
namespace E = glyphmere::VuveZirWorkspaceExports;

namespace {

// Owns a temporary directory for one scope. Declare it before whatever writes into it, so that the
// directory outlives its users.
struct Folder {
    fs::path path = Locations::makeTemporaryFolder("vuve-zir-exports-");
    ~Folder() {
        // The error_code overloads keep the destructor from throwing. Owner permissions come back
        // first because a test may have taken away write access, and entries of a directory
        // without it cannot be removed.
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, ignored);
        fs::remove_all(path, ignored);
    }
};

// Directory iteration has no specified order, so the names are sorted to make comparison with a
// literal list stable.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(folder))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

// Builds a glyph that counts as drawn from a single stroke with one rectangular path. The x
// argument shifts the rectangle, which lets glyphs differ in position while keeping the same path
// structure.
VuveZirGlyph contourGlyph(const std::string& character, double x) {
    VuveZirGlyph glyph;
    glyph.character = character;
    VuveZirStroke stroke;
    stroke.vectorPaths =
        std::vector<VuveZirVectorPath>{VuveZirVectorMath::rectangle({x, 0.2, 0.4, 0.5}, true)};
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

// Holds a project of four characters with two of them drawn, so a count of 2 drawn and 2 omitted
// runs through the expected texts. The members are destroyed in reverse order: the flow goes
// before the session and store it was built on, and the folder with the store's file goes last.
class ExportFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The colon and slash in the name make each proposed filename show the cleaning: "Sketch:
        // Bold/Italic" becomes "Sketch- Bold-Italic". C and D stay without a glyph for the tests
        // of undrawn characters.
        VuveZirProject project =
            VuveZirProject::make(std::nullopt, "Sketch: Bold/Italic", {"A", "B", "C", "D"});
        project.glyphs["A"] = contourGlyph("A", 0.1);
        project.glyphs["B"] = contourGlyph("B", 0.15);
        projectID = *store.addGeneratedProject(project);
        // The panel callback replies before it returns, so the chooser adds no waiting of its own.
        // An empty answer stands for cancelling; a test sets the path before it starts the export.
        flow.setPanels({[this](const VuveZirExportPanel& panel, VuveZirExportPanels::Reply reply) {
                            panels.push_back(panel);
                            reply(answer);
                        },
                        [this](const fs::path& item) { revealed.push_back(item); }});
    }
    // Returns a copy, so tests can add masters or clear glyphs without changing the stored
    // project. It relies on the project added in SetUp being the selected one, since the optional
    // is dereferenced unchecked.
    VuveZirProject current() const { return *store.selectedProject(); }

    Folder folder;
    VuveZirStore store{folder.path / "vuve-zir.json"};
    VuveZirEditorSession session;
    VuveZirExportFlow flow{store, session};
    std::string projectID;
    std::vector<VuveZirExportPanel> panels;
    std::vector<fs::path> revealed;
    std::optional<fs::path> answer;
};

}  // namespace

TEST(VuveZirWorkspaceExports, SafeFilenames) {
    struct Case {
        std::string name, safe;
    };
    const std::string long81(81, 'x');
    // A run of forbidden characters gives one dash, as "\r\n" and "//" show, and a name with
    // nothing else in it falls back to "glyph", just as an empty one does. Invisible separators
    // such as U+200B and the joiner inside an emoji are replaced too. The limit of 80 counts
    // visible characters, not bytes or code points: 79 x's plus "e" with a combining accent is 80
    // visible characters in 81 code points, so the accent stays and the z is cut.
    for (const Case& c :
         {Case{"Sketch: Bold/Italic", "Sketch- Bold-Italic"}, Case{"a//b", "a-b"}, Case{"", "glyph"},
          Case{"/:\\?%*|\"<>", "glyph"}, Case{"Line\nbreak\r\nhere", "Line-break-here"},
          Case{"zero\u200Bwidth\u2028line", "zero-width-line"}, Case{"tab\there", "tab-here"},
          Case{"\u6F22\u5B57 .Font", "\u6F22\u5B57 .Font"},
          Case{"\U0001F469\u200D\U0001F4BB", "\U0001F469-\U0001F4BB"}, Case{long81, long81.substr(0, 80)},
          Case{std::string(79, 'x') + "e\u0301z", std::string(79, 'x') + "e\u0301"}}) {
        EXPECT_EQ(E::safeFilename(c.name), c.safe) << c.name;
    }
}

TEST(VuveZirWorkspaceExports, UniqueFoldersBesideExistingOnes) {
    Folder parent;
    fs::create_directory(parent.path / "Name-SVG");
    std::ofstream(parent.path / "Name-SVG-2") << "a file";
    // A plain file takes a name just as a directory does: the bare name and -2 are both in use, so
    // the first free one is -3. The call creates that folder, which is why the same call then
    // gives -4.
    EXPECT_EQ(E::createUniqueExportDirectory(parent.path, "Name-SVG"), parent.path / "Name-SVG-3");
    EXPECT_EQ(E::createUniqueExportDirectory(parent.path, "Name-SVG"), parent.path / "Name-SVG-4");
    EXPECT_EQ(E::createUniqueExportDirectory(parent.path, ""), parent.path / "Vuve-Zir-SVG");
    // Numbering starts at 2, so the suffix -1 is skipped even though it was free.
    EXPECT_FALSE(fs::exists(parent.path / "Name-SVG-1"));
    // Any failure other than an existing name ends at once with the system's reason.
    EXPECT_THROW(E::createUniqueExportDirectory(parent.path / "missing", "Name-SVG"), Error);
    try {
        E::createUniqueExportDirectory(parent.path / "missing", "Name-SVG");
    } catch (const Error& error) {
        // The earlier EXPECT_THROW already proves that the call throws; this second call is there
        // to read the message.
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(parent.path / "missing"));
}

TEST(VuveZirWorkspaceExports, NewFilesNeverReplaceOne) {
    Folder target;
    std::ofstream(target.path / "A.svg") << "old";
    VuveZirSVGExportArtifact a{"A", "A.svg", {'n', 'e', 'w'}};
    VuveZirSVGExportArtifact b{"B", "B.svg", {'b'}};
    // B comes first in the list, so it is written before A.svg turns out to exist. The writer does
    // not undo B; removing a half-written set is left to the caller, as writeSet does with its new
    // folder.
    EXPECT_THROW(E::writeNewFiles(target.path, {b, a}), Error);
    std::ifstream in(target.path / "A.svg");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old");
    // No temporary is left behind; the file before the failure was written.
    EXPECT_EQ(names(target.path), (std::vector<std::string>{"A.svg", "B.svg"}));
    // Written files are readable by others, as the exported fonts are.
    EXPECT_EQ(
        fs::status(target.path / "B.svg").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(VuveZirWorkspaceExports, ReviewTexts) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Sheet", {});
    // Gives 76 one-character entries, from '!' (33) to 'l' (108). A to E lie in that range, so
    // with five glyphs drawn 76 - 5 = 71 characters remain undrawn.
    for (int i = 0; i < 76; ++i) project.characters.push_back(std::string(1, static_cast<char>('!' + i)));
    const std::vector<std::string> five = {"A", "B", "C", "D", "E"};
    for (const std::string& c : five) project.glyphs[c] = contourGlyph(c, 0.1);
    EXPECT_EQ(E::scopeMessage(VuveZirExportKind::allSVGs, five, project, 0, "A"),
              "Export all 5 drawn glyphs as separate SVG outlines. 71 undrawn characters are omitted. "
              "Kerning pairs "
              "are not part of SVG glyph files.");
    // The number is the size of the whole selection, not of its empty part: 3 selected with 2
    // drawn leaves 1 skipped, and in the next case 1 - 1 leaves 0, which takes the plural.
    EXPECT_EQ(
        E::scopeMessage(VuveZirExportKind::selectedSVGs, {"A", "B"}, project, 3, "A"),
        "Export 2 selected drawn glyphs as separate SVG outlines. 1 selected empty character is skipped. "
        "Kerning pairs are not part of SVG glyph files.");
    EXPECT_EQ(
        E::scopeMessage(VuveZirExportKind::selectedSVGs, {"A"}, project, 1, "A"),
        "Export 1 selected drawn glyph as separate SVG outlines. 0 selected empty characters are skipped. "
        "Kerning pairs are not part of SVG glyph files.");
    // The list of characters is empty here, so the name in the text comes from the last argument.
    EXPECT_EQ(
        E::scopeMessage(VuveZirExportKind::glyphSVG, {}, project, 0, "Q"),
        "Export Q as one SVG outline. Other glyphs and kerning pairs stay in this project; the SVG is not a "
        "full font.");
    VuveZirProject one = VuveZirProject::make(std::nullopt, "One", {"A", "B"});
    one.glyphs["A"] = contourGlyph("A", 0.1);
    EXPECT_EQ(
        E::scopeMessage(VuveZirExportKind::allSVGs, {"A"}, one, 0, "A"),
        "Export all 1 drawn glyphs as separate SVG outlines. 1 undrawn character is omitted. Kerning pairs "
        "are not part of SVG glyph files.");
    EXPECT_EQ(
        E::scopeMessage(VuveZirExportKind::trueType, {"A"}, one, 0, "A"),
        "Export a static TrueType font from the active master: 1 outlined character mapped, plus a blank "
        "space. 1 empty or unsupported project character is omitted. Kerning uses the legacy kern table, "
        "which some apps ignore.");
    // The list passed is empty, yet the text counts 5 outlined characters: for a font the counts
    // come from the project itself.
    EXPECT_EQ(
        E::scopeMessage(VuveZirExportKind::trueType, {}, project, 0, "A"),
        "Export a static TrueType font from the active master: 5 outlined characters mapped, plus a blank "
        "space. 71 empty or unsupported project characters are omitted. Kerning uses the legacy kern table, "
        "which some apps ignore.");
    EXPECT_EQ(E::setReport(1, "X-SVG"), "Exported 1 SVG glyph to X-SVG. Kerning stays in the project.");
    EXPECT_EQ(E::setReport(2, "X-SVG"), "Exported 2 SVG glyphs to X-SVG. Kerning stays in the project.");
    VuveZirTrueTypeArtifact artifact;
    // The space is among the mapped characters but is reported separately as the blank space, so
    // two entries make "1 outlined characters".
    artifact.mappedCharacters = {" ", "A"};
    artifact.skippedCharacters = {"B"};
    artifact.warnings = {"Dense pen input was reduced.", "Second."};
    EXPECT_EQ(E::fontReport(artifact, "One.ttf", false),
              "Exported 1 outlined characters plus a blank space as One.ttf; 1 empty or unsupported project "
              "characters omitted. Kerning uses legacy kern. Dense pen input was reduced. Second.");
    // The exports' own omission sentence is not said a second time.
    for (bool variable : {false, true}) {
        // The omission warning is built by the exporter with the same flag that the report
        // receives, so a change to its wording on one side alone would show up here as a repeated
        // sentence.
        VuveZirTrueTypeArtifact omitting = artifact;
        omitting.warnings = {VuveZirTrueTypeExporter::omissionWarning(1, variable), "Second."};
        const std::string report = E::fontReport(omitting, "One.ttf", variable);
        EXPECT_EQ(report.find(omitting.warnings[0]), std::string::npos) << report;
        // The first and last position of the word agree when it occurs at most once, which catches
        // a second omission sentence even if it is worded differently.
        EXPECT_EQ(report.find("omitted"), report.rfind("omitted")) << report;
        EXPECT_TRUE(report.ends_with(" Second.")) << report;
    }
    EXPECT_EQ(
        E::fontPanel(one, false, 1, 1).message,
        "1 outlined characters will be mapped, plus a blank space; 1 empty or unsupported project characters "
        "will be omitted. Kerning uses the legacy kern table. Glyphmere validates the font with FreeType and "
        "fontconfig before saving.");
}

TEST_F(ExportFlow, MenuEntriesFollowTheProject) {
    session.setSelectedCharacter("C");
    auto entries = E::menuEntries(current(), session, false);
    // ASSERT rather than EXPECT, because the lines below index the list and would read past its
    // end if it were shorter.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].title, "Export C as SVG\u2026");
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_FALSE(entries[1].enabled);
    EXPECT_TRUE(entries[2].enabled);
    // The list for the full set holds the drawn characters, not the project's four.
    EXPECT_EQ(entries[2].characters, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(entries[3].enabled);
    EXPECT_EQ(entries[3].help, "Export the outlined characters that TrueType can map.");
    EXPECT_FALSE(entries[4].enabled);
    session.setSelectedCharacters({"B", "C"});
    // Passing true turns the font entry off although the glyphs are unchanged. The SVG entry for
    // the selection keeps B and drops the undrawn C.
    entries = E::menuEntries(current(), session, true);
    EXPECT_EQ(entries[1].characters, (std::vector<std::string>{"B"}));
    EXPECT_FALSE(entries[3].enabled);
}

TEST_F(ExportFlow, ProposedNamesAndPanels) {
    // With no answer each export stops at its panel, so the panels can be checked without writing
    // a file.
    answer = std::nullopt;
    flow.exportGlyphSVG(current(), "A");
    flow.exportGlyphSVGs(current(), {"A"});
    flow.exportInstallableFont(current(), false);
    VuveZirProject masters = current();
    masters.addMaster("Bold", 700);
    flow.exportInstallableFont(masters, true);
    // The variable export compares the masters in the background before it asks for a path, so its
    // panel appears during this wait. The static export above has shown its panel by the time its
    // call returns.
    ASSERT_TRUE(MainContext::runUntil([&] { return !flow.exportingFont(); }, std::chrono::seconds(120)));
    ASSERT_EQ(panels.size(), 4u) << store.error();
    EXPECT_EQ(panels[0].proposedName, "Sketch- Bold-Italic-A.svg");
    EXPECT_EQ(panels[0].title, "Export drawn glyph as SVG");
    EXPECT_EQ(panels[0].acceptLabel, "Export SVG");
    EXPECT_EQ(panels[0].mimeType, "image/svg+xml");
    EXPECT_TRUE(panels[1].chooseFolder);
    EXPECT_EQ(panels[1].title, "Choose a folder for exported SVG glyphs");
    // With one master the static name has no master suffix; compare the loop below, where the same
    // project with two masters adds "-Bold" or "-Regular".
    EXPECT_EQ(panels[2].proposedName, "Sketch- Bold-Italic.ttf");
    EXPECT_EQ(panels[2].title, "Export installable TrueType font");
    EXPECT_EQ(panels[2].mimeType, "font/ttf");
    EXPECT_EQ(panels[3].proposedName, "Sketch- Bold-Italic-Variable.ttf");
    EXPECT_EQ(panels[3].title, "Export variable TrueType font");
    // A static font of a project with masters holds the active one, which its name says.
    for (const char* master : {"Bold", "Regular"}) {
        for (const VuveZirMaster& each : *masters.masters)
            if (each.name == master) masters.switchMaster(each.id);
        flow.exportInstallableFont(masters, false);
        // Read without waiting, because the static export opens its panel within the call.
        EXPECT_EQ(panels.back().proposedName, std::string("Sketch- Bold-Italic-") + master + ".ttf");
    }
    // Cancelling changed nothing.
    EXPECT_EQ(store.status(), "");
    // A cancelled panel is not an error, and it also leaves no status text behind.
    EXPECT_EQ(store.error(), "");
    EXPECT_FALSE(flow.exportingFont());
}

TEST_F(ExportFlow, MastersThatCannotBeInterpolatedAreRefusedBeforeTheChooser) {
    // A usable path is given on purpose: if the chooser did open, the export could go on to write
    // the file and the last check would notice.
    answer = folder.path / "never.ttf";
    VuveZirProject masters = current();
    masters.addMaster("Bold", 700);
    masters.glyphs["A"] = contourGlyph("A", 0.1);
    // The second rectangle gives A two paths in the active master against one in the other, so
    // their points cannot be paired for interpolation.
    masters.glyphs["A"].strokes[0].vectorPaths->push_back(
        VuveZirVectorMath::rectangle({0.6, 0.2, 0.2, 0.2}, false));
    flow.exportInstallableFont(masters, true);
    EXPECT_TRUE(flow.exportingFont());
    ASSERT_TRUE(MainContext::runUntil([&] { return !flow.exportingFont(); }, std::chrono::seconds(120)));
    EXPECT_TRUE(panels.empty());
    // rfind with position 0 can match at the very start only, so this tests for a prefix. What
    // follows is the underlying reason, which varies; the next line merely requires it to name the
    // glyph.
    EXPECT_EQ(store.error().rfind("The installable font could not be exported. ", 0), 0u) << store.error();
    EXPECT_NE(store.error().find("A "), std::string::npos) << store.error();
    EXPECT_FALSE(fs::exists(*answer));
}

TEST_F(ExportFlow, ChecksBeforeAnyPanel) {
    // Requests that cannot be met are explained in the status text, before a panel is opened.
    flow.exportGlyphSVG(current(), "C");
    EXPECT_EQ(store.status(), "Draw C before exporting it.");
    flow.exportGlyphSVGs(current(), {"C", "D"});
    EXPECT_EQ(store.status(), "Select at least one drawn glyph before exporting.");
    VuveZirProject empty = current();
    empty.glyphs.clear();
    flow.exportInstallableFont(empty, false);
    EXPECT_EQ(store.status(),
              "Draw or import at least one supported, single-scalar character before exporting an "
              "installable font.");
    EXPECT_TRUE(panels.empty());

    // A review of another project exports nothing.
    flow.prepareExport(VuveZirExportKind::allSVGs, {"A", "B"}, current());
    ASSERT_TRUE(flow.request());
    // Edited as a copy, leaving the flow's own pending request intact until performExport clears
    // it, which happens even when the request is refused.
    VuveZirExportRequest request = *flow.request();
    request.projectID = "another";
    flow.performExport(request);
    EXPECT_FALSE(flow.request());
    EXPECT_EQ(store.error(), E::projectChangedMessage);
    EXPECT_TRUE(panels.empty());
}

TEST_F(ExportFlow, SVGSetsGoIntoNewNumberedFolders) {
    Folder chosen;
    answer = chosen.path;
    fs::create_directory(chosen.path / "Sketch- Bold-Italic-SVG");
    flow.prepareExport(VuveZirExportKind::allSVGs, {"A", "B"}, current());
    flow.performExport(*flow.request());
    const fs::path made = chosen.path / "Sketch- Bold-Italic-SVG-2";
    EXPECT_EQ(store.status(),
              "Exported 2 SVG glyphs to Sketch- Bold-Italic-SVG-2. Kerning stays in the project.");
    // The code point in the name is the character in hexadecimal: "A" is U+0041 and "B" is U+0042.
    EXPECT_EQ(names(made), (std::vector<std::string>{"Sketch- Bold-Italic-A-U+0041.svg",
                                                     "Sketch- Bold-Italic-B-U+0042.svg"}));
    // The new folder is revealed once for the set, not once for each file in it.
    EXPECT_EQ(revealed, std::vector<fs::path>{made});
    flow.exportGlyphSVGs(current(), {"B"});
    EXPECT_EQ(store.status(),
              "Exported 1 SVG glyph to Sketch- Bold-Italic-SVG-3. Kerning stays in the project.");

    // A failure in the middle of a set leaves no folder behind.
    auto artifacts = VuveZirSVGCollectionExporter::artifacts(current(), std::nullopt);
    // Repeating the first artifact makes its filename collide at the end of the list, after the
    // others have been written. Suffixes up to -3 are in use by then, so -4 is the folder that has
    // to be gone.
    artifacts.push_back(artifacts.front());
    EXPECT_FALSE(flow.writeSet(current(), artifacts, chosen.path));
    EXPECT_FALSE(fs::exists(chosen.path / "Sketch- Bold-Italic-SVG-4"));
    EXPECT_EQ(store.error().rfind("The SVG set could not be exported. ", 0), 0u) << store.error();
    // So does a folder that cannot be written into.
    fs::permissions(chosen.path, fs::perms::owner_read | fs::perms::owner_exec);
    // A process with root privileges can write despite the missing permission bit, so the failure
    // is expected only where access() confirms that writing is denied.
    if (::access(chosen.path.c_str(), W_OK) != 0) {
        // Clears the error of the failed set above, whose identical prefix would let the check
        // pass without a new failure.
        store.setError("");
        flow.exportGlyphSVGs(current(), {"A"});
        EXPECT_EQ(store.error().rfind("The SVG set could not be exported. ", 0), 0u) << store.error();
    }
    fs::permissions(chosen.path, fs::perms::owner_all);
}

TEST_F(ExportFlow, OneGlyphAsSVG) {
    Folder chosen;
    answer = chosen.path / "A.svg";
    // The chosen path already holds a file and the export still succeeds. A single export writes
    // to the very path that was chosen, unlike a set, whose writer refuses names in use.
    std::ofstream(*answer) << "earlier";
    flow.exportGlyphSVG(current(), "A");
    EXPECT_EQ(store.status(),
              "Exported glyph A as A.svg. SVG contains its outline only; kerning stays in the project.");
    std::ifstream in(*answer);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // A file where its folder should be.
    answer = chosen.path / "A.svg" / "A.svg";
    // A.svg is a regular file by now, so a path that uses it as a directory cannot be created.
    flow.exportGlyphSVG(current(), "A");
    EXPECT_EQ(store.error().rfind("The SVG could not be exported. ", 0), 0u) << store.error();
}

TEST_F(ExportFlow, FontsBuildInTheBackgroundAndReportOnTheMainContext) {
    Folder chosen;
    answer = chosen.path / "Sketch.ttf";
    flow.exportInstallableFont(current(), false);
    // Must hold as soon as the call returns: the build is still pending until the main context has
    // run its report.
    EXPECT_TRUE(flow.exportingFont());
    EXPECT_EQ(store.status(), "Building and validating Sketch: Bold/Italic\u2026");
    ASSERT_TRUE(MainContext::runUntil([&] { return !flow.exportingFont(); }, std::chrono::seconds(120)));
    EXPECT_EQ(store.error(), "");
    // Compared as a prefix because the exporter's warnings may follow. Of the four characters A
    // and B are mapped, which leaves 2 omitted.
    EXPECT_EQ(
        store.status().rfind("Exported 2 outlined characters plus a blank space as Sketch.ttf; 2 empty or "
                             "unsupported project characters omitted. Kerning uses legacy kern.",
                             0),
        0u)
        << store.status();
    EXPECT_EQ(revealed, std::vector<fs::path>{*answer});
    std::ifstream in(*answer, std::ios::binary);
    std::vector<std::uint8_t> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fontToolComplaints(font, "Sketch"), "");

    // A variable export of a one-master project fails in the exporter.
    answer = chosen.path / "Sketch-Variable.ttf";
    flow.exportInstallableFont(current(), true);
    ASSERT_TRUE(MainContext::runUntil([&] { return !flow.exportingFont(); }, std::chrono::seconds(120)));
    EXPECT_EQ(store.error().rfind("The installable font could not be exported. ", 0), 0u) << store.error();
    // A failure sets the error and leaves the status at the last step reached, so this text also
    // shows that the export got no further than checking the masters.
    EXPECT_EQ(store.status(), "Checking the masters of Sketch: Bold/Italic\u2026");
    EXPECT_FALSE(fs::exists(*answer));

    // With two compatible masters the variable font is written.
    VuveZirProject masters = current();
    // Moving one node after this makes the masters differ in shape but not in number of paths or
    // nodes, which is what interpolation needs.
    masters.addMaster("Bold", 700);
    (*masters.glyphs["A"].strokes[0].vectorPaths)[0].nodes[0].point.x += 0.04;
    flow.exportInstallableFont(masters, true);
    ASSERT_TRUE(MainContext::runUntil([&] { return !flow.exportingFont(); }, std::chrono::seconds(120)));
    // The failed export before this one left an error that nobody reset here, so the new export
    // has to clear it.
    EXPECT_EQ(store.error(), "");
    EXPECT_NE(store.status().find("Weight axis is variable."), std::string::npos) << store.status();
    std::ifstream variableIn(*answer, std::ios::binary);
    std::vector<std::uint8_t> variable((std::istreambuf_iterator<char>(variableIn)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(fontToolComplaints(variable, "Sketch-Variable"), "");
}

TEST_F(ExportFlow, AReportAfterTheFlowIsGoneIsDropped) {
    Folder chosen;
    answer = chosen.path / "Gone.ttf";
    {
        // Its destructor runs at the closing brace, before the main context has had a turn, so the
        // report of the build is still undelivered when the flow is gone.
        VuveZirExportFlow shortLived(store, session);
        shortLived.setPanels(
            {[this](const VuveZirExportPanel&, VuveZirExportPanels::Reply reply) { reply(answer); }, {}});
        shortLived.exportInstallableFont(current(), false);
    }
    // The build finished with the flow; its report finds no flow and changes nothing.
    const std::string building = store.status();
    // This marker is queued behind whatever the build posted. Once it has run, a late report has
    // had its turn too, and the unchanged status proves that it was dropped and not just slow.
    bool after = false;
    MainContext::post([&] { after = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return after; }, std::chrono::seconds(60)));
    EXPECT_EQ(store.status(), building);
    // The file shows that the build was carried through to the end; just its report was lost.
    EXPECT_TRUE(fs::exists(*answer));
}

namespace {

// The process's address space in kB ("VmSize" of /proc/self/status).
long addressSpaceKilobytes() {
    std::ifstream status("/proc/self/status");
    // "VmSize:" is seven characters long; stol skips the blanks after it and stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    // Lets the caller tell a missing figure from a real one, which it asserts to be above 0 before
    // measuring.
    return -1;
}

}  // namespace

// Every build's thread is joined once it has finished: a session of many exports keeps no
// thread (each holds its stack's address space) of the builds before.
TEST_F(ExportFlow, ManyExportsKeepNoFinishedBuild) {
    Folder chosen;
    answer = chosen.path / "Many.ttf";
    // An ASSERT inside a lambda leaves the lambda alone, so a failed round is recorded and the
    // following rounds still run.
    const auto exportOnce = [&] {
        flow.exportInstallableFont(current(), false);
        ASSERT_TRUE(MainContext::runUntil([&] { return !flow.exportingFont(); }, std::chrono::seconds(120)));
        ASSERT_EQ(store.error(), "");
    };
    // One export runs before the first measurement, so that memory mapped once by libraries and
    // the allocator does not count as growth.
    exportOnce();
    const long before = addressSpaceKilobytes();
    ASSERT_GT(before, 0);
    for (int round = 0; round < 100; ++round) exportOnce();
    // A thread kept per build would hold 100 stacks of 8 MB. The allocator may reserve an arena
    // of 64 MB for a thread that finds the others busy, so the ceiling is half the kept stacks.
    EXPECT_LT(addressSpaceKilobytes() - before, 100 * 8 * 1024 / 2);
}

}  // namespace VuveZirWorkspaceExportsTests
