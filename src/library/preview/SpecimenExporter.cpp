/*
 * Draws a PDF specimen of the given faces with Cairo and Pango and saves it to a chosen file.
 * exportFaces asks the installed chooser for a path; the callback builds the bytes with data() and
 * hands them to save(), which writes them and reports through the Library's notice or message. In
 * data(), one Writer keeps the position on the page, each face starts a page of its own, and its
 * sample is set once per size. Empty bytes stand for a document that could not be made.
 */
#include "library/preview/SpecimenExporter.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <iterator>
#include <memory>

#include "library/Library.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::SpecimenExporter {

namespace {

// One chooser serves the whole process, made on first use and empty until setFileChooser assigns
// through this reference.
FileChooser& chooser() {
    static FileChooser installed;
    return installed;
}

// Cairo delivers the PDF in pieces; closure is the string in data(), which must live until the
// surface is finished.
cairo_status_t appendBytes(void* closure, const unsigned char* bytes, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
    return CAIRO_STATUS_SUCCESS;
}

// PDF user space runs upwards from the bottom; Cairo's runs downwards from the top.
double down(double y) {
    return pageHeight - y;
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Sets text down the page. cursor_ is a height above the page's bottom edge, so it shrinks as
// blocks are set and goes through down() for drawing. fresh_ stays true until a block has ended on
// the current page. startPage must come before block, and endPage must close the last page. The
// Cairo and Pango contexts are borrowed and must outlive the Writer.
class Writer {
public:
    Writer(cairo_t* cr, PangoContext* context) : cr_(cr), context_(context) {}

    void startPage(const Face& face) {
        // The white fill covers the whole page, so it must come before any text.
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_rectangle(cr_, 0, 0, pageWidth, pageHeight);
        cairo_fill(cr_);
        line(face.originalFamily + ", " + face.style, 14, PANGO_WEIGHT_SEMIBOLD, 0, headerBaseline);
        line("Glyphmere: " + face.name, 9, PANGO_WEIGHT_NORMAL, 0.33, footerBaseline);
        cursor_ = cursorStart;
        fresh_ = true;
    }

    void endPage() { cairo_show_page(cr_); }

    void newPage(const Face& face) {
        endPage();
        startPage(face);
    }

    // Sets one block, continuing it on new pages while it does not fit.
    void block(const Face& face, const Font& font, std::string text) {
        // Each turn lays out only the text still to be set, so the layout's first line starts at
        // the cursor.
        while (true) {
            Layout layout(pango_layout_new(context_));
            pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
            font.applyTo(layout.get());
            pango_layout_set_width(layout.get(), static_cast<int>(bodyWidth * PANGO_SCALE));
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);

            // Line positions count downwards from the layout's top, so they compare with room
            // directly and are added to top for drawing.
            const double room = cursor_ - bodyBottom;
            const double top = down(cursor_);
            PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
            int fitted = 0;
            // The byte offset at which the next page takes up the text, or -1 while nothing is
            // left over.
            int resume = -1;
            do {
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(iter, nullptr, &logical);
                const double bottom = static_cast<double>(logical.y + logical.height) / PANGO_SCALE;
                PangoLayoutLine* current = pango_layout_iter_get_line_readonly(iter);
                // A fresh page that cannot hold even the first line still shows it, clipped.
                const bool forced = fitted == 0 && fresh_;
                // Without the forced case a line taller than a whole page would move on to new
                // pages for ever.
                if (bottom > room && !forced) {
                    // Pango gives a byte index, which suits substr. An index of 0 means that not
                    // even the first line fitted, so the whole text moves on.
                    resume = current->start_index;
                    break;
                }
                const double baseline =
                    static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
                // Without the restore, this clip would stay in force for later lines and pages.
                cairo_save(cr_);
                cairo_rectangle(cr_, margin, top, bodyWidth, room);
                cairo_clip(cr_);
                cairo_set_source_rgb(cr_, 0, 0, 0);
                // Pango draws a single line from its baseline, not from its top, so the baseline
                // is added here.
                cairo_move_to(cr_, margin + static_cast<double>(logical.x) / PANGO_SCALE, top + baseline);
                pango_cairo_show_layout_line(cr_, current);
                cairo_restore(cr_);
                ++fitted;
                // Only a forced line gets here, as any other that overruns has left the loop
                // above. If no line follows it, resume stays -1 and the block is done.
                if (bottom > room) {
                    // The clipped line is drawn; the rest starts with the next line.
                    if (pango_layout_iter_next_line(iter))
                        resume = pango_layout_iter_get_line_readonly(iter)->start_index;
                    break;
                }
            } while (pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);

            if (resume < 0) {
                if (fitted == 0) {
                    // Nothing of the block fits below the cursor: try again on a new page.
                    newPage(face);
                    continue;
                }
                PangoRectangle logical;
                pango_layout_get_extents(layout.get(), nullptr, &logical);
                // The layout holds just the part set on this page. A height of 86.3 takes 87 off
                // the cursor, plus the gap.
                cursor_ -= std::ceil(static_cast<double>(logical.height) / PANGO_SCALE) + blockGap;
                fresh_ = false;
                return;
            }
            // The rest goes on a new page of the same face.
            text = text.substr(static_cast<std::size_t>(resume));
            newPage(face);
            // A text that ends in a line break has an empty last line that starts at the very end.
            // If only that line is left over, nothing remains to draw and the new page stays
            // fresh.
            if (text.empty()) return;
        }
    }

    double cursor() const { return cursor_; }
    bool fresh() const { return fresh_; }

private:
    // The baseline is a height above the page's bottom. Pango draws a layout from its top, so the
    // ascent is taken off: on a page 800 high, a baseline of 40 and an ascent of 10 give y = 750.
    void line(const std::string& text, double size, PangoWeight weight, double grey, double baseline) {
        Layout layout(pango_layout_new(context_));
        PangoFontDescription* description = pango_font_description_from_string("Sans");
        pango_font_description_set_weight(description, weight);
        // An absolute size is in Cairo's units, points here, and is not scaled by the font map's
        // resolution.
        pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), description);
        pango_font_description_free(description);
        pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
        pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
        const double ascent = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
        cairo_set_source_rgb(cr_, grey, grey, grey);
        cairo_move_to(cr_, margin, down(baseline) - ascent);
        pango_cairo_show_layout(cr_, layout.get());
    }

    cairo_t* cr_;
    PangoContext* context_;
    double cursor_ = cursorStart;
    bool fresh_ = true;
};

