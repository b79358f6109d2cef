// The font picker's choices, the character panel and the paragraph and list panel against a
// real store: font changes with the Library's saved settings and usage, the rediscovery's seed
// and second request, the number fields' ranges, leading, case, decoration and kerning, the
// style pop-up, paragraph alignment and list formats.
#include <gtest/gtest.h>

#include "platform/Font.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/inspector/StudioCharacterPanel.hpp"
#include "spaces/inspector/StudioFeaturesPanel.hpp"
#include "spaces/inspector/StudioFontPicker.hpp"
#include "spaces/inspector/StudioParagraphPanel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/SpacesFixtures.hpp"

namespace StudioTypographyPanelTests {

using namespace glyphmere;

namespace {

struct TypographyPanels : test::BoardEditorTest {
    TypeBoard board = TypeBoard::make();
    std::unique_ptr<TypeBoardEditorModel> model;

    // Opens whatever `board` holds at this moment and replaces the model. A test that changes
    // `board` afterwards has to call this again, and must fetch the editor session anew from the
    // new model, as the previous one is destroyed by the assignment.
    void start() {
        open(board);
        model = editor(board.id);
    }
    void SetUp() override {
        // The display style starts with a weight and a feature of its own, so a font change has
        // old settings to lose. The edited copy goes back under "Display", the key that stands for
        // TypeRole::display in `styles`.
        TypeStyle display = board.directions[0].style(TypeRole::display);
        display.fontName = "Inter-Regular";
        display.axes = {{2003265652, 300}};
        display.features = {{"liga", 0}};
        board.directions[0].styles["Display"] = display;
        // The order matters: Cantarell sits between the Inter faces, so the style pop-up has to
        // skip another family and still keep the catalogue's order.
        library.faces = {{"Inter-Regular", "Regular", "Inter"},
                         {"Inter-Bold", "Bold", "Inter"},
                         {"Cantarell-Regular", "Regular", "Cantarell"},
                         {"Inter-Italic", "Italic", "Inter"},
                         {"Inter-BoldItalic", "Bold Italic", "Inter"}};
        // Only Inter-Bold has saved settings. Choosing any other face therefore shows what happens
        // when there are none.
        library.settings["Inter-Bold"] = StudioFaceSettings{{{2003265652, 700}}, {{"ss01", 1}}};
        start();
    }
    // Reads the board back from the store and not from the model, so a check on it also shows that
    // the change was saved. It looks at the first direction only.
    TypeStyle storedStyle(TypeRole role = TypeRole::display) {
        return stored(board.id)->directions[0].style(role);
    }
    // A number field typed into and committed, in a fixed locale.
    static void type(StudioTypeNumber number, const std::string& text) {
        // The locale comes before the edit because parsing and the redrawn draft follow it. The
        // focus is not set here: commit() takes the draft either way, whereas a step counts typed
        // text only while the field has the focus.
        number.setLocale("en_US_POSIX");
        number.edit(text);
        number.commit();
    }
};

}  // namespace

// The choices build on each other on one board, so the list of uses grows from step to step:
// Inter-Bold makes one, Cantarell two, and the repeated Cantarell leaves it at two.
TEST_F(TypographyPanels, ChooseFontReplacesAxesAndFeaturesAndRecordsNewFontsOnly) {
    ASSERT_TRUE(StudioFontPicker::chooseFont(*model, "Inter-Bold"));
    TypeStyle style = storedStyle();
    EXPECT_EQ(style.fontName, "Inter-Bold");
    // The saved settings replace the old ones and are not merged with them: weight 300 becomes
    // 700, and "liga" is gone because the saved features hold just "ss01".
    EXPECT_EQ(style.axes, (std::map<std::int64_t, double>{{2003265652, 700}}));
    EXPECT_EQ(style.features, (std::map<std::string, std::int64_t>{{"ss01", 1}}));
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Font");
    EXPECT_EQ(library.uses, std::vector<std::string>{"Inter-Bold"});

    // Without saved settings: none; the other fields stay.
    ASSERT_TRUE(StudioFontPicker::chooseFont(*model, "Cantarell-Regular"));
    style = storedStyle();
    EXPECT_TRUE(style.axes.empty());
    EXPECT_TRUE(style.features.empty());
    EXPECT_EQ(style.size, board.directions[0].style(TypeRole::display).size);
    EXPECT_EQ(style.text, board.directions[0].style(TypeRole::display).text);

    // The same font again commits (resetting its settings) but records no use.
    TypeStyle tuned = model->style();
    // Cantarell has no features after the previous choice, so one is added and saved first.
    // Without it the check for empty features would pass even if choosing the same font did
    // nothing.
    tuned.features["smcp"] = 1;
    model->setStyle(tuned);
    model->save();
    ASSERT_TRUE(StudioFontPicker::chooseFont(*model, "Cantarell-Regular"));
    EXPECT_TRUE(storedStyle().features.empty());
    EXPECT_EQ(library.uses.size(), 2u);

    // A name not in the catalogue is applied as given.
    ASSERT_TRUE(StudioFontPicker::chooseFont(*model, "Missing-Face"));
    EXPECT_EQ(storedStyle().fontName, "Missing-Face");
}

TEST_F(TypographyPanels, ARefusedFontChangeReportsAndRecordsNothing) {
    failAllWrites();
    // The same choice succeeds in the test above, so the refused write is the only cause of the
    // false answer here.
    EXPECT_FALSE(StudioFontPicker::chooseFont(*model, "Inter-Bold"));
    allowWrites();
    EXPECT_FALSE(store->error().empty());
    EXPECT_EQ(model->status, store->error());
    EXPECT_EQ(model->style().fontName, "Inter-Regular");  // the stored board is back
    EXPECT_TRUE(library.uses.empty());
}

// One press makes at most two requests, the first without system fonts and the second with them
// only if the first found nothing. The counter moves on once a press, not once a request.
TEST_F(TypographyPanels, DiscoveryAdvancesItsSeedAndAsksForSystemFontsSecond) {
    library.offered = {"Inter-Bold", "Cantarell-Regular"};
    model->editorSession().setFontSearch("reg");
    // Only the request that includes system fonts has an answer, which forces the second call.
    library.systemCandidate =
        StudioDiscoveryCandidate{"Cantarell", {"Cantarell-Regular", "Regular", "Cantarell"}};

    StudioFontPicker::chooseDiscoveryFont(*model);
    ASSERT_EQ(library.discoveryCalls.size(), 2u);
    EXPECT_EQ(library.discoveryCalls[0].names, library.offered);
    EXPECT_FALSE(library.discoveryCalls[0].includeSystemFonts);
    EXPECT_TRUE(library.discoveryCalls[1].includeSystemFonts);
    // Both requests of the press share seed 1, the counter having started at 0.
    EXPECT_EQ(library.discoveryCalls[0].seed, 1u);
    EXPECT_EQ(library.discoveryCalls[1].seed, 1u);
    EXPECT_EQ(storedStyle().fontName, "Cantarell-Regular");
    // The search text "reg" is dropped once a font has been applied, unlike the category that is
    // set further down.
    EXPECT_EQ(model->editorSession().fontSearch(), "");
    EXPECT_EQ(model->status, "Trying Cantarell, Regular, from your local library");

    // The user's own family answers first; the next press uses the next seed.
    library.discoveryCalls.clear();
    // The system candidate from above is still in place, so a single recorded call proves that an
    // answer from the first request ends the search.
    library.ownCandidate = StudioDiscoveryCandidate{"Inter", {"Inter-Bold", "Bold", "Inter"}};
    model->editorSession().setFontCategory("Serif");
    StudioFontPicker::chooseDiscoveryFont(*model);
    ASSERT_EQ(library.discoveryCalls.size(), 1u);
    EXPECT_EQ(library.discoveryCalls[0].seed, 2u);
    EXPECT_EQ(storedStyle().fontName, "Inter-Bold");
    EXPECT_EQ(model->editorSession().fontCategory(), "Serif");  // the filters stay

    // The counter wraps round; without a candidate nothing changes.
    library.ownCandidate.reset();
    library.systemCandidate.reset();
    // The counter is unsigned, so adding one to its largest value gives 0 without undefined
    // behaviour. A signed type would not allow this.
    model->discoveryNonce = std::numeric_limits<std::uint64_t>::max();
    // Cleared first, since the message of the previous press would otherwise hide whether this one
    // wrote anything.
    model->status.clear();
    StudioFontPicker::chooseDiscoveryFont(*model);
    EXPECT_EQ(library.discoveryCalls.back().seed, 0u);
    EXPECT_EQ(model->discoveryNonce, 0u);
    EXPECT_EQ(model->status, "");
    EXPECT_EQ(storedStyle().fontName, "Inter-Bold");
}

TEST_F(TypographyPanels, PickerTexts) {
    EXPECT_EQ(StudioFontPicker::header(*model), "Choose font for Display");
    EXPECT_EQ(StudioFontPicker::countText(3), "3 styles");
    EXPECT_EQ(StudioFontPicker::countText(1), "1 style");
    EXPECT_EQ(StudioFontPicker::countText(0), "0 styles");
    // The two fixed entries lead, then the names follow in byte order, capitals before small
    // letters. Sorting without regard to case would give alpha, Beta, Zed, zeta instead.
    const auto collections = StudioFontPicker::collectionOptions({"zeta", "Beta", "alpha", "Zed"});
    std::vector<std::string> labels;
    for (const auto& [label, value] : collections) labels.push_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"All fonts", "Favorites", "Beta", "Zed", "alpha", "zeta"}));
    // A user's collection is stored with a prefix, so the label and the value of an option are not
    // interchangeable.
    EXPECT_EQ(collections[2].second, "collection:Beta");
    EXPECT_EQ(StudioFontPicker::categoryOptions().size(), 8u);
    EXPECT_EQ(StudioFontPicker::categoryOptions()[7].second, "Unclassified");

    StudioEditorSession& session = model->editorSession();
    EXPECT_FALSE(StudioFontPicker::filterActive(session));
    // A single space already counts as a filter; the search text is not trimmed for this question.
    session.setFontSearch(" ");
    EXPECT_TRUE(StudioFontPicker::filterActive(session));
    session.setFontCollection("Favorites");
    StudioFontPicker::clearFilters(session);
    EXPECT_FALSE(StudioFontPicker::filterActive(session));

    TypeStyle style;
    EXPECT_EQ(StudioFontPicker::sampleText(style), "Aa Bb Cc 0123456789");
    // Even steps add "x" (one byte), odd ones "e" with a combining accent (three bytes), 400 bytes
    // in all. A cut after 90 code points would stop at 60 clusters and 120 bytes; the cut after 90
    // clusters gives 180.
    for (int i = 0; i < 200; ++i) style.text += i % 2 ? "e\u0301" : "x";  // 200 characters
    const std::string sample = StudioFontPicker::sampleText(style);
    EXPECT_EQ(sample.size(), 45u * 1 + 45u * 3);  // 90 clusters, accents kept with their letters

    EXPECT_FALSE(StudioFontPicker::candidateMenuTitle(model->board()));
    TypeBoard withCandidates = model->board();
    withCandidates.candidates = {"B", "A", "C"};
    EXPECT_EQ(StudioFontPicker::candidateMenuTitle(withCandidates), "Pairing candidates (3)");
}

