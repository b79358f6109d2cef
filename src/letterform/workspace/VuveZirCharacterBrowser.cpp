/*
 * Turns the width of the browser column into a grid, and the editor session's state into the texts
 * and look of that grid's cells and controls. The geometry and text functions are pure: they take
 * plain values or the project and return a result. The functions that take a session are the ones
 * that act, and they keep no state of their own, so what they change is read back through the
 * session. They lean on the filter's character list and on the navigation match for deciding what
 * is shown and what a typed character means.
 */
#include "letterform/workspace/VuveZirCharacterBrowser.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/document/VuveZirText.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"

namespace glyphmere::VuveZirCharacterBrowser {

// n cells need n * 34 + (n - 1) * 6, so adding one gap to the free width lets it be divided by 40.
// A column of 240 leaves 208, and 214 / 40 gives 5 columns. A column narrower than its padding
// still gets 1, which keeps cellWidth() from dividing by zero.
int columnCount(double columnWidth) {
    const double available = columnWidth - 2 * padding;
    const int n = static_cast<int>(std::floor((available + cellSpacing) / (minimumCellWidth + cellSpacing)));
    return std::max(n, 1);
}

double cellWidth(double columnWidth) {
    const int n = columnCount(columnWidth);
    const double available = columnWidth - 2 * padding;
    // With 240 and 5 columns the gaps take 24 of the 208, leaving 36.8 per cell. The upper bound
    // matters for few columns: a column of 100 holds one cell, whose share of 68 is cut to 46.
    const double shared = (available - (n - 1) * cellSpacing) / n;
    return std::clamp(shared, 0.0, maximumCellWidth);
}

double centredOffset(std::size_t index, int columns, double rowHeight, double pageSize, double upper) {
    if (columns < 1) columns = 1;
    const double row = static_cast<double>(index / static_cast<std::size_t>(columns));
    const double centre = row * rowHeight + rowHeight / 2;
    const double offset = centre - pageSize / 2;
    // Content shorter than the page would make the upper bound negative, and std::clamp needs
    // ordered bounds, hence the inner max. Item 17 in 5 columns is in row 3; with rows of 40 its
    // centre is 140, so a page of 200 scrolls to 40.
    return std::clamp(offset, 0.0, std::max(upper - pageSize, 0.0));
}

bool isDrawn(const VuveZirProject& project, const std::string& character) {
    const auto glyph = project.resolvedGlyph(character);
    return glyph && glyph->hasArtwork();
}

std::string selectionButtonTitle(bool selecting, std::size_t selectedCount) {
    if (selecting) return "Done";
    if (selectedCount > 0) return "Selected " + std::to_string(selectedCount);
    return "Select";
}

std::string selectionButtonTooltip(bool selecting) {
    return selecting ? "Finish selecting glyphs" : "Select several glyphs for SVG export";
}

std::string countAccessibilityLabel(std::size_t shown) {
    return std::to_string(shown) + " characters shown";
}

std::optional<std::string> hiddenSelectionNote(const std::vector<std::string>& visible,
                                               const std::string& selected, VuveZirCharacterFilter filter) {
    if (std::find(visible.begin(), visible.end(), selected) != visible.end()) return std::nullopt;
    std::string name(rawName(filter));
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "Editing " + selected + "; hidden by " + name + " filter.";
}

std::string emptyGridLine(VuveZirCharacterFilter filter) {
    return filter == VuveZirCharacterFilter::drawn ? "No drawn characters yet." : "No empty characters.";
}

std::string selectedCountText(std::size_t count) {
    return std::to_string(count) + " selected";
}

CellStyle cellStyle(bool exportSelected, bool current, bool increasedContrast) {
    CellStyle style;
    // Export selection is tested before the current state for the fill, so a cell that is both
    // gets the stronger one, 0.18 rather than 0.11.
    if (exportSelected || current) {
        style.inkFill = true;
        style.inkBorder = true;
        style.borderOpacity = 1;
        style.borderWidth = increasedContrast ? 2 : 1.5;
        if (exportSelected)
            style.fillOpacity = increasedContrast ? 0.28 : 0.18;
        else
            style.fillOpacity = increasedContrast ? 0.20 : 0.11;
        return style;
    }
    style.fillOpacity = 0.04;
    style.borderOpacity = increasedContrast ? 0.45 : 0.08;
    style.borderWidth = 1;
    return style;
}

std::string cellAccessibilityLabel(const std::string& character, bool drawn) {
    return character + ", " + (drawn ? "artwork present" : "empty");
}

std::string cellAccessibilityValue(bool selecting, bool exportSelected, bool current) {
    if (selecting) return exportSelected ? "Selected for export" : "Not selected for export";
    return current ? "Current glyph" : "";
}

std::string cellTooltip(bool drawn) {
    return drawn ? "Artwork present" : "No artwork yet";
}

void jumpToCharacter(VuveZirEditorSession& session, const VuveZirProject& project) {
    const std::string typed = VuveZirText::trimmed(session.characterJump());
    std::string message;
    if (!VuveZirText::isOneCharacter(typed)) {
        message = "Enter one character.";
    } else if (const auto match = VuveZirCharacterNavigation::match(typed, project.characters)) {
        // The match is the project's own spelling, not the typed one, so a plain string comparison
        // with the filtered list is enough.
        const auto shown = characters(session.characterFilter(), project);
        if (std::find(shown.begin(), shown.end(), *match) == shown.end())
            session.setCharacterFilter(VuveZirCharacterFilter::all);
        session.setSelectedCharacter(*match);
        session.setCharacterJump("");
    } else {
        message = typed + " is not in this project.";
    }
    // Runs on success too, where the empty message clears one left by an earlier failed jump. A
    // failed jump leaves the typed text in the field.
    session.setCharacterJumpMessage(message);
}

void editJump(VuveZirEditorSession& session, const std::string& text) {
    session.setCharacterJump(text);
    session.setCharacterJumpMessage("");
}

void pressCell(VuveZirEditorSession& session, const std::string& character) {
    session.setSelectedCharacter(character);
    if (!session.selectingCharacters()) return;
    std::set<std::string> selected = session.selectedCharacters();
    // erase() returns 0 when the character was not in the set, and only then is it inserted, which
    // makes the click a toggle.
    if (!selected.erase(character)) selected.insert(character);
    session.setSelectedCharacters(std::move(selected));
}

void toggleSelecting(VuveZirEditorSession& session) {
    session.setSelectingCharacters(!session.selectingCharacters());
}

// Builds a new set from the whole project, so the active filter has no influence and earlier picks
// without artwork drop out.
void selectDrawn(VuveZirEditorSession& session, const VuveZirProject& project) {
    std::set<std::string> drawn;
    for (const std::string& character : project.characters) {
        if (isDrawn(project, character)) drawn.insert(character);
    }
    session.setSelectedCharacters(std::move(drawn));
}

void clearSelection(VuveZirEditorSession& session) {
    session.setSelectedCharacters({});
}

}  // namespace glyphmere::VuveZirCharacterBrowser
