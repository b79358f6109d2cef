/*
 * Takes the alphabet sheet from import to export: it traces the sheet into 26 regions, labels
 * them, builds a project, and tests saving, TrueType and SVG output, replacement rules and archive
 * reading. alphabetChecks runs its steps in a fixed order because later ones reuse earlier
 * results: the labelled scan and its project feed the duplicate, replacement and axis steps. The
 * fixtures must already be in the folder, since several steps load them by name. The first unmet
 * requirement throws through fail, so nothing after it runs.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirArtworkZIP.hpp"
#include "letterform/checks/VuveZirArtworkChecks.hpp"
#include "letterform/checks/VuveZirArtworkChecksSupport.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/geometry/FontGlyphOutline.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::VuveZirArtworkChecks {

namespace fs = std::filesystem;

std::size_t nodeCount(const VuveZirGlyph& glyph) {
    std::size_t count = 0;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) count += contour.nodes.size();
    return count;
}

// A whole number gets ".0", so 150 becomes "150.0". Text that has an exponent is left alone, since
// ".0" after the exponent would no longer read as a number.
std::string shortestDecimal(double value) {
    std::string text = NumberFormat::shortest(value);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

VuveZirProject jsonRoundTrip(const VuveZirProject& project) {
    // Going through dumped text, not just the Json value, also puts number formatting and string
    // escaping to the test.
    const Json encoded = project;
    return Json::parse(encoded.dump()).get<VuveZirProject>();
}

// Counts the letters that must be suggested and stops at the first one missing. The final size
// comparison catches surplus glyphs, such as one for a drawn letter: with "BO" drawn, exactly 52 -
// 2 = 50 glyphs must be there.
bool coversOtherLetters(const VuveZirStarterProposal& proposal, std::string_view drawn) {
    std::size_t expected = 0;
    for (const char first : {'A', 'a'}) {
        for (char letter = first; letter < first + 26; ++letter) {
            if (drawn.find(letter) != std::string_view::npos) continue;
            ++expected;
            if (!proposal.glyphs.contains(std::string(1, letter))) return false;
        }
    }
    return proposal.glyphs.size() == expected;
}

namespace {

// The outline of the character's glyph at 1,000 units per em (y up), as FreeType reads the
// font data; nothing when the font or the glyph has none.
std::optional<GraphicsPath> fontOutline(const std::vector<std::uint8_t>& font, char32_t character) {
    return fontGlyphOutline(font, character).path;
}

// Whether (0.8, y) of the glyph's box lies inside its contours (nonzero rule).
bool contains(const VuveZirGlyph& glyph, double y) {
    GraphicsPath ink;
    // The contours go into one path, so a counter's winding can cancel that of its outer contour;
    // tested one by one, a hole would count as ink.
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) ink.addPath(contour.cgPath());
    return ink.contains({0.8 * 1000, y * 1000});
}

// The step passes only when work throws an artwork error; other errors pass through.
template <class Work>
void requireArtworkError(Work&& work, const char* message) {
    try {
        work();
    } catch (const VuveZirArtworkError&) {
        return;
    }
    // Reached only when work returned normally. Standing outside the try block, this failure
    // cannot be caught by the handler above.
    fail(message);
}

std::string fileBytes(const fs::path& path) {
    return GlyphmereInputFile::read(path, VuveZirArtworkReader::maximumFileBytes);
}

// Two missing glyphs count as the same, a glyph on one side only as different; otherwise the whole
// glyphs are compared.
bool sameGlyph(const VuveZirProject& a, const VuveZirProject& b, const std::string& character) {
    const auto first = a.glyphs.find(character), second = b.glyphs.find(character);
    const bool hasFirst = first != a.glyphs.end(), hasSecond = second != b.glyphs.end();
    if (!hasFirst || !hasSecond) return hasFirst == hasSecond;
    return first->second == second->second;
}

}  // namespace

void alphabetChecks(const fs::path& folder, const VuveZirArtworkSource& alphabet) {
    // 6.1, 6.2
    VuveZirArtworkScan scan = VuveZirArtworkEngine::scan(alphabet, VuveZirArtworkOptions{}, false);
    // The count is settled first because the labelling below indexes regions by position in
    // alphabetPaths. That labelling also relies on the scan returning letters in reading order,
    // row by row from the left.
    if (scan.regions.size() != 26)
        fail("Alphabet segmentation found " + std::to_string(scan.regions.size()) +
             " regions instead of 26.");
    for (std::size_t k = 0; k < alphabetPaths.size(); ++k)
        scan.regions[k].character = std::string(alphabetPaths[k].first);
    const VuveZirProject project =
        VuveZirArtworkEngine::project(scan, "Original test alphabet", std::nullopt, false, true);
    if (!project.isValid() || project.completedCount() != 26)
        fail("A traced alphabet did not form a valid editable project.");

    // 6.3
    if (jsonRoundTrip(project) != project)
        fail("Imported contour geometry or source attribution did not persist.");

    // 6.4
    const VuveZirTrueTypeArtifact font = VuveZirTrueTypeExporter::artifact(project);
    const std::optional<GraphicsPath> o = fontOutline(font.data, U'O');
    if (!o) fail("An imported O lost its counter in TrueType export.");
    const GraphicsRect box = o->boundingBox();
    // The middle of an O's bounding box lies in its counter, so it must be empty. A filled middle
    // means the inner contour was dropped or wound the same way as the outer one.
    if (o->contains({box.midX(), box.midY()})) fail("An imported O lost its counter in TrueType export.");

    // 6.5
    const std::vector<std::uint8_t> svg = VuveZirSVGExporter::data(
        project.name, *VuveZirDesign::findGlyph(project.glyphs, "B"), project.metrics);
    // A view into svg, not a copy, so svg must stay alive and unchanged while it is used.
    const std::string_view svgText(reinterpret_cast<const char*>(svg.data()), svg.size());
    if (!Utf8Walk::valid(svgText) || svgText.find("path") == std::string_view::npos)
        fail("Imported outlines did not export as SVG paths.");

    // 6.6
    VuveZirArtworkOptions grid;
    grid.layout = VuveZirArtworkLayout::grid;
    // The sheet is 1050 × 640 with cells of 150 × 160, which gives 7 columns and 4 rows. Of the 28
    // cells the last two are empty and must yield no region, leaving 26.
    grid.columns = 7;
    grid.rows = 4;
    if (VuveZirArtworkEngine::scan(alphabet, grid, false).regions.size() != 26)
        fail("Grid import lost letters or generated empty-cell glyphs.");

    // 6.7, 6.8
    VuveZirArtworkOptions single;
    single.layout = VuveZirArtworkLayout::single;
    VuveZirArtworkScan singleScan =
        VuveZirArtworkEngine::scan(VuveZirArtworkReader::load(folder / "single-O.svg"), single, false);
    if (singleScan.regions.size() != 1 || singleScan.regions[0].contours.size() != 2)
        fail("Single SVG tracing lost a counter.");
    singleScan.regions[0].character = "O";
    const VuveZirProject singleProject =
        VuveZirArtworkEngine::project(singleScan, "Single", std::nullopt, false, true);
    const VuveZirGlyph* singleO = VuveZirDesign::findGlyph(singleProject.glyphs, "O");
    if (singleO == nullptr || singleO->importFormat != VuveZirImportFormat::svg)
        fail("SVG source provenance was not saved.");

    // 6.9
    const VuveZirArtworkScan dotted = VuveZirArtworkEngine::scan(
        VuveZirArtworkReader::load(folder / "detached-ij!.png"), VuveZirArtworkOptions{}, false);
    // Each of the three characters is a stem and a dot, hence two contours. The region count
    // catches dots split off as glyphs of their own, the contour count catches dots that vanished.
    if (dotted.regions.size() != 3 ||
        std::any_of(dotted.regions.begin(), dotted.regions.end(),
                    [](const VuveZirArtworkRegion& region) { return region.contours.size() != 2; }))
        fail("Detached i/j/! marks were lost or assigned to separate glyphs.");

    // 6.10
    const VuveZirArtworkSource procreate = VuveZirArtworkReader::load(folder / "synthetic-preview.procreate");
    // The document's preview is the alphabet PNG, so the same 26 regions must come out. The reader
    // must also attach at least one notice to the source.
    if (procreate.format != VuveZirImportFormat::procreate || procreate.notices.empty() ||
        VuveZirArtworkEngine::scan(procreate, VuveZirArtworkOptions{}, false).regions.size() != 26)
        fail("Procreate preview extraction or resolution disclosure failed.");

    // 6.11
    VuveZirArtworkScan duplicated = scan;
    // Changes a copy, so the original scan keeps its labels. Region 1 held B; now regions 0 and 1
    // both claim A.
    duplicated.regions[1].character = "A";
    requireArtworkError([&] { VuveZirArtworkEngine::project(duplicated, "Bad", std::nullopt, false, true); },
                        "Duplicate character assignments were accepted.");

    // 6.12, 6.13
    requireArtworkError([&] { VuveZirArtworkEngine::project(singleScan, "Unused", project, false, true); },
                        "Import silently overwrote an existing glyph.");
    // The call that just threw must succeed once its fourth argument is true. A has to come
    // through untouched while O has to differ, because the single O is another drawing than the
    // sheet's; an equal O would mean nothing was replaced.
    const VuveZirProject replaced = VuveZirArtworkEngine::project(singleScan, "Unused", project, true, true);
    if (!sameGlyph(replaced, project, "A") || sameGlyph(replaced, project, "O"))
        fail("Explicit replacement changed unrelated glyphs.");

    // 6.14
    requireArtworkError(
        [] {
            VuveZirArtworkReader::svgImage(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                "<image href=\"https://example.com/artwork.png\" width=\"20\" height=\"20\"/></svg>");
        },
        "An SVG external resource was accepted.");

    // 6.15
    requireArtworkError([] { VuveZirArtworkZIP(std::string("\x01\x02\x03", 3)); },
                        "A malformed Procreate archive was accepted.");

    // 6.16
    const std::string thumbnail = "QuickLook/Thumbnail.png";
    // The written Procreate fixture stores its entries uncompressed, so a deflated archive is
    // built in memory here to exercise inflating.
    const VuveZirArtworkZIP deflated(archive({{thumbnail, fileBytes(folder / "single-O.png")}}, true));
    if (deflated.read(thumbnail) != fileBytes(folder / "single-O.png"))
        fail("Deflated Procreate previews did not decode exactly.");

    // 6.17
    std::string white(singleSVG);
    const std::string blackFill = "fill=\"black\"";
    if (const auto at = white.find(blackFill); at != std::string::npos)
        white.replace(at, blackFill.size(), "fill=\"white\"");
    // Filled in by hand rather than by load, because the white variant exists only in memory.
    VuveZirArtworkSource whiteSource;
    whiteSource.image = VuveZirArtworkReader::svgImage(white);
    whiteSource.filename = "white.svg";
    whiteSource.format = VuveZirImportFormat::svg;
    VuveZirArtworkOptions lightInk;
    lightInk.layout = VuveZirArtworkLayout::single;
    lightInk.lightInk = true;
    const VuveZirArtworkScan whiteScan = VuveZirArtworkEngine::scan(whiteSource, lightInk, false);
    if (whiteScan.regions.size() != 1 || whiteScan.regions[0].contours.size() != 2)
        fail("Light ink on transparency lost the letter or counter.");

    // 6.18
    const VuveZirGlyph* L = VuveZirDesign::findGlyph(project.glyphs, "L");
    // At 0.8 of the width an L has ink in its foot but not in its stem. So the probe just above
    // the baseline must hit and the one just below the cap height must miss; an upside-down trace
    // would reverse both.
    if (L == nullptr || !contains(*L, project.metrics.baseline + 0.025) ||
        contains(*L, project.metrics.capHeight - 0.025))
        fail("Artwork tracing flipped the vertical axis.");

    // 6.19
    std::string corrupted = fileBytes(folder / "synthetic-preview.procreate");
    // The first entry's data start at byte 46, after a 30-byte header and the 16-byte name
    // "Document.archive", so byte 100 is inside them. The entry is stored, so the flipped bit
    // leaves the lengths right and only the CRC wrong.
    if (corrupted.size() > 100) corrupted[100] = static_cast<char>(corrupted[100] ^ 1);
    requireArtworkError([&] { VuveZirArtworkZIP(corrupted).read("Document.archive"); },
                        "Archive integrity corruption was ignored.");
}

}  // namespace glyphmere::VuveZirArtworkChecks
