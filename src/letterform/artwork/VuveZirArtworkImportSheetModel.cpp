/*
 * Keeps the state behind an artwork import: the source, its scan, the options, the labels and the
 * user's confirmation. Choosing a file or rescanning packs copies of the inputs into a job; start
 * launches it, and finish takes its outcome in unless a newer run, a cancel or the model's end has
 * overtaken it. Edits to options, regions or project choice withdraw the confirmation, which
 * importing requires again. After a change the model calls its listener, which can then read the
 * derived texts and enabled states afresh. Committing builds the project and offers it to the
 * import handler.
 */
#include "letterform/artwork/VuveZirArtworkImportSheetModel.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirDetachedWorker.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Error.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

namespace {

using Outcome = VuveZirArtworkImportSheetModel::Outcome;

// The text's characters (grapheme clusters) in order.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> result;
    std::string rest(text);
    while (!rest.empty()) {
        std::string first = VuveZirText::prefix(rest, 1);
        // An empty prefix would leave the rest as long as before and the loop would never end.
        if (first.empty()) break;
        rest.erase(0, first.size());
        result.push_back(std::move(first));
    }
    return result;
}

// One count for all models in the process, since workers are detached and may outlive the model
// that launched them.
std::atomic<int> workers{0};

void detachedLaunch(VuveZirArtworkImportSheetModel::Work work, std::stop_token stop,
                    VuveZirArtworkImportSheetModel::Deliver deliver) {
    launchDetachedWorker(workers, std::move(work), std::move(deliver), std::move(stop));
}

}  // namespace

VuveZirArtworkImportSheetModel::VuveZirArtworkImportSheetModel(std::optional<VuveZirProject> currentProject,
                                                               std::string selectedCharacter,
                                                               ImportHandler onImport, Services services)
    : currentProject_(std::move(currentProject)),
      selectedCharacter_(std::move(selectedCharacter)),
      onImport_(std::move(onImport)),
      services_(std::move(services)),
      scanGeneration_(makeUuid()),
      self_(std::make_shared<VuveZirArtworkImportSheetModel*>(this)) {
    // Each service the caller left empty gets its default here, so later code can call all of them
    // without testing.
    if (!services_.launch) services_.launch = detachedLaunch;
    if (!services_.read)
        services_.read = [](const std::filesystem::path& path) { return VuveZirArtworkReader::load(path); };
    if (!services_.scan) {
        // Loading the recognition data takes longer than the rest of a scan; it is done by the
        // time a person has chosen a file.
        auto recogniser = std::make_shared<VuveZirArtworkEngine::Recogniser>();
        // Starts loading at construction, without waiting for it. The worker and the scan service
        // each hold the shared recogniser, so it lives until both are done with it. The returned 0
        // only gives the worker a result to deliver.
        launchDetachedWorker(
            workers,
            [recogniser] {
                recogniser->load();
                return 0;
            },
            [](int) {});
        // Every scan of this model uses the one recogniser, so its data is loaded once.
        // Recognition is always requested.
        services_.scan = [recogniser](const VuveZirArtworkSource& source,
                                      const VuveZirArtworkOptions& options, std::stop_token stop) {
            return VuveZirArtworkEngine::scan(source, options, true, stop, recogniser.get());
        };
    }
    if (!services_.build)
        services_.build = [](const VuveZirArtworkScan& scan, const std::string& name,
                             const std::optional<VuveZirProject>& existing, bool replace) {
            // The last argument asks for fitted curves.
            return VuveZirArtworkEngine::project(scan, name, existing, replace, true);
        };
}

// Clears the shared pointer that pending deliveries look through and asks a running job to stop.
// It does not wait for the worker, whose job holds only copies and never touches the model.
VuveZirArtworkImportSheetModel::~VuveZirArtworkImportSheetModel() {
    *self_ = nullptr;
    if (scanTask_) scanTask_->request_stop();
}

// Derived values.

