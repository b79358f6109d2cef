#pragma once
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/editor/StudioInspectorMode.hpp"

namespace glyphmere::StudioChecks {

// What the workspace chrome group reads of the stored layout choices and the fixed geometry
// of the sidebar, the inspector, the shared header and the character panel. Defaults fail.
struct WorkspaceChromeValues {
    // The sidebar flag through the first suite object when fresh, through a second object
    // after the first stored true, and through the first after the second stored false.
    bool collapsedWhenFresh = true;
    bool collapsedInSecondObject = false;
    bool collapsedInFirstObject = true;
    double reservedExpanded = 0;
    double reservedCollapsed = -1;
    double revealWidth = 0;
    double revealHeight = 0;

    // The inspector mode when fresh, through a new object after slim was chosen, after
    // floating and after hidden were chosen.
    StudioInspectorMode freshMode = StudioInspectorMode::floating;
    StudioInspectorMode reopenedMode = StudioInspectorMode::floating;
    StudioInspectorMode afterFloating = StudioInspectorMode::floating;
    StudioInspectorMode afterHidden = StudioInspectorMode::floating;
    double slimWidth = 0;
    double fullMinimumWidth = 0;

    double headerHorizontalPadding = 0;
    double headerVerticalPadding = 0;
    double headerTitleSize = 0;
    double headerTitleHeight = 0;

    double panelMinimumWidth = 1;
    double panelMaximumWidth = 1;
    double panelClampedZero = 0;
    double panelClampedLarge = 0;
    double panelClampedInside = 0;
};

const Rows<WorkspaceChromeValues>& workspaceChromeRows();

// Checks 339 to 359 on the run's sidebar and inspector defaults suites.
void workspaceChromeGroup(Run& run);

}  // namespace glyphmere::StudioChecks
