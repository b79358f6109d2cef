#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "library/preview/FontPreview.hpp"

namespace glyphmere {

struct ProState;

// A face's stored axes and features from the advanced settings, as preview settings
// (empty when the face has none).
std::map<std::uint32_t, double> storedAxes(const ProState& pro, const std::string& face);
std::map<std::string, int> storedFeatures(const ProState& pro, const std::string& face);

// The same text in two faces on one shared first baseline: the reference in cyan underneath,
// the candidate in orange on top at opacity 0.65. The host stacks the two layers top-left
// aligned over the whole width, at least minimumHeight() tall.
struct OverlayPreview {
    std::string text;
    std::string candidate;
    std::string reference;
    double size = 0;
    const ProState* pro = nullptr;  // the per-face axis and feature settings
    std::optional<double> baseline;
    std::optional<int> maximumLines;

    static constexpr double candidateOpacity = 0.65;
    static Color referenceInk();
    static Color candidateInk();

    // `baseline`, else ceil(the larger ascender of the two faces) + 4.
    double firstBaseline() const;
    FontPreview referenceLayer() const;
    FontPreview candidateLayer() const;
    double minimumHeight() const { return 1.5 * size; }

    // A face's ascent at `size` with its stored settings applied.
    double ascender(const std::string& face) const;

private:
    FontPreview layer(const std::string& face, const Color& ink) const;
};

}  // namespace glyphmere
