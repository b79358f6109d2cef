#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"

namespace glyphmere {

// The state and rules of the "Simplify outline" sheet, without a toolkit: the chosen
// tolerance, the fit of the latest request running on a worker thread with a stop token,
// its candidate or failure text, and the one application of the candidate. Lives on the
// main thread; the window binds to it and redraws on onChanged. The main thread never
// waits for a worker: a new request or closing asks the previous one to stop, and a result
// is applied only while its revision is the latest.
class VuveZirSmoothingSheetModel {
public:
    using ApplyHandler = std::function<void(const VuveZirGlyph& glyph)>;

    // What a fit delivers: the fitted glyph, or the sentence of its failure; cancelled when
    // it stopped on its token.
    struct Outcome {
        bool cancelled = false;
        std::optional<VuveZirGlyph> glyph;
        std::string failure;
    };
    using Work = std::function<Outcome(std::stop_token)>;
    using Deliver = std::function<void(Outcome)>;
    // Runs work off the main thread and hands its outcome to deliver on the main context.
    using Launcher = std::function<void(Work work, std::stop_token stop, Deliver deliver)>;
    using Fitter = std::function<VuveZirGlyph(const VuveZirGlyph& glyph, double units, std::stop_token stop)>;

    // Empty members take a detached worker thread and the bounded curve fitter (dense
    // curves refitted).
    struct Services {
        Launcher launch;
        Fitter fit;
    };

    struct Preset {
        std::string_view label;
        double units;
    };
    static constexpr std::array<Preset, 4> presets = {{
        {"Gentle (0.5 units)", 0.5},
        {"Balanced (1 unit)", 1},
        {"Loose (2 units)", 2},
        {"Editable (5 units)", 5},
    }};
    static constexpr double initialTolerance = 5;
    static constexpr const char* reviewMessage =
        "Review the curves before applying. Undo edit restores the original outline.";

    VuveZirSmoothingSheetModel(VuveZirGlyph original, VuveZirMetrics metrics, ApplyHandler onApply,
                               Services services = {});
    ~VuveZirSmoothingSheetModel();
    VuveZirSmoothingSheetModel(const VuveZirSmoothingSheetModel&) = delete;
    VuveZirSmoothingSheetModel& operator=(const VuveZirSmoothingSheetModel&) = delete;

    const VuveZirGlyph& original() const { return original_; }
    const VuveZirMetrics& metrics() const { return metrics_; }
    double tolerance() const { return tolerance_; }
    const std::optional<VuveZirGlyph>& candidate() const { return candidate_; }
    const std::string& message() const { return message_; }
    bool working() const { return working_; }
    const std::string& revision() const { return revision_; }
    bool closed() const { return closed_; }
    bool appeared() const { return appeared_; }

    // The sheet came on screen (only the first call counts): the first fit at the initial tolerance.
    void appear();
    // A preset's value: the candidate goes and a new fit starts from the original. Values
    // outside the presets and changes while a fit runs are refused (false).
    bool setTolerance(double units);
    // "Preview": the fit again at the same tolerance.
    void preview();
    // "Apply simplified outline": hands the candidate over once; true when it did (the
    // sheet then closes).
    bool apply();
    // The sheet closed any way: the running fit is asked to stop and its result is dropped.
    void close();

    // Texts and enabled states.
    std::string title() const;
    bool controlsEnabled() const { return !working_; }
    bool applyEnabled() const { return candidate_.has_value() && !working_ && !closed_; }
    // The "Smoothed" panel's glyph: the candidate, else the original.
    const VuveZirGlyph& smoothed() const { return candidate_ ? *candidate_ : original_; }
    // The index of the tolerance in presets.
    std::size_t presetIndex() const;
    // The nodes of the glyph's contours: Bézier nodes, one per polygon point, none for pen strokes.
    static std::size_t nodeCount(const VuveZirGlyph& glyph);
    static std::string nodesText(std::size_t count);

    void onChanged(std::function<void()> observer) { changed_ = std::move(observer); }

    // Fits of the default launcher whose worker thread has not ended yet (any sheet).
    static int runningWorkers();

private:
    void generate();
    void finish(const std::string& revision, Outcome outcome);
    void changed();

    VuveZirGlyph original_;
    VuveZirMetrics metrics_;
    ApplyHandler onApply_;
    Services services_;
    double tolerance_ = initialTolerance;
    std::optional<VuveZirGlyph> candidate_;
    std::string message_;
    bool working_ = false;
    bool closed_ = false;
    bool appeared_ = false;
    std::string revision_;
    std::optional<std::stop_source> worker_;
    // Dropped with the model, so results arriving later find nothing to apply to.
    std::shared_ptr<VuveZirSmoothingSheetModel*> self_;
    std::function<void()> changed_;
};

}  // namespace glyphmere
