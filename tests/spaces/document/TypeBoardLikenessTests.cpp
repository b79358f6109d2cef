/*
 * Checks sameButIdentities, which compares two type boards while ignoring their ids and returns
 * the pairing of ids, or nothing if the boards differ otherwise. The tests copy a two-canvas
 * board, give the copy fresh ids and then either expect the full pairing or make one change that
 * must break it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/TypeBoardLikeness.hpp"

namespace TypeBoardLikenessTests {

using namespace glyphmere;

namespace {

// A board of two canvases, the second selected, with its sizes changed.
TypeBoard twoCanvases() {
    TypeBoard board = TypeBoard::make();
    board.name = "Board 200";
    board.directions.push_back(TypeDirection::make("Canvas 2"));
    // The selection refers to a canvas by id, so the same id stands in two places of the written
    // board and has to be renewed in both.
    board.selectedDirection = board.directions[1].id;
    return board;
}

// The same board with every id replaced by a fresh one wherever it is used.
TypeBoard withFreshIds(const TypeBoard& board) {
    // Ids are replaced in the written text and not in the record, so references to an id change
    // along with the id itself.
    std::string text = Json(board).dump();
    // A std::function, because the lambda has to call itself. It walks an unchanged JSON copy to
    // find the ids while the replacements go into the text.
    std::function<void(const Json&)> renew = [&](const Json& json) {
        if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (it.key() == "id" && it->is_string()) {
                    const std::string id = it->get<std::string>(), fresh = makeUuid();
                    // The search goes on from the start of the fresh id, which differs from the
                    // old one, so the loop ends when no old id is left.
                    for (std::size_t at = text.find(id); at != std::string::npos; at = text.find(id, at))
                        text.replace(at, id.size(), fresh);
                }
                renew(*it);
            }
        } else if (json.is_array()) {
            for (const Json& element : json) renew(element);
        }
    };
    renew(Json(board));
    return Json::parse(text).get<TypeBoard>();
}

}  // namespace

TEST(TypeBoardLikeness, PairsTheIdsOfBoardsThatDifferOnlyInThem) {
    const TypeBoard from = twoCanvases();
    TypeBoard to = withFreshIds(from);
    // The name of the board itself must not count as a difference, whereas the name of a canvas
    // does in the test below.
    to.name = "Typeboard 201";
    // Makes sure the ids really changed; otherwise the pairs below would only map each id to
    // itself.
    ASSERT_NE(to.id, from.id);
    const auto pairs = sameButIdentities(from, to);
    ASSERT_TRUE(pairs.has_value());
    EXPECT_EQ(pairs->at(from.id), to.id);
    EXPECT_EQ(pairs->at(from.directions[0].id), to.directions[0].id);
    EXPECT_EQ(pairs->at(from.directions[1].id), to.directions[1].id);
    EXPECT_TRUE(sameButIdentities(TypeBoard::make(), TypeBoard::make()).has_value());
    EXPECT_TRUE(sameButIdentities(from, from).has_value());
}

// Each case makes one change to a freshly renewed copy, so a refusal can only be due to that
// change. The last one needs the pairing to be one to one: two ids of the first board must not
// both pair with the same id.
TEST(TypeBoardLikeness, AnyOtherDifferenceIsOne) {
    const TypeBoard from = twoCanvases();
    const struct {
        const char* what;
        std::function<void(TypeBoard&)> change;
    } cases[] = {
        {"a canvas's name", [](TypeBoard& b) { b.directions[1].name = "Canvas 3"; }},
        {"a style's size", [](TypeBoard& b) { b.directions[0].styles.begin()->second.size += 1; }},
        {"another canvas selected", [](TypeBoard& b) { b.selectedDirection = b.directions[0].id; }},
        {"a canvas fewer", [](TypeBoard& b) { b.directions.pop_back(); }},
        {"a candidate font", [](TypeBoard& b) { b.candidates.push_back("Inter-Regular"); }},
        // Two ids of one board standing for one of the other.
        {"two canvases of one id", [](TypeBoard& b) { b.directions[1].id = b.directions[0].id; }},
    };
    for (const auto& c : cases) {
        TypeBoard to = withFreshIds(from);
        c.change(to);
        EXPECT_FALSE(sameButIdentities(from, to).has_value()) << c.what;
    }
}

}  // namespace TypeBoardLikenessTests
