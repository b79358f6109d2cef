#pragma once
#include <vector>

#include "library/catalog/Family.hpp"

namespace glyphmere {

// The built-in checks of the font health engine: a built fixture with known naming defects
// through the inspector, the in-place rules and the rebuilder, then one installed font of
// the catalogue rebuilt and accepted by the text engine.
namespace FontRepairChecks {

inline constexpr const char* passLine =
    "PASS: font structure/name inspection, conservative proposals, repaired-copy rebuild, checksums and "
    "FreeType validation.";

// Prints the PASS line on success; throws FontRepairError ("Font repair check failed: …")
// or the file system's error on the first failed step.
void run(const std::vector<Family>& catalog);

// The fixture font's bytes.
std::vector<std::uint8_t> fixtureFont();

}  // namespace FontRepairChecks
}  // namespace glyphmere
