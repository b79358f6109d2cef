/*
 * Renders the whole audit report as plain text that can be read without the sheet. text() collects
 * lines in a vector and joins them with line feeds; each style row goes through appendRow, which
 * takes its wording from status and coveragePhrase. The WebFontAuditFormat functions turn amounts,
 * fractions and differences into strings, and the result cards call them too, so a change here
 * shows in both places. Nothing is kept between calls.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/NumberFormat.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"

namespace glyphmere {

namespace {

// Compared with the raw byte count before rounding, so 999,999 bytes still takes the kilobyte path
// and rounds to a count of 1000.
constexpr std::int64_t megabyteThreshold = 1'000'000;
constexpr const char* emDash = "\u2014";
constexpr const char* minusSign = "\u2212";

// A magnitude in whole kilobytes, never "0 KB" for something that holds a byte.
std::string kilobytes(unsigned long long magnitude) {
    // Adding 500 makes the integer division round to the nearest thousand: 1,499 gives 1 and 1,500
    // gives 2. A size of 1 to 499 comes out as 0 and is lifted to 1 below.
    unsigned long long count = (magnitude + 500) / 1000;
    if (count == 0 && magnitude > 0) count = 1;
    return NumberFormat::integer(static_cast<long long>(count)) + " KB";
}

unsigned long long magnitudeOf(std::int64_t value) {
    // The negation happens after the conversion to unsigned, because the smallest int64 value has
    // no positive signed counterpart and negating it directly would overflow.
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

std::string joined(const std::vector<std::string>& names, const char* separator) {
    std::string result;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) result += separator;
        result += names[i];
    }
    return result;
}

std::string count(long long value) {
    return NumberFormat::integer(value);
}

// The order of the tests decides the wording. A matched asset wins over everything, and the
// page-character case precedes the general incompatible one so that a row with both flags gets the
// more specific text. A single candidate without an asset falls through to the flags and then to
// "missing".
std::string status(const WebFontStyleAudit& row) {
    if (row.asset)
        return WebFontAuditFormat::bytes(row.asset->byteCount) + " exact WOFF2 (" + row.asset->fileName() +
               ")";
    if (row.assetCandidateCount >= 2)
        return "WOFF2 ambiguous (" + count(row.assetCandidateCount) + " matches)";
    if (row.assetDrawsNoPageCharacter) return "WOFF2 incompatible: draws none of the page's characters";
    if (row.assetIncompatible) return "WOFF2 incompatible with the selected instance";
    return "WOFF2 missing";
}

std::string coveragePhrase(const WebFontStyleAudit& row) {
    // Tested first, since an empty missingCharacters would otherwise read as full coverage even
    // though no source was there to check.
    if (row.coverageSource == WebFontCoverageSource::unavailable) return "not available";
    if (!row.missingCharacters.empty())
        return count(static_cast<long long>(row.missingCharacters.size())) + " page characters missing";
    return "all page characters present";
}

void appendRow(std::vector<std::string>& lines, const WebFontStyleAudit& row) {
    lines.push_back(row.family + " " + emDash + " " + row.styleName + " [" + row.postScriptName + "]");
    lines.push_back("  " + status(row) + "; " + count(row.usedCharacterCount) +
                    " unique page characters; scripts: " +
                    (row.scriptsUsed.empty() ? std::string("none detected") : joined(row.scriptsUsed, ", ")));
    lines.push_back("  Coverage [" + std::string(rawName(row.coverageSource)) + "]: " + coveragePhrase(row) +
                    "; subsetting opportunity: " + row.subsetOpportunity);
    const WebFallbackImpact& fallback = row.fallback;
    // The deltas are printed only when a measurement exists; otherwise the note takes their place,
    // so the row keeps its four lines.
    if (fallback.available) {
        lines.push_back("  Fallback " + fallback.fallbackName + ": x-height " +
                        WebFontAuditFormat::percent(fallback.xHeightDelta()) + "; max width " +
                        WebFontAuditFormat::percent(fallback.maxWidthDelta) + "; lines " +
                        WebFontAuditFormat::signedInteger(fallback.maxLineDelta));
    } else {
        lines.push_back("  Fallback reflow unavailable: " + fallback.note);
    }
}

}  // namespace

namespace WebFontAuditFormat {

std::string bytes(std::int64_t amount) {
    // A negative amount stays in kilobytes whatever its size and takes an ASCII hyphen, unlike
    // signedBytes.
    if (amount < 0) return "-" + kilobytes(magnitudeOf(amount));
    if (amount < megabyteThreshold) return kilobytes(static_cast<unsigned long long>(amount));
    return NumberFormat::byteCount(static_cast<unsigned long long>(amount));
}

std::string percent(double fraction) {
    double value = fraction * 100;
    // NaN and infinity become a plain 0, which prints as "+0.0%".
    if (!std::isfinite(value)) value = 0;
    // The digits are made from the absolute value, so the sign added below is the only one: 0.125
    // gives "+12.5%".
    std::string digits = NumberFormat::fixed(std::fabs(value), 1);
    // The sign follows the rounded value's sign bit as printf's "%+" does: -0.04 reads "-0.0".
    return (std::signbit(value) ? "-" : "+") + digits + "%";
}

std::string signedInteger(long long value) {
    // Only a positive value gets its sign here. Zero stays bare, and a negative value's sign is
    // left to NumberFormat::integer.
    return (value > 0 ? "+" : "") + NumberFormat::integer(value);
}

std::string signedBytes(std::int64_t difference) {
    // Without this return zero would fail the test for a positive difference below and be shown
    // with a minus sign.
    if (difference == 0) return "0 KB";
    const unsigned long long magnitude = magnitudeOf(difference);
    // The magnitude is tested, not the signed difference, so savings and increases change units at
    // the same size.
    const std::string amount = magnitude < static_cast<unsigned long long>(megabyteThreshold)
                                   ? kilobytes(magnitude)
                                   : NumberFormat::byteCount(magnitude);
    return (difference > 0 ? "+" : minusSign) + amount;
}

}  // namespace WebFontAuditFormat

std::string WebFontAuditReport::text() const {
    std::vector<std::string> lines;
    lines.push_back("What will this typography cost my page?");
    lines.push_back("");
    lines.push_back("Selected canvases: " + count(canvasCount));
    lines.push_back("Known WOFF2 transfer: " + WebFontAuditFormat::bytes(knownBytes));
    // Each of the three asset lists is left out when empty, so no heading stands without names.
    if (!missingAssetNames.empty())
        lines.push_back("Missing WOFF2 assets: " + joined(missingAssetNames, ", "));
    if (!ambiguousAssetNames.empty())
        lines.push_back("Ambiguous WOFF2 assets (remove duplicates or narrow the asset folder): " +
                        joined(ambiguousAssetNames, ", "));
    if (!incompatibleAssetNames.empty())
        lines.push_back("Incompatible WOFF2 assets (selected axes or style are outside the file): " +
                        joined(incompatibleAssetNames, ", "));
    if (excludedBytes > 0)
        lines.push_back(
            "Savings when excluded styles are not loaded: " + WebFontAuditFormat::bytes(excludedBytes) +
            " across " + count(excludedAssetCount) + " asset(s)");
    lines.push_back("");
    for (const WebFontStyleAudit& row : rows) appendRow(lines, row);
    // The blank line and heading belong to the comparisons and appear only with them.
    if (!comparisons.empty()) {
        lines.push_back("");
        lines.push_back("Variable versus static WOFF2 assets");
        for (const WebFontComparison& comparison : comparisons) {
            // The delta keeps its sign here; comparisonRow words a delta of zero or more as the
            // variable file saving bytes.
            lines.push_back(comparison.family + ": " + comparison.variableFile + " " +
                            WebFontAuditFormat::bytes(comparison.variableBytes) + " vs " +
                            count(comparison.staticCount) + " static assets " +
                            WebFontAuditFormat::bytes(comparison.staticBytes) + "; delta " +
                            WebFontAuditFormat::signedBytes(comparison.delta()));
        }
    }
    lines.push_back("");
    lines.push_back(
        "Measurements use the exact supplied WOFF2 bytes. Fallback reflow is a local Pango proxy, not "
        "browser CLS. "
        "Coverage does not guarantee shaping. Subsetting byte savings require a real subset build and are "
        "not "
        "fabricated from glyph percentages.");
    // The separator goes between lines only, so the text ends without a line feed.
    return joined(lines, "\n");
}

}  // namespace glyphmere
