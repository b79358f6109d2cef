/*
 * Checks the specimen PDF from its bytes to the saved file. SpecimenExporter::data() turns faces
 * and a sample into bytes, save() writes them and tells the library how it went, and exportFaces()
 * joins the two with a file chooser in between. The tests read the bytes back through Poppler and
 * look for text on the pages, so they do not depend on exact positions. Outcomes of saving are
 * read from the library's notice and message, which some tests clear between steps.
 */
#include <gtest/gtest.h>
#include <poppler.h>

#include <filesystem>
#include <fstream>

#include "library/Library.hpp"
#include "library/preview/SpecimenExporter.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace SpecimenExporterTests {

using namespace glyphmere;

namespace {

// Owns one reference to the parsed document and releases it at the end. Bytes that cannot be
// parsed leave the pointer null, and pages() then gives -1, which differs from the 0 of a valid
// document without pages. text() and size() need a parsed document and an existing page, so check
// pages() first.
struct SpecimenPdf {
    PopplerDocument* document = nullptr;
    explicit SpecimenPdf(const std::string& bytes) {
        // GLib copies the bytes here, so the string passed in may be a temporary.
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        document = poppler_document_new_from_bytes(data, nullptr, nullptr);
        // The document holds its own reference to the data, so this one can be given up.
        g_bytes_unref(data);
    }
    ~SpecimenPdf() {
        if (document) g_object_unref(document);
    }
    int pages() const { return document ? poppler_document_get_n_pages(document) : -1; }
    std::string text(int page) const {
        PopplerPage* p = poppler_document_get_page(document, page);
        gchar* text = poppler_page_get_text(p);
        std::string result = text ? text : "";
        // Both the text and the page belong to the caller. The text is copied into the result
        // before it is freed.
        g_free(text);
        g_object_unref(p);
        return result;
    }
    std::pair<double, double> size(int page) const {
        PopplerPage* p = poppler_document_get_page(document, page);
        double width = 0, height = 0;
        poppler_page_get_size(p, &width, &height);
        g_object_unref(p);
        return {width, height};
    }
};

Face dejaVu(const std::string& name, const std::string& style, const std::string& family) {
    return test::catalogFace(name, style, family);
}

// Looks for the header with family and style and for the footer with the face name. The style and
// the face name tell apart faces that share a family, such as the two sans faces below.
bool startsPage(const SpecimenPdf& pdf, int page, const Face& face) {
    const std::string text = pdf.text(page);
    return text.find(face.originalFamily + ", " + face.style) != std::string::npos &&
           text.find("Glyphmere: " + face.name) != std::string::npos;
}

class SpecimenExporterTest : public ::testing::Test {
protected:
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    Face sans = dejaVu("DejaVuSans", "Book", "DejaVu Sans");
    Face bold = dejaVu("DejaVuSans-Bold", "Bold", "DejaVu Sans");
    Face serif = dejaVu("DejaVuSerif", "Book", "DejaVu Serif");
};

}  // namespace

TEST_F(SpecimenExporterTest, OneFaceShortSampleIsOneLetterPage) {
    SpecimenPdf pdf(SpecimenExporter::data({sans}, library, "Hamburgefontsiv 0123456789"));
    ASSERT_EQ(pdf.pages(), 1);
    // US Letter in points: 8.5 x 72 = 612 and 11 x 72 = 792.
    EXPECT_EQ(pdf.size(0), std::make_pair(612.0, 792.0));
    EXPECT_TRUE(startsPage(pdf, 0, sans));
    EXPECT_NE(pdf.text(0).find("Hamburgefontsiv"), std::string::npos);
}

TEST_F(SpecimenExporterTest, LongSampleContinuesWithHeaderAndFooter) {
    std::string sample;
    // 100 repeats of 39 characters make 3900, enough to run past the first page.
    for (int i = 0; i < 100; ++i) sample += "Long preview text with complete words. ";
    SpecimenPdf pdf(SpecimenExporter::data({sans}, library, sample));
    ASSERT_GT(pdf.pages(), 1);
    for (int page = 0; page < pdf.pages(); ++page)
        EXPECT_TRUE(startsPage(pdf, page, sans)) << "page " << page;
}

TEST_F(SpecimenExporterTest, FacesStartTheirOwnPagesInOrder) {
    // The serif face comes first on purpose: the pages must follow the order given, not the order
    // of names.
    SpecimenPdf pdf(SpecimenExporter::data({serif, sans, bold}, library, "Abc"));
    ASSERT_EQ(pdf.pages(), 3);
    EXPECT_TRUE(startsPage(pdf, 0, serif));
    EXPECT_TRUE(startsPage(pdf, 1, sans));
    EXPECT_TRUE(startsPage(pdf, 2, bold));
}

