/*
 * Checks how contours travel between glyphs as JSON text on a pasteboard. The payload codec is
 * tested first by itself, for round trips, refusals and the size limit, then through the editor's
 * copyPaths and pastePaths. Copying encodes whole contours; pasting decodes them, gives them new
 * ids, adds them under the editor's usual limits and selects them. The pasteboard answers a read
 * through a callback, so a paste may finish later than the call, or after the editor has gone.
 */
#include <memory>

#include <gtest/gtest.h>

#include "letterform/editing/VectorEditorFixtures.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/editing/VuveZirVectorPasteboard.hpp"
#include "platform/Json.hpp"

namespace VuveZirVectorPasteboardTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Expected when the pasteboard is empty or its text does not decode; a payload that decodes but
// breaks the editor's limits gives the gate message instead.
const char* pasteMessage = "Copy vector contours from a Dizivadevu Vodazi glyph first.";

// A pasteboard that holds its answer until told to give it, as a system clipboard does.
class LaterPasteboard : public VuveZirVectorPasteboard {
public:
    void write(const std::string& bytes) override { contents = bytes; }
    // Holds one callback; a second read before the answer would replace the first.
    void read(std::function<void(std::optional<std::string>)> done) override { pending = std::move(done); }
    // The callback is moved out before it runs, so a second answer cannot repeat a paste. A read
    // must come first: calling an empty std::function throws std::bad_function_call.
    void answer() { std::exchange(pending, nullptr)(contents); }
    std::optional<std::string> contents;
    std::function<void(std::optional<std::string>)> pending;
};

struct PasteFixture : EditorFixture {
    explicit PasteFixture(VuveZirGlyph glyph) : EditorFixture(std::move(glyph)) {
        // board already exists here, because default member initialisers run before the
        // constructor body. Fixture and editor share it, so a test can look at what was written.
        editor.setPasteboard(board);
    }
    std::shared_ptr<VuveZirMemoryPasteboard> board = std::make_shared<VuveZirMemoryPasteboard>();
};

// Starts from the encoding of one valid closed rectangle and lets the caller alter the parsed
// JSON. Each refusal case thus differs from an accepted payload by its own change.
std::string payloadWith(const std::function<void(Json&)>& change) {
    Json json =
        Json::parse(VuveZirVectorPayload::encode({VuveZirVectorMath::rectangle({0.1, 0.1, 0.3, 0.3}, true)}));
    change(json);
    return json.dump();
}

}  // namespace

TEST(VuveZirVectorPasteboard, PayloadKeysAndRoundTrip) {
    // Values such as 0.123456789012345 and 1/3 need their full double precision in the text,
    // because the decoded path is compared for exact equality.
    VuveZirVectorPath path = cornerPath({pt(0.1, 0.2), pt(0.3, 0.4), pt(0.123456789012345, 0.7)});
    path.nodes[1].outgoing = pt(1.0 / 3.0, -1.5);
    path.nodes[2].point.pressure = 0.5;
    const std::string bytes = VuveZirVectorPayload::encode({path});
    EXPECT_EQ(bytes.find(' '), std::string::npos);
    const Json json = Json::parse(bytes);
    ASSERT_TRUE(json.is_array());
    const Json& first = json[0]["nodes"][0];
    EXPECT_FALSE(first.contains("incoming"));
    EXPECT_FALSE(first.contains("outgoing"));
    // The first node was given no pressure, so its point carries two entries; absent handles are
    // likewise left out instead of being written as null.
    EXPECT_EQ(first["point"].size(), 2u);
    EXPECT_TRUE(json[0]["nodes"][1].contains("outgoing"));
    const auto decoded = VuveZirVectorPayload::decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, std::vector<VuveZirVectorPath>{path});
}

// Unknown keys and a null handle are tolerated, missing required keys, ids that are not UUIDs and
// points out of range are not. An empty array is valid, which the paste test relies on.
TEST(VuveZirVectorPasteboard, PayloadRefusals) {
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"valid", payloadWith([](Json&) {}), true},
        {"extra keys", payloadWith([](Json& j) {
             j[0]["colour"] = "red";
             j[0]["nodes"][0]["extra"] = 1;
         }),
         true},
        {"null handle", payloadWith([](Json& j) { j[0]["nodes"][0]["incoming"] = nullptr; }), true},
        {"empty array", "[]", true},
        {"no smooth", payloadWith([](Json& j) { j[0]["nodes"][0].erase("smooth"); }), false},
        {"no closed", payloadWith([](Json& j) { j[0].erase("closed"); }), false},
        {"non-UUID id", payloadWith([](Json& j) { j[0]["id"] = "contour-1"; }), false},
        {"non-UUID node id", payloadWith([](Json& j) { j[0]["nodes"][1]["id"] = "1"; }), false},
        {"point outside", payloadWith([](Json& j) { j[0]["nodes"][2]["point"]["x"] = 1.2; }), false},
        {"closed of two", payloadWith([](Json& j) {
             // Erased from the back so that the first removal does not shift the second index; two
             // of four nodes remain.
             j[0]["nodes"].erase(3);
             j[0]["nodes"].erase(2);
         }),
         false},
        {"one bad contour", payloadWith([](Json& j) {
             // The first contour stays valid and only the copy gets x = 1.2: one bad contour
             // refuses the whole payload, not just itself.
             j.push_back(j[0]);
             j[1]["nodes"][0]["point"]["x"] = 1.2;
         }),
         false},
        {"not an array", payloadWith([](Json& j) { j = j[0]; }), false},
        {"text", "hello", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VuveZirVectorPayload::decode(c.bytes).has_value(), c.accepted) << c.name;
}

