/*
 * Checks what the starter quality audit measures, suggests, prints and writes. Glyphs built in
 * code give strokeWeight and overlap shapes with known answers. The suggestion tests put a few
 * letters of a named face into a project as references, let VuveZirStarterAssist::propose draw the
 * missing ones, and measure these against the face or, after a TrueType export, in pixels rendered
 * by FreeType. The last test runs the audit through to an HTML report and compares it with the
 * printed lines.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <ft2build.h>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include FT_FREETYPE_H

#include "letterform/checks/VuveZirStarterQualityAudit.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "platform/Locations.hpp"

namespace VuveZirStarterQualityAuditTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

VuveZirGlyph block(double designWidth, double left) {
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector{VuveZirVectorMath::rectangle({0.1, 0.2, 0.5, 0.6}, false),
                                     VuveZirVectorMath::rectangle({0.6, 0.2, 0.3, 0.3}, true)};
    VuveZirGlyph glyph;
    glyph.character = "E";
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = designWidth;
    glyph.leftSideBearing = left;
    return glyph;
}

// A glyph of closed contours given in box proportions; a reversed one turns the other way.
VuveZirGlyph contours(double designWidth, const std::vector<std::vector<GraphicsPath::Point>>& rings,
                      const std::vector<bool>& reversed = {}) {
    VuveZirStroke stroke;
    stroke.vectorPaths.emplace();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // Proportions are written at 1000 to the box, 0.4 becoming 400. Each ring gets a path of
        // its own with one closed subpath, so front() below takes the whole ring.
        GraphicsPath path;
        for (const GraphicsPath::Point& p : rings[i]) {
            if (path.isEmpty()) {
                path.moveTo({p.x * 1000, p.y * 1000});
            } else {
                path.lineTo({p.x * 1000, p.y * 1000});
            }
        }
        path.closeSubpath();
        VuveZirVectorPath contour = VuveZirVectorPath::from(path).front();
        // The list may be shorter than rings or left out; a ring without an entry keeps its
        // direction. A counter needs one, as it has to turn against its outline.
        if (i < reversed.size() && reversed[i]) contour.reverse();
        stroke.vectorPaths->push_back(contour);
    }
    VuveZirGlyph glyph;
    glyph.character = "l";
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = designWidth;
    return glyph;
}

// The corners run round the box in order. The first is not repeated, because contours() closes the
// path and so adds the last edge.
std::vector<GraphicsPath::Point> box(double x, double y, double width, double height) {
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

TEST(VuveZirStarterQualityAudit, StrokeWeightIsTheTypicalThicknessOfTheInk) {
    // Design width 0.5 em: a box x proportion of 0.2 is 0.1 em.
    const struct {
        const char* name;
        VuveZirGlyph glyph;
        // In em. An x proportion counts for the design width, a y proportion for one em: the ring
        // is 0.16 × 0.5 = 0.08 thick at its sides and 0.28 − 0.2 = 0.08 at its top. The diagonal
        // measures 0.1414 × 0.6 = 0.085 along a row, which at 45° is 0.085 / √2 = 0.06 across. The
        // H expects its stems' 0.1, not a mean drawn down by the 0.04 bar.
        double weight;
    } cases[] = {
        {"stem", contours(0.5, {box(0.4, 0.2, 0.2, 0.6)}), 0.1},
        {"bar", contours(0.5, {box(0.1, 0.4, 0.8, 0.05)}), 0.05},
        {"H, stems heavier than the bar",
         contours(0.5, {box(0, 0.2, 0.2, 0.6), box(0.8, 0.2, 0.2, 0.6), box(0.2, 0.48, 0.6, 0.04)}), 0.1},
        {"overlapping stems add up once", contours(0.5, {box(0.4, 0.2, 0.2, 0.6), box(0.4, 0.2, 0.2, 0.6)}),
         0.1},
        {"ring with a counter",
         contours(0.5, {box(0, 0.2, 1, 0.6), box(0.16, 0.28, 0.68, 0.44)}, {false, true}), 0.08},
        // A 45° band 0.06 em across.
        {"diagonal", contours(0.6, {{{0, 0.2}, {0.1414, 0.2}, {1, 0.7151}, {1, 0.8}}}), 0.06},
        {"no ink", VuveZirGlyph{}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VuveZirStarterQualityAudit::strokeWeight(c.glyph), c.weight, 0.006) << c.name;
    }
}

// Suggestions from five references of bold faces (and one regular for comparison) keep
// about the stroke weight of the face's own letters.
TEST(VuveZirStarterQualityAudit, SuggestionsKeepTheWeightOfBoldSources) {
    for (const char* face :
         {"DejaVuSans-Bold", "LiberationSans-Bold", "NimbusSans-Bold", "NimbusRoman-Bold", "DejaVuSans"}) {
        const auto letters = VuveZirStarterQualityAudit::faceLetters(face);
        ASSERT_TRUE(letters && letters->truth.size() == 52) << face;
        VuveZirProject project = VuveZirProject::make("bold-sources");
        project.metrics = letters->metrics;
        const std::string references = "HOnop";
        // The project gets outlines for these five letters; the face's other 47 stay out of it and
        // serve as the measure for the suggestions.
        for (const char letter : references)
            project.glyphs[std::string(1, letter)] = letters->truth.at(std::string(1, letter));
        const VuveZirStarterProposal proposal = VuveZirStarterAssist::propose(project);
        std::vector<double> ratios;
        std::string light;  // letters under 85 % of their source, named in a failure
        for (const auto& [letter, suggestion] : proposal.glyphs) {
            const double source = VuveZirStarterQualityAudit::strokeWeight(letters->truth.at(letter));
            const double ratio = VuveZirStarterQualityAudit::strokeWeight(suggestion) / source;
            ratios.push_back(ratio);
            // Being listed is not a failure: a ratio of 0.8 is named here and still passes the
            // lower limit of 0.6 below.
            if (ratio < 0.85)
                light += " " + letter + " " + std::to_string(ratio).substr(0, 4) + " (" +
                         proposal.details.at(letter).method + ")";
        }
        // 52 letters less the 5 references. The assertion also keeps an empty list from reaching
        // the median, which is entry 23 with 23 ratios on either side.
        ASSERT_EQ(ratios.size(), 47u) << face;
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        EXPECT_GE(median, 0.9) << face << light;
        EXPECT_LE(median, 1.5) << face << light;
        EXPECT_GE(ratios.front(), 0.6) << face << light;
    }
}

// The largest region of unfilled pixels a glyph of the font encloses (a counter), rendered
// by FreeType at 100 pixels per em; -1 when the character cannot be rendered. Closed below, the
// glyph's lowest pixel row counts as ink, which closes the counter under an arch.
int largestCounter(const std::vector<std::uint8_t>& font, char32_t character, bool closedBelow) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return -1;
    int largest = -1;
    // The steps stop at the first failure, which leaves largest at -1. The character index is
    // checked because FreeType loads glyph 0, the missing-character glyph, for an unmapped
    // character, and its shape could pass for a counter. The face reads the font bytes in place,
    // so they have to outlive it.
    if (FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, 100) == 0 && FT_Get_Char_Index(face, character) != 0 &&
        FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // A frame of one blank pixel round the bitmap; ink is coverage of half or more.
        const int w = static_cast<int>(bitmap.width) + 2, h = static_cast<int>(bitmap.rows) + 2;
        std::vector<int> region(static_cast<std::size_t>(w * h), 0);  // -1 ink, 0 unseen, 1 reached
        // Bitmap pixel (x, y) goes to (x + 1, y + 1) in the frame. Rows lie pitch bytes apart,
        // which need not equal the width, and h - 3 is the bitmap's last row.
        for (int y = 0; y < h - 2; ++y)
            for (int x = 0; x < w - 2; ++x)
                if (bitmap.buffer[y * bitmap.pitch + x] >= 128 || (closedBelow && y == h - 3))
                    region[(y + 1) * w + x + 1] = -1;
        // Flood fill that returns the size of the region round start. Pixels are marked when they
        // join the list, not when they leave it, so none is counted twice.
        const auto fill = [&](int start) {
            int count = 0;
            std::vector<int> todo{start};
            region[start] = 1;
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                ++count;
                // Diagonal neighbours do not connect, so ink that meets only at corners still
                // closes a counter. Row ends need no check: a step past the last column lands in
                // the first column of a neighbouring row, and both belong to the blank frame.
                for (const int next : {at - 1, at + 1, at - w, at + w}) {
                    if (next < 0 || next >= w * h || region[next] != 0) continue;
                    region[next] = 1;
                    todo.push_back(next);
                }
            }
            return count;
        };
        // Has to run before the search below, which takes whatever is still 0 as enclosed by ink.
        fill(0);  // the outside
        largest = 0;
        for (int i = 0; i < w * h; ++i)
            if (region[i] == 0) largest = std::max(largest, fill(i));
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return largest;
}

// Letters constructed from heavy traced sources keep their counters open: the suggestions of
// three bold faces. a, b and c, exported and rendered.
TEST(VuveZirStarterQualityAudit, SuggestionsOfBoldSourcesKeepTheirCounters) {
    for (const char* face : {"DejaVuSans-Bold", "LiberationSans-Bold", "NimbusRoman-Bold"}) {
        SCOPED_TRACE(face);
        const auto letters = VuveZirStarterQualityAudit::faceLetters(face);
        ASSERT_TRUE(letters) << face;
        VuveZirProject project = VuveZirProject::make("bold-counters");
        project.metrics = letters->metrics;
        for (const char* letter : {"a", "b", "c"}) project.glyphs[letter] = letters->truth.at(letter);
        const VuveZirStarterProposal proposal = VuveZirStarterAssist::propose(project);
        for (const auto& [letter, suggestion] : proposal.glyphs) project.glyphs[letter] = suggestion;
        const std::vector<std::uint8_t> font = VuveZirTrueTypeExporter::artifact(project).data;
        // 12 pixels: a counter some 3 pixels across each way, seen at text sizes too.
        for (const char letter : std::string("oegpqdhmnABDOPQR")) {
            const auto detail = proposal.details.find(std::string(1, letter));
            // The other letters are measured as they are: closing the feet of A or R would enclose
            // a second region, which could hide a lost counter.
            const bool arch = letter == 'h' || letter == 'm' || letter == 'n';
            EXPECT_GE(largestCounter(font, static_cast<char32_t>(letter), arch), 12)
                << letter << " ("
                << (detail == proposal.details.end() ? "not suggested" : detail->second.method) << ")";
        }
    }
}

TEST(VuveZirStarterQualityAudit, RefusedOptionsPrintOneMessageEach) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--starter-reference-count", "7"}, "Use 5, 8 or 12 reference letters.\n"},
        {{"--starter-reference-count", "-5"}, "Use 5, 8 or 12 reference letters.\n"},
        {{"--starter-grid-scale", "3"}, "Use a starter grid scale of 1, 2 or 4.\n"},
        {{"--starter-grid-scale", "two"}, "Use a starter grid scale of 1, 2 or 4.\n"},
        {{"--starter-grid-scale", "2.0"}, "Use a starter grid scale of 1, 2 or 4.\n"},
        {{"--starter-challenge-set", "--starter-validation-set"}, "Choose one starter audit font set.\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_FALSE(VuveZirStarterQualityAudit::run(c.arguments, out)) << c.message;
        // The message has to be the whole output, so a refusal comes before the audit prints
        // anything. A scale of 2.0 is refused although it equals 2.
        EXPECT_EQ(out.str(), c.message);
    }
}

TEST(VuveZirStarterQualityAudit, ReportHeaderIsExact) {
    EXPECT_EQ(
        VuveZirStarterQualityAudit::reportHeader({"H", "O", "n", "o", "p"}),
        "<html><meta charset='utf-8'><title>Glyphmere shape audit</title><style>body{font:16px "
        "system-ui;margin:32px;background:#faf8f2;color:#222}.grid{display:grid;grid-template-columns:"
        "repeat(6,1fr);gap:12px}.tile{background:white;border:1px solid #ddd;padding:8px}svg{width:100%;"
        "height:140px}.score{font-size:12px;color:#555}h2{margin-top:40px}</style><h1>Missing-letter shape "
        "audit</h1><p>References: H O n o p. Black = source truth; blue = suggestion. Both use identical "
        "coordinates including side bearings. These development faces are not an untouched evaluation "
        "set.</p>");
}

TEST(VuveZirStarterQualityAudit, OverlapPlacesEachGlyphAtItsOwnBearing) {
    const VuveZirGlyph truth = block(0.6, 0.08);
    const struct {
        VuveZirGlyph suggestion;
        int gridScale;
        // Equal glyphs have to give exactly 1 at either grid scale. A bearing of 0.2 against 0.08
        // shifts the shape by 0.12 em and leaves part of it covered; 1.3 shifts it by 1.22 em,
        // more than its 0.6 em design width.
        double low, high;
    } cases[] = {
        {block(0.6, 0.08), 1, 1.0, 1.0}, {block(0.6, 0.08), 4, 1.0, 1.0},
        {block(0.6, 0.2), 1, 0.3, 0.95},  // same shape, shifted by its bearing
        {block(0.6, 1.3), 1, 0.0, 0.0},   // beside it
        {VuveZirGlyph{}, 1, 0.0, 0.0},    // no ink
    };
    for (const auto& c : cases) {
        const double value = VuveZirStarterQualityAudit::overlap(c.suggestion, truth, c.gridScale);
        EXPECT_GE(value, c.low);
        EXPECT_LE(value, c.high);
    }
    // Two empty glyphs are equal and still score 0, not 1.
    EXPECT_EQ(VuveZirStarterQualityAudit::overlap(VuveZirGlyph{}, VuveZirGlyph{}, 1), 0.0);
}

TEST(VuveZirStarterQualityAudit, ReportIsReadableHtmlWithATilePerEvaluatedTarget) {
    const fs::path folder = Locations::makeTemporaryFolder("starter-audit-test-");
    const fs::path report = folder / "audit.html";
    std::ostringstream out;
    // The count x is not refused as 7 is: the protocol line shows the run going on with 5
    // references. The result is false here too although the report is written, so false alone does
    // not mean a refused option.
    EXPECT_FALSE(VuveZirStarterQualityAudit::run(
        {"--starter-reference-count", "x", "--starter-quality-details", "--starter-report", report.string()},
        out));
    EXPECT_TRUE(out.str().starts_with("STARTER PROTOCOL: 5 references, 92 × 72 fixed grid;")) << out.str();
    EXPECT_NE(out.str().find("\nSTARTER GLYPH NimbusSans-Regular A: "), std::string::npos);

    std::ifstream file(report, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(html.starts_with(VuveZirStarterQualityAudit::reportHeader({"H", "O", "n", "o", "p"})));
    EXPECT_TRUE(html.ends_with(". Shape overlap is not calibrated confidence.</p></html>"));
    // The HTML parser repairs faulty markup and its messages are off, so this shows that the
    // report can be read, not that it is strictly valid. NONET keeps the parser off the network.
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), "audit.html", "UTF-8",
                                         HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    ASSERT_NE(document, nullptr);
    EXPECT_NE(xmlDocGetRootElement(document), nullptr);
    xmlFreeDoc(document);
    std::size_t tiles = 0;
    for (std::size_t at = html.find("<div class='tile'>"); at != std::string::npos;
         at = html.find("<div class='tile'>", at + 1))
        ++tiles;
    std::size_t glyphLines = 0;
    for (std::size_t at = out.str().find("STARTER GLYPH "); at != std::string::npos;
         at = out.str().find("STARTER GLYPH ", at + 1))
        ++glyphLines;
    // Without this, a report with no tiles and an output with no glyph lines would agree at 0.
    EXPECT_GT(tiles, 0u);
    EXPECT_EQ(tiles, glyphLines);
    fs::remove_all(folder);
}

}  // namespace

}  // namespace VuveZirStarterQualityAuditTests
