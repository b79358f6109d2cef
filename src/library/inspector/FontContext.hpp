#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FontRegistration.hpp"

namespace glyphmere {

class Font;
struct Face;

// What the inspector's Context tab shows of one face.
namespace FontContext {

using Row = std::pair<std::string, std::string>;  // (label, value)

// The descriptive name-table entries, in the order Version, Designer, Manufacturer,
// Description, Copyright, Trademark, License, License URL; missing or empty ones give no row.
std::vector<Row> metadata(const Font& font);
std::vector<Row> metadata(const std::function<std::string(unsigned nameId)>& name);

// The registration scope as the user reads it.
std::string scopeLabel(FontRegistration::Scope scope, bool inSystemFolder);
std::string scopeLabel(const std::filesystem::path& file);

// "Original family: Inter, Bold".
std::string originalFamilyLine(const Face& face);
// "2 glyphs, weight 400, 1000 units/em"; unitsPerEm from the font's head table (0 without).
std::string factsLine(const Face& face, const Font& font);
int unitsPerEm(const Font& font);
// "At 1000 pt: ascent A, descent D, x-height X, cap height C" of a font at 1000 pt, each cut
// toward zero; the descent as a positive number; a metric that is not finite shows as 0.
std::string metricsLine(const Font& font1000);
// "TTF, 12 KB, Installed"; an unreadable size counts as 0 bytes.
std::string fileLine(const std::filesystem::path& file);
// The writing systems' display names, sorted and joined with ", ".
std::string scriptCoverage(const Face& face);

}  // namespace FontContext
}  // namespace glyphmere
