/*
 * Keeps the state of one suggestion review and works out what it shows from four inputs: the
 * project copy, the proposal, the scope and the chosen letters. prepare() sends the computation to
 * a launcher, and the result comes back through receive(), which fills the proposal once. The list
 * methods build on one another, from empty letters to available ones to selected ones, and are
 * recomputed on each call, so a change of scope or selection leaves no cached list behind. Setters
 * end in changed() so that an observer can redraw. apply() takes the same lists, fills a copy of
 * the project and passes it to the handler.
 */
#include "letterform/starter/VuveZirStarterReviewModel.hpp"

#include <algorithm>
#include <atomic>

#include "letterform/artwork/VuveZirDetachedWorker.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"

namespace glyphmere {

namespace {

using Scope = VuveZirStarterReviewModel::LetterScope;

// Shared by all models that use the default launcher and not tied to the life of one, which is why
// runningWorkers() can be static.
std::atomic<int> workers{0};

// prepare()'s delivery checks the stop itself: a closed sheet drops the result.
void detachedLaunch(VuveZirStarterReviewModel::Work work, VuveZirStarterReviewModel::Deliver deliver,
                    std::stop_token stop) {
    launchDetachedWorker(workers, std::move(work), std::move(deliver), std::move(stop));
}

// Accepts exactly one byte, so "É" in UTF-8 (two bytes) is not a capital here. The size test comes
// first and also turns away an empty string.
bool isCapital(const std::string& character) {
    return character.size() == 1 && character[0] >= 'A' && character[0] <= 'Z';
}

bool isSmall(const std::string& character) {
    return character.size() == 1 && character[0] >= 'a' && character[0] <= 'z';
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A glyph that could not be resolved counts the same as one without artwork: the letter is empty.
bool hasArtwork(const std::optional<VuveZirGlyph>& glyph) {
    return glyph && glyph->hasArtwork();
}

// The pointer leads into the proposal's own map, so it must not be kept longer than the proposal.
const VuveZirGlyph* suggestion(const VuveZirStarterProposal& proposal, const std::string& letter) {
    auto found = proposal.glyphs.find(letter);
    return found == proposal.glyphs.end() ? nullptr : &found->second;
}

// Stricter than the test in receive(), which asks for artwork alone. A letter can therefore get
// the first focus and still not be available.
bool usable(const VuveZirGlyph* glyph) {
    return glyph != nullptr && glyph->hasArtwork() && glyph->isValid();
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) text += separator;
        text += items[index];
    }
    return text;
}

// The reference letters and the letters each would let the assist adapt.
struct Reference {
    const char* letter;
    std::vector<std::string> unlocks;
};

// Built on the first call and then reused. The row order is also the order in which hintLetters()
// names the letters: o, n, O, P.
const std::vector<Reference>& references() {
    static const std::vector<Reference> table = {
        {"o", {"a", "b", "c", "d", "p", "q"}}, {"n", {"h", "m", "u"}}, {"O", {"C", "Q"}}, {"P", {"R"}}};
    return table;
}

}  // namespace

// The texts double as keys for scopeNamed(), so two scopes must not share one.
std::string_view VuveZirStarterReviewModel::label(LetterScope scope) {
    switch (scope) {
        case Scope::uppercase:
            return "Uppercase";
        case Scope::lowercase:
            return "Lowercase";
        case Scope::both:
            break;
    }
    return "Both";
}

std::optional<Scope> VuveZirStarterReviewModel::scopeNamed(std::string_view text) {
    // The comparison is exact: "Lowercase" finds its scope, "lowercase" finds nothing.
    for (Scope scope : scopes)
        if (label(scope) == text) return scope;
    return std::nullopt;
}

// self_ is a shared cell holding this object's address. That address stays right because the model
// can be neither copied nor assigned.
VuveZirStarterReviewModel::VuveZirStarterReviewModel(VuveZirProject original, ApplyHandler onApply,
                                                     Launcher launch)
    : original_(std::move(original)),
      onApply_(std::move(onApply)),
      launch_(std::move(launch)),
      self_(std::make_shared<VuveZirStarterReviewModel*>(this)) {
    if (!launch_) launch_ = detachedLaunch;
}

