#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/audit/WebFontAuditRecords.hpp"

// The rules and texts of the web font audit sheet around its results: its size, the status
// messages of scans and folder changes, and the rows of the licensed folder list.
namespace glyphmere::WebFontAuditSheetRules {

inline constexpr const char* title = "What will this typography cost my page?";
inline constexpr const char* subtitle =
    "Exact web assets, character coverage, and fallback reflow for the canvases you choose.";
inline constexpr const char* canvasesCaption = "Canvases to test";
inline constexpr const char* stylesCaption = "Styles to load";
inline constexpr const char* assetsCaption = "Licensed web assets";
inline constexpr const char* noFolderNotice =
    "No web-asset folder added. Installed WOFF2 sources are detected automatically; other selected styles "
    "will be marked missing.";
inline constexpr const char* renewalDetail = "Access needs renewal";
inline constexpr const char* note =
    "Exact transfer totals require the licensed WOFF2 files your site will ship. Desktop TTF/OTF sizes are "
    "shown only as source context and never converted into fake WOFF2 numbers. Fallback measurements are a "
    "local Pango reflow proxy, not Web Vitals CLS; browsers may shape and resolve system fallbacks "
    "differently. Coverage does not prove shaping or regional-form support. Subsetting opportunities show "
    "glyph utilization, while exact byte savings require a real subset build.";
inline constexpr const char* panelTitle = "Add licensed WOFF2 folder";
inline constexpr const char* panelPrompt = "Use folder";
inline constexpr const char* panelMessage =
    "Glyphmere reads exact WOFF2 sizes and metadata. It does not copy, register, convert, or upload these "
    "assets.";
inline constexpr const char* copiedMessage = "Web-font report copied";
inline constexpr const char* removedMessage = "Removed web-asset folder";
inline constexpr const char* rememberFailurePrefix = "Could not remember that folder: ";

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};
// The sheet's size from the screen's visible area: width − 80 held within 680…980, height
// − 100 within 560…780; 980 × 780 without a screen.
Size sheetSize(std::optional<Size> visibleArea);

// The last path component of a stored folder path ("/a/b/" gives "b").
std::string displayName(const std::string& path);
// The display names of the stored paths, each once, in code-point order.
std::vector<std::string> sortedNames(const std::set<std::string>& paths);

// Shown when a scan starts: "Reading WOFF2 metadata…", or the renewal hint.
std::string scanStartMessage(const std::set<std::string>& failedPaths);
// Shown when a scan's result is applied.
std::string scanResultMessage(std::size_t assetCount, const std::set<std::string>& failedPaths);
// Shown after a folder was added, until its scan completes.
std::string folderLoadedMessage(const std::string& folderName);

// The assets in a stored folder: file path below "<path>/" or containing folder equal to it.
std::int64_t folderAssetCount(const std::vector<WebFontAsset>& assets, const std::string& path);
// "<count> WOFF2 files" (no singular form).
std::string folderAssetText(std::int64_t count);

// One row of the licensed folder list.
struct FolderRow {
    std::string path;
    std::string name;
    bool needsRenewal = false;
    std::string detail;  // the asset count text, or "Access needs renewal"
    bool operator==(const FolderRow&) const = default;
};
// One row per stored path, in stored order; a folder needs renewal when its own path failed.
std::vector<FolderRow> folderRows(const std::optional<std::vector<std::string>>& folders,
                                  const std::vector<WebFontAsset>& assets,
                                  const std::set<std::string>& failedPaths);

// The distinct font names of the uses, in code-point order.
std::vector<std::string> fontNames(const std::vector<WebFontUse>& uses);

}  // namespace glyphmere::WebFontAuditSheetRules
