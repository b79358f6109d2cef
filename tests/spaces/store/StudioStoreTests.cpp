/*
 * Checks StudioStore against real files on disk: what it loads, when it blocks itself, what a save
 * leaves behind and what a refused change rolls back. The usual path is to put bytes at the
 * fixture's url, open a store, call an operation, then compare the store's state, focus and error
 * text with the file's bytes. The fixture's clock stands behind savedAt(), and its failWritesTo()
 * and allowWrites() bracket an edit that has to fail at one path. The final test leaves the
 * fixture's store aside and runs two forked processes against one file.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <new>
#include <set>
#include <stdexcept>

#include "platform/BackupCopy.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "support/StateDifference.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace StudioStoreTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::edited;
using glyphmere::test::fileBytes;
using glyphmere::test::spaceWith;
using glyphmere::test::StudioStoreTest;

namespace {
// Tests compare complete error sentences, built as one of these two prefixes plus a description. A
// change to the wording in the store has to be repeated here.
const std::string loadingPrefix = "Spaces could not be opened. The saved file has been preserved. ";
const std::string savingPrefix = "Spaces could not be saved: ";
// One sentence serves both an unsupported version and content that fails validation. For a
// repeated id the store adds a second sentence that names the id, so the expected text becomes
// loadingPrefix + newerVersion + that detail.
const std::string newerVersion = "The workspace has invalid data or requires a newer Glyphmere version.";
}  // namespace

// Follows one document through no file, first save, second save and reopening. The backup trails
// the main file by one save, which is why the bytes of the first save are kept for comparison.
TEST_F(StudioStoreTest, MissingFileGivesAnEmptyWritableStoreAndSavesKeepCopies) {
    auto store = makeStore();
    EXPECT_FALSE(store->readBlocked());
    EXPECT_EQ(store->error(), "");
    EXPECT_TRUE(sameState(store->state(), StudioState{}));
    EXPECT_FALSE(store->savedAt());
    // Opening has no effect on disk here: even the parent folder appears only with the first save.
    EXPECT_FALSE(fs::exists(url.parent_path()));

    auto space = store->addSpace("Brand");
    ASSERT_TRUE(space);
    std::optional<std::string> first = disk();
    ASSERT_TRUE(first);
    // A backup is a copy of the file that a save replaces, and the first save replaces nothing.
    EXPECT_FALSE(fs::exists(AtomicFile::backupPath(url)));
    EXPECT_EQ(store->savedAt(), Date{clock});
    EXPECT_TRUE(sameState(Json::parse(*first).get<StudioState>(), store->state()));
    EXPECT_EQ(store->state().selectedSpace, space);

    clock += 10;
    ASSERT_TRUE(store->renameSpace(*space, "Brand 2"));
    // The main file now says "Brand 2" while the backup still holds the bytes that said "Brand".
    EXPECT_EQ(fileBytes(AtomicFile::backupPath(url)), first);
    // The daily copy was made before the first file existed, so it comes with the next save.
    fs::path daily = url.parent_path() / "Backups" / BackupCopy::datedName(url);
    EXPECT_EQ(fileBytes(daily), first);

    // A new store sees the document and its focus.
    auto reopened = makeStore();
    EXPECT_TRUE(sameState(reopened->state(), store->state()));
    EXPECT_EQ(reopened->focusedSpace(), space);
    EXPECT_EQ(reopened->error(), "");
}

// Runs one set of checks over bytes that fail at different depths: parsing, the JSON shape, the
// version, the rules for a typeboard and the uniqueness of ids. In each case the store must come
// up empty and blocked, refuse changes and leave the bytes as they were.
TEST_F(StudioStoreTest, AFileThatCannotBeReadBlocksTheStoreAndStaysUntouched) {
    TypeBoard noCanvas = boardNamed("Empty");
    // A typeboard needs at least one entry in directions, so clearing the list makes it invalid
    // while its JSON still parses.
    noCanvas.directions.clear();
    StudioState version2;
    version2.version = 2;
    StudioState invalidBoard;
    invalidBoard.spaces.push_back(spaceWith("S", {noCanvas}));
    StudioState plain;
    plain.spaces.push_back(spaceWith("S", {boardNamed("B")}));
    Json withoutCandidates = plain;
    // The key is erased after the conversion to JSON, because the case needs it absent and not
    // merely empty.
    withoutCandidates["spaces"][0]["boards"][0].erase("candidates");
    // One id twice: two spaces, two typeboards of a space, two canvases of a typeboard.
    StudioState twinSpaces = plain;
    twinSpaces.spaces.push_back(spaceWith("T", {boardNamed("C")}));
    // The spaces keep different names, "S" and "T", so only the shared id can cause the refusal.
    twinSpaces.spaces[1].id = twinSpaces.spaces[0].id;
    StudioState twinBoards = plain;
    twinBoards.spaces[0].boards.push_back(boardNamed("B2"));
    twinBoards.spaces[0].boards[1].id = twinBoards.spaces[0].boards[0].id;
    StudioState twinCanvases = plain;
    // A reference into twinCanvases, so the two lines below alter that document and not a copy.
    TypeBoard& twinned = twinCanvases.spaces[0].boards[0];
    twinned.directions.push_back(twinned.directions[0]);
    // The pushed copy brings its id along; giving it a name of its own leaves the id as the point
    // of the case.
    twinned.directions[1].name = "Canvas 2";
    // These refer into the documents above and supply the ids quoted in the expected sentences.
    const std::string& spaceId = twinSpaces.spaces[0].id;
    const std::string& boardId = twinBoards.spaces[0].boards[0].id;
    const std::string& canvasId = twinned.directions[0].id;

    struct Case {
        const char* label;
        std::string bytes;
        std::string suffix;  // empty: any description
    };
    // Cases with an empty suffix check only that some description follows the prefix. The others
    // fix the complete text, for example loadingPrefix + newerVersion alone for version 2.
    const Case cases[] = {
        {"zero bytes", "", ""},
        {"malformed", "{\"version\": 1, \"spaces\": [", ""},
        {"not an object", "[1, 2]", ""},
        {"version 2", Json(version2).dump(), newerVersion},
        {"typeboard without canvas", Json(invalidBoard).dump(), newerVersion},
        {"missing candidates", withoutCandidates.dump(), ""},
        {"two spaces with one id", Json(twinSpaces).dump(),
         newerVersion + " Two spaces have the id \"" + spaceId + "\"."},
        {"two typeboards with one id", Json(twinBoards).dump(),
         newerVersion + " The space \"S\" has two typeboards with the id \"" + boardId + "\"."},
        {"two canvases with one id", Json(twinCanvases).dump(),
         newerVersion + " The typeboard \"B\" has two canvases with the id \"" + canvasId + "\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::create_directories(url.parent_path());
        // Replaces the bytes of the previous case. The folder is shared by the whole loop, so a
        // backup made in one case would also be found by the checks of the next.
        AtomicFile::write(url, c.bytes);
        auto store = makeStore();
        EXPECT_TRUE(store->readBlocked());
        EXPECT_TRUE(store->error().starts_with(loadingPrefix)) << store->error();
        // The prefix alone is not enough: a reason has to follow it.
        EXPECT_GT(store->error().size(), loadingPrefix.size());
        if (!c.suffix.empty()) {
            EXPECT_EQ(store->error(), loadingPrefix + c.suffix);
        }
        EXPECT_TRUE(sameState(store->state(), StudioState{}));

        // Kept because the refused calls below must not replace the reason for the block with an
        // error of their own.
        std::string blockedError = store->error();
        EXPECT_FALSE(store->addSpace("New"));
        // Without a space id, a working store makes a space along with the typeboard. This covers
        // the call that needs nothing already in the document, which an empty blocked store could
        // otherwise carry out.
        EXPECT_FALSE(store->createBoard(std::nullopt, "My projects", {}, {}));
        EXPECT_FALSE(store->save());
        EXPECT_EQ(store->error(), blockedError);
        EXPECT_EQ(disk(), c.bytes);
        EXPECT_FALSE(fs::exists(AtomicFile::backupPath(url)));
        // The daily copies live in this folder. A blocked store must not make one, since it would
        // be a copy of an unreadable file.
        EXPECT_FALSE(fs::exists(url.parent_path() / "Backups"));
    }
}

// The link points to a valid document, so the refusal can come only from the kind of file at the
// path and not from its content.
TEST_F(StudioStoreTest, ALinkOrFolderAtThePathBlocksWithTheRegularFileMessage) {
    StudioState valid;
    valid.spaces.push_back(spaceWith("S", {boardNamed("B")}));
    fs::create_directories(url.parent_path());
    AtomicFile::write(folder / "elsewhere.json", Json(valid).dump());
    fs::create_symlink(folder / "elsewhere.json", url);
    const std::string regular = "Choose a regular file. Symbolic links and special files are not supported.";
    {
        auto store = makeStore();
        EXPECT_TRUE(store->readBlocked());
        EXPECT_EQ(store->error(), loadingPrefix + regular);
        EXPECT_TRUE(sameState(store->state(), StudioState{}));
        EXPECT_FALSE(store->addSpace("x"));
        // A rename onto the path would put a regular file in the link's place, so the link itself
        // is checked after the refused change.
        EXPECT_TRUE(fs::is_symlink(url));
    }
    // fs::remove takes away the link and not its target, which frees the path for the folder.
    fs::remove(url);
    fs::create_directory(url);
    auto store = makeStore();
    EXPECT_EQ(store->error(), loadingPrefix + regular);
}

// Covers the two ways to block a store whose file is perfectly readable. A message given at
// opening leaves the state empty, whereas blockForBackupRecovery() on an open store keeps the
// loaded state and only stops changes. In both, the message is shown as given, without
// loadingPrefix.
TEST_F(StudioStoreTest, RecoveryMessagesAndBackupRecoveryBlockWithoutPrefix) {
    StudioState valid;
    valid.spaces.push_back(spaceWith("S", {boardNamed("B")}));
    writeDocument(valid);
    std::optional<std::string> bytes = disk();

    auto recovering = makeStore("The backup import could not be completed.");
    EXPECT_TRUE(recovering->readBlocked());
    EXPECT_EQ(recovering->error(), "The backup import could not be completed.");
    EXPECT_TRUE(sameState(recovering->state(), StudioState{}));  // the file was not read

    auto store = makeStore();
    ASSERT_FALSE(store->readBlocked());
    // A real id from the loaded document, so the calls below are refused because of the block and
    // not because they name an unknown space.
    std::string space = store->state().spaces[0].id;
    store->blockForBackupRecovery("x");
    EXPECT_EQ(store->error(), "x");
    EXPECT_TRUE(store->readBlocked());
    EXPECT_FALSE(store->renameSpace(space, "Other"));
    EXPECT_FALSE(store->removeSpace(space));
    EXPECT_FALSE(store->select(space, std::nullopt));
    EXPECT_FALSE(store->save());
    EXPECT_EQ(store->error(), "x");
    // The document stays visible after the block, with the name from before the refused rename.
    EXPECT_EQ(store->state().spaces[0].name, "S");
    EXPECT_EQ(disk(), bytes);
}

TEST_F(StudioStoreTest, TheFirstSaveReconcilesAFocusThatNamesNothing) {
    StudioState document;
    document.spaces.push_back(spaceWith("S", {boardNamed("A"), boardNamed("B")}));
    std::string space = document.spaces[0].id;
    std::string boardB = document.spaces[0].boards[1].id;

    // A fresh id that no space in the document has. The typeboard id beside it is real but belongs
    // to "S", and without a valid focused space it does not survive either.
    document.selectedSpace = makeUuid();
    document.selectedBoard = boardB;
    writeDocument(document);
    {
        auto store = makeStore();
        // Opening reports the focus as it was stored; the correction comes with save() and reaches
        // both the store and the file.
        EXPECT_EQ(store->focusedSpace(), document.selectedSpace);
        EXPECT_EQ(store->focusedBoard(), boardB);
        ASSERT_TRUE(store->save());
        EXPECT_FALSE(store->focusedSpace());
        EXPECT_FALSE(store->focusedBoard());
        StudioState saved = Json::parse(*disk()).get<StudioState>();
        EXPECT_FALSE(saved.selectedSpace);
        EXPECT_FALSE(saved.selectedBoard);
    }

    // A focused typeboard deleted from the focused space is cleared; the space stays.
    document.selectedSpace = space;
    document.selectedBoard = boardB;
    writeDocument(document);
    auto store = makeStore();
    StudioState changed = store->state();
    // Typeboard "B" is last in the list, so this removes the focused one and leaves "A".
    changed.spaces[0].boards.pop_back();
    store->setState(changed);  // as an outside writer does
    ASSERT_TRUE(store->save());
    EXPECT_EQ(store->focusedSpace(), space);
    EXPECT_FALSE(store->focusedBoard());
    // The focus is held in two places, the store's accessors and the document's selected fields,
    // and a save has to leave them in agreement.
    EXPECT_EQ(store->state().selectedSpace, space);
    EXPECT_FALSE(store->state().selectedBoard);
}

// Makes an edit fail at the main file, at its backup copy and in validation. Whichever step fails,
// the state, focus, savedAt, undo history and file must be as they were before the edit.
TEST_F(StudioStoreTest, AFailedSaveRollsBackAndPublishesTheError) {
    auto store = makeStore();
    auto created = store->createBoard(std::nullopt, "My projects", {}, {});
    ASSERT_TRUE(created);
    auto [space, board] = *created;
    std::optional<std::string> before = disk();
    StudioState state = store->state();
    std::optional<Date> savedAt = store->savedAt();

    // Counted over the loop as a whole: the checks after it require at least one signal of each
    // kind, not one for each case.
    int stateSignals = 0, errorSignals = 0;
    store->signalState().connect([&] { ++stateSignals; });
    store->signalError().connect([&] { ++errorSignals; });

    struct Case {
        const char* label;
        fs::path target;  // empty: an invalid typeboard instead of a failing write
    };
    // The backup case shows that a failed copy fails the save as well: the main file is not
    // replaced when its previous content could not be kept.
    const Case cases[] = {
        {"final write", url},
        {"backup copy", AtomicFile::backupPath(url)},
        {"invalid typeboard", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Moves the clock away from the last good save, so a savedAt wrongly updated by the failed
        // edit would differ from the remembered value.
        clock += 5;
        TypeBoard change = edited(store->state().spaces[0].boards[0], c.label);
        if (c.target.empty()) {
            change.directions.clear();
        } else {
            failWritesTo(c.target);
        }
        EXPECT_FALSE(store->update(space, change, "Change Size"));
        // Lifted before the next case, so that case can fail only at its own target. After the
        // invalid typeboard there is nothing to lift.
        allowWrites();
        EXPECT_EQ(store->state(), state);
        EXPECT_EQ(store->focusedSpace(), space);
        EXPECT_EQ(store->focusedBoard(), board);
        EXPECT_EQ(store->savedAt(), savedAt);
        EXPECT_TRUE(store->error().starts_with(savingPrefix)) << store->error();
        if (c.target.empty()) {
            EXPECT_EQ(store->error(), savingPrefix + "A typeboard contains invalid data.");
        }
        EXPECT_EQ(disk(), before);
        // A rolled-back edit leaves no undo step. The list was empty before it too, as creating
        // the typeboard added none.
        EXPECT_FALSE(store->undoManager().canUndo());
        // A failed save is not a block; the store goes on accepting edits, as the last part of the
        // test shows.
        EXPECT_FALSE(store->readBlocked());
    }
    EXPECT_GT(stateSignals, 0);
    EXPECT_GT(errorSignals, 0);

    // Writing works again: the same edit is stored and the error cleared.
    ASSERT_TRUE(store->update(space, edited(store->state().spaces[0].boards[0], "kept"), "Change Size"));
    EXPECT_EQ(store->error(), "");
    // The clock stands 15 past the first save after three cases of 5, and savedAt catches up only
    // now.
    EXPECT_EQ(store->savedAt(), Date{clock});
}

// A refused edit puts back the document, focus included, as the last accepted change left it,
// whatever that change did to the lists of spaces and typeboards.
TEST_F(StudioStoreTest, ARefusedEditRestoresWhatTheLastAcceptedChangeLeft) {
    auto store = makeStore();
    const std::optional<std::string> s = store->addSpace("S");
    ASSERT_TRUE(s);
    for (const char* name : {"A", "B"}) ASSERT_TRUE(store->importBoard(boardNamed(name), s, "My projects"));
    // Looks the space up again on each call and returns a reference into the live state. Do not
    // hold the result across a change, since the lists of spaces and typeboards are altered
    // between calls.
    auto boards = [&]() -> const CopyOnWriteVector<TypeBoard>& {
        for (const DesignSpace& space : store->state().spaces)
            if (space.id == *s) return space.boards;
        // Reached only if a case removed "S" itself, which would leave the later cases nothing to
        // edit.
        throw std::logic_error("the space S is gone");
    };

    struct Case {
        const char* label;
        std::function<bool()> change;
    };
    // The cases run in order on one store and build on each other. "S" goes from two typeboards to
    // three and back to two, so boards().back() has something to return throughout. Ids are passed
    // as std::string copies, so the argument does not refer to the state that the call is
    // changing.
    const std::vector<Case> cases = {
        {"an edit", [&] { return store->update(*s, edited(boards()[0], "edited"), "Edit Typeboard"); }},
        {"a typeboard added", [&] { return store->importBoard(boardNamed("C"), s, "My projects"); }},
        {"a typeboard removed", [&] { return store->removeBoard(*s, std::string(boards()[0].id)); }},
        {"a space added", [&] { return store->addSpace("T").has_value(); }},
        {"a space removed", [&] { return store->removeSpace(std::string(store->state().spaces.back().id)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.change());
        // Snapshots are taken after the accepted change, so a rollback that went back one change
        // too far would be noticed.
        const StudioState accepted = store->state();
        const auto focus = std::make_pair(store->focusedSpace(), store->focusedBoard());
        const std::optional<std::string> before = disk();
        failWritesTo(url);
        // Edits the last typeboard, while the accepted edit in the first case touched the first
        // one. The rollback must undo this edit and keep that one.
        EXPECT_FALSE(store->update(*s, edited(boards().back(), "refused"), "Edit Typeboard"));
        allowWrites();
        EXPECT_EQ(store->state(), accepted);
        EXPECT_EQ(std::make_pair(store->focusedSpace(), store->focusedBoard()), focus);
        EXPECT_EQ(disk(), before);
    }
}

// An operation that would store one typeboard id twice is refused, so the file never holds
// a document that cannot be opened again.
TEST_F(StudioStoreTest, ASaveThatWouldRepeatAnIdIsRefusedAndRolledBack) {
    auto store = makeStore();
    auto space = store->addSpace("S");
    ASSERT_TRUE(space);
    TypeBoard board = boardNamed("B");
    ASSERT_TRUE(store->importBoard(board, space, "My projects"));
    std::optional<std::string> before = disk();
    StudioState state = store->state();

    // The same value goes in again, so its id is already in the space. The check happens on
    // saving, hence savingPrefix and no newerVersion sentence as there would be on opening.
    EXPECT_FALSE(store->importBoard(board, space, "My projects"));
    EXPECT_EQ(store->error(),
              savingPrefix + "The space \"S\" has two typeboards with the id \"" + board.id + "\".");
    EXPECT_EQ(store->state(), state);
    EXPECT_EQ(disk(), before);
    EXPECT_FALSE(store->readBlocked());
}

// Each edit of a stored document is refused as a check of the whole document would refuse it,
// wherever the typeboard sits and whatever was checked before: a document just opened, one
// an outside writer put in place, one after accepted edits.
TEST_F(StudioStoreTest, AnEditIsRefusedAsTheWholeDocumentWouldBe) {
    StudioState stored;
    for (const char* space : {"S", "T"})
        stored.spaces.push_back(spaceWith(space, {boardNamed("A"), boardNamed("B"), boardNamed("C")}));
    writeDocument(stored);
    // Saving as the program's store does: the refusal comes before any write is queued.
    auto store =
        std::make_unique<StudioStore>(url, std::nullopt, StoreOpening::now(), StoreSaving::inBackground());
    ASSERT_EQ(store->error(), "");
    // One character over the limit of 1,000.
    const std::string longName(1001, 'n');
    const std::string t = store->state().spaces[1].id;

    struct Case {
        const char* label;
        std::function<void(TypeBoard&)> change;
        std::string refusal;
        // With an invalid typeboard elsewhere in the document: ids are checked first.
        bool idsFirst = false;
    };
    // The last two cases carry two faults each and fix which one is reported: a missing canvas
    // wins over a long name, and so does a repeated canvas id.
    const std::vector<Case> cases = {
        {"a long typeboard name", [&](TypeBoard& b) { b.name = longName; },
         "The typeboard name is longer than 1,000 characters."},
        {"a control character in a canvas name", [](TypeBoard& b) { b.directions[0].name = "a\x01"; },
         "The canvas name holds a control character (of them only tab and newline are allowed)."},
        {"a long name of a checkpoint's canvas",
         [&](TypeBoard& b) {
             DirectionCheckpoint checkpoint;
             checkpoint.direction = b.directions[0];
             checkpoint.direction.name = longName;
             b.checkpoints = std::vector<DirectionCheckpoint>{checkpoint};
         },
         "The checkpoint's canvas name is longer than 1,000 characters."},
        {"no canvas and a long name", [&](TypeBoard& b) { b.directions.clear(), b.name = longName; },
         "A typeboard contains invalid data."},
        {"two canvases of one id and a long name",
         [&](TypeBoard& b) { b.directions.push_back(b.directions[0]), b.name = longName; },
         "The typeboard \"" + longName + "\" has two canvases with the id \"" +
             store->state().spaces[1].boards[2].directions[0].id + "\".",
         true},
    };
    auto refused = [&](bool invalidElsewhere) {
        std::optional<std::string> before = disk();
        StudioState state = store->state();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            // A copy, so the change reaches the store only through update().
            TypeBoard board = store->state().spaces[1].boards[2];
            c.change(board);
            EXPECT_FALSE(store->update(t, board, "Edit Typeboard"));
            // An invalid typeboard earlier in the document is reported before a long name in this
            // one. Repeated ids are looked for across the document first, so with idsFirst the
            // edit's own refusal still comes out. For example, "a long typeboard name" reports the
            // neighbour when invalidElsewhere is true, and its own sentence otherwise.
            const bool neighbour = invalidElsewhere && !c.idsFirst;
            EXPECT_EQ(store->error(),
                      savingPrefix + (neighbour ? "A typeboard contains invalid data." : c.refusal));
            EXPECT_EQ(store->state(), state);
            // With background saving a refusal could still leave a write waiting; none may be
            // queued for a rejected edit.
            EXPECT_FALSE(store->saveOutstanding());
            EXPECT_EQ(disk(), before);
        }
    };
    {
        SCOPED_TRACE("opened");
        refused(false);
    }
    {
        SCOPED_TRACE("after accepted edits");
        ASSERT_TRUE(store->update(t, edited(store->state().spaces[1].boards[2], "one"), "Edit Typeboard"));
        ASSERT_TRUE(store->update(t, edited(store->state().spaces[1].boards[0], "two"), "Edit Typeboard"));
        // Accepted edits are written in the background. Without this wait, refused() could read
        // the file before the write lands, or find a save still outstanding.
        store->flushPendingSave();
        ASSERT_EQ(store->error(), "");
        refused(false);
        EXPECT_FALSE(store->renameSpace(t, longName));
        EXPECT_EQ(store->error(), savingPrefix + "The space name is longer than 1,000 characters.");
    }
    {
        SCOPED_TRACE("an invalid typeboard put in by an outside writer");
        StudioState changed = store->state();
        // The second typeboard of "S", which lies in another space than the one being edited.
        changed.spaces[0].boards[1].directions.clear();
        store->setState(changed);
        refused(true);
        // Even a valid edit is refused while the document holds an invalid typeboard elsewhere.
        EXPECT_FALSE(store->update(t, edited(store->state().spaces[1].boards[0], "three"), "Edit Typeboard"));
    }
}

// Opening the store removes what a killed save of "spaces.json" or of its backup copy left.
TEST_F(StudioStoreTest, OpeningRemovesStrayTemporariesOfItsOwnFilesOnly) {
    fs::create_directories(url.parent_path());
    // A temporary is recognised by a leading dot, the name of the main or backup file, another dot
    // and six characters.
    const std::vector<std::string> strays = {".spaces.json.q1W2e3", ".spaces.json.backup.Zz9Yy8"};
    // Each name misses one part of that pattern: five characters at the end in place of six,
    // another file's name, no leading dot.
    const std::vector<std::string> kept = {".spaces.json.q1W2e", ".vuve-zir.json.q1W2e3",
                                           "spaces.json.q1W2e3"};
    // The stream is a temporary object, so the file is written and closed by the end of each pass,
    // before the store opens.
    for (const auto& name : strays) std::ofstream(url.parent_path() / name) << "partial";
    for (const auto& name : kept) std::ofstream(url.parent_path() / name) << "other";
    auto store = makeStore();
    for (const auto& name : strays) EXPECT_FALSE(fs::exists(url.parent_path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(url.parent_path() / name)) << name;
}

// Running out of memory, or a length past what a container holds, while the file is read
// gives the same preserved-file sentence as any unreadable file, and nothing is written.
TEST_F(StudioStoreTest, AMemoryFailureWhileReadingKeepsTheFileWithThePreservedSentence) {
    StudioState plain;
    plain.spaces.push_back(spaceWith("S", {boardNamed("B")}));
    writeDocument(plain);
    const std::string bytes = *disk();
    // The observer is static and would outlast the test. The destructor clears it even when an
    // exception leaves the loop early.
    struct ObserverReset {
        ~ObserverReset() { GlyphmereInputFile::setReadObserver(nullptr); }
    } reset;
    const struct {
        const char* label;
        std::function<void()> fault;
    } cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }},
        {"length_error", [] { throw std::length_error("basic_string::_M_create"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Throws from inside the read itself. The lambda refers to c, so it is removed right after
        // the store is opened and before the loop moves on.
        GlyphmereInputFile::setReadObserver([&](int, std::uint64_t) { c.fault(); });
        auto store = makeStore();
        GlyphmereInputFile::setReadObserver(nullptr);
        EXPECT_TRUE(store->readBlocked());
        // Both exception types end in the same sentence; the exception's own text does not reach
        // the user.
        EXPECT_EQ(store->error(), loadingPrefix + "The file could not be read into memory.");
        EXPECT_FALSE(store->addSpace("New"));
        EXPECT_EQ(disk(), bytes);
        EXPECT_FALSE(fs::exists(AtomicFile::backupPath(url)));
    }
}

// A file another program changed after the store read it is not written over: the save is
// refused with a sentence naming the file, the other program's bytes stay, and the store
// keeps its document as it was before the refused edit.
TEST_F(StudioStoreTest, AFileChangedBehindTheStoreIsNotWrittenOver) {
    // The two changes differ in what they leave to notice: the rename puts a different file at the
    // path, while the append keeps the same file and makes it longer.
    const struct {
        const char* label;
        std::function<void(const fs::path&)> change;
    } cases[] = {
        {"replaced by a rename",
         [](const fs::path& file) {
             const fs::path other = file.parent_path() / "other-writer";
             std::ofstream(other) << "{\"version\":1,\"spaces\":[]}";
             fs::rename(other, file);
         }},
        {"rewritten in place, longer",
         [](const fs::path& file) { std::ofstream(file, std::ios::app) << "\n\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from an empty folder, so no backup or changed file from the previous
        // one takes part.
        fs::remove_all(url.parent_path());
        StudioState plain;
        plain.spaces.push_back(spaceWith("S", {boardNamed("B")}));
        writeDocument(plain);
        auto store = makeStore();
        ASSERT_FALSE(store->readBlocked());
        c.change(url);
        // Read after the other program's change, because these are the bytes that have to survive
        // the refused save.
        const std::optional<std::string> theirs = disk();
        EXPECT_FALSE(store->addSpace("Mine"));
        EXPECT_EQ(store->error(), savingPrefix +
                                      "The file \"spaces.json\" was changed by another program since "
                                      "Glyphmere read it, so it was not replaced. Quit Glyphmere and "
                                      "open it again to see the file as it is now. \"spaces.json\" itself "
                                      "was left as it was.");
        // The new space was taken out again, leaving "S" alone.
        EXPECT_EQ(store->state().spaces.size(), 1u);
        EXPECT_EQ(disk(), theirs);
    }
    // A file that appeared after the store found none is a change too.
    fs::remove_all(url.parent_path());
    // Opened while neither the file nor its folder exists, so what the store remembers is that
    // there was no file.
    auto store = makeStore();
    fs::create_directories(url.parent_path());
    std::ofstream(url) << "{\"version\":1,\"spaces\":[]}";
    EXPECT_FALSE(store->addSpace("Mine"));
    EXPECT_EQ(disk(), "{\"version\":1,\"spaces\":[]}");
}

// Two programs on one file, each adding spaces from the store it opened, as two windows of
// the program would: a save over the other's newer file is refused, and the refused program
// opens the file again and adds its space there. Every space either reported as saved is in
// the file at the end.
TEST_F(StudioStoreTest, TwoProgramsRacingSavesLoseNothing) {
    fs::create_directories(url.parent_path());
    writeDocument(StudioState{});
    constexpr int spacesEach = 25;
    int ends[2];
    // Writers report through ends[1] and the parent reads from ends[0]. A space counts as reported
    // only once its name has gone through this pipe.
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    std::vector<pid_t> children;
    for (const char* writer : {"A", "B"}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            // Forked children share the parent's random state: B skips far ahead, so the two
            // never make the same id, as two programs would not.
            if (std::string(writer) == "B") {
                for (int skipped = 0; skipped < 100'000; ++skipped) makeUuid();
            }
            auto store = std::make_unique<StudioStore>(url);
            for (int i = 0; i < spacesEach; ++i) {
                // The newline separates reports in the pipe and is cut off again for the space's
                // name: "A-0\n" is sent, "A-0" is stored. Such short writes to a pipe are atomic,
                // so lines from the two writers do not mix.
                const std::string name = std::string(writer) + "-" + std::to_string(i) + "\n";
                int attempts = 0;
                while (!store->addSpace(name.substr(0, name.size() - 1))) {
                    // Only the refusal for a changed file is worth another try. Any other error,
                    // or more than 1,000 failed attempts for one space, ends the child with status
                    // 3.
                    if (++attempts > 1000 ||
                        store->error().find("open it again to see the file as it is now.") ==
                            std::string::npos) {
                        std::cerr << writer << ": " << store->error() << std::endl;
                        _exit(3);
                    }
                    // Trying again with the old store would be refused again, since it still
                    // remembers the file it read. A new one loads the other writer's spaces, and
                    // the next save then includes them.
                    store = std::make_unique<StudioStore>(url);  // the file as it is now
                }
                // Reached only after addSpace succeeded, so the parent hears of no space that the
                // store did not claim to have saved.
                if (::write(ends[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) _exit(2);
            }
            // _exit leaves the child at once, without running exit handlers or flushing stream
            // buffers copied from the parent, and without going on into the rest of the test.
            _exit(0);
        }
        children.push_back(child);
    }
    ::close(ends[1]);
    std::string reported;
    char buffer[512];
    for (;;) {
        pollfd ready{ends[0], POLLIN, 0};
        // The limit applies to each wait and starts anew with every report; it is not a limit for
        // the whole race.
        const int polled = poll(&ready, 1, 120'000);
        ASSERT_GT(polled, 0) << "the writers reported nothing for 120 s";
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        // Zero means that no write end is open any more. The parent has closed its own copy, so
        // this comes when both children have ended; with that copy left open, the loop would run
        // into the timeout.
        if (got <= 0) break;
        // One read may hold several lines or part of one, so the text is collected first and split
        // into lines later.
        reported.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    // Waiting comes after the pipe is drained, so no child can be stuck writing to a full pipe.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    std::set<std::string> saved;
    for (const DesignSpace& space : Json::parse(*disk()).get<StudioState>().spaces) saved.insert(space.name);
    std::set<std::string> expected;
    std::istringstream lines(reported);
    for (std::string line; std::getline(lines, line);) expected.insert(line);
    // A set drops duplicates, so reaching 2 * 25 = 50 means that both writers reported each of
    // their names.
    EXPECT_EQ(expected.size(), 2u * spacesEach);
    // Equality works in both directions: nothing reported is lost, and the file holds no space
    // that was not reported.
    EXPECT_EQ(saved, expected);
}

}  // namespace StudioStoreTests