// Clearing the cell covers a delivery that has already locked its weak pointer: the cell is then
// still alive, but it holds null and the delivery gives up.
VuveZirStarterReviewModel::~VuveZirStarterReviewModel() {
    stop_.request_stop();
    *self_ = nullptr;
}

int VuveZirStarterReviewModel::runningWorkers() {
    return workers.load();
}

void VuveZirStarterReviewModel::prepare() {
    // started_ is not reset anywhere, so a second call does nothing even while the first result is
    // still awaited. A proposal handed straight to receive() also makes this call needless.
    if (started_ || closed_ || proposal_) return;
    started_ = true;
    std::weak_ptr<VuveZirStarterReviewModel*> weak = self_;
    const std::stop_token stop = stop_.get_token();
    // The work captures a copy of the project and not the model, because it may run on another
    // thread and go on after the model is gone.
    launch_([project = original_](
                std::stop_token token) { return VuveZirStarterAssist::propose(project, true, true, token); },
            [weak, stop](VuveZirStarterProposal proposal) {
                // Three ways for a result to come too late: the cell is gone, the cell was cleared
                // by the destructor, or close() has requested the stop.
                auto self = weak.lock();
                if (!self || !*self || stop.stop_requested()) return;
                (*self)->receive(std::move(proposal));
            },
            stop);
    changed();
}

void VuveZirStarterReviewModel::receive(VuveZirStarterProposal proposal) {
    if (closed_ || proposal_) return;
    proposal_ = std::move(proposal);
    selected_.clear();
    focused_.reset();
    // Walks the project's list and not the proposal's map, so the first letter in project order
    // wins.
    for (const std::string& character : original_.characters) {
        const VuveZirGlyph* glyph = suggestion(*proposal_, character);
        if (glyph != nullptr && glyph->hasArtwork()) {
            focused_ = character;
            break;
        }
    }
    changed();
}

void VuveZirStarterReviewModel::close() {
    if (closed_) return;
    closed_ = true;
    // The token held by the delivery comes from this same source, so the request both reaches the
    // worker and blocks the result.
    stop_.request_stop();
    changed();
}

void VuveZirStarterReviewModel::setScope(LetterScope scope) {
    if (scope == scope_) return;
    // Must be set before availableCharacters() is called, since that list reads the scope through
    // inScope().
    scope_ = scope;
    const std::vector<std::string> available = availableCharacters();
    std::set<std::string> kept;
    // With A and b chosen, a change to lowercase keeps b; going back to both does not bring A
    // back. Before a proposal exists the available list is empty, so the whole choice is dropped.
    for (const std::string& letter : selected_)
        if (contains(available, letter)) kept.insert(letter);
    selected_ = std::move(kept);
    focused_ = available.empty() ? std::nullopt : std::optional<std::string>(available.front());
    failure_.clear();
    changed();
}

void VuveZirStarterReviewModel::setIncluded(const std::string& letter, bool included) {
    // insert() and erase() report whether the set really changed, so choosing a letter twice
    // notifies once. The letter itself is not checked here; selectedCharacters() filters out those
    // that are not available.
    const bool changedSelection = included ? selected_.insert(letter).second : selected_.erase(letter) > 0;
    if (changedSelection) changed();
}

// Takes any letter, available or not; inspectedCharacter() decides whether the focus can be shown.
void VuveZirStarterReviewModel::focus(const std::string& letter) {
    if (focused_ == letter) return;
    focused_ = letter;
    changed();
}

void VuveZirStarterReviewModel::selectAll() {
    const auto available = availableCharacters();
    selected_ = std::set<std::string>(available.begin(), available.end());
    changed();
}

// Replaces the current choice instead of adding to it, so templated letters chosen before are
// dropped.
void VuveZirStarterReviewModel::selectReused() {
    const auto reused = adaptedCharacters();
    selected_ = std::set<std::string>(reused.begin(), reused.end());
    changed();
}

void VuveZirStarterReviewModel::selectNone() {
    selected_.clear();
    changed();
}

