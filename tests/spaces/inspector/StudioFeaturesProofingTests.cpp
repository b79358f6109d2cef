// The features, axes and pairing group and the text and proofing group against a real store:
// which axis entries become rows, typed and slid axis values, feature values, the pairing
// menu's roles and enabled state, the proofed element and the proofing captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/inspector/StudioFeaturesPanel.hpp"
#include "spaces/inspector/StudioProofingPanel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace StudioFeaturesProofingTests {

using namespace glyphmere;

namespace {

namespace Features = StudioFeaturesPanel;
namespace Proofing = StudioProofingPanel;

// The identifier of the "Weight" axis in these tests. The same number is the key of the value in a
// style's axes map, which is how storedStyle is checked.
constexpr std::int64_t weightTag = 2003265652;

// A board with a template canvas and an imported one, plus two installed faces that differ in what
// they offer: Inter-Regular has axes and features to show, DejaVuSans has neither. Any other font
// name counts as not installed.
struct FeaturePanels : test::BoardEditorTest {
    TypeBoard board = TypeBoard::make();
    std::unique_ptr<TypeBoardEditorModel> model;

    void SetUp() override {
        TypeStyle display = board.directions[0].style(TypeRole::display);
        display.fontName = "Inter-Regular";
        // The value 12 lies beyond the last option, "Alternate 9", on purpose: FeatureValues
        // checks that such a value is shown as it is and isn't pulled into range.
        display.features = {{"ss01", 12}};
        board.directions[0].styles["Display"] = display;
        board.directions.push_back(test::fullImportedCanvas());
        library.faces = {{"Inter-Regular", "Regular", "Inter"}, {"DejaVuSans", "Book", "DejaVu Sans"}};
        // The tag "kern" is listed twice and "ss01" after it, so the panel's list shows both that
        // "kern" is left out and that the order of the others is kept.
        library.facts["Inter-Regular"] = {{"kern", "liga", "ss01", "kern"}, true};
        library.facts["DejaVuSans"] = {{"kern"}, false};
        // The style, the second canvas and the library are all filled in before this point, so the
        // model made next starts from the finished board and finds its fonts.
        open(board);
        model = editor(board.id);
    }
    TypeStyle storedStyle() { return stored(board.id)->directions[0].style(TypeRole::display); }
};

// Takes the numbers in the order minimum, default, maximum, while AxisEntry holds minimum,
// maximum, default. The swap happens here, so keep to this order when adding entries.
Features::AxisEntry entry(std::optional<std::int64_t> id, std::optional<double> min,
                          std::optional<double> def, std::optional<double> max,
                          std::optional<std::string> name) {
    return {id, min, max, def, std::move(name), std::nullopt};
}

}  // namespace

TEST(FeaturesPanelAxes, OnlyCompleteAxesWithARangeBecomeRows) {
    // Only the first and the fourth entry can be used. Apart from the name, every field is needed,
    // and the minimum must lie below the maximum, which rules out both 10 to 10 and the reversed 2
    // to 1.
    const std::vector<Features::AxisEntry> entries = {
        entry(weightTag, 100, 400, 900, "Weight"),
        entry(1, 10, 10, 10, "Flat"),                  // minimum equals maximum
        entry(2, 0, std::nullopt, 1, "No default"),    // missing default
        entry(3, 0, 0.5, 1, std::nullopt),             // unnamed
        entry(std::nullopt, 0, 0, 1, "Not a number"),  // identifier not an integer
        entry(4, std::nullopt, 0, 1, "No minimum"),
        entry(5, 2, 1, 1, "Reversed"),
    };
    const std::vector<Features::AxisRow> rows = Features::axisRows(entries);
    ASSERT_EQ(rows.size(), 2u);
    // The first field is the entry's position in the input, not the row's place in the result. The
    // second row therefore has 3 there, as the two entries between were skipped. Without a name, a
    // row is titled "Axis".
    EXPECT_EQ(rows[0], (Features::AxisRow{0, weightTag, "Weight", 100, 900, 400, std::nullopt}));
    EXPECT_EQ(rows[1], (Features::AxisRow{3, 3, "Axis", 0, 1, 0.5, std::nullopt}));
    EXPECT_TRUE(Features::axisRows({}).empty());
}