// Walks through the pop-up's states: axes that match no listed face, a plain named face, a family
// with one style, and a font the catalogue does not know.
TEST_F(TypographyPanels, StylePopupListsTheFamilyInCatalogueOrder) {
    namespace Panel = StudioCharacterPanel;
    EXPECT_EQ(Panel::familyName(*model), "Inter");
    // The display style draws Inter at weight 300, the Light instance, which this Library lacks.
    EXPECT_EQ(Panel::styleOptions(*model), (StudioFontPicker::Options{{"Regular", "Inter-Regular"},
                                                                      {"Bold", "Inter-Bold"},
                                                                      {"Italic", "Inter-Italic"},
                                                                      {"Bold Italic", "Inter-BoldItalic"},
                                                                      {"Custom", ""}}));
    EXPECT_TRUE(Panel::styleEnabled(*model));
    EXPECT_EQ(Panel::styleAccessibilityLabel(*model), "Font style: Custom");
    // Choosing the face drops the weight of 300, so the style matches Regular again and the
    // "Custom" entry disappears, from five options to four.
    StudioFontPicker::chooseFont(*model, "Inter-Regular");
    EXPECT_EQ(Panel::styleOptions(*model).size(), 4u);
    EXPECT_EQ(Panel::styleAccessibilityLabel(*model), "Font style: Regular");
    EXPECT_EQ(Panel::familyAccessibilityLabel(*model), "Font family: Inter");

    // With one style there is nothing to choose between, so the pop-up is disabled although it
    // still lists that style.
    StudioFontPicker::chooseFont(*model, "Cantarell-Regular");
    EXPECT_EQ(Panel::styleOptions(*model).size(), 1u);
    EXPECT_FALSE(Panel::styleEnabled(*model));

    // With no catalogue entry to ask, the font name itself stands in for the family and in the
    // accessibility label, and is the value of the one "Unavailable" option.
    StudioFontPicker::chooseFont(*model, "Gone-Face");
    EXPECT_FALSE(Panel::selectedFace(*model));
    EXPECT_EQ(Panel::familyName(*model), "Gone-Face");
    EXPECT_EQ(Panel::styleOptions(*model), (StudioFontPicker::Options{{"Unavailable", "Gone-Face"}}));
    EXPECT_FALSE(Panel::styleEnabled(*model));
    EXPECT_EQ(Panel::styleAccessibilityLabel(*model), "Font style: Gone-Face");
}

