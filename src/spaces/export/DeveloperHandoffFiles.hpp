#pragma once
#include <map>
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

// What the specimen's own font check measures of an entry: characters its face has, drawn at
// the entry's coordinates without kerning, ligatures or contextual forms.
struct Probe {
    std::string family;  // the face's family as the system lists it
    std::string text;
    double width = 0;                           // in em
    std::map<std::string, double> coordinates;  // of a variable face, by tag; empty for a static one
    bool operator==(const Probe&) const = default;
};

struct Input {
    std::string title;
    CopyOnWriteVector<TypeBoard> boards;
    std::vector<Entry> entries;
    std::vector<ResolvedStyle> styles;  // one per entry
    FontAssets assets;
    std::vector<std::vector<AssetAxis>> axes;          // one per asset
    std::vector<std::optional<AssetMetrics>> metrics;  // one per asset; none without a face
    // One per asset: the local() names by which browsers find its face (TextEngine::localNames).
    std::vector<std::vector<std::string>> localNames;
    std::vector<std::optional<Probe>> probes;  // one per entry; none without a face to measure
};

std::string styleSheet(const Input& input);
std::string tailwindTheme(const Input& input);
std::string tailwindConfig(const Input& input);
std::string tokens(const Input& input);
std::string fontManifest(const Input& input);
std::string swiftSource(const Input& input);
std::string kotlinSource(const Input& input);
// The specimen embeds the style sheet, each web-font rule trying first the names by which
// browsers find the installed face and each installed entry's family falling back to the
// face's system family (a variable face is found by family, weight and style, then drawn at
// its coordinates), and checks with a script which entries the browser draws as exported.
std::string specimen(const Input& input, const std::string& styleSheet);
std::string preload(const Input& input);
std::string readme(const Input& input);

}  // namespace glyphmere::DeveloperHandoff::Files
