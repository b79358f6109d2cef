/*
 * Drives the model behind the starter letter review sheet without any user interface. The model
 * gets a project, a handler that stores the result and a launcher that runs the proposal work. In
 * most cases the launcher only queues the job, and the test delivers a handmade proposal itself,
 * so the order of events is under its control. After delivery the tests choose letters, move the
 * focus, change the scope and apply, then compare texts, selection and the project handed to the
 * handler. One case leaves the launcher out and waits for the real worker through the main loop.
 */
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/starter/StarterFixtures.hpp"
#include "letterform/starter/VuveZirStarterReviewModel.hpp"
#include "platform/MainContext.hpp"

namespace VuveZirStarterReviewModelTests {

using namespace glyphmere;
using ReviewModel = VuveZirStarterReviewModel;
using Scope = ReviewModel::LetterScope;
using Outcome = ReviewModel::ApplyOutcome;
using Strings = std::vector<std::string>;

namespace {

// A single box, so the glyph has artwork, is valid and counts four anchors.
VuveZirGlyph drawn(const std::string& letter) {
    return test::boxLetter(letter, 0.6, {{0.2, 0.18, 0.12, 0.6}});
}

VuveZirStarterDetail detailOf(VuveZirStarterConfidence confidence, Strings sources) {
    return {std::move(sources), "Method", "Explanation.", confidence};
}

constexpr auto confidenceAdapted = VuveZirStarterConfidence::adapted;
constexpr auto confidenceTemplated = VuveZirStarterConfidence::templated;

// A drawn, o empty, a record without artwork for B; non-Latin entries the lists ignore.
VuveZirProject reviewedProject() {
    // Only B, C, a, b, c and o are both basic Latin letters and empty. The rest must stay out of
    // the lists: A because it is drawn, the others because they are not basic Latin.
    VuveZirProject project =
        VuveZirProject::make(std::nullopt, "Review", {"1", "A", "B", "C", "a", "b", "c", "o", "\u00e9", "?"});
    project.glyphs["A"] = drawn("A");
    return project;
}

// B and b reused, C and a templates, c invalid, o without a suggestion, 1 outside the letters.
VuveZirStarterProposal reviewedProposal() {
    VuveZirStarterProposal proposal;
    // Includes a digit and an accented letter on purpose, to show that glyphs in the proposal do
    // not by themselves become available letters.
    for (const char* letter : {"1", "B", "C", "a", "b", "\u00e9"}) proposal.glyphs[letter] = drawn(letter);
    VuveZirGlyph broken = drawn("c");
    // This width makes the glyph invalid. It still has artwork, so c shows that a suggestion must
    // be valid, not merely present.
    broken.contourDesignWidth = 5;
    proposal.glyphs["c"] = broken;
    proposal.details["B"] = detailOf(confidenceAdapted, {"A"});
    proposal.details["C"] = detailOf(confidenceTemplated, {"A", "O"});
    proposal.details["a"] = detailOf(confidenceTemplated, {});
    // Four sources, one more than the inspection panel shows.
    proposal.details["b"] = detailOf(confidenceAdapted, {"o", "n", "h", "d"});
    // Only o gets a reason of its own. For c none is recorded, so the model has to supply its
    // general text.
    proposal.skipped["o"] = "Draw a reference first.";
    return proposal;
}

// Proposals queue up here and are delivered only when the test says so.
struct Jobs {
    struct Job {
        ReviewModel::Work work;
        ReviewModel::Deliver deliver;
        std::stop_token stop;
    };
    // Jobs stay in the queue after delivery, so its size tells how many computations were ever
    // launched.
    std::deque<Job> queue;
    ReviewModel::Launcher launcher() {
        // The launcher keeps a pointer to this object, which therefore must stay in place and
        // outlive the model that uses it. The work itself is not run here.
        return [this](ReviewModel::Work work, ReviewModel::Deliver deliver, std::stop_token stop) {
            queue.push_back({std::move(work), std::move(deliver), stop});
        };
    }
};

struct Review {
    // Declared before the model, and so destroyed after it. The model's launcher and handler refer
    // to the members above it, which must still exist while the model closes.
    Jobs jobs;
    std::vector<VuveZirProject> applied;
    bool accept = true;
    std::unique_ptr<ReviewModel> model;