TEST(VuveZirVectorPasteboard, SizeLimitBeforeDecoding) {
    const std::string payload = payloadWith([](Json&) {});
    // Trailing spaces are legal JSON whitespace, so only the size changes. The limit is exclusive:
    // 7,999,999 bytes pass, 8,000,000 do not. size must not be below the payload's own length, or
    // the unsigned subtraction wraps.
    auto padded = [&](std::size_t size) { return payload + std::string(size - payload.size(), ' '); };
    EXPECT_TRUE(VuveZirVectorPayload::decode(padded(7'999'999)));
    EXPECT_FALSE(VuveZirVectorPayload::decode(padded(8'000'000)));
}

TEST(VuveZirVectorPasteboard, CopyTakesWholeSelectedContours) {
    PasteFixture f(ringGlyph());
    f.editor.copyPaths();  // nothing selected: nothing written
    EXPECT_FALSE(f.board->contents());
    // One node is enough: the copy holds all of contour 0, ids included, since new ids are given
    // on pasting.
    f.select({{0, 2}});
    f.editor.copyPaths();
    EXPECT_EQ(f.editor.message(), "Copied 1 contours. Paste into any glyph.");
    const auto copied = VuveZirVectorPayload::decode(*f.board->contents());
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->size(), 1u);
    EXPECT_EQ((*copied)[0], f.contour(0));
    EXPECT_EQ(f.commits, 0);
}

TEST(VuveZirVectorPasteboard, PastingTwiceGivesNewIdsEachTime) {
    PasteFixture f(ringGlyph());
    f.selectContour(1);
    f.editor.copyPaths();
    // Replaces the message left by copying, so the later check shows that a successful paste sets
    // none.
    f.editor.setMessage("before");
    f.editor.pastePaths();
    f.editor.pastePaths();
    ASSERT_EQ(f.editor.paths().size(), 4u);
    EXPECT_EQ(f.commits, 2);
    EXPECT_EQ(f.editor.message(), "before");
    std::set<std::string> ids;
    // Contours 1 to 3 are the source and its two pastes. Each has 1 contour id and 4 node ids, so
    // 15 distinct values mean that no id was reused, while points and handles stay equal.
    for (int c = 1; c < 4; ++c) {
        ids.insert(f.contour(c).id);
        for (std::size_t i = 0; i < 4; ++i) {
            ids.insert(f.contour(c).nodes[i].id);
            EXPECT_EQ(f.contour(c).nodes[i].point, f.contour(1).nodes[i].point);
            EXPECT_EQ(f.contour(c).nodes[i].outgoing, f.contour(1).nodes[i].outgoing);
        }
    }
    EXPECT_EQ(ids.size(), 15u);
    // The second paste replaces the selection with its own nodes instead of adding to it.
    VuveZirVectorEditor::NodeIds last;
    for (const auto& node : f.contour(3).nodes) last.insert(node.id);
    EXPECT_EQ(f.editor.selection(), last);
}

TEST(VuveZirVectorPasteboard, PasteRefusals) {
    for (const std::optional<std::string>& contents :
         {std::optional<std::string>(), std::optional<std::string>("plain text"),
          std::optional<std::string>(payloadWith([](Json& j) { j[0].erase("closed"); }))}) {
        PasteFixture f(ringGlyph());
        if (contents) f.board->write(*contents);
        const VuveZirGlyph before = f.editor.glyph();
        f.editor.pastePaths();
        EXPECT_EQ(f.editor.message(), pasteMessage);
        EXPECT_EQ(f.editor.glyph(), before);
        EXPECT_EQ(f.board->contents(), contents);
    }
    std::vector<VuveZirVectorPath> full;
    // The glyph already holds the limit of 256 contours, so a valid payload of one more is refused
    // by the gate and leaves the selection empty.
    for (int i = 0; i < 256; ++i) full.push_back(cornerPath({pt(0.5, 0.5)}, false));
    PasteFixture f(contourGlyph(full));
    f.board->write(payloadWith([](Json&) {}));
    f.editor.pastePaths();
    EXPECT_EQ(f.editor.message(), VuveZirVectorEditor::gateLimitMessage);
    EXPECT_TRUE(f.editor.selection().empty());

    PasteFixture empty(ringGlyph());
    // Decodes to no contours at all: nothing to commit, but not a wrong pasteboard either.
    empty.board->write("[]");
    empty.editor.pastePaths();
    EXPECT_EQ(empty.commits, 0);
    EXPECT_NE(empty.editor.message(), pasteMessage);
}

TEST(VuveZirVectorPasteboard, ALaterAnswerRunsThePasteRulesThen) {
    auto board = std::make_shared<LaterPasteboard>();
    board->write(payloadWith([](Json&) {}));
    {
        EditorFixture f(ringGlyph());
        f.editor.setPasteboard(board);
        f.editor.pastePaths();
        // pastePaths has returned but the answer is still held, so the ring has its 2 contours;
        // the third arrives within answer().
        EXPECT_EQ(f.editor.paths().size(), 2u);
        board->answer();
        EXPECT_EQ(f.editor.paths().size(), 3u);
        EXPECT_EQ(f.commits, 1);
    }
    {
        // Owned by pointer so that it can be destroyed between the read and the answer. The test
        // keeps its own share of the board, which therefore outlives the editor together with the
        // pending callback.
        auto editor = std::make_unique<VuveZirVectorEditor>(ringGlyph(), VuveZirMetrics{});
        editor->setPasteboard(board);
        editor->pastePaths();
        editor.reset();
        board->answer();  // the editor is gone: nothing to do, nothing touched
    }
}

}  // namespace VuveZirVectorPasteboardTests
