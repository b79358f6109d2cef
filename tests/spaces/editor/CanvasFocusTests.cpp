// Canvas focus: what entering and leaving it do to the sidebar, the inspector mode, the slim
// rail's pop-over and the stored mode, from every mode.
#include <gtest/gtest.h>

#include "platform/Defaults.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/editor/StudioInspectorMode.hpp"

namespace CanvasFocusTests {

using namespace glyphmere;

namespace {

struct CanvasFocus : test::BoardEditorTest {
    Defaults defaults{folder / "defaults.json"};

    std::unique_ptr<TypeBoardEditorModel> focusEditor() {
        TypeBoard board = TypeBoard::make();
        open(board);
        const TypeBoard saved = *stored(board.id);
        return std::make_unique<TypeBoardEditorModel>(
            library, saved, "Work", [saved] { return std::vector<TypeBoard>{saved}; },
            StudioBinding<bool>{[this] { return focus; }, [this](bool v) { focus = v; }},
            StudioBinding<bool>{[this] { return collapsed; }, [this](bool v) { collapsed = v; }},
            [this, saved](const TypeBoard& b, const std::string& action) {
                store->update(spaceID, b, action);
                const TypeBoard* now = stored(b.id);
                return now ? *now : saved;
            },
            [] {}, &defaults);
    }
    std::string storedMode() const {
        const auto value = defaults.value(StudioInspectorPreference::key);
        return value && value->is_string() ? value->get<std::string>() : "";
    }
};

}  // namespace

TEST_F(CanvasFocus, LeavingRestoresTheSidebarAndTheModeWithoutStoringIt) {
    using M = StudioInspectorMode;
    struct Case {
        M mode;
        bool sidebarCollapsed;
        bool railOpen;
        M restored;
    };
    const std::vector<Case> table = {
        {M::expanded, false, false, M::expanded},
        {M::expanded, true, false, M::expanded},  // a collapsed sidebar stays collapsed
        {M::slim, false, true, M::slim},          // the rail's pop-over closes
        {M::hidden, false, false, M::hidden},
        {M::floating, false, false, M::slim},  // the mode from before floating
    };
    for (const Case& c : table) {
        auto e = focusEditor();
        e->setInspectorMode(M::slim);
        e->setInspectorMode(c.mode);
        const std::string stored = storedMode();
        collapsed = c.sidebarCollapsed;
        focus = false;
        e->showRailInspector = c.railOpen;
        std::vector<M> announced;
        e->signalInspectorMode().connect([&](M m) { announced.push_back(m); });

        e->enterCanvasFocus();
        const std::string label = rawName(c.mode) + std::string(c.sidebarCollapsed ? " collapsed" : "");
        EXPECT_TRUE(focus) << label;
        EXPECT_TRUE(collapsed) << label;
        EXPECT_EQ(e->inspectorMode(), M::hidden) << label;
        EXPECT_FALSE(e->showRailInspector) << label;
        e->enterCanvasFocus();  // already on
        EXPECT_EQ(e->inspectorBeforeFocus, c.restored) << label;

        e->leaveCanvasFocus(true);
        EXPECT_FALSE(focus) << label;
        EXPECT_EQ(collapsed, c.sidebarCollapsed) << label;
        EXPECT_EQ(e->inspectorMode(), c.restored) << label;
        EXPECT_FALSE(e->showRailInspector) << label;
        EXPECT_EQ(storedMode(), stored) << label;  // focus writes no preference
        // A floating panel is closed by the change away from floating, not opened again.
        if (c.mode != M::hidden) {
            EXPECT_EQ(announced.front(), M::hidden) << label;
        }
        EXPECT_TRUE(std::find(announced.begin(), announced.end(), M::floating) == announced.end()) << label;
    }

    // Leaving without restoring keeps the mode hidden but gives the sidebar back.
    auto e = focusEditor();
    collapsed = false;
    e->setInspectorMode(M::expanded);
    e->enterCanvasFocus();
    e->leaveCanvasFocus(false);
    EXPECT_FALSE(focus);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(e->inspectorMode(), M::hidden);
    EXPECT_EQ(storedMode(), "expanded");
}

}  // namespace CanvasFocusTests