    explicit Review(VuveZirProject project = reviewedProject()) {
        model = std::make_unique<ReviewModel>(
            std::move(project),
            [this](const VuveZirProject& result) {
                // Recorded before the answer is given, so a result that the handler refuses shows
                // up in the list as well.
                applied.push_back(result);
                return accept;
            },
            jobs.launcher());
    }
    // Brings the model to the state after a finished computation by launching the job and
    // delivering the given proposal at once. It takes the front of the queue, so call it on a
    // model that has not been prepared yet.
    ReviewModel& prepared(VuveZirStarterProposal proposal = reviewedProposal()) {
        model->prepare();
        jobs.queue.front().deliver(std::move(proposal));
        return *model;
    }
};

}  // namespace

TEST(StarterReview, ListsFollowProjectOrderAndTakeOnlyBasicLatinLetters) {
    Review review;
    ReviewModel& model = *review.model;
    EXPECT_EQ(model.emptyCharacters(), (Strings{"B", "C", "a", "b", "c", "o"}));
    EXPECT_TRUE(model.availableCharacters().empty()) << "nothing is available while preparing";
    // Until the proposal arrives, all six empty letters count as being without suggestions.
    EXPECT_EQ(model.countLine(), "0 suggestions available; 6 without suggestions; 0 selected");

    review.prepared();
    // The order is that of the project's character set, and c is missing because its suggestion is
    // invalid.
    EXPECT_EQ(model.availableCharacters(), (Strings{"B", "C", "a", "b"}));
    EXPECT_EQ(model.unavailableCharacters(), (Strings{"c", "o"}));
    EXPECT_EQ(model.adaptedCharacters(), (Strings{"B", "b"}));
    EXPECT_EQ(model.templateCount(), 2u);
    EXPECT_EQ(model.adaptedLine(), "2 reuse your outlines");
    EXPECT_EQ(model.templateLine(), "2 are constructed templates");
    EXPECT_EQ(model.unavailableTitle(), "Why 2 letters remain empty");
    // The reason for o comes from the proposal, while c gets the general text because the proposal
    // gives none.
    EXPECT_EQ(model.unavailableLines(), (Strings{"c: No reliable suggestion from the current drawings.",
                                                 "o: Draw a reference first."}));
    EXPECT_EQ(model.emptyListText(), "No suggestions are ready for this set yet.");
    EXPECT_EQ(model.activeMasterName(), "Current design");

    model.setIncluded("B", true);
    model.setIncluded("c", true);  // not available: neither counted, previewed nor applied
    EXPECT_EQ(model.selectedCharacters(), (Strings{"B"}));
    EXPECT_EQ(model.countLine(), "4 suggestions available; 2 without suggestions; 1 selected");
    EXPECT_EQ(model.applyTitle(), "Apply 1 suggestions");
    // The preview set has a record for each of these letters, but only the chosen B carries the
    // suggested artwork.
    const VuveZirGlyphSet proof = model.proofGlyphs();
    EXPECT_EQ(proof.at("B"), review.model->proposal()->glyphs.at("B"));
    EXPECT_FALSE(proof.at("c").hasArtwork()) << "an unavailable letter stays missing in the preview";
    EXPECT_FALSE(proof.at("C").hasArtwork()) << "an unselected suggestion stays missing in the preview";
}

TEST(StarterReview, TextsOfCountsSummariesAndScopes) {
    struct Count {
        std::size_t available, unavailable, selected;
        const char* text;
    };
    // Only the first part switches between singular and plural: 1 gives suggestion, while 0 and 12
    // give suggestions.
    for (const Count& row : {Count{0, 3, 0, "0 suggestions available; 3 without suggestions; 0 selected"},
                             Count{1, 0, 1, "1 suggestion available; 0 without suggestions; 1 selected"},
                             Count{12, 1, 2, "12 suggestions available; 1 without suggestions; 2 selected"}})
        EXPECT_EQ(ReviewModel::countLine(row.available, row.unavailable, row.selected), row.text);

    // The summary ends in outline for one source and outlines for two. A template gets a fixed
    // text however many sources it has, and so does a letter without any detail.
    const VuveZirStarterDetail one = detailOf(confidenceAdapted, {"o"}),
                               two = detailOf(confidenceAdapted, {"H", "O"});
    const VuveZirStarterDetail made = detailOf(confidenceTemplated, {"H"});
    EXPECT_EQ(ReviewModel::summary(&one), "Reuses o outline");
    EXPECT_EQ(ReviewModel::summary(&two), "Reuses H, O outlines");
    EXPECT_EQ(ReviewModel::summary(&made), "Constructed template");
    EXPECT_EQ(ReviewModel::summary(nullptr), "Constructed template");

    // Each label must lead back to its own scope, otherwise a choice made by label would pick
    // another set.
    for (Scope scope : ReviewModel::scopes)
        EXPECT_EQ(ReviewModel::scopeNamed(ReviewModel::label(scope)), scope);
    EXPECT_EQ(ReviewModel::label(Scope::lowercase), "Lowercase");
    // Lookup goes by the shown label, so the name used in code is not accepted, nor is an empty
    // text.
    EXPECT_FALSE(ReviewModel::scopeNamed("both").has_value());
    EXPECT_FALSE(ReviewModel::scopeNamed("").has_value());
}

TEST(StarterReview, PreparingRunsOnceAndFocusesTheFirstDrawnSuggestionWhateverTheScope) {
    Review review;
    ReviewModel& model = *review.model;
    model.prepare();
    // The second call comes while the first job is still open and must not launch another.
    model.prepare();
    ASSERT_EQ(review.jobs.queue.size(), 1u) << "one computation per sheet";
    EXPECT_TRUE(model.preparing());
    EXPECT_FALSE(model.applyEnabled());
    review.jobs.queue.front().deliver(reviewedProposal());
    EXPECT_FALSE(model.preparing());
    EXPECT_TRUE(model.selected().empty()) << "nothing is preselected";
    EXPECT_FALSE(model.applyEnabled());
    // Focus and inspection use different rules. Focus takes the first project character with a
    // suggested glyph, even the digit, while the panel accepts only available letters and moves on
    // to B.
    EXPECT_EQ(model.focusedCharacter(), "1") << "the first project character the proposal drew";
    EXPECT_EQ(model.inspectedCharacter(), "B") << "the panel falls back to the first available letter";
    // Having a proposal blocks a new launch just as a running job does.
    model.prepare();
    EXPECT_EQ(review.jobs.queue.size(), 1u) << "a second appearance never recomputes";
}

TEST(StarterReview, ClosingStopsTheWorkAndDropsItsResult) {
    Review review;
    review.model->prepare();
    // A copy of the job still shares the stop state and the delivery callback with the model, so
    // the test can act as the worker after the sheet is gone.
    Jobs::Job job = review.jobs.queue.front();
    EXPECT_FALSE(job.stop.stop_requested());
    review.model->close();
    EXPECT_TRUE(job.stop.stop_requested()) << "closing asks the worker to stop";
    // Plays a worker that finished in spite of the stop request. The model is still alive but
    // closed, so it must refuse the result.
    job.deliver(reviewedProposal());
    EXPECT_FALSE(review.model->proposal().has_value()) << "a late result is dropped";

    Review gone;
    gone.model->prepare();
    Jobs::Job orphan = gone.jobs.queue.front();
    // Destroying the model without calling close must request the stop as well.
    gone.model.reset();
    EXPECT_TRUE(orphan.stop.stop_requested());
    // The callback outlives its model, so it has to notice that the model is gone instead of
    // writing into it.
    orphan.deliver(reviewedProposal());  // finds nothing to apply to
}

TEST(StarterReview, TheWorkerProposesOffTheMainThreadAndAClosedSheetDropsItsResult) {
    (void)MainContext::isMainThread();
    const VuveZirProject project = test::referenceProject({"H", "O"});
    int stored = 0;
    // No launcher is passed, so the model uses its own and computes a real proposal on a worker.
    // The handler would count each attempt to store a result.
    ReviewModel model(project, [&](const VuveZirProject&) { return ++stored > 0; });
    model.prepare();
    // Runs the main loop while waiting, because the finished proposal is handed back on the main
    // thread. A plain sleep would keep it from arriving.
    ASSERT_TRUE(
        MainContext::runUntil([&] { return model.proposal().has_value(); }, std::chrono::seconds(120)));
    EXPECT_FALSE(model.availableCharacters().empty()) << "the drawn H and O give suggestions";

    // A sheet gone while its proposal runs: the worker stops on its own copy.
    auto closing =
        std::make_unique<ReviewModel>(project, [&](const VuveZirProject&) { return ++stored > 0; });
    closing->prepare();
    // The model is closed and destroyed right after the start, so the worker has to finish without
    // touching it.
    closing->close();
    closing.reset();
    // The worker count belongs to the class and not to one model, which is why it can still be
    // read after the model is gone.
    ASSERT_TRUE(
        MainContext::runUntil([] { return ReviewModel::runningWorkers() == 0; }, std::chrono::seconds(120)));
    bool marker = false;
    // A posted call gives the main loop one more round, so that a late delivery to the destroyed
    // model would run while the test is still watching.
    MainContext::post([&marker] { marker = true; });
    EXPECT_TRUE(MainContext::runUntil([&] { return marker; }, std::chrono::seconds(60)));
    // Computing a proposal must not store anything. That takes a call to apply, and none is made
    // here.
    EXPECT_EQ(stored, 0);
}

TEST(StarterReview, AStoppedWorkerProposesNothingMore) {
    Review review(test::referenceProject({"H", "O"}));
    review.model->prepare();
    Jobs::Job job = review.jobs.queue.front();
    review.model->close();
    // Runs the queued work by hand with the stop already requested. H and O are drawn, so an empty
    // result can come only from the stop and not from a lack of references.
    const VuveZirStarterProposal stopped = job.work(job.stop);
    EXPECT_TRUE(stopped.glyphs.empty()) << "the engine stops before its first letter";
}

TEST(StarterReview, ChangingTheScopeKeepsAvailableChoicesMovesTheFocusAndClearsTheFailure) {
    Review review;
    review.accept = false;
    ReviewModel& model = review.prepared();
    for (const char* letter : {"B", "a", "b"}) model.setIncluded(letter, true);
    model.focus("b");
    // The refusal leaves the sheet open with a failure text, which the change of scope below has
    // to clear.
    EXPECT_EQ(model.apply(), Outcome::notStored);
    EXPECT_FALSE(model.failure().empty());

    model.setScope(Scope::uppercase);
    // The letters a and b fall outside the scope and are dropped from the choice itself, not just
    // hidden. The focus was on b and moves to B, the first available capital.
    EXPECT_EQ(model.selectedCharacters(), (Strings{"B"}));
    EXPECT_EQ(model.selected(), (std::set<std::string>{"B"}));
    EXPECT_EQ(model.focusedCharacter(), "B");
    EXPECT_TRUE(model.failure().empty());
    EXPECT_EQ(model.emptyCharacters(), (Strings{"B", "C"}));

    model.setScope(Scope::lowercase);
    // Coming back to lowercase does not restore the earlier choice of a and b, and B is now out of
    // scope, so nothing is left selected.
    EXPECT_TRUE(model.selected().empty());
    EXPECT_EQ(model.focusedCharacter(), "a");

    // With nothing available in scope: no focus, the empty-set texts.
    VuveZirProject full = reviewedProject();
    // With A already drawn, adding B and C leaves no empty capital. The list is then empty because
    // nothing is needed, which calls for another text than the one for missing suggestions.
    for (const char* letter : {"B", "C"}) full.glyphs[letter] = drawn(letter);
    Review drawnCapitals(full);
    ReviewModel& capitals = drawnCapitals.prepared();
    capitals.setScope(Scope::uppercase);
    EXPECT_FALSE(capitals.focusedCharacter().has_value());
    EXPECT_EQ(capitals.emptyListText(), "Every letter in this set already has artwork.");
    EXPECT_FALSE(capitals.showsAdvice());
    EXPECT_FALSE(capitals.selectEnabled());
    EXPECT_FALSE(capitals.inspection().has_value());
    EXPECT_FALSE(capitals.hint().has_value());
    EXPECT_EQ(capitals.countLine(), "0 suggestions available; 0 without suggestions; 0 selected");
}

TEST(StarterReview, TheSelectMenuReplacesTheChoice) {
    Review review;
    ReviewModel& model = review.prepared();
    model.setIncluded("C", true);
    // C was chosen by hand and is a template, so it must disappear from the choice instead of
    // being joined by B and b.
    model.selectReused();
    EXPECT_EQ(model.selectedCharacters(), (Strings{"B", "b"})) << "reused outlines replace the choice";
    model.selectAll();
    EXPECT_EQ(model.selectedCharacters(), model.availableCharacters());
    model.selectNone();
    EXPECT_TRUE(model.selected().empty());
    EXPECT_TRUE(model.selectEnabled());
    EXPECT_TRUE(model.selectReusedEnabled());

    VuveZirStarterProposal templatesOnly = reviewedProposal();
    // Every suggestion remains, but none reuses an outline, so this menu entry has nothing to
    // select and is disabled.
    for (auto& [letter, detail] : templatesOnly.details) detail.confidence = confidenceTemplated;
    Review other;
    EXPECT_FALSE(other.prepared(templatesOnly).selectReusedEnabled());
}

TEST(StarterReview, TheInspectionPanelDescribesItsLetter) {
    Review review;
    ReviewModel& model = review.prepared();
    // Focus is enough to inspect a letter; it does not have to be selected.
    model.focus("b");
    auto shown = model.inspection();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->letter, "b");
    EXPECT_TRUE(shown->adapted);
    EXPECT_EQ(shown->badge, "Adapted from your drawing");
    // The suggestion is a single box, so its four corners are the anchors.
    EXPECT_EQ(shown->anchors, "4 editable anchors");
    EXPECT_EQ(shown->sourceTitle, "Your source: o n h") << "the first three sources";
    // The fourth source, d, is cut from the sample text as well as from the title.
    EXPECT_EQ(shown->sourceText, "onh");
    EXPECT_EQ(shown->suggestionTitle, "Adapted suggestion: b");
    EXPECT_EQ(shown->note,
              "This suggestion reuses some or all of your source outline and may add constructed "
              "parts. Compare the copied contours with your original.");

