/*
 * Checks that sidebar and inspector settings survive a second settings object on the same file,
 * then compares layout constants and width functions with fixed limits. The group records a few
 * values at a time and calls the row that judges them, with the predicates kept in a static table.
 * The order is part of the test: the fresh state is read before the first write, and later reads
 * of a setting depend on the writes made before them.
 */
#include "app/checks/StudioChecksWorkspaceChrome.hpp"

#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "letterform/workspace/VuveZirPanelLayouts.hpp"
#include "platform/Defaults.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "ui/WorkspaceSidebarLayout.hpp"

namespace glyphmere::StudioChecks {

const Rows<WorkspaceChromeValues>& workspaceChromeRows() {
    using V = WorkspaceChromeValues;
    using Mode = StudioInspectorMode;
    static const Rows<V> rows(
        "workspace chrome",
        {
            {339, "The workspace sidebar must be expanded by default",
             [](const V& v) { return !v.collapsedWhenFresh; }},
            {342, "Collapsed workspace sidebar state must persist across view recreation",
             [](const V& v) { return v.collapsedInSecondObject; }},
            {344, "Expanded workspace sidebar state must persist",
             [](const V& v) { return !v.collapsedInFirstObject; }},
            {345, "Collapsing the workspace sidebar must return its complete width to Library and Spaces",
             [](const V& v) { return v.reservedExpanded == 256 && v.reservedCollapsed == 0; }},
            {346, "The collapsed sidebar reveal control must keep a full-size accessible hit target",
             [](const V& v) { return v.revealWidth >= 44 && v.revealHeight >= 44; }},
            {350, "The Spaces inspector must start expanded",
             [](const V& v) { return v.freshMode == Mode::expanded; }},
            {352, "The slim inspector choice must persist",
             [](const V& v) { return v.reopenedMode == Mode::slim; }},
            {354, "A transient floating panel must not replace the saved docked layout",
             [](const V& v) { return v.afterFloating == Mode::slim; }},
            {356, "The canvas-width inspector choice must persist",
             [](const V& v) { return v.afterHidden == Mode::hidden; }},
            {357, "The slim tool rail must keep usable targets and return inspector width to the canvas",
             [](const V& v) { return v.slimWidth >= 44 && v.slimWidth < v.fullMinimumWidth; }},
            {358, "Library, Spaces, and Dizivadevu Vodazi must share one header geometry",
             [](const V& v) {
                 // These are exact values, so a change to the shared header constants has to be
                 // made here too.
                 return v.headerHorizontalPadding == 20 && v.headerVerticalPadding == 14 &&
                        v.headerTitleSize == 22 && v.headerTitleHeight == 30;
             }},
            {359, "Dizivadevu Vodazi character panel resizing must remain usable and bounded",
             [](const V& v) {
                 // Both ends are compared with the panel's own limits, so those may move as long
                 // as 300 stays between them.
                 return v.panelClampedZero == v.panelMinimumWidth &&
                        v.panelClampedLarge == v.panelMaximumWidth && v.panelClampedInside == 300;
             }},
        });
    return rows;
}

void workspaceChromeGroup(Run& run) {
    const Rows<WorkspaceChromeValues>& rows = workspaceChromeRows();
    WorkspaceChromeValues values;

    Defaults& sidebar = run.sidebarSuite();
    // Read before the first write, or the stored value would hide the default.
    values.collapsedWhenFresh = WorkspaceSidebarPreference::collapsed(sidebar);
    rows.check(339, values);
    sidebar.set(WorkspaceSidebarPreference::key, true);
    {
        // A recreated view opens the suite again.
        Defaults second(sidebar.file());
        // The second object must find the true set through the first while the first is still
        // open, so the write cannot stay private to the object that made it.
        values.collapsedInSecondObject = WorkspaceSidebarPreference::collapsed(second);
        rows.check(342, values);
        second.set(WorkspaceSidebarPreference::key, false);
    }
    // Read through the first object after the second one wrote false and was destroyed. An answer
    // still held from the earlier write would be true and fail check 344.
    values.collapsedInFirstObject = WorkspaceSidebarPreference::collapsed(sidebar);
    rows.check(344, values);
    values.reservedExpanded = WorkspaceSidebarLayout::reservedWidth(false);
    values.reservedCollapsed = WorkspaceSidebarLayout::reservedWidth(true);
    rows.check(345, values);
    values.revealWidth = WorkspaceSidebarLayout::revealWidth;
    values.revealHeight = WorkspaceSidebarLayout::revealHeight;
    rows.check(346, values);

    Defaults& inspector = run.inspectorSuite();
    values.freshMode = StudioInspectorPreference::mode(inspector);
    rows.check(350, values);
    StudioInspectorPreference::setMode(StudioInspectorMode::slim, inspector);
    // A temporary object on the same file plays the part of a reopened view and is gone at the end
    // of the statement.
    values.reopenedMode = StudioInspectorPreference::mode(Defaults(inspector.file()));
    rows.check(352, values);
    // Slim is the saved mode at this point. Floating must leave it in place: reading back
    // floating, or the expanded start value, fails check 354.
    StudioInspectorPreference::setMode(StudioInspectorMode::floating, inspector);
    values.afterFloating = StudioInspectorPreference::mode(inspector);
    rows.check(354, values);
    // Unlike floating, hidden must be stored and take the place of slim.
    StudioInspectorPreference::setMode(StudioInspectorMode::hidden, inspector);
    values.afterHidden = StudioInspectorPreference::mode(inspector);
    rows.check(356, values);
    values.slimWidth = StudioInspectorLayout::slimWidth;
    values.fullMinimumWidth = StudioInspectorLayout::fullMinimumWidth;
    rows.check(357, values);

    values.headerHorizontalPadding = WorkspaceHeaderLayout::horizontalPadding;
    values.headerVerticalPadding = WorkspaceHeaderLayout::verticalPadding;
    values.headerTitleSize = WorkspaceHeaderLayout::titleSize;
    values.headerTitleHeight = WorkspaceHeaderLayout::titleHeight;
    rows.check(358, values);

    values.panelMinimumWidth = VuveZirCharacterPanelLayout::minimumWidth;
    values.panelMaximumWidth = VuveZirCharacterPanelLayout::maximumWidth;
    // 0 and 9999 test the two ends; 300 must come back unchanged.
    values.panelClampedZero = VuveZirCharacterPanelLayout::clamped(0);
    values.panelClampedLarge = VuveZirCharacterPanelLayout::clamped(9999);
    values.panelClampedInside = VuveZirCharacterPanelLayout::clamped(300);
    rows.check(359, values);
}

}  // namespace glyphmere::StudioChecks
