// The legacy style, kerning and list formatting groups: each row's counterexample, and both
// groups run for real on a catalogue run whose Direction B stands in for the Figma group's.
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/StudioChecksDirectionB.hpp"
#include "support/StudioChecksRowFaults.hpp"

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksLegacyStyles.hpp"

namespace StudioChecksLegacyStylesTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

// Describes an old style whose kerning is switched off. The decoded alignment, the decoded line
// height and the kerning switch are not set here, because rows 759 and 762 fail once they hold a
// value.
LegacyStyleValues legacyHolding(int) {
    LegacyStyleValues v;
    v.effectiveKerning = false;
    // The switched-off kerning appears as an explicit 0. Leaving the tag out would not say that it
    // is off, so rows 762 and 765 reject a list with only liga.
    v.canonicalFeatures = {{"kern", 0}, {"liga", 1}};
    v.handoffFeatures = {{"kern", 0}, {"liga", 1}};
    v.roundTripEffectiveKerning = false;
    v.roundTripFeatures = {{"kern", 0}, {"liga", 1}};
    v.renderedHasAttributes = true;
    // Zero is a real value here: kerning that is off has to be rendered as 0.0, while an absent
    // attribute fails row 767.
    v.renderedKern = 0.0;
    // Figma gets kerning as a Boolean of its own, so the feature object must not carry a kern
    // number as well.
    v.figmaKerning = false;
    v.figmaFeatures = Json{{"liga", 1}};
    v.enabledEffectiveKerning = true;
    v.overrideEffectiveKerning = true;
    // An explicit kern feature of 1 wins over the switch, so both the effective value and the
    // canonical list show it as on.
    v.overrideCanonicalFeatures = {{"kern", 1}, {"liga", 1}};
    // Setting kerning stores it in the switch and takes kern out of the feature list. If both were
    // kept, two places could disagree about one setting.
    v.switchAfterSet = false;
    v.featuresAfterSet = {{"liga", 1}};
    v.effectiveAfterSet = false;
    v.styledString = "ONE TWO\nTHREE";
    ParagraphStyle paragraph;
    paragraph.alignment = TextAlignmentOption::right;
    // Equal minimum and maximum fix the line height at 32. Row 786 fails if the minimum is
    // missing.
    paragraph.minimumLineHeight = paragraph.maximumLineHeight = 32.0;
    paragraph.paragraphSpacing = 12;
    paragraph.firstLineHeadIndent = 20;
    v.styledParagraph = paragraph;
    v.spaceKern = 3.0;
    return v;
}