TEST_F(SpecimenExporterTest, EmptySampleSetsTheFamilyName) {
    SpecimenPdf pdf(SpecimenExporter::data({serif}, library, ""));
    ASSERT_EQ(pdf.pages(), 1);
    const std::string text = pdf.text(0);
    // The header names the family once; every block does it again.
    std::size_t count = 0;
    // Each search starts one character after the last match, so the loop moves on and ends. With
    // one match from the header, a count of 6 leaves at least five for the sample blocks.
    for (auto at = text.find("DejaVu Serif"); at != std::string::npos; at = text.find("DejaVu Serif", at + 1))
        ++count;
    EXPECT_GE(count, 6u);
}

TEST_F(SpecimenExporterTest, NoFacesGiveADocumentWithoutPages) {
    const std::string bytes = SpecimenExporter::data({}, library, "Abc");
    // A document without pages still has bytes. Empty bytes mean a failure to save(), so the two
    // cases must stay distinct.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    SpecimenPdf pdf(bytes);
    ASSERT_NE(pdf.document, nullptr);
    EXPECT_EQ(pdf.pages(), 0);
}

TEST_F(SpecimenExporterTest, ALineTallerThanAPageIsClippedAndTheDocumentEnds) {
    // At 900 points not one line fits the body: each fresh page shows one, clipped.
    SpecimenPdf pdf(SpecimenExporter::data({sans}, library, "WW", {900}));
    // The two letters take one page together or one page each. More pages would mean that the text
    // is not moving forward.
    ASSERT_GE(pdf.pages(), 1);
    EXPECT_LE(pdf.pages(), 2);
    for (int page = 0; page < pdf.pages(); ++page) EXPECT_TRUE(startsPage(pdf, page, sans));
}

TEST_F(SpecimenExporterTest, StoredSettingsChangeTheDrawing) {
    const std::string plain = SpecimenExporter::data({sans}, library, "office affinity");
    // Both words contain ffi, which the font may draw as a ligature. Turning liga off for this
    // face must therefore change the output.
    ASSERT_TRUE(library.updatePro([&](ProState& pro) { pro.features[sans.name]["liga"] = 0; }));
    const std::string styled = SpecimenExporter::data({sans}, library, "office affinity");
    EXPECT_NE(plain, styled);
}

TEST_F(SpecimenExporterTest, SaveTellsTheOutcome) {
    const std::filesystem::path file = home.root() / "Glyphmere specimens.pdf";
    const std::string bytes = SpecimenExporter::data({sans, serif}, library, "Abc");
    // The number of faces is passed in by the caller, since save() is given nothing but finished
    // bytes. It decides between style and styles in the notice.
    ASSERT_TRUE(SpecimenExporter::save(library, bytes, 2, file));
    EXPECT_EQ(library.resultNotice(), "Specimen PDF saved to Glyphmere specimens.pdf for 2 font styles.");
    EXPECT_EQ(std::filesystem::file_size(file), bytes.size());
    EXPECT_TRUE(library.message().empty());
    // One face is one font style.
    ASSERT_TRUE(SpecimenExporter::save(library, SpecimenExporter::data({sans}, library, "Abc"), 1, file));
    EXPECT_EQ(library.resultNotice(), "Specimen PDF saved to Glyphmere specimens.pdf for 1 font style.");

    // Empty bytes are a failure and write nothing.
    library.setResultNotice("");
    const std::filesystem::path empty = home.root() / "empty.pdf";
    EXPECT_FALSE(SpecimenExporter::save(library, "", 1, empty));
    EXPECT_EQ(library.message().rfind("Specimen PDF could not be exported: ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_TRUE(library.resultNotice().empty());

    // A write error is told with its reason.
    library.setMessage("");
    // The parent of this path is a regular file and not a folder, so the file cannot be created.
    EXPECT_FALSE(SpecimenExporter::save(library, bytes, 1, file / "x.pdf"));
    EXPECT_EQ(library.message().rfind("Specimen PDF could not be exported: ", 0), 0u);
    EXPECT_GT(library.message().size(), std::string("Specimen PDF could not be exported: ").size());
}

TEST_F(SpecimenExporterTest, ExportAsksForTheFileAndCountsFaces) {
    const std::filesystem::path file = home.root() / "chosen.pdf";
    std::string proposed;
    // The chooser answers before it returns, so the export is complete when exportFaces() comes
    // back and can be checked at once.
    SpecimenExporter::setFileChooser([&](const std::string& name, auto reply) {
        proposed = name;
        reply(file);
    });
    SpecimenExporter::exportFaces({sans, bold}, library, "Abc");
    EXPECT_EQ(proposed, "Glyphmere specimens.pdf");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(library.resultNotice(), "Specimen PDF saved to chosen.pdf for 2 font styles.");

    // Cancelled: no file, nothing told.
    library.setResultNotice("");
    SpecimenExporter::setFileChooser([](const std::string&, auto reply) { reply(std::nullopt); });
    SpecimenExporter::exportFaces({sans}, library, "Abc");
    EXPECT_TRUE(library.resultNotice().empty());
    EXPECT_TRUE(library.message().empty());
    // The chooser is set on the exporter and not on the fixture, so it is cleared to keep it from
    // reaching later tests.
    SpecimenExporter::setFileChooser(nullptr);
}

}  // namespace SpecimenExporterTests