    model.focus("C");
    shown = model.inspection();
    EXPECT_EQ(shown->badge, "Provisional template");
    // The title depends on the confidence. An adapted letter names its sources as the user's own,
    // while a template lists them as style references only.
    EXPECT_EQ(shown->sourceTitle, "Style references: A O");
    EXPECT_EQ(shown->suggestionTitle, "Constructed suggestion: C");
    EXPECT_EQ(shown->note,
              "These drawings inform the suggested proportions and style. Their contours are not "
              "copied into C.");

    model.focus("a");
    shown = model.inspection();
    // The detail of a exists but lists no drawings, so the title and the note are absent rather
    // than shown empty.
    EXPECT_FALSE(shown->sourceTitle.has_value());
    EXPECT_FALSE(shown->note.has_value()) << "no note without sources";

    VuveZirStarterProposal bare = reviewedProposal();
    bare.details.erase("B");
    Review undetailed;
    // Nothing is focused by hand, so the panel falls back to B, the first available letter.
    // Without a detail it claims neither an adaptation nor a template and asks for a careful look.
    shown = undetailed.prepared(bare).inspection();
    EXPECT_EQ(shown->letter, "B");
    EXPECT_EQ(shown->badge, "Review carefully");
    EXPECT_FALSE(shown->method.has_value());
    EXPECT_FALSE(shown->sourceTitle.has_value());
}

