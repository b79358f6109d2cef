#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {

class Font;

// Facts read once from a face's own tables when the catalogue is scanned.
struct FontFacts {
    int weight = 400;
    bool italic = false;
    int glyphCount = 0;
    std::string foundry;
    std::vector<std::string> features;
    int widthClass = 5;
    double xHeightRatio = 0;
    double capHeightRatio = 0;
    double ascenderRatio = 0;
    double descenderRatio = 0;
    double averageAdvanceRatio = 0;
    std::vector<std::uint8_t> panose;
    bool variable = false;
    bool color = false;
    bool bitmap = false;
    bool monospace = false;

    static FontFacts read(const Font& font);

    // PANOSE contrast (byte 4) of a Latin text face when it says something (2 or more).
    std::optional<int> panoseContrast() const;
    bool panoseIndicatesHighContrast() const;

    bool operator==(const FontFacts&) const = default;
};

// The pieces of the facts that come from the OS/2 table alone.
struct FontFactsOS2 {
    int weight = 400;
    int widthClass = 5;
    std::vector<std::uint8_t> panose;
    bool operator==(const FontFactsOS2&) const = default;
};
// From the bytes of an OS/2 table, or nothing when the font has none.
FontFactsOS2 readOS2Facts(const std::optional<std::string>& table);

}  // namespace glyphmere