bool VuveZirStarterReviewModel::inScope(const std::string& character) const {
    switch (scope_) {
        case Scope::uppercase:
            return isCapital(character);
        case Scope::lowercase:
            return isSmall(character);
        case Scope::both:
            break;
    }
    // Even the widest scope means A to Z and a to z: digits, punctuation and accented letters stay
    // out of the lists.
    return isCapital(character) || isSmall(character);
}

// The base of the other lists. It looks at the original project alone, so choosing a suggestion
// does not make its letter count as filled.
std::vector<std::string> VuveZirStarterReviewModel::emptyCharacters() const {
    std::vector<std::string> empty;
    for (const std::string& character : original_.characters)
        if (inScope(character) && !hasArtwork(original_.resolvedGlyph(character))) empty.push_back(character);
    return empty;
}

std::vector<std::string> VuveZirStarterReviewModel::availableCharacters() const {
    std::vector<std::string> available;
    if (!proposal_) return available;
    for (const std::string& character : emptyCharacters())
        if (usable(suggestion(*proposal_, character))) available.push_back(character);
    return available;
}

// The rest of the empty letters once the available ones are taken out. Until a proposal arrives
// that is all of them.
std::vector<std::string> VuveZirStarterReviewModel::unavailableCharacters() const {
    const auto available = availableCharacters();
    std::vector<std::string> unavailable;
    for (const std::string& character : emptyCharacters())
        if (!contains(available, character)) unavailable.push_back(character);
    return unavailable;
}

std::vector<std::string> VuveZirStarterReviewModel::selectedCharacters() const {
    std::vector<std::string> chosen;
    // Goes through the available list and not the set, which sorts its strings. If the project
    // lists o before A, the result is o, A, while the set would give A, o.
    for (const std::string& character : availableCharacters())
        if (selected_.count(character) > 0) chosen.push_back(character);
    return chosen;
}

// Null means either no proposal yet or no entry for the letter; callers treat both alike. The
// pointer leads into proposal_.
const VuveZirStarterDetail* VuveZirStarterReviewModel::detail(const std::string& letter) const {
    if (!proposal_) return nullptr;
    auto found = proposal_->details.find(letter);
    return found == proposal_->details.end() ? nullptr : &found->second;
}

bool VuveZirStarterReviewModel::adapted(const std::string& letter) const {
    const VuveZirStarterDetail* found = detail(letter);
    return found != nullptr && found->confidence == VuveZirStarterConfidence::adapted;
}

std::vector<std::string> VuveZirStarterReviewModel::adaptedCharacters() const {
    std::vector<std::string> reused;
    for (const std::string& character : availableCharacters())
        if (adapted(character)) reused.push_back(character);
    return reused;
}

// A letter without a detail is counted neither here nor in adaptedCharacters(), so the two numbers
// can add up to less than the available count.
std::size_t VuveZirStarterReviewModel::templateCount() const {
    std::size_t count = 0;
    for (const std::string& character : availableCharacters()) {
        const VuveZirStarterDetail* found = detail(character);
        if (found != nullptr && found->confidence == VuveZirStarterConfidence::templated) ++count;
    }
    return count;
}

// Falls back to the fixed name when there are no masters, no active one is set, or its ID matches
// none in the list.
std::string VuveZirStarterReviewModel::activeMasterName() const {
    if (original_.masters && original_.activeMasterID) {
        for (const VuveZirMaster& master : *original_.masters)
            if (master.id == *original_.activeMasterID) return master.name;
    }
    return currentDesignName;
}

VuveZirGlyphSet VuveZirStarterReviewModel::proofGlyphs() const {
    VuveZirGlyphSet glyphs = original_.outputProject().glyphs;
    if (!proposal_) return glyphs;
    // The pointer needs no null test: a selected letter is an available one, and those have a
    // usable suggestion.
    for (const std::string& character : selectedCharacters())
        glyphs[character] = *suggestion(*proposal_, character);
    return glyphs;
}

std::string VuveZirStarterReviewModel::countLine(std::size_t available, std::size_t unavailable,
                                                 std::size_t selected) {
    // Only the first noun changes with its number: 1, 3 and 0 give "1 suggestion available; 3
    // without suggestions; 0 selected".
    return std::to_string(available) + (available == 1 ? " suggestion" : " suggestions") + " available; " +
           std::to_string(unavailable) + " without suggestions; " + std::to_string(selected) + " selected";
}

