#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirArtworkOptions.hpp"
#include "letterform/artwork/VuveZirArtworkRegion.hpp"
#include "letterform/artwork/VuveZirArtworkScan.hpp"
#include "letterform/artwork/VuveZirArtworkSource.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

// The state and rules of the artwork import sheet, without a toolkit: the chosen artwork,
// its scan, the edited settings, labels and destination, the background read-and-scan
// requests and their generations, and the import. Lives on the main thread; the window
// binds to it and redraws on signalChanged.
class VuveZirArtworkImportSheetModel {
public:
    using ImportHandler =
        std::function<bool(const VuveZirProject& result, const std::optional<VuveZirProject>& existing)>;

    // What one request delivers: a reading failure, or the source (for a file read) with
    // the scan or the scan's failure. cancelled: the work stopped on its token.
    struct Outcome {
        bool cancelled = false;
        std::optional<std::string> readFailure;
        std::optional<VuveZirArtworkSource> source;
        std::optional<VuveZirArtworkScan> scan;
        std::optional<std::string> scanFailure;
    };
    using Work = std::function<Outcome(std::stop_token)>;
    using Deliver = std::function<void(Outcome)>;
    // Runs work off the main thread and hands its outcome to deliver on the main context.
    using Launcher = std::function<void(Work work, std::stop_token stop, Deliver deliver)>;
    using Reader = std::function<VuveZirArtworkSource(const std::filesystem::path&)>;
    using Scanner = std::function<VuveZirArtworkScan(const VuveZirArtworkSource&,
                                                     const VuveZirArtworkOptions&, std::stop_token)>;

    // The engines the requests use; empty members take the real reader, scan (with
    // recognition, whose data a worker starts loading with the sheet) and project builder,
    // and a detached worker thread.
    struct Services {
        Launcher launch;
        Reader read;
        Scanner scan;
        std::function<VuveZirProject(const VuveZirArtworkScan&, const std::string& name,
                                     const std::optional<VuveZirProject>& existing, bool replace)>
            build;
    };

    static constexpr std::size_t orderLimit = 256;
    static constexpr std::size_t regionLimit = 256;
    static constexpr std::size_t nameLimit = 200;
    static constexpr const char* defaultName = "Imported artwork";
    static constexpr const char* refusedMessage =
        "The project changed or could not be saved. Your existing artwork was kept.";

    VuveZirArtworkImportSheetModel(std::optional<VuveZirProject> currentProject,
                                   std::string selectedCharacter, ImportHandler onImport,
                                   Services services = {});
    ~VuveZirArtworkImportSheetModel();
    VuveZirArtworkImportSheetModel(const VuveZirArtworkImportSheetModel&) = delete;
    VuveZirArtworkImportSheetModel& operator=(const VuveZirArtworkImportSheetModel&) = delete;

    // Inputs.
    const std::optional<VuveZirProject>& currentProject() const { return currentProject_; }
    const std::string& selectedCharacter() const { return selectedCharacter_; }

    // State.
    const std::optional<VuveZirArtworkSource>& source() const { return source_; }
    const std::optional<VuveZirArtworkScan>& scan() const { return scan_; }
    const VuveZirArtworkOptions& options() const { return options_; }
    const std::optional<VuveZirArtworkOptions>& scannedOptions() const { return scannedOptions_; }
    const std::optional<std::string>& selectedRegion() const { return selectedRegion_; }
    const std::string& name() const { return name_; }
    const std::string& order() const { return order_; }
    bool useCurrentProject() const { return useCurrentProject_; }
    bool replace() const { return replace_; }
    bool reviewed() const { return reviewed_; }
    bool busy() const { return busy_; }
    const std::string& failure() const { return failure_; }
    const std::string& scanGeneration() const { return scanGeneration_; }

    // Derived values.
    bool settingsChanged() const;
    std::vector<VuveZirArtworkRegion> included() const;
    bool invalidAssignments() const;
    std::size_t conflicts() const;

