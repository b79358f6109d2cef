#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/preview/FontPreview.hpp"

namespace glyphmere {

// The waterfall of the inspector: one text in one face at nine sizes, largest last.
namespace Waterfall {

inline constexpr std::array<double, 9> sizes = {10, 12, 14, 18, 24, 36, 48, 72, 96};

// "10 pt" … "96 pt".
std::string label(double size);

struct Row {
    std::string label;
    FontPreview preview;
};
// One row per size: the face's preview, wrapping, with the axes and features.
std::vector<Row> rows(const std::string& faceName, const std::string& text,
                      const std::map<std::uint32_t, double>& axes,
                      const std::map<std::string, int>& features);

}  // namespace Waterfall
}  // namespace glyphmere
