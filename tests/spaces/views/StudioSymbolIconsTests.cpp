// Every symbol the inspector's rules name has an icon in the one table.
#include <gtest/gtest.h>

#include "spaces/inspector/StudioCanvasAlignment.hpp"
#include "spaces/inspector/StudioListFormat.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"

namespace StudioSymbolIconsTests {

using namespace glyphmere;

// Walks both full lists of inspector values, so a value added to either list without an icon in
// the table fails here, with the symbol's name in the message.
TEST(StudioSymbolIcons, NamesEveryInspectorSymbol) {
    for (StudioCanvasAlignment alignment : allCanvasAlignments)
        EXPECT_TRUE(StudioSymbolIcons::knows(CanvasAlignment::icon(alignment)))
            << CanvasAlignment::icon(alignment);
    for (StudioListFormat format : allListFormats)
        EXPECT_TRUE(StudioSymbolIcons::knows(ListFormat::icon(format))) << ListFormat::icon(format);
    for (const char* symbol : {"exclamationmark.triangle", "info.circle", "chevron.up.chevron.down"}) {
        EXPECT_TRUE(StudioSymbolIcons::knows(symbol)) << symbol;
        // Being known is not enough: the entry must also lead to something other than the fallback
        // icon.
        EXPECT_STRNE(StudioSymbolIcons::iconName(symbol), "image-missing-symbolic");
    }
    // An unknown name is reported as such, yet still yields the fallback name to draw.
    EXPECT_FALSE(StudioSymbolIcons::knows("no.such.symbol"));
    EXPECT_STREQ(StudioSymbolIcons::iconName("no.such.symbol"), "image-missing-symbolic");
}

}  // namespace StudioSymbolIconsTests
