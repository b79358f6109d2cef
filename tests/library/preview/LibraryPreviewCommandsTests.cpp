/*
 * Checks the commands that change the stored preview size and layout. Each command goes through
 * apply(), which writes to the defaults, and the getters read the result back from there.
 */
#include "library/preview/LibraryPreviewCommands.hpp"

#include <gtest/gtest.h>

#include "platform/Defaults.hpp"

namespace glyphmere {
namespace LibraryPreviewCommandsTests {

TEST(LibraryPreviewCommands, SizeStepsStayWithinTheirBoundsAndLayoutSwitches) {
    Defaults defaults{Defaults::suitePath("preview-commands-test")};
    EXPECT_EQ(LibraryPreviewCommands::previewSize(defaults), 64);
    EXPECT_EQ(LibraryPreviewCommands::previewText(defaults), "The quick brown fox jumps over the lazy dog.");
    // The steps end at 16 and 160. A step from 158 lands on 160, and one from 160 stays there but
    // still returns true, so the result tells that the command was known, not that a value
    // changed.
    const struct {
        double from;
        const char* command;
        double to;
    } cases[] = {{158, "larger", 160},
                 {160, "larger", 160},
                 {18, "smaller", 16},
                 {16, "smaller", 16},
                 {100, "resetSize", 64}};
    for (const auto& step : cases) {
        defaults.set("previewSize", step.from);
        EXPECT_TRUE(LibraryPreviewCommands::apply(step.command, defaults));
        EXPECT_EQ(LibraryPreviewCommands::previewSize(defaults), step.to) << step.command << step.from;
    }
    EXPECT_TRUE(LibraryPreviewCommands::grid(defaults));
    LibraryPreviewCommands::apply("list", defaults);
    EXPECT_FALSE(LibraryPreviewCommands::grid(defaults));
    LibraryPreviewCommands::apply("grid", defaults);
    EXPECT_TRUE(LibraryPreviewCommands::grid(defaults));
    // An unknown command is answered with false.
    EXPECT_FALSE(LibraryPreviewCommands::apply("tour", defaults));
}

}  // namespace LibraryPreviewCommandsTests

}  // namespace glyphmere
