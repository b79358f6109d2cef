#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// What the colour group records: hex texts parsed, a colour's channels back to hex, the
// proofing measures and the paper colour of a new and of a decoded canvas.
struct ColourValues {
    std::optional<std::string> pasted;       // " #4f6b91 \n"
    std::optional<std::string> shortForm;    // "#aBc"
    std::optional<std::string> withoutHash;  // "4F6B91"
    std::string pickerHex;                   // Color::fromHex("4F6B91").rgbHex()
    std::string draft;                       // the refused text under test
    std::optional<std::string> draftParsed;
    std::optional<double> blackOnWhite;
    std::optional<double> greyOnWhite;
    std::optional<double> badOnWhite;
    std::size_t longestLine = 0;
    std::string newPaper;  // a new canvas's paper and its plan's paper
    std::string newPlanPaper;
    std::string decodedPaper;  // "F5F2EA" after a JSON round trip, and its plan's paper
    std::string decodedPlanPaper;
};

const Rows<ColourValues>& colourRows();

// The texts check 217 refuses, in order.
const std::vector<std::string>& refusedHexTexts();

// Checks 212 to 228; no store and no file.
void colourGroup(Run& run);

}  // namespace glyphmere::StudioChecks
