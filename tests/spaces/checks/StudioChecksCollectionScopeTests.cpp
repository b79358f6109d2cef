/*
 * Checks the rows that compare the fonts collected for a canvas, a board, a client board and a
 * whole project, along with the label and Markdown that go with them. One set of passing values
 * feeds the fault test, which changes one value at a time and expects the matching row to throw.
 * The other tests run the real group on seeded fixtures. There the summary canvases are seeded
 * first and the main fixture store is opened next, and only then does the group find its client
 * typeboard; without that second step it must stop with a named error.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "library/catalog/Family.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksCollectionScope.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "support/StudioChecksRowFaults.hpp"
#include "support/StudioChecksSummaryCanvases.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere::StudioChecks {
namespace StudioChecksCollectionScopeTests {

using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

CollectionScopeValues scopeHolding(int) {
    CollectionScopeValues v;
    v.buttonLabel = true;
    v.canvasScope = v.summaryFonts = {"Courier", "Georgia", "Helvetica", "Menlo-Regular"};
    v.boardScope = v.canvasScope;
    v.clientBoardScope = {"Georgia", "Helvetica", "Lato-Regular"};
    // The union of the board and client scopes: four names plus three, less the shared Georgia and
    // Helvetica, makes five. Lato-Regular comes from the client board alone, so erasing it shows
    // whether that board was counted.
    v.projectScope = {"Courier", "Georgia", "Helvetica", "Lato-Regular", "Menlo-Regular"};
    // The font name contains a backtick, so its code span needs a fence of two; with one, the span
    // would end after "Font". The asterisks in the title are escaped so that they stay text inside
    // the bold.
    v.markdown = "**A \\*test\\***\n- ``Font`Name``\n";
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(CollectionScope) {
    using V = CollectionScopeValues;
    expectEveryRowCanFail<V>(collectionScopeRows(), scopeHolding,
                             {
                                 {444, [](V& v) { v.buttonLabel = false; }},
                                 {446, [](V& v) { v.canvasScope.insert("Inter-Regular"); }},  // an extra name
                                 {447, [](V& v) { v.boardScope.erase("Courier"); }},  // only the last canvas
                                 {448, [](V& v) { v.projectScope.erase("Lato-Regular"); }},
                                 {451, [](V& v) { v.markdown = "**A *test***\n- `Font`Name`\n"; }},
                             },
                             covered);
    // The opposite direction for the scope rows: a name missing where the first list added one,
    // and the reverse. Together they show that the sets must be equal and not merely contain one
    // another.
    const std::vector<std::pair<int, std::function<void(V&)>>> terms = {
        {446, [](V& v) { v.canvasScope.erase("Menlo-Regular"); }},
        {447, [](V& v) { v.boardScope.erase("Helvetica"); }},
        {448, [](V& v) { v.projectScope.insert("Inter-Regular"); }},
        {451, [](V& v) { v.markdown = "**A \\*test\\***\n- `Font`Name`\n"; }},  // fence too short
    };
    for (const auto& [number, fault] : terms) {
        V broken = scopeHolding(number);
        fault(broken);
        EXPECT_THROW(collectionScopeRows().check(number, broken), Error) << number;
    }
}

TEST(StudioChecksCollectionScope, PassesOnTheSummaryCanvasAndTheClientTypeboard) {
    test::TemporaryHome home;
    std::ostringstream out;
    const std::vector<Family> none;  // the run keeps a reference
    StudioChecks::Run run(none, out);
    testsupport::seedSummaryCanvases(run.carried());
    openMainFixtureStore(run);
    // A copy and not a reference, so that the comparison after the group shows whether the group
    // changed the carried board.
    const TypeBoard client = *run.carried().clientBoard;
    EXPECT_NO_THROW(collectionScopeGroup(run));
    EXPECT_EQ(run.carried().clientBoard, client);
}

TEST(StudioChecksCollectionScope, WithoutTheClientTypeboardTheGroupStops) {
    test::TemporaryHome home;
    std::ostringstream out;
    const std::vector<Family> none;  // the run keeps a reference
    StudioChecks::Run run(none, out);
    // The canvases are seeded but the store is not opened, so the client typeboard is the one
    // thing absent and the error text can be pinned exactly.
    testsupport::seedSummaryCanvases(run.carried());
    try {
        collectionScopeGroup(run);
        ADD_FAILURE() << "the group ran without the client typeboard";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), "The catalogue has no client typeboard.");
    }
}

}  // namespace StudioChecksCollectionScopeTests

}  // namespace glyphmere::StudioChecks