// A name that can't be resolved gives no entries at all, instead of those of some substitute font.
// For the static face the check goes through axisRows, since what matters to the panel is that no
// row appears.
TEST(FeaturesPanelAxes, AFaceTheEngineDoesNotResolveOrAStaticFaceHasNoAxes) {
    EXPECT_TRUE(Features::axisEntries("Missing-Face").empty());
    EXPECT_TRUE(Features::axisRows(Features::axisEntries("DejaVuSans")).empty());
}

TEST_F(FeaturePanels, AxisValuesAreClampedAndEveryChangeIsItsOwnStep) {
    const Features::AxisRow row{0, weightTag, "Weight", 100, 900, 400, std::nullopt};
    // Reading a value that isn't stored gives the row's default, and it doesn't write that default
    // into the style.
    EXPECT_EQ(Features::axisValue(model->style(), row), 400);  // the default while none is stored
    StudioBinding<double> axis = Features::axisBinding(*model, row);
    // The binding limits the value to the row's range, so 1200 is stored as 900, the maximum.
    axis.set(1200);
    EXPECT_EQ(storedStyle().axes.at(weightTag), 900);
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
    // NaN and infinity are dropped, not clamped. Infinity would otherwise end at the maximum, and
    // the stored 900 alone couldn't show the difference; the step count at the end does.
    axis.set(std::numeric_limits<double>::quiet_NaN());
    axis.set(std::numeric_limits<double>::infinity());
    EXPECT_EQ(storedStyle().axes.at(weightTag), 900);
    axis.set(400);  // equal to the default: kept in the map
    EXPECT_EQ(storedStyle().axes.at(weightTag), 400);
    for (double value : {410.0, 420.0, 430.0}) axis.set(value);  // a slider drag
    EXPECT_EQ(axis.get(), 430);
    // The five steps are the clamped 1200, the 400 and the three slider values. The NaN and the
    // infinity added none. The count comes last because it undoes the changes it counts.
    EXPECT_EQ(undoSteps(), 5u);
}

TEST_F(FeaturePanels, FeatureValues) {
    // Both "kern" entries go, and the remaining tags keep their order.
    EXPECT_EQ(Features::featureTags({"kern", "liga", "kern", "ss01"}),
              (std::vector<std::string>{"liga", "ss01"}));
    // The list is "Default", then the value 0, and so on up to "Alternate 9". "Default" stands for
    // "nothing stored", which the code passes around as -1.
    ASSERT_EQ(Features::featureOptions().size(), 11u);
    EXPECT_EQ(Features::featureOptions().front().label, "Default");
    EXPECT_EQ(Features::featureOptions()[1].value, 0);
    EXPECT_EQ(Features::featureOptions().back().label, "Alternate 9");

    // An out-of-range value stays until an option is chosen.
    EXPECT_EQ(Features::featureSelection(model->style(), "ss01"), 12);
    // A tag without a stored value reads as -1, the same number that chooseFeature takes to remove
    // one.
    EXPECT_EQ(Features::featureSelection(model->style(), "liga"), -1);
    struct Case {
        std::string tag;
        std::int64_t value;
        std::map<std::string, std::int64_t> stored;
    };
    // The cases build on each other: each map is the whole stored state after that choice and all
    // before it, so their order matters. Storing 0 and removing the tag are different results,
    // although neither is one of the alternates.
    const Case cases[] = {
        {"liga", 0, {{"liga", 0}, {"ss01", 12}}},  // "Off" stores 0
        {"ss01", 3, {{"liga", 0}, {"ss01", 3}}},
        {"liga", -1, {{"ss01", 3}}},  // "Default" removes
        {"ss01", -1, {}},
    };
    for (const Case& c : cases) {
        Features::chooseFeature(*model, c.tag, c.value);
        EXPECT_EQ(storedStyle().features, c.stored) << c.tag << " " << c.value;
        EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
    }
}

