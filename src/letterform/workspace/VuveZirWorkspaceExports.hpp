#pragma once
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sigc++/signal.h>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeArtifact.hpp"

namespace glyphmere {

class VuveZirStore;
class VuveZirEditorSession;

enum class VuveZirExportKind { glyphSVG, selectedSVGs, allSVGs, trueType, variableTrueType };

// One reviewed export: the project its scope was computed for, the kind, the characters
// the caller chose and the scope text of the review alert.
struct VuveZirExportRequest {
    std::string projectID;
    VuveZirExportKind kind = VuveZirExportKind::glyphSVG;
    std::vector<std::string> characters;
    std::string message;
    bool operator==(const VuveZirExportRequest&) const = default;
};

// A save or folder panel as the export asks for it.
struct VuveZirExportPanel {
    bool chooseFolder = false;
    std::string title;
    std::string acceptLabel;
    std::string message;
    std::string proposedName;
    std::string mimeType;  // of the files a save panel lists; empty for a folder panel
    bool operator==(const VuveZirExportPanel&) const = default;
};

// The desktop side of the exports: running a panel (its reply is the chosen path, or none
// when cancelled) and showing a written file or folder in the file manager.
struct VuveZirExportPanels {
    using Reply = std::function<void(std::optional<std::filesystem::path>)>;
    std::function<void(const VuveZirExportPanel&, Reply)> run;
    std::function<void(const std::filesystem::path&)> reveal;
};

// One entry of the project workspace's "Export" menu.
struct VuveZirExportMenuEntry {
    std::string title;
    VuveZirExportKind kind = VuveZirExportKind::glyphSVG;
    std::vector<std::string> characters;
    bool enabled = false;
    std::string help;
    bool operator==(const VuveZirExportMenuEntry&) const = default;
};

namespace VuveZirWorkspaceExports {

inline constexpr const char* projectChangedMessage =
    "The selected project changed. Open Export again to review the current scope.";
inline constexpr const char* variableReviewMessage =
    "Export one variable TrueType font with a weight axis between two compatible masters. Every mapped "
    "character must have corresponding contours and matching winding. Vertical metrics and kerning must "
    "match; incompatible masters are rejected before saving.";
inline constexpr int folderAttempts = 9999;

// The file-name-safe form of a name: split at / : \ ? % * | " < >, newlines and every
// control or format character, empty pieces dropped, joined with "-", at most 80
// characters; "glyph" when nothing is left.
std::string safeFilename(const std::string& name);

// A new folder in the parent: the base ("Vuve-Zir-SVG" when empty), then base-2, base-3 …
// Only an existing item moves on to the next number; any other failure, or 9999 taken
// names, throws glyphmere::Error with the system's reason.
std::filesystem::path createUniqueExportDirectory(const std::filesystem::path& parent,
                                                  const std::string& baseName);

// Writes each file into the folder without ever replacing one: a synced temporary file
// renamed into place only where the name is free. Throws glyphmere::Error at the first
// failure; what was written stays (the caller removes the folder).
void writeNewFiles(const std::filesystem::path& folder, const std::vector<VuveZirSVGExportArtifact>& files);

// The review alert's text of an export.
std::string scopeMessage(VuveZirExportKind kind, const std::vector<std::string>& characters,
                         const VuveZirProject& project, std::size_t selectedCount,
                         const std::string& selectedCharacter);

// The entries of the "Export" menu for the shown project.
std::vector<VuveZirExportMenuEntry> menuEntries(const VuveZirProject& project,
                                                const VuveZirEditorSession& session, bool exportingFont);

// The panels' texts.
VuveZirExportPanel glyphPanel(const VuveZirProject& project, const std::string& character);
VuveZirExportPanel folderPanel();
VuveZirExportPanel fontPanel(const VuveZirProject& project, bool variable, std::size_t mapped,
                             std::size_t skipped);
// The reports of finished exports.
std::string setReport(std::size_t count, const std::string& folderName);
std::string fontReport(const VuveZirTrueTypeArtifact& artifact, const std::string& fileName, bool variable);

}  // namespace VuveZirWorkspaceExports

// The export road of the workspace: the request under review, the checks before a panel,
// the panels, the writing and the reports in the store's texts. The TrueType build runs
// on a thread of its own with a copy of the project; its report reaches the store on the
// main context only while this object exists. Main thread only otherwise.
class VuveZirExportFlow {
public:
    VuveZirExportFlow(VuveZirStore& store, VuveZirEditorSession& session);
    ~VuveZirExportFlow();
    VuveZirExportFlow(const VuveZirExportFlow&) = delete;
    VuveZirExportFlow& operator=(const VuveZirExportFlow&) = delete;

    void setPanels(VuveZirExportPanels panels) { panels_ = std::move(panels); }

    const std::optional<VuveZirExportRequest>& request() const { return request_; }
    bool exportingFont() const { return exportingFont_; }
    // Follows the request and the font build flag.
    sigc::signal<void()>& changed() { return changed_; }

    // Builds the scope text and sets the request (the review alert shows while it is set).
    void prepareExport(VuveZirExportKind kind, const std::vector<std::string>& characters,
                       const VuveZirProject& project);
    // A request set directly (the variable font's, with its fixed text).
    void setRequest(VuveZirExportRequest request);
    void dismiss();
    // "Continue to save…": the reviewed project must still be the selected one.
    void performExport(const VuveZirExportRequest& request);

    void exportGlyphSVG(const VuveZirProject& project, const std::string& character);
    void exportGlyphSVGs(const VuveZirProject& project, const std::vector<std::string>& characters);
    void exportInstallableFont(const VuveZirProject& project, bool variable);

    // Writes the set into a new folder of the parent; reports in the store; the folder on
    // success (removed again on failure).
    std::optional<std::filesystem::path> writeSet(const VuveZirProject& project,
                                                  const std::vector<VuveZirSVGExportArtifact>& artifacts,
                                                  const std::filesystem::path& parent);

private:
    void setExportingFont(bool value);
    void startFontBuild(const VuveZirProject& project, const std::filesystem::path& path, bool variable);
    // Runs the work on a thread of its own; the report gets its failure's sentence (empty when
    // it succeeded) on the main context, while this object exists.
    void runInBackground(std::function<void()> work, std::function<void(const std::string& failure)> report);

    VuveZirStore& store_;
    VuveZirEditorSession& session_;
    VuveZirExportPanels panels_;
    std::optional<VuveZirExportRequest> request_;
    bool exportingFont_ = false;
    sigc::signal<void()> changed_;
    // Expires with this object; a build's report checks it on the main context.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // A font build's thread and whether its work has ended (so joining it does not wait).
    struct Build {
        std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
        std::jthread thread;
    };
    std::vector<Build> builds_;
};

}  // namespace glyphmere