// The axes a variable face shows and the style the pop-up names agree: a named instance shows
// its own coordinates, axes moved onto another instance name that one, and axes off every
// instance name "Custom".
TEST_F(TypographyPanels, VariableAxesAndTheNamedStyleAgree) {
    namespace Panel = StudioCharacterPanel;
    namespace Features = StudioFeaturesPanel;
    constexpr std::int64_t weightTag = 2003265652;
    // Gives the Light instance a face in the catalogue. Without it a weight of 300 would be named
    // "Custom", as in the test above.
    library.faces.insert(library.faces.begin() + 1, {"Inter-Light", "Light", "Inter"});
    library.settings.erase("Inter-Bold");  // the face as it is, with no stored axes
    ASSERT_TRUE(StudioFontPicker::chooseFont(*model, "Inter-Bold"));
    // Looks the row up afresh on each call. If it is missing, the failure is recorded and an empty
    // row returned, so the test goes on to its other checks.
    auto weight = [&] {
        for (const Features::AxisRow& row : Features::axisRows(Features::axisEntries("Inter-Bold")))
            if (row.identifier == weightTag) return row;
        ADD_FAILURE() << "Inter-Bold shows no weight axis";
        return Features::AxisRow{};
    };
    // No axes are stored at this point, so 700 can only come from the face's own coordinates.
    EXPECT_EQ(Features::axisValue(model->style(), weight()), 700);
    EXPECT_EQ(Panel::styleAccessibilityLabel(*model), "Font style: Bold");

    struct Case {
        double weight;
        std::string label;
        bool custom;
    };
    for (const Case& c : {Case{300, "Font style: Light", false}, Case{350, "Font style: Custom", true},
                          Case{700, "Font style: Bold", false}}) {
        // Setting the binding reaches the store at once. The next checks compare four places that
        // must agree: the saved axes, the row's value, the font that is built and the style's
        // name. At 300 the name is Light although Inter-Bold was chosen, so the coordinates
        // decide.
        Features::axisBinding(*model, weight()).set(c.weight);
        EXPECT_EQ(storedStyle().axes.at(weightTag), c.weight);
        EXPECT_EQ(Features::axisValue(model->style(), weight()), c.weight);
        // Styles key their axes by signed 64-bit numbers, the font by unsigned 32-bit ones, hence
        // the cast; the tag fits in both.
        EXPECT_EQ(model->style().font()->variationValues().at(std::uint32_t(weightTag)), c.weight);
        EXPECT_EQ(Panel::styleAccessibilityLabel(*model), c.label) << c.weight;
        // "Custom" comes last and only when no instance matches, so looking at the final option is
        // enough.
        const StudioFontPicker::Options options = Panel::styleOptions(*model);
        EXPECT_EQ(options.back() == (std::pair<std::string, std::string>{"Custom", ""}), c.custom)
            << c.weight;
    }
}

