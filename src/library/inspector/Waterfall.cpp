/*
 * Pairs each listed size, in order, with its text label and a preview filled in with the same
 * face, text, axes and features, so the rows differ in size alone.
 */
#include "library/inspector/Waterfall.hpp"

#include "platform/NumberFormat.hpp"

namespace glyphmere::Waterfall {

std::string label(double size) {
    // The cast drops a fraction, so 10.5 would read as 10 pt.
    return NumberFormat::integer(static_cast<long long>(size)) + " pt";
}

std::vector<Row> rows(const std::string& faceName, const std::string& text,
                      const std::map<std::uint32_t, double>& axes,
                      const std::map<std::string, int>& features) {
    std::vector<Row> result;
    for (double size : sizes) {
        FontPreview preview;
        preview.text = text;
        preview.name = faceName;
        preview.size = size;
        preview.wraps = true;
        preview.variations = axes;
        preview.features = features;
        result.push_back({label(size), std::move(preview)});
    }
    return result;
}

}  // namespace glyphmere::Waterfall
