#pragma once
#include <optional>
#include <string>
#include <vector>

#include "spaces/export/DeveloperHandoff.hpp"

// The generators of the handoff package's files, over one export's values.
namespace glyphmere::DeveloperHandoff::Files {

// What the installed face of an asset reports at 1000 points.
struct AssetMetrics {
    double ascent = 0;
    double capHeight = 0;
    double descent = 0;  // positive below the baseline
    double lineGap = 0;
    double xHeight = 0;
};

struct Input {
    std::string title;
    CopyOnWriteVector<TypeBoard> boards;
    std::vector<Entry> entries;
    std::vector<ResolvedStyle> styles;  // one per entry
    FontAssets assets;
    std::vector<std::vector<AssetAxis>> axes;          // one per asset
    std::vector<std::optional<AssetMetrics>> metrics;  // one per asset; none without a face
};

std::string styleSheet(const Input& input);
std::string tailwindTheme(const Input& input);
std::string tailwindConfig(const Input& input);
std::string tokens(const Input& input);
std::string fontManifest(const Input& input);
std::string swiftSource(const Input& input);
std::string kotlinSource(const Input& input);
// The specimen embeds the style sheet, each web-font rule trying the installed face first.
std::string specimen(const Input& input, const std::string& styleSheet);
std::string preload(const Input& input);
std::string readme(const Input& input);

}  // namespace glyphmere::DeveloperHandoff::Files
