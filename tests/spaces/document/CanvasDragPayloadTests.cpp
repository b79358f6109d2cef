/*
 * Feeds strings to parse and compares the outcome with a role, a section or nothing. A payload
 * counts when it opens with this canvas's id in the same letter case and then names a known role
 * or one of the given sections.
 */
#include <gtest/gtest.h>

#include "spaces/document/CanvasDragPayload.hpp"

namespace CanvasDragPayloadTests {

using namespace glyphmere;
using namespace glyphmere::CanvasDragPayload;

TEST(CanvasDragPayload, ParsesOnlyStringsForThisCanvas) {
    const std::string canvas = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
    // The last section is named like a role payload on purpose: after the bare id, "role|Body" is
    // read as a role even where roles are refused, and the explicit "section|" prefix is what
    // reaches the section.
    const std::set<std::string> sections{"Website:hero", "Website:footer", "role|Body"};
    struct Case {
        std::string payload;
        bool acceptsRoles;
        std::optional<Source> result;
    };
    const Case cases[] = {
        {roleString(canvas, TypeRole::label), true, Role{TypeRole::label}},
        {canvas + "|role|Display", true, Role{TypeRole::display}},
        {canvas + "|role|Display", false, std::nullopt},
        {canvas + "|role|display", true, std::nullopt},
        {canvas + "|role|Footnote", true, std::nullopt},
        {"4F2504E0-4F89-41D3-9A0C-0305E82C3301|role|Body", true, std::nullopt},
        {"3f2504e0-4f89-41d3-9a0c-0305e82c3301|role|Body", true, std::nullopt},
        {sectionString(canvas, "Website:hero"), true, Section{"Website:hero"}},
        {canvas + "|section|Website:hero", false, Section{"Website:hero"}},
        {canvas + "|section|Website:nav", true, std::nullopt},
        {canvas + "|Website:footer", true, Section{"Website:footer"}},
        {canvas + "|role|Body", false, std::nullopt},  // the section "role|Body" cannot be dragged
        {canvas + "|section|role|Body", true, Section{"role|Body"}},
        {canvas, true, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.payload, canvas, sections, c.acceptsRoles), c.result) << c.payload;
    }
}

}  // namespace CanvasDragPayloadTests
