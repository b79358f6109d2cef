/*
 * Checks the small search helpers that the studio checks use to pick out drawn elements, JSON
 * objects, faces, glyph entries and red pixels. Most of the helpers return a pointer into the list
 * they are given, so the tests compare addresses to prove which item was chosen, and the list has
 * to outlive the result. A search with no match answers null, or false for pixels. The inputs are
 * made by hand and place near misses before the right item, so a helper that skips a condition
 * picks the wrong one.
 */
#include <gtest/gtest.h>

#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace StudioChecksLookupsTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;

namespace {

// The text is created only when asked for, so an element can have a role and no text, which is
// what separates firstElement from firstText.
CanvasElement element(CanvasRect rect, std::optional<TypeRole> role = std::nullopt, bool text = false,
                      std::optional<std::string> textID = std::nullopt, std::string section = {}) {
    CanvasElement made;
    made.rect = rect;
    made.role = role;
    if (text) made.text = AttributedText();
    made.textID = std::move(textID);
    made.sectionID = std::move(section);
    return made;
}

// The face and glyph lookups accept other types with the right members, so these small structs can
// stand in for real fonts.
struct Entry {
    int glyph;
    std::optional<char32_t> scalar;
    std::string name;
};
struct TestFace {
    std::string name;
};
struct TestFamily {
    std::vector<TestFace> faces;
};

}  // namespace

TEST(StudioChecksLookups, ElementLookUpsTakeTheFirstMatchInDrawingOrder) {
    const Elements none;
    EXPECT_EQ(firstElement(none, TypeRole::label), nullptr);
    EXPECT_EQ(firstText(none, TypeRole::display), nullptr);
    EXPECT_EQ(firstTextElement(none), nullptr);
    EXPECT_EQ(firstIdentifiedElement(none), nullptr);
    EXPECT_EQ(firstRoundedFill(none), nullptr);
    EXPECT_EQ(firstElementOutsideCanvas(none, 100, 100), nullptr);

    // The first three elements share a role and each adds one property: nothing, then text, then
    // an id and a section. Each stricter lookup therefore has to pass over one more element.
    Elements elements = {
        element({0, 0, 10, 10}, TypeRole::display),
        element({0, 10, 10, 10}, TypeRole::display, true),
        element({0, 20, 10, 10}, TypeRole::display, true, "Website:navigation|Display|0",
                "Website:navigation"),
        element({0, 30, 10, 10}, TypeRole::caption, true, "Website:navigation|Caption|1",
                "Website:navigation"),
    };
    EXPECT_EQ(firstElement(elements, TypeRole::display), &elements[0]);
    EXPECT_EQ(firstText(elements, TypeRole::display), &elements[1]);
    EXPECT_EQ(firstIdentifiedText(elements, TypeRole::display), &elements[2]);
    EXPECT_EQ(firstIdentifiedElement(elements), &elements[2]);
    EXPECT_EQ(elementWithTextID(elements, "Website:navigation|Caption|1"), &elements[3]);
    EXPECT_EQ(elementInSection(elements, "Website:navigation", TypeRole::caption), &elements[3]);
    // A given element without a text id matches the first element that has none.
    EXPECT_EQ(elementMatchingTextID(elements, element({}, TypeRole::body)), &elements[0]);
    EXPECT_EQ(elementMatchingTextID(elements, elements[3]), &elements[3]);
}

// For a canvas of 100 by 80 the right limit is 101 and the bottom limit is exactly 80. A right
// edge at 101 is inside and 101.5 is outside; a bottom edge at 70 + 10.5 = 80.5 is outside,
// although one point of slack would have let it in.
TEST(StudioChecksLookups, OutsideTheCanvasIsStrictWithOnePointOnTheRight) {
    struct Case {
        CanvasRect rect;
        bool outside;
    };
    const std::vector<Case> cases = {
        {{0, 0, 101, 80}, false},   // touches every edge, width + 1 on the right
        {{-0.5, 0, 10, 10}, true},  // left of 0
        {{0, 0, 101.5, 10}, true},  // past width + 1
        {{0, -0.1, 10, 10}, true},  // above 0
        {{0, 70, 10, 10.5}, true},  // below the plan height
    };
    for (const Case& c : cases) {
        Elements elements = {element(c.rect)};
        EXPECT_EQ(firstElementOutsideCanvas(elements, 100, 80) != nullptr, c.outside)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "×" << c.rect.height;
    }
}