TEST_F(TypographyPanels, SizeRangesFollowTheCanvasKind) {
    // The same "4" is typed on both kinds of canvas: here it is raised to the lower bound of 8,
    // while the imported canvas below stores it as 4.
    type(StudioCharacterPanel::sizeNumber(*model), "4");
    EXPECT_EQ(storedStyle().size, 8);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Size");
    EXPECT_EQ(StudioCharacterPanel::trackingNumber(*model).shownPresets().size(), 12u);

    board = TypeBoard::make();
    board.directions = {test::fullImportedCanvas()};
    // The selection has to follow the replaced directions, or it would still name the direction
    // that make() created.
    board.selectedDirection = board.directions[0].id;
    start();
    // On an imported canvas the selected section picks the layer the number fields write to. It is
    // set after start(), which creates the model.
    model->editorSession().setSelectedSection("headline");
    type(StudioCharacterPanel::sizeNumber(*model), "4");
    EXPECT_EQ(stored(board.id)->directions[0].importedLayout->layers[0].style->size, 4);
    EXPECT_EQ(StudioCharacterPanel::sizeNumber(*model).unit(), "pt");
    type(StudioCharacterPanel::trackingNumber(*model), "-50");
    EXPECT_EQ(stored(board.id)->directions[0].importedLayout->layers[0].style->tracking, -50);
}

