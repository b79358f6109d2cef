// The stress entry's checks each fail on the value a fault would leave, and its timing line
// keeps its fixed form.
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "spaces/checks/StudioChecksStress.hpp"

namespace StudioChecksStressTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;

namespace {

// Gives every check a value it accepts, so each counterexample below can spoil one field and leave
// the rest sound. The long preview has 3 lines at 32 each, hence 96, and the short one a single
// line of 32.
StressValues stressHolding() {
    StressValues v;
    v.indentedToken = v.indentedTokenExpected = 204;
    v.crlfParagraph = v.crlfParagraphExpected = 244;
    v.separatorParagraph = v.separatorParagraphExpected = 244;
    v.longWidth = v.longWidthExpected = 101;
    v.widthScanSeconds = 0.01;
    v.planElements = 12;
    v.planWidth = 960;
    v.planHeight = 10'000;
    v.boardSeconds = 0.9;
    v.bodyText = "Word Word ";
    // The body text must come back once and whole: the faults for check 29 try no text, an extra
    // empty entry, a repeated text and a truncated one.
    v.bodyTexts = {v.bodyText};
    v.shortSample = "Short copy\n\nShort copy\n\nShort copy\n\nShort copy";
    v.cachedSeconds = 0.001;
    v.longPreview = {3, true, 96};
    v.shortPreview = {1, false, 32};
    v.shortPreviewTruncatedAgain = false;
    v.cardWidth = 600;
    return v;
}

}  // namespace

TEST(StudioChecksStress, EveryCheckCanFail) {
    using V = StressValues;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A multimap lets one check carry several faults, such as a wrong line count, lost truncation
    // and excess height for check 39. NaN appears beside the plain limits because ordered
    // comparisons with it are false: a check that looked for a time at or above its limit would
    // let it through. Exactly 5.0 seconds must already fail check 20, and exactly 10.0 check 27.
    const std::multimap<int, std::function<void(V&)>> faults = {
        {13, [](V& v) { v.indentedToken = 244; }},  // every word indented
        {14, [](V& v) { v.crlfParagraph = 204; }},
        {15, [](V& v) { v.separatorParagraph = 204; }},  // U+2029 not a paragraph break
        {19, [](V& v) { v.longWidth = 4'194'244; }},     // the whole line, past Pango units
        {20, [](V& v) { v.widthScanSeconds = 5.0; }},
        {20, [nan](V& v) { v.widthScanSeconds = nan; }},
        {26, [](V& v) { v.planElements = 0; }},
        {26, [nan](V& v) { v.planHeight = nan; }},
        {26, [](V& v) { v.planWidth = std::numeric_limits<double>::infinity(); }},
        {27, [](V& v) { v.boardSeconds = 10.0; }},
        {27, [nan](V& v) { v.boardSeconds = nan; }},
        {29, [](V& v) { v.bodyTexts.clear(); }},
        {29, [](V& v) { v.bodyTexts.push_back(std::nullopt); }},
        {29, [](V& v) { v.bodyTexts = {v.bodyText + "\n\n" + v.bodyText}; }},  // repeated
        {29, [](V& v) { v.bodyTexts = {v.bodyText.substr(0, 4)}; }},           // truncated
        {30, [](V& v) { v.shortSample = "Short copy"; }},
        {34, [](V& v) { v.cachedSeconds = 1.0; }},
        {39, [](V& v) { v.longPreview.lines = 4; }},
        {39, [](V& v) { v.longPreview.truncated = false; }},
        {39, [](V& v) { v.longPreview.height = 150; }},
        {41, [](V& v) { v.shortPreview.lines = 3; }},
        {41, [](V& v) { v.shortPreviewTruncatedAgain = true; }},  // stale overflow state
        {42, [](V& v) { v.cardWidth = 1'800; }},
    };
    const Rows<V>& rows = stressRows();
    // Pinning the numbers makes an added or dropped row fail here until the list is changed.
    EXPECT_EQ(rows.numbers(), (std::vector<int>{13, 14, 15, 19, 20, 26, 27, 29, 30, 34, 39, 41, 42}));
    for (const Row<V>& row : rows.rows()) {
        SCOPED_TRACE("check " + std::to_string(row.number));
        // The untouched values have to pass first, or a later throw would not prove that the fault
        // was noticed.
        EXPECT_NO_THROW(rows.check(row.number, stressHolding()));
        EXPECT_EQ(faults.count(row.number) > 0, true) << "no counterexample";
    }
    for (const auto& [number, fault] : faults) {
        SCOPED_TRACE("check " + std::to_string(number));
        V broken = stressHolding();
        fault(broken);
        try {
            rows.check(number, broken);
            ADD_FAILURE() << "the counterexample passed";
        } catch (const Error& error) {
            // The code must equal the check's number, so an error from elsewhere does not count as
            // a rejection.
            EXPECT_EQ(error.code(), number);
            EXPECT_NE(error.description().find(" (StudioChecks:" + std::to_string(number) + ")"),
                      std::string::npos);
        }
    }
}

TEST(StudioChecksStress, TimingLineHasThreeDecimals) {
    // All three arguments are seconds: 0.0004 rounds to 0.000, 1.23456 to 1.235, and 12 is padded
    // to 12.000.
    EXPECT_EQ(stressLine(0.0004, 1.23456, 12),
              "STRESS TEXT: 200,000 characters, width scan 0.000s, full board 1.235s, 20 cached reads "
              "12.000s");
}

}  // namespace StudioChecksStressTests