// The section of an element is matched against the id of the second layer. A missing layout and a
// layout with one layer both answer null instead of reading past the end.
TEST(StudioChecksLookups, SecondImportedLayerTextAndRoundedFills) {
    TypeDirection canvas = TypeDirection::make();
    Elements elements = {element({}, TypeRole::body, true, std::nullopt, "layer-b")};
    EXPECT_EQ(textOfSecondImportedLayer(elements, canvas), nullptr);  // no imported layout
    ImportedLayout layout;
    layout.layers = {ImportedLayer{}, ImportedLayer{}};
    layout.layers[1].id = "layer-b";
    canvas.importedLayout = layout;
    EXPECT_EQ(textOfSecondImportedLayer(elements, canvas), &elements[0]);
    layout.layers.pop_back();
    // The canvas holds its own copy of the layout, so the shortened one has to be assigned again.
    canvas.importedLayout = layout;
    EXPECT_EQ(textOfSecondImportedLayer(elements, canvas), nullptr);  // one layer only

    // Only the third fill has both a colour and a radius; the first two each lack one of them.
    Elements fills = {element({}), element({}), element({})};
    fills[0].color = Color{};
    fills[1].radius = 4;  // no colour
    fills[2].color = Color{};
    fills[2].radius = 4;
    EXPECT_EQ(firstRoundedFill(fills), &fills[2]);
}

TEST(StudioChecksLookups, JsonObjectsFacesAndGlyphEntries) {
    // The first object has a number under "kind", which has to be skipped without an error when
    // the value is compared as text.
    std::vector<Json> objects = {Json{{"kind", 1}}, Json{{"kind", "shape"}, {"role", "Body"}},
                                 Json{{"kind", "text"}, {"role", "Display"}}};
    EXPECT_EQ(firstTextObject(objects), &objects[2]);
    EXPECT_EQ(firstObject(objects, TypeRole::body), &objects[1]);
    EXPECT_EQ(firstObject(objects, TypeRole::caption), nullptr);
    EXPECT_EQ(firstTextObject({Json{{"kind", 1}}}), nullptr);

    std::vector<TestFamily> families = {{{{"A-Regular"}, {"A-Bold"}}}, {{{"NimbusSans-Regular"}}}};
    // Faces come out in family order, two and then one, and the pointers compared below point into
    // this list.
    auto faces = allFaces(families);
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[1].name, "A-Bold");
    EXPECT_EQ(face(faces, "A-Bold"), &faces[1]);
    // A platform name falls back to the face standing in for it.
    ASSERT_NE(face(faces, "Helvetica"), nullptr);
    EXPECT_EQ(face(faces, "Helvetica")->name, "NimbusSans-Regular");
    EXPECT_EQ(face(faces, "NoSuchFace"), nullptr);

    // Entries are matched by scalar and not by name: the first is passed over, and of the two with
    // U'A' the earlier one, glyph 2, wins. An entry merely named "A" is no match.
    std::vector<Entry> entries = {{1, std::nullopt, "A.alt"}, {2, U'A', "A"}, {3, U'A', "A.second"}};
    ASSERT_NE(glyphEntry(entries, U'A'), nullptr);
    EXPECT_EQ(glyphEntry(entries, U'A')->glyph, 2);
    EXPECT_EQ(glyphEntry(std::vector<Entry>{{1, std::nullopt, "A"}}, U'A'), nullptr);
}

TEST(StudioChecksLookups, RedPixelsAndOffsetsOutsideTheBitmap) {
    // Builds the four bytes as a std::string from a list of characters, so zero bytes are kept and
    // do not end the text.
    auto pixel = [](unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        return std::string{char(r), char(g), char(b), char(a)};
    };
    struct Case {
        std::string bytes;
        ByteOffsets offsets;
        bool red;
    };
    // Red has to be above 220 and green below 50, as the cases on each side of the limits show.
    // The end offset is exclusive: with a step of 4, an end of 8 reaches the second pixel and an
    // end of 4 does not. A step of 0 answers false even on a red pixel, where adding it would
    // never advance.
    const std::vector<Case> cases = {
        {pixel(221, 49, 49, 221), {0, 4, 4}, true},
        {pixel(220, 49, 49, 255), {0, 4, 4}, false},
        {pixel(255, 50, 0, 255), {0, 4, 4}, false},
        {pixel(0, 0, 0, 0) + pixel(255, 0, 0, 255), {0, 8, 4}, true},
        {pixel(0, 0, 0, 0) + pixel(255, 0, 0, 255), {0, 4, 4}, false},  // the red pixel is past end
        // Offsets whose four bytes run past the bitmap are no match, not a read past it.
        {pixel(0, 0, 0, 0) + std::string{char(255), char(0)}, {0, 16, 4}, false},
        {pixel(255, 0, 0, 255), {2, 40, 4}, false},
        {pixel(255, 0, 0, 255), {0, 4, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsRedPixel(c.bytes, c.offsets), c.red) << c.offsets.start << "…" << c.offsets.end;
}

}  // namespace StudioChecksLookupsTests
