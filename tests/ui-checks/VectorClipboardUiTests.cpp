// Bézier contours copied and pasted through the GTK clipboard under Xvfb: a paste arrives
// asynchronously with new contour and node ids and the copied geometry, in another editor
// and in the one it came from; a clipboard holding only text is refused with the paste
// message. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <iostream>
#include <memory>
#include <set>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/views/VuveZirClipboardPasteboard.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "VectorCheckGlyphs.hpp"

namespace VectorClipboardUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::ringGlyph;
using uicheck::waitUntil;

using uicheck::pass;

// The pasted contour has the copied geometry and none of its ids.
void requireFreshCopy(const VuveZirVectorPath& pasted, const VuveZirVectorPath& copied,
                      const std::string& where) {
    // The node counts are compared before the loop, which walks the copied contour's indices and
    // reads pasted.nodes at the same ones; an unequal count has to end the check here.
    require(pasted.closed == copied.closed && pasted.nodes.size() == copied.nodes.size(),
            where + ": the pasted contour keeps the copied node count and closed flag");
    require(pasted.id != copied.id, where + ": the pasted contour has a new id");
    for (std::size_t i = 0; i < copied.nodes.size(); ++i) {
        const VuveZirVectorNode& a = pasted.nodes[i];
        const VuveZirVectorNode& b = copied.nodes[i];
        require(a.id != b.id, where + ": every pasted node has a new id");
        // Points and handles are compared exactly, without a tolerance, so the trip through the
        // clipboard may neither round a coordinate nor shift the contour.
        require(a.point == b.point && a.incoming == b.incoming && a.outgoing == b.outgoing &&
                    a.smooth == b.smooth,
                where + ": the pasted nodes keep the copied positions, handles and smooth flags");
    }
}

}  // namespace

// No Gtk::Application runs here, so GTK and gtkmm's type wrappers are initialised by hand before
// the first gtkmm object, the default display, is asked for.
int runVectorClipboardCheck(int, char**) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    auto clipboard = Gdk::Display::get_default()->get_clipboard();
    auto pasteboard = std::make_shared<VuveZirClipboardPasteboard>(clipboard);

    VuveZirVectorEditor source(ringGlyph(), VuveZirMetrics{});
    // The target starts without contours, so one path in it is proof that the paste arrived, and
    // that path is at index 0.
    VuveZirGlyph empty;
    empty.character = "B";
    VuveZirVectorEditor target(empty, VuveZirMetrics{});
    source.setPasteboard(pasteboard);
    target.setPasteboard(pasteboard);
    int targetCommits = 0;
    target.onCommit = [&](const VuveZirGlyph&) { ++targetCommits; };

    // Index 1 in ringGlyph is the reversed counter. With only its four nodes selected, the outer
    // rectangle is not copied and the message counts one contour.
    VuveZirVectorEditor::NodeIds counter;
    for (const auto& node : source.paths()[1].nodes) counter.insert(node.id);
    source.setSelection(counter);
    source.copyPaths();
    require(source.message() == "Copied 1 contours. Paste into any glyph.", "copying reports one contour");
    require(clipboard->get_formats()->contain_mime_type(VuveZirVectorPasteboard::mimeType),
            "the clipboard offers the contours' MIME type");
    // Held by value, since the source editor gains a contour further down while this one stays the
    // reference.
    const VuveZirVectorPath copied = source.paths()[1];

    target.pastePaths();
    // pastePaths returns before the clipboard has answered, so no pasted path may be read until
    // this wait has ended.
    waitUntil([&] { return target.paths().size() == 1; }, "the paste arriving in another editor");
    requireFreshCopy(target.paths()[0], copied, "another glyph");
    require(targetCommits == 1, "the paste is one commit");
    require(target.selection().size() == 4 && target.selection().contains(target.paths()[0].nodes[0].id),
            "the pasted nodes are selected");
    pass("contours copied through the GTK clipboard paste into another glyph with new ids");

    source.pastePaths();
    // The two contours of the ring plus the pasted one make three, and the new one is last, at
    // index 2.
    waitUntil([&] { return source.paths().size() == 3; }, "the paste arriving in the editor it came from");
    requireFreshCopy(source.paths()[2], copied, "the same glyph");
    // A set drops equal ids, so a size of three shows all pairs differ, including the two pastes,
    // which requireFreshCopy does not compare with each other.
    std::set<std::string> ids{target.paths()[0].id, source.paths()[2].id, copied.id};
    require(ids.size() == 3, "each paste makes its own contour id");
    pass("pasting into the copied glyph lays a fresh copy exactly over the original");

    clipboard->set_text("plain text");
    bool refused = false;
    // Connected before the paste starts, so that the refusal cannot be signalled unheard.
    auto watch = target.changed().connect([&](VuveZirVectorEditor::Field field) {
        if (field == VuveZirVectorEditor::Field::message) refused = true;
    });
    const VuveZirGlyph before = target.glyph();
    target.pastePaths();
    waitUntil([&] { return refused; }, "the paste of plain text being refused");
    watch.disconnect();
    require(target.message() == VuveZirVectorEditor::pasteMessage,
            "plain text is refused with the paste message");
    // The count is still the one commit of the first paste.
    require(target.glyph() == before && targetCommits == 1, "a refused paste changes nothing");
    pass("a clipboard holding only text is refused");
    return 0;
}

const uicheck::CheckSet registered{"VectorClipboard", runVectorClipboardCheck};

}  // namespace VectorClipboardUiTests
