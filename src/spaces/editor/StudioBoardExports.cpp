/*
 * Composes the wording of the board editor's exports and runs them as chains of callbacks: a
 * preflight confirmation, then a panel, then the write, then a status message. Exports that
 * produce one file share confirmAndSave, while the handoff and Figma exports write packages and
 * chain their own steps. Each chain carries copies of the board or canvases taken at its start, so
 * what was confirmed is what gets written even if the editor changes while a question is open.
 * Declining a confirmation or a panel ends the chain with the status untouched. The summary
 * functions all derive their selection from summaryCanvasIDs through selectedSummaryDirections.
 */
#include "spaces/editor/StudioBoardExports.hpp"

#include <algorithm>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/FileNameComponent.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/canvas/TypeSystemPDFExporter.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/StudioTransferDialog.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"

namespace glyphmere {

namespace {

// These three hold curly quotes and a dash. The dash brings its own blanks, so callers join names
// to it directly.
constexpr const char* open = "\u201C";
constexpr const char* close = "\u201D";
constexpr const char* dash = " \u2014 ";
constexpr const char* fallbackName = "Typeboard";

// Only picks the word; the caller prints the number itself. Zero takes the plural form, as in "0
// fonts".
std::string plural(std::size_t count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

std::string number(std::size_t value) {
    return std::to_string(value);
}

}  // namespace

namespace StudioBoardExportTexts {

std::string completeTypeboardCanvasScope(const TypeBoard& board) {
    if (board.directions.size() == 1) return "the canvas";
    return "all " + number(board.directions.size()) + " canvases";
}

std::string typeboardScope(const TypeBoard& board) {
    // The std::string wrapper is needed: a literal followed by + open would add two character
    // pointers, which does not compile.
    return std::string("Typeboard ") + open + board.name + close + " with " +
           completeTypeboardCanvasScope(board);
}

std::string canvasScope(const TypeBoard& board, const TypeDirection& canvas) {
    return std::string("Canvas ") + open + board.canvasName(canvas) + close + " in typeboard " + open +
           board.name + close;
}

std::string previewPDFName(const TypeBoard& board, const TypeDirection& canvas) {
    // Uses the stored canvas.name, whereas canvasScope and previewSucceeded show the name that
    // canvasName gives, so the file name and the messages can differ.
    return fileNameComponent(board.name + dash + canvas.name, ".pdf", fallbackName);
}

std::string omittedLayersSentence(std::size_t omitted) {
    if (omitted == 0) return {};
    // Starts with a blank because callers append it straight after a finished sentence; for zero
    // the empty result leaves their text unchanged.
    return " " + number(omitted) + " image layers are omitted; use Preview PDF for a visual handoff.";
}

std::string figmaPanelMessage(std::size_t omitted) {
    return "Choose where to save the editable Figma layout and local importer. No fonts are bundled." +
           omittedLayersSentence(omitted);
}

std::string handoffSucceeded(const TypeBoard& board) {
    return "Developer handoff exported for " + completeTypeboardCanvasScope(board) +
           ". Open index.html for the specimen.";
}

std::string previewSucceeded(const TypeBoard& board, const TypeDirection& canvas) {
    return std::string("Preview PDF exported for ") + open + board.canvasName(canvas) + close + ".";
}

std::string figmaSucceeded(const TypeBoard& board, std::size_t omitted) {
    std::string text = "Figma package exported for " + completeTypeboardCanvasScope(board) +
                       ". See README for import steps.";
    if (omitted > 0) text += " " + number(omitted) + " image layers omitted.";
    return text;
}

std::string summaryExportScope(const TypeBoard& board, const std::vector<TypeDirection>& selected) {
    // The size test also guards front(), which must not be called on an empty vector. An empty
    // selection takes the counting form below.
    if (selected.size() == 1) return canvasScope(board, selected.front());
    return number(selected.size()) + " of " + number(board.directions.size()) +
           " selected canvases in typeboard " + open + board.name + close;
}

// The noun follows the board's total, not the selected count: 1 selected of 3 gives "1 of 3
// canvases", while a board with a single canvas gives "1 of 1 canvas".
std::string summaryHeader(const TypeBoard& board, std::size_t selected, std::size_t fonts) {
    return number(selected) + " of " + number(board.directions.size()) + " " +
           plural(board.directions.size(), "canvas", "canvases") + " with " + number(fonts) + " " +
           plural(fonts, "font", "fonts");
}

std::string summaryFileName(const TypeBoard& board, const std::vector<TypeDirection>& selected,
                            bool markdown) {
    // One canvas is named, several are counted: with board "Brand", two selected canvases and
    // markdown set, the name is built from "Brand — 2 canvases typography" and ".md".
    const std::string what =
        selected.size() == 1 ? board.canvasName(selected.front()) : number(selected.size()) + " canvases";
    return fileNameComponent(board.name + dash + what + " typography", markdown ? ".md" : ".txt",
                             fallbackName);
}

std::string typeSystemPDFName(const TypeBoard& board) {
    return fileNameComponent(board.name + dash + "type systems", ".pdf", fallbackName);
}

std::string summarySucceeded(std::size_t selected) {
    return "Typography summary exported for " + number(selected) + " selected " +
           plural(selected, "canvas", "canvases") + ".";
}

std::string typeSystemSucceeded(std::size_t pages) {
    return "Type system PDF exported with " + number(pages) + " canvas " + plural(pages, "page", "pages");
}

std::string adobePanelMessage(AdobeTypeSystemTarget target, std::size_t omitted) {
    return std::string("Run this builder inside Adobe ") + displayName(target) +
           ". It creates a new editable ." + documentExtension(target) +
           " document and asks where to save it." + omittedLayersSentence(omitted);
}

std::string adobeSucceeded(AdobeTypeSystemTarget target, std::size_t selected, std::size_t omitted) {
    // Held as a std::string so the literals around it can be joined with +, and because the name
    // appears twice in the text.
    const std::string app = displayName(target);
    std::string text = "Adobe " + app + " builder exported for " + number(selected) + " selected " +
                       plural(selected, "canvas", "canvases") + ". Run the .jsx file inside " + app + ".";
    if (omitted > 0) text += " " + number(omitted) + " image layers omitted.";
    return text;
}

std::string plainTextEntry(std::size_t selected) {
    return "Plain text (" + number(selected) + " selected)\u2026";
}

std::string markdownEntry(std::size_t selected) {
    return "Markdown (" + number(selected) + " selected)\u2026";
}

std::string typeSystemEntry(std::size_t selected) {
    return "Type system PDF (" + number(selected) + " selected)\u2026";
}

std::string adobeEntry(AdobeTypeSystemTarget target, std::size_t selected) {
    return std::string(displayName(target)) + " builder (" + number(selected) + " selected, .jsx)\u2026";
}

}  // namespace StudioBoardExportTexts

namespace StudioBoardExports {

namespace {

using Format = StudioTransferReport::Format;
namespace Texts = StudioBoardExportTexts;

// Runs `step` with the editor when it is still there.
template <class Step>
auto whileAlive(TypeBoardEditorModel& editor, Step step) {
    // The wrapper keeps a plain pointer to the editor plus its lifetime token, and tests the token
    // before touching the pointer. The token must not keep the editor alive, or expired() could
    // never become true. Arguments are forwarded to the step after the editor reference, so one
    // wrapper serves answers of differing types. It only guards its own call: a step that asks a
    // further question has to wrap that answer again.
    return [editor = &editor, alive = editor.lifetime(), step = std::move(step)](auto&&... values) mutable {
        if (alive.expired()) return;
        step(*editor, std::forward<decltype(values)>(values)...);
    };
}

void setStatus(TypeBoardEditorModel& editor, std::string text) {
    // The text is stored before the notification, so whoever reacts to viewStateChanged already
    // finds the new status.
    editor.status = std::move(text);
    editor.viewStateChanged();
}

std::string sentence(const std::exception& failure) {
    // The pointer form of dynamic_cast yields null for other exception types instead of throwing;
    // those fall through to what().
    if (const auto* error = dynamic_cast<const Error*>(&failure)) return error->description();
    return failure.what();
}

// The extension is given without a dot here ("pdf"), while the file name builders above pass it
// with one (".pdf").
StudioPanels::FileRequest savePanel(std::string suggestedName, std::string extension,
                                    std::string message = {}) {
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::save;
    request.suggestedName = std::move(suggestedName);
    request.extensions = {std::move(extension)};
    request.message = std::move(message);
    return request;
}

// Confirms, asks the save panel and writes what `bytes` makes; failures go to the status
// after `prefix`, success gives `succeeded`.
void confirmAndSave(TypeBoardEditorModel& editor, Format format, std::vector<TypeDirection> directions,
                    std::string scope, StudioPanels::FileRequest request, std::string prefix,
                    std::function<std::string()> bytes, std::string succeeded) {
    // Two nested answers, each wrapped in whileAlive because the editor can disappear during
    // either question. The inner one copies prefix, bytes and succeeded, since it may outlive the
    // outer callback that holds them.
    confirmExport(
        editor, format, std::move(directions), std::move(scope),
        whileAlive(editor, [request = std::move(request), prefix = std::move(prefix),
                            bytes = std::move(bytes),
                            succeeded = std::move(succeeded)](TypeBoardEditorModel& e, bool proceed) {
            if (!proceed) return;
            StudioPanels::chooseFile(request, whileAlive(e, [prefix, bytes, succeeded](
                                                                TypeBoardEditorModel& e,
                                                                std::optional<std::filesystem::path> chosen) {
                                         if (!chosen) return;
                                         try {
                                             // The bytes are made only now, so a cancelled export
                                             // costs no rendering. They are also complete before
                                             // write is entered: if making them throws, the chosen
                                             // file has not been touched, and the failure is
                                             // reported just like a failed write.
                                             AtomicFile::write(*chosen, bytes());
                                         } catch (const std::exception& failure) {
                                             setStatus(e, prefix + sentence(failure));
                                             return;
                                         }
                                         setStatus(e, succeeded);
                                     }));
        }));
}

// The preflight of an export of `directions` against the Library's installed faces.
StudioTransferReport transferReport(const TypeBoardEditorModel& editor, Format format,
                                    std::vector<TypeDirection> directions, std::string scope) {
    StudioTransferReport report;
    report.format = format;
    report.scope = std::move(scope);
    report.directions = std::move(directions);
    report.availableFonts = availableFonts(editor);
    return report;
}

std::size_t omittedArtwork(const TypeBoardEditorModel& editor, Format format, std::string scope,
                           std::vector<TypeDirection> directions) {
    // Builds a report the same way confirmExport does, so the count rests on the same inputs as
    // the confirmation. It shows no dialog.
    return transferReport(editor, format, std::move(directions), std::move(scope)).omittedArtworkCount();
}

}  // namespace

std::set<std::string> availableFonts(const TypeBoardEditorModel& editor) {
    std::set<std::string> names;
    // Collecting into a set folds faces with equal names into one entry.
    for (const StudioFaceEntry& face : editor.library().allFaces()) names.insert(face.name);
    return names;
}

void confirmExport(TypeBoardEditorModel& editor, Format format, std::vector<TypeDirection> directions,
                   std::string scope, std::function<void(bool)> answer) {
    // The answer is passed on unwrapped. A caller whose answer uses the editor must wrap it in
    // whileAlive itself, as the exports here do.
    StudioTransferDialog::confirm(transferReport(editor, format, std::move(directions), std::move(scope)),
                                  std::move(answer));
}

void exportDeveloperHandoff(TypeBoardEditorModel& editor, const Hooks& hooks) {
    // A copy, not a reference: the callbacks below run after this function may have returned and
    // the board may have been edited.
    const TypeBoard board = editor.board();
    confirmExport(
        editor, Format::developerHandoff, board.directions, Texts::typeboardScope(board),
        whileAlive(editor, [board, hooks](TypeBoardEditorModel& e, bool proceed) {
            if (!proceed) return;
            // The catalog is read from the library only after the confirmation, unlike the board,
            // which was fixed at the start.
            DeveloperHandoff::selectFolder(
                board.name, {board}, e.library().handoffCatalog(), StudioTransferDialog::chooseHandoffFolder,
                whileAlive(
                    e, [board, hooks](TypeBoardEditorModel& e, DeveloperHandoff::SelectionOutcome outcome) {
                        // Error is tested before folder, so a failure is reported. An outcome with
                        // neither an error nor a folder leaves the status as it was.
                        if (outcome.error) {
                            setStatus(e, "Handoff export failed: " + outcome.error->description());
                            return;
                        }
                        if (!outcome.folder) return;
                        setStatus(e, Texts::handoffSucceeded(board));
                        // The hook is optional, and calling an empty std::function would throw
                        // std::bad_function_call.
                        if (hooks.reveal) hooks.reveal(*outcome.folder);
                    }));
        }));
}

void exportPDF(TypeBoardEditorModel& editor) {
    const TypeBoard board = editor.board();
    const TypeDirection canvas = editor.direction();
    // The plan is requested from the cache inside the bytes function, so no layout is asked for
    // until a path is chosen. The captured canvas is the one in the confirmation, even if the
    // editor has moved to another since.
    confirmAndSave(
        editor, Format::previewPDF, {canvas}, Texts::canvasScope(board, canvas),
        savePanel(Texts::previewPDFName(board, canvas), "pdf"),
        "Export failed: ", [canvas] { return CanvasDrawing::pdf(CanvasPlanCache::plan(canvas)); },
        Texts::previewSucceeded(board, canvas));
}

void exportFigma(TypeBoardEditorModel& editor, const Hooks& hooks) {
    const TypeBoard board = editor.board();
    confirmExport(
        editor, Format::figma, board.directions, Texts::typeboardScope(board),
        whileAlive(editor, [board, hooks](TypeBoardEditorModel& e, bool proceed) {
            if (!proceed) return;
            // Counted once from the confirmed board and carried along, so the folder panel and the
            // final status name the same number.
            const std::size_t omitted = omittedArtwork(e, Format::figma, board.name, board.directions);
            StudioPanels::FileRequest request;
            request.kind = StudioPanels::FileRequest::Kind::folder;
            request.message = Texts::figmaPanelMessage(omitted);
            StudioPanels::chooseFile(
                request, whileAlive(e, [board, hooks, omitted](TypeBoardEditorModel& e,
                                                               std::optional<std::filesystem::path> parent) {
                    if (!parent) return;
                    // Declared outside the try so the reveal hook can use it afterwards. The
                    // status update and the hook also stay outside, so an exception from them is
                    // not reported as a failed Figma export.
                    std::filesystem::path package;
                    try {
                        package = hooks.resourceFolder
                                      ? FigmaLayoutExporter::write(board, *parent, hooks.resourceFolder)
                                      : FigmaLayoutExporter::write(board, *parent);
                    } catch (const std::exception& failure) {
                        setStatus(e, "Figma export failed: " + sentence(failure));
                        return;
                    }
                    setStatus(e, Texts::figmaSucceeded(board, omitted));
                    if (hooks.reveal) hooks.reveal(package);
                }));
        }));
}

std::vector<TypeDirection> selectedSummaryDirections(const TypeBoardEditorModel& editor) {
    std::vector<TypeDirection> selected;
    // Walking the board rather than the id set gives board order and skips ids whose canvas is
    // gone. The result holds copies, so callers can keep it in callbacks.
    for (const TypeDirection& canvas : editor.board().directions)
        if (editor.summaryCanvasIDs.contains(canvas.id)) selected.push_back(canvas);
    return selected;
}

TypographySummaryDocument fontSummary(const TypeBoardEditorModel& editor) {
    TypographySummaryDocument document;
    for (const TypeDirection& canvas : selectedSummaryDirections(editor))
        document.summaries.emplace_back(editor.board().canvasName(canvas), canvas);
    return document;
}

std::string summaryExportScope(const TypeBoardEditorModel& editor) {
    return Texts::summaryExportScope(editor.board(), selectedSummaryDirections(editor));
}

std::string summaryHeader(const TypeBoardEditorModel& editor) {
    // Counts come from the filtered selection, not from summaryCanvasIDs.size(), which may include
    // ids no longer on the board.
    return Texts::summaryHeader(editor.board(), selectedSummaryDirections(editor).size(),
                                fontSummary(editor).fonts().size());
}

void setSummaryCanvas(TypeBoardEditorModel& editor, const std::string& id, bool included) {
    if (included) {
        // insert reports false in second when the id was already there; returning then avoids a
        // needless view notification.
        if (!editor.summaryCanvasIDs.insert(id).second) return;
    } else {
        // Ids of canvases no longer on the board do not count: one canvas always stays.
        if (selectedSummaryDirections(editor).size() < 2 || !editor.summaryCanvasIDs.erase(id)) return;
    }
    editor.viewStateChanged();
}

bool summaryCanvasLocked(const TypeBoardEditorModel& editor, const std::string& id) {
    const std::vector<TypeDirection> selected = selectedSummaryDirections(editor);
    // Matches the refusal in setSummaryCanvas: the checkbox is locked exactly when its canvas is
    // the only selected one on the board.
    return selected.size() == 1 && selected.front().id == id;
}

std::string copySummary(TypeBoardEditorModel& editor) {
    // The false asks for plain text instead of Markdown. The caller receives the text and has to
    // put it on the clipboard; here only the status changes.
    std::string text = fontSummary(editor).text(editor.fontSummaryDetail, false);
    setStatus(editor, Texts::copied);
    return text;
}

void exportFontSummary(TypeBoardEditorModel& editor, bool markdown) {
    const TypeBoard& board = editor.board();
    std::vector<TypeDirection> selected = selectedSummaryDirections(editor);
    // The document and the detail level are fixed now, so changing the selection or level while
    // the panel is open does not alter the file.
    const TypographySummaryDocument document = fontSummary(editor);
    const TypographySummaryDetail detail = editor.fontSummaryDetail;
    // Taken before selected is moved from below; the success text needs it afterwards.
    const std::size_t count = selected.size();
    // Built in its own statement because it reads selected, which the call below moves from. The
    // evaluation order of function arguments is unspecified, so building it inline could see an
    // emptied vector.
    StudioPanels::FileRequest request =
        savePanel(Texts::summaryFileName(board, selected, markdown), markdown ? "md" : "txt");
    confirmAndSave(
        editor, Format::typographySummary, std::move(selected), summaryExportScope(editor),
        std::move(request), "Typography summary export failed: ",
        [document, detail, markdown] { return document.text(detail, markdown); },
        Texts::summarySucceeded(count));
}

void exportTypeSystemPDF(TypeBoardEditorModel& editor) {
    const TypeBoard& board = editor.board();
    std::vector<TypeDirection> selected = selectedSummaryDirections(editor);
    const std::size_t count = selected.size();
    // Here selected is copied, not moved, since both the preflight and the bytes function need it.
    confirmAndSave(
        editor, Format::typeSystemPDF, selected, summaryExportScope(editor),
        savePanel(Texts::typeSystemPDFName(board), "pdf"),
        "Type system PDF export failed: ", [selected] { return TypeSystemPDFExporter::data(selected); },
        Texts::typeSystemSucceeded(count));
}

void exportAdobeTypeSystem(TypeBoardEditorModel& editor, AdobeTypeSystemTarget target) {
    const TypeBoard& board = editor.board();
    std::vector<TypeDirection> selected = selectedSummaryDirections(editor);
    const std::string scope = summaryExportScope(editor);
    // One count feeds both the panel message and the success text.
    const std::size_t omitted = omittedArtwork(editor, Format::adobeBuilder, scope, selected);
    // The bytes function captures this copy; it runs after the function may have returned, when
    // the board reference could be stale.
    const std::string title = board.name;
    confirmAndSave(
        editor, Format::adobeBuilder, selected, scope,
        savePanel(AdobeTypeSystemExporter::suggestedScriptFilename(title, target), scriptExtension(target),
                  Texts::adobePanelMessage(target, omitted)),
        std::string("Adobe ") + displayName(target) + " export failed: ",
        [selected, title, target] { return AdobeTypeSystemExporter::data(selected, title, target); },
        Texts::adobeSucceeded(target, selected.size(), omitted));
}

}  // namespace StudioBoardExports
}  // namespace glyphmere