bool VuveZirArtworkImportSheetModel::settingsChanged() const {
    // Compares with the options the scan was made with, so putting the old values back makes the
    // scan current again without a rescan.
    if (!scan_) return false;
    if (!scannedOptions_) return true;
    return !(options_ == *scannedOptions_);
}

std::vector<VuveZirArtworkRegion> VuveZirArtworkImportSheetModel::included() const {
    std::vector<VuveZirArtworkRegion> result;
    if (!scan_) return result;
    for (const auto& region : scan_->regions)
        if (region.included) result.push_back(region);
    return result;
}

bool VuveZirArtworkImportSheetModel::invalidAssignments() const {
    const auto regions = included();
    // Nothing included counts as invalid, which keeps importing disabled for an empty selection.
    if (regions.empty()) return true;
    std::vector<std::string> seen;
    for (const auto& region : regions) {
        // Trimmed before both tests, so a label of only spaces is missing and "A" and " A" are
        // duplicates.
        std::string character = VuveZirText::trimmed(region.character);
        if (!VuveZirText::isOneCharacter(character)) return true;
        if (std::find(seen.begin(), seen.end(), character) != seen.end()) return true;
        seen.push_back(std::move(character));
    }
    return false;
}

std::size_t VuveZirArtworkImportSheetModel::conflicts() const {
    if (!currentProject_) return 0;
    std::size_t count = 0;
    for (const auto& region : included()) {
        auto found = currentProject_->glyphs.find(region.character);
        // A glyph that exists in the project but has no artwork is free to be filled and is not a
        // conflict.
        if (found != currentProject_->glyphs.end() && found->second.hasArtwork()) ++count;
    }
    return count;
}

// Edits.

void VuveZirArtworkImportSheetModel::setOptions(const VuveZirArtworkOptions& options) {
    // Setting the same value again must not withdraw the confirmation or call the listener.
    if (options == options_) return;
    options_ = options;
    reviewed_ = false;
    changed();
}

void VuveZirArtworkImportSheetModel::setName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    changed();
}

void VuveZirArtworkImportSheetModel::setOrder(const std::string& order) {
    // Cut before the comparison, so typing beyond the limit is no change. The confirmation stays,
    // because the order affects no label until applyOrder runs.
    std::string kept =
        VuveZirText::characterCount(order) > orderLimit ? VuveZirText::prefix(order, orderLimit) : order;
    if (kept == order_) return;
    order_ = std::move(kept);
    changed();
}

void VuveZirArtworkImportSheetModel::setUseCurrentProject(bool use) {
    // Without a current project the choice stays off, whatever is asked for.
    use = use && currentProject_.has_value();
    if (use == useCurrentProject_) return;
    useCurrentProject_ = use;
    reviewed_ = false;
    // Permission to replace belongs to the earlier choice of project and has to be given again.
    replace_ = false;
    changed();
}

void VuveZirArtworkImportSheetModel::setReplace(bool replace) {
    if (replace == replace_) return;
    replace_ = replace;
    reviewed_ = false;
    changed();
}

void VuveZirArtworkImportSheetModel::setReviewed(bool reviewed) {
    if (reviewed == reviewed_) return;
    reviewed_ = reviewed;
    changed();
}

void VuveZirArtworkImportSheetModel::selectRegion(const std::string& id) {
    setSelected(id);
    changed();
}

// Reports a move to another region, but neither a repeated selection nor a cleared one. It leaves
// the general change call to its callers, so that they can finish their other updates first.
void VuveZirArtworkImportSheetModel::setSelected(std::optional<std::string> id) {
    const bool moved = id != selectedRegion_;
    selectedRegion_ = std::move(id);
    if (moved && selectedRegion_ && selectionChanged_) selectionChanged_(*selectedRegion_);
}

// Requests.

