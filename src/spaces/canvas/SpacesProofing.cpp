/*
 * Measures colours and text for proofing. Hex strings are parsed to colours, turned into
 * luminances and compared as a contrast ratio, while translucent colours can first be flattened
 * with the compositing function, since luminance ignores alpha. All functions are stateless.
 */
#include "spaces/canvas/SpacesProofing.hpp"

#include <algorithm>
#include <cmath>

#include "spaces/document/SpacesText.hpp"

namespace glyphmere::SpacesProofing {
namespace {

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::optional<Color> sixDigits(std::string_view text) {
    // Exactly six digits, so a leading # is refused; FF8000 gives 1, about 0.502 and 0.
    if (text.size() != 6) return std::nullopt;
    unsigned value = 0;
    for (char ch : text) {
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + unsigned(digit);
    }
    return Color{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1};
}

}  // namespace

double luminance(const Color& color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrastRatio(double a, double b) {
    // Sorting the two makes the argument order irrelevant; black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::optional<double> contrastRatio(std::string_view ink, std::string_view paper) {
    auto a = sixDigits(ink), b = sixDigits(paper);
    if (!a || !b) return std::nullopt;
    return contrastRatio(luminance(*a), luminance(*b));
}

Color composited(const Color& source, const Color& destination) {
    double a = source.alpha, b = destination.alpha;
    double alpha = a + b * (1 - a);
    // Two fully transparent colours would divide by zero below, so they yield opaque white.
    if (alpha <= 0) return {1, 1, 1, 1};
    // Weights each colour by its share of the coverage: black at 0.5 over opaque white gives 0.5,
    // with alpha 1.
    auto mix = [&](double s, double d) { return (s * a + d * b * (1 - a)) / alpha; };
    return {mix(source.red, destination.red), mix(source.green, destination.green),
            mix(source.blue, destination.blue), alpha};
}

std::size_t longestLine(std::string_view text) {
    std::size_t longest = 0, start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        longest = std::max(longest, SpacesText::characterCount(line));
        // Checked after measuring, so the last line counts without a newline; empty text is one
        // empty line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return longest;
}

}  // namespace glyphmere::SpacesProofing