std::string VuveZirStarterReviewModel::countLine() const {
    return countLine(availableCharacters().size(), unavailableCharacters().size(),
                     selectedCharacters().size());
}

std::string VuveZirStarterReviewModel::adaptedLine() const {
    return std::to_string(adaptedCharacters().size()) + " reuse your outlines";
}

std::string VuveZirStarterReviewModel::templateLine() const {
    return std::to_string(templateCount()) + " are constructed templates";
}

std::string VuveZirStarterReviewModel::applyTitle() const {
    return "Apply " + std::to_string(selectedCharacters().size()) + " suggestions";
}

std::string VuveZirStarterReviewModel::emptyListText() const {
    return emptyCharacters().empty() ? "Every letter in this set already has artwork."
                                     : "No suggestions are ready for this set yet.";
}

std::string VuveZirStarterReviewModel::unavailableTitle() const {
    return "Why " + std::to_string(unavailableCharacters().size()) + " letters remain empty";
}

std::vector<std::string> VuveZirStarterReviewModel::unavailableLines() const {
    std::vector<std::string> lines;
    for (const std::string& letter : unavailableCharacters()) {
        // The general text stands unless the proposal recorded a reason of its own for skipping
        // this letter.
        std::string reason = noReasonText;
        if (proposal_) {
            if (auto found = proposal_->skipped.find(letter); found != proposal_->skipped.end())
                reason = found->second;
        }
        lines.push_back(letter + ": " + reason);
    }
    return lines;
}

std::string VuveZirStarterReviewModel::summary(const VuveZirStarterDetail* detail) {
    // Anything but a known adaptation reads as a template, including a letter without a detail.
    if (detail == nullptr || detail->confidence != VuveZirStarterConfidence::adapted)
        return "Constructed template";
    return "Reuses " + joined(detail->sourceCharacters, ", ") +
           (detail->sourceCharacters.size() == 1 ? " outline" : " outlines");
}

std::string VuveZirStarterReviewModel::summary(const std::string& letter) const {
    return summary(detail(letter));
}

// The fallback to the first available letter leaves focused_ as it is, so the focused letter shows
// again once it becomes available.
std::optional<std::string> VuveZirStarterReviewModel::inspectedCharacter() const {
    const auto available = availableCharacters();
    if (focused_ && contains(available, *focused_)) return focused_;
    if (available.empty()) return std::nullopt;
    return available.front();
}

std::optional<VuveZirStarterReviewModel::Inspection> VuveZirStarterReviewModel::inspection() const {
    const auto letter = inspectedCharacter();
    if (!letter || !proposal_) return std::nullopt;
    const VuveZirGlyph* glyph = suggestion(*proposal_, *letter);
    if (glyph == nullptr) return std::nullopt;
    const VuveZirStarterDetail* found = detail(*letter);
    Inspection shown;
    shown.letter = *letter;
    shown.glyph = *glyph;
    shown.adapted = adapted(*letter);
    // Without a detail the badge asks for care, and adapted() is false, so the texts below use the
    // constructed wording.
    shown.badge = found ? std::string(title(found->confidence)) : std::string("Review carefully");
    std::size_t anchors = 0;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(*glyph)) anchors += path.nodes.size();
    shown.anchors = std::to_string(anchors) + " editable anchors";
    if (found) {
        shown.method = found->method;
        shown.explanation = found->explanation;
    }
    // An empty list stands in for a missing detail, so the source block below is skipped without
    // another null test.
    const std::vector<std::string> sources = found ? found->sourceCharacters : std::vector<std::string>{};
    if (!sources.empty()) {
        // At most three sources are named, and the minimum keeps the end iterator inside a shorter
        // list. An adapted letter with sources n, h, u, m shows "Your source: n h u" and the text
        // "nhu".
        const std::vector<std::string> first(sources.begin(),
                                             sources.begin() + std::min<std::ptrdiff_t>(3, sources.size()));
        shown.sourceTitle = (shown.adapted ? "Your source: " : "Style references: ") + joined(first, " ");
        shown.sourceText = joined(first, "");
        shown.note = shown.adapted ? "This suggestion reuses some or all of your source outline and may add "
                                     "constructed parts. Compare the copied contours with your original."
                                   : "These drawings inform the suggested proportions and style. Their "
                                     "contours are not copied into " +
                                         *letter + ".";
    }
    shown.suggestionTitle = (shown.adapted ? "Adapted suggestion: " : "Constructed suggestion: ") + *letter;
    shown.hint = hint();
    return shown;
}

