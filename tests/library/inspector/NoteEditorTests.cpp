/*
 * Drives a NoteEditor over a real Library in a temporary home, with time in the test's hands. The
 * fixture gives the editor a scheduler that merely records work, so a draft reaches the library
 * when a test fires the timers, changes the face or closes the editor. Results are read back from
 * the library's notes, and a fault hook set through AtomicFile makes the writes fail on demand.
 * The last test leaves the scheduler out and waits on the main context instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "library/Library.hpp"
#include "library/inspector/NoteEditor.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/MainContext.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace NoteEditorTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// A scheduler the test fires by hand.
struct ManualTimers {
    struct Timer {
        std::chrono::milliseconds delay;
        std::function<void()> work;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Timer>> timers;

    NoteEditor::Scheduler scheduler() {
        return [this](std::chrono::milliseconds delay, std::function<void()> work) {
            auto timer = std::make_shared<Timer>(Timer{delay, std::move(work)});
            timers.push_back(timer);
            // The timer is shared between the list and this cancel function, so cancelling stays
            // valid after elapse() has dropped the timer from the list.
            return [timer] { timer->cancelled = true; };
        };
    }
    std::size_t live() const {
        return std::count_if(timers.begin(), timers.end(), [](const auto& t) { return !t->cancelled; });
    }
    // Fires the timers that were not cancelled.
    void elapse() {
        // The list is copied and emptied before anything fires, because the work may schedule
        // again: a new timer then lands in the fresh list and waits for the next elapse() instead
        // of changing the list being walked.
        auto due = timers;
        timers.clear();
        for (auto& timer : due)
            if (!timer->cancelled) timer->work();
    }
};

struct NoteEditorTest : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    Library library{folder / "library.json"};
    ManualTimers timers;
    // Declared last so that it is destroyed first: the scheduler it was given points at timers,
    // which has to outlive it.
    NoteEditor editor{library, timers.scheduler()};

    void SetUp() override {
        ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.notes["B-Bold"] = "bold note"; }));
    }
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
    // A missing entry gives nullopt and a stored empty note gives "", a difference the test of
    // empty drafts depends on.
    std::optional<std::string> note(const std::string& face) const {
        auto found = library.pro().notes.find(face);
        return found == library.pro().notes.end() ? std::nullopt : std::optional(found->second);
    }
    void failProWrites() {
        AtomicFile::setFaultHook([](const fs::path& path) {
            // Matching by prefix also catches names that continue after "pro-library.json"; writes
            // to other names go through.
            if (path.filename().string().starts_with("pro-library.json"))
                throw std::runtime_error("disk full");
        });
    }
};

TEST_F(NoteEditorTest, AutosaveWaitsForTheLastEditAndEachEditReplacesTheWait) {
    editor.show("A-Regular");
    editor.edit("fir");
    editor.edit("first");
    ASSERT_EQ(timers.live(), 1u);
    // Both edits left a timer in the list, the first one cancelled, so back() is the wait started
    // by "first".
    EXPECT_EQ(timers.timers.back()->delay, std::chrono::milliseconds(650));
    EXPECT_EQ(note("A-Regular"), std::nullopt);
    timers.elapse();
    EXPECT_EQ(note("A-Regular"), "first");
    EXPECT_EQ(editor.status(), "Notes saved for A-Regular in Library.");
    EXPECT_FALSE(editor.statusIsFailure());
    editor.edit("first!");
    EXPECT_EQ(editor.status(), "");
}

TEST_F(NoteEditorTest, ChangingTheFaceSavesUnderThePreviousNameThenLoads) {
    editor.show("A-Regular");
    editor.edit("typed for A");
    editor.show("B-Bold");
    EXPECT_EQ(note("A-Regular"), "typed for A");
    EXPECT_EQ(editor.faceName(), "B-Bold");
    EXPECT_EQ(editor.draft(), "bold note");
    EXPECT_EQ(editor.status(), "");
    timers.elapse();  // the loaded text equals the stored note: nothing to save
    EXPECT_EQ(editor.status(), "");
}

TEST_F(NoteEditorTest, ClosingSavesAtOnce) {
    editor.show("A-Regular");
    editor.edit("closing");
    editor.close();
    EXPECT_EQ(note("A-Regular"), "closing");
    EXPECT_EQ(timers.live(), 0u);
}

TEST_F(NoteEditorTest, UnchangedAndEmptyDrafts) {
    editor.show("B-Bold");
    editor.edit("bold");
    editor.edit("bold note");  // retyped exactly
    timers.elapse();
    EXPECT_EQ(editor.status(), "");
    editor.edit("");
    timers.elapse();
    EXPECT_EQ(note("B-Bold"), "");  // an emptied note stays as an empty entry
    editor.show("C-Light");
    editor.edit("x");
    editor.edit("");
    timers.elapse();
    EXPECT_EQ(note("C-Light"), std::nullopt);  // never had a note, empty draft: nothing stored
}

TEST_F(NoteEditorTest, AFailedSaveKeepsTheDraftAndRetries) {
    editor.show("B-Bold");
    failProWrites();
    editor.edit("rewritten");
    timers.elapse();
    EXPECT_EQ(editor.draft(), "rewritten");
    EXPECT_EQ(note("B-Bold"), "bold note");
    EXPECT_TRUE(editor.statusIsFailure());
    EXPECT_TRUE(editor.status().starts_with("Notes were not saved.")) << editor.status();
    EXPECT_NE(editor.status().find("Could not save settings: "), std::string::npos) << editor.status();
    editor.edit("rewritten again");
    EXPECT_TRUE(editor.statusIsFailure());  // the failure stays while typing

    // A face change tries again; when that fails too the draft waits for the face's return.
    editor.show("A-Regular");
    EXPECT_EQ(note("B-Bold"), "bold note");
    // Coming back shows the unsaved text, not the stored "bold note" that an ordinary show() would
    // load.
    editor.show("B-Bold");
    EXPECT_EQ(editor.draft(), "rewritten again");

    AtomicFile::setFaultHook(nullptr);
    editor.show("A-Regular");
    EXPECT_EQ(note("B-Bold"), "rewritten again");
    EXPECT_FALSE(editor.statusIsFailure());
}

TEST_F(NoteEditorTest, AnUnsavedDraftOfAnotherFaceIsSavedWithTheNextSave) {
    editor.show("B-Bold");
    failProWrites();
    editor.edit("kept");
    // The save on leaving B-Bold fails here, so "kept" has to survive inside the editor while
    // another face is shown.
    editor.show("A-Regular");
    AtomicFile::setFaultHook(nullptr);
    editor.edit("a note");
    timers.elapse();
    EXPECT_EQ(note("A-Regular"), "a note");
    EXPECT_EQ(note("B-Bold"), "kept");
}

TEST(NoteEditorTimer, TheDefaultAutosaveRunsOnTheMainContext) {
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    NoteEditor editor(library);
    editor.show("A-Regular");
    editor.edit("from the timer");
    // The 60 seconds are a ceiling for slow machines; the wait ends once the note is in the
    // library.
    EXPECT_TRUE(MainContext::runUntil([&] { return library.pro().notes.contains("A-Regular"); },
                                      std::chrono::seconds(60)));
    EXPECT_EQ(library.pro().notes.at("A-Regular"), "from the timer");
}

}  // namespace

}  // namespace NoteEditorTests
