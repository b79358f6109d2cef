/*
 * Turns the space available, the stored panel sizes and the project into the numbers and sentences
 * the workspace shows. The functions keep no state and change nothing, so they can be called again
 * on every resize or project change. In workingArea the order matters: the strip height and the
 * compact flag come first, then the browser width, and the editor and row sizes are computed from
 * those. The text functions return an empty optional where a line should not appear at all.
 */
#include "letterform/workspace/VuveZirWorkspaceLayout.hpp"

#include <algorithm>

#include "letterform/document/VuveZirText.hpp"

namespace glyphmere::VuveZirWorkspaceLayout {

// A stored 100 becomes 184 and a stored 500 becomes 420; values between the limits pass unchanged.
double clampedBrowserWidth(double stored) {
    return std::min(std::max(stored, minimumBrowserWidth), maximumBrowserWidth);
}

double clampedProofStripHeight(double stored) {
    return std::min(std::max(stored, minimumProofStripHeight), maximumProofStripHeight);
}

WorkingArea workingArea(const WorkingAreaInput& input) {
    WorkingArea area;
    area.showsProofStrip = !input.focusEditor;
    if (input.focusEditor) {
        area.proofStripHeight = 0;
    } else if (input.proofStripExpanded) {
        // Without proof text an expanded strip takes a fixed 88 and ignores the stored height,
        // which applies again once there is text to show.
        area.proofStripHeight =
            input.hasProofText ? clampedProofStripHeight(input.storedProofStripHeight) : 88;
    } else {
        area.proofStripHeight = 44;
    }
    area.showsProofDivider = area.showsProofStrip && input.proofStripExpanded && input.hasProofText;
    area.compact = input.focusEditor || input.width < compactBelowWidth;
    // The browser gives way before the editor does: with 270 stored, a width of 1000 leaves room
    // for all 270, 800 gives 156, and 700 stops at 152. The stored value itself is left alone, so
    // the browser grows back when the window does.
    area.browserWidth = std::min(std::max(input.width - 644, 152.0), input.storedBrowserWidth);
    // Switching the characters off counts only in focus mode; outside it the browser stays
    // visible.
    area.showsBrowser = !(input.focusEditor && !input.showCharacters);
    area.draggableBrowserDivider = area.browserWidth >= input.storedBrowserWidth;
    // With 270 stored, a width of 1200 reserves 286 and leaves 854 for the editor, hence three
    // metrics columns; at 900 the browser has 256, the editor 568, and there is one column.
    area.reservedWidth = area.showsBrowser ? area.browserWidth + 16 : 0;
    area.editorWidth = input.width - area.reservedWidth - 60;
    area.metricsColumns = area.editorWidth >= 640 ? 3 : 1;
    area.rowWidth = area.compact ? std::max(input.width - 16, 0.0) : std::max(input.width, 720.0);
    const double below = input.proofStripExpanded && input.hasProofText ? 13 : 1;
    // The floor wins in a low window: not compact, with a 166 strip and 13 below it, a height of
    // 800 gives 621, while 600 would give 421 and is raised to 520.
    area.rowHeight = std::max(area.compact ? 440.0 : 520.0, input.height - area.proofStripHeight - below);
    return area;
}

bool hasProofText(const VuveZirProject& project) {
    return !VuveZirText::isBlank(project.previewText);
}

std::string completionText(const VuveZirProject& project) {
    return std::to_string(project.completedCount()) + "/" + std::to_string(project.characters.size()) +
           " glyphs";
}

std::string sidebarCountText(const VuveZirProject& project) {
    return std::to_string(project.completedCount()) + " of " + std::to_string(project.characters.size()) +
           " drawn";
}

std::string deletedProjectsTitle(std::size_t count) {
    return "Deleted projects (" + std::to_string(count) + ")";
}

std::string restoreTitle(const std::string& name) {
    return "Restore \u201C" + name + "\u201D";
}

std::string familiesText(std::size_t families) {
    return std::to_string(families) + " library families remain untouched.";
}

std::string emptyStateTitle(bool readBlocked) {
    return readBlocked ? "Dizivadevu Vodazi data needs attention" : "Start a Dizivadevu Vodazi project";
}

std::string emptyStateText(const std::string& error) {
    if (!error.empty()) return error;
    return "Draw from scratch or import your own letter artwork. Tune every glyph and export SVG artwork or "
           "an "
           "installable TrueType font.";
}

std::string statusLine(const std::string& error, const std::string& status) {
    return error.empty() ? status : error;
}

std::optional<std::string> remixLine(const VuveZirProject& project) {
    if (!project.remixProvenance) return std::nullopt;
    return project.remixProvenance->summary() +
           " Review both source font licenses before distributing the result.";
}

// Falls back to the plain summary both when no preserved characters were recorded and when their
// list is empty, so the help never ends in a bare colon.
std::optional<std::string> remixHelp(const VuveZirProject& project) {
    if (!project.remixProvenance) return std::nullopt;
    const auto& preserved = project.remixProvenance->preservedCharacters;
    if (!preserved || preserved->empty()) return project.remixProvenance->summary();
    std::string joined;
    for (const std::string& character : *preserved) joined += (joined.empty() ? "" : " ") + character;
    return "Source structure preserved for: " + joined;
}

// An active id that matches none of the masters gives no line, the same as having no masters.
std::optional<std::string> activeMasterLine(const VuveZirProject& project) {
    if (!project.masters || !project.activeMasterID) return std::nullopt;
    for (const VuveZirMaster& master : *project.masters) {
        if (master.id == *project.activeMasterID) return "Active master: " + master.name;
    }
    return std::nullopt;
}

std::string clearMessage(const std::optional<std::string>& character) {
    return "This removes every stroke from " + character.value_or("this glyph") +
           ". The current project file is backed up before the change.";
}

std::string deleteMessage(const std::optional<std::string>& projectName) {
    return "\u201C" + projectName.value_or("This project") +
           "\u201D will move to Deleted projects, where you can restore it. Source fonts and exported font "
           "files "
           "stay in place.";
}

}  // namespace glyphmere::VuveZirWorkspaceLayout