std::vector<std::string> VuveZirStarterReviewModel::hintLetters() const {
    std::vector<std::string> named;
    if (!proposal_) return named;
    const auto empty = emptyCharacters();
    for (const Reference& reference : references()) {
        const std::string letter = reference.letter;
        // A reference letter is worth naming only if the project lists it and it is still undrawn.
        // The scope is not applied to it, just to the letters it unlocks.
        if (!contains(original_.characters, letter) || hasArtwork(original_.resolvedGlyph(letter))) continue;
        // One templated letter is enough. If n is undrawn and h is empty, in scope and templated,
        // n is named; if h, m and u are all adapted already, it is not.
        const bool unlocks =
            std::any_of(reference.unlocks.begin(), reference.unlocks.end(), [&](const auto& other) {
                const VuveZirStarterDetail* found = detail(other);
                return contains(empty, other) && found != nullptr &&
                       found->confidence == VuveZirStarterConfidence::templated;
            });
        if (unlocks) named.push_back(letter);
    }
    return named;
}

std::string VuveZirStarterReviewModel::joinedLetters(const std::vector<std::string>& letters) {
    if (letters.size() <= 1) return letters.empty() ? std::string() : letters.front();
    if (letters.size() == 2) return letters[0] + " and " + letters[1];
    // Reached with three or more letters, so end() - 1 is valid: o, n, O becomes "o, n, and O".
    return joined(std::vector<std::string>(letters.begin(), letters.end() - 1), ", ") + ", and " +
           letters.back();
}

std::optional<std::string> VuveZirStarterReviewModel::hint() const {
    const auto letters = hintLetters();
    if (letters.empty()) return std::nullopt;
    return "Draw " + joinedLetters(letters) +
           " to unlock more suggestions that reuse your outlines. Reopen this review after drawing them.";
}

bool VuveZirStarterReviewModel::fillable(const VuveZirProject& original,
                                         const VuveZirStarterProposal& proposal,
                                         const std::vector<std::string>& letters) {
    // True for an empty list, which is why apply() turns an empty choice away beforehand.
    return std::all_of(letters.begin(), letters.end(), [&](const std::string& letter) {
        return contains(original.characters, letter) && !hasArtwork(original.resolvedGlyph(letter)) &&
               usable(suggestion(proposal, letter));
    });
}

VuveZirStarterReviewModel::ApplyOutcome VuveZirStarterReviewModel::apply() {
    const auto letters = selectedCharacters();
    // An ignored call leaves the failure text alone and sends no notification.
    if (!proposal_ || letters.empty() || closed_) return ApplyOutcome::ignored;
    // A refusal leaves the review open with its selection intact and tells the observer about the
    // new text.
    auto refuse = [this](const char* message, ApplyOutcome outcome) {
        failure_ = message;
        changed();
        return outcome;
    };
    if (!fillable(original_, *proposal_, letters))
        return refuse(invalidSelectionMessage, ApplyOutcome::invalidSelection);
    VuveZirProject candidate = original_;
    for (const std::string& letter : letters) candidate.glyphs[letter] = *suggestion(*proposal_, letter);
    // Has to follow the loop above, so that the active master takes in the new glyphs, and precede
    // the validity check, so that the captured state is what gets checked.
    candidate.captureActiveMaster();
    if (!candidate.isValid()) return refuse(invalidProjectMessage, ApplyOutcome::invalidProject);
    // A missing handler counts as not stored. The handler runs only after the candidate has passed
    // validation.
    if (!onApply_ || !onApply_(candidate)) return refuse(notStoredMessage, ApplyOutcome::notStored);
    // Set before close(), whose notification lets the observer see both flags at once.
    dismissed_ = true;
    close();
    return ApplyOutcome::applied;
}

void VuveZirStarterReviewModel::changed() {
    if (changed_) changed_();
}

}  // namespace glyphmere