TEST(StarterReview, TheDrawingHintNamesMissingReferencesOfTemplateLetters) {
    struct Case {
        const char* what;
        Strings characters;
        Strings drawnLetters;
        std::vector<std::pair<std::string, VuveZirStarterConfidence>> details;
        Scope scope;
        Strings named;
    };
    // A letter is named only if the project contains it, it is still undrawn, and an empty letter
    // that depends on it got a template. The early rows each break one of these conditions for a,
    // which depends on o. The later rows list the details in the order R, C, h, a to show that the
    // result follows a fixed order of its own.
    const std::vector<Case> cases = {
        {"o for a template a", {"a", "o"}, {}, {{"a", confidenceTemplated}}, Scope::both, {"o"}},
        {"not when a is adapted", {"a", "o"}, {}, {{"a", confidenceAdapted}}, Scope::both, {}},
        {"not when o is drawn", {"a", "o"}, {"o"}, {{"a", confidenceTemplated}}, Scope::both, {}},
        {"not when the project lacks o", {"a", "b"}, {}, {{"a", confidenceTemplated}}, Scope::both, {}},
        {"not when a is drawn", {"a", "o"}, {"a"}, {{"a", confidenceTemplated}}, Scope::both, {}},
        {"o and n",
         {"a", "h", "n", "o"},
         {},
         {{"a", confidenceTemplated}, {"h", confidenceTemplated}},
         Scope::both,
         {"o", "n"}},
        {"all four in table order",
         {"C", "O", "P", "R", "a", "h", "n", "o"},
         {},
         {{"R", confidenceTemplated},
          {"C", confidenceTemplated},
          {"h", confidenceTemplated},
          {"a", confidenceTemplated}},
         Scope::both,
         {"o", "n", "O", "P"}},
        {"capitals only in the uppercase scope",
         {"C", "O", "P", "R", "a", "h", "n", "o"},
         {},
         {{"R", confidenceTemplated},
          {"C", confidenceTemplated},
          {"h", confidenceTemplated},
          {"a", confidenceTemplated}},
         Scope::uppercase,
         {"O", "P"}},
    };
    for (const Case& row : cases) {
        VuveZirProject project = VuveZirProject::make(std::nullopt, "Hint", row.characters);
        for (const std::string& letter : row.drawnLetters) project.glyphs[letter] = drawn(letter);
        VuveZirStarterProposal proposal;
        for (const auto& [letter, confidence] : row.details) {
            proposal.glyphs[letter] = drawn(letter);
            proposal.details[letter] = detailOf(confidence, {});
        }
        Review review(project);
        ReviewModel& model = review.prepared(proposal);
        // The scope is set after delivery, so the hint is worked out from the current scope and
        // not fixed when the proposal arrives.
        model.setScope(row.scope);
        EXPECT_EQ(model.hintLetters(), row.named) << row.what;
    }

    struct Join {
        Strings letters;
        const char* text;
    };
    // Two letters are joined by and alone. From three on there are commas, with one before the
    // and.
    for (const Join& row :
         {Join{{}, ""}, Join{{"o"}, "o"}, Join{{"o", "n"}, "o and n"}, Join{{"o", "n", "O"}, "o, n, and O"},
          Join{{"o", "n", "O", "P"}, "o, n, O, and P"}})
        EXPECT_EQ(ReviewModel::joinedLetters(row.letters), row.text);
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Hint", {"a", "o"});
    VuveZirStarterProposal proposal;
    proposal.glyphs["a"] = drawn("a");
    proposal.details["a"] = detailOf(confidenceTemplated, {});
    Review review(project);
    EXPECT_EQ(
        review.prepared(proposal).hint(),
        "Draw o to unlock more suggestions that reuse your outlines. Reopen this review after drawing them.");
}

