/*
 * Runs a curve fit off the main thread for each request and lets only the newest result into the
 * sheet's state. appear(), setTolerance() and preview() go through generate(), which draws a new
 * revision, stops the previous fit and launches the work on copies of the data. The outcome
 * returns through finish(), which compares revisions before it sets the candidate or the message.
 * Once close() has run, directly or from apply(), no request starts a fit.
 */
#include "letterform/artwork/VuveZirSmoothingSheetModel.hpp"

#include <atomic>
#include <exception>

#include "letterform/artwork/VuveZirDetachedWorker.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "platform/Error.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

namespace {

using Outcome = VuveZirSmoothingSheetModel::Outcome;

std::atomic<int> workers{0};

void detachedLaunch(VuveZirSmoothingSheetModel::Work work, std::stop_token stop,
                    VuveZirSmoothingSheetModel::Deliver deliver) {
    launchDetachedWorker(workers, std::move(work), std::move(deliver), std::move(stop));
}

}  // namespace

VuveZirSmoothingSheetModel::VuveZirSmoothingSheetModel(VuveZirGlyph original, VuveZirMetrics metrics,
                                                       ApplyHandler onApply, Services services)
    : original_(std::move(original)),
      metrics_(metrics),
      onApply_(std::move(onApply)),
      services_(std::move(services)),
      revision_(makeUuid()),
      self_(std::make_shared<VuveZirSmoothingSheetModel*>(this)) {
    // Each empty service is filled on its own, so a caller can replace the fitter and keep the
    // detached launcher, or the reverse.
    if (!services_.launch) services_.launch = detachedLaunch;
    if (!services_.fit)
        services_.fit = [](const VuveZirGlyph& glyph, double units, std::stop_token stop) {
            return VuveZirTraceSmoothing::fit(glyph, units, true, stop);
        };
}

// A delivery that comes after this gives up on the expired weak pointer or on the null stored
// behind it.
VuveZirSmoothingSheetModel::~VuveZirSmoothingSheetModel() {
    *self_ = nullptr;
    if (worker_) worker_->request_stop();
}

int VuveZirSmoothingSheetModel::runningWorkers() {
    return workers.load();
}

void VuveZirSmoothingSheetModel::appear() {
    if (closed_ || appeared_) return;
    appeared_ = true;
    generate();
}

bool VuveZirSmoothingSheetModel::setTolerance(double units) {
    if (working_ || closed_) return false;
    bool known = false;
    for (const Preset& preset : presets) known = known || preset.units == units;
    if (!known) return false;
    // The current tolerance is accepted without a new fit; preview() is the way to repeat one.
    if (units == tolerance_) return true;
    tolerance_ = units;
    candidate_.reset();
    generate();
    return true;
}

void VuveZirSmoothingSheetModel::preview() {
    if (working_ || closed_) return;
    generate();
}

bool VuveZirSmoothingSheetModel::apply() {
    if (!applyEnabled()) return false;
    // Copied and closed before the handler runs, so a second apply() from inside it finds
    // applyEnabled() false.
    const VuveZirGlyph glyph = *candidate_;
    close();
    if (onApply_) onApply_(glyph);
    return true;
}

void VuveZirSmoothingSheetModel::close() {
    if (closed_) return;
    closed_ = true;
    // A fresh revision matches no running fit, so finish() turns away a result that still arrives.
    revision_ = makeUuid();
    if (worker_) worker_->request_stop();
    worker_.reset();
    changed();
}

void VuveZirSmoothingSheetModel::generate() {
    revision_ = makeUuid();
    working_ = true;
    candidate_.reset();
    if (worker_) worker_->request_stop();
    std::stop_source stop;
    worker_ = stop;
    const std::string revision = revision_;
    std::weak_ptr<VuveZirSmoothingSheetModel*> weak = self_;
    // The observer is told before the launch, with working_ set and the candidate gone; a launcher
    // that delivers at once then still finds the state finish() expects.
    changed();
    // The work owns its fitter, glyph and tolerance and never touches the model, which the main
    // thread may change or destroy meanwhile.
    services_.launch(
        [fit = services_.fit, original = original_, units = tolerance_](std::stop_token token) {
            Outcome outcome;
            try {
                outcome.glyph = fit(original, units, token);
            } catch (const Cancelled&) {
                outcome.cancelled = true;
            } catch (const std::exception& error) {
                outcome.failure = error.what();
            }
            // A fit that returned or failed after the stop request counts as cancelled too.
            if (token.stop_requested()) outcome.cancelled = true;
            return outcome;
        },
        stop.get_token(),
        [weak, revision, stop](Outcome outcome) {
            auto self = weak.lock();
            if (!self || !*self || stop.stop_requested()) return;
            (*self)->finish(revision, std::move(outcome));
        });
}

void VuveZirSmoothingSheetModel::finish(const std::string& revision, Outcome outcome) {
    if (revision != revision_ || outcome.cancelled) return;
    worker_.reset();
    working_ = false;
    if (outcome.glyph) {
        candidate_ = std::move(outcome.glyph);
        message_ = reviewMessage;
    } else {
        // generate() has already emptied the candidate, so apply() stays disabled after a failure.
        message_ = outcome.failure;
    }
    changed();
}

std::string VuveZirSmoothingSheetModel::title() const {
    return "Simplify outline: " + original_.character;
}

std::size_t VuveZirSmoothingSheetModel::presetIndex() const {
    for (std::size_t index = 0; index < presets.size(); ++index)
        if (presets[index].units == tolerance_) return index;
    return presets.size() - 1;
}

std::size_t VuveZirSmoothingSheetModel::nodeCount(const VuveZirGlyph& glyph) {
    std::size_t count = 0;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) count += path.nodes.size();
    return count;
}

std::string VuveZirSmoothingSheetModel::nodesText(std::size_t count) {
    return std::to_string(count) + " nodes";
}

void VuveZirSmoothingSheetModel::changed() {
    if (changed_) changed_();
}

}  // namespace glyphmere
