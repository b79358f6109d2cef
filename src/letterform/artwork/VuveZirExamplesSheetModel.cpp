/*
 * Runs practice imports through a launcher and applies only the result of the latest one. appear
 * and setChoice lead to generate, which takes a new revision, clears the old result and starts the
 * work; the outcome returns through finish, which compares revisions. Closing changes the revision
 * too, so a late result no longer matches.
 */
#include "letterform/artwork/VuveZirExamplesSheetModel.hpp"

#include <atomic>
#include <exception>

#include "letterform/artwork/VuveZirDetachedWorker.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

namespace {

using Outcome = VuveZirExamplesSheetModel::Outcome;

// Shared by all sheets and not owned by one, because a detached thread still lowers it after its
// sheet is gone.
std::atomic<int> workers{0};

void detachedLaunch(VuveZirExamplesSheetModel::Work work, VuveZirExamplesSheetModel::Deliver deliver) {
    launchDetachedWorker(workers, std::move(work), std::move(deliver));
}

}  // namespace

VuveZirExamplesSheetModel::VuveZirExamplesSheetModel(OpenHandler onOpen, Services services)
    : onOpen_(std::move(onOpen)),
      services_(std::move(services)),
      revision_(makeUuid()),
      self_(std::make_shared<VuveZirExamplesSheetModel*>(this)) {
    // Filling empty services here lets generate call both without checking.
    if (!services_.launch) services_.launch = detachedLaunch;
    if (!services_.make) services_.make = VuveZirExamples::make;
}

// A delivery holds only a weak reference. Clearing the pointer as well covers the case where
// another shared copy keeps the holder alive.
VuveZirExamplesSheetModel::~VuveZirExamplesSheetModel() {
    *self_ = nullptr;
}

int VuveZirExamplesSheetModel::runningWorkers() {
    return workers.load();
}

void VuveZirExamplesSheetModel::appear() {
    if (closed_ || appeared_) return;
    appeared_ = true;
    generate();
}

bool VuveZirExamplesSheetModel::setChoice(std::size_t index) {
    if (working_ || closed_ || index >= VuveZirExamples::titles.size()) return false;
    // Choosing the current artwork again succeeds without a new import, even when the last one
    // failed.
    if (index == choice_) return true;
    choice_ = index;
    generate();
    return true;
}

bool VuveZirExamplesSheetModel::open() {
    if (!openEnabled()) return false;
    VuveZirProject project = *source_;
    project.previewText = drawn();
    // Closing comes before the handler, so the handler finds the sheet closed and a second open()
    // is refused. The project is a local copy by then.
    close();
    if (onOpen_) onOpen_(project);
    return true;
}

void VuveZirExamplesSheetModel::close() {
    if (closed_) return;
    closed_ = true;
    // A running import is not stopped, and working_ keeps its value; its result simply fails the
    // comparison in finish.
    revision_ = makeUuid();
    changed();
}

void VuveZirExamplesSheetModel::generate() {
    revision_ = makeUuid();
    working_ = true;
    source_.reset();
    error_.clear();
    const std::string revision = revision_;
    std::weak_ptr<VuveZirExamplesSheetModel*> weak = self_;
    // Observers are told before the launch, so they see the working state even if a launcher
    // delivers at once.
    changed();
    services_.launch(
        [make = services_.make, choice = choice_] {
            // The work uses its own copies of the maker and the choice and never touches the
            // model, which may be destroyed meanwhile.
            Outcome outcome;
            try {
                // The unfitted import serves only for its node count. If either import throws,
                // fitted stays empty, which is how finish recognises a failure.
                const VuveZirProject raw = make(choice, false);
                VuveZirProject fitted = make(choice, true);
                outcome.rawCount = nodeCount(raw);
                outcome.fitted = std::move(fitted);
            } catch (const std::exception& error) {
                outcome.failure = error.what();
            }
            return outcome;
        },
        [weak, revision](Outcome outcome) {
            auto self = weak.lock();
            if (!self || !*self) return;
            (*self)->finish(revision, std::move(outcome));
        });
}

void VuveZirExamplesSheetModel::finish(const std::string& revision, Outcome outcome) {
    if (revision != revision_) return;
    working_ = false;
    if (outcome.fitted) {
        source_ = std::move(outcome.fitted);
        rawCount_ = outcome.rawCount;
    } else {
        // rawCount_ keeps the earlier value here; with source_ empty, showsResult() is false.
        error_ = outcome.failure;
    }
    changed();
}

std::string VuveZirExamplesSheetModel::drawn() const {
    if (!source_) return {};
    std::string text;
    for (const std::string& character : source_->characters) {
        const VuveZirGlyph* glyph = VuveZirDesign::findGlyph(source_->glyphs, character);
        if (glyph != nullptr && glyph->hasArtwork()) text += character;
    }
    return text;
}

std::size_t VuveZirExamplesSheetModel::nodeCount(const VuveZirProject& project) {
    std::size_t count = 0;
    for (const auto& [character, glyph] : project.glyphs)
        for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) count += path.nodes.size();
    return count;
}

std::size_t VuveZirExamplesSheetModel::anchorCount() const {
    return source_ ? nodeCount(*source_) : 0;
}

std::string VuveZirExamplesSheetModel::headline() const {
    return "Imported artwork: " + std::to_string(rawCount_) + " trace points \u2192 " +
           std::to_string(anchorCount()) + " editable anchors";
}

void VuveZirExamplesSheetModel::changed() {
    if (changed_) changed_();
}

}  // namespace glyphmere