void VuveZirArtworkImportSheetModel::cancelScan() {
    if (scanTask_) scanTask_->request_stop();
    scanTask_.reset();
    // A fresh generation makes any result still on its way stale. The worker may run on for a
    // while; its outcome is ignored.
    scanGeneration_ = makeUuid();
    // Remembered so that the listener is called only if a run was really ended.
    const bool wasBusy = busy_;
    busy_ = false;
    if (wasBusy) changed();
}

void VuveZirArtworkImportSheetModel::chooseFile(const std::filesystem::path& path) {
    // Services, path and options are copied into the job, which may run on another thread while
    // the user goes on editing, or after the model is gone.
    Reader read = services_.read;
    Scanner scanner = services_.scan;
    const VuveZirArtworkOptions snapshot = options_;
    // Kept for finish, which names the project after the file once it has been read.
    pendingPath_ = path;
    start(
        [read, scanner, path, snapshot](std::stop_token stop) {
            Outcome outcome;
            if (stop.stop_requested()) {
                outcome.cancelled = true;
                return outcome;
            }
            try {
                // Read and scan failures are recorded separately because finish treats them
                // differently: an unread file leaves the earlier artwork in place, while a failed
                // scan still brings in the new source.
                outcome.source = read(path);
            } catch (const Cancelled&) {
                outcome.cancelled = true;
                return outcome;
            } catch (const std::exception& error) {
                outcome.readFailure = error.what();
                return outcome;
            }
            try {
                outcome.scan = scanner(*outcome.source, snapshot, stop);
            } catch (const Cancelled&) {
                outcome.cancelled = true;
            } catch (const std::exception& error) {
                outcome.scanFailure = error.what();
            }
            return outcome;
        },
        true);
}

void VuveZirArtworkImportSheetModel::rescan() {
    if (!source_) return;
    Scanner scanner = services_.scan;
    // Works from a copy of the picture already read, so the file is not opened again and may have
    // moved.
    const VuveZirArtworkSource source = *source_;
    const VuveZirArtworkOptions snapshot = options_;
    start(
        [scanner, source, snapshot](std::stop_token stop) {
            Outcome outcome;
            if (stop.stop_requested()) {
                outcome.cancelled = true;
                return outcome;
            }
            try {
                outcome.scan = scanner(source, snapshot, stop);
            } catch (const Cancelled&) {
                outcome.cancelled = true;
            } catch (const std::exception& error) {
                outcome.scanFailure = error.what();
            }
            return outcome;
        },
        false);
}

void VuveZirArtworkImportSheetModel::start(Work work, bool fromFile) {
    // Comes first because it sets the generation that is captured below; calling it later would
    // make this run's own result stale.
    cancelScan();
    busy_ = true;
    failure_.clear();
    reviewed_ = false;
    // The options travel with the run. If they are edited meanwhile, the finished scan is compared
    // with these and shows as out of date.
    const VuveZirArtworkOptions snapshot = options_;
    const std::string generation = scanGeneration_;
    std::stop_source stop;
    // Copies of a stop source share one state, so a request made through this member is also seen
    // by the worker's token and by the delivery below.
    scanTask_ = stop;
    // Held weakly, so that a waiting delivery does not keep the pointer alive after the model.
    std::weak_ptr<VuveZirArtworkImportSheetModel*> weak = self_;
    // Announced before launching, because a launch service may deliver at once and the busy state
    // would then be reported after the result.
    changed();
    services_.launch(std::move(work), stop.get_token(),
                     [weak, generation, fromFile, snapshot, stop](Outcome outcome) mutable {
                         auto self = weak.lock();
                         // The holder may be gone, the model destroyed or the run stopped; in each
                         // case the outcome is dropped before the model is touched.
                         if (!self || !*self || stop.stop_requested()) return;
                         (*self)->finish(generation, fromFile, snapshot, std::move(outcome));
                     });
}

