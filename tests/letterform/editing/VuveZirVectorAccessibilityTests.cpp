/*
 * Exercises the accessibility tree that a vector canvas builds over the paths of its editor. A
 * fixture owns the editor and the canvas and records what the canvas announces. The tests list the
 * elements, press them or run their numbered actions, then read the outcome back from the editor's
 * selection, glyph and commit count. Elements are shared pointers cached by id, so a new listing
 * refreshes objects that a test already holds. Later tests cover stepping from item to item, a
 * reached id whose node is gone, and elements held after their canvas is destroyed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace VuveZirVectorAccessibilityTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

using Notification = VuveZirAccessibilityNotification;

// The ring on a canvas of 600 × 520 points that records its announcements.
struct TreeFixture : EditorFixture {
    // The editor in the base class has to exist before the canvas is built on it. Both hooks
    // capture this fixture, so it must stay at one address while the canvas is in use.
    explicit TreeFixture(VuveZirGlyph glyph = ringGlyph()) : EditorFixture(std::move(glyph)) {
        canvas = std::make_unique<VuveZirVectorCanvas>(editor);
        canvas->setViewSize(600, 520);
        canvas->hooks.announce = [this](Notification n) { announced.push_back(n); };
        canvas->hooks.hasFocus = [this] { return focused; };
    }
    // Lists the whole tree on each call, so it also refreshes the texts of cached elements. The
    // indices are not checked: a contour or node that does not exist is undefined behaviour.
    VuveZirVectorCanvas::ElementPointer node(int contour, int index) {
        return canvas->accessibilityChildren()[static_cast<std::size_t>(contour)]
            ->children()[static_cast<std::size_t>(index)];
    }
    // Held by pointer so that a test can destroy the canvas while the editor and the fixture live
    // on.
    std::unique_ptr<VuveZirVectorCanvas> canvas;
    std::vector<Notification> announced;
    bool focused = true;
};

TEST(VuveZirVectorAccessibility, TreeOfContoursAndNodes) {
    TreeFixture f;
    auto children = f.canvas->accessibilityChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->label(), "Contour 1, closed, 4 nodes");
    EXPECT_EQ(children[1]->label(), "Contour 2, closed, 4 nodes");
    EXPECT_EQ(children[0]->value(), "Not selected");
    EXPECT_EQ(children[0]->role(), VuveZirAccessibilityRole::group);
    EXPECT_EQ(children[0]->help(), VuveZirVectorAccessibilityElement::contourHelp);
    EXPECT_EQ(children[0]->parent(), nullptr) << "a contour's parent is the canvas";
    const auto nodes = children[0]->children();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]->label(), "Contour 1, node 1, smooth");
    EXPECT_EQ(nodes[3]->label(), "Contour 1, node 4, smooth");
    EXPECT_EQ(nodes[0]->role(), VuveZirAccessibilityRole::button);
    EXPECT_EQ(nodes[0]->help(), VuveZirVectorAccessibilityElement::nodeHelp);
    EXPECT_EQ(nodes[0]->parent(), children[0]);
    for (const auto& element : {children[0], children[1], nodes[0], nodes[2]})
        EXPECT_TRUE(element->enabled());
    // The first node of the outer ellipse is its rightmost point: (0.9, 0.48).
    EXPECT_EQ(nodes[0]->value(), "Not selected, X 558, Y 300 units");
    // The position in this list is the index performAction takes: 0 adds to the selection, 1 and 2
    // move left and right, 4 moves up, 5 deletes.
    EXPECT_EQ(nodes[0]->actionNames()[0], "Add node to selection");
    EXPECT_EQ(children[0]->actionNames()[2], "Move contour right one unit");
    EXPECT_EQ(children[0]->actionNames()[5], "Delete contour");

    // Frames: the contour's in view points around its outline, each node's 14 points square
    // centred on its view point relative to the contour frame's origin.
    const GraphicsRect cf = children[0]->frame();
    EXPECT_EQ(cf, f.canvas->contourFrame(f.contour(0)));
    const auto right = f.canvas->view(f.contour(0).nodes[0].point);
    EXPECT_NEAR(cf.maxX(), right.x + 1 + 7, 1e-9) << "grown by 7 past the 1-point node box";
    const GraphicsRect nf = nodes[0]->frame();
    EXPECT_EQ(nf.width, 14);
    // A node's frame is relative to its contour's frame, so the two origins are added. Half of the
    // 14 points then leads to the centre.
    EXPECT_NEAR(cf.minX() + nf.minX() + 7, right.x, 1e-9);
    EXPECT_NEAR(cf.minY() + nf.minY() + 7, right.y, 1e-9);

    // Cached by id across listings and edits; texts refresh at the next listing.
    f.select({{0, 0}});
    // X is the fraction times the design width in units: 0.91 × 0.62 × 1000 = 564.2, shown as 564,
    // where 0.9 gave 558.
    f.editor.move(0.01, 0);
    EXPECT_EQ(f.canvas->accessibilityChildren()[0], children[0]);
    // node() lists the tree again, and that listing is what updates the text read from the older
    // pointer on the next line.
    EXPECT_EQ(f.node(0, 0), nodes[0]);
    EXPECT_EQ(nodes[0]->value(), "Selected, X 564, Y 300 units");
    EXPECT_EQ(children[0]->value(), "Not selected") << "not every node of the contour is selected";
    f.selectContour(1);
    // Called for its effect alone: children[1] was obtained earlier and shows the new selection
    // only after a listing.
    f.canvas->accessibilityChildren();
    EXPECT_TRUE(children[1]->selected());
    EXPECT_EQ(children[1]->value(), "Selected");

    // A contour that goes takes its elements out of the caches.
    std::weak_ptr<VuveZirVectorAccessibilityElement> gone = children[1];
    // Weak pointers let the test watch the lifetime without extending it. The strong pointer
    // node() returns is dropped at the end of this statement.
    std::weak_ptr<VuveZirVectorAccessibilityElement> goneNode = f.node(1, 0);
    f.editor.deleteSelection();
    EXPECT_EQ(f.canvas->accessibilityChildren().size(), 1u);
    // The test's own list still holds the deleted contour's element. Only after this release do
    // the weak pointers show whether the canvas kept a reference.
    children.clear();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneNode.expired());
}

TEST(VuveZirVectorAccessibility, OneNodeAndEmptyGlyph) {
    // Y counts from the baseline at 0.18: a node at 0.18 reads 0 and one at 0.1 reads (0.1 − 0.18)
    // × 1000 = −80. X is 0.4 × 620 = 248.
    TreeFixture single(contourGlyph({cornerPath({pt(0.4, 0.18)}, false), cornerPath({pt(0.4, 0.1)}, false)}));
    const auto children = single.canvas->accessibilityChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->label(), "Contour 1, open, 1 nodes");
    EXPECT_EQ(children[0]->children()[0]->label(), "Contour 1, node 1, corner");
    EXPECT_EQ(children[0]->children()[0]->value(), "Not selected, X 248, Y 0 units");
    EXPECT_EQ(children[1]->children()[0]->value(), "Not selected, X 248, Y -80 units");
    EXPECT_FALSE(single.canvas->nodeAccessibilityElements("no such contour"));

    TreeFixture empty(contourGlyph({}));
    EXPECT_TRUE(empty.canvas->accessibilityChildren().empty());
    // With no items to step through, navigation must return quietly and leave nothing reached.
    empty.canvas->navigateSelection(true, false);
    EXPECT_FALSE(empty.canvas->navigatedID());
}

TEST(VuveZirVectorAccessibility, PressSelectsNodeOrObject) {
    TreeFixture f;
    // The pen and an active contour are set first so that the press can be seen to undo both: it
    // returns to the select tool and ends the contour being drawn.
    f.editor.setTool(VuveZirVectorTool::pen);
    f.editor.activePath = f.contour(0).id;
    const auto node = f.node(0, 1);
    ASSERT_TRUE(node->performPress());
    EXPECT_EQ(f.editor.selection(), VuveZirVectorEditor::NodeIds{f.contour(0).nodes[1].id});
    EXPECT_FALSE(f.editor.objectSelection());
    EXPECT_EQ(f.editor.tool(), VuveZirVectorTool::select);
    EXPECT_FALSE(f.editor.activePath);
    EXPECT_EQ(f.canvas->navigatedID(), f.contour(0).nodes[1].id);
    // The whole list is compared, so a second announcement for the same press would fail here too.
    EXPECT_EQ(f.announced, std::vector<Notification>{Notification::selectedChildrenChanged});
    EXPECT_EQ(f.canvas->accessibilityFocusedElement(), node);
    f.focused = false;
    EXPECT_EQ(f.canvas->accessibilityFocusedElement(), nullptr) << "without the focus: the canvas";
    // The reached element does not depend on the focus. Only the focused element falls back to
    // null when the hasFocus hook answers false.
    EXPECT_EQ(f.canvas->reachedElement(), node);
    f.focused = true;

    // Either contour of the ring selects the whole object: 8 nodes.
    for (int contour : {0, 1}) {
        // Both are reset on each pass, so the selection and the Objects mode seen afterwards come
        // from this press alone.
        f.editor.setSelection({});
        f.editor.setObjectSelection(false);
        ASSERT_TRUE(f.canvas->accessibilityChildren()[static_cast<std::size_t>(contour)]->performPress());
        EXPECT_EQ(f.editor.selection().size(), 8u);
        EXPECT_TRUE(f.editor.objectSelection());
    }
    // Adding keeps what was selected.
    f.editor.setSelection({});
    f.node(0, 0)->performPress();
    // Action 0 extends the selection where a press would replace it: one node pressed plus this
    // one from the other contour makes two.
    ASSERT_TRUE(f.node(1, 2)->performAction(0));
    EXPECT_EQ(f.editor.selection().size(), 2u);
    EXPECT_EQ(f.commits, 0) << "selecting commits nothing";
}

TEST(VuveZirVectorAccessibility, MoveAndDeleteActions) {
    TreeFixture f;
    // Coordinates are fractions of the design box, so a horizontal unit of 0.001 em is divided by
    // the width. Vertical moves need no such division.
    const double w = f.editor.glyph().resolvedDesignWidth();
    const double x = f.contour(0).nodes[1].point.x, y = f.contour(0).nodes[1].point.y;
    ASSERT_TRUE(f.node(0, 1)->performAction(2));
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, x + 0.001 / w, 1e-12);
    ASSERT_TRUE(f.node(0, 1)->performAction(4));
    EXPECT_NEAR(f.contour(0).nodes[1].point.y, y + 0.001, 1e-12);
    EXPECT_TRUE(f.node(0, 1)->performAction(1) && f.node(0, 1)->performAction(3));
    EXPECT_NEAR(f.contour(0).nodes[1].point.x, x, 1e-12);
    // Two steps out and two back are four separate actions, and each commits once.
    EXPECT_EQ(f.commits, 4);
    EXPECT_EQ(f.announced.back(), Notification::selectedChildrenMoved);
    // A contour moves as a whole.
    const double counterX = f.contour(1).nodes[0].point.x;
    ASSERT_TRUE(f.canvas->accessibilityChildren()[1]->performAction(1));
    EXPECT_NEAR(f.contour(1).nodes[0].point.x, counterX - 0.001 / w, 1e-12);

    // A node on the box's edge cannot move out: false, glyph unchanged, the selection made.
    TreeFixture edge(contourGlyph({cornerPath({pt(1, 0.5), pt(0.8, 0.6), pt(0.8, 0.4)})}));
    // The copy allows a comparison of the complete glyph after the refused move. At x = 1 a step
    // to the right would leave the 0 to 1 range.
    const VuveZirGlyph before = edge.editor.glyph();
    EXPECT_FALSE(edge.node(0, 0)->performAction(2));
    EXPECT_EQ(edge.editor.glyph(), before);
    EXPECT_EQ(edge.commits, 0);
    EXPECT_EQ(edge.editor.selection(), VuveZirVectorEditor::NodeIds{edge.contour(0).nodes[0].id});

    // Delete: the node goes, nothing is reached any longer, the layout changed.
    const auto node = f.node(0, 2);
    // Deleting through the element also clears the reached id. The element itself survives here
    // because the test holds it, and it then refuses further requests.
    ASSERT_TRUE(node->performAction(5));
    EXPECT_EQ(f.contour(0).nodes.size(), 3u);
    EXPECT_FALSE(f.canvas->navigatedID());
    EXPECT_EQ(f.announced.back(), Notification::layoutChanged);
    EXPECT_FALSE(node->performPress()) << "its node no longer exists";
    EXPECT_FALSE(node->performAction(5));
    EXPECT_FALSE(node->performAction(6)) << "there are six actions";
}

TEST(VuveZirVectorAccessibility, NavigationWrapsAndStarts) {
    TreeFixture f;
    // With Objects mode off, navigation steps through nodes, running from the last node of one
    // contour into the next.
    f.editor.setObjectSelection(false);
    // Nothing selected, nothing reached: forward picks the first node, backward the last.
    f.canvas->navigateSelection(true, false);
    EXPECT_EQ(f.canvas->navigatedID(), f.contour(0).nodes[0].id);
    f.editor.setSelection({});
    // A second fixture is needed because the first has already reached a node, and the backward
    // start applies only when nothing is reached or selected.
    TreeFixture g;
    g.editor.setObjectSelection(false);
    g.canvas->navigateSelection(false, false);
    EXPECT_EQ(g.canvas->navigatedID(), g.contour(1).nodes[3].id);
    // Forward from the last item wraps to the first.
    g.canvas->navigateSelection(true, false);
    EXPECT_EQ(g.canvas->navigatedID(), g.contour(0).nodes[0].id);
    EXPECT_EQ(g.editor.selection().size(), 1u);
    // The second argument keeps the old selection while the step goes on from the first node to
    // the next.
    g.canvas->navigateSelection(true, true);
    EXPECT_EQ(g.editor.selection().size(), 2u) << "adding extends the selection";

    // A reached node that was deleted: the canvas has the focus element and navigation
    // starts from the first selected item.
    f.node(0, 3)->performPress();
    // The id is copied before the deletion, since the node it is read from no longer exists
    // afterwards.
    const std::string deleted = f.contour(0).nodes[3].id;
    f.editor.deleteSelection();
    // A deletion made directly in the editor leaves the reached id in place, unlike the element's
    // delete action. Code that reads this id must expect that it matches no node.
    ASSERT_EQ(f.canvas->navigatedID(), deleted);
    EXPECT_EQ(f.canvas->accessibilityFocusedElement(), nullptr);
    EXPECT_EQ(f.canvas->reachedElement(), nullptr);
    f.select({{1, 1}});
    f.canvas->navigateSelection(true, false);
    EXPECT_EQ(f.canvas->navigatedID(), f.contour(1).nodes[2].id);

    // Objects: contour by contour.
    f.editor.setObjectSelection(true);
    f.canvas->navigateSelection(true, false);
    EXPECT_EQ(f.canvas->navigatedID(), f.contour(0).id);
}

TEST(VuveZirVectorAccessibility, ElementsOutliveTheirCanvas) {
    TreeFixture f;
    // These pointers are taken while the canvas exists and are what keeps the two elements alive
    // after it is reset.
    const auto contour = f.canvas->accessibilityChildren()[0];
    const auto node = contour->children()[0];
    f.canvas.reset();
    // An element does not keep its canvas alive. It reports null once the canvas is gone, and
    // requests then fail instead of reaching the editor.
    EXPECT_EQ(contour->canvas(), nullptr);
    EXPECT_FALSE(contour->performPress());
    EXPECT_FALSE(node->performPress());
    for (std::size_t i = 0; i < VuveZirVectorAccessibilityElement::actionCount; ++i) {
        EXPECT_FALSE(contour->performAction(i));
        EXPECT_FALSE(node->performAction(i));
    }
    // The children are looked up through the canvas, so the list is empty without one, while the
    // texts are stored in the element.
    EXPECT_TRUE(contour->children().empty());
    EXPECT_EQ(contour->label(), "Contour 1, closed, 4 nodes") << "an element keeps its last texts";
    EXPECT_EQ(f.commits, 0);
}

}  // namespace

}  // namespace VuveZirVectorAccessibilityTests
