/*
 * Checks that a Library retains one editor session at a time, matched by board id: the same id
 * gives back the same object, and another board's session replaces it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "library/Library.hpp"
#include "platform/Locations.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "support/HandedStores.hpp"

namespace glyphmere {
namespace LibraryEditorSessionTests {

namespace {

namespace fs = std::filesystem;

TEST(LibraryEditorSession, KeepsOneSessionPerBoardIdAndReleasesTheOldOne) {
    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-editor-session-");
    {
        // The inner block ends the library before its folder is removed.
        Library library(folder / "library.json");
        HandedStores libraryStores{library};
        EXPECT_FALSE(library.retainedStudioSession());
        TypeBoard board = TypeBoard::make();
        std::shared_ptr<StudioEditorSession> first = library.editorSession(board);
        first->setFontSearch("Inter");
        // Only the name changes, not the id, so the session and its font search must be kept.
        board.name = "Renamed copy";
        EXPECT_EQ(library.editorSession(board), first);
        EXPECT_EQ(first->fontSearch(), "Inter");
        EXPECT_EQ(library.retainedStudioSession(), first);

        // With the local pointer given up, expired() can turn true only once the library has let
        // go as well.
        std::weak_ptr<StudioEditorSession> released = first;
        first.reset();
        const TypeBoard other = TypeBoard::make();
        std::shared_ptr<StudioEditorSession> second = library.editorSession(other);
        EXPECT_EQ(second->board().id, other.id);
        EXPECT_EQ(library.retainedStudioSession(), second);
        EXPECT_TRUE(released.expired());
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace LibraryEditorSessionTests

}  // namespace glyphmere
