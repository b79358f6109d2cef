/*
 * Drives the audit sheet by turning each user action into a state change followed by a scan, an
 * analysis run or both. Work starts from copies of the state, comes back through the main context
 * and is dropped by applyScan or applyReport if its token is no longer current. A finished scan
 * starts a new run, since the report depends on the assets found. Folder edits are saved to the
 * Library before the rescan and are undone in memory when the save fails.
 */
#include "spaces/audit/WebFontAuditSheet.hpp"

#include <algorithm>
#include <exception>

#include "platform/Error.hpp"
#include "platform/MainContext.hpp"
#include "platform/SerialQueue.hpp"
#include "spaces/audit/WebFontAssetResolver.hpp"
#include "spaces/audit/WebFontAuditAnalyzer.hpp"

namespace glyphmere {

namespace {

// Asset scans block on the file system; they run here, one after another, for the rest of
// the process.
SerialQueue& scanQueue() {
    // Created on first use and shared by every sheet, so scans from different sheets also wait for
    // each other.
    static SerialQueue queue("Glyphmere.web-font-assets");
    return queue;
}

}  // namespace

std::shared_ptr<WebFontAuditSheet> WebFontAuditSheet::make(TypeBoard board, WebFontAuditLibrary& library,
                                                           const std::set<std::string>& initialCanvasIDs) {
    // The constructor is private, so std::make_shared could not call it. The shared_ptr must own
    // the sheet before any work starts, as weak_from_this() depends on it.
    return std::shared_ptr<WebFontAuditSheet>(
        new WebFontAuditSheet(std::move(board), library, initialCanvasIDs));
}

WebFontAuditSheet::WebFontAuditSheet(TypeBoard board, WebFontAuditLibrary& library,
                                     const std::set<std::string>& initialCanvasIDs)
    : board_(std::move(board)), library_(library), canvasIDs_(initialCanvasIDs) {
    if (canvasIDs_.empty())
        for (const TypeDirection& canvas : board_.directions) canvasIDs_.insert(canvas.id);
}

// Emits at once, so callers set the other fields first; listeners then read a consistent state.
void WebFontAuditSheet::setMessage(std::string message) {
    message_ = std::move(message);
    changed_.emit();
}

std::vector<std::string> WebFontAuditSheet::availableFontNames() const {
    return WebFontAuditSheetRules::fontNames(WebFontAuditAnalyzer::uses(board_, canvasIDs_));
}

WebFontAuditSheet::ResolvedFolders WebFontAuditSheet::resolvedFolders() {
    ResolvedFolders resolved;
    const auto folders = library_.webAssetFolders();
    // No stored list is not an error: nothing is scanned and no folder is reported as failed.
    if (!folders) return resolved;
    for (const std::string& path : *folders) {
        // The try sits inside the loop so that one unreachable folder does not keep the others
        // from being scanned.
        try {
            resolved.paths.push_back(library_.restoreFolder(path));
        } catch (const std::exception&) {
            // The restore error's own text is not shown; the row asks for renewal instead.
            resolved.failures.insert(path);
        }
    }
    return resolved;
}

std::vector<WebFontAuditSheetRules::FolderRow> WebFontAuditSheet::folderRows() const {
    return WebFontAuditSheetRules::folderRows(library_.webAssetFolders(), assets_, inaccessibleFolders_);
}

void WebFontAuditSheet::loadAssets() {
    // Scans, runs and closings draw from one counter, so within a sheet no token is handed out
    // twice.
    const std::uint64_t token = nextToken_++;
    // Everything the scan needs from the Library is fetched here on the main thread; the worker
    // never touches library_.
    ResolvedFolders folders = resolvedFolders();
    auto catalog = library_.catalog();
    auto systems = library_.writingSystems();
    inaccessibleFolders_ = folders.failures;
    assetScanToken_ = token;
    loadingAssets_ = true;
    setMessage(WebFontAuditSheetRules::scanStartMessage(folders.failures));
    // A weak pointer, so a queued scan does not keep a discarded sheet alive. The scan itself
    // still runs; only its result is dropped.
    std::weak_ptr<WebFontAuditSheet> weak = weak_from_this();
    scanQueue().async([weak, token, paths = std::move(folders.paths), failures = std::move(folders.failures),
                       catalog = std::move(catalog), systems = std::move(systems)]() mutable {
        std::vector<WebFontAsset> found = WebFontAssetResolver::scan(paths, *catalog, systems);
        MainContext::post([weak, token, found = std::move(found), failures = std::move(failures)]() mutable {
            if (auto sheet = weak.lock()) sheet->applyScan(token, std::move(found), std::move(failures));
        });
    });
}

void WebFontAuditSheet::applyScan(std::uint64_t token, std::vector<WebFontAsset> assets,
                                  std::set<std::string> failures) {
    // A newer scan, or the sheet's closing, superseded this one.
    if (token != assetScanToken_) return;
    // Moved first, so the message below must take its count from assets_ and not from the emptied
    // parameter.
    assets_ = std::move(assets);
    loadingAssets_ = false;
    message_ = WebFontAuditSheetRules::scanResultMessage(assets_.size(), failures);
    changed_.emit();
    analyze();
}

void WebFontAuditSheet::analyze() {
    const std::uint64_t token = nextToken_++;
    // The earlier run is cancelled before its flag is replaced, as afterwards the sheet would have
    // no handle on it.
    if (analysisCancellation_) analysisCancellation_->cancel();
    auto flag = std::make_shared<WebFontAuditCancellation>();
    analysisCancellation_ = flag;
    analysisToken_ = token;
    analyzing_ = true;
    changed_.emit();
    std::weak_ptr<WebFontAuditSheet> weak = weak_from_this();
    // The job works on copies of the board, scopes and assets, so later clicks cannot change a run
    // that is under way.
    WebFontAuditWork::schedule(
        flag,
        [board = board_, canvasIDs = canvasIDs_, fontNames = fontNames_, catalog = library_.catalog(),
         assets = assets_] {
            return WebFontAuditAnalyzer::report(board, canvasIDs, fontNames, *catalog, assets);
        },
        [weak, token, flag](WebFontAuditReport report) {
            // The report is posted to the main context because applyReport writes state that
            // belongs to the main thread.
            MainContext::post([weak, token, flag, report = std::move(report)]() mutable {
                if (auto sheet = weak.lock()) sheet->applyReport(token, flag, std::move(report));
            });
        },
        runDelay_);
}

void WebFontAuditSheet::applyReport(std::uint64_t token,
                                    const std::shared_ptr<WebFontAuditCancellation>& flag,
                                    WebFontAuditReport report) {
    // A late result from an older run must return before analyzing_ is cleared, since the newer
    // run is still working.
    if (token != analysisToken_ || flag->isCancelled()) return;
    report_ = std::move(report);
    analyzing_ = false;
    analysisCancellation_.reset();
    changed_.emit();
}

// Replaces the whole choice, so styles the user had turned off are on again afterwards, also after
// each call of setCanvas.
void WebFontAuditSheet::resetStyles() {
    const auto names = availableFontNames();
    fontNames_ = std::set<std::string>(names.begin(), names.end());
    analyze();
}

void WebFontAuditSheet::appear() {
    // The scan reports back later, so the run started by resetStyles() uses the assets already
    // held. applyScan then starts another run with the new ones.
    loadAssets();
    resetStyles();
}

void WebFontAuditSheet::disappear() {
    // These fresh tokens are given to no work, so whatever is still in flight fails its token
    // check.
    assetScanToken_ = nextToken_++;
    analysisToken_ = nextToken_++;
    if (analysisCancellation_) analysisCancellation_->cancel();
}

bool WebFontAuditSheet::canvasToggleEnabled(const std::string& canvasID) const {
    // A canvas that is not selected stays enabled even when only one other is, so the selection
    // can grow.
    return !(canvasIDs_.size() == 1 && canvasIDs_.contains(canvasID));
}

void WebFontAuditSheet::setCanvas(const std::string& canvasID, bool on) {
    if (on) {
        canvasIDs_.insert(canvasID);
    } else if (canvasIDs_.size() > 1) {
        canvasIDs_.erase(canvasID);
    }
    resetStyles();
}

// Unlike the canvases, the styles have no lower limit, so the set may become empty.
void WebFontAuditSheet::setStyle(const std::string& fontName, bool on) {
    if (on) {
        fontNames_.insert(fontName);
    } else {
        fontNames_.erase(fontName);
    }
    analyze();
}

void WebFontAuditSheet::addFolder(const std::filesystem::path& folder) {
    try {
        library_.rememberFolder(folder);
        // Kept as an optional so that a rollback can restore "no list stored" as such, and not as
        // an empty list.
        const auto previous = library_.webAssetFolders();
        std::vector<std::string> folders = previous.value_or(std::vector<std::string>{});
        const std::string path = folder.string();
        // Paths are compared as exact strings. A folder already stored skips the save but is still
        // rescanned.
        if (std::find(folders.begin(), folders.end(), path) == folders.end()) {
            folders.push_back(path);
            library_.setWebAssetFolders(folders);
            if (!library_.save()) {
                // Memory and file agree: the folder is not kept when it could not be saved.
                const std::string sentence = library_.message();
                library_.setWebAssetFolders(previous);
                // Thrown so that a failed save and a failed rememberFolder end in the same handler
                // below, which adds the prefix and skips the rescan.
                throw Error("Quillnest", sentence, 1);
            }
        }
    } catch (const std::exception& error) {
        setMessage(WebFontAuditSheetRules::rememberFailurePrefix + std::string(error.what()));
        return;
    }
    // loadAssets() sets its own starting message, so the folder message must come after it. It
    // stays until applyScan reports the result.
    loadAssets();
    // A path with a trailing slash has an empty filename: "/fonts/web/" takes "web" from its
    // parent path instead.
    setMessage(WebFontAuditSheetRules::folderLoadedMessage(
        folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string()));
}

void WebFontAuditSheet::removeFolder(const std::string& path) {
    const auto previous = library_.webAssetFolders();
    if (previous) {
        std::vector<std::string> folders = *previous;
        // Removes every entry equal to the path; a path that is not stored changes nothing, but
        // the save and rescan still follow.
        std::erase(folders, path);
        library_.setWebAssetFolders(folders);
    }
    if (!library_.save()) {
        // The folder stays, in memory as in the file; the Library's sentence says why.
        const std::string sentence = library_.message();
        library_.setWebAssetFolders(previous);
        setMessage(sentence);
        return;
    }
    loadAssets();
    setMessage(WebFontAuditSheetRules::removedMessage);
}

std::string WebFontAuditSheet::copyReport() {
    // Copies the last applied report without waiting for a run in progress; before the first
    // result this is the empty report.
    std::string text = report_.text();
    setMessage(WebFontAuditSheetRules::copiedMessage);
    return text;
}

}  // namespace glyphmere
