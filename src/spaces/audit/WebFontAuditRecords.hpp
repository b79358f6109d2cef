#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CharacterSet.hpp"
#include "spaces/document/CanvasElement.hpp"
#include "spaces/document/TypeStyle.hpp"

// The values of one web font audit run: the text uses found on canvases, the WOFF2 files
// and faces read, one row per PostScript name and the report that gathers them. Plain
// values, safe to copy between threads; nothing here is persisted.
namespace glyphmere {

// The four registered axis tags the audit names, as TypeStyle::axes keys.
namespace WebFontAxis {
inline constexpr std::int64_t weight = 2003265652;  // wght
inline constexpr std::int64_t width = 2003072104;   // wdth
inline constexpr std::int64_t italic = 1769234796;  // ital
inline constexpr std::int64_t slant = 1936486004;   // slnt
}  // namespace WebFontAxis

struct WebAxisRange {
    double minimum = 0;
    double maximum = 0;
    bool contains(double value) const { return minimum <= value && value <= maximum; }
    bool operator==(const WebAxisRange&) const = default;
};

// A writing system as the audit tests coverage against it: its shown name and the
// characters a face must hold to support it.
struct WebWritingSystem {
    std::string displayName;
    std::vector<char32_t> probe;
    bool operator==(const WebWritingSystem&) const = default;
};

// One installed face of the Library catalogue, as the audit reads it.
struct WebFontCatalogFace {
    std::string name;  // PostScript name
    std::string style;
    std::string originalFamily;
    int weight = 400;
    bool italic = false;
    bool monospace = false;
    std::optional<std::filesystem::path> url;
    CharacterSet coverage;
    std::vector<std::string> writingSystems;  // display names
    bool operator==(const WebFontCatalogFace&) const = default;
};

// One family of the Library catalogue, faces in catalogue order.
struct WebFontCatalogFamily {
    std::string name;
    bool serif = false;  // the automatic category is serif (not a user's override)
    std::vector<WebFontCatalogFace> faces;
    bool operator==(const WebFontCatalogFamily&) const = default;
};

// One rendered text element of a chosen canvas.
struct WebFontUse {
    std::string id;
    std::string canvasID;
    std::string canvas;
    TypeStyle style;
    std::string text;  // never empty
    double width = 0;  // canvas points
    CanvasTextKind kind = CanvasTextKind::text;
    bool operator==(const WebFontUse&) const = default;
};

// One face inside a WOFF2 file.
struct WebFontAssetFace {
    std::string postScriptName;
    std::string familyName;
    CharacterSet coverage;
    std::set<std::string> writingSystems;  // display names of the supported writing systems
    int glyphCount = 0;
    bool variable = false;
    int weight = 400;
    bool italic = false;
    std::map<std::int64_t, WebAxisRange> axisRanges = {};

    // Whether the face can render a weight, slant and set of axis values.
    bool covers(int requestedWeight, bool requestedItalic, const std::map<std::int64_t, double>& axes) const;
    bool operator==(const WebFontAssetFace&) const = default;
};

// One WOFF2 file.
struct WebFontAsset {
    std::filesystem::path url;
    std::int64_t byteCount = 0;
    std::vector<WebFontAssetFace> faces;

    // The standardized path: two assets with one id are the same file.
    std::string id() const;
    std::string fileName() const;
    bool operator==(const WebFontAsset&) const = default;
};

enum class WebFontCoverageSource { exactWebAsset, desktopSource, unavailable };
std::string_view rawName(WebFontCoverageSource source);
std::optional<WebFontCoverageSource> webFontCoverageSourceFromRawName(std::string_view name);

// How text reflows while a system fallback face stands in for the web font.
struct WebFallbackImpact {
    std::string fallbackName;
    bool available = false;
    std::string note;
    double primaryXHeight = 0;
    double fallbackXHeight = 0;
    double maxWidthDelta = 0;
    double maxHeightDelta = 0;
    int maxLineDelta = 0;
    std::optional<double> buttonWidthDelta;
    std::vector<char32_t> missingScalars;

    double xHeightDelta() const;
    bool operator==(const WebFallbackImpact&) const = default;
};

// The result row of one PostScript name of the audited scope.
struct WebFontStyleAudit {
    std::string postScriptName;
    std::string family;
    std::string sourceFamily;
    std::string styleName;
    int weight = 400;
    bool italic = false;
    int useCount = 0;
    int instanceCount = 0;
    std::optional<WebFontAsset> asset;
    std::optional<WebFontAssetFace> assetFace;
    int assetCandidateCount = 0;
    bool assetIncompatible = false;
    // The one matching file draws none of the page's characters (it is then incompatible).
    bool assetDrawsNoPageCharacter = false;
    std::optional<std::int64_t> desktopBytes;
    std::optional<std::string> desktopFormat;
    int usedCharacterCount = 0;
    std::vector<char32_t> missingCharacters;
    std::vector<std::string> scriptsUsed;
    std::vector<std::string> supportedSystems;
    WebFontCoverageSource coverageSource = WebFontCoverageSource::unavailable;
    std::optional<int> glyphCount;
    std::string subsetOpportunity;
    WebFallbackImpact fallback;
    bool variable = false;

    const std::string& id() const { return postScriptName; }
    bool operator==(const WebFontStyleAudit&) const = default;
};

// One variable WOFF2 file against the static files the same uses would need.
struct WebFontComparison {
    std::string family;
    std::string variableFile;
    std::int64_t variableBytes = 0;
    int staticCount = 0;
    std::int64_t staticBytes = 0;

    const std::string& id() const { return family; }
    std::int64_t delta() const { return staticBytes - variableBytes; }
    bool operator==(const WebFontComparison&) const = default;
};

// The result of one audit run.
struct WebFontAuditReport {
    std::vector<WebFontStyleAudit> rows;
    std::int64_t knownBytes = 0;
    std::vector<std::string> missingAssetNames;
    std::vector<std::string> ambiguousAssetNames;
    std::vector<std::string> incompatibleAssetNames;
    std::int64_t excludedBytes = 0;
    int excludedAssetCount = 0;
    std::vector<WebFontComparison> comparisons;
    int canvasCount = 0;

    // No rows, empty lists, every count 0.
    static const WebFontAuditReport& empty();
    // The plain-text report: lines joined with a line feed, none after the last. Names asset
    // files by their last path component only.
    std::string text() const;
    bool operator==(const WebFontAuditReport&) const = default;
};

// The number formats of the report text and the results.
namespace WebFontAuditFormat {
// Decimal units: whole kilobytes below 1,000,000 bytes, megabytes from there.
std::string bytes(std::int64_t count);
// "%+.1f%%" of the fraction × 100: 0.123 gives "+12.3%".
std::string percent(double fraction);
// "+2", "0", "-1".
std::string signedInteger(long long value);
// "0 KB" for 0, else "+" or "−" (U+2212) and bytes of the magnitude.
std::string signedBytes(std::int64_t difference);
}  // namespace WebFontAuditFormat

}  // namespace glyphmere
