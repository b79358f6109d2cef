/*
 * Checks the rules behind the library's controls: the texts they show, when a filter applies, and
 * what a selection or an export report turns into. The first tests call plain functions with
 * values and need no library. The later ones build a Library under a temporary home, fill it with
 * catalogue families, and read the result either from the returned value or from the library's
 * notice and message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "library/Library.hpp"
#include "library/preview/LibraryControlsRules.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace LibraryControlsRulesTests {

using namespace glyphmere;
namespace ControlsRules = LibraryControlsRules;

TEST(LibraryControlsRules, PresetsInMenuOrder) {
    const auto presets = ControlsRules::previewPresets();
    // Two fixed entries, fifteen writing systems and the family template make 18, so index 2 is
    // the first writing system and the template comes last.
    ASSERT_EQ(presets.size(), 2u + 15u + 1u);
    EXPECT_EQ(presets[0], std::make_pair(std::string("The quick brown fox\u2026"),
                                         std::string("The quick brown fox jumps over the lazy dog.")));
    EXPECT_EQ(presets[1].first, "Alphabet & numbers");
    EXPECT_EQ(presets[2].first, std::string(displayName(WritingSystems::allCases.front())));
    EXPECT_EQ(presets[2].second, std::string(sample(WritingSystems::allCases.front())));
    EXPECT_EQ(presets.back(), std::make_pair(std::string("Family names"), std::string("{family}")));
}

TEST(LibraryControlsRules, SizeTexts) {
    EXPECT_EQ(ControlsRules::sizeText(64), "64 pt");
    EXPECT_EQ(ControlsRules::sizeAccessibilityValue(64), "64 points");
    // Finite sizes are clamped to 16 and 160: 4 gives 16 and 400 gives 160. NaN and infinity fall
    // back to 64, so infinity does not end up at the upper bound.
    EXPECT_EQ(ControlsRules::sizeText(4), "16 pt");
    EXPECT_EQ(ControlsRules::sizeText(400), "160 pt");
    EXPECT_EQ(ControlsRules::sizeText(std::numeric_limits<double>::quiet_NaN()), "64 pt");
    EXPECT_EQ(ControlsRules::sizeText(std::numeric_limits<double>::infinity()), "64 pt");
}

TEST(LibraryControlsRules, TagFilterTitleAndCoverage) {
    TagQuery query;
    EXPECT_EQ(ControlsRules::tagFilterTitle(query), "Tag filters");
    // One excluded tag is enough to mark the filter active, with nothing included.
    query.excluded.insert("old");
    EXPECT_EQ(ControlsRules::tagFilterTitle(query), "Tag filters (active)");
    // The template is matched exactly. Another case or a trailing space makes it ordinary text,
    // and ordinary text can be checked for coverage.
    EXPECT_FALSE(ControlsRules::coverageFilterEnabled("{family}"));
    EXPECT_TRUE(ControlsRules::coverageFilterEnabled("{Family}"));
    EXPECT_TRUE(ControlsRules::coverageFilterEnabled("{family} "));
}

TEST(LibraryControlsRules, FilterRowHysteresis) {
    EXPECT_TRUE(ControlsRules::filterRowWide(800, 800, true));
    // A wide row stays wide down to exactly the needed 800 and turns narrow at 799. The gap
    // between the two thresholds keeps the row from flipping back and forth while the width hovers
    // around one value.
    EXPECT_FALSE(ControlsRules::filterRowWide(799, 800, true));
    // Once narrow, the row comes back only with room to spare.
    EXPECT_FALSE(ControlsRules::filterRowWide(800, 800, false));
    EXPECT_FALSE(ControlsRules::filterRowWide(800 + ControlsRules::filterRowHysteresis - 1, 800, false));
    EXPECT_TRUE(ControlsRules::filterRowWide(800 + ControlsRules::filterRowHysteresis, 800, false));
}

TEST(LibraryControlsRules, ShortlistAndBatchLabels) {
    EXPECT_EQ(ControlsRules::shortlistTitle(3), "Shortlist (3)");
    EXPECT_EQ(ControlsRules::stylesAffectedText(8), "8 styles affected");
    // The first number counts styles and the second counts families. The typeboard and specimen
    // entries use the families, the other three use the styles.
    EXPECT_EQ(ControlsRules::batchMenuItems(8, 2),
              (std::vector<std::string>{"Tag 8 styles\u2026", "Create typeboard with 2 families",
                                        "Export specimen PDF for 2 families\u2026", "Edit 8 styles\u2026",
                                        "Export 8 font styles\u2026"}));
    EXPECT_EQ(ControlsRules::stylesAffectedText(1), "1 style affected");
    EXPECT_EQ(ControlsRules::batchMenuItems(1, 1),
              (std::vector<std::string>{"Tag 1 style\u2026", "Create typeboard with 1 family",
                                        "Export specimen PDF for 1 family\u2026", "Edit 1 style\u2026",
                                        "Export 1 font style\u2026"}));
    // The bare template has no family to fill it in here, so a fixed sample takes its place. Other
    // text passes through unchanged, trailing space included.
    EXPECT_EQ(ControlsRules::specimenSample("{family}"), "Hamburgefontsiv 0123456789");
    EXPECT_EQ(ControlsRules::specimenSample("Abc "), "Abc ");
}

TEST(LibraryControlsRules, SelectionFacesSkipMissingFamilies) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    library.setFamilies({test::catalogFamily("Alpha", {"Regular", "Bold", "Italic", "Light", "Black"}),
                         test::catalogFamily("Beta", {"Regular", "Bold", "Italic"})});
    // The selection names a family that the catalogue does not have. The other two bring 5 + 3 = 8
    // faces, and selectionFaces() gives one face for each family it finds.
    library.setSelectedFamilies({"Beta", "Alpha", "Gone"});
    EXPECT_EQ(library.selectedFaces().size(), 8u);
    const auto faces = ControlsRules::selectionFaces(library);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].originalFamily, "Alpha");
    EXPECT_EQ(faces[1].originalFamily, "Beta");
    // This count is the size of the selection itself, which still holds the missing name, so the
    // label says 3 although two faces were returned above.
    EXPECT_EQ(
        ControlsRules::batchMenuItems(library.selectedFaces().size(), library.selectedFamilies().size())[1],
        "Create typeboard with 3 families");
}

TEST(LibraryControlsRules, OverlayReferenceFamily) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    library.setFamilies({test::catalogFamily("Alpha", {"Regular"}), test::catalogFamily("Beta", {"Bold"})});
    EXPECT_EQ(ControlsRules::overlayFamily(library), nullptr);
    // The overlay is stored as a face name, and the lookup returns the family that owns this face.
    // The comparison is case-sensitive, so the lower-case name below finds nothing and yields
    // null.
    library.setOverlayName("Beta-Bold");
    ASSERT_NE(ControlsRules::overlayFamily(library), nullptr);
    EXPECT_EQ(ControlsRules::overlayFamily(library)->name, "Beta");
    library.setOverlayName("beta-bold");
    EXPECT_EQ(ControlsRules::overlayFamily(library), nullptr);
}

TEST(LibraryControlsRules, FontExportReports) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    // No report at all leaves both texts as they were, here empty.
    ControlsRules::reportFontExport(library, std::nullopt);
    EXPECT_TRUE(library.resultNotice().empty() && library.message().empty());
    ControlsRules::reportFontExport(library, "Exported 4 files.");
    EXPECT_EQ(library.resultNotice(), "Exported 4 files. See the export folder in your file manager.");
    EXPECT_TRUE(library.message().empty());
    // The two-line report and the failed one go to the message word for word, without the sentence
    // about the export folder.
    ControlsRules::reportFontExport(library, "Exported 3 files.\nOne failed.");
    EXPECT_EQ(library.message(), "Exported 3 files.\nOne failed.");
    ControlsRules::reportFontExport(library, "Export failed: no room.");
    EXPECT_EQ(library.message(), "Export failed: no room.");
}

}  // namespace LibraryControlsRulesTests