// Holds the text after each list operation, with the blank line and the leading spaces that a
// careless formatter would lose.
ListFormatValues listHolding(int) {
    ListFormatValues v;
    v.bulleted = "\u2022 One\n\u2022 Two\n\n\u2022 Three";
    // A blank line gets no marker and ends the list, so the next number is 1 again and not 3.
    v.numbered = "1. One\n2. Two\n\n1. Three";
    // Removing markers keeps the two leading spaces and the typed hyphen, which is ordinary text
    // here.
    v.unmarked = "  Caf\u00E9 \U0001F44B\n  Second\n- hyphen";
    // Both values start equal because formatting a list a second time must change nothing; the
    // fault for row 793 doubles the bullets in the second value only.
    v.once = v.twice = "\u2022 First\n\u2022 Second";
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(LegacyStylesAndLists) {
    using V = LegacyStyleValues;
    // The first list breaks one term per row. Several faults differ only in the kern entry:
    // missing, 1 instead of 0, or present where the switch already holds it.
    expectEveryRowCanFail<V>(
        legacyStyleRows(), legacyHolding,
        {
            {759, [](V& v) { v.decodedLineHeight = 18 * 1.35; }},  // defaulted instead of absent
            {762,
             [](V& v) {
                 v.canonicalFeatures = {{"liga", 1}};
             }},
            {763,
             [](V& v) {
                 v.handoffFeatures = {{"kern", 1}, {"liga", 1}};
             }},
            {765,
             [](V& v) {
                 v.roundTripFeatures = {{"liga", 1}};
             }},
            {767, [](V& v) { v.renderedKern = std::nullopt; }},  // off rendered as absent
            {775,
             [](V& v) {
                 v.figmaFeatures = Json{{"kern", 0}, {"liga", 1}};
             }},
            {777, [](V& v) { v.enabledEffectiveKerning = false; }},
            {780,
             [](V& v) {
                 v.overrideCanonicalFeatures = {{"kern", 0}, {"liga", 1}};
             }},
            {782,
             [](V& v) {
                 v.featuresAfterSet = {{"kern", 0}, {"liga", 1}};
             }},
            {784, [](V& v) { v.styledString = "One Two\nThree"; }},
            {786, [](V& v) { v.styledParagraph->alignment = TextAlignmentOption::center; }},
            {787, [](V& v) { v.spaceKern = 0.0; }},
        },
        covered);
    // The other terms of the compound rows fail on their own.
    const std::vector<std::pair<int, std::function<void(V&)>>> more = {
        {759, [](V& v) { v.decodedAlignment = TextAlignmentOption::left; }},
        {762, [](V& v) { v.kerningSwitch = false; }},
        {762, [](V& v) { v.effectiveKerning = true; }},
        {765, [](V& v) { v.roundTripEffectiveKerning = true; }},
        {767, [](V& v) { v.renderedKern = 0.5; }},
        {767, [](V& v) { v.renderedHasAttributes = false; }},
        {775, [](V& v) { v.figmaKerning = Json(); }},
        {775, [](V& v) { v.figmaKerning = 0; }},  // a number is not the Boolean
        {780, [](V& v) { v.overrideEffectiveKerning = false; }},
        {782, [](V& v) { v.switchAfterSet = std::nullopt; }},
        {782, [](V& v) { v.effectiveAfterSet = true; }},
        {786, [](V& v) { v.styledParagraph->minimumLineHeight = std::nullopt; }},
        {786, [](V& v) { v.styledParagraph->paragraphSpacing = 0; }},
        {786, [](V& v) { v.styledParagraph->firstLineHeadIndent = 0; }},
        {786, [](V& v) { v.styledParagraph = std::nullopt; }},
        {787, [](V& v) { v.spaceKern = std::nullopt; }},
    };
    for (const auto& [number, fault] : more) {
        SCOPED_TRACE(number);
        V broken = legacyHolding(number);
        fault(broken);
        EXPECT_THROW(legacyStyleRows().check(number, broken), Error);
    }
    {
        // Row 775 objects only to kern as an integer. The text "0" is passed over, and so is the
        // missing liga, which shows that the row does not compare the whole object.
        V kept = legacyHolding(775);
        kept.figmaFeatures = Json{{"kern", "0"}};  // not integers: not read as features
        EXPECT_NO_THROW(legacyStyleRows().check(775, kept));
    }

    using L = ListFormatValues;
    expectEveryRowCanFail<L>(
        listFormatRows(), listHolding,
        {
            {789, [](L& v) { v.bulleted = "\u2022 One\n\u2022 Two\n\u2022 \n\u2022 Three"; }},
            {790, [](L& v) { v.numbered = "1. One\n2. Two\n\n3. Three"; }},
            {791, [](L& v) { v.unmarked = "Caf\u00E9 \U0001F44B\nSecond\nhyphen"; }},
            {793, [](L& v) { v.twice = "\u2022 \u2022 First\n\u2022 \u2022 Second"; }},
        },
        covered);
}

// Direction B has to be seeded before the legacy style group runs, since the group reads it from
// the run. The catalogue itself can be empty, and a passing group prints nothing.
TEST(StudioChecksLegacyStyles, BothGroupsPassOnTheProduct) {
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    testsupport::seedDirectionB(run);
    EXPECT_NO_THROW(legacyStyleGroup(run));
    EXPECT_NO_THROW(listFormatGroup(run));
    EXPECT_EQ(out.str(), "");
}

// This is the same empty run without the seed. Domain, code and message are compared, so a
// different error thrown later in the group would not count as the expected stop.
TEST(StudioChecksLegacyStyles, WithoutDirectionBTheGroupStopsWithADirectFailure) {
    std::vector<Family> catalog;
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    try {
        legacyStyleGroup(run);
        ADD_FAILURE() << "the group ran without Direction B";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), "The catalogue has no Direction B.");
    }
}

}  // namespace StudioChecksLegacyStylesTests
