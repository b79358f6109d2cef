/*
 * Maps each canvas tool to its stored name and its symbol, and names back to tools. Both name
 * directions read the same table, so they cannot drift apart.
 */
#include "letterform/editing/VuveZirVectorTool.hpp"

namespace glyphmere {
namespace {

constexpr RawNames<VuveZirVectorTool, 5> toolNames{{
    {VuveZirVectorTool::select, "Select"},
    {VuveZirVectorTool::pen, "B\u00E9zier"},
    {VuveZirVectorTool::rectangle, "Rectangle"},
    {VuveZirVectorTool::ellipse, "Ellipse"},
    {VuveZirVectorTool::hand, "Hand"},
}};
// Stops the build if the table fails the check, for instance after a tool is added to the enum
// alone.
static_assert(coversCasesInOrder(toolNames));

}  // namespace

std::string_view rawName(VuveZirVectorTool tool) {
    return rawNameIn(toolNames, tool);
}

template <>
std::optional<VuveZirVectorTool> fromRawName<VuveZirVectorTool>(std::string_view name) {
    return fromRawNameIn(toolNames, name);
}

std::string_view systemImage(VuveZirVectorTool tool) {
    switch (tool) {
        case VuveZirVectorTool::select:
            return "cursorarrow";
        case VuveZirVectorTool::pen:
            return "point.topleft.down.to.point.bottomright.curvepath";
        case VuveZirVectorTool::rectangle:
            return "rectangle";
        case VuveZirVectorTool::ellipse:
            return "circle";
        case VuveZirVectorTool::hand:
            return "hand.draw";
    }
    // Reached only by a value that is none of the enumerators, such as a bad cast.
    return "";
}

}  // namespace glyphmere
