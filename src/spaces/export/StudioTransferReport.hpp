#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// The preflight text of an export: what it covers, the fonts it references and which this
// machine lacks, the image layers the format leaves out and whether it is blocked. Every
// property is computed anew from the canvases (plans from CanvasPlanCache) on each read.
struct StudioTransferReport {
    enum class Format {
        spaceJSON,
        developerHandoff,
        previewPDF,
        figma,
        typographySummary,
        typeSystemPDF,
        adobeBuilder
    };

    static constexpr std::size_t maximumAdobeCanvases = 100;

    Format format = Format::spaceJSON;
    std::string scope;
    std::vector<TypeDirection> directions;
    std::set<std::string> availableFonts;

    static const char* title(Format format);
    static bool omitsArtwork(Format format);
    static const char* limitation(Format format);

    std::set<std::string> referencedFonts() const;
    std::vector<std::string> missingFonts() const;  // ascending
    std::size_t artworkCount() const;
    std::size_t omittedArtworkCount() const;
    std::optional<std::string> blockingReason() const;
    std::string detail() const;

    bool operator==(const StudioTransferReport&) const = default;
};

inline constexpr std::array<StudioTransferReport::Format, 7> allTransferFormats = {
    StudioTransferReport::Format::spaceJSON,         StudioTransferReport::Format::developerHandoff,
    StudioTransferReport::Format::previewPDF,        StudioTransferReport::Format::figma,
    StudioTransferReport::Format::typographySummary, StudioTransferReport::Format::typeSystemPDF,
    StudioTransferReport::Format::adobeBuilder};

namespace StudioReportText {
// "a, b, … h and 2 more": at most 8 names, then how many are left out.
std::string firstEight(const std::vector<std::string>& names);
}  // namespace StudioReportText

}  // namespace glyphmere
