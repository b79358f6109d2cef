/*
 * Builds the audit sheet's size, status messages and folder rows from plain values, without
 * keeping state between calls. Stored folder paths are the keys throughout. They are compared as
 * exact text, and displayName() shortens them only for what the user reads. The scan messages pass
 * their failed paths through sortedNames() and joined(), while folderRows() combines the renewal
 * state with the count from folderAssetCount().
 */
#include "spaces/audit/WebFontAuditSheetRules.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/NumberFormat.hpp"

namespace glyphmere::WebFontAuditSheetRules {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string result;
    for (const std::string& name : names) {
        if (!result.empty()) result += ", ";
        result += name;
    }
    return result;
}

}  // namespace

Size sheetSize(std::optional<Size> visibleArea) {
    // A visible area of 900 × 700 gives 820 × 600. One of 600 × 500 gives the minimum 680 × 560,
    // which is larger than the area itself.
    if (!visibleArea) return {980, 780};
    return {std::clamp(visibleArea->width - 80, 680, 980), std::clamp(visibleArea->height - 100, 560, 780)};
}

std::string displayName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    // The trimming loop leaves one character, so "/" and "//" both give "/". A path without a
    // slash is its own name.
    if (slash == std::string::npos || trimmed.size() == 1) return trimmed;
    return trimmed.substr(slash + 1);
}

std::vector<std::string> sortedNames(const std::set<std::string>& paths) {
    // Folders that share a last component merge here: "/x/Web" and "/y/Web" give "Web" once.
    std::set<std::string> names;
    for (const std::string& path : paths) names.insert(displayName(path));
    return {names.begin(), names.end()};
}

std::string scanStartMessage(const std::set<std::string>& failedPaths) {
    if (failedPaths.empty()) return "Reading WOFF2 metadata\u2026";
    return "Reading available WOFF2 assets; renew access for " + joined(sortedNames(failedPaths));
}

std::string scanResultMessage(std::size_t assetCount, const std::set<std::string>& failedPaths) {
    std::string message = assetCount == 0
                              ? std::string("No exact WOFF2 assets found")
                              : "Read " + NumberFormat::integer(static_cast<long long>(assetCount)) +
                                    " exact WOFF2 asset" + (assetCount == 1 ? "" : "s");
    // The hint is independent of the count, so a scan that found nothing can still end with "No
    // exact WOFF2 assets found. Renew access for Web".
    if (!failedPaths.empty()) message += ". Renew access for " + joined(sortedNames(failedPaths));
    return message;
}

std::string folderLoadedMessage(const std::string& folderName) {
    return "Loaded exact WOFF2 metadata from " + folderName;
}

std::int64_t folderAssetCount(const std::vector<WebFontAsset>& assets, const std::string& path) {
    // The closing slash keeps sibling folders apart: "/a/Web" takes in "/a/Web/sub/x.woff2" but
    // not "/a/WebOld/x.woff2". The comparison is purely textual, so links and ".." are not
    // resolved.
    const std::string prefix = path + "/";
    return std::count_if(assets.begin(), assets.end(), [&](const WebFontAsset& asset) {
        const std::string file = asset.url.string();
        return file.compare(0, prefix.size(), prefix) == 0 || asset.url.parent_path().string() == path;
    });
}

std::string folderAssetText(std::int64_t count) {
    return NumberFormat::integer(count) + " WOFF2 files";
}

std::vector<FolderRow> folderRows(const std::optional<std::vector<std::string>>& folders,
                                  const std::vector<WebFontAsset>& assets,
                                  const std::set<std::string>& failedPaths) {
    std::vector<FolderRow> rows;
    if (!folders) return rows;
    for (const std::string& path : *folders) {
        FolderRow row;
        row.path = path;
        row.name = displayName(path);
        // The match uses the stored path, not the display name, so two folders both named "Web"
        // keep separate states. A failed folder shows the renewal text even if assets below it are
        // in the list.
        row.needsRenewal = failedPaths.contains(path);
        row.detail =
            row.needsRenewal ? std::string(renewalDetail) : folderAssetText(folderAssetCount(assets, path));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> fontNames(const std::vector<WebFontUse>& uses) {
    std::set<std::string> names;
    for (const WebFontUse& use : uses) names.insert(use.style.fontName);
    return {names.begin(), names.end()};
}

}  // namespace glyphmere::WebFontAuditSheetRules