// A document without pages (Cairo's PDF surface always writes at least one).
std::string pagelessDocument() {
    std::string pdf = "%PDF-1.5\n";
    std::vector<std::size_t> offsets;
    // The cross-reference table needs each object's byte offset, so it is noted just before the
    // object is appended. The first is 9, the length of the header line.
    offsets.push_back(pdf.size());
    pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    offsets.push_back(pdf.size());
    pdf += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    const std::size_t table = pdf.size();
    pdf += "xref\n0 3\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string number = std::to_string(offset);
        // A table entry has a fixed length of 20 bytes, so the offset is padded to 10 digits: 9
        // becomes 0000000009.
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return pdf;
}

std::map<std::uint32_t, double> storedAxes(const Library& library, const std::string& face) {
    std::map<std::uint32_t, double> axes;
    const auto& stored = library.pro().axes;
    if (auto found = stored.find(face); found != stored.end()) {
        for (const auto& [tag, value] : found->second) axes[static_cast<std::uint32_t>(tag)] = value;
    }
    return axes;
}

std::map<std::string, int> storedFeatures(const Library& library, const std::string& face) {
    std::map<std::string, int> features;
    const auto& stored = library.pro().features;
    if (auto found = stored.find(face); found != stored.end()) {
        for (const auto& [tag, value] : found->second) features[tag] = static_cast<int>(value);
    }
    return features;
}

}  // namespace

std::string data(const std::vector<Face>& faces, const Library& library, const std::string& sample) {
    return data(faces, library, sample, std::vector<double>(std::begin(sampleSizes), std::end(sampleSizes)));
}

std::string data(const std::vector<Face>& faces, const Library& library, const std::string& sample,
                 const std::vector<double>& sizes) {
    if (faces.empty()) return pagelessDocument();
    std::string bytes;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, pageWidth, pageHeight);
    // Cairo returns an object in an error state rather than null, so its status must be asked and
    // the object still released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return {};
    }
    PangoContext* context = pango_font_map_create_context(TextEngine::fontMap());
    // Gives the Pango context the font options and transformation of the PDF surface, so text is
    // measured as it is drawn.
    pango_cairo_update_context(cr, context);
    {
        Writer writer(cr, context);
        for (const Face& face : faces) {
            writer.startPage(face);
            const auto axes = storedAxes(library, face.name);
            const auto features = storedFeatures(library, face.name);
            // A size of 48 asks for 48 * 1.5 + 60 = 132 points between the cursor and the page's
            // bottom edge; with less it starts on a new page, unless the page is still fresh.
            for (double size : sizes) {
                // A fresh page is as much room as there is.
                if (writer.cursor() < size * 1.5 + 60 && !writer.fresh()) writer.newPage(face);
                // An empty sample shows each face's own family name.
                const std::string text = sample.empty() ? face.originalFamily : sample;
                writer.block(face, *OpenType::font(face.name, size, axes, features), text);
            }
            writer.endPage();
        }
    }
    g_object_unref(context);
    // The drawing status must be read before cr is destroyed. Finishing the surface then sends the
    // rest of the PDF to appendBytes, so bytes is complete and the surface's status final only
    // after that call.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn || !finished) return {};
    return bytes;
}

bool save(Library& library, const std::string& bytes, std::size_t faceCount,
          const std::filesystem::path& file) {
    const std::string prefix = "Specimen PDF could not be exported: ";
    if (bytes.empty()) {
        library.setMessage(prefix + "The PDF document could not be made.");
        return false;
    }
    // A write that fails with an exception becomes a message and false.
    try {
        AtomicFile::write(file, bytes);
    } catch (const std::exception& error) {
        library.setMessage(prefix + error.what());
        return false;
    }
    library.setResultNotice("Specimen PDF saved to " + file.filename().string() + " for " +
                            std::to_string(faceCount) + (faceCount == 1 ? " font style." : " font styles."));
    return true;
}

void exportFaces(const std::vector<Face>& faces, Library& library, const std::string& sample) {
    // Without a chooser the call ends without a message.
    if (!chooser()) return;
    // The faces and the sample are copied in case the answer comes after this function has
    // returned; the Library is held by reference and must still exist then. The document is drawn
    // only once a file is chosen, with the settings the Library holds at that time.
    chooser()(proposedFileName, [&library, faces, sample](std::optional<std::filesystem::path> file) {
        if (!file || file->empty()) return;
        save(library, data(faces, library, sample), faces.size(), *file);
    });
}

void setFileChooser(FileChooser installed) {
    chooser() = std::move(installed);
}

// Tells a caller beforehand whether exportFaces would ask for a file or do nothing.
bool hasFileChooser() {
    return static_cast<bool>(chooser());
}

}  // namespace glyphmere::SpecimenExporter