    // Edits from the controls; each follows the sheet's rules for reviewed and replace.
    void setOptions(const VuveZirArtworkOptions& options);
    void setName(const std::string& name);
    void setOrder(const std::string& order);  // cut to orderLimit characters
    void setUseCurrentProject(bool use);      // false without a current project
    void setReplace(bool replace);
    void setReviewed(bool reviewed);
    void selectRegion(const std::string& id);

    // Requests. chooseFile starts a read and scan of the chosen file; rescan scans the
    // source again with the options; cancelScan stops the running request and makes every
    // result in flight stale.
    void chooseFile(const std::filesystem::path& path);
    void rescan();
    void cancelScan();

    // Review.
    void addRegion(const GraphicsRect& rect);
    void clearRegions();
    void applyOrder();
    void applyPreset(const std::string& order);
    // Builds the project and hands it to onImport; true once it was taken (the sheet then
    // closes).
    bool commit();

    // Region rows.
    void setIncluded(const std::string& id, bool included);
    void setCharacter(const std::string& id, const std::string& typed);
    void removeRegion(const std::string& id);

    // Texts and enabled states of the sheet.
    std::string chooseButtonTitle() const;
    bool chooseEnabled() const { return !busy_; }
    bool canvasEnabled() const;
    bool applyOrderEnabled() const;
    std::string reviewTitle() const;
    std::string statusText() const;
    bool statusSecondary() const { return !busy_; }
    std::string importTitle() const;
    bool importEnabled() const;
    bool showsReplaceToggle() const;
    std::string replaceTitle() const;
    bool showsConflictNote() const;
    std::string conflictNote() const;
    bool showsSvgNote() const;
    std::string noticesText() const;
    std::string sizeText() const;

    // A change of any state; the window redraws from the model.
    void onChanged(std::function<void()> observer) { changed_ = std::move(observer); }
    // A change of the selection to a region (the list centres its row).
    void onSelectionChanged(std::function<void(const std::string& id)> observer) {
        selectionChanged_ = std::move(observer);
    }

    // Requests of the default launcher whose worker thread has not ended yet (any sheet).
    static int runningWorkers();

    // Fixed texts.
    static std::string thresholdText(double threshold);
    static std::string regionStatus(const VuveZirArtworkRegion& region);
    static bool regionStatusWarns(const VuveZirArtworkRegion& region);
    static std::string projectName(const std::filesystem::path& path);

    // A region row's decoration: its fill (the ink colour when selected, else the primary
    // colour) and border (ink, none when not selected).
    struct RowDecoration {
        bool inkFill = false;
        double fillOpacity = 0;
        double borderWidth = 0;
        bool operator==(const RowDecoration&) const = default;
    };
    static RowDecoration rowDecoration(bool selected, bool increasedContrast);

private:
    void start(Work work, bool fromFile);
    void finish(const std::string& generation, bool fromFile, const VuveZirArtworkOptions& snapshot,
                Outcome outcome);
    void applyScan(VuveZirArtworkScan scan, const VuveZirArtworkOptions& snapshot);
    VuveZirArtworkRegion* findRegion(const std::string& id);
    void setSelected(std::optional<std::string> id);
    void changed();

    std::optional<VuveZirProject> currentProject_;
    std::string selectedCharacter_;
    ImportHandler onImport_;
    Services services_;

    std::optional<VuveZirArtworkSource> source_;
    std::optional<VuveZirArtworkScan> scan_;
    VuveZirArtworkOptions options_;
    std::optional<VuveZirArtworkOptions> scannedOptions_;
    std::optional<std::string> selectedRegion_;
    std::string name_ = defaultName;
    std::string order_;
    bool useCurrentProject_ = false;
    bool replace_ = false;
    bool reviewed_ = false;
    bool busy_ = false;
    std::string failure_;
    std::optional<std::stop_source> scanTask_;
    std::string scanGeneration_;
    std::filesystem::path pendingPath_;

    // Dropped with the model, so results arriving later find nothing to apply to.
    std::shared_ptr<VuveZirArtworkImportSheetModel*> self_;
    std::function<void()> changed_;
    std::function<void(const std::string&)> selectionChanged_;
};

}  // namespace glyphmere
