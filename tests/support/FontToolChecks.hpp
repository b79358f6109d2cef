#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glyphmere::test {

// Runs ots-sanitize and fontTools (Debian's /usr/bin/python3) over the font bytes and
// returns every complaint, empty when both accept the font without a word.
std::string fontToolComplaints(const std::vector<std::uint8_t>& font, const std::string& name);

}  // namespace glyphmere::test