void VuveZirArtworkImportSheetModel::finish(const std::string& generation, bool fromFile,
                                            const VuveZirArtworkOptions& snapshot, Outcome outcome) {
    // A second check by generation: a result of any run but the latest must not clear the busy
    // state that now belongs to another.
    if (outcome.cancelled || generation != scanGeneration_) return;
    scanTask_.reset();
    busy_ = false;
    if (fromFile) {
        // Returns with the previous source, scan and name untouched, so a bad file costs no
        // earlier work.
        if (outcome.readFailure || !outcome.source) {
            failure_ = outcome.readFailure.value_or("The artwork could not be read.");
            changed();
            return;
        }
        // The old regions belong to another picture, so they and the selection go before the new
        // scan is looked at. The name is taken from the file, replacing one typed earlier.
        source_ = std::move(outcome.source);
        scan_.reset();
        scannedOptions_.reset();
        setSelected(std::nullopt);
        name_ = projectName(pendingPath_);
    }
    if (outcome.scan) {
        applyScan(std::move(*outcome.scan), snapshot);
    } else {
        // A failed rescan drops the old scan too, but the source stays, so other settings can be
        // tried.
        scan_.reset();
        scannedOptions_.reset();
        failure_ = outcome.scanFailure.value_or("The artwork could not be scanned.");
    }
    changed();
}

void VuveZirArtworkImportSheetModel::applyScan(VuveZirArtworkScan scan,
                                               const VuveZirArtworkOptions& snapshot) {
    // Follows the layout the scan was made with, not the one set now. The sheet then stands for
    // the selected character, which overrides a recognised one, and the import is aimed at the
    // current project if there is one.
    if (snapshot.layout == VuveZirArtworkLayout::single && !scan.regions.empty()) {
        scan.regions.front().character = selectedCharacter_;
        useCurrentProject_ = currentProject_.has_value();
    }
    scan_ = std::move(scan);
    scannedOptions_ = snapshot;
    if (scan_->regions.empty())
        setSelected(std::nullopt);
    else
        setSelected(scan_->regions.front().id);
}

// Review.

void VuveZirArtworkImportSheetModel::addRegion(const GraphicsRect& rect) {
    if (!scan_) return;
    auto region = VuveZirArtworkEngine::region(rect, scan_->mask);
    if (!region) return;
    if (scan_->regions.size() >= regionLimit) return;
    if (options_.layout == VuveZirArtworkLayout::single) region->character = selectedCharacter_;
    // Taken before the move and the sort, after which the new region can be found only by its id.
    const std::string id = region->id;
    scan_->regions.push_back(std::move(*region));
    std::vector<GraphicsRect> rects;
    rects.reserve(scan_->regions.size());
    for (const auto& each : scan_->regions) rects.push_back(each.rect);
    // The ordering works on boxes alone, so the regions are sorted afterwards by where their box
    // landed. Equal boxes share a position, and the stable sort keeps the older region first.
    const std::vector<GraphicsRect> ordered = VuveZirArtworkEngine::readingOrder(rects);
    auto position = [&](const GraphicsRect& r) -> std::size_t {
        auto found = std::find(ordered.begin(), ordered.end(), r);
        return found == ordered.end() ? 0 : static_cast<std::size_t>(found - ordered.begin());
    };
    std::stable_sort(scan_->regions.begin(), scan_->regions.end(),
                     [&](const VuveZirArtworkRegion& a, const VuveZirArtworkRegion& b) {
                         return position(a.rect) < position(b.rect);
                     });
    reviewed_ = false;
    setSelected(id);
    changed();
}

void VuveZirArtworkImportSheetModel::clearRegions() {
    // The scan itself remains with its mask, so new regions can still be drawn on it.
    if (scan_) scan_->regions.clear();
    reviewed_ = false;
    setSelected(std::nullopt);
    changed();
}

