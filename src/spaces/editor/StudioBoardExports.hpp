#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/AdobeTypeSystemTarget.hpp"
#include "spaces/export/StudioTransferReport.hpp"
#include "spaces/export/TypographySummaryDocument.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The texts of the board editor's exports: scopes, suggested file names, panel messages and
// outcomes. Numbers are decimal digits; every suggested name is one path component.
namespace StudioBoardExportTexts {

// "the canvas" for a one-canvas board, else "all 4 canvases".
std::string completeTypeboardCanvasScope(const TypeBoard& board);
// "Typeboard “Brand” with all 4 canvases".
std::string typeboardScope(const TypeBoard& board);
// "Canvas “Hero” in typeboard “Brand”", with the canvas's display name.
std::string canvasScope(const TypeBoard& board, const TypeDirection& canvas);
// "board — stored canvas name.pdf".
std::string previewPDFName(const TypeBoard& board, const TypeDirection& canvas);
// " 3 image layers are omitted; use Preview PDF for a visual handoff." for at least one.
std::string omittedLayersSentence(std::size_t omitted);
std::string figmaPanelMessage(std::size_t omitted);
std::string handoffSucceeded(const TypeBoard& board);
std::string previewSucceeded(const TypeBoard& board, const TypeDirection& canvas);
std::string figmaSucceeded(const TypeBoard& board, std::size_t omitted);

// "Canvas “Hero” in typeboard “Brand”" for one canvas, else "2 of 3 selected canvases in
// typeboard “Brand”".
std::string summaryExportScope(const TypeBoard& board, const std::vector<TypeDirection>& selected);
// "1 of 3 canvases with 2 fonts".
std::string summaryHeader(const TypeBoard& board, std::size_t selected, std::size_t fonts);
// "board — Hero typography.md", "board — 2 canvases typography.txt".
std::string summaryFileName(const TypeBoard& board, const std::vector<TypeDirection>& selected,
                            bool markdown);
// "board — type systems.pdf".
std::string typeSystemPDFName(const TypeBoard& board);
std::string summarySucceeded(std::size_t selected);
std::string typeSystemSucceeded(std::size_t pages);
std::string adobePanelMessage(AdobeTypeSystemTarget target, std::size_t omitted);
std::string adobeSucceeded(AdobeTypeSystemTarget target, std::size_t selected, std::size_t omitted);

// The entries of the summary's "Export selected canvases" menu.
std::string plainTextEntry(std::size_t selected);
std::string markdownEntry(std::size_t selected);
std::string typeSystemEntry(std::size_t selected);
std::string adobeEntry(AdobeTypeSystemTarget target, std::size_t selected);

inline constexpr const char* copied = "Typography summary copied";
inline constexpr const char* summaryTitle = "Typography summary";
inline constexpr const char* canvasesToInclude = "Canvases to include";
inline constexpr const char* summaryNote =
    "Each selected canvas contributes its visible text styles. Type system PDF creates one specimen page per "
    "canvas; imported Figma and Adobe canvases are not supported yet. Use Preview PDF for their visual "
    "layout. "
    "Adobe builders create editable native documents when you run the saved script inside Illustrator or "
    "InDesign; fonts are referenced, never bundled.";

}  // namespace StudioBoardExportTexts

// The board editor's exports of its working typeboard: preflight confirmation, panel, write
// and the outcome in the editor's status. Questions go through StudioPanels; every answer is
// dropped when the editor went away meanwhile. Nothing here changes the typeboard.
namespace StudioBoardExports {

struct Hooks {
    // Shows a written package folder in the file manager.
    std::function<void(const std::filesystem::path&)> reveal;
    // The Figma plug-in's resource folder; none: the running program's.
    std::optional<std::filesystem::path> resourceFolder;
};

// The PostScript names of the Library's installed faces.
std::set<std::string> availableFonts(const TypeBoardEditorModel& editor);
// The export confirmation; `answer` gets true only for "Continue to Export".
void confirmExport(TypeBoardEditorModel& editor, StudioTransferReport::Format format,
                   std::vector<TypeDirection> directions, std::string scope,
                   std::function<void(bool)> answer);

void exportDeveloperHandoff(TypeBoardEditorModel& editor, const Hooks& hooks);
void exportPDF(TypeBoardEditorModel& editor);
void exportFigma(TypeBoardEditorModel& editor, const Hooks& hooks);

// The typography summary over the canvases in summaryCanvasIDs, in board order.
std::vector<TypeDirection> selectedSummaryDirections(const TypeBoardEditorModel& editor);
TypographySummaryDocument fontSummary(const TypeBoardEditorModel& editor);
std::string summaryExportScope(const TypeBoardEditorModel& editor);
std::string summaryHeader(const TypeBoardEditorModel& editor);
// A canvas's checkbox: turning one off keeps at least one canvas; the last one is locked.
void setSummaryCanvas(TypeBoardEditorModel& editor, const std::string& id, bool included);
bool summaryCanvasLocked(const TypeBoardEditorModel& editor, const std::string& id);
// The plain-text summary at the current level for the clipboard; sets the status.
std::string copySummary(TypeBoardEditorModel& editor);

void exportFontSummary(TypeBoardEditorModel& editor, bool markdown);
void exportTypeSystemPDF(TypeBoardEditorModel& editor);
void exportAdobeTypeSystem(TypeBoardEditorModel& editor, AdobeTypeSystemTarget target);

}  // namespace StudioBoardExports
}  // namespace glyphmere
