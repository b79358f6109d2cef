/*
 * Checks text editing, drops and accessibility on the canvas by driving a CanvasController with a
 * recording host instead of a real window. A test builds a small plan, wraps it in a preview whose
 * callbacks append text lines to the host, passes it to update(), and then compares the recorded
 * lines with the expected sequence. Because callbacks and editor hooks write to the same list, the
 * comparison checks their relative order as well as their content. The pure helpers for frames,
 * font sizes and keys are tested from tables without a controller. Hosts are attached before the
 * first update where editor or trace lines matter.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasInlineEditing.hpp"
#include "spaces/document/CanvasDragPayload.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace CanvasEditingTests {

using namespace glyphmere;

namespace {

using Target = CanvasAccessibleTarget;
// Serves both as the preview's directionID and as the canvas id inside drag payloads. The two must
// match for a section payload to be accepted, so the drop cases build their valid strings from it.
const std::string editingCanvasID = "0A1B2C3D-0000-4000-8000-000000000001";

// Builds an element carrying both a style and the attributed text made from it. Tests remove one
// part at a time, for example the style to reach the default font size, or pass std::nullopt as
// role to reach the label of a text without one.
CanvasElement editingText(const std::string& section, const std::string& id, CanvasRect rect,
                          const std::string& text, std::optional<TypeRole> role = TypeRole::heading) {
    CanvasElement element;
    element.rect = rect;
    element.sectionID = section;
    element.textID = id;
    element.role = role;
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 16;
    style.text = text;
    // This colour is what FontSizesColoursAndKeys expects to read back from the text, so changing
    // it here means changing it there.
    element.text = style.attributed(std::nullopt, Color{0.2, 0.3, 0.4, 1});
    element.style = style;
    return element;
}

// Sections A and B hold a text each; C holds an artwork picture. 400 × 300 canvas points.
CanvasPlan editingPlan() {
    // Tests address elements by position: 0 is the text of A, 1 the text of B, 2 the artwork of C.
    // Reordering or inserting elements would redirect those tests without a compile error.
    CanvasPlan plan;
    plan.size = plan.artboardSize = {400, 300};
    plan.paper = {1, 1, 1, 1};
    plan.ink = {0, 0, 0, 1};
    plan.sections = {
        {"A", "Hero", {0, 0, 400, 100}}, {"B", "Body", {0, 100, 400, 100}}, {"C", "Art", {0, 200, 400, 100}}};
    plan.elements.push_back(editingText("A", "A|0", {20, 20, 360, 60}, "Hello"));
    plan.elements.push_back(editingText("B", "B|0", {20, 120, 360, 60}, "Body"));
    CanvasElement art;
    art.rect = {40, 220, 100, 60};
    art.sectionID = "C";
    // The element has an image but no text or textID, which makes it the case that beginEditing()
    // must refuse and that accessibility lists as a layer.
    art.image = std::make_shared<CanvasImage>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
    plan.elements.push_back(art);
    return plan;
}

// Records every callback and hook as one line; the editor's text is `editorText`.
struct EditingHost {
    std::vector<std::string> lines;
    // Plays the content of the open editor. Opening overwrites it with the element's text, so a
    // test that simulates typing must assign it after beginEditing().
    std::string editorText;
    CanvasRect lastFrame;
    // When false, openEditor reports failure and records nothing, as if the canvas were not in a
    // window.
    bool window = true;

    // Returns a fresh preview with all the recording callbacks set; a test then clears or replaces
    // single callbacks to check what the controller does without them.
    CanvasPreview preview(CanvasPlan plan = editingPlan(), double zoom = 1) {
        CanvasPreview p;
        p.plan = std::move(plan);
        p.zoom = zoom;
        p.directionID = editingCanvasID;
        p.onSelect = [this](const std::string& id) { lines.push_back("select " + id); };
        p.onTextSelect = [this](const CanvasElement& e) {
            // A missing textID is written as \"-\", so an untagged text still gives a readable
            // line instead of failing on an empty optional.
            lines.push_back("text " + e.textID.value_or("-"));
        };
        p.onTextEdit = [this](const CanvasElement& e, const std::string& text) {
            lines.push_back("edit " + e.textID.value_or("-") + " = " + text);
        };
        p.onMove = [this](const std::string& a, const std::string& b, bool before) {
            lines.push_back("move " + a + (before ? " before " : " after ") + b);
        };
        p.onAddRole = [this](TypeRole role, const std::optional<std::string>& target, bool before) {
            lines.push_back(std::string("role ") + rawName(role) + (before ? " before " : " after ") +
                            target.value_or("-"));
        };
        // Rounds to whole numbers so that lines compare as plain text. The lambdas below copy it
        // because this local is gone once preview() has returned.
        auto number = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
        p.onTranslate = [this, number](const std::string& id, double dx, double dy) {
            lines.push_back("translate " + id + " " + number(dx) + " " + number(dy));
        };
        p.onArtworkTranslate = [this, number](const std::string& id, double dx, double dy) {
            lines.push_back("artwork " + id + " " + number(dx) + " " + number(dy));
        };
        p.onImportArtwork = [this, number](const std::filesystem::path& file, CanvasPoint at) {
            // Records the file name without its folder, together with the drop point after
            // conversion to canvas points.
            lines.push_back("import " + file.filename().string() + " " + number(at.x) + " " + number(at.y));
        };
        // Refuses a single name, which gives the drop table a font that is offered properly but
        // not accepted.
        p.acceptsFont = [](const std::string& name) { return name != "Refused"; };
        p.onDropFont = [this](const std::string& name, const CanvasElement& e) {
            lines.push_back("font " + name + " " + e.textID.value_or("-"));
            // Reports the drop as handled; the drop table expects performDrop() to return true for
            // an accepted font.
            return true;
        };
        return p;
    }

    // Connects the editor hooks. Without this call, editor and trace lines do not reach the host,
    // which is fine for the accessibility tests that open no editor.
    void attach(CanvasController& controller) {
        controller.hooks.openEditor = [this](const CanvasInlineEditorSetup& setup) {
            if (!window) return false;
            // Since opening replaces the text, the controller has to read the old editor's text
            // before it opens the next one. Otherwise switching from A to B would commit \"Body\"
            // to A.
            editorText = setup.text;
            lines.push_back("open " + setup.text);
            return true;
        };
        controller.hooks.editorText = [this] { return editorText; };
        controller.hooks.closeEditor = [this] { lines.push_back("close"); };
        controller.hooks.moveEditor = [this](const CanvasRect& frame) {
            lines.push_back("frame");
            lastFrame = frame;
        };
        controller.hooks.trace = [this](const std::string& line) { lines.push_back("trace " + line); };
    }
};

// Writes a frame as \"x y width height\" in rounded numbers, so -1.4 becomes -1 and 25.8 becomes
// 26.
std::string rectText(const CanvasRect& r) {
    auto n = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
    return n(r.x) + " " + n(r.y) + " " + n(r.width) + " " + n(r.height);
}

}  // namespace

// Each expected frame follows the same steps: scale by zoom, grow 3 points on each side, widen to
// at least 90 × 32 according to the alignment, then move inside the bounds. For the centred case
// 100 50 40 10 grows to 97 47 46 16; its middle, 120, stays put, so x becomes 120 - 45 = 75.
TEST(CanvasInlineEditing, EditorFrames) {
    using A = TextAlignmentOption;
    struct Case {
        const char* name;
        CanvasRect text;
        A alignment;
        double zoom;
        CanvasRect bounds;
        std::string frame;
    };
    // The right and bottom limits follow from this size: a 90 wide editor can start at 310 at
    // most, and a 32 high one at 268.
    const CanvasRect view{0, 0, 400, 300};
    const Case cases[] = {
        {"centred text widened on both sides", {100, 50, 40, 10}, A::center, 1, view, "75 47 90 32"},
        {"right-aligned keeps its right edge", {100, 50, 40, 10}, A::right, 1, view, "53 47 90 32"},
        {"left-aligned keeps its left edge", {100, 50, 40, 10}, A::left, 1, view, "97 47 90 32"},
        {"justified as left", {100, 50, 40, 10}, A::justified, 1, view, "97 47 90 32"},
        {"zoom scales and grows 3 points", {10, 20, 100, 30}, A::left, 2, view, "17 37 206 66"},
        {"kept inside on the right", {380, 10, 10, 10}, A::center, 1, view, "310 7 90 32"},
        {"kept inside on the left", {5, 5, 10, 10}, A::right, 1, view, "0 2 90 32"},
        {"kept inside at the bottom", {10, 290, 50, 20}, A::left, 1, view, "7 268 90 32"},
        {"a view smaller than the minimum", {5, 5, 10, 10}, A::left, 1, {0, 0, 60, 20}, "0 0 60 20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rectText(CanvasInlineEditing::editorFrame(c.text, c.alignment, c.zoom, c.bounds)), c.frame)
            << c.name;
    }
}

TEST(CanvasInlineEditing, FontSizesColoursAndKeys) {
    CanvasElement styled = editingText("A", "A|0", {0, 0, 10, 10}, "x");
    CanvasElement plain = styled;
    // Without a style the size starts from 14 rather than the element's own size.
    plain.style.reset();
    // The size is multiplied by the zoom but held at 11 or more: 16 × 0.5 would be 8 and gives 11,
    // while 16 × 2 gives 32 unchanged.
    EXPECT_EQ(CanvasInlineEditing::editorFontSize(styled, 0.5), 11);
    EXPECT_EQ(CanvasInlineEditing::editorFontSize(styled, 2), 32);
    EXPECT_EQ(CanvasInlineEditing::editorFontSize(plain, 1), 14);
    EXPECT_EQ(CanvasInlineEditing::editorFontSize(plain, 0.5), 11);

    const Color fallback{1, 0, 0, 1};
    EXPECT_EQ(CanvasInlineEditing::editorTextColor(*styled.text, fallback), (Color{0.2, 0.3, 0.4, 1}));
    // An empty text has no colour to read, so the caller's fallback is used.
    EXPECT_EQ(CanvasInlineEditing::editorTextColor(AttributedText(), fallback), fallback);

    using C = CanvasInlineEditing::Completion;
    const CanvasModifiers none, ctrl{.control = true}, shift{.shift = true},
        shiftCtrl{.shift = true, .control = true};
    // Escape cancels whatever modifiers are held, while Enter needs Ctrl to commit. Plain Enter
    // and Shift+Enter give no completion, so they must not end the editing.
    const std::tuple<CanvasKey, CanvasModifiers, std::optional<C>> keys[] = {
        {CanvasKey::escape, none, C::cancel},   {CanvasKey::escape, shiftCtrl, C::cancel},
        {CanvasKey::enter, ctrl, C::commit},    {CanvasKey::enter, shiftCtrl, C::commit},
        {CanvasKey::enter, none, std::nullopt}, {CanvasKey::enter, shift, std::nullopt},
        {CanvasKey::up, ctrl, std::nullopt},
    };
    for (const auto& [k, m, expected] : keys) {
        EXPECT_EQ(CanvasInlineEditing::completionFor({k, m}), expected) << int(k);
    }
}

TEST(CanvasInlineEditing, OnlyTheFirstCompletionCounts) {
    std::deque<std::function<void()>> queue;
    std::vector<std::string> ran;
    // The queue stands in for the event loop: scheduled work waits here until the test runs it,
    // which leaves room for a second request in between.
    CanvasInlineCompletion completion([&](std::function<void()> f) { queue.push_back(std::move(f)); });
    // Without a callback nothing is scheduled, and a later request still counts.
    EXPECT_FALSE(completion.schedule(CanvasInlineEditing::Completion::commit));
    completion.commit = [&] { ran.push_back("commit"); };
    completion.cancel = [&] { ran.push_back("cancel"); };
    // Escape, then a click elsewhere before the queued cancel ran.
    EXPECT_TRUE(completion.schedule(CanvasInlineEditing::Completion::cancel));
    // The first accepted request wins at the moment it is scheduled, not when it runs. If this
    // commit were accepted too, leaving the editor after Escape would save the text the user
    // discarded.
    EXPECT_FALSE(completion.schedule(CanvasInlineEditing::Completion::commit));
    EXPECT_TRUE(ran.empty()) << "completions run on a later turn";
    while (!queue.empty()) {
        // The function is popped after its call so that it stays alive while running. Appending to
        // a deque keeps references to its elements valid, so this holds even if the call queues
        // more work.
        queue.front()();
        queue.pop_front();
    }
    EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
}

// Follows one controller through the ways an editor opens and ends. The hook closes the editor
// before onTextEdit is called, so \"close\" comes ahead of \"edit\" in each commit.
TEST(CanvasInlineEditing, ControllerOpensCommitsAndCancels) {
    EditingHost host;
    CanvasController controller;
    host.attach(controller);
    controller.update(host.preview());
    // Copies, because later update() calls replace the plan and these elements are reused across
    // them.
    const CanvasElement first = controller.plan().elements[0];
    const CanvasElement second = controller.plan().elements[1];

    ASSERT_TRUE(controller.beginEditing(first));
    ASSERT_TRUE(controller.editingElement());
    controller.finishEditing(true);  // unchanged text is still handed over
    host.editorText = "ignored after close";
    controller.finishEditing(true);  // nothing open: nothing happens
    EXPECT_EQ(host.lines, (std::vector<std::string>{"open Hello", "close", "edit A|0 = Hello"}));

    host.lines.clear();
    controller.beginEditing(first);
    host.editorText = "Changed";
    controller.beginEditing(second);  // commits the first before the second opens
    controller.finishEditing(false);
    EXPECT_EQ(host.lines,
              (std::vector<std::string>{"open Hello", "close", "edit A|0 = Changed", "open Body", "close"}));

    // The handler of the moment editing began receives the commit.
    host.lines.clear();
    controller.beginEditing(first);
    CanvasPreview replaced = host.preview();
    replaced.onTextEdit = [&host](const CanvasElement&, const std::string&) {
        host.lines.push_back("new handler");
    };
    // The update finds the text again and repositions the open editor, hence the \"frame\" line.
    // The commit still goes to the callback captured at beginEditing(), so \"new handler\" must
    // not appear.
    controller.update(replaced);
    controller.finishEditing(true);
    EXPECT_EQ(host.lines, (std::vector<std::string>{"open Hello", "frame", "close", "edit A|0 = Hello"}));

    // Without onTextEdit when editing began, a commit only closes.
    host.lines.clear();
    CanvasPreview silent = host.preview();
    silent.onTextEdit = nullptr;
    controller.update(silent);
    controller.beginEditing(first);
    // Bringing onTextEdit back during editing has no effect on the open session, which began
    // without one.
    controller.update(host.preview());
    controller.finishEditing(true);
    EXPECT_EQ(host.lines, (std::vector<std::string>{"open Hello", "frame", "close"}));

    // Outside a window, and for an element without text, nothing opens.
    host.lines.clear();
    host.window = false;
    EXPECT_FALSE(controller.beginEditing(first));
    host.window = true;
    // Element 2 is the artwork. The window is available again here, so the refusal comes from the
    // missing text alone.
    EXPECT_FALSE(controller.beginEditing(controller.plan().elements[2]));
    EXPECT_FALSE(controller.editingElement());
    EXPECT_TRUE(host.lines.empty());
}

// While an editor is open, update() looks its element up in the new plan: if found, the editor
// moves to the new frame; if not, it closes and the typed text is dropped.
TEST(CanvasInlineEditing, HostUpdatesFollowOrCloseTheEditor) {
    EditingHost host;
    CanvasController controller;
    host.attach(controller);
    controller.update(host.preview());
    controller.beginEditing(controller.plan().elements[0]);
    const CanvasRect before = controller.editorFrame(controller.plan().elements[0]);
    controller.update(host.preview(editingPlan(), 2));  // zoom changed: the editor follows
    EXPECT_EQ(host.lastFrame, controller.editorFrame(controller.plan().elements[0]));
    EXPECT_NE(host.lastFrame, before);
    CanvasPlan without = editingPlan();
    // Removes only the text element. Section A stays in the plan, which shows that a tagged text
    // is not kept open merely because its section still exists.
    without.elements.erase(without.elements.begin());
    controller.update(host.preview(without, 2));  // the text is gone: dropped without onTextEdit
    EXPECT_FALSE(controller.editingElement());
    EXPECT_EQ(host.lines, (std::vector<std::string>{"open Hello", "frame", "close"}));

    // A text without a text id is found again by its section.
    host.lines.clear();
    CanvasPlan untagged = editingPlan();
    untagged.elements[1].textID.reset();
    controller.update(host.preview(untagged));
    controller.beginEditing(controller.plan().elements[1]);
    controller.update(host.preview(untagged));
    // The missing \"close\" in the lines shows that the same editor stayed open and was moved, not
    // closed and opened again.
    EXPECT_TRUE(controller.editingElement());
    EXPECT_EQ(host.lines, (std::vector<std::string>{"open Body", "frame"}));
}

// Joins the key mapping, the completion queue and the controller. The lines must end at \"close\"
// without an \"edit\", even though the text was changed and focus loss asked for a commit.
TEST(CanvasInlineEditing, EscapeThenClickStillCancels) {
    EditingHost host;
    CanvasController controller;
    host.attach(controller);
    controller.update(host.preview());
    std::deque<std::function<void()>> queue;
    CanvasInlineCompletion completion([&](std::function<void()> f) { queue.push_back(std::move(f)); });
    completion.commit = [&] { controller.finishEditing(true); };
    completion.cancel = [&] { controller.finishEditing(false); };
    controller.beginEditing(controller.plan().elements[0]);
    host.editorText = "Typed";
    completion.schedule(*CanvasInlineEditing::completionFor({CanvasKey::escape, {}}));
    completion.schedule(CanvasInlineEditing::Completion::commit);  // focus left the editor
    while (!queue.empty()) {
        queue.front()();
        queue.pop_front();
    }
    EXPECT_EQ(host.lines, (std::vector<std::string>{"open Hello", "close"}));
}

// Runs each offer through a whole drag: dragUpdated() for the operation and feedback,
// prepareForDrop(), then performDrop(). The three must agree, so an offer shown as none is also
// refused when dropped.
TEST(CanvasDrop, RecognisersAndFeedback) {
    using Op = CanvasDropOperation;
    const std::string role = CanvasDragPayload::roleString(editingCanvasID, TypeRole::caption);
    // An entry without a path represents a file that is not local, which is why the elements are
    // optional.
    auto fileOffer = [](std::vector<std::optional<std::filesystem::path>> files) {
        CanvasDropOffer offer;
        offer.files = std::move(files);
        return offer;
    };
    auto fontOffer = [](const std::string& name) {
        CanvasDropOffer offer;
        offer.fontName = name;
        return offer;
    };
    auto stringOffer = [](const std::string& text) {
        CanvasDropOffer offer;
        offer.plainString = text;
        return offer;
    };
    // For roles and sections, the nearer half of the section decides the side. B spans y 100 to
    // 200, so 110 lies above its middle at 150 and inserts before it at 100, while 180 inserts
    // after it at 200. Below the last section, the drop counts as after that section.
    struct Case {
        const char* name;
        CanvasDropOffer offer;
        // Callbacks receive canvas points instead: at zoom 2 the view point 200, 100 is imported
        // at 100, 50.
        CanvasPoint at;  // view points
        double zoom;
        // Adjusts the preview before the controller sees it, for example to remove a callback. An
        // offer whose callback is missing must be refused during the drag, not just ignored at the
        // drop.
        std::function<void(CanvasPreview&)> change;
        Op operation;
        // Whether a drop frame is shown. Fonts and artwork use the frame; roles and sections use
        // the insertion line, so no case expects both.
        bool frame;
        std::optional<double> insertion;
        bool taken;
        std::vector<std::string> lines;  // of the drop
    };
    const Case cases[] = {
        {"font on a text",
         fontOffer("Inter"),
         {25, 25},
         1,
         nullptr,
         Op::copy,
         true,
         {},
         true,
         {"trace Drop font Inter onto A", "font Inter A|0"}},
        {"font refused by acceptsFont",
         fontOffer("Refused"),
         {25, 25},
         1,
         nullptr,
         Op::none,
         false,
         {},
         false,
         {}},
        {"font without acceptsFont",
         fontOffer("Inter"),
         {25, 25},
         1,
         [](CanvasPreview& p) { p.acceptsFont = nullptr; },
         Op::none,
         false,
         {},
         false,
         {}},
        {"font on the blank paper", fontOffer("Inter"), {5, 5}, 1, nullptr, Op::none, false, {}, false, {}},
        {"one PNG in capitals, at zoom 2",
         fileOffer({"/art/Mark.PNG"}),
         {200, 100},
         2,
         nullptr,
         Op::copy,
         true,
         {},
         true,
         {"import Mark.PNG 100 50"}},
        {"two image files",
         fileOffer({"/art/a.png", "/art/b.png"}),
         {20, 20},
         1,
         nullptr,
         Op::none,
         false,
         {},
         false,
         {}},
        {"a PDF", fileOffer({"/art/a.pdf"}), {20, 20}, 1, nullptr, Op::none, false, {}, false, {}},
        {"a file that is not local",
         fileOffer({std::nullopt}),
         {20, 20},
         1,
         nullptr,
         Op::none,
         false,
         {},
         false,
         {}},
        {"artwork without onImportArtwork",
         fileOffer({"/art/a.svg"}),
         {20, 20},
         1,
         [](CanvasPreview& p) { p.onImportArtwork = nullptr; },
         Op::none,
         false,
         {},
         false,
         {}},
        {"role on the upper half",
         stringOffer(role),
         {10, 110},
         1,
         nullptr,
         Op::copy,
         false,
         100,
         true,
         {"role Caption before B"}},
        {"role without onAddRole",
         stringOffer(role),
         {10, 110},
         1,
         [](CanvasPreview& p) { p.onAddRole = nullptr; },
         Op::none,
         false,
         {},
         false,
         {}},
        {"section on the lower half of the one below",
         stringOffer(CanvasDragPayload::sectionString(editingCanvasID, "A")),
         {10, 180},
         1,
         nullptr,
         Op::move,
         false,
         200,
         true,
         {"move A after B"}},
        {"section below the last",
         stringOffer(CanvasDragPayload::sectionString(editingCanvasID, "A")),
         {10, 299},
         1,
         [](CanvasPreview& p) { p.plan.sections.pop_back(); },
         Op::move,
         false,
         200,
         true,
         {"move A after B"}},
        {"section of another canvas",
         stringOffer(CanvasDragPayload::sectionString("0A1B2C3D-0000-4000-8000-000000000002", "A")),
         {10, 180},
         1,
         nullptr,
         Op::none,
         false,
         {},
         false,
         {}},
        {"section not in the plan",
         stringOffer(CanvasDragPayload::sectionString(editingCanvasID, "Z")),
         {10, 180},
         1,
         nullptr,
         Op::none,
         false,
         {},
         false,
         {}},
    };
    for (const Case& c : cases) {
        EditingHost host;
        CanvasController controller;
        host.attach(controller);
        CanvasPreview preview = host.preview(editingPlan(), c.zoom);
        if (c.change) c.change(preview);
        controller.update(preview);
        EXPECT_EQ(controller.dragUpdated(c.offer, c.at), c.operation) << c.name;
        EXPECT_EQ(controller.overlays().dropFrame.has_value(), c.frame) << c.name;
        EXPECT_EQ(controller.insertionY, c.insertion) << c.name;
        EXPECT_EQ(controller.prepareForDrop(c.offer, c.at), c.taken) << c.name;
        EXPECT_EQ(controller.performDrop(c.offer, c.at), c.taken) << c.name;
        // Compares everything recorded since the start, so dragging and preparing must not call
        // any callback; only the drop may add lines.
        EXPECT_EQ(host.lines, c.lines) << c.name;
        // Feedback has to be cleared after a refused drop as well as after an accepted one, or a
        // marker would stay on the canvas.
        EXPECT_FALSE(controller.insertionY || controller.artworkDropHover) << c.name;
    }
}

TEST(CanvasDrop, EnteringExitingAndDroppingWhileEditing) {
    EditingHost host;
    CanvasController controller;
    host.attach(controller);
    controller.update(host.preview());
    CanvasDropOffer section;
    section.plainString = CanvasDragPayload::sectionString(editingCanvasID, "B");
    EXPECT_EQ(controller.dragEntered(section, {10, 10}), CanvasDropOperation::move);
    ASSERT_TRUE(controller.insertionY);
    CanvasDropOffer font;
    font.fontName = "Inter";
    // The same drag now carries a font over the text of A, so the feedback changes from an
    // insertion line to a drop frame. dragExited() must then leave neither of them.
    controller.dragUpdated(font, {25, 25});
    ASSERT_TRUE(controller.overlays().dropFrame);
    controller.dragExited();
    EXPECT_FALSE(controller.overlays().dropFrame || controller.overlays().insertionLine);

    controller.beginEditing(controller.plan().elements[1]);
    host.editorText = "Edited";
    // The drop lands on A while B is being edited. The open edit is committed before the font is
    // applied, so B's typed text is not lost when the font callback changes the document.
    EXPECT_TRUE(controller.performDrop(font, {25, 25}));
    EXPECT_EQ(host.lines, (std::vector<std::string>{"trace Entered canvas: no font payload", "open Body",
                                                    "trace Drop font Inter onto A", "close",
                                                    "edit B|0 = Edited", "font Inter A|0"}));
}

TEST(CanvasAccessibility, LabelsValuesAndFrames) {
    CanvasPlan plan = editingPlan();
    // Fractions show the two conversions. The label cuts towards zero, so -0.7 and 12.9 read as 0
    // and 12, while the frame is scaled without cutting: at zoom 2 it is -1.4 and 25.8, rounded to
    // -1 and 26 by rectText().
    plan.elements[0].rect = {-0.7, 12.9, 100, 30};
    plan.elements[1] = editingText("B", "B|0", {20, 120, 360, 60}, "", std::nullopt);
    std::string longText;
    // Puts a line break at every fiftieth character, which leaves three of them (positions 49, 99
    // and 149) within the first 160 characters.
    for (int i = 0; i < 300; ++i) longText += i % 50 == 49 ? '\n' : char('a' + i % 26);
    plan.sections.push_back({"D", "Long", {0, 300, 400, 100}});
    // Its rectangle lies in the area of section A, yet it is expected after section D: items are
    // grouped by sectionID, not by position.
    plan.elements.push_back(editingText("D", "D|0", {10, 20, 100, 30}, longText, TypeRole::body));
    plan.size = plan.artboardSize = {400, 400};
    EditingHost host;
    CanvasController controller;
    controller.update(host.preview(plan, 2));
    const auto items = controller.updateAccessibilityItems();
    // Four sections, three texts and one artwork give seven items because C is listed as a layer
    // in place of a section item, not in addition to it.
    ASSERT_EQ(items.size(), 7u);
    // The label shows at most 160 characters with line breaks turned into spaces; the value keeps
    // the complete text.
    std::string shownLong = longText.substr(0, 160);
    std::replace(shownLong.begin(), shownLong.end(), '\n', ' ');
    struct Expected {
        std::string identifier, label;
        std::optional<std::string> value;
        std::string frame;
    };
    // The layer reports the place of its section, 0 and 200, not the picture's own corner at 40
    // and 220. Its frame likewise covers the whole section.
    const Expected expected[] = {
        {"spaces-section-A", "Section 1 of 4: Hero", std::nullopt, "0 0 800 200"},
        {"spaces-text-A|0", "Heading text at x 0, y 12: Hello", "Hello", "-1 26 200 60"},
        {"spaces-section-B", "Section 2 of 4: Body", std::nullopt, "0 200 800 200"},
        {"spaces-text-B|0", "Text text at x 20, y 120: ", "", "40 240 720 120"},
        {"spaces-layer-C", "Artwork layer 3 of 4: Art, x 0, y 200", std::nullopt, "0 400 800 200"},
        {"spaces-section-D", "Section 4 of 4: Long", std::nullopt, "0 600 800 200"},
        {"spaces-text-D|0", "Body text at x 10, y 20: " + shownLong, longText, "20 40 200 60"},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->identifier, expected[i].identifier);
        EXPECT_EQ(items[i]->label, expected[i].label) << expected[i].identifier;
        EXPECT_EQ(items[i]->value, expected[i].value) << expected[i].identifier;
        EXPECT_EQ(rectText(items[i]->frame), expected[i].frame) << expected[i].identifier;
        EXPECT_TRUE(items[i]->button);
    }
    EXPECT_EQ(controller.accessibilityLabel(), "Typography canvas, 4 sections");

    CanvasPlan one = editingPlan();
    // The elements of B and C stay in the plan without their sections, which shows that the canvas
    // label counts sections and not elements.
    one.sections.resize(1);
    controller.update(host.preview(one));
    EXPECT_EQ(controller.accessibilityLabel(), "Typography canvas, 1 sections");
    controller.update(host.preview(CanvasPlan{}));
    EXPECT_TRUE(controller.updateAccessibilityItems().empty());
    EXPECT_EQ(controller.accessibilityLabel(), "Typography canvas, 0 sections");
}

// Covers which item is marked selected, how action lists follow the available callbacks, how long
// items are kept, and whether actions reach the same callbacks as the keyboard.
TEST(CanvasAccessibility, SelectionPreviewAndActions) {
    struct Case {
        const char* name;
        std::optional<std::string> section, text;
        std::string selected;  // identifier of the selected item, empty for none
    };
    const Case cases[] = {
        {"section", "A", {}, "spaces-section-A"},
        {"layer of the section", "C", {}, "spaces-layer-C"},
        {"text", "A", "A|0", "spaces-text-A|0"},
        {"text without a section", {}, "A|0", ""},
    };
    for (const Case& c : cases) {
        EditingHost host;
        CanvasController controller;
        CanvasPreview preview = host.preview();
        preview.selectedSection = c.section;
        preview.selectedTextID = c.text;
        controller.update(preview);
        std::string selected;
        for (const auto& item : controller.updateAccessibilityItems()) {
            // Appending rather than assigning makes a second selected item visible: with section A
            // and text A|0 both set, only the text may be marked.
            if (item->selected) selected += item->identifier;
        }
        EXPECT_EQ(selected, c.selected) << c.name;
        // A preview selects nothing, offers nothing and is read as labels.
        preview.directionID.reset();
        // The selected section and text are still set here, so the missing directionID alone has
        // to suppress the selection.
        controller.update(preview);
        for (const auto& item : controller.updateAccessibilityItems()) {
            EXPECT_FALSE(item->selected || item->button) << c.name;
            EXPECT_TRUE(item->actions->empty());
            EXPECT_EQ(item->help, "Preview canvas. Select this canvas to edit its objects.");
        }
    }

    EditingHost host;
    CanvasController controller;
    host.attach(controller);
    controller.update(host.preview());
    auto names = [](const CanvasAccessibilityItem& item) {
        std::string text;
        for (const auto& action : *item.actions) text += action.name + ";";
        return text;
    };
    auto items = controller.updateAccessibilityItems();
    // A is the first section and still offers \"Move up in arrangement\": the list depends on the
    // callbacks, not on whether a move is possible right now.
    EXPECT_EQ(names(*items[0]),
              "Move up in arrangement;Move down in arrangement;Nudge left;Nudge right;Nudge up;"
              "Nudge down;");
    EXPECT_EQ(names(*items[1]),
              "Edit text;Move up in arrangement;Move down in arrangement;Nudge left;Nudge right;"
              "Nudge up;Nudge down;");
    EXPECT_EQ(
        items[1]->description(),
        "Hello\nActions: Edit text (Return), Move up in arrangement (Ctrl+Up), Move down in arrangement "
        "(Ctrl+Down), Nudge left (Alt+Left), Nudge right (Alt+Right), Nudge up (Alt+Up), Nudge down "
        "(Alt+Down).");

    // Items and unchanged action lists are kept; a removed callback removes its actions.
    const auto actions = items[1]->actions;
    auto again = controller.updateAccessibilityItems();
    EXPECT_EQ(again[1], items[1]);
    EXPECT_EQ(again[1]->actions, actions);
    CanvasPreview noMove = host.preview();
    // Without onMove, the arrangement actions go from every list. The text keeps its nudges
    // because those use onTranslate, while the layer loses its last actions along with
    // onArtworkTranslate.
    noMove.onMove = nullptr;
    noMove.onArtworkTranslate = nullptr;
    controller.update(noMove);
    again = controller.updateAccessibilityItems();
    EXPECT_EQ(again[1], items[1]);
    // The item stays the same object, but its action list is replaced, so a holder of the item
    // sees the new list through it.
    EXPECT_NE(again[1]->actions, actions);
    EXPECT_EQ(names(*again[1]), "Edit text;Nudge left;Nudge right;Nudge up;Nudge down;");
    EXPECT_EQ(names(*again[4]), "") << "the artwork layer moves with onArtworkTranslate only";

    // A target that leaves gets a new item when it comes back.
    CanvasPlan shorter = editingPlan();
    shorter.sections.pop_back();
    shorter.elements.pop_back();
    controller.update(host.preview(shorter));
    EXPECT_EQ(controller.updateAccessibilityItems().size(), 4u);
    controller.update(host.preview());
    again = controller.updateAccessibilityItems();
    // Items for targets that were present throughout survive the two updates. C was absent for
    // one, and the refresh in between dropped its item.
    EXPECT_EQ(again[1], items[1]);
    EXPECT_NE(again[4], items[4]);

    // Actions and their keys call the keyboard's operations.
    host.lines.clear();
    EXPECT_TRUE(controller.performAccessibilityAction(Target::text("A|0"), "Edit text"));
    controller.finishEditing(false);
    EXPECT_TRUE(controller.accessibilityKey(Target::section("B"), {CanvasKey::up, {.control = true}}));
    // A has nothing above it, so the key is reported as not handled and no \"move\" line is added.
    EXPECT_FALSE(controller.accessibilityKey(Target::section("A"), {CanvasKey::up, {.control = true}}));
    EXPECT_TRUE(controller.accessibilityKey(Target::layer("C"), {CanvasKey::left, {.alt = true}}));
    // Nudging a text moves its section: the line names B, not B|0, with a step of 1 point.
    EXPECT_TRUE(controller.accessibilityKey(Target::text("B|0"), {CanvasKey::down, {.alt = true}}));
    // A section has no \"Edit text\" in its list, and a name outside the target's list is refused
    // without calling anything.
    EXPECT_FALSE(controller.performAccessibilityAction(Target::section("A"), "Edit text"));
    EXPECT_EQ(host.lines, (std::vector<std::string>{"text A|0", "open Hello", "close", "move B before A",
                                                    "artwork C -1 0", "translate B 0 1"}));
}

}  // namespace CanvasEditingTests
