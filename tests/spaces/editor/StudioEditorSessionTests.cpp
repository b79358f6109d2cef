/*
 * Checks the state an editor session holds for one typeboard and how that state is reached.
 * Setters announce a change through a signal for the value before it takes effect and through a
 * general signal besides, and the bindings go through those same setters. A slot retains one
 * session and gives it out again as long as the typeboard id stays the same. The last test asks
 * for sessions through a Library and expects the same rule.
 */
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "support/HandedStores.hpp"
#include "support/TemporaryHome.hpp"

namespace StudioEditorSessionTests {

using namespace glyphmere;

TEST(StudioEditorSession, StartsOnACopyAtItsInitialValues) {
    TypeBoard board = TypeBoard::make();
    StudioEditorSession session(board);
    EXPECT_EQ(session.board(), board);
    EXPECT_EQ(session.role(), TypeRole::display);
    EXPECT_FALSE(session.selectedTextID());
    EXPECT_FALSE(session.selectedSection());
    EXPECT_EQ(session.inspectorTab(), "Typography");
    EXPECT_EQ(session.fontSearch(), "");
    EXPECT_EQ(session.fontCollection(), "All fonts");
    EXPECT_EQ(session.fontCategory(), "All categories");
    EXPECT_FALSE(session.showFontPicker());
}

TEST(StudioEditorSession, AnnouncesEachChangeBeforeItTakesEffect) {
    StudioEditorSession session(TypeBoard::make());
    std::vector<std::string> seen;
    // The handlers read the session while the signal runs, so the recorded texts show the old
    // values; a setter that stored first would record "Body" here.
    session.signalRole().connect([&] { seen.push_back(std::string("role was ") + rawName(session.role())); });
    session.signalFontSearch().connect([&] { seen.push_back("search was '" + session.fontSearch() + "'"); });
    session.signalBoard().connect([&] { seen.push_back("board was " + session.board().name); });
    int after = 0;
    // Fires once for a change of whichever property, so the three setters below bring the count to
    // 3.
    session.signalDidChange().connect([&] { ++after; });

    session.setRole(TypeRole::body);
    session.setFontSearch("Inter");
    TypeBoard renamed = session.board();
    renamed.name = "Renamed";
    session.setBoard(renamed);
    EXPECT_EQ(seen, (std::vector<std::string>{"role was Display", "search was ''",
                                              "board was Untitled typeboard"}));
    EXPECT_EQ(after, 3);
    EXPECT_EQ(session.role(), TypeRole::body);
    EXPECT_EQ(session.board().name, "Renamed");
}

TEST(StudioEditorSession, ItsBindingsReadAfreshAndWriteThroughTheSetters) {
    StudioEditorSession session(TypeBoard::make());
    // Taken before the changes on purpose: a binding that had copied the values at this point
    // would fail the next check.
    StudioEditorSession::Bindings bound = session.bindings();
    int announced = 0;
    session.signalFontSearch().connect([&] { ++announced; });

    // Made before the change, a binding still reads what the session holds now.
    session.setRole(TypeRole::body);
    EXPECT_EQ(bound.role.get(), TypeRole::body);

    bound.fontSearch.set("Inter");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(session.fontSearch(), "Inter");
    bound.selectedSection.set(std::string("hero"));
    bound.showFontPicker.set(true);
    bound.inspectorTab.set(StudioEditorSession::arrangementTab);
    EXPECT_EQ(session.selectedSection(), std::optional<std::string>("hero"));
    EXPECT_TRUE(session.showFontPicker());
    EXPECT_EQ(bound.inspectorTab.get(), "Arrangement");

    // The board is exchanged as a whole: take a copy, change it, and set it back.
    TypeBoard renamed = bound.board.get();
    renamed.name = "Renamed";
    bound.board.set(renamed);
    EXPECT_EQ(session.board().name, "Renamed");
}

TEST(StudioEditorSession, TheSlotKeepsOneSessionPerTypeboardID) {
    StudioEditorSessionSlot slot;
    TypeBoard first = TypeBoard::make();
    auto session = slot.editorSession(first);
    session->setRole(TypeRole::caption);

    // The same id answers the same session, unchanged by the board handed in.
    TypeBoard newer = first;
    newer.name = "Newer";
    // The id decides and the contents do not, so the renamed copy is not taken over and the
    // session keeps its old name and its role.
    EXPECT_EQ(slot.editorSession(newer), session);
    EXPECT_EQ(session->board().name, "Untitled typeboard");
    EXPECT_EQ(session->role(), TypeRole::caption);

    // Another typeboard replaces the retained session with a fresh one.
    auto other = slot.editorSession(TypeBoard::make());
    EXPECT_NE(other, session);
    EXPECT_EQ(other->role(), TypeRole::display);
    EXPECT_EQ(slot.retainedStudioSession(), other);
    // The slot holds a single session, so asking for the first id again makes a new one and does
    // not bring back the caption role.
    EXPECT_NE(slot.editorSession(first), session);  // the first one is gone for good
}

TEST(StudioEditorSession, TheLibraryHandsOutItsRetainedSession) {
    // Declared before the library whose file path lies below it, so it is destroyed after the
    // library.
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    HandedStores libraryStores{library};
    TypeBoard board = TypeBoard::make();
    auto session = library.editorSession(board);
    session->setInspectorTab("Arrangement");
    EXPECT_EQ(library.editorSession(board), session);
    EXPECT_NE(library.editorSession(TypeBoard::make()), session);
}

}  // namespace StudioEditorSessionTests
