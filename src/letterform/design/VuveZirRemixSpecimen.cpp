/*
 * Produces proof sheets that show how the remix modes treat pairs of faces. For each pair and
 * amount, writeSpecimen generates five fonts over the same characters, draws each as a row on a
 * Sheet, exports the three real mixes as TrueType files and saves the sheet as a PNG. An Error
 * raised within a row is printed in that row and the run goes on, while one from creating or
 * saving a sheet ends it. Report lines gather across all sheets and are written out once at the
 * end.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "letterform/design/VuveZirRemix.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "letterform/editing/VuveZirStrokeDrawing.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::VuveZirRemixEngine {
namespace {

constexpr int sheetWidth = 1800;
// The height has to hold the heading at 1090 and five rows 210 apart; the last row starts at 220
// and its lower sample sits at 25.
constexpr int sheetHeight = 1130;
constexpr const char* specimenDomain = "Glyphmere.VuveZir.Specimen";

// One sheet: an ARGB image drawn in coordinates with y up.
class Sheet {
public:
    Sheet() {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, sheetHeight);
        cr_ = cairo_create(surface_);
        // Cairo returns error objects instead of null, so both states have to be asked for.
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS ||
            cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
            throw Error(specimenDomain, "The remix specimen sheet could not be created.");
        // A new ARGB image is fully transparent, so the white ground has to be painted.
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        context_ = pango_font_map_create_context(TextEngine::fontMap());
    }
    ~Sheet() {
        if (context_) g_object_unref(context_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // The destructor releases raw handles, and a copy would release them a second time.
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // One line in black in the default face, from x = 24 with its baseline 4 above y.
    void label(const std::string& text, double y, double size) {
        cairo_save(cr_);
        // Brings the text context in line with the drawing context's transform and font options
        // before the layout is made from it.
        pango_cairo_update_context(cr_, context_);
        PangoLayout* layout = pango_layout_new(context_);
        // Keeps line breaks in an error description from spreading the label over several lines.
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        TextEngine::font(TextEngine::defaultFaceName(), size)->applyTo(layout);
        const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        cairo_set_source_rgb(cr_, 0, 0, 0);
        // Text is drawn in Cairo's own y-down space, as a flipped one would mirror it, so y is
        // converted by hand. For y = 1090 the baseline falls at 1130 - 1094 = 36 from the top, and
        // the layout starts one baseline height above that.
        cairo_move_to(cr_, 24, sheetHeight - (y + 4) - baseline);
        pango_cairo_show_layout(cr_, layout);
        cairo_restore(cr_);
        g_object_unref(layout);
    }

    // A sample line of the project's glyphs from x = 24 on the baseline y.
    void sample(const VuveZirProject& project, const std::string& line, double y, double size) {
        double x = 24;
        cairo_save(cr_);
        // Glyph strokes are drawn with y up, so the space is flipped here and restored at the end.
        cairo_translate(cr_, 0, sheetHeight);
        cairo_scale(cr_, 1, -1);
        for (std::size_t i = 0; i < line.size();) {
            std::size_t length = 1;
            const unsigned char lead = static_cast<unsigned char>(line[i]);
            // The lead byte gives the length of a UTF-8 sequence, as glyphs are keyed by whole
            // characters: 0xE2 starts one of three bytes. A sequence cut short at the end of the
            // line is clamped by substr, and i then ends the loop.
            if (lead >= 0xF0)
                length = 4;
            else if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            const std::string character = line.substr(i, length);
            i += length;
            auto it = project.glyphs.find(character);
            if (it == project.glyphs.end()) {
                // A character without a glyph leaves a gap of 0.3 of the size, 30 units at size
                // 100.
                x += size * 0.3;
                continue;
            }
            const VuveZirGlyph& glyph = it->second;
            // Bearings and width are fractions of the size, so a bearing of 0.05 moves the pen 5
            // units at size 100. The whole advance is left bearing, width and right bearing.
            x += size * glyph.leftSideBearing;
            const double width = glyph.resolvedDesignWidth();
            vuveZirDrawStrokes(glyph.strokes, cr_, GraphicsRect{x, y, size * width, size},
                               VuveZirVectorMath::Color{0, 0, 0, 1});
            x += size * (width + glyph.rightSideBearing);
        }
        cairo_restore(cr_);
    }

    void writePNG(const std::filesystem::path& path) {
        cairo_surface_flush(surface_);
        if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw Error(specimenDomain, "The remix specimen sheet \u201C" + path.filename().string() +
                                            "\u201D could not be written.");
    }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoContext* context_ = nullptr;
};

struct Row {
    std::string title;
    VuveZirRemixRecipe recipe;
};

}  // namespace

const std::vector<SpecimenPair>& specimenPairs() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The amounts are the share of b.
    static const std::vector<SpecimenPair> table = {
        {"Helvetica", "Times-Roman", {0.5}},
        {"Helvetica", "Helvetica-Bold", {0.25, 0.5, 0.75}},
        {"Georgia", "Times-Roman", {0.5}},
        {"Avenir-Medium", "Futura-Medium", {0.5}},
        {"HelveticaNeue-CondensedBold", "HelveticaNeue-Bold", {0.5}},
        {"Courier", "Helvetica", {0.5}},
        {"AdobeClean-Black", "Futura-Bold", {0.25, 0.5, 0.75}},
        {"AbrilFatface-Regular", "1797-POSTER_V2", {0.5}},
        {"1797-COMPRESSED_V2", "Futura-Bold", {0.5}},
        {"AdelleSansDevanagari-Semibold", "FuturaStd-Condensed", {0.5}},
    };
    return table;
}

void writeSpecimen(const std::filesystem::path& folder) {
    writeSpecimen(folder, specimenPairs(), VuveZirProject::starterCharacters());
}

void writeSpecimen(const std::filesystem::path& folder, const std::vector<SpecimenPair>& pairs,
                   const std::vector<std::string>& characters) {
    AtomicFile::createFolder(folder);
    std::vector<std::string> report;
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        const SpecimenPair& pair = pairs[index];
        const std::string a = pair.a, b = pair.b;
        for (double amount : pair.amounts) {
            // The cast truncates, so 0.29 shows as 28. The number is also part of the file names,
            // and amounts of one pair that truncate alike would share them.
            const std::string percent = std::to_string(static_cast<int>(amount * 100));
            Sheet sheet;
            sheet.label(a + " \u00D7 " + b + ", " + percent + "% B, Clean", 1090, 24);
            // The first two rows remix a face with itself, so the sources pass through the same
            // generator as the mixes and can be compared fairly. Their place matters, since the
            // export below goes by row number.
            const Row rows[] = {
                {"Source " + a, {a, a, 0.5, VuveZirRemixMode::blend, VuveZirStarterPreset::clean}},
                {"Source " + b, {b, b, 0.5, VuveZirRemixMode::blend, VuveZirStarterPreset::clean}},
                {"Blend", {a, b, amount, VuveZirRemixMode::blend, VuveZirStarterPreset::clean}},
                {"Splice", {a, b, amount, VuveZirRemixMode::interleave, VuveZirStarterPreset::clean}},
                {"Alternate glyphs",
                 {a, b, amount, VuveZirRemixMode::alternate, VuveZirStarterPreset::clean}},
            };
            for (int n = 0; n < 5; ++n) {
                const Row& row = rows[n];
                const double base = 1060 - 210.0 * n;
                try {
                    // The time covers generation alone, without drawing or export.
                    const auto start = std::chrono::steady_clock::now();
                    const VuveZirRemixResult result = generate(row.recipe, "Remixed font", characters);
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    const std::string label =
                        row.title + ": " + std::to_string(result.preservedCharacters.size()) + "/" +
                        std::to_string(result.project.completedCount()) + " source shapes retained";
                    sheet.label(label, base - 15, 18);
                    report.push_back(a + " \u00D7 " + b + " " + percent + "% " + label + " (" +
                                     NumberFormat::fixed(seconds, 3) + "s)");
                    sheet.sample(result.project, "Hamburgefontsiv 0123456789 &@", base - 115, 100);
                    sheet.sample(result.project, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
                                 base - 195, 74);
                    // Rows 0 and 1 are the plain sources; only the three mixes are exported, with
                    // the mode in the file name to tell them apart.
                    if (n >= 2) {
                        VuveZirTrueTypeExporter::artifact(result.project)
                            .write(folder / ("pair-" + std::to_string(index) + "-" + percent + "-" +
                                             std::string(rawName(row.recipe.mode)) + ".ttf"));
                    }
                } catch (const Error& error) {
                    // When the export is what failed, the samples are already drawn and the row's
                    // normal report line is already stored, so the row gets both that line and the
                    // error.
                    sheet.label(row.title + ": " + error.description(), base - 45, 18);
                    report.push_back(a + " \u00D7 " + b + " " + row.title + ": " + error.description());
                }
            }
            sheet.writePNG(folder / ("pair-" + std::to_string(index) + "-" + percent + ".png"));
        }
    }
    std::string text;
    // Line breaks go between entries only; the console output adds its own final one.
    for (std::size_t i = 0; i < report.size(); ++i) text += (i ? "\n" : "") + report[i];
    // Written after the last sheet, so an exception that ends the run early leaves this run
    // without a report.
    AtomicFile::write(folder / "report.txt", text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace glyphmere::VuveZirRemixEngine
