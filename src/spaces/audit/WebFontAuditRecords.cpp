/*
 * Decides whether a face can serve a requested style and gives files the identity by which the
 * audit merges them. The remaining functions convert coverage sources to and from their names and
 * derive small report values. None of them touches the file system.
 */
#include "spaces/audit/WebFontAuditRecords.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glyphmere {

namespace {

// A static 400 face serves requests from 375 to 425.
constexpr int staticWeightTolerance = 25;

constexpr std::pair<WebFontCoverageSource, std::string_view> coverageSourceNames[] = {
    {WebFontCoverageSource::exactWebAsset, "Exact WOFF2"},
    {WebFontCoverageSource::desktopSource, "Desktop source only"},
    {WebFontCoverageSource::unavailable, "Unavailable"},
};

}  // namespace

bool WebFontAssetFace::covers(int requestedWeight, bool requestedItalic,
                              const std::map<std::int64_t, double>& axes) const {
    const auto& ranges = axisRanges;
    auto range = [&](std::int64_t tag) -> const WebAxisRange* {
        auto found = ranges.find(tag);
        return found == ranges.end() ? nullptr : &found->second;
    };

    if (const WebAxisRange* wght = range(WebFontAxis::weight)) {
        if (!wght->contains(static_cast<double>(requestedWeight))) return false;
    } else if (std::abs(weight - requestedWeight) > staticWeightTolerance) {
        return false;
    }

    // Only an axis can bridge a difference in slope, and ital is asked before slnt. A slnt range
    // of -10 to 0 serves both: it leaves 0 for italic and contains 0 for upright.
    if (requestedItalic != italic) {
        if (ranges.empty()) return false;
        if (const WebAxisRange* ital = range(WebFontAxis::italic)) {
            if (!ital->contains(requestedItalic ? 1.0 : 0.0)) return false;
        } else if (const WebAxisRange* slnt = range(WebFontAxis::slant)) {
            if (requestedItalic ? !(slnt->minimum < 0 || slnt->maximum > 0) : !slnt->contains(0))
                return false;
        } else {
            return false;
        }
    }

    // An axis the face lacks is refused whatever its value, except wght near the fixed weight: 420
    // passes on a 400 face, 430 does not.
    for (const auto& [tag, value] : axes) {
        if (!std::isfinite(value)) return false;
        if (const WebAxisRange* axis = range(tag)) {
            if (!axis->contains(value)) return false;
        } else if (tag != WebFontAxis::weight || std::fabs(value - weight) > staticWeightTolerance) {
            return false;
        }
    }
    return true;
}

// Works on the text of the path alone: "a/./b/../c.woff2" becomes "a/c.woff2", but links are not
// resolved. A lone "/" is kept.
std::string WebFontAsset::id() const {
    std::string path = url.lexically_normal().generic_string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string WebFontAsset::fileName() const {
    return url.filename().string();
}

// The views point at string literals and stay valid; a value outside the table gives an empty one.
std::string_view rawName(WebFontCoverageSource source) {
    for (const auto& [value, name] : coverageSourceNames)
        if (value == source) return name;
    return {};
}

std::optional<WebFontCoverageSource> webFontCoverageSourceFromRawName(std::string_view name) {
    for (const auto& [value, stored] : coverageSourceNames)
        if (stored == name) return value;
    return std::nullopt;
}

double WebFallbackImpact::xHeightDelta() const {
    return (fallbackXHeight - primaryXHeight) / std::max(primaryXHeight, 0.01);
}

const WebFontAuditReport& WebFontAuditReport::empty() {
    static const WebFontAuditReport report;
    return report;
}

}  // namespace glyphmere