TEST(StarterReview, ApplyFillsOnlyTheChosenEmptyLettersOfTheActiveMaster) {
    VuveZirProject project = reviewedProject();
    // Artwork outside the letters shows below that applying leaves other characters alone.
    project.glyphs["?"] = drawn("?");
    // A second master makes it possible to check that only the active one is filled.
    project.addMaster("Bold", 700);
    const VuveZirProject before = project;
    Review review(project);
    ReviewModel& model = review.prepared();
    // An empty choice is ignored without calling the handler, and the sheet stays usable for the
    // choices below.
    EXPECT_EQ(model.apply(), Outcome::ignored) << "nothing chosen";
    EXPECT_TRUE(review.applied.empty());
    model.setIncluded("B", true);
    model.setIncluded("a", true);
    EXPECT_EQ(model.apply(), Outcome::applied);
    ASSERT_EQ(review.applied.size(), 1u);
    EXPECT_TRUE(model.dismissed());
    EXPECT_TRUE(model.closed());

    const VuveZirProject& result = review.applied.front();
    EXPECT_TRUE(result.isValid());
    EXPECT_EQ(result.glyphs.at("B"), model.proposal()->glyphs.at("B")) << "the empty record is replaced";
    EXPECT_EQ(result.glyphs.at("a"), model.proposal()->glyphs.at("a"));
    // The list holds b, which has a valid suggestion but was not chosen, and c, whose suggestion
    // is invalid. Neither may be filled.
    for (const char* untouched : {"A", "C", "b", "c", "o", "1", "?"})
        EXPECT_EQ(result.glyphs.at(untouched), before.glyphs.at(untouched)) << untouched;
    const VuveZirMaster* active = nullptr;
    // Iterates by reference, so that the pointer refers to the element in the result. The loop
    // further down compares addresses to skip the active master.
    for (const VuveZirMaster& master : *result.masters)
        if (master.id == *result.activeMasterID) active = &master;
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(model.activeMasterName(), active->name);
    // The glyphs are kept both in the project and in its active master, and the two must agree
    // after applying.
    EXPECT_EQ(active->glyphs, result.glyphs) << "the active master takes the filled glyphs";
    for (const VuveZirMaster& master : *result.masters) {
        if (&master != active) {
            EXPECT_FALSE(master.glyphs.at("B").hasArtwork()) << "other masters stay";
        }
    }
    EXPECT_EQ(model.original(), before) << "the project under review is never changed";
}

