/*
 * Tests the model behind the font design sheet, which edits its own copy of a project and hands it
 * to the host on apply. A test builds a small project with sample(), opens a Model on one
 * character with a Host that records what it is given, sets entry fields, calls an edit and reads
 * the copy and the message back. Edits that break a rule leave the copy as it was and set the
 * message; the next accepted edit clears it. The cases cover masters, the glyph set, components
 * and kerning, with their limits and rounding.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "letterform/design/VuveZirDesignSheetModel.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "support/VuveZirFixtures.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace design_sheet_model_tests {

using Model = VuveZirDesignSheetModel;

// One vector stroke with a single rectangle, by default from 0.2 to 0.6 both ways. It counts as
// artwork, which is what makes a glyph drawn in these tests.
VuveZirStroke box(double x = 0.2, double y = 0.2, double w = 0.4, double h = 0.4) {
    return vectorStroke({VuveZirVectorMath::rectangle({x, y, w, h}, false)});
}

// A, B drawn; V a blank record; C empty.
VuveZirProject sample() {
    VuveZirProject project =
        VuveZirProject::make("5A1F7C2E-0000-4000-8000-000000000001", "Sample", {"A", "B", "C", "V"});
    project.glyphs["A"].strokes = {box()};
    project.glyphs["B"].strokes = {box(0.1, 0.2, 0.3, 0.3)};
    return project;
}

// Stands in for the application: it keeps a copy of each project handed over, with the character
// to open next if there is one, and returns answer. The handler holds a pointer to its Host, so
// the Host has to outlive the model.
struct Host {
    bool answer = true;
    std::vector<std::pair<VuveZirProject, std::optional<std::string>>> calls;
    Model::ApplyHandler handler() {
        return [this](const VuveZirProject& project, const std::optional<std::string>& character) {
            calls.emplace_back(project, character);
            return answer;
        };
    }
};

TEST(VuveZirDesignSheetModel, OpensOnACopyWithItsInitialEntries) {
    Host host;
    Model model(sample(), "A", host.handler());
    EXPECT_EQ(model.tab(), "Masters");
    EXPECT_EQ(model.title(), "Font design: Sample");
    EXPECT_EQ(model.left(), "A");
    EXPECT_EQ(model.right(), "V");  // a blank record counts
    EXPECT_EQ(model.source(), "B");
    EXPECT_EQ(model.kern(), -40);
    EXPECT_EQ(model.newMasterName(), "Bold");
    EXPECT_EQ(model.newMasterWeight(), 700);
    EXPECT_FALSE(model.canApply());
    // An unchanged copy is not handed over: apply returns false without calling the host, and
    // calls stays empty.
    EXPECT_FALSE(model.apply());
    EXPECT_TRUE(host.calls.empty());

    VuveZirProject noV = sample();
    // V is the last character of the sample, so pop_back removes it; its glyph record has to go as
    // well. With B emptied too, A is the one drawn glyph left, and as it cannot be a component of
    // itself nothing can be inserted.
    noV.characters.pop_back();
    noV.glyphs.erase("V");
    noV.glyphs["B"].strokes.clear();
    Model other(noV, "A", host.handler());
    EXPECT_EQ(other.right(), "A");
    EXPECT_EQ(other.source(), "A");
    EXPECT_FALSE(other.canInsertComponent());
}

TEST(VuveZirDesignSheetModel, ApplyEnablesOnlyForAChangedValidCopy) {
    Host host;
    VuveZirProject withMasters = sample();
    withMasters.addMaster("Bold", 700);
    Model model(withMasters, "A", host.handler());
    auto weight = model.masterWeightBinding(*withMasters.activeMasterID);
    weight.set(500);
    EXPECT_TRUE(model.canApply());
    // The copy is compared with the original by value, so putting the old weight back disables
    // Apply again; there is no flag that stays set after an edit.
    weight.set(700);
    EXPECT_FALSE(model.canApply()) << "changed back by hand";

    Model edited(sample(), "A", host.handler());
    edited.setKern(-20);
    edited.setPair();
    ASSERT_TRUE(edited.canApply());
    // setPair created the list, and removing its one pair leaves it present but empty. The
    // original has no list at all, so the two projects still differ.
    edited.removePair(edited.project().kerningPairs->front().id);
    EXPECT_TRUE(edited.canApply()) << "an empty pair list differs from none";
    EXPECT_TRUE(edited.project().kerningPairs && edited.project().kerningPairs->empty());
}

TEST(VuveZirDesignSheetModel, RefusalsKeepTheCopyAndTheMessageFollowsRuleEditsOnly) {
    Host host;
    Model model(sample(), "A", host.handler());
    model.setRight("C");  // no glyph strokes, but a glyph record: accepted
    model.setLeft("Z");   // no glyph
    const VuveZirProject before = model.project();
    // The pair is refused as a whole because of its left side, although its right side C would do.
    model.setPair();
    EXPECT_EQ(model.project(), before);
    EXPECT_EQ(model.message(), Model::refusalMessage);
    model.setTab("Glyph set");
    model.setNewCharacters("x");
    EXPECT_EQ(model.message(), Model::refusalMessage) << "tabs and typing leave it";
    model.addCharacters();
    EXPECT_EQ(model.message(), "");
    EXPECT_EQ(model.project().characters.back(), "x");
}

TEST(VuveZirDesignSheetModel, HostRefusalKeepsTheSheetOpenAndSaysSo) {
    Host host;
    host.answer = false;
    Model model(sample(), "A", host.handler());
    int closes = 0;
    model.closeRequested().connect([&] { ++closes; });
    model.duplicateMaster();
    model.setNewCharacters("é");
    model.addCharacters();
    EXPECT_FALSE(model.apply());
    EXPECT_EQ(model.message(), Model::hostRefusalMessage);
    EXPECT_FALSE(model.closed());
    // A refusal does not use up the change: the copy still differs from the original, so the
    // second call reaches the host and makes the count 2.
    EXPECT_FALSE(model.apply()) << "Apply again calls the host again";
    EXPECT_EQ(host.calls.size(), 2u);
    host.answer = true;
    EXPECT_TRUE(model.apply());
    EXPECT_TRUE(model.closed());
    EXPECT_EQ(closes, 1);
    // The master holds the working design when handed over.
    const VuveZirProject& handed = host.calls.back().first;
    // The duplicate is the last master and the active one, and é was added after it was made. The
    // glyphs stored in the master therefore have to be brought up to date before the project is
    // handed over.
    EXPECT_EQ(handed.masters->back().glyphs, handed.glyphs);
    // A plain apply names no character to go to; openSource is the call that passes one.
    EXPECT_FALSE(host.calls.back().second);

    Host other;
    Model cancelled(sample(), "A", other.handler());
    cancelled.cancel();
    EXPECT_TRUE(cancelled.closed());
    EXPECT_TRUE(other.calls.empty());
}

TEST(VuveZirDesignSheetModel, MasterWeightsRoundAndClamp) {
    struct Case {
        double typed;
        double stored;
    };
    // Weights are whole numbers from 1 to 1000. Halves round up, 2.5 to 3 and 699.5 to 700, and
    // what falls outside is moved to the nearer end: 1000.5 to 1000, -3 to 1.
    const Case cases[] = {{2.5, 3},     {-3, 1}, {1000.5, 1000}, {699.5, 700},
                          {400.4, 400}, {0, 1},  {1500, 1000}};
    for (const Case& c : cases) {
        Host host;
        Model model(sample(), "A", host.handler());
        model.setNewMasterWeight(c.typed);
        model.duplicateMaster();
        ASSERT_TRUE(model.project().masters) << c.typed;
        EXPECT_EQ(model.project().masters->back().weight, c.stored) << "proposed " << c.typed;
        // The first duplicate makes two masters, the existing design at the front and the copy at
        // the back. The new weight is checked on the copy, the typed one on the front master, and
        // both follow the same rule.
        const std::string regular = model.project().masters->front().id;
        model.masterWeightBinding(regular).set(c.typed);
        EXPECT_EQ(model.project().masters->front().weight, c.stored) << "typed " << c.typed;
        // NaN is ignored and the stored weight stays.
        model.masterWeightBinding(regular).set(NAN);
        EXPECT_EQ(model.project().masters->front().weight, c.stored);
    }
    // A binding for an unknown master reads 400 and does not fail.
    EXPECT_EQ(Model(sample(), "A", {}).masterWeightBinding("missing").get(), 400);
}

TEST(VuveZirDesignSheetModel, MastersDuplicateSwitchAndRename) {
    Host host;
    Model model(sample(), "A", host.handler());
    EXPECT_FALSE(model.hasMasters());
    EXPECT_EQ(model.activeMasterNote("Kerning pairs and groups"), "");
    model.setNewMasterName("  Bold  ");
    model.duplicateMaster();
    auto rows = model.masterRows();
    // Without masters the note is empty; with them it names the active one, here by its trimmed
    // name.
    EXPECT_EQ(model.activeMasterNote("Kerning pairs and groups"),
              "Kerning pairs and groups here belong to the active master, \u201CBold\u201D. Make another "
              "master active in Masters to edit its own.");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Regular");
    EXPECT_EQ(rows[0].weight, 400);
    EXPECT_FALSE(rows[0].active);
    EXPECT_EQ(rows[1].name, "Bold");
    EXPECT_EQ(rows[1].weight, 700);
    EXPECT_TRUE(rows[1].active);
    // A and B. The blank records C and V are not counted.
    EXPECT_EQ(rows[1].drawnCount, 2);

    // An edit in Bold survives switching away and back.
    model.setTab("Glyph set");
    model.setNewCharacters("q");
    model.addCharacters();
    // A copy taken while Bold is active, with q in it. Switching away stores the working glyphs in
    // Bold and switching back has to restore them equal to this.
    const VuveZirGlyphSet boldGlyphs = model.project().glyphs;
    model.switchMaster(rows[0].id);
    EXPECT_NE(model.activeMasterNote("Components").find("\u201CRegular\u201D"), std::string::npos);
    EXPECT_TRUE(model.project().glyphs.count("q")) << "new characters start empty in every master";
    EXPECT_FALSE(model.project().glyphs.at("q").hasArtwork());
    model.switchMaster(rows[1].id);
    EXPECT_EQ(model.project().glyphs, boldGlyphs);

    // A blank name is a direct edit: invalid notice, then every switch is refused.
    model.renameMaster(rows[0].id, "   ");
    // A name typed into an existing master is taken over even when it is invalid, and the notice,
    // not the message, reports it. The refusal message appears with the switch that follows, and
    // Bold stays active.
    EXPECT_TRUE(model.showsInvalidNotice());
    EXPECT_FALSE(model.canApply());
    EXPECT_EQ(model.message(), "");
    model.switchMaster(rows[0].id);
    EXPECT_EQ(model.message(), Model::refusalMessage);
    EXPECT_EQ(*model.project().activeMasterID, rows[1].id);
    // Names are cut to 80 characters, here and for a new master below. A valid name ends the
    // invalid state, so the same switch now goes through.
    model.renameMaster(rows[0].id, std::string(100, 'r'));
    EXPECT_EQ(model.masterName(rows[0].id), std::string(80, 'r'));
    EXPECT_FALSE(model.showsInvalidNotice());
    model.switchMaster(rows[0].id);
    EXPECT_EQ(model.message(), "");

    model.setNewMasterName(std::string(100, 'n'));
    model.duplicateMaster();
    EXPECT_EQ(model.project().masters->back().name, std::string(80, 'n'));
    model.setNewMasterName(" \n ");
    EXPECT_FALSE(model.canDuplicateMaster());
}

TEST(VuveZirDesignSheetModel, AtMostSixteenMasters) {
    Host host;
    Model model(sample(), "A", host.handler());
    // The first call goes from no masters to two, so masters has a value before the loop reads its
    // size. The loop stops at 15 to test the button on both sides of the limit.
    model.duplicateMaster();  // Regular + Bold
    while (model.project().masters->size() < 15) model.duplicateMaster();
    EXPECT_TRUE(model.canDuplicateMaster());
    model.duplicateMaster();
    EXPECT_EQ(model.project().masters->size(), 16u);
    EXPECT_FALSE(model.canDuplicateMaster());
}

TEST(VuveZirDesignSheetModel, GlyphSetBatches) {
    struct Case {
        const char* typed;
        std::vector<std::string> added;
    };
    // Characters are what a reader sees as one: a flag of two code points or a thumb with its skin
    // tone is added as a single entry. Repeats within the batch, characters already in the set and
    // white space are dropped without a refusal. Composed and decomposed spellings count as equal,
    // but a new character keeps the spelling it was typed in.
    const Case cases[] = {
        {"x y z", {"x", "y", "z"}},
        {"xx", {"x"}},
        {"A", {}},
        {"e\u0301", {}},  // é is already in the set, precomposed
        {"o\u0308", {"o\u0308"}},
        {"\U0001F1E9\U0001F1EA", {"\U0001F1E9\U0001F1EA"}},
        {"\U0001F44D\U0001F3FD", {"\U0001F44D\U0001F3FD"}},
        {"  \t\n", {}},
    };
    for (const Case& c : cases) {
        VuveZirProject project = sample();
        project.characters.push_back("\u00E9");
        project.glyphs["\u00E9"] = glyphWith("\u00E9");
        Host host;
        Model model(project, "A", host.handler());
        model.setNewCharacters(c.typed);
        // The button is enabled even for white space or known characters; adding then changes
        // nothing, clears the field and leaves no message.
        EXPECT_TRUE(model.canAddCharacters());
        model.addCharacters();
        EXPECT_EQ(model.newCharacters(), "");
        EXPECT_EQ(model.message(), "") << c.typed;
        // The set starts with five characters, the sample's four and é, so what follows them was
        // added.
        std::vector<std::string> added(model.project().characters.begin() + 5,
                                       model.project().characters.end());
        EXPECT_EQ(added, c.added) << c.typed;
        for (const std::string& character : c.added)
            EXPECT_FALSE(model.project().glyphs.at(character).hasArtwork());
        EXPECT_EQ(model.characterCountText(), std::to_string(5 + c.added.size()) + " characters");
    }
}

TEST(VuveZirDesignSheetModel, GlyphSetKeepsExistingRecordsAndRefusesPastTheLimit) {
    VuveZirProject project = sample();
    // An orphan drawing of a character outside the set.
    project.glyphs["k"] = glyphWith("k", {box()});
    Host host;
    Model model(project, "A", host.handler());
    model.duplicateMaster();
    model.setNewCharacters("k");
    model.addCharacters();
    EXPECT_TRUE(model.project().glyphs.at("k").hasArtwork()) << "the orphan drawing is kept";
    // The duplicate was made before k joined the set, and the front master has the drawing too:
    // adding the character replaces it in neither.
    EXPECT_TRUE(model.project().masters->front().glyphs.at("k").hasArtwork());
    EXPECT_EQ(model.project().characters.back(), "k");

    VuveZirProject full = VuveZirProject::make(std::nullopt, "Full", {"A"});
    // 1998 characters beside A make 1999, one below the limit of 2000. The code points from U+4E01
    // on take three bytes in UTF-8: U+4E01 becomes E4 B8 81.
    for (int i = 1; i < 1999; ++i) {
        char32_t code = 0x4E00 + static_cast<char32_t>(i);
        std::string utf8;
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
        full.characters.push_back(utf8);
        full.glyphs[utf8] = glyphWith(utf8);
    }
    ASSERT_EQ(full.characters.size(), 1999u);
    Model big(full, "A", host.handler());
    big.setNewCharacters("xy");
    big.addCharacters();
    // Two more would make 2001, so neither x nor y is added. The field is cleared all the same,
    // and x alone then fills the set to exactly 2000.
    EXPECT_EQ(big.project().characters.size(), 1999u);
    EXPECT_EQ(big.message(), Model::refusalMessage);
    EXPECT_EQ(big.newCharacters(), "");
    big.setNewCharacters("x");
    big.addCharacters();
    EXPECT_EQ(big.project().characters.size(), 2000u);
}

TEST(VuveZirDesignSheetModel, ComponentsInsertPlaceDecomposeAndRemove) {
    VuveZirProject project = sample();
    project.glyphs["C"].contourDesignWidth = 0.31;
    Host host;
    Model model(project, "C", host.handler());
    // A glyph can be a source when it is drawn and is not the one being edited, which leaves out V
    // and C.
    EXPECT_EQ(model.sourceChoices(), (std::vector<std::string>{"A", "B"}));
    model.insertComponent();
    model.insertComponent();
    auto uses = model.componentUses();
    ASSERT_EQ(uses.size(), 2u);
    // One source may be used several times, so uses are told apart by id and not by source.
    EXPECT_NE(uses[0].id, uses[1].id);
    auto fields = model.componentFields(uses[0].id);
    // The fields are x, y and scale in that order. Positions are shown in thousandths of an em and
    // the scale in percent: 90 stands for 0.09 em, 50 for a scale of 0.5.
    EXPECT_DOUBLE_EQ(fields[2].value.get(), 50);
    EXPECT_DOUBLE_EQ(fields[1].value.get(), 90);
    EXPECT_DOUBLE_EQ(fields[0].value.get(), 0);
    EXPECT_EQ(fields[0].unit, "units");
    EXPECT_EQ(fields[2].unit, "%");

    // x = 2 em pushes the outline out of the box: refused naming the glyphs, the use unchanged.
    fields[0].value.set(2000);
    EXPECT_EQ(model.message(), "Moved that far, the component “" + uses[0].source +
                                   "” would reach outside the design box of “C”, so it was not moved.");
    EXPECT_EQ(model.componentUses()[0].x, 0);
    fields[2].value.set(400);
    EXPECT_EQ(model.message(), "Scaled that much, the component “" + uses[0].source +
                                   "” would reach outside the design box of “C”, so it was not scaled.");
    EXPECT_DOUBLE_EQ(model.componentUses()[0].scale, 0.5);
    // The earlier refusals left the use in place, so the same binding still works; 10 units are
    // stored as 0.01 and the message is cleared.
    fields[0].value.set(10);
    EXPECT_EQ(model.message(), "");
    EXPECT_DOUBLE_EQ(model.componentUses()[0].x, 0.01);

    // Decompose: fresh ids, independent of the source.
    model.decompose(uses[0].id);
    ASSERT_EQ(model.componentUses().size(), 1u);
    const auto& strokes = model.project().glyphs.at("C").strokes;
    // Decomposing turns the use into a stroke of C itself and drops it from the list, while the
    // second use stays.
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_NE(strokes[0].id, model.project().glyphs.at("A").strokes[0].id);
    EXPECT_NE(strokes[0].vectorPaths->front().id,
              model.project().glyphs.at("A").strokes[0].vectorPaths->front().id);
    model.removeComponent(uses[1].id);
    // Removing the last use leaves an empty list, not an absent one.
    ASSERT_TRUE(model.project().glyphs.at("C").components);
    EXPECT_TRUE(model.project().glyphs.at("C").components->empty());

    // A source narrower than the target keeps scale 1 and no offset.
    Model wide(sample(), "C", host.handler());
    wide.insertComponent();
    EXPECT_EQ(wide.componentUses().at(0).scale, 1);
    EXPECT_EQ(wide.componentUses().at(0).y, 0);

    // Without a glyph for the edited character nothing changes and the message stays.
    Model missing(sample(), "Q", host.handler());
    // Sets a refusal message first, so that it can be seen whether insertComponent touches it.
    missing.setLeft("Z");
    missing.setPair();
    missing.insertComponent();
    EXPECT_EQ(missing.project(), missing.original());
    EXPECT_EQ(missing.message(), Model::refusalMessage);
}

TEST(VuveZirDesignSheetModel, ComponentCyclesAreRefusedAndOpenSourceHandsOver) {
    VuveZirProject project = sample();
    project.glyphs["A"].components = std::vector<VuveZirComponentUse>{use("B")};
    Host host;
    Model model(project, "B", host.handler());
    model.setSource("A");
    // A already uses B, so A inside B would make each contain the other. The attempt leaves B
    // without components.
    model.insertComponent();
    EXPECT_EQ(model.message(), Model::refusalMessage);
    EXPECT_TRUE(model.componentUses().empty());

    Model opener(sample(), "C", host.handler());
    opener.insertComponent();
    ASSERT_TRUE(opener.canOpenSource());
    // Opening a source is also an apply: the host gets the changed copy together with the source's
    // character, and the sheet closes.
    EXPECT_TRUE(opener.openSource(opener.componentUses().at(0).id));
    EXPECT_EQ(host.calls.back().second, std::optional<std::string>("A"));
    EXPECT_TRUE(opener.closed());
}

TEST(VuveZirDesignSheetModel, KerningPairsAndGroups) {
    VuveZirProject project = sample();
    project.characters.insert(project.characters.end(), {"W", "v"});
    project.glyphs["W"] = glyphWith("W");
    project.glyphs["v"] = glyphWith("v");
    Host host;
    Model model(project, "A", host.handler());
    EXPECT_EQ(model.pairPreview(), "AV AV AV AV ");
    // Halves round away from zero, -12.5 to -13 and 12.5 to 13. Setting the same two sides again
    // replaces the value, so the list stays at one pair.
    const double values[][2] = {{-12.5, -13}, {12.5, 13}, {-40, -40}};
    for (const auto& value : values) {
        model.setKern(value[0]);
        model.setPair();
        ASSERT_EQ(model.project().kerningPairs->size(), 1u);
        EXPECT_EQ(model.project().kerningPairs->back().value, value[1]);
    }
    // The text drops the fraction where setPair would round it to -13.
    EXPECT_EQ(Model::pairValueText(-12.7), "-12 units");

    model.setGroupName(" Diagonals ");
    model.setGroupMembers("W V A v");
    model.setGroupSide(VuveZirKerningSide::right);
    model.addGroup();
    ASSERT_TRUE(model.project().kerningGroups);
    const VuveZirKerningGroup group = model.project().kerningGroups->front();
    // Members are sorted by code point, which puts v after W, and spaces between them are
    // optional. The group's name, unlike a master's, keeps its outer spaces.
    EXPECT_EQ(group.members, (std::vector<std::string>{"A", "V", "W", "v"}));
    EXPECT_EQ(group.name, " Diagonals ");
    EXPECT_EQ(Model::parsedMembers("AVWA"), (std::vector<std::string>{"A", "V", "W"}));

    // The same member twice on one side is refused; on the other side it is accepted.
    model.setGroupName("Again");
    model.setGroupMembers("A");
    model.addGroup();
    // A is already in the right-hand group, and a character may belong to one group on each side.
    EXPECT_EQ(model.message(), Model::refusalMessage);
    model.setGroupSide(VuveZirKerningSide::left);
    model.addGroup();
    EXPECT_EQ(model.message(), "");

    // A pair to the group shows its name, previews its first member, and goes with it.
    model.setRight(group.reference());
    EXPECT_EQ(model.endpointName(group.reference()), "Group: " + group.name);
    EXPECT_EQ(model.pairPreview(), "AA AA AA AA ");
    const auto choices = model.endpointChoices(VuveZirKerningSide::right);
    // The second space in the label comes from the group's name.
    EXPECT_EQ(choices.back().label, "Group:  Diagonals ");
    model.setPair();
    ASSERT_EQ(model.project().kerningPairs->size(), 2u);
    // Loads the stored pair into the entries, so the right side changes from the group back to V.
    model.editPair(model.project().kerningPairs->front().id);
    EXPECT_EQ(model.right(), "V");
    // The pair that refers to the group goes with it, and A with V remains. The old reference no
    // longer resolves, so using it again is refused.
    model.removeGroup(group.id);
    EXPECT_EQ(model.project().kerningPairs->size(), 1u);
    model.setRight(group.reference());
    model.setPair();
    EXPECT_EQ(model.message(), Model::refusalMessage);

    model.setGroupName("Blank");
    model.setGroupMembers("   ");
    // The button does not look for members, so the empty group is refused when it is added.
    EXPECT_TRUE(model.canAddGroup());
    model.addGroup();
    EXPECT_EQ(model.message(), Model::refusalMessage);
}

TEST(VuveZirDesignSheetModel, WeightTextFollowsTheLocale) {
    EXPECT_EQ(Model::wholeNumberText(700, "en_US"), "700");
    EXPECT_EQ(Model::parseNumber("699.5", "en_US"), 699.5);
    // The comma is the decimal sign in the German locale. Text that is no number, the empty one
    // included, gives no value and not 0.
    EXPECT_EQ(Model::parseNumber("699,5", "de_DE"), 699.5);
    EXPECT_FALSE(Model::parseNumber("bold", "en_US"));
    EXPECT_FALSE(Model::parseNumber("", "en_US"));
}

}  // namespace design_sheet_model_tests
