#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "spaces/audit/WebFontAuditLibrary.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"
#include "spaces/audit/WebFontAuditSheetRules.hpp"
#include "spaces/audit/WebFontAuditWork.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace glyphmere {

// The state and operations of one presentation of the web font audit sheet, without a
// toolkit: the canvas and style scopes, the licensed folders kept in the Library, the asset
// scans (on a worker, each identified by its token) and the analysis runs (through the audit
// queue, each with its cancellation flag). Results come back through the main context, where
// only the newest scan's and run's are applied. Main thread only; made shared, since work in
// flight holds it weakly.
class WebFontAuditSheet : public std::enable_shared_from_this<WebFontAuditSheet> {
public:
    // initialCanvasIDs empty: every canvas of the board.
    static std::shared_ptr<WebFontAuditSheet> make(TypeBoard board, WebFontAuditLibrary& library,
                                                   const std::set<std::string>& initialCanvasIDs);
    WebFontAuditSheet(const WebFontAuditSheet&) = delete;
    WebFontAuditSheet& operator=(const WebFontAuditSheet&) = delete;

    const TypeBoard& board() const { return board_; }
    WebFontAuditLibrary& library() { return library_; }
    const std::set<std::string>& canvasIDs() const { return canvasIDs_; }
    const std::set<std::string>& fontNames() const { return fontNames_; }
    const std::vector<WebFontAsset>& assets() const { return assets_; }
    const WebFontAuditReport& report() const { return report_; }
    const std::string& message() const { return message_; }
    bool loadingAssets() const { return loadingAssets_; }
    bool analyzing() const { return analyzing_; }
    // Stored paths of the saved folders whose access could not be restored at the last scan.
    const std::set<std::string>& inaccessibleFolders() const { return inaccessibleFolders_; }
    // Emitted after any change of the state above.
    sigc::signal<void()>& signalChanged() { return changed_; }

    // The font names in use on the selected canvases, in code-point order.
    std::vector<std::string> availableFontNames() const;
    struct ResolvedFolders {
        std::vector<std::string> paths;  // readable now
        std::set<std::string> failures;  // stored paths whose access failed
    };
    ResolvedFolders resolvedFolders();
    std::vector<WebFontAuditSheetRules::FolderRow> folderRows() const;

    // Starts an asset scan; a newer one supersedes it.
    void loadAssets();
    // Starts an analysis run; a newer one makes it worthless.
    void analyze();
    // Every available font name chosen, then a run.
    void resetStyles();
    // The sheet is shown: a scan, then resetStyles().
    void appear();
    // The sheet is closed: results in flight are dropped.
    void disappear();

    // A canvas checkbox: off when the canvas is the only one selected.
    bool canvasToggleEnabled(const std::string& canvasID) const;
    // Turns a canvas on or off (the last one stays on), then resetStyles().
    void setCanvas(const std::string& canvasID, bool on);
    // Turns a style on or off, then a run.
    void setStyle(const std::string& fontName, bool on);

    // Remembers a chosen folder, stores it unless it is stored already and rescans. A failure
    // changes nothing and shows "Could not remember that folder: " with its sentence.
    void addFolder(const std::filesystem::path& folder);
    // Forgets a stored folder and rescans; a failed save keeps it and shows the Library's message.
    void removeFolder(const std::string& path);
    // The report text to put on the clipboard; shows "Web-font report copied".
    std::string copyReport();

    // For tests: the delay before a run computes.
    void setRunDelay(std::chrono::milliseconds delay) { runDelay_ = delay; }

private:
    WebFontAuditSheet(TypeBoard board, WebFontAuditLibrary& library,
                      const std::set<std::string>& initialCanvasIDs);
    void setMessage(std::string message);
    void applyScan(std::uint64_t token, std::vector<WebFontAsset> assets, std::set<std::string> failures);
    void applyReport(std::uint64_t token, const std::shared_ptr<WebFontAuditCancellation>& flag,
                     WebFontAuditReport report);

    TypeBoard board_;
    WebFontAuditLibrary& library_;
    std::set<std::string> canvasIDs_;
    std::set<std::string> fontNames_;
    std::vector<WebFontAsset> assets_;
    WebFontAuditReport report_ = WebFontAuditReport::empty();
    std::string message_;
    std::uint64_t assetScanToken_ = 0;
    std::uint64_t analysisToken_ = 0;
    std::uint64_t nextToken_ = 1;
    bool loadingAssets_ = false;
    bool analyzing_ = false;
    std::set<std::string> inaccessibleFolders_;
    std::shared_ptr<WebFontAuditCancellation> analysisCancellation_;
    std::chrono::milliseconds runDelay_ = WebFontAuditWork::startDelay;
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
