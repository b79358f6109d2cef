#pragma once
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/workspace/VuveZirShortcutAction.hpp"
#include "letterform/workspace/VuveZirWorkspaceController.hpp"
#include "letterform/workspace/VuveZirWorkspaceExports.hpp"

namespace glyphmere {

class Defaults;
class VuveZirStore;
class VuveZirEditorSession;
class VuveZirEditMenuBridge;

// A glyph the user asked to clear, as it was when asked.
struct VuveZirClearRequest {
    std::string id;
    std::string projectID;
    VuveZirGlyph glyph;
    bool operator==(const VuveZirClearRequest&) const = default;
};

// The panels, sheets and popovers the workspace root presents while their flag is set.
enum class VuveZirPresentation {
    inputHelp,
    brushSettings,
    metricsGuide,
    examples,
    artworkImporter,
    fontDesign,
    smoothing,
    exportingFont,
    starterAssist,
};

// The Dizivadevu Vodazi workspace root without a display: the stored panel sizes, the
// presentation flags and requests, the result handlers of the sheets, clearing and deleting
// after confirmation, project name editing, project history and what happens when the
// workspace comes and goes. It owns the workspace's glyph edit controller. Main thread only.
class VuveZirWorkspaceRoot {
public:
    static inline const std::string browserWidthKey = "vuveZirCharacterBrowserWidth";
    static inline const std::string proofStripHeightKey = "vuveZirProofStripHeight";
    static inline const std::string proofStripExpandedKey = "vuveZirProofStripExpanded";
    static constexpr double defaultBrowserWidth = 270;
    static constexpr double defaultProofStripHeight = 166;
    static constexpr std::size_t nameLimit = 200;
    static constexpr double nameSaveDelay = 0.35;
    static inline const std::string designStepName = "project setup";
    static inline const std::string suggestionsStepName = "letter suggestions";
    static constexpr const char* restoreRefusedMessage = "The project snapshot could not be restored.";

    VuveZirWorkspaceRoot(VuveZirStore& store, VuveZirEditorSession& session, Defaults& defaults,
                         VuveZirEditMenuBridge& bridge);
    ~VuveZirWorkspaceRoot();
    VuveZirWorkspaceRoot(const VuveZirWorkspaceRoot&) = delete;
    VuveZirWorkspaceRoot& operator=(const VuveZirWorkspaceRoot&) = delete;

    VuveZirStore& store() const { return store_; }
    VuveZirEditorSession& session() const { return session_; }
    VuveZirWorkspaceController& controller() { return controller_; }
    Defaults& defaults() const { return defaults_; }
    // The export road; its font build flag is the exportingFont presentation.
    VuveZirExportFlow& exports() { return exports_; }

    // Stored settings, with their defaults.
    double characterBrowserWidth() const;
    double proofStripHeight() const;
    bool proofStripExpanded() const;

    // Presentation state; changed() follows every flag and request.
    bool presented(VuveZirPresentation which) const;
    void setPresented(VuveZirPresentation which, bool shown);
    const std::optional<VuveZirClearRequest>& clearRequest() const { return clearRequest_; }
    const std::optional<VuveZirProject>& deleteRequest() const { return deleteRequest_; }
    void requestClear(const std::string& projectID, const VuveZirGlyph& glyph);
    void requestDelete(const VuveZirProject& project);
    // Closing an alert any way clears its request.
    void dismissClear();
    void dismissDelete();
    // "Clear": the glyph without strokes, components and import marks, saved at once; the
    // glyph as it was goes into the history once the store holds the cleared one.
    void confirmClear();
    // "Delete project": moved to the deleted projects by the store.
    void confirmDelete();
    sigc::signal<void()>& changed() { return changed_; }

    // The result handlers of the sheets.
    // An artwork import: a new project (no existing) or an update of existing.
    bool importArtwork(const VuveZirProject& result, const std::optional<VuveZirProject>& existing);
    // The project the "Font design" sheet opened with, and its result.
    void beginDesign(const VuveZirProject& project) { designProject_ = project; }
    // The change is one step of the edit history, named stepName in the Edit menu.
    bool applyDesign(const VuveZirProject& edited, const std::optional<std::string>& character,
                     const std::string& stepName = designStepName);
    void openExample(const VuveZirProject& project);
    // The project the "Simplify outline" sheet was built for, and its result.
    void beginSmoothing(const std::string& projectID) { smoothingProjectID_ = projectID; }
    void applySmoothing(const VuveZirGlyph& glyph);

    // The project name as the name field shows it, and a typed name: its first 200
    // characters, trimmed, "Untitled font" when nothing is left, saved shortly after.
    std::string projectName(const std::string& projectID) const;
    void editProjectName(const std::string& projectID, const std::string& typed);
    // Return in the name field: saves at once when a save is outstanding.
    void commitProjectName();

    // Project history: offered while its snapshot's after is the shown project; enabled
    // only while the store accepts changes.
    bool offersUndoSetup(const VuveZirProject& shown) const;
    bool offersUndoImport(const VuveZirProject& shown) const;
    bool canRestoreSnapshots() const;
    void undoProjectSetup();
    void undoProjectImport();

    // The shortcut values for the selected project and character.
    VuveZirShortcutBridge shortcutBridge() const;

    // The workspace came on screen: stored sizes clamped and written back, the selection
    // brought into the project, the Edit menu synchronised. Leaving clears the menu and
    // saves an outstanding save at once.
    void appear();
    void disappear();

private:
    void restore(bool setup);
    void emit() { changed_.emit(); }

    VuveZirStore& store_;
    VuveZirEditorSession& session_;
    Defaults& defaults_;
    VuveZirWorkspaceController controller_;
    bool flags_[9] = {};
    std::optional<VuveZirClearRequest> clearRequest_;
    std::optional<VuveZirProject> deleteRequest_;
    std::optional<VuveZirProject> designProject_;
    std::optional<std::string> smoothingProjectID_;
    sigc::signal<void()> changed_;
    VuveZirExportFlow exports_;
};

}  // namespace glyphmere
