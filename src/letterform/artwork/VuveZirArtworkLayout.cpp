/*
 * Converts artwork layouts to their stored names and back. Both directions read the same table, so
 * a name written by rawName is one that fromRawName finds again, and the static_assert checks that
 * table while compiling.
 */
#include "letterform/artwork/VuveZirArtworkLayout.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<VuveZirArtworkLayout, 3> artworkLayoutNames{{
    {VuveZirArtworkLayout::automatic, "Detect letters"},
    {VuveZirArtworkLayout::grid, "Grid sheet"},
    {VuveZirArtworkLayout::single, "Single letter"},
}};
static_assert(coversCasesInOrder(artworkLayoutNames));

}  // namespace

std::string_view rawName(VuveZirArtworkLayout layout) {
    return rawNameIn(artworkLayoutNames, layout);
}

template <>
std::optional<VuveZirArtworkLayout> fromRawName<VuveZirArtworkLayout>(std::string_view text) {
    return fromRawNameIn(artworkLayoutNames, text);
}

}  // namespace glyphmere
