// The Spaces canvas widget under Xvfb: a text edited in place (Ctrl+Return commits, Escape
// cancels even when a commit follows, removing the view commits on the next idle turn),
// a font, an artwork file and a role dropped through its drop target, and its accessible
// objects as focusable children in navigation order. Keys go through the X server; the drops
// are given to the drop target's own signals (GTK's drag from a window onto itself does not
// arrive under Xvfb with XTest). Writes screenshots of the open editor,
// the drop frame and the insertion line. Prints "PASS: " lines; exits non-zero on the first
// failed requirement.
#include <gtkmm.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextEngine.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/CanvasDragPayload.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "ui/FontDragContent.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace CanvasEditingUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// Keeps one text line for each callback the canvas makes, in call order, so a check can compare
// the order of events as well as their presence. The handlers capture this object, so it has to
// outlive each canvas given a preview, including a commit that arrives after its canvas is gone.
// The list only grows, so run() clears it before scenarios that look for an edit.
struct Host {
    std::vector<std::string> lines;
    // Has to be set before preview() is called, which copies it into the preview. The role drops
    // further down carry the same id to be taken by this canvas.
    std::string id;

    CanvasPreview preview(const CanvasPlan& plan) {
        CanvasPreview p;
        p.plan = plan;
        p.directionID = id;
        p.onSelect = [this](const std::string& section) { lines.push_back("select " + section); };
        // An element without a text id is recorded as "-", so a selection of the wrong kind of
        // element still leaves a readable line.
        p.onTextSelect = [this](const CanvasElement& e) {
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
        // Only the file name is kept and the drop point is ignored: "/nowhere/Logo.SVG" becomes
        // "import Logo.SVG".
        p.onImportArtwork = [this](const std::filesystem::path& file, CanvasPoint) {
            lines.push_back("import " + file.filename().string());
        };
        // Every font name is accepted and each drop is reported as taken, so a refused font drop
        // would come from the canvas and not from these handlers.
        p.acceptsFont = [](const std::string&) { return true; };
        p.onDropFont = [this](const std::string& name, const CanvasElement& e) {
            lines.push_back("font " + name + " " + e.textID.value_or("-"));
            return true;
        };
        return p;
    }
    // Compares whole lines, so the text id and the edited text both have to match exactly.
    bool saw(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // rfind with position 0 can match only at the start of the line, so this finds an edit of
    // whatever text. The checks use it to show that no commit has happened yet, or none at all.
    bool edited() const {
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.rfind("edit ", 0) == 0; });
    }
};

// Emits the signal directly, so the handler has run and its callbacks are in Host::lines when this
// returns. The result is the handler's own answer, and stays FALSE if nothing answers. The value
// remains the caller's to unset.
bool dropValue(CanvasNativeView& canvas, GValue* value, CanvasPoint at) {
    gboolean dropped = FALSE;
    g_signal_emit_by_name(canvas.dropTarget()->gobj(), "drop", value, at.x, at.y, &dropped);
    return dropped;
}

