#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include "letterform/document/VuveZirGlyph.hpp"

// A fixed linear model of letter widths: from the ink of the drawn H, O, n, o and p it
// predicts the widths of the other basic Latin letters. Widths and origins are in em.
namespace glyphmere::VuveZirWidthPrior {

inline constexpr const char* modelRevision = "width-v1-a93f2743d436";
// The 47 predicted letters: A to Z without H and O, then a to z without n, o and p.
inline constexpr const char* targetCharacters = "ABCDEFGIJKLMNPQRSTUVWXYZabcdefghijklmqrstuvwxyz";
inline constexpr int targetCount = 47;
inline constexpr int featureCount = 8;
// A feature this many standard deviations from its mean refuses the prediction.
inline constexpr double zLimit = 4;

// Per feature: ln(O.w/H.w), ln(n.w/H.w), ln(o.w/n.w), ln(p.w/n.w), ln(H.w/H.h), ln(n.h/H.h),
// ln(p.h/n.h), ln(O.h/H.h).
inline constexpr std::array<double, featureCount> featureMeans = {
    0.0697689674396, -0.166825429505, 0.0349768918773, 0.0476243291762,
    -0.238958115353, -0.273964816173, 0.309649395718,  0.0291448232176};
inline constexpr std::array<double, featureCount> featureDeviations = {
    0.130025771841, 0.0990608119068, 0.0931550061078, 0.0610398160526,
    0.272979024988, 0.076241041072,  0.0666938908542, 0.03};

// Row k belongs to targetCharacters[k]: the intercept, then the coefficients of z1 to z8.
extern const std::array<std::array<double, featureCount + 1>, targetCount> coefficients;

struct Prediction {
    // Predicted design width per letter, on the scale of the drawn H (capitals) or n.
    std::map<std::string, double> widths;
    // Left edge of the ink of the drawn H and n from the left of their drawing boxes.
    double upperOrigin = 0;
    double lowerOrigin = 0;

    double origin(const std::string& character) const;
    bool operator==(const Prediction&) const = default;
};

// Nothing when a reference is missing, mislabelled, invalid, without artwork, open or
// degenerate, when a feature lies zLimit or more deviations from its mean, or when no
// predicted width lies within 0.02…2.5.
std::optional<Prediction> predict(const VuveZirGlyphSet& sources);

}  // namespace glyphmere::VuveZirWidthPrior
