/*
 * Sends sample studio records through JSON and back, from the whole state down to a single board
 * and an imported canvas, and requires equal values.
 */
#include <gtest/gtest.h>

#include "spaces/SpacesFixtures.hpp"

using namespace glyphmere;

TEST(SpacesDocumentCoding, EveryRecordRoundTripsToAnEqualValue) {
    const StudioState state = test::sampleState();
    // The problem is dereferenced only on failure, when the optional holds one.
    ASSERT_FALSE(state.validityProblem()) << *state.validityProblem();
    EXPECT_EQ(test::roundTrip(state), state);
    EXPECT_EQ(test::roundTrip(state.spaces[0]), state.spaces[0]);
    EXPECT_EQ(test::roundTrip(state.spaces[0].boards[0]), state.spaces[0].boards[0]);
    const TypeDirection canvas = test::fullImportedCanvas();
    EXPECT_EQ(test::roundTrip(canvas), canvas);
    // Writing the decoded value gives the same text again.
    const std::string text = Json(state).dump();
    // Comparing text also notices differences that operator== might not look at.
    EXPECT_EQ(Json(Json::parse(text).get<StudioState>()).dump(), text);
}
