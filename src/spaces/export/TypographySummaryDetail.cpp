/*
 * Maps each summary detail level to its stored name and back through one table.
 */
#include "spaces/export/TypographySummaryDetail.hpp"

namespace glyphmere {
namespace {

// These strings are stored, so changing one keeps older values from being recognised.
constexpr RawNames<TypographySummaryDetail, 3> detailNames{{
    {TypographySummaryDetail::fonts, "Font names"},
    {TypographySummaryDetail::roles, "Fonts + roles"},
    {TypographySummaryDetail::full, "Full settings"},
}};
static_assert(coversCasesInOrder(detailNames));

}  // namespace

const char* rawName(TypographySummaryDetail value) {
    // Dropping the length relies on the names being null-terminated literals.
    return rawNameIn(detailNames, value).data();
}

template <>
std::optional<TypographySummaryDetail> fromRawName<TypographySummaryDetail>(std::string_view name) {
    return fromRawNameIn(detailNames, name);
}

}  // namespace glyphmere