TEST_F(TypographyPanels, LeadingAutomaticAndCustom) {
    TypeStyle style = model->style();
    style.size = 16;
    style.leading = 1.5;
    // Without a fixed line height the field shows size times leading, 16 × 1.5 = 24.
    style.lineHeight.reset();
    model->setStyle(style);
    model->save();

    StudioTypeNumber leading = StudioCharacterPanel::leadingNumber(*model);
    leading.setLocale("en_US_POSIX");
    leading.refreshDraft();
    EXPECT_EQ(leading.title(), "Leading (auto)");
    EXPECT_EQ(leading.draft(), "24");
    EXPECT_FALSE(leading.hasAutomatic());
    EXPECT_EQ(StudioCharacterPanel::leadingStatus(model->style()), "Auto leading: 150%");

    // The field is moved from here, so it must be assigned again before its next use. The new one
    // also picks up the changed title and the Automatic entry.
    type(std::move(leading), "30");
    EXPECT_EQ(storedStyle().lineHeight, 30);
    // The multiplier survives a custom line height, which lets Automatic return to it by clearing
    // `lineHeight` alone.
    EXPECT_EQ(storedStyle().leading, 1.5);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Leading");
    leading = StudioCharacterPanel::leadingNumber(*model);
    EXPECT_EQ(leading.title(), "Leading");
    EXPECT_TRUE(leading.hasAutomatic());
    EXPECT_EQ(StudioCharacterPanel::leadingStatus(model->style()), "Custom leading");

    leading.chooseAutomatic();
    EXPECT_FALSE(storedStyle().lineHeight);
    EXPECT_EQ(store->undoManager().undoActionName(), "Auto Leading");
    TypeStyle odd;
    // The percentage has to be rounded: cutting off the fraction would show 114%.
    odd.leading = 1.15;  // 114.999… in binary
    EXPECT_EQ(StudioCharacterPanel::leadingStatus(odd), "Auto leading: 115%");
}

TEST_F(TypographyPanels, CaseDecorationAndKerning) {
    namespace Panel = StudioCharacterPanel;
    EXPECT_EQ(Panel::shownCase(model->style()), TextCaseOption::original);
    Panel::chooseCase(*model, TextCaseOption::original);
    EXPECT_EQ(storedStyle().casing, TextCaseOption::original);  // stored explicitly
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Case");

    // Pairs each command with a pointer to the flag it flips, so one loop covers both.
    struct Toggle {
        void (*press)(TypeBoardEditorModel&);
        std::optional<bool> TypeStyle::*flag;
        const char* action;
    };
    for (const Toggle& toggle :
         {Toggle{Panel::toggleUnderline, &TypeStyle::underline, "Toggle Underline"},
          Toggle{Panel::toggleStrikethrough, &TypeStyle::strikethrough, "Toggle Strikethrough"}}) {
        // On an optional this asks whether a value is present, not whether it is true. It passes
        // only while the flag is unset; the comparison with false after the second press needs a
        // stored value.
        EXPECT_FALSE(storedStyle().*toggle.flag) << toggle.action;
        toggle.press(*model);
        EXPECT_EQ(storedStyle().*toggle.flag, true) << toggle.action;
        EXPECT_EQ(store->undoManager().undoActionName(), toggle.action);
        toggle.press(*model);
        EXPECT_EQ(storedStyle().*toggle.flag, false) << toggle.action;  // stored false, not unset
    }

    TypeStyle legacy = model->style();
    // Kerning can also be given as a font feature, and "kern" set to 1 reads as "Metrics".
    // Choosing "Off" removes that feature and stores the choice in `kerning`, so the two cannot
    // contradict each other.
    legacy.features["kern"] = 1;
    model->setStyle(legacy);
    model->save();
    EXPECT_EQ(Panel::kerningChoice(*model), "Metrics");
    Panel::chooseKerning(*model, "Off");
    EXPECT_FALSE(storedStyle().features.contains("kern"));
    EXPECT_EQ(storedStyle().kerning, false);
    EXPECT_EQ(Panel::kerningChoice(*model), "Off");
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
}

