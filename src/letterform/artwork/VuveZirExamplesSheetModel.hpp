#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "letterform/document/VuveZirProject.hpp"

namespace glyphmere {

// The state and rules of the "Letterform examples" sheet, without a toolkit: the chosen
// practice artwork, its two imports (traced, then fitted) run one after the other on a
// worker, the fitted project and the trace-point count, the failure text, and opening the
// project. Lives on the main thread; the window binds to it and redraws on onChanged.
// Nothing cancels an import: the worker owns its copies and a result whose revision is no
// longer the latest is dropped, so closing never waits.
class VuveZirExamplesSheetModel {
public:
    using OpenHandler = std::function<void(const VuveZirProject& project)>;

    // What an import delivers: the fitted project with the node count of the traced one,
    // or the sentence of the first failure.
    struct Outcome {
        std::optional<VuveZirProject> fitted;
        std::size_t rawCount = 0;
        std::string failure;
    };
    using Work = std::function<Outcome()>;
    using Deliver = std::function<void(Outcome)>;
    // Runs work off the main thread and hands its outcome to deliver on the main context.
    using Launcher = std::function<void(Work work, Deliver deliver)>;
    using Maker = std::function<VuveZirProject(std::size_t index, bool fitCurves)>;

    // Empty members take a detached worker thread and VuveZirExamples::make.
    struct Services {
        Launcher launch;
        Maker make;
    };

    explicit VuveZirExamplesSheetModel(OpenHandler onOpen, Services services = {});
    ~VuveZirExamplesSheetModel();
    VuveZirExamplesSheetModel(const VuveZirExamplesSheetModel&) = delete;
    VuveZirExamplesSheetModel& operator=(const VuveZirExamplesSheetModel&) = delete;

    std::size_t choice() const { return choice_; }
    const std::optional<VuveZirProject>& source() const { return source_; }
    std::size_t rawCount() const { return rawCount_; }
    bool working() const { return working_; }
    const std::string& error() const { return error_; }
    const std::string& revision() const { return revision_; }
    bool closed() const { return closed_; }
    bool appeared() const { return appeared_; }

    // The sheet came on screen (only the first call counts): the import of the current choice.
    void appear();
    // Another artwork: a new import. Refused (false) while one runs, after closing and for
    // an index outside the titles.
    bool setChoice(std::size_t index);
    // "Open editable example": the fitted project with drawn() as its preview text, handed
    // over once; true when it was (the sheet then closes).
    bool open();
    // The sheet closed any way: a result still to come is dropped.
    void close();

    // The characters of source in its own order whose glyph has artwork, joined.
    std::string drawn() const;
    // The nodes of all of source's glyphs' contours.
    std::size_t anchorCount() const;
    std::string headline() const;
    bool pickerEnabled() const { return !working_ && !closed_; }
    bool openEnabled() const { return source_.has_value() && !working_ && !closed_; }
    // The result area: the progress indicator, the headline and preview, or nothing.
    bool showsProgress() const { return working_; }
    bool showsResult() const { return !working_ && source_.has_value(); }

    static std::size_t nodeCount(const VuveZirProject& project);

    void onChanged(std::function<void()> observer) { changed_ = std::move(observer); }

    // Imports of the default launcher whose worker thread has not ended yet (any sheet).
    static int runningWorkers();

private:
    void generate();
    void finish(const std::string& revision, Outcome outcome);
    void changed();

    OpenHandler onOpen_;
    Services services_;
    std::size_t choice_ = 0;
    std::optional<VuveZirProject> source_;
    std::size_t rawCount_ = 0;
    bool working_ = false;
    std::string error_;
    bool closed_ = false;
    bool appeared_ = false;
    std::string revision_;
    // Dropped with the model, so results arriving later find nothing to apply to.
    std::shared_ptr<VuveZirExamplesSheetModel*> self_;
    std::function<void()> changed_;
};

}  // namespace glyphmere