TEST_F(FeaturePanels, SectionsAndPairingMenu) {
    // Inter-Regular gives everything at once: an enabled menu, axes, and the tags without "kern".
    Features::Sections shown = Features::sections(*model);
    EXPECT_TRUE(shown.pairingMenu && shown.pairingEnabled && shown.axes);
    EXPECT_EQ(shown.features, (std::vector<std::string>{"liga", "ss01"}));

    // A static face whose only tag is "kern": no axes, no features.
    TypeStyle style = model->style();
    style.fontName = "DejaVuSans";
    model->setStyle(style);
    shown = Features::sections(*model);
    // Pairing depends on the font being installed, not on what it offers, so the menu stays
    // enabled for a face with no axes and no features.
    EXPECT_TRUE(shown.pairingEnabled);
    EXPECT_FALSE(shown.axes);
    EXPECT_TRUE(shown.features.empty());

    // A font that is not installed: the menu is off and nothing else shows.
    style.fontName = "Missing-Face";
    model->setStyle(style);
    shown = Features::sections(*model);
    // The menu is still present here, only disabled. It disappears altogether on an imported
    // canvas, so the two flags have to be checked apart.
    EXPECT_TRUE(shown.pairingMenu);
    EXPECT_FALSE(shown.pairingEnabled || shown.axes);
    EXPECT_TRUE(shown.features.empty());

    const std::vector<TypeRole> roles = Features::pairingRoles(TypeRole::body);
    EXPECT_EQ(roles.size(), 6u);
    // The role being edited isn't offered as its own partner; the other six are, with display
    // first.
    EXPECT_EQ(std::count(roles.begin(), roles.end(), TypeRole::body), 0);
    EXPECT_EQ(roles.front(), TypeRole::display);
    EXPECT_EQ(Features::pairingItemTitle(TypeRole::label), "Suggest for UI label");

    // On an imported canvas the menu is absent; the text layer's face is read.
    model->selectCanvas(board.directions[1].id);
    shown = Features::sections(*model);
    EXPECT_FALSE(shown.pairingMenu);
}

// The text is rounded, so 4.499 reads "4.50" although it is below 4.5. The number 1.005 has no
// exact binary form and is held slightly below that value, which is why it gives "1.00" and not
// "1.01". Whole numbers keep both decimals.
TEST(ProofingCaptions, RatioTextUsesAPointAndTwoDecimals) {
    EXPECT_EQ(Proofing::ratioText(4.499), "4.50");
    EXPECT_EQ(Proofing::ratioText(21), "21.00");
    EXPECT_EQ(Proofing::ratioText(1.005), "1.00");
    EXPECT_EQ(Proofing::ratioText(3.14159), "3.14");
}

