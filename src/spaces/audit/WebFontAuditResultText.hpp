#pragma once
#include <optional>
#include <string>
#include <vector>

#include "spaces/audit/WebFontAuditRecords.hpp"

// The texts of the audit sheet's results: the summary cards, the style cards' asset status,
// desktop line and detail blocks, and the comparison rows. Pure functions of the report.
namespace glyphmere::WebFontAuditResultText {

inline constexpr const char* styleHeading = "Style details";
inline constexpr const char* emptySelection = "Select at least one style used by the chosen canvases.";
inline constexpr const char* comparisonHeading =
    "Variable and chosen static styles with exact compatible assets";

// How a text is coloured.
enum class Tone { secondary, good, warning };

struct Card {
    std::string title;
    std::string value;
    std::string detail;
    bool operator==(const Card&) const = default;
};
// "Known WOFF2", "Styles", "Excludable vs typeboard" and "Fallback reflow", in that order.
std::vector<Card> summaryCards(const WebFontAuditReport& report);

// The asset status at a style card's right: with an asset its amount and the green label
// "Exact"; otherwise an orange text.
struct AssetStatus {
    std::string text;
    std::optional<std::string> exactLabel;
    Tone tone = Tone::warning;
    bool operator==(const AssetStatus&) const = default;
};
AssetStatus assetStatus(const WebFontStyleAudit& row);

// "<family>, <style>".
std::string cardTitle(const WebFontStyleAudit& row);
// The desktop source line, only for a style without an asset whose desktop file size is known.
std::optional<std::string> desktopSourceLine(const WebFontStyleAudit& row);

// A titled block of lines joined with line feeds.
struct Detail {
    std::string title;
    std::string text;
    bool operator==(const Detail&) const = default;
};
Detail pageUse(const WebFontStyleAudit& row);
Detail coverage(const WebFontStyleAudit& row);
Detail fallback(const WebFontStyleAudit& row);

// "é U+00E9".
std::string scalarLabel(char32_t scalar);

struct ComparisonRow {
    std::string family;
    std::string variable;  // "Variable <bytes>"
    std::string statics;   // "<count> static <bytes>"
    std::string verdict;   // "Variable saves …" or "Static saves …"
    Tone tone = Tone::good;
    bool operator==(const ComparisonRow&) const = default;
};
ComparisonRow comparisonRow(const WebFontComparison& comparison);

}  // namespace glyphmere::WebFontAuditResultText
