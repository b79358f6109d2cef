#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "spaces/checks/StudioChecks.hpp"

// The long-text stress entry: the minimum frame width of a 200,000-character paragraph, the
// plan of an editorial canvas carrying it (with the plan cache) and the Library preview's
// line limit and card width, each within its time budget.
namespace glyphmere::StudioChecks {

// One layout of the Library preview.
struct StressPreviewLines {
    std::size_t lines = 0;
    bool truncated = false;
    double height = 0;
};

// The Library preview the entry drives, built by the host: "Helvetica" at 26 points, wrapping,
// at most 3 lines.
struct StressPreview {
    std::function<void(const std::string& text)> setText;
    std::function<StressPreviewLines(double width)> layout;
    std::function<double(const std::string& text, double size, double available)> cardWidth;
};

// What the entry measured, filled in check order.
struct StressValues {
    double indentedToken = 0, indentedTokenExpected = 0;            // 13
    double crlfParagraph = 0, crlfParagraphExpected = 0;            // 14
    double separatorParagraph = 0, separatorParagraphExpected = 0;  // 15
    double longWidth = 0, longWidthExpected = 0;                    // 19
    double widthScanSeconds = 0;                                    // 20
    std::size_t planElements = 0;                                   // 26
    double planWidth = 0, planHeight = 0;
    double boardSeconds = 0;                            // 27
    std::vector<std::optional<std::string>> bodyTexts;  // 29
    std::string bodyText;
    std::string shortSample;          // 30
    double cachedSeconds = 0;         // 34
    StressPreviewLines longPreview;   // 39
    StressPreviewLines shortPreview;  // 41
    bool shortPreviewTruncatedAgain = true;
    double cardWidth = 0;  // 42
};

const Rows<StressValues>& stressRows();

// "STRESS TEXT: 200,000 characters, width scan …s, full board …s, 20 cached reads …s".
std::string stressLine(double widthScanSeconds, double boardSeconds, double cachedSeconds);

// Runs the checks in order and prints the timing line on out once checks 13 to 34 hold.
// Throws the first failure; nothing is written to disk.
void stress(const StressPreview& preview, std::ostream& out);
void stress(const StressPreview& preview);

}  // namespace glyphmere::StudioChecks
