// The inspector layout: the mode's names, the stored docked mode, the kept docked width, and
// the editor's mode operations with canvas focus and the floating panel's bookkeeping.
#include <gtest/gtest.h>

#include "platform/Defaults.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/editor/StudioInspectorMode.hpp"

namespace StudioInspectorModeTests {

using namespace glyphmere;

namespace {

// Each editor built here works on one stored board, while canvas focus, the collapsed flag and the
// defaults stay in the fixture. The editor reaches them through callbacks that capture the fixture
// and through a plain pointer to the defaults, so it must be destroyed before the fixture. A local
// variable in a test body is.
struct InspectorLayout : test::BoardEditorTest {
    // Backed by a file in the test's own folder, which the base class has to set up first; base
    // classes are constructed before members, so it is ready here. All editors of one test share
    // this object, so a second editor reads what the first one stored.
    Defaults defaults{folder / "defaults.json"};
    // Collects from all editors of the test in order, since every call of layoutEditor connects
    // its editor to this same list.
    std::vector<StudioInspectorMode> announced;

    std::unique_ptr<TypeBoardEditorModel> layoutEditor() {
        TypeBoard board = TypeBoard::make();
        open(board);
        // A copy, not the pointer, because the callbacks below keep the board by value and outlive
        // this function. The dereference relies on the board having been stored by the line
        // before.
        const TypeBoard saved = *stored(board.id);
        auto editor = std::make_unique<TypeBoardEditorModel>(
            library, saved, "Work", [saved] { return std::vector<TypeBoard>{saved}; },
            StudioBinding<bool>{[this] { return focus; }, [this](bool v) { focus = v; }},
            StudioBinding<bool>{[this] { return collapsed; }, [this](bool v) { collapsed = v; }},
            [this, saved](const TypeBoard& b, const std::string& action) {
                // A save hands back the board as the store holds it after the update. If the store
                // no longer has the board, the copy from the start stands in, so the editor still
                // gets a whole board.
                store->update(spaceID, b, action);
                const TypeBoard* now = stored(b.id);
                return now ? *now : saved;
            },
            [] {}, &defaults);
        // Connected once the editor exists, so the list holds later mode changes and nothing from
        // the construction itself.
        editor->signalInspectorMode().connect([this](StudioInspectorMode m) { announced.push_back(m); });
        return editor;
    }
    // Reads the raw value instead of asking StudioInspectorPreference::mode, which turns
    // "floating" and unknown names into expanded and would hide a wrong write. A missing or
    // non-text value gives nullopt, so a comparison with a name fails instead of throwing.
    std::optional<std::string> storedMode() const {
        const auto value = defaults.value(StudioInspectorPreference::key);
        if (!value || !value->is_string()) return std::nullopt;
        return value->get<std::string>();
    }
};

}  // namespace

TEST(InspectorMode, NamesTitlesAndSymbols) {
    const std::vector<std::tuple<StudioInspectorMode, std::string, std::string, std::string>> table = {
        {StudioInspectorMode::expanded, "expanded", "Full inspector", "sidebar.left"},
        {StudioInspectorMode::slim, "slim", "Slim tools", "rectangle.righthalf.inset.filled"},
        {StudioInspectorMode::hidden, "hidden", "Hide inspector", "rectangle"},
        {StudioInspectorMode::floating, "floating", "Float inspector", "macwindow.on.rectangle"},
    };
    // Stops the test when the sizes differ, because the loop indexes the list of modes by the
    // table's rows. The rows also fix the order of that list.
    ASSERT_EQ(allStudioInspectorModes.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& [mode, name, text, icon] = table[i];
        EXPECT_EQ(allStudioInspectorModes[i], mode);
        EXPECT_EQ(rawName(mode), name);
        EXPECT_EQ(fromRawName<StudioInspectorMode>(name), mode);
        EXPECT_EQ(title(mode), text);
        EXPECT_EQ(symbol(mode), icon);
    }
    // Names are matched with their case, so a stored "Expanded" is unknown.
    EXPECT_FALSE(fromRawName<StudioInspectorMode>("Expanded"));
}

TEST_F(InspectorLayout, PreferenceReadsOnlyDockedModes) {
    EXPECT_EQ(StudioInspectorPreference::mode(defaults), StudioInspectorMode::expanded);  // missing
    // Whatever is not one of the three docked names reads as expanded: "floating" although it is a
    // real mode, the unknown "sideways", and values that are not text at all, such as 2 and true.
    const std::vector<std::pair<nlohmann::json, StudioInspectorMode>> table = {
        {"expanded", StudioInspectorMode::expanded}, {"slim", StudioInspectorMode::slim},
        {"hidden", StudioInspectorMode::hidden},     {"floating", StudioInspectorMode::expanded},
        {"sideways", StudioInspectorMode::expanded}, {2, StudioInspectorMode::expanded},
        {true, StudioInspectorMode::expanded},
    };
    for (const auto& [value, mode] : table) {
        defaults.set(StudioInspectorPreference::key, value);
        EXPECT_EQ(StudioInspectorPreference::mode(defaults), mode) << value.dump();
    }
    StudioInspectorPreference::setMode(StudioInspectorMode::slim, defaults);
    StudioInspectorPreference::setMode(StudioInspectorMode::floating, defaults);
    EXPECT_EQ(storedMode(), "slim");  // floating is never written
}

TEST_F(InspectorLayout, WidthIsRestoredAndKeptWithinLimits) {
    EXPECT_EQ(StudioInspectorLayout::restoredWidth(defaults), 310);  // missing
    // Numbers are clamped to 280 through 500, so 200 becomes 280 and 900 becomes 500. Zero and
    // text count as no width and give the default of 310, while -5 is a number below the range and
    // gives 280.
    const std::vector<std::pair<nlohmann::json, double>> restored = {
        {0, 310}, {200, 280}, {900, 500}, {420.5, 420.5}, {"wide", 310}, {-5, 280}};
    for (const auto& [value, width] : restored) {
        defaults.set(StudioInspectorLayout::widthKey, value);
        EXPECT_EQ(StudioInspectorLayout::restoredWidth(defaults), width) << value.dump();
    }
    defaults.set(StudioInspectorLayout::widthKey, 330);
    // Storing treats the two ends differently: 520 is cut to 500 and kept, but 250 is refused and
    // leaves the earlier 500 in place. The lower limit itself, 280, is accepted.
    EXPECT_TRUE(StudioInspectorLayout::storeWidth(520, defaults));
    EXPECT_EQ(defaults.doubleValue(StudioInspectorLayout::widthKey, 0), 500);
    EXPECT_FALSE(StudioInspectorLayout::storeWidth(250, defaults));  // a squeezed pane is not kept
    EXPECT_EQ(defaults.doubleValue(StudioInspectorLayout::widthKey, 0), 500);
    EXPECT_TRUE(StudioInspectorLayout::storeWidth(280, defaults));
    EXPECT_EQ(defaults.doubleValue(StudioInspectorLayout::widthKey, 0), 280);
    // NaN fails every ordinary comparison, so range checks alone would not sort it out; it has to
    // yield no width.
    EXPECT_EQ(StudioInspectorLayout::keptWidth(std::nan("")), std::nullopt);
}

TEST_F(InspectorLayout, SetModeRemembersTheDockedModeAndStoresIt) {
    auto editor = layoutEditor();
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::expanded);
    editor->setInspectorMode(StudioInspectorMode::slim);
    // Set by hand so that the false found after the change to floating shows that the change
    // closes it.
    editor->showRailInspector = true;
    editor->setInspectorMode(StudioInspectorMode::floating);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::floating);
    EXPECT_EQ(editor->inspectorBeforeFloating, StudioInspectorMode::slim);
    EXPECT_FALSE(editor->showRailInspector);
    EXPECT_EQ(storedMode(), "slim");
    editor->setInspectorMode(StudioInspectorMode::floating);  // again: nothing new to remember
    EXPECT_EQ(editor->inspectorBeforeFloating, StudioInspectorMode::slim);
    // Three calls followed slim and floating, but two announcements are expected: asking for the
    // mode already in force signals nothing.
    EXPECT_EQ(announced, (std::vector{StudioInspectorMode::slim, StudioInspectorMode::floating}));

    // A new editor starts in the docked mode chosen before floating.
    auto next = layoutEditor();
    EXPECT_EQ(next->inspectorMode(), StudioInspectorMode::slim);
}