TEST_F(FeaturePanels, ProofingCaptions) {
    // No selection on an imported canvas: the entered text's longest line and the hint.
    const CanvasPlan plan = CanvasPlanCache::plan(board.directions[1]);
    // On an imported canvas the role alone doesn't pick a text: without a selected layer or text
    // there is no element, and the captions fall back on the entered text.
    EXPECT_FALSE(Proofing::proofedElement(plan, true, std::nullopt, std::nullopt, TypeRole::display));
    EXPECT_EQ(
        Proofing::captions(plan, std::nullopt, "ab\nabcd\nabc"),
        (std::vector<Proofing::Caption>{{"Longest entered line: 4 characters"}, {Proofing::selectHint}}));

    // The role's first text on a template canvas, dark on light: no warning.
    const std::optional<CanvasElement> display = Proofing::proofedElement(
        CanvasPlanCache::plan(model->direction()), false, std::nullopt, std::nullopt, TypeRole::display);
    ASSERT_TRUE(display && display->role == TypeRole::display);
    std::vector<Proofing::Caption> lines = Proofing::captions(*model);
    ASSERT_GE(lines.size(), 3u);
    // The order of the captions counts: the contrast comes first, the general note last, and the
    // line length right before the note. Prefixes are compared because the figures depend on how
    // the text is laid out.
    EXPECT_EQ(lines.front().text.rfind("Lowest sampled text/background contrast: ", 0), 0u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& c) { return c.warning; }), 0);
    EXPECT_EQ(lines.back().text, Proofing::contrastNote);
    EXPECT_EQ(lines[lines.size() - 2].text.rfind("Longest rendered line: ", 0), 0u);

    // Grey on white is below 4.5:1.
    TypeBoard grey = model->board();
    // This grey on white has a contrast of about 2.3:1 by the usual WCAG formula, far enough below
    // 4.5:1 that small differences in sampling can't change the outcome.
    grey.directions[0].ink = "AAAAAA";
    grey.directions[0].paper = "FFFFFF";
    model->setBoard(grey);
    lines = Proofing::captions(*model);
    const auto warning = std::find_if(lines.begin(), lines.end(), [](const auto& c) { return c.warning; });
    ASSERT_NE(warning, lines.end());
    EXPECT_EQ(warning->text, Proofing::lowContrast);

    // A one-line text: "line", several: "lines".
    TypeStyle style = model->style();
    style.text = "One";
    model->setStyle(style);
    lines = Proofing::captions(*model);
    // The caption is searched for by its ending, as its place in the list isn't what this part
    // checks.
    bool one = false;
    for (const auto& c : lines) one = one || c.text.find("characters across 1 line") != std::string::npos;
    EXPECT_TRUE(one);
    // The longest line is "Two two", whose space counts as a character: 3 + 1 + 3 = 7. Each of the
    // three entered lines is short enough to be rendered as a single line.
    style.text = "One\nTwo two\nThree";
    model->setStyle(style);
    lines = Proofing::captions(*model);
    bool three = false;
    for (const auto& c : lines)
        three = three || c.text == "Longest rendered line: 7 characters across 3 lines";
    EXPECT_TRUE(three);

    // Artwork under the selected layer of the imported canvas: no contrast reading.
    TypeDirection art = board.directions[1];
    (*art.artworkLayers)[0].x = 40;
    (*art.artworkLayers)[0].y = 60;
    (*art.artworkLayers)[0].artworkData = test::solidPng(4, 4);  // a picture that decodes
    // The plan is made straight from the changed copy. Nothing is saved, so the model and the
    // store keep the canvas as it was.
    const CanvasPlan artPlan = CanvasPlanCache::plan(art);
    const std::optional<CanvasElement> headline =
        Proofing::proofedElement(artPlan, true, std::string("headline"), std::nullopt, TypeRole::display);
    ASSERT_TRUE(headline);
    lines = Proofing::captions(artPlan, headline, "");
    // The overlap note takes the place of the contrast line at the front, and the loop makes sure
    // that no reading appears further down either.
    EXPECT_EQ(lines.front().text, Proofing::artworkOverlap);
    for (const auto& c : lines) EXPECT_EQ(c.text.find("Lowest sampled"), std::string::npos);
}

TEST_F(FeaturePanels, ProofingHeadingFollowsTheTextSelection) {
    // With nothing selected the role's sample text is what is being edited, and the heading says
    // so.
    EXPECT_EQ(Proofing::heading(*model), "Sample text");
    const std::optional<CanvasElement> text = test::firstText(model->direction(), TypeRole::display);
    ASSERT_TRUE(text);
    model->selectText(*text);
    EXPECT_EQ(Proofing::heading(*model), "Selected text");
    // The canvas may hold several texts of one role, so the model's selected text id is handed
    // over as well. The element found must be that very text, not just the first of its role.
    const std::optional<CanvasElement> proofed =
        Proofing::proofedElement(CanvasPlanCache::plan(model->direction()), false, model->selectedSection(),
                                 model->selectedTextID(), model->role());
    ASSERT_TRUE(proofed);
    EXPECT_EQ(proofed->textID, text->textID);
}

}  // namespace StudioFeaturesProofingTests
