/*
 * Checks the state and texts behind two sheets, font rediscovery and font pairing, without opening
 * a window. The plain tests call the models' static text, rounding and size functions with
 * handmade values. The fixture tests put a catalogue into a Library first and then pass that
 * library to results(), emptyText(), refreshSuggestions() or setMode(), so the order is catalogue,
 * usage records, model calls. A model holds the user's choices, such as scope, seed, mode and
 * preview text, while the families come from the library given to each call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "library/FontDiscoveryModel.hpp"
#include "library/FontPairingSheetModel.hpp"
#include "library/Library.hpp"
#include "support/HandedStores.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace IntelligenceSheetModelTests {

using namespace glyphmere;

namespace {

// A family of user fonts (files in a home folder) unless system is set.
Family sheetLocalFamily(const std::string& name, bool system = false) {
    Family family = test::catalogFamily(name, {"Bold", "Regular"});
    // The directory in the url is all that sets a system family apart from a local one here, so
    // these paths decide what includeSystemFonts lets through.
    for (Face& face : family.faces)
        face.url =
            (system ? "/usr/share/fonts/truetype/dejavu/" : "/home/someone/Fonts/") + face.name + ".ttf";
    return family;
}

std::vector<std::string> sheetNamesOf(const std::vector<FontDiscoveryResult>& results) {
    std::vector<std::string> names;
    for (const FontDiscoveryResult& result : results) names.push_back(result.family.name);
    return names;
}

// Fills the three fields that usage() and canvasLine() are tested on; the family and face stay
// default-built.
FontDiscoveryResult sheetDiscoveryResult(std::optional<Date> last, std::int64_t count,
                                         std::int64_t canvases) {
    FontDiscoveryResult result;
    result.lastAppliedAt = last;
    result.applicationCount = count;
    result.currentCanvasCount = canvases;
    return result;
}

// Member order matters. The temporary home must exist before the library takes a path inside it,
// and the stores need a built library. Destruction runs in reverse, so the home goes last.
struct IntelligenceSheetTest : ::testing::Test {
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    HandedStores stores{library};
};

}  // namespace

TEST(FontDiscoveryModelRules, UsageAndCanvasTexts) {
    // 2026-03-05 12:00 UTC.
    const Date march = Date::fromUnixTime(1772712000);
    // The rows pair counts of 1 with larger ones to pin both plural forms, "1 time" against "4
    // times" and "1 current canvas" against "3 current canvases". 1234 is printed without a
    // grouping comma although the locale is en_US.
    struct Case {
        FontDiscoveryResult result;
        std::string usage;
        std::string canvas;
    } cases[] = {
        {sheetDiscoveryResult(std::nullopt, 0, 0), "Never explicitly applied",
         "Not used in a current canvas"},
        {sheetDiscoveryResult(march, 1, 1), "Last applied Mar 5, 2026 (1 time)", "Used in 1 current canvas"},
        {sheetDiscoveryResult(march, 4, 3), "Last applied Mar 5, 2026 (4 times)",
         "Used in 3 current canvases"},
        {sheetDiscoveryResult(march, 1234, 2), "Last applied Mar 5, 2026 (1234 times)",
         "Used in 2 current canvases"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontDiscoveryModel::usage(c.result, "en_US", "UTC"), c.usage);
        EXPECT_EQ(FontDiscoveryModel::canvasLine(c.result), c.canvas);
    }
    // The user's locale decides the date's form; the time of day never shows.
    EXPECT_EQ(mediumDateText(march, "de_DE", "UTC"), "5. M\u00e4rz 2026");
    EXPECT_EQ(mediumDateText(march, "en_GB", "UTC"), "5 Mar 2026");
    // Kiritimati is 14 hours ahead of UTC, so noon on 5 March is 02:00 on 6 March there. The zone
    // must be applied before the date is cut out.
    EXPECT_EQ(mediumDateText(march, "en_US", "Pacific/Kiritimati"), "Mar 6, 2026");
}

TEST(FontDiscoveryModelRules, StateStartsFreshAndTheSeedWraps) {
    FontDiscoveryModel model({}, "Preview");
    EXPECT_TRUE(model.currentScope);
    EXPECT_FALSE(model.includeSystemFonts);
    EXPECT_EQ(model.seed, 1u);
    // Each press adds one to the seed, so two presses take it from 1 to 3.
    model.anotherMix();
    model.anotherMix();
    EXPECT_EQ(model.seed, 3u);
    // The seed is an unsigned 64-bit number, so adding one to its maximum wraps to 0 by the
    // language's rules. Zero is therefore a seed that the ranking can receive.
    model.seed = std::numeric_limits<std::uint64_t>::max();
    model.anotherMix();
    EXPECT_EQ(model.seed, 0u);
    EXPECT_EQ(FontDiscoveryModel::countText(16), "16 local families");
    EXPECT_EQ(FontDiscoveryModel::countText(0), "0 local families");
}

TEST(FontDiscoveryModelRules, SheetHeights) {
    // An input of 700 gives 600, which is 100 less, while 1000 stops at the cap. With no height
    // known the cap itself is used. The pairing sheet below follows the same pattern with a cap of
    // 780 instead of 760.
    EXPECT_EQ(FontDiscoveryModel::sheetHeight(700), 600);
    EXPECT_EQ(FontDiscoveryModel::sheetHeight(1000), 760);
    EXPECT_EQ(FontDiscoveryModel::sheetHeight(std::nullopt), 760);
    EXPECT_EQ(FontPairingSheetModel::sheetHeight(700), 600);
    EXPECT_EQ(FontPairingSheetModel::sheetHeight(1000), 780);
    EXPECT_EQ(FontPairingSheetModel::sheetHeight(std::nullopt), 780);
}

TEST_F(IntelligenceSheetTest, ScopeSystemFontsAndTheirEmptyTexts) {
    std::vector<Family> catalog;
    // Twenty local families are more than the sheet lists, so the 16 found below show the cut as
    // well as the missing system family.
    for (int index = 0; index < 20; ++index)
        catalog.push_back(sheetLocalFamily("Local " + std::to_string(index)));
    catalog.push_back(sheetLocalFamily("System Sans", true));
    library.acceptCatalog(catalog);

    // A filter that matches nothing: the filter message; the scope off shows the catalogue.
    FontDiscoveryModel model({}, "Preview");
    // The first constructor argument is the filtered scope. An empty one means that nothing
    // matched, not that no filter is set, because currentScope starts out true.
    EXPECT_TRUE(model.results(library).empty());
    EXPECT_EQ(model.emptyText(library),
              "No fonts match the current library filters. Turn off the scope filter to rediscover the full "
              "local library.");
    model.currentScope = false;
    const auto all = model.results(library);
    EXPECT_EQ(all.size(), 16u);
    EXPECT_EQ(FontDiscoveryModel::countText(all.size()), "16 local families");
    // emptyText() does not look at whether results() found anything. With 16 families listed it
    // still gives its general text, so a caller has to decide when to show it.
    EXPECT_EQ(model.emptyText(library), "No eligible local fonts found.");

    // Only system fonts in scope: nothing until they are included.
    FontDiscoveryModel system({sheetLocalFamily("System Sans", true)}, "Preview");
    EXPECT_TRUE(system.results(library).empty());
    EXPECT_EQ(system.emptyText(library), FontDiscoveryModel::systemFontsText);
    system.includeSystemFonts = true;
    EXPECT_EQ(sheetNamesOf(system.results(library)), (std::vector<std::string>{"System Sans"}));

    // A new catalogue replaces the old one: the twenty local families are gone, and one result is
    // left at the end.
    library.acceptCatalog({sheetLocalFamily("System Sans", true)});
    FontDiscoveryModel onlySystem({}, "Preview");
    onlySystem.currentScope = false;
    EXPECT_TRUE(onlySystem.results(library).empty());
    // The switch, not a filter, empties the list: the text names it.
    EXPECT_EQ(onlySystem.emptyText(library), FontDiscoveryModel::systemFontsText);
    // When both causes hold, an empty scope and system fonts switched off, the filter message wins
    // over the one about the switch.
    onlySystem.currentScope = true;
    EXPECT_EQ(onlySystem.emptyText(library),
              "No fonts match the current library filters. Turn off the scope filter to rediscover the full "
              "local library.");
    onlySystem.currentScope = false;
    onlySystem.includeSystemFonts = true;
    EXPECT_EQ(onlySystem.results(library).size(), 1u);
}

TEST_F(IntelligenceSheetTest, AnotherMixReordersOnlyTies) {
    std::vector<Family> catalog;
    // Eight names stay below the limit of 16, so every mix holds the same families and just their
    // order can differ.
    for (const char* name : {"Ash", "Birch", "Cedar", "Elm", "Fir", "Larch", "Maple", "Oak"})
        catalog.push_back(sheetLocalFamily(name));
    library.acceptCatalog(catalog);
    // A use is recorded under a face's PostScript name but counts for its whole family, whichever
    // face it was. Oak has the later date and so must end up behind Ash.
    ASSERT_TRUE(library.recordFontUse("Oak-Regular", Date{200000}));
    ASSERT_TRUE(library.recordFontUse("Ash-Bold", Date{1000}));

    FontDiscoveryModel model(catalog, "Preview");
    // A set keeps one copy of each distinct order, so its size tells how many different mixes the
    // six seeds produced.
    std::set<std::vector<std::string>> mixes;
    for (int press = 0; press < 6; ++press) {
        const std::vector<std::string> names = sheetNamesOf(model.results(library));
        ASSERT_EQ(names.size(), 8u);
        // The applied families keep their places: least recently applied last but one.
        EXPECT_EQ(names[6], "Ash");
        EXPECT_EQ(names[7], "Oak");
        // The six families never applied may come in any order, so they are sorted before the
        // comparison.
        std::vector<std::string> never(names.begin(), names.begin() + 6);
        std::sort(never.begin(), never.end());
        EXPECT_EQ(never, (std::vector<std::string>{"Birch", "Cedar", "Elm", "Fir", "Larch", "Maple"}));
        mixes.insert(names);
        model.anotherMix();
    }
    // Seeds 1 to 6 need not all give different orders; one change among them is enough.
    EXPECT_GT(mixes.size(), 1u);
    // A new sheet starts from seed 1 again: the first mix repeats.
    EXPECT_EQ(sheetNamesOf(FontDiscoveryModel(catalog, "Preview").results(library)),
              sheetNamesOf(FontDiscoveryModel(catalog, "Other").results(library)));
}

TEST(FontPairingSheetModelRules, PreviewTextTrimmingAndTheRoleSample) {
    const Face reference = test::catalogFace("Ref-Regular", "Regular", "Ref");
    const std::string bodySample = sample(TypeRole::body);
    // Missing, empty and blank previews all store the role's sample, while other text is stored
    // trimmed. The last row trims down to the sample itself, and the button stays disabled because
    // using the sample would change nothing.
    struct Case {
        std::optional<std::string> preview;
        std::string stored;
        bool sampleEnabled;
    } cases[] = {
        {std::nullopt, bodySample, false},      {"", bodySample, false},
        {"  \n\t \r\n", bodySample, false},     {"  Quick brown fox \n", "Quick brown fox", true},
        {bodySample + "\n", bodySample, false},
    };
    for (const Case& c : cases) {
        FontPairingSheetModel model(reference, TypeRole::body, FontPairingMode::balanced, c.preview);
        EXPECT_EQ(model.previewText(), c.stored);
        EXPECT_EQ(model.effectivePreview(), c.stored);
        EXPECT_EQ(model.useRoleSampleEnabled(), c.sampleEnabled);
    }

    FontPairingSheetModel model(reference, TypeRole::body, FontPairingMode::balanced, "Hello");
    // Typed text is stored exactly as entered, unlike the constructor's text, so spaces survive
    // while the user is still typing. Trimming happens when effectivePreview() is read.
    model.setPreviewText("  Typed  ");
    EXPECT_EQ(model.previewText(), "  Typed  ");
    EXPECT_EQ(model.effectivePreview(), "Typed");
    // Clearing the field leaves it empty instead of filling the sample back in. The cards still
    // show the sample, yet the button is enabled, since it goes by the stored text and "" differs
    // from the sample.
    model.setPreviewText("");
    EXPECT_EQ(model.previewText(), "");
    EXPECT_EQ(model.effectivePreview(), bodySample);
    EXPECT_TRUE(model.useRoleSampleEnabled());
    model.useRoleSample();
    EXPECT_EQ(model.previewText(), bodySample);
    EXPECT_FALSE(model.useRoleSampleEnabled());
}

TEST(FontPairingSheetModelRules, BadgeMetricsAndTooltip) {
    FontPairingAssessment assessment;
    // The score is already on a scale to 100, while the three parts are fractions that get
    // multiplied by 100: 0.834 gives 83, and 0.125 gives 12.5, shown as 13.
    assessment.score = 87.5;
    assessment.compatibility = 0.5;
    assessment.roleFitness = 0.834;
    assessment.contrast = 0.125;
    EXPECT_EQ(FontPairingSheetModel::badgeScore(assessment), 88);
    EXPECT_EQ(FontPairingSheetModel::badgeAccessibleLabel(assessment), "Pairing score 88");
    EXPECT_EQ(FontPairingSheetModel::badgeTooltip(FontPairingMode::expressive, assessment),
              "Relative expressive-mode score. Compatibility 50, role fit 83, contrast 13.");
    EXPECT_EQ(FontPairingSheetModel::metricText(0.5), "50");
    EXPECT_EQ(FontPairingSheetModel::metricText(0.005), "1");
    // Halves go up. 86.5 tells this apart from rounding to the even neighbour, which would give
    // 86.
    EXPECT_EQ(FontPairingSheetModel::rounded(86.5), 87);
    EXPECT_EQ(FontPairingSheetModel::rounded(86.49), 86);
    // The argument is a zero-based index, so the shown rank is one higher.
    EXPECT_EQ(FontPairingSheetModel::rankText(0), "#1");
    EXPECT_EQ(FontPairingSheetModel::rankText(15), "#16");
}

TEST(FontPairingSheetModelRules, PreviewSizesAndRowHeights) {
    struct Case {
        TypeRole role;
        double size;
    } cases[] = {{TypeRole::display, 38}, {TypeRole::heading, 26}, {TypeRole::subheading, 26},
                 {TypeRole::body, 26},    {TypeRole::label, 26},   {TypeRole::caption, 26},
                 {TypeRole::mono, 26}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FontPairingSheetModel::candidatePreviewSize(c.role), c.size) << rawName(c.role);
    EXPECT_DOUBLE_EQ(FontPairingSheetModel::referencePreviewSize, 22);
    // 51.3 is 38 times 1.35. The same factor would give 35.1 for size 26 and 29.7 for size 22, and
    // both are raised to the minimum of 38.
    EXPECT_DOUBLE_EQ(FontPairingSheetModel::previewRowHeight(38), 51.3);
    EXPECT_DOUBLE_EQ(FontPairingSheetModel::previewRowHeight(26), 38);
    EXPECT_DOUBLE_EQ(FontPairingSheetModel::previewRowHeight(22), 38);
}

TEST(FontPairingSheetModelRules, TextsOfTheHeaderCardsAndEmptyView) {
    // The header names the family and style, not the PostScript name "Ref-Italic".
    Face reference = test::catalogFace("Ref-Italic", "Italic", "Reference Serif");
    FontPairingSheetModel body(reference, TypeRole::body, FontPairingMode::balanced, std::nullopt);
    EXPECT_EQ(body.startingFrom(), "Starting from Reference Serif, Italic");
    EXPECT_EQ(body.countText(), "0 suggestions");
    EXPECT_EQ(body.emptyMessage(),
              "Glyphmere could not find another eligible family in the current catalog.");
    // For the mono role the message speaks of a monospaced family, and the icon differs too, so
    // the role alone changes the empty view.
    FontPairingSheetModel mono(reference, TypeRole::mono, FontPairingMode::balanced, std::nullopt);
    EXPECT_EQ(mono.emptyMessage(),
              "Glyphmere could not find another monospaced family in the current catalog.");
    EXPECT_NE(mono.emptyIcon(), body.emptyIcon());

    FontPairingResult result;
    result.intendedRole = TypeRole::label;
    // The category comes in as its own argument, and the role is shown by its display title, "UI
    // label", not by its enum name.
    EXPECT_EQ(FontPairingSheetModel::cardSubtitle(result, Category::mono),
              "Suggested for UI label (Monospaced)");
    EXPECT_EQ(FontPairingSheetModel::chooseTitle(result), "Choose for UI label");
    EXPECT_STREQ(FontPairingSheetModel::modeDescription(FontPairingMode::safe),
                 "Subtle separation, with compatible proportions and coverage doing most of the work.");
}

TEST_F(IntelligenceSheetTest, PairingRanksOnModeChangesAndShowsLoadingOrEmpty) {
    Family reference = test::catalogFamily("Reference", {"Regular"});
    library.acceptCatalog({reference, test::catalogFamily("Sans Two", {"Regular"}),
                           test::catalogFamily("Serif One", {"Regular", "Bold"}, Category::serif),
                           test::catalogFamily("Mono One", {"Regular"}, Category::mono)});
    FontPairingSheetModel model(reference.faces.front(), TypeRole::heading, FontPairingMode::balanced, "Hi");
    // Before the first refresh the model counts as loading even though the catalogue is there, so
    // an unranked sheet does not claim that there are no suggestions.
    EXPECT_TRUE(model.loadingSuggestions());
    EXPECT_EQ(model.resultsArea(false), FontPairingSheetModel::ResultsArea::loading);

    model.refreshSuggestions(library);
    EXPECT_FALSE(model.loadingSuggestions());
    ASSERT_FALSE(model.suggestions().empty());
    // Suggestions already found win over the loading flag, so the list stays visible while the
    // catalogue loads again.
    EXPECT_EQ(model.resultsArea(true), FontPairingSheetModel::ResultsArea::list);
    EXPECT_EQ(model.countText(), std::to_string(model.suggestions().size()) + " suggestions");
    for (const FontPairingResult& result : model.suggestions()) EXPECT_NE(result.family.name, "Reference");

    // Choosing the current mode again returns false. A real change returns true and ranks again by
    // itself, so no refreshSuggestions() call follows it here.
    EXPECT_FALSE(model.setMode(FontPairingMode::balanced, library));
    EXPECT_TRUE(model.setMode(FontPairingMode::safe, library));
    EXPECT_EQ(model.mode(), FontPairingMode::safe);
    // The model must pass on the library's own ranking in the same order, for its own face, role
    // and limit. The sizes are asserted first because the loop indexes both lists.
    const auto expected = library.pairingSuggestions(reference.faces.front(), TypeRole::heading,
                                                     FontPairingMode::safe, FontPairingSheetModel::limit);
    ASSERT_EQ(model.suggestions().size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(model.suggestions()[index].family.name, expected[index].family.name);
        EXPECT_EQ(model.suggestions()[index].mode, FontPairingMode::safe);
    }

    // Nothing to pair with: the empty view, or the loading view while the catalogue loads.
    library.acceptCatalog({reference});
    // The refresh makes the model rank against the reduced catalogue, where the reference's own
    // family is no candidate.
    model.refreshSuggestions(library);
    EXPECT_EQ(model.resultsArea(false), FontPairingSheetModel::ResultsArea::empty);
    EXPECT_EQ(model.resultsArea(true), FontPairingSheetModel::ResultsArea::loading);
}

}  // namespace IntelligenceSheetModelTests