TEST_F(InspectorLayout, ToggleGoesToHiddenAndBackToFull) {
    auto editor = layoutEditor();
    // Toggling out of floating goes to hidden, not to the docked mode remembered before floating.
    // Toggling out of hidden gives expanded whatever came earlier, and each result is stored.
    const std::vector<std::tuple<StudioInspectorMode, StudioInspectorMode, std::string>> table = {
        {StudioInspectorMode::slim, StudioInspectorMode::hidden, "hidden"},
        {StudioInspectorMode::hidden, StudioInspectorMode::expanded, "expanded"},
        {StudioInspectorMode::floating, StudioInspectorMode::hidden, "hidden"},
        {StudioInspectorMode::expanded, StudioInspectorMode::hidden, "hidden"},
    };
    for (const auto& [from, to, name] : table) {
        editor->setInspectorMode(from);
        editor->toggleInspector();
        EXPECT_EQ(editor->inspectorMode(), to) << rawName(from);
        EXPECT_EQ(storedMode(), name) << rawName(from);
    }
}

TEST_F(InspectorLayout, SetModeInCanvasFocusEndsItWithTheRequestedMode) {
    auto editor = layoutEditor();
    editor->setInspectorMode(StudioInspectorMode::slim);
    // Starts from false so that both changes are visible: entering focus collapses, and ending it
    // puts back the earlier false.
    collapsed = false;
    editor->enterCanvasFocus();
    EXPECT_TRUE(focus);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::hidden);
    EXPECT_EQ(storedMode(), "slim");  // focus writes nothing
    editor->setInspectorMode(StudioInspectorMode::expanded);
    EXPECT_FALSE(focus);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::expanded);
    EXPECT_EQ(storedMode(), "expanded");

    // Leaving focus otherwise restores the mode from before it; floating gives way to the
    // mode from before floating.
    editor->setInspectorMode(StudioInspectorMode::hidden);
    // The mode before floating is now hidden. Entering focus from floating therefore records
    // hidden as the mode to return to, and leaving focus does not bring the floating panel back.
    editor->setInspectorMode(StudioInspectorMode::floating);
    // Already collapsed before focus this time, so leaving must keep it collapsed, unlike the
    // first round, which returned to false.
    collapsed = true;
    editor->enterCanvasFocus();
    editor->enterCanvasFocus();  // already on: unchanged
    EXPECT_EQ(editor->inspectorBeforeFocus, StudioInspectorMode::hidden);
    editor->leaveCanvasFocus(true);
    EXPECT_FALSE(focus);
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::hidden);
    editor->leaveCanvasFocus(true);  // already off: unchanged
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::hidden);
}