void run(const std::filesystem::path& shots) {
    TypeDirection direction = TypeDirection::make("Canvas");
    const CanvasPlan plan(direction);
    // Takes the first element that has both a text id and a style, since the checks below read
    // both. The pointer goes into the plan's own elements, so the plan has to stay unchanged and
    // alive until the end of run().
    const CanvasElement* headline = nullptr;
    for (const CanvasElement& element : plan.elements) {
        if (element.textID && element.style) {
            headline = &element;
            break;
        }
    }
    require(headline != nullptr, "the canvas has a styled text");
    const std::string textID = *headline->textID;

    Host host;
    host.id = direction.id;
    Gtk::Window window;
    window.set_title("Canvas editing");
    window.set_default_size(1100, 800);
    Gtk::ScrolledWindow scroller;
    // A managed widget belongs to its parent, so taking it out of the scroller would destroy it.
    // The removal scenario holds an extra reference for that reason.
    auto* canvas = Gtk::make_managed<CanvasNativeView>();
    scroller.set_child(*canvas);
    window.set_child(scroller);
    uicheck::focus(window, "the canvas window");
    // The canvas has no content before this call: the plan and the handlers both arrive with the
    // preview.
    canvas->update(host.preview(plan));
    settle();

    // Accessible objects: one focusable child per target, named by its identifier.
    Gtk::Widget* child = canvas->accessibleChild("spaces-text-" + textID);
    require(child != nullptr && dynamic_cast<Gtk::Button*>(child) && child->get_focusable(),
            "the text is a focusable button child named spaces-text-" + textID);
    require(!child->get_can_target(), "accessible children leave the pointer to the canvas");
    require(dynamic_cast<Gtk::Button*>(canvas->get_first_child()) != nullptr,
            "the first child is an accessible object while nothing is edited");
    child->grab_focus();  // reached by Tab
    // Space and Return do different things on an accessible child: Space selects the text through
    // onTextSelect, while Return opens the editor.
    road::key(XK_space);
    waitUntil([&] { return host.saw("text " + textID); }, "pressing the child selecting its text");
    pass("every canvas object is an accessible child; pressing it selects the object");

    // Return on the focused child is its "Edit text" action: the editor opens in place.
    road::key(XK_Return);
    settle();
    CanvasInlineTextView* editor = canvas->inlineEditor();
    require(editor != nullptr && editor->get_parent() == canvas, "the inline editor opens in the canvas");
    require(canvas->get_first_child() == editor, "the open editor is the canvas's first child");
    require(editor->text() == headline->style->text, "the editor shows the style's text");
    // Small styles are edited at no less than 11: a style of size 8 gives an editor at 11, one of
    // size 24 stays at 24.
    require(editor->fontSize() == std::max(headline->style->size, 11.0),
            "the editor uses the style's size at zoom 1");
    // A GtkTextView keeps separate Pango contexts for left-to-right and right-to-left text, so
    // both have to be given the font map. With only one set, text in the other direction could be
    // laid out in a different face.
    require(
        pango_context_get_font_map(gtk_text_view_get_ltr_context(editor->gobj())) == TextEngine::fontMap() &&
            pango_context_get_font_map(gtk_text_view_get_rtl_context(editor->gobj())) ==
                TextEngine::fontMap(),
        "the editor lays its text out with the font map that resolves the style's face");
    // The bounds are computed in the canvas's coordinates, the ones used by editorFrame(). Each
    // edge and size may differ by up to 1, which leaves room for rounding to whole pixels in the
    // layout.
    const CanvasRect frame = canvas->controller().editorFrame(*headline);
    graphene_rect_t placed;
    require(gtk_widget_compute_bounds(GTK_WIDGET(editor->gobj()), GTK_WIDGET(canvas->gobj()), &placed) &&
                std::abs(placed.origin.x - frame.x) <= 1 && std::abs(placed.origin.y - frame.y) <= 1 &&
                std::abs(placed.size.width - frame.width) <= 1 &&
                std::abs(placed.size.height - frame.height) <= 1,
            "the editor lies on its frame");
    require(editor->has_focus(), "the editor takes the focus");
    // Selects the whole text first, so that typing replaces it. Without this the commit would also
    // contain the old headline and the exact comparison below would fail.
    road::key(XK_a, road::control);
    road::type("Edited in place");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-inline-editor.png");
    // Looked at once the key is handled, before the idle turn that follows it.
    std::optional<bool> openAfterKey;
    // In the capture phase the window sees the key before the focused editor does. The handler
    // returns false, so the key still travels on and the editor handles it as usual.
    auto probe = Gtk::EventControllerKey::create();
    probe->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    probe->signal_key_pressed().connect(
        [&](guint keyval, guint, Gdk::ModifierType) {
            // A high-idle source is dispatched ahead of sources at the default idle priority. The
            // probe therefore looks after the key event has been handled but before a commit
            // queued at default idle priority, and records whether the editor is still open with
            // no edit reported.
            if (keyval == GDK_KEY_Return)
                Glib::signal_idle().connect_once(
                    [&] { openAfterKey = canvas->inlineEditor() == editor && !host.edited(); },
                    G_PRIORITY_HIGH_IDLE);
            return false;
        },
        false);
    window.add_controller(probe);
    road::key(XK_Return, road::control);
    // Taken off before the later scenarios, which press Return again and would otherwise overwrite
    // the result.
    window.remove_controller(probe);
    require(openAfterKey == true, "the commit waits for the next idle turn");
    waitUntil([&] { return host.saw("edit " + textID + " = Edited in place"); },
              "the commit reaching onTextEdit");
    require(canvas->inlineEditor() == nullptr && canvas->has_focus(),
            "the editor closes, the canvas keeps the focus");
    pass("a text is edited in place and Ctrl+Return commits it");

    // Escape, then a commit request before the cancel ran: the edit is cancelled.
    host.lines.clear();
    // The canvas itself has the focus here, not an accessible child: Return on it opens the editor
    // for the text that is still selected.
    road::key(XK_Return);
    editor = canvas->inlineEditor();
    require(editor != nullptr, "the editor opens again");
    road::key(XK_a, road::control);
    road::type("Thrown away");
    // Both keys are sent before the test waits for either to be handled, so the commit request can
    // arrive while the cancel is still pending.
    road::sendKey(XK_Escape);
    road::sendKey(XK_Return, road::control);
    road::handled("Escape and Ctrl+Return at once");
    waitUntil([&] { return canvas->inlineEditor() == nullptr; }, "the cancel closing the editor");
    // Gives a late commit the time to show up. Checking as soon as the editor closes could pass
    // although an edit was still queued.
    settle();
    require(!host.edited(), "a cancelled edit reaches no onTextEdit");
    pass("Escape cancels even when a commit is asked for before it ran");

    // A font dropped on the text commits an open edit first, then applies.
    host.lines.clear();
    road::key(XK_Return);
    require(canvas->inlineEditor() != nullptr, "the editor opens before the drop");
    road::key(XK_a, road::control);
    road::type("Before the font");
    // The point lies 4 units inside the left edge at half the height: bounds at (40, 100) with
    // height 60 would give (44, 130). The hovering drag below uses the same point.
    const CanvasRect bounds = canvas->plan().textBounds(*headline);
    const CanvasPoint onText{bounds.x + 4, bounds.y + bounds.height / 2};
    auto provider = FontDragContent::provider("DejaVuSans");
    // The value has to be initialised with the type that the provider offers before it can be
    // filled, since the type tells the provider which content is asked for.
    GValue font = G_VALUE_INIT;
    g_value_init(&font, FontDragContent::fontNameType());
    require(gdk_content_provider_get_value(provider->gobj(), &font, nullptr),
            "the font drag gives its value");
    require(dropValue(*canvas, &font, onText), "the canvas takes the font");
    g_value_unset(&font);
    // Copies the last two lines, or fewer if the list is shorter. The minimum keeps the start from
    // lying before begin(), so a missing callback fails the comparison instead of reading outside
    // the list.
    const std::vector<std::string> lastTwo(host.lines.end() - std::min<std::size_t>(2, host.lines.size()),
                                           host.lines.end());
    // There is no waiting between the drop and this check, so the edit has to be committed inside
    // the drop handler and not on a later idle turn, as it is after Ctrl+Return.
    require(lastTwo == std::vector<std::string>{"edit " + textID + " = Before the font",
                                                "font DejaVuSans " + textID},
            "the open edit is committed before the font is applied");
    pass("a font dropped on a text commits the open edit and applies the font");

    // A hovering drag frames the artboard; an artwork file drops anywhere.
    GdkDragAction action{};
    g_signal_emit_by_name(canvas->dropTarget()->gobj(), "enter", onText.x, onText.y, &action);
    require(canvas->controller().overlays().dropFrame.has_value(), "a hovering drag frames the canvas");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-drop-frame.png");
    g_signal_emit_by_name(canvas->dropTarget()->gobj(), "leave");
    require(!canvas->controller().overlays().dropFrame, "the frame goes when the drag leaves");
    GValue files = G_VALUE_INIT;
    g_value_init(&files, GDK_TYPE_FILE_LIST);
    // The value takes ownership of the list and its files, so they are not freed here. The
    // extension is in capitals, which makes the check cover artwork names that are not in lower
    // case.
    GSList* list = g_slist_append(nullptr, g_file_new_for_path("/nowhere/Logo.SVG"));
    g_value_take_boxed(&files, list);
    require(dropValue(*canvas, &files, {10, 10}) && host.saw("import Logo.SVG"),
            "one artwork file is imported");
    GSList* two = g_slist_append(g_slist_append(nullptr, g_file_new_for_path("/nowhere/a.png")),
                                 g_file_new_for_path("/nowhere/b.png"));
    // Taking the new list releases the old one held by the same value. A refusal here concerns the
    // number of files, since the single file before it was dropped at the same point and taken.
    g_value_take_boxed(&files, two);
    require(!dropValue(*canvas, &files, {10, 10}), "two files are refused");
    g_value_unset(&files);
    pass("fonts and one artwork file drop with the drop frame");

    // A role hovering between sections shows the insertion line; dropping adds the role.
    const CanvasSection second = canvas->plan().sections.at(1);
    GValue role = G_VALUE_INIT;
    g_value_init(&role, G_TYPE_STRING);
    g_value_set_string(&role, CanvasDragPayload::roleString(direction.id, TypeRole::caption).c_str());
    // 4 units below the section's top edge falls in its upper part, which means "before". With a
    // section starting at y = 200 the pointer is at 204 and the line is expected at 200.
    const CanvasPoint upper{second.rect.x + 10, second.rect.y + 4};
    // The controller is asked directly here, because the hover result and the line position are
    // its own values. The drop that follows goes through the drop target again.
    require(canvas->controller().dragUpdated(CanvasNativeView::offerOf(&role), upper) ==
                    CanvasDropOperation::copy &&
                canvas->controller().insertionY == second.rect.y,
            "a role over the top of a section shows the line above it");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-canvas-role-insertion-line.png");
    require(dropValue(*canvas, &role, upper) && host.saw("role Caption before " + second.id),
            "the role is added before the section");
    require(!canvas->controller().insertionY, "the drop clears the line");
    // Same role and same point as the accepted drop, with only the canvas id changed, so the
    // refusal can only come from the id in the payload.
    g_value_set_string(
        &role,
        CanvasDragPayload::roleString("00000000-0000-4000-8000-000000000000", TypeRole::caption).c_str());
    require(!dropValue(*canvas, &role, upper), "another canvas's role is refused");
    g_value_unset(&role);
    pass("a role dropped between sections is added there");

    // Removing the view while editing commits on the next idle turn.
    host.lines.clear();
    canvas->grab_focus();  // back from the drop, as a click on the selected text would
    road::key(XK_Return);
    require(canvas->inlineEditor() != nullptr, "the editor opens before the view goes");
    road::key(XK_a, road::control);
    road::type("Kept on removal");
    // Keeps the managed canvas alive through the removal, so this scenario covers a view that is
    // taken out but still exists. Destruction is covered separately below.
    g_object_ref(canvas->gobj());
    scroller.unset_child();
    require(!host.edited(), "nothing is committed inside the removal");
    waitUntil([&] { return host.saw("edit " + textID + " = Kept on removal"); },
              "the commit after the removal");
    // Releases the reference taken above. With no parent left this was the last one, so the canvas
    // pointer must not be used after this line.
    g_object_unref(canvas->gobj());
    pass("an edit open when the canvas is removed is committed on the next idle turn");

    // Destroying the view while editing hands the text over on the next idle turn too.
    host.lines.clear();
    // Owned by the unique_ptr and not managed, so reset() below destroys the widget at a chosen
    // moment while it is still in the scroller.
    auto doomed = std::make_unique<CanvasNativeView>();
    scroller.set_child(*doomed);
    doomed->update(host.preview(plan));
    settle();
    Gtk::Widget* doomedText = doomed->accessibleChild("spaces-text-" + textID);
    require(doomedText != nullptr, "the second canvas has the text's child");
    doomedText->grab_focus();  // reached by Tab
    road::key(XK_Return);
    require(doomed->inlineEditor() != nullptr, "the editor opens on the second canvas");
    road::key(XK_a, road::control);
    road::type("Kept on destruction");
    // The editor is open and the canvas is gone after this line. The text can reach the host later
    // only because the Host object lives in this function and not in the canvas.
    doomed.reset();
    require(!host.edited(), "nothing is committed inside the destruction");
    waitUntil([&] { return host.saw("edit " + textID + " = Kept on destruction"); },
              "the commit after the destruction");
    pass("an edit open when the canvas is destroyed is committed on the next idle turn");
    window.close();
}

}  // namespace

// The first argument names the screenshot folder. Without it they go to "screenshots" under the
// working directory.
int runCanvasEditingCheck(int argc, char** argv) {
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    return uicheck::runInApplication(argv[0], "app.glyphmere.canvas-editing-checks", [&] { run(shots); });
}

// A namespace-scope object that ties the name "CanvasEditing" to the function above when it is
// constructed, so nothing else here has to call the check.
const uicheck::CheckSet registered{"CanvasEditing", runCanvasEditingCheck};

}  // namespace CanvasEditingUiTests
