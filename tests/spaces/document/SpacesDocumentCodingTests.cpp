/*
 * Checks that Spaces records survive being written as JSON and read back, and that values which
 * must not be stored are refused on writing. Round trips go through test::roundTrip and compare
 * whole records with ==, so a field missing from the coding shows up as a difference if the sample
 * gives it a value other than its default. Refusals are checked by message, as the message names
 * the key at fault.
 */
#include <gtest/gtest.h>

#include "support/SpacesFixtures.hpp"

namespace SpacesDocumentCodingTests {

using namespace glyphmere;

TEST(SpacesDocumentCoding, EveryRecordRoundTripsToAnEqualValue) {
    const StudioState state = test::sampleState();
    ASSERT_FALSE(state.validityProblem()) << *state.validityProblem();
    EXPECT_EQ(test::roundTrip(state), state);
    EXPECT_EQ(test::roundTrip(state.spaces[0]), state.spaces[0]);
    EXPECT_EQ(test::roundTrip(state.spaces[0].boards[0]), state.spaces[0].boards[0]);
    const TypeDirection canvas = test::fullImportedCanvas();
    EXPECT_EQ(test::roundTrip(canvas), canvas);
    // Writing the decoded value gives the same text again.
    const std::string text = Json(state).dump();
    // Comparing the text as well catches a difference that == on the records might not see.
    EXPECT_EQ(Json(Json::parse(text).get<StudioState>()).dump(), text);
}

namespace {

// Decodes the text, encodes and decodes again, and compares the two values.
template <class T>
void expectStable(const char* text) {
    // The decoded value is compared with its own round trip and not with the text, so a number may
    // be spelled differently when written, as 1e5 may be.
    T first = Json::parse(text).get<T>();
    EXPECT_EQ(test::roundTrip(first), first) << text;
}

}  // namespace

TEST(SpacesDocumentCoding, StoredExamplesOfEachRecordAreStable) {
    expectStable<CanvasTextPosition>(R"({"x": -20.5, "y": 100000})");
    expectStable<CanvasBoardPosition>(R"({"x": 0, "y": 1e5})");
    expectStable<LayoutBlock>(R"({"id": "block-0", "role": "UI label"})");
    expectStable<TypeStyle>(R"({"fontName": "Inter", "size": 18, "leading": 1.35, "tracking": -0.5,
        "axes": {"2003265652": 650, "2003072104": 87.5}, "features": {"kern": 0, "ss01": 1},
        "text": "Aa", "alignment": "Center", "kerning": true, "casing": "lowercase", "underline": false})");
    expectStable<ImportedLayer>(R"({"id": "L1", "name": "Title", "x": 1, "y": 2, "width": 3, "height": 4,
        "color": "FFFFFF", "opacity": 0.5, "radius": 0, "strokeColor": "000000", "strokeWidth": 1,
        "strokeOpacity": 1, "artworkInFront": false})");
    expectStable<ImportedLayout>(R"({"width": 1440, "height": 1024, "layers": []})");
    // The canvas is written from TypeDirection::make(), so this example follows the record when it
    // gains a key. The joined string is a temporary that lives until the call returns, which keeps
    // c_str() valid.
    expectStable<DirectionCheckpoint>(
        (R"({"id": "8C1D2E3F-0000-4000-8000-000000000001", "date": 787363200.125, "direction": )" +
         Json(TypeDirection::make()).dump() + "}")
            .c_str());
    expectStable<DesignSpace>(R"({"id": "5B0C7A1E-9D3F-4A55-8E21-0C6F4B7D9A10", "name": "", "boards": []})");
    expectStable<StudioState>(R"({"version": 1, "spaces": [], "selectedSpace": null,
        "selectedBoard": "0F3C2A77-51B4-4C8E-9A1D-2E6B7C8D9E0F"})");

    // A key the record does not know is ignored on reading and therefore gone once the layout is
    // written again.
    ImportedLayout layout =
        Json::parse(R"({"width": 10, "height": 10, "layers": [], "extra": 1})").get<ImportedLayout>();
    EXPECT_FALSE(Json(layout).contains("extra"));
}

TEST(SpacesDocumentCoding, ANonFiniteNumberRefusesToBeWritten) {
    StudioState state = test::sampleState();
    // JSON has no way to write infinity, so the failure must come from the conversion itself. The
    // path relies on the sample having an imported layout with two layers on its second canvas.
    state.spaces[0].boards[0].directions[1].importedLayout->layers[1].strokeWidth =
        std::numeric_limits<double>::infinity();
    try {
        Json json = state;
        // Reached only if nothing was thrown; FAIL then ends the test and shows what was written.
        FAIL() << json.dump();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The value of \"strokeWidth\" is not a finite number.");
    }
}

TEST(SpacesDocumentCoding, IdentifiersAreFreshByDefaultAndMustBeUuidsToBeWritten) {
    DesignSpace space;
    EXPECT_TRUE(isUuid(space.id));
    // Two default-constructed spaces must differ, so the id is made for each object and is not a
    // shared constant.
    EXPECT_NE(DesignSpace{}.id, space.id);
    EXPECT_TRUE(isUuid(DirectionCheckpoint{}.id));
    EXPECT_EQ(test::roundTrip(space), space);

    StudioState state;
    state.spaces = {space};
    state.selectedSpace = "not-an-id";
    try {
        Json json = state;
        FAIL() << json.dump();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The value of \"selectedSpace\" is not a valid identifier.");
    }
    // Clears the first bad value, so that the throw expected below can only come from the id of
    // the space.
    state.selectedSpace.reset();
    state.spaces[0].id = "space-1";
    EXPECT_THROW(Json{state}, Error);
    // Lower-case identifiers are accepted and written in capitals, so an id has one spelling in
    // stored documents.
    state.spaces[0].id = "5b0c7a1e-9d3f-4a55-8e21-0c6f4b7d9a10";
    EXPECT_EQ(Json(state)["spaces"][0]["id"], "5B0C7A1E-9D3F-4A55-8E21-0C6F4B7D9A10");
}

}  // namespace SpacesDocumentCodingTests
