/*
 * Pins down how a font name is read back from a dragged pasteboard, which may hold payload data, a
 * plain string or both. The reader's cases come first, then the prefixed text that plainText
 * writes and readPlainString takes back, then the trace output that depends on a command-line
 * switch.
 */
#include <gtest/gtest.h>

#include "ui/FontDragPayload.hpp"

namespace glyphmere {
namespace FontDragPayloadTests {

namespace {

using FontDragPayload::Pasteboard;

TEST(FontDragPayload, ReadsEachRepresentationByItsRule) {
    const std::string longName(1024, 'N');
    // One byte over the longest name accepted: 1024 bytes pass and 1025 are refused.
    const std::string tooLong(1025, 'N');
    // Two-byte characters: 512 of them are 1024 bytes, valid UTF-8.
    std::string wide;
    for (int i = 0; i < 512; ++i) wide += "\u00E9";
    struct Case {
        Pasteboard pasteboard;
        std::optional<std::string> expected;
    };
    // Each pasteboard lists payload data first and the plain string second. A bare name is
    // accepted only as payload data; a plain string needs the exact lower-case prefix, and what
    // follows is kept as it stands, spaces included. In the bytes C3 28 the first byte promises a
    // continuation byte that 28 is not, so the UTF-8 is invalid.
    const std::vector<Case> cases = {
        {{std::nullopt, "Helvetica"}, std::nullopt},
        {{"Helvetica", std::nullopt}, "Helvetica"},
        {{longName, std::nullopt}, longName},
        {{wide, std::nullopt}, wide},
        {{tooLong, std::nullopt}, std::nullopt},
        {{"", std::nullopt}, std::nullopt},
        {{std::string("\xC3\x28", 2), std::nullopt}, std::nullopt},
        // Present but rejected payload data decides, even beside a valid plain string.
        {{"", "glyphmere-font:Inter-Regular"}, std::nullopt},
        {{tooLong, "glyphmere-font:Inter-Regular"}, std::nullopt},
        {{std::string("\xFF", 1), "glyphmere-font:Inter-Regular"}, std::nullopt},
        {{std::nullopt, "glyphmere-font:"}, std::nullopt},
        {{std::nullopt, "glyphmere-font:" + tooLong}, std::nullopt},
        {{std::nullopt, "glyphmere-font:" + longName}, longName},
        {{std::nullopt, "glyphmere-font: Inter-Bold "}, " Inter-Bold "},
        {{std::nullopt, "Glyphmere-Font:Inter-Bold"}, std::nullopt},
        {{std::nullopt, std::nullopt}, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(FontDragPayload::read(cases[i].pasteboard), cases[i].expected) << "case " << i;
    }
}

TEST(FontDragPayload, PlainTextRoundTripsThroughTheReader) {
    EXPECT_EQ(FontDragPayload::plainText("DejaVuSans-Bold"), "glyphmere-font:DejaVuSans-Bold");
    // The length counts the colon: 9 for glyphmere, 1 for the hyphen, 4 for font and 1 more.
    EXPECT_EQ(FontDragPayload::prefix.size(), 15u);
    EXPECT_EQ(FontDragPayload::readPlainString(FontDragPayload::plainText("DejaVuSans-Bold")),
              "DejaVuSans-Bold");
}

TEST(FontDragPayload, TracesOnlyWithTheWindowQaSwitch) {
    EXPECT_FALSE(FontDragPayload::tracing({"glyphmere"}));
    EXPECT_TRUE(FontDragPayload::tracing({"glyphmere", "--window-qa"}));
    EXPECT_EQ(FontDragPayload::traceLine("Drag font Inter"), "Window QA: Drag font Inter\n");
    // This test process has no such switch: nothing is written.
    testing::internal::CaptureStderr();
    // Capture has to begin before this call, or written text would escape the check.
    FontDragPayload::trace("Drag font Inter");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace FontDragPayloadTests

}  // namespace glyphmere
