/*
 * Words the audit's results for display: summary cards from the whole report, and status, title
 * and detail blocks from one style row or one comparison at a time. Amounts and percentages go
 * through WebFontAuditFormat, so they match the copied text report. Missing measurements become
 * words or an absent optional instead of a zero, which would look like a real result.
 */
#include "spaces/audit/WebFontAuditResultText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/NumberFormat.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere::WebFontAuditResultText {

namespace {

std::string count(long long value) {
    return NumberFormat::integer(value);
}

// Only exactly 1 takes the singular, so zero reads "0 settings".
std::string counted(long long value, const char* one, const char* many) {
    return count(value) + " " + (value == 1 ? one : many);
}

// The empty argument is the whole text for an empty list, which lets each caller choose its own
// word, such as "none detected" or "none".
std::string joined(const std::vector<std::string>& items, const char* empty) {
    if (items.empty()) return empty;
    std::string result;
    for (const std::string& item : items) {
        if (!result.empty()) result += ", ";
        result += item;
    }
    return result;
}

// The pattern must consume exactly one double. The buffer holds 63 characters and a terminator;
// snprintf cuts longer output off there.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

std::vector<Card> summaryCards(const WebFontAuditReport& report) {
    std::vector<Card> cards;
    // The sum only chooses the wording. With 2 missing, 0 ambiguous and 1 incompatible, all three
    // counts are shown, the zero included.
    const std::size_t problems = report.missingAssetNames.size() + report.ambiguousAssetNames.size() +
                                 report.incompatibleAssetNames.size();
    cards.push_back(
        {"Known WOFF2", WebFontAuditFormat::bytes(report.knownBytes),
         problems == 0
             ? std::string("Complete selected payload")
             : count(static_cast<long long>(report.missingAssetNames.size())) + " missing, " +
                   count(static_cast<long long>(report.ambiguousAssetNames.size())) + " ambiguous, " +
                   count(static_cast<long long>(report.incompatibleAssetNames.size())) + " incompatible"});
    const auto variable = std::count_if(report.rows.begin(), report.rows.end(),
                                        [](const WebFontStyleAudit& row) { return row.variable; });
    cards.push_back(
        {"Styles", count(static_cast<long long>(report.rows.size())), count(variable) + " variable"});
    // The detail depends on the number of excluded assets, not on their bytes.
    cards.push_back({"Excludable vs typeboard", WebFontAuditFormat::bytes(report.excludedBytes),
                     report.excludedAssetCount != 0 ? count(report.excludedAssetCount) + " mapped asset(s)"
                                                    : std::string("No unselected mapped assets")});
    // Stays empty until a row has a measurement, which keeps "Unavailable" apart from a measured
    // difference of zero, shown as "+0.0%".
    std::optional<double> largest;
    for (const WebFontStyleAudit& row : report.rows) {
        if (!row.fallback.available) continue;
        // The larger of width and height counts, without its direction: a width delta of -0.08 and
        // a height delta of 0.03 give 0.08, shown as "+8.0%".
        const double difference =
            std::max(std::abs(row.fallback.maxWidthDelta), std::abs(row.fallback.maxHeightDelta));
        largest = largest ? std::max(*largest, difference) : difference;
    }
    cards.push_back({"Fallback reflow",
                     largest ? WebFontAuditFormat::percent(*largest) : std::string("Unavailable"),
                     "largest local difference"});
    return cards;
}

// Tests in the same order as status() in the text report; keep the two in step, or the sheet and
// the copied report will disagree about a row that has several flags set.
AssetStatus assetStatus(const WebFontStyleAudit& row) {
    if (row.asset) return {WebFontAuditFormat::bytes(row.asset->byteCount) + " WOFF2", "Exact", Tone::good};
    if (row.assetCandidateCount >= 2)
        return {"WOFF2: " + count(row.assetCandidateCount) + " possible matches", std::nullopt,
                Tone::warning};
    if (row.assetDrawsNoPageCharacter)
        return {"WOFF2 incompatible: draws none of the page's characters", std::nullopt, Tone::warning};
    if (row.assetIncompatible)
        return {"WOFF2 incompatible with selected axes/style", std::nullopt, Tone::warning};
    return {"WOFF2 missing", std::nullopt, Tone::warning};
}

std::string cardTitle(const WebFontStyleAudit& row) {
    return row.family + ", " + row.styleName;
}

std::optional<std::string> desktopSourceLine(const WebFontStyleAudit& row) {
    if (row.asset || !row.desktopBytes) return std::nullopt;
    return "Desktop source: " + row.desktopFormat.value_or("font") + ", " +
           WebFontAuditFormat::bytes(*row.desktopBytes) + ". This is not counted as web transfer.";
}

Detail pageUse(const WebFontStyleAudit& row) {
    std::string characters = counted(row.usedCharacterCount, "unique character", "unique characters");
    // The glyph count is optional and is left out when unknown, rather than shown as zero.
    if (row.glyphCount) characters += ", " + counted(*row.glyphCount, "WOFF2 glyph", "WOFF2 glyphs");
    return {"Page use", counted(row.useCount, "text element", "text elements") + " across " +
                            counted(row.instanceCount, "setting", "settings") + "\n" + characters +
                            "\nSubsetting opportunity: " + row.subsetOpportunity};
}

std::string scalarLabel(char32_t scalar) {
    // Room for "U+", the at most eight hex digits of a 32-bit value and the terminator. Values are
    // padded to four digits, so the letter A reads "A U+0041", while larger scalars use five or
    // six.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(scalar));
    std::string label;
    Utf8Walk::append(label, scalar);
    return label + " " + code;
}

Detail coverage(const WebFontStyleAudit& row) {
    std::string first;
    // An unavailable source is handled before the list of missing characters, because an empty
    // list proves nothing without a source. The text then tells the user how to get one.
    if (row.coverageSource == WebFontCoverageSource::unavailable) {
        first = "Add one unambiguous WOFF2 asset or install the desktop face";
    } else if (!row.missingCharacters.empty()) {
        first = "Missing: ";
        // At most 12 characters are spelled out to keep the block short. The template argument is
        // explicit because size() and the literal have different types, from which std::min could
        // not deduce one.
        const std::size_t shown = std::min<std::size_t>(row.missingCharacters.size(), 12);
        for (std::size_t i = 0; i < shown; ++i) {
            if (i > 0) first += ", ";
            first += scalarLabel(row.missingCharacters[i]);
        }
    } else {
        first = "All required characters present";
    }
    return {"Coverage: " + std::string(rawName(row.coverageSource)),
            first + "\nPage scripts: " + joined(row.scriptsUsed, "none detected") +
                "\nBroad probes: " + joined(row.supportedSystems, "none")};
}

Detail fallback(const WebFontStyleAudit& row) {
    const WebFallbackImpact& impact = row.fallback;
    // Without a measurement the note is the whole block, and the title names no fallback font.
    if (!impact.available) return {"Fallback reflow", impact.note};
    std::string text = "x-height " + format("%.2f", impact.primaryXHeight) + " \u2192 " +
                       format("%.2f", impact.fallbackXHeight) + " (" +
                       WebFontAuditFormat::percent(impact.xHeightDelta()) + ")\nWidth " +
                       WebFontAuditFormat::percent(impact.maxWidthDelta) + ", height " +
                       WebFontAuditFormat::percent(impact.maxHeightDelta) + ", lines " +
                       WebFontAuditFormat::signedInteger(impact.maxLineDelta);
    // The button width is a difference in pixels, not a fraction, so it bypasses percent(); 4.5
    // reads "+4.5 px".
    if (impact.buttonWidthDelta) text += "\nButton width " + format("%+.1f px", *impact.buttonWidthDelta);
    // Gives only the number of characters the fallback lacks, not which ones.
    if (!impact.missingScalars.empty())
        text += "\nFallback misses " + count(static_cast<long long>(impact.missingScalars.size())) +
                " character(s); Pango may cascade";
    return {"Fallback: " + impact.fallbackName, text};
}

ComparisonRow comparisonRow(const WebFontComparison& comparison) {
    ComparisonRow row;
    row.family = comparison.family;
    row.variable = "Variable " + WebFontAuditFormat::bytes(comparison.variableBytes);
    row.statics =
        count(comparison.staticCount) + " static " + WebFontAuditFormat::bytes(comparison.staticBytes);
    const std::int64_t delta = comparison.delta();
    // A tie counts for the variable file and reads "Variable saves 0 KB" in the good tone.
    if (delta >= 0) {
        row.verdict = "Variable saves " + WebFontAuditFormat::bytes(delta);
        row.tone = Tone::good;
    } else {
        // Negated because the wording already names the winner: a delta of -120,000 reads "Static
        // saves 120 KB". The tone is secondary, as a smaller static set is a result and not a
        // problem.
        row.verdict = "Static saves " + WebFontAuditFormat::bytes(-delta);
        row.tone = Tone::secondary;
    }
    return row;
}

}  // namespace glyphmere::WebFontAuditResultText