TEST_F(TypographyPanels, ParagraphAlignmentAndSpacing) {
    namespace Panel = StudioParagraphPanel;
    EXPECT_EQ(Panel::alignmentTitle(TextAlignmentOption::left), "Left align paragraphs");
    EXPECT_EQ(Panel::alignmentIcon(TextAlignmentOption::center), "text.aligncenter");
    EXPECT_EQ(Panel::alignmentIcon(TextAlignmentOption::justified), "text.justify");
    EXPECT_EQ(Panel::shownAlignment(model->style()), TextAlignmentOption::left);

    Panel::align(*model, TextAlignmentOption::right);
    EXPECT_EQ(storedStyle().alignment, TextAlignmentOption::right);
    EXPECT_EQ(store->undoManager().undoActionName(), "Align Paragraphs");
    clock += 5;
    Panel::align(*model, TextAlignmentOption::right);  // saves again, no new step
    EXPECT_EQ(undoSteps(), 1u);

    start();
    // 500 is cut to the upper bound of 200. Below, an indent of -4 is raised to 0, while word
    // spacing has a range that goes down to -3.
    type(Panel::spaceAfterNumber(*model), "500");
    EXPECT_EQ(storedStyle().paragraphSpacing, 200);
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
    type(Panel::firstIndentNumber(*model), "20");
    EXPECT_EQ(storedStyle().indent, 20);
    type(Panel::firstIndentNumber(*model), "-4");
    EXPECT_EQ(storedStyle().indent, 0);
    const StudioTypeNumber words = Panel::wordSpacingNumber(*model);
    EXPECT_EQ(words.lower(), -3);
    EXPECT_EQ(words.upper(), 40);
    EXPECT_FALSE(words.menuEnabled());
}

TEST_F(TypographyPanels, ListFormatsRewriteTheTextOnce) {
    board.directions[0].styles["Display"].text = "\u2022 One\n\u2022 Two\n\n\u2022 Three";
    start();
    // The text is already bulleted, so formatting yields the same text: the answer is false and no
    // undo step appears.
    EXPECT_FALSE(StudioParagraphPanel::applyListFormat(*model, StudioListFormat::bullets));
    EXPECT_FALSE(store->undoManager().canUndo());
    EXPECT_TRUE(StudioParagraphPanel::applyListFormat(*model, StudioListFormat::numbered));
    // Numbers replace the bullets instead of being put in front of them, and the blank line starts
    // the count again at 1.
    EXPECT_EQ(storedStyle().text, "1. One\n2. Two\n\n1. Three");
    EXPECT_EQ(store->undoManager().undoActionName(), "Format List");

    // A result past the canvas text limit changes nothing.
    TypeStyle style = model->style();
    style.text.clear();
    // Each of the 1,999 lines has 99 letters and a line break. A bullet and a space add four bytes
    // a line, 7,996 in all, which takes the text to 207,896 bytes.
    for (int line = 0; line < 1999; ++line) style.text.append(99, 'a').push_back('\n');  // 199,900 bytes
    model->setStyle(style);
    // The unformatted text must be accepted, or the refusal below would say nothing about the
    // added bullets.
    ASSERT_TRUE(model->save());
    EXPECT_FALSE(StudioParagraphPanel::applyListFormat(*model, StudioListFormat::bullets));
    EXPECT_EQ(storedStyle().text, style.text);
}

}  // namespace StudioTypographyPanelTests
