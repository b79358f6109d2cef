#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "letterform/document/VuveZirProject.hpp"

namespace glyphmere {

// The sizes and texts of the Dizivadevu Vodazi workspace that follow from the project, the
// stored panel sizes and the space available; pure. Sizes are in points.
namespace VuveZirWorkspaceLayout {

inline constexpr double minimumBrowserWidth = 184;
inline constexpr double maximumBrowserWidth = 420;
inline constexpr double minimumProofStripHeight = 126;
inline constexpr double maximumProofStripHeight = 340;
inline constexpr double compactBelowWidth = 1200;

// The stored sizes as the workspace keeps them each time it is shown.
double clampedBrowserWidth(double stored);
double clampedProofStripHeight(double stored);

struct WorkingAreaInput {
    double width = 0;  // of the area below the header's divider
    double height = 0;
    bool focusEditor = false;
    bool showCharacters = true;
    bool proofStripExpanded = true;
    bool hasProofText = true;
    double storedBrowserWidth = 270;
    double storedProofStripHeight = 166;
};

struct WorkingArea {
    double proofStripHeight = 0;
    bool showsProofStrip = true;
    bool showsProofDivider = false;  // the draggable divider below an expanded strip
    bool compact = false;
    double browserWidth = 0;
    bool showsBrowser = true;
    bool draggableBrowserDivider = false;  // false: the stored width cannot be honoured
    double reservedWidth = 0;
    double editorWidth = 0;
    int metricsColumns = 1;
    // The row of browser and editor: exactly rowWidth wide when compact, else at least
    // rowWidth wide; at least rowHeight high.
    double rowWidth = 0;
    double rowHeight = 0;
    bool operator==(const WorkingArea&) const = default;
};
WorkingArea workingArea(const WorkingAreaInput& input);

// The proof text holds more than white space.
bool hasProofText(const VuveZirProject& project);

// "12/76 glyphs".
std::string completionText(const VuveZirProject& project);
// "0 of 76 drawn".
std::string sidebarCountText(const VuveZirProject& project);
std::string deletedProjectsTitle(std::size_t count);
std::string restoreTitle(const std::string& name);
std::string familiesText(std::size_t families);
std::string emptyStateTitle(bool readBlocked);
// The empty state's title while the store's file is read.
inline constexpr const char* loadingStateTitle = "Loading Dizivadevu Vodazi\u2026";
std::string emptyStateText(const std::string& error);
// The error when there is one, else the status; empty when neither.
std::string statusLine(const std::string& error, const std::string& status);
// The remix line and its hover help, when the project is a remix.
std::optional<std::string> remixLine(const VuveZirProject& project);
std::optional<std::string> remixHelp(const VuveZirProject& project);
// "Active master: " and the name, when the active master is one of the project's.
std::optional<std::string> activeMasterLine(const VuveZirProject& project);

std::string clearMessage(const std::optional<std::string>& character);
std::string deleteMessage(const std::optional<std::string>& projectName);

}  // namespace VuveZirWorkspaceLayout
}  // namespace glyphmere