void VuveZirArtworkImportSheetModel::applyOrder() {
    std::vector<std::string> letters;
    // Blanks are skipped, so "A B C" gives three letters.
    for (auto& character : characters(order_))
        if (!VuveZirText::isBlank(character)) letters.push_back(std::move(character));
    std::vector<std::size_t> targets;
    if (scan_)
        for (std::size_t index = 0; index < scan_->regions.size(); ++index)
            if (scan_->regions[index].included) targets.push_back(index);
    // All or nothing: three letters label exactly three included regions in order, and any other
    // count changes no label. Without a scan there are no targets, so an empty order passes
    // without touching it.
    if (letters.size() == targets.size()) {
        for (std::size_t k = 0; k < targets.size(); ++k) {
            scan_->regions[targets[k]].character = letters[k];
            // A label given by the user counts as certain, so regionStatus no longer asks for it
            // to be checked.
            scan_->regions[targets[k]].confidence = 1.0F;
        }
        failure_.clear();
        reviewed_ = false;
    } else {
        failure_ = "Enter exactly " + std::to_string(targets.size()) +
                   " characters, one for each included region. Spaces and line breaks are ignored.";
    }
    changed();
}

void VuveZirArtworkImportSheetModel::applyPreset(const std::string& order) {
    setOrder(order);
    applyOrder();
}

bool VuveZirArtworkImportSheetModel::commit() {
    // Only a missing scan is tested here; whether the review is complete is answered by
    // importEnabled.
    if (!scan_) return false;
    // An empty value tells the builder to make a new project, even if a current one exists.
    std::optional<VuveZirProject> existing = useCurrentProject_ ? currentProject_ : std::nullopt;
    VuveZirProject project;
    try {
        project = services_.build(*scan_, name_, existing, replace_);
    } catch (const std::exception& error) {
        // The builder's message is shown as it is, and the scan and labels stay for another try.
        failure_ = error.what();
        changed();
        return false;
    }
    // A missing handler counts as a refusal, so success is reported only when someone accepted the
    // project.
    if (onImport_ && onImport_(project, existing)) return true;
    failure_ = refusedMessage;
    changed();
    return false;
}

// Region rows.

VuveZirArtworkRegion* VuveZirArtworkImportSheetModel::findRegion(const std::string& id) {
    // The pointer leads into the scan's region list and is good only until regions are added,
    // removed or sorted.
    if (!scan_) return nullptr;
    for (auto& region : scan_->regions)
        if (region.id == id) return &region;
    return nullptr;
}

void VuveZirArtworkImportSheetModel::setIncluded(const std::string& id, bool included) {
    VuveZirArtworkRegion* region = findRegion(id);
    if (!region) return;
    region->included = included;
    reviewed_ = false;
    changed();
}

void VuveZirArtworkImportSheetModel::setCharacter(const std::string& id, const std::string& typed) {
    VuveZirArtworkRegion* region = findRegion(id);
    if (!region) return;
    // Keeps the first character of the typed text. An empty entry is accepted and clears the
    // label, which then blocks importing while the region is included.
    region->character = VuveZirText::prefix(typed, 1);
    region->confidence = 1.0F;
    reviewed_ = false;
    changed();
}

void VuveZirArtworkImportSheetModel::removeRegion(const std::string& id) {
    if (scan_)
        std::erase_if(scan_->regions, [&](const VuveZirArtworkRegion& region) { return region.id == id; });
    reviewed_ = false;
    changed();
}

// Texts and enabled states.

std::string VuveZirArtworkImportSheetModel::chooseButtonTitle() const {
    return source_ ? "Choose another file…" : "Choose artwork…";
}

bool VuveZirArtworkImportSheetModel::canvasEnabled() const {
    // Drawing is blocked once the options differ, since a new region would be traced on a mask
    // made with the old ones.
    return !busy_ && scan_.has_value() && !settingsChanged();
}

bool VuveZirArtworkImportSheetModel::applyOrderEnabled() const {
    return !busy_ && scan_ && !scan_->regions.empty();
}

std::string VuveZirArtworkImportSheetModel::reviewTitle() const {
    return "Review " + std::to_string(scan_ ? scan_->regions.size() : 0) + " regions";
}

