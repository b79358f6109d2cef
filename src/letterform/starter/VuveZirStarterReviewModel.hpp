#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"

namespace glyphmere {

// The state and rules of the "Experimental letter suggestions" review, without a toolkit:
// the proposal computed once per opening on a worker, the letter scope, the chosen and the
// focused suggestion, the lists derived from them in project order, the drawing hint and
// applying the chosen suggestions to the active master. Lives on the main thread; the
// window binds to it and redraws on onChanged. Closing asks the worker to stop and drops a
// result still to come without waiting for it. The project under review is never changed.
class VuveZirStarterReviewModel {
public:
    // Stores the completed project; true when it was stored.
    using ApplyHandler = std::function<bool(const VuveZirProject& project)>;
    using Work = std::function<VuveZirStarterProposal(std::stop_token stop)>;
    using Deliver = std::function<void(VuveZirStarterProposal proposal)>;
    // Runs work off the main thread with the token and hands its result to deliver on the
    // main context.
    using Launcher = std::function<void(Work work, Deliver deliver, std::stop_token stop)>;

    // The letters shown, in the picker's order.
    enum class LetterScope { uppercase, lowercase, both };
    static constexpr LetterScope scopes[] = {LetterScope::uppercase, LetterScope::lowercase,
                                             LetterScope::both};
    static std::string_view label(LetterScope scope);
    // The scope of a label; nothing for any other text.
    static std::optional<LetterScope> scopeNamed(std::string_view label);

    // What apply() did.
    enum class ApplyOutcome { ignored, applied, invalidSelection, invalidProject, notStored };

    static constexpr const char* invalidSelectionMessage =
        "A selected suggestion is no longer valid. Close and reopen the review.";
    static constexpr const char* invalidProjectMessage =
        "These suggestions do not form a valid project. No artwork was changed.";
    static constexpr const char* notStoredMessage =
        "Suggestions could not be applied. The project may have changed or saving may be unavailable. "
        "Close and reopen the review.";
    static constexpr const char* noReasonText = "No reliable suggestion from the current drawings.";
    static constexpr const char* currentDesignName = "Current design";

    // An empty launcher takes a detached worker thread of its own.
    VuveZirStarterReviewModel(VuveZirProject original, ApplyHandler onApply, Launcher launch = {});
    ~VuveZirStarterReviewModel();
    VuveZirStarterReviewModel(const VuveZirStarterReviewModel&) = delete;
    VuveZirStarterReviewModel& operator=(const VuveZirStarterReviewModel&) = delete;

    const VuveZirProject& original() const { return original_; }
    const std::optional<VuveZirStarterProposal>& proposal() const { return proposal_; }
    LetterScope scope() const { return scope_; }
    const std::set<std::string>& selected() const { return selected_; }
    const std::optional<std::string>& focusedCharacter() const { return focused_; }
    const std::string& failure() const { return failure_; }
    bool preparing() const { return started_ && !proposal_ && !closed_; }
    bool closed() const { return closed_; }
    // Set by a successful apply: the sheet closes.
    bool dismissed() const { return dismissed_; }

    // The sheet came on screen: the proposal is computed once, in the background.
    void prepare();
    // The worker's result: nothing is chosen, the focus is the first project character the
    // result drew (whatever the scope). Ignored once closed or when a proposal exists.
    void receive(VuveZirStarterProposal proposal);
    // The sheet closed any way: the worker is asked to stop and its result is dropped.
    void close();

    // A changed scope keeps only the chosen letters still available, focuses the first
    // available letter and clears the failure text.
    void setScope(LetterScope scope);
    void setIncluded(const std::string& letter, bool included);
    void focus(const std::string& letter);
    // The "Select" menu.
    void selectAll();
    void selectReused();
    void selectNone();

    // Derived lists, in the order of the project's character list.
    std::vector<std::string> emptyCharacters() const;
    std::vector<std::string> availableCharacters() const;
    std::vector<std::string> unavailableCharacters() const;
    std::vector<std::string> selectedCharacters() const;
    std::vector<std::string> adaptedCharacters() const;
    std::size_t templateCount() const;
    std::string activeMasterName() const;
    // The output project's glyphs with the chosen suggestions put in.
    VuveZirGlyphSet proofGlyphs() const;

    // Texts of the sheet.
    static std::string countLine(std::size_t available, std::size_t unavailable, std::size_t selected);
    std::string countLine() const;
    std::string adaptedLine() const;
    std::string templateLine() const;
    std::string applyTitle() const;
    bool applyEnabled() const { return !selectedCharacters().empty(); }
    bool selectEnabled() const { return !availableCharacters().empty(); }
    bool selectReusedEnabled() const { return !adaptedCharacters().empty(); }
    // The text of an empty list and whether the drawing advice follows it.
    std::string emptyListText() const;
    bool showsAdvice() const { return !emptyCharacters().empty(); }
    std::string unavailableTitle() const;
    // "L: reason" per unavailable letter.
    std::vector<std::string> unavailableLines() const;
    // The detail of a suggested letter, if any.
    const VuveZirStarterDetail* detail(const std::string& letter) const;
    bool adapted(const std::string& letter) const;
    // "Reuses …" or "Constructed template".
    std::string summary(const std::string& letter) const;
    static std::string summary(const VuveZirStarterDetail* detail);

    // What the inspection panel shows of its letter: the focus when available, otherwise
    // the first available letter; nothing when there is none or it has no glyph.
    struct Inspection {
        std::string letter;
        VuveZirGlyph glyph;
        bool adapted = false;
        std::string badge;
        std::string anchors;
        std::optional<std::string> method;
        std::optional<std::string> explanation;
        std::optional<std::string> sourceTitle;  // with sourceText, only with sources
        std::string sourceText;
        std::string suggestionTitle;
        std::optional<std::string> note;
        std::optional<std::string> hint;
    };
    std::optional<std::string> inspectedCharacter() const;
    std::optional<Inspection> inspection() const;
    // The reference letters that would unlock adapted suggestions, and the hint sentence.
    std::vector<std::string> hintLetters() const;
    static std::string joinedLetters(const std::vector<std::string>& letters);
    std::optional<std::string> hint() const;

    // Whether the chosen letters can be filled from the proposal: each listed in the
    // project, empty there, with a valid suggestion that has artwork.
    static bool fillable(const VuveZirProject& original, const VuveZirStarterProposal& proposal,
                         const std::vector<std::string>& letters);
    // "Apply": the chosen suggestions into a copy, captured by the active master,
    // validated and handed to the handler; a refusal sets the failure text.
    ApplyOutcome apply();

    void onChanged(std::function<void()> observer) { changed_ = std::move(observer); }

    // Proposals of the default launcher whose worker thread has not ended yet (any sheet).
    static int runningWorkers();

private:
    bool inScope(const std::string& character) const;
    void changed();

    VuveZirProject original_;
    ApplyHandler onApply_;
    Launcher launch_;
    std::optional<VuveZirStarterProposal> proposal_;
    LetterScope scope_ = LetterScope::both;
    std::set<std::string> selected_;
    std::optional<std::string> focused_;
    std::string failure_;
    bool started_ = false;
    bool closed_ = false;
    bool dismissed_ = false;
    std::stop_source stop_;
    // Dropped with the model, so results arriving later find nothing to apply to.
    std::shared_ptr<VuveZirStarterReviewModel*> self_;
    std::function<void()> changed_;
};

}  // namespace glyphmere
