/*
 * Checks how a design space travels through a JSON file and back: `suggestedName` gives the file
 * name, `write` saves the space, and `read` either returns it under fresh ids or throws an
 * `Error`. The tests that touch the disk share a fixture that writes raw bytes into `folder` and
 * turns a refused import into its message, so tables of cases can compare plain strings. `read`
 * only returns a space; it joins a store when `importSpace` is called. The remaining tests work in
 * memory, on the wording and counts of `transferReport` and on how `namedApart` renames a copy and
 * cuts it to the longest permitted name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ImportedName.hpp"
#include "platform/Json.hpp"
#include "spaces/export/SpaceJsonTransfer.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace SpaceJsonTransferTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using glyphmere::test::boardNamed;
using glyphmere::test::spaceWith;
using glyphmere::test::StudioStoreTest;

namespace {

// A space with two typeboards, three canvases placed on the board, a selected canvas and a
// checkpoint.
DesignSpace sampleSpace() {
    TypeBoard first = boardNamed("Brand");
    first.directions.front().boardPosition = CanvasBoardPosition{40, 60};
    TypeDirection second = first.directions.front().copy("Poster");
    second.boardPosition = CanvasBoardPosition{900, 60};
    first.directions.push_back(second);
    // Selecting the second canvas rather than the front one lets a round trip reveal a selection
    // that fell back to the first canvas.
    first.selectedDirection = second.id;
    // The checkpoint holds the first canvas by value, with the id that canvas has now, so one id
    // stands both on the board and in the checkpoint.
    first.checkpoints = std::vector<DirectionCheckpoint>{{makeUuid(), Date{100}, first.directions.front()}};
    TypeBoard other = boardNamed("Docs");
    other.directions.front().boardPosition = CanvasBoardPosition{0, 0};
    return spaceWith("Brand work", {first, other});
}

struct SpaceJsonTransferTest : StudioStoreTest {
    // The stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before the path is returned. Reusing a name replaces the earlier content, which lets a loop
    // write each case to the same file.
    fs::path file(const std::string& name, const std::string& bytes) {
        fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Gives the description of the `Error` that `read` throws, or the marker "(imported)" when it
    // succeeds. An exception of another type is not caught here and fails the test.
    std::string importFailure(const fs::path& path) {
        try {
            SpaceJsonTransfer::read(path);
        } catch (const Error& failure) {
            return failure.description();
        }
        return "(imported)";
    }
};

TEST_F(SpaceJsonTransferTest, ImportingOneFileTwiceGivesTwoIndependentSpaces) {
    const DesignSpace original = sampleSpace();
    const fs::path path = folder / SpaceJsonTransfer::suggestedName(original);
    EXPECT_EQ(path.filename(), "Brand work.glyphmere.json");
    SpaceJsonTransfer::write(original, path);
    // Parsing the file directly, without `read`, shows that the export keeps the ids; the fresh
    // ones come from importing.
    EXPECT_EQ(Json::parse(*test::fileBytes(path)).get<DesignSpace>(), original);

    auto store = makeStore();
    // Holds the ids seen so far, beginning with those of the original: one space, two typeboards
    // and three canvases. An insertion that reports a duplicate means an import reused an id of
    // the original or of the earlier round.
    std::set<std::string> ids{original.id};
    for (const auto& b : original.boards) {
        ids.insert(b.id);
        for (const auto& d : b.directions) ids.insert(d.id);
    }
    for (int round = 0; round < 2; ++round) {
        const DesignSpace imported = SpaceJsonTransfer::read(path);
        // This has to stop the test on a mismatch, because the loop below indexes the original's
        // typeboards by the same position.
        ASSERT_EQ(imported.boards.size(), original.boards.size());
        EXPECT_TRUE(ids.insert(imported.id).second);
        // Under the ids it was exported with, the import is the exported space whole: canvases
        // where they stood, the selected canvas, checkpoints as stored.
        DesignSpace named = imported;
        // The original ids go into a copy, since `imported` must keep its own for the store
        // further down.
        named.id = original.id;
        for (std::size_t b = 0; b < named.boards.size(); ++b) {
            TypeBoard& board = named.boards[b];
            const TypeBoard& source = original.boards[b];
            EXPECT_TRUE(ids.insert(board.id).second);
            board.id = source.id;
            ASSERT_EQ(board.directions.size(), source.directions.size());
            for (std::size_t d = 0; d < board.directions.size(); ++d) {
                TypeDirection& canvas = board.directions[d];
                EXPECT_TRUE(ids.insert(canvas.id).second);
                // The selection is matched by the canvas's fresh id, so it must be translated
                // before the next line overwrites that id.
                if (board.selectedDirection == canvas.id) board.selectedDirection = source.directions[d].id;
                canvas.id = source.directions[d].id;
            }
        }
        // Comparing the text first makes a failure show both documents, where the equality below
        // only reports false. Ids inside checkpoints were not translated, so they must have come
        // through the import unchanged.
        EXPECT_EQ(Json(named).dump(), Json(original).dump());
        EXPECT_TRUE(named == original);
        ASSERT_TRUE(store->importSpace(imported));
        EXPECT_EQ(store->focusedSpace(), imported.id);
    }
    // Both imports remain side by side; the second does not replace the first.
    EXPECT_EQ(store->state().spaces.size(), 2u);
    EXPECT_EQ(store->error(), "");
}

TEST_F(SpaceJsonTransferTest, RefusedFilesNameTheirReasonAndLeaveTheStoreAlone) {
    DesignSpace emptyBoard = sampleSpace();
    emptyBoard.boards.back().directions.clear();
    Json missingName = Json(sampleSpace());
    missingName.erase("name");
    fs::create_directory(folder / "folder.json");
    const fs::path target = file("target.json", Json(sampleSpace()).dump());
    // The link points to a complete export, so its refusal can only come from its being a link,
    // not from what it leads to.
    fs::create_symlink(target, folder / "link.json");

    const std::string prefix = SpaceJsonTransfer::importPrefix;
    struct Case {
        const char* what;
        fs::path path;
        std::string expected;  // the whole message, or its start when it ends in "…"
    };
    const Case cases[] = {
        {"not JSON", file("text.json", "hello"), prefix},
        {"missing key", file("missing.json", missingName.dump()), prefix},
        {"a typeboard without canvases", file("empty.json", Json(emptyBoard).dump()),
         prefix + "The file couldn\u2019t be opened because it isn\u2019t in the correct format."},
        {"symbolic link", folder / "link.json",
         prefix + "Choose a regular file. Symbolic links and special files are not supported."},
        {"folder", folder / "folder.json",
         prefix + "Choose a regular file. Symbolic links and special files are not supported."},
    };
    auto store = makeStore();
    for (const Case& c : cases) {
        const std::string message = importFailure(c.path);
        EXPECT_TRUE(message.starts_with(c.expected)) << c.what << ": " << message;
        // Where only the prefix is expected, the wording of the reason is left open, but some
        // reason must follow it.
        if (c.expected == prefix) {
            EXPECT_GT(message.size(), prefix.size()) << c.what;
        }
    }
    EXPECT_TRUE(store->state().spaces.empty());
    EXPECT_FALSE(store->savedAt());

    // A space without typeboards is fine.
    const DesignSpace empty = SpaceJsonTransfer::read(file("none.json", Json(spaceWith("None", {})).dump()));
    // An empty list of typeboards is accepted, while a typeboard with an empty list of canvases is
    // refused above.
    EXPECT_TRUE(empty.boards.empty());
}

TEST_F(SpaceJsonTransferTest, NamesTooLongOrWithControlCharactersAreRefusedByTheirField) {
    const std::string prefix = SpaceJsonTransfer::importPrefix;
    const std::string control = " name holds a control character (of them only tab and newline are allowed).";
    const std::string longer = " name is longer than 1,000 characters.";
    // Accepting this name shows that the limit counts characters, not bytes. One more letter makes
    // 1,001 characters and is refused.
    const std::string thousand = std::string(998, 'a') + "\u00E9\u00E9";  // 1,000 characters, 1,002 bytes
    using Edit = std::function<void(DesignSpace&)>;
    struct Case {
        const char* what;
        Edit edit;
        std::string expected;  // empty: imported
    };
    // Each edit spoils a single name, so the message must point to that field. The NUL case passes
    // its length of 6, because a plain literal would end after "Br".
    const Case cases[] = {
        {"a NUL in the typeboard name", [](DesignSpace& s) { s.boards[0].name = std::string("Br\0and", 6); },
         prefix + "The typeboard" + control},
        {"an escape in the space name", [](DesignSpace& s) { s.name = "Brand\x1B[2J"; },
         prefix + "The space" + control},
        {"DEL in a canvas name", [](DesignSpace& s) { s.boards[1].directions[0].name = "Canvas\x7F"; },
         prefix + "The canvas" + control},
        {"a C1 control in a checkpoint's canvas name",
         [](DesignSpace& s) { s.boards[0].checkpoints->front().direction.name = "Old\u0085"; },
         prefix + "The checkpoint's canvas" + control},
        {"10,000 characters in the typeboard name",
         [](DesignSpace& s) { s.boards[0].name = std::string(10'000, 'x'); },
         prefix + "The typeboard" + longer},
        {"1,001 characters in a canvas name",
         [&](DesignSpace& s) { s.boards[0].directions[0].name = thousand + "b"; },
         prefix + "The canvas" + longer},
        {"1,000 characters, tab and newline",
         [&](DesignSpace& s) {
             s.name = thousand;
             s.boards[0].name = "Brand\tone\ntwo";
         },
         ""},
    };
    for (const Case& c : cases) {
        DesignSpace space = sampleSpace();
        c.edit(space);
        const fs::path path = file("names.json", Json(space).dump());
        // The whole message is compared here, so the field, the rule and the punctuation all
        // count.
        EXPECT_EQ(importFailure(path), c.expected.empty() ? "(imported)" : c.expected) << c.what;
    }
}

TEST_F(SpaceJsonTransferTest, ReadsExactlyTheLimitAndRefusesOneByteMore) {
    // Sparse files: the limit is read (and then fails to decode); one byte more is refused.
    const fs::path path = folder / "big.json";
    for (std::int64_t size : {SpaceJsonTransfer::maximumBytes, SpaceJsonTransfer::maximumBytes + 1}) {
        { std::ofstream(path, std::ios::binary | std::ios::trunc) << "{"; }
        // Growing the file fills it with zero bytes after the "{", which is not valid JSON. The
        // stream above sits in its own block so that it is closed before the size changes.
        fs::resize_file(path, static_cast<std::uintmax_t>(size));
        const std::string message = importFailure(path);
        const std::string tooLarge =
            std::string(SpaceJsonTransfer::importPrefix) + "The file is too large to be read.";
        // At the limit the import must still fail, but for its content: the message carries the
        // prefix without being the one about size.
        if (size == SpaceJsonTransfer::maximumBytes) {
            EXPECT_NE(message, tooLarge);
            EXPECT_TRUE(message.starts_with(SpaceJsonTransfer::importPrefix)) << message;
        } else {
            EXPECT_EQ(message, tooLarge);
        }
    }
}

TEST(SpaceJsonTransferReport, ScopeCountsEveryCanvasWithPluralWords) {
    TypeBoard two = boardNamed("Two");
    two.directions.push_back(two.directions.front().copy("Second"));
    TypeBoard three = boardNamed("Three");
    for (const char* name : {"Second", "Third"})
        three.directions.push_back(three.directions.front().copy(name));
    struct Case {
        DesignSpace space;
        std::string scope;
        std::size_t canvases;
    };
    // Zero takes the plural and one the singular. The last case adds the canvases of both
    // typeboards, 2 + 3 = 5.
    const Case cases[] = {
        {spaceWith("Empty", {}), "Space \u201CEmpty\u201D with 0 typeboards and 0 canvases", 0},
        {spaceWith("One", {boardNamed("A")}), "Space \u201COne\u201D with 1 typeboard and 1 canvas", 1},
        {spaceWith("Zirazav Ozozav", {two, three}),
         "Space \u201CMy projects\u201D with 2 typeboards and 5 canvases", 5},
    };
    for (const Case& c : cases) {
        const StudioTransferReport report =
            SpaceJsonTransfer::transferReport(StudioTransferReport::Format::spaceJSON, c.space, {});
        EXPECT_EQ(report.scope, c.scope);
        // The report lists one entry per canvas across the typeboards, so its length must agree
        // with the count in the sentence.
        EXPECT_EQ(report.directions.size(), c.canvases) << c.scope;
        EXPECT_EQ(report.format, StudioTransferReport::Format::spaceJSON);
    }
}

TEST(SpaceJsonTransferNames, AnImportedCopyIsNamedApartFromTheSpacesItJoins) {
    const std::vector<DesignSpace> existing = {spaceWith("Brand", {}), spaceWith("Brand copy", {}),
                                               spaceWith("Zirazav Ozozav", {})};
    // The suffix is added until the name is free: "Brand" is taken, so is "Brand copy", which
    // leaves "Brand copy copy". A name without a clash, such as "Other", stays as it is.
    const struct {
        const char* name;
        const char* named;
    } cases[] = {
        {"Brand", "Brand copy copy"},
        {"Brand copy", "Brand copy copy"},
        {"Zirazav Ozozav", "My projects copy"},
        {"My projects", "My projects copy"},
        {"Other", "Other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpaceJsonTransfer::namedApart(spaceWith(c.name, {}), existing).name, c.named) << c.name;
    }
    // A space never stands apart from itself.
    EXPECT_EQ(SpaceJsonTransfer::namedApart(existing[0], existing).name, "Brand");
}

TEST(SpaceJsonTransferNames, ACopyOfALongNameIsCutShortToStayWithinTheLongestName) {
    std::string accented;
    for (int i = 0; i < 998; ++i) accented += "\u00E9";  // two bytes each
    const std::string longest(SpaceJsonTransfer::maximumNameLength, 'W');
    // " copy" takes 5 of the 1,000 characters, leaving 995 for the old name. The accented name has
    // 998 characters, so 3 are dropped, and the cut at 2 * 995 = 1,990 bytes falls between
    // characters. A name of exactly 995 fits with its suffix and is not shortened.
    const struct {
        std::string name;
        std::string named;
        bool shortened;
    } cases[] = {
        {longest, std::string(995, 'W') + " copy", true},
        {accented, accented.substr(0, 2 * 995) + " copy", true},
        {std::string(995, 'W'), std::string(995, 'W') + " copy", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check passes only if `namedApart`
        // sets the flag in both directions.
        bool shortened = !c.shortened;
        const DesignSpace copy =
            SpaceJsonTransfer::namedApart(spaceWith(c.name, {}), {spaceWith(c.name, {})}, &shortened);
        EXPECT_EQ(copy.name, c.named) << c.name.size();
        EXPECT_EQ(shortened, c.shortened) << c.name.size();
        // The new name must satisfy the rule for imported names, or the copy could not be imported
        // again after an export.
        EXPECT_NO_THROW(ImportedName::check(copy.name, "space"));
    }
}

TEST_F(SpaceJsonTransferTest, HostileSpaceNamesAreWrittenInsideTheChosenFolder) {
    const fs::path out = folder / "out";
    fs::create_directory(out);
    // The names include path separators, a parent reference, a NUL and a length beyond the limit;
    // `suggestedName` must turn each into a single file name that can be written.
    for (const std::string& name : {std::string("../x"), std::string("/"), std::string("a\0b", 3),
                                    std::string(10'000, 'n'), std::string("..")}) {
        DesignSpace space = spaceWith(name, {boardNamed("A")});
        const std::string suggested = SpaceJsonTransfer::suggestedName(space);
        SpaceJsonTransfer::write(space, out / suggested);
        // A NUL and 10,000 characters are written, but an import refuses them.
        if (name.find('\0') != std::string::npos || name.size() > SpaceJsonTransfer::maximumNameLength)
            EXPECT_THROW(SpaceJsonTransfer::read(out / suggested), Error) << name.size();
        else
            EXPECT_EQ(SpaceJsonTransfer::read(out / suggested).name, name);
    }
    // Walking the subfolders as well shows that no name created a directory. Five files for five
    // names also means that none overwrote another.
    std::size_t written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        EXPECT_EQ(entry.path().parent_path(), out);
        ++written;
    }
    EXPECT_EQ(written, 5u);
    // A name such as "../x" used as a path would land here, next to "out".
    std::size_t beside = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++beside;
    EXPECT_EQ(beside, 1u);  // only "out"
}

}  // namespace

}  // namespace SpaceJsonTransferTests