std::string VuveZirArtworkImportSheetModel::statusText() const {
    // The order matters: a run in progress hides everything else, and changed settings are
    // reported before label problems that a rescan would replace.
    if (busy_) return "Reading artwork and tracing letters…";
    if (settingsChanged()) return "Settings changed. Rescan before importing.";
    if (!scan_) return {};
    const std::size_t count = included().size();
    return std::to_string(count) + (count == 1 ? " item" : " items") + " selected. " +
           (invalidAssignments() ? "Review missing or duplicate labels." : "Labels are ready.");
}

std::string VuveZirArtworkImportSheetModel::importTitle() const {
    return "Import " + std::to_string(included().size()) + " glyphs";
}

bool VuveZirArtworkImportSheetModel::importEnabled() const {
    // Needs all of these at once. The stored confirmation is not enough alone, because the labels
    // and the name are judged afresh on each call.
    return !busy_ && !settingsChanged() && !invalidAssignments() && reviewed_ && !VuveZirText::isBlank(name_);
}

bool VuveZirArtworkImportSheetModel::showsReplaceToggle() const {
    return useCurrentProject_ && conflicts() > 0;
}

std::string VuveZirArtworkImportSheetModel::replaceTitle() const {
    return "Replace " + std::to_string(conflicts()) + " existing glyphs";
}

bool VuveZirArtworkImportSheetModel::showsConflictNote() const {
    return showsReplaceToggle() && !replace_;
}

std::string VuveZirArtworkImportSheetModel::conflictNote() const {
    return "Existing artwork will be kept; " + std::to_string(conflicts()) +
           " assigned glyphs will be skipped.";
}

bool VuveZirArtworkImportSheetModel::showsSvgNote() const {
    return source_ && source_->format == VuveZirImportFormat::svg;
}

std::string VuveZirArtworkImportSheetModel::noticesText() const {
    std::string text;
    if (!scan_) return text;
    for (const auto& notice : scan_->notices) {
        if (!text.empty()) text += ' ';
        text += notice;
    }
    return text;
}

std::string VuveZirArtworkImportSheetModel::sizeText() const {
    if (!source_) return {};
    return std::to_string(source_->image.width()) + " × " + std::to_string(source_->image.height()) + " px";
}

std::string VuveZirArtworkImportSheetModel::thresholdText(double threshold) {
    // Cut, not rounded: 0.456 shows as 45%.
    return "Ink threshold " + std::to_string(static_cast<long>(std::trunc(threshold * 100))) + "%";
}

std::string VuveZirArtworkImportSheetModel::regionStatus(const VuveZirArtworkRegion& region) {
    // A missing label is reported before low confidence. A confidence of exactly 0.75 needs no
    // check.
    if (region.character.empty()) return "Assign a letter";
    if (region.confidence < 0.75F) return "Check label";
    return "Review shape";
}

bool VuveZirArtworkImportSheetModel::regionStatusWarns(const VuveZirArtworkRegion& region) {
    return region.confidence < 0.75F;
}

std::string VuveZirArtworkImportSheetModel::projectName(const std::filesystem::path& path) {
    // Only the last extension goes, so "sheet.v2.png" becomes "sheet.v2", cut to the name limit by
    // whole characters.
    return VuveZirText::prefix(path.filename().stem().string(), nameLimit);
}

VuveZirArtworkImportSheetModel::RowDecoration VuveZirArtworkImportSheetModel::rowDecoration(
    bool selected, bool increasedContrast) {
    // Raised contrast changes only the selected row.
    if (!selected) return {false, 0.035, 0};
    return increasedContrast ? RowDecoration{true, 0.2, 2} : RowDecoration{true, 0.12, 1.5};
}

int VuveZirArtworkImportSheetModel::runningWorkers() {
    return workers.load();
}

void VuveZirArtworkImportSheetModel::changed() {
    if (changed_) changed_();
}

}  // namespace glyphmere