TEST(StarterReview, ApplyRefusesWithItsThreeTexts) {
    // A suggestion that cannot fill its letter.
    const VuveZirProject project = reviewedProject();
    const VuveZirStarterProposal proposal = reviewedProposal();
    struct Fill {
        const char* what;
        Strings letters;
        bool fillable;
    };
    // All the given letters must pass or none is filled: each has to be in the character set,
    // without artwork, and matched by a valid suggestion. The last row shows that c spoils the
    // otherwise good B.
    for (const Fill& row :
         {Fill{"empty letters with valid suggestions", {"B", "a"}, true},
          Fill{"a letter outside the character set", {"Z"}, false},
          Fill{"a letter that has artwork", {"A"}, false},
          Fill{"a letter without a suggestion", {"o"}, false}, Fill{"an invalid suggestion", {"c"}, false},
          Fill{"one bad letter among good ones", {"B", "c"}, false}})
        EXPECT_EQ(ReviewModel::fillable(project, proposal, row.letters), row.fillable) << row.what;
    VuveZirStarterProposal inkless = proposal;
    // The glyph record is still there, so this shows that a suggestion must contain artwork and
    // not just exist.
    inkless.glyphs["B"].strokes.clear();
    EXPECT_FALSE(ReviewModel::fillable(project, inkless, {"B"})) << "a suggestion without artwork";

    // A candidate that is not a valid project.
    VuveZirProject blank = reviewedProject();
    // A name of blanks makes the project invalid. The review still opens, because the proposal is
    // delivered by hand and not computed from this project.
    blank.name = "   ";
    Review invalid(blank);
    ReviewModel& refused = invalid.prepared();
    refused.setIncluded("B", true);
    // Validity is checked before the handler is called, so the refused project never reaches it.
    EXPECT_EQ(refused.apply(), Outcome::invalidProject);
    EXPECT_EQ(refused.failure(), ReviewModel::invalidProjectMessage);
    EXPECT_TRUE(invalid.applied.empty()) << "nothing is handed on";

    // The handler does not store it: the sheet stays, Apply retries the same choice.
    Review unsaved;
    // The handler answers false, which the model must treat as not stored. It keeps the choice and
    // stays open.
    unsaved.accept = false;
    ReviewModel& model = unsaved.prepared();
    model.setIncluded("C", true);
    EXPECT_EQ(model.apply(), Outcome::notStored);
    EXPECT_EQ(model.failure(), ReviewModel::notStoredMessage);
    EXPECT_FALSE(model.dismissed());
    EXPECT_EQ(model.selectedCharacters(), (Strings{"C"}));
    unsaved.accept = true;
    EXPECT_EQ(model.apply(), Outcome::applied);
    // Both attempts are recorded, the refused one first. The comparison below shows that the
    // failed try changed nothing in what is handed on.
    ASSERT_EQ(unsaved.applied.size(), 2u);
    EXPECT_EQ(unsaved.applied[0], unsaved.applied[1]) << "the retry hands on the same project";
}

}  // namespace VuveZirStarterReviewModelTests