TEST_F(InspectorLayout, ShowInspectorTabMakesTheInspectorVisible) {
    auto editor = layoutEditor();
    StudioEditorSession& session = editor->editorSession();
    editor->setInspectorMode(StudioInspectorMode::hidden);
    // A hidden inspector cannot show a tab, so asking for one changes the mode to expanded, and
    // that change is stored like a direct choice.
    editor->showInspectorTab(StudioEditorSession::arrangementTab);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::expanded);
    EXPECT_EQ(storedMode(), "expanded");
    EXPECT_EQ(session.inspectorTab(), StudioEditorSession::arrangementTab);

    // In slim mode the tab opens beside the rail: the mode stays slim and showRailInspector turns
    // true.
    editor->setInspectorMode(StudioInspectorMode::slim);
    editor->showInspectorTab(StudioEditorSession::typographyTab);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::slim);
    EXPECT_TRUE(editor->showRailInspector);
    EXPECT_EQ(session.inspectorTab(), StudioEditorSession::typographyTab);

    // The flag is still true from the slim step. Going to floating clears it, and showing a tab
    // there must not set it again, since the floating panel shows the tab itself.
    editor->setInspectorMode(StudioInspectorMode::floating);
    editor->showInspectorTab(StudioEditorSession::arrangementTab);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::floating);
    EXPECT_FALSE(editor->showRailInspector);
    EXPECT_EQ(session.inspectorTab(), StudioEditorSession::arrangementTab);

    // In canvas focus: focus ends and the mode from before it comes back first.
    editor->setInspectorMode(StudioInspectorMode::hidden);
    // Focus was entered from hidden, so restoring the earlier mode is not enough to show the tab.
    // After focus ends, the same step as in the first case turns hidden into expanded.
    editor->enterCanvasFocus();
    editor->showInspectorTab(StudioEditorSession::typographyTab);
    EXPECT_FALSE(focus);
    EXPECT_EQ(editor->inspectorMode(), StudioInspectorMode::expanded);
}

}  // namespace StudioInspectorModeTests
