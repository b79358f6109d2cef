/*
 * Sends command strings and stored settings through the main window's rules and reads the outcome
 * back from the defaults, the library, the view state or the return value. Everything is built
 * under a temporary home, so no stored setting outlives a test. Within a test the steps share one
 * state and build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "app/shell/MainWindowRules.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "platform/Defaults.hpp"
#include "support/TemporaryHome.hpp"
#include "ui/AppearanceSetting.hpp"

namespace MainWindowRulesTests {

using namespace glyphmere;

TEST(MainWindowRules, AccentLook) {
    test::TemporaryHome home;
    Defaults defaults(home.root() / "defaults.json");
    EXPECT_TRUE(accentIsDark(defaults, false));  // unset is "Dark"
    defaults.set("appearance", "System");
    EXPECT_TRUE(accentIsDark(defaults, true));
    EXPECT_FALSE(accentIsDark(defaults, false));
    // An unknown value counts as neither "Dark" nor "System": the result is false even though the
    // second argument is true.
    defaults.set("appearance", "Sepia");
    EXPECT_FALSE(accentIsDark(defaults, true));
}

TEST(MainWindowRules, MenuCommands) {
    test::TemporaryHome home;
    Library library(home.root() / "data" / "library.json");
    Defaults defaults(home.root() / "defaults.json");
    MainWindowRules::ViewState state;
    // The active workspace is passed in apart from the library's own one, so a test can make the
    // two differ.
    auto run = [&](const std::string& command, WorkspaceMode active = WorkspaceMode::library) {
        return MainWindowRules::runMenuCommand(command, state, library, defaults, active);
    };
    auto size = [&] { return LibraryPreviewCommands::previewSize(defaults); };

    // Size limits.
    defaults.set("previewSize", 158.0);
    // 158 rises to 160 and a second "larger" stays there; below, 18 falls to 16 and stays.
    run("larger");
    EXPECT_EQ(size(), 160);
    run("larger");
    EXPECT_EQ(size(), 160);
    defaults.set("previewSize", 18.0);
    run("smaller");
    EXPECT_EQ(size(), 16);
    run("smaller");
    EXPECT_EQ(size(), 16);
    run("resetSize");
    EXPECT_EQ(size(), 64);
    run("list");
    EXPECT_FALSE(LibraryPreviewCommands::grid(defaults));
    run("grid");
    EXPECT_TRUE(LibraryPreviewCommands::grid(defaults));

    // "find" only in the Library; "collection" switches to it.
    library.setWorkspace(WorkspaceMode::spaces);
    run("find");
    EXPECT_FALSE(state.searchFocused);
    run("collection");
    EXPECT_EQ(library.workspace(), WorkspaceMode::library);
    EXPECT_TRUE(state.showCollection);
    run("find");
    EXPECT_TRUE(state.searchFocused);
    run("colors");
    EXPECT_TRUE(state.showColors);

    // "toggleSidebar" only while the Library is the active workspace.
    run("toggleSidebar", WorkspaceMode::spaces);
    EXPECT_FALSE(WorkspaceSidebarPreference::collapsed(defaults));
    run("toggleSidebar");
    EXPECT_TRUE(WorkspaceSidebarPreference::collapsed(defaults));
    run("toggleSidebar");
    EXPECT_FALSE(WorkspaceSidebarPreference::collapsed(defaults));

    for (auto [command, guide] : {std::pair{"tour", GlyphmereGuide::tour},
                                  {"about", GlyphmereGuide::about},
                                  {"shortcuts", GlyphmereGuide::shortcuts}}) {
        run(command);
        EXPECT_EQ(state.guide, guide) << command;
    }
    // The snapshot shows that a command the rules don't handle returns false and changes no field
    // of the view state.
    const MainWindowRules::ViewState before = state;
    EXPECT_FALSE(run("studio.zoomIn"));
    EXPECT_EQ(state, before);
}

}  // namespace MainWindowRulesTests
