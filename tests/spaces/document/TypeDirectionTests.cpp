/*
 * Checks TypeDirection as a plain value: how a new canvas gets its fonts, how it is copied,
 * reordered, extended, labelled and decoded from JSON, and which of its fonts CanvasMissingFonts
 * reports. There is no shared fixture, so each test builds its own canvas, changes public fields
 * or calls methods on it and compares the result. The font lists are compared through fontsOf,
 * whose order is that of allTypeRoles, so the expected seven names depend on that order. Expected
 * fonts for a given number of names follow the table in the seeded index test.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/TextEngine.hpp"
#include "spaces/document/CanvasMissingFonts.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeDirectionTests {

using namespace glyphmere;

namespace {

// Flattens the styles into one name per role, in allTypeRoles order. The lookup uses at(), which
// throws when a role has no style, so this only suits canvases that still hold a style for every
// role.
std::vector<std::string> fontsOf(const TypeDirection& canvas) {
    std::vector<std::string> fonts;
    for (TypeRole role : allTypeRoles) fonts.push_back(canvas.styles.at(rawName(role)).fontName);
    return fonts;
}

using Names = std::vector<std::string>;

}  // namespace

// Over the fixture fonts, where Georgia, Helvetica and Menlo are not installed, a canvas
// added here starts with the faces that stand in for them, under their own names; given
// fonts and role fonts still win.
TEST(TypeDirection, CanvasAddedHereStartsWithInstalledFaces) {
    const TypeDirection added = TypeDirection::makeWithInstalledFallbacks();
    EXPECT_EQ(fontsOf(added), (Names{"C059-Roman", "C059-Roman", "NimbusSans-Regular", "NimbusSans-Regular",
                                     "NimbusSans-Regular", "NimbusSans-Regular", "DejaVuSansMono"}));
    for (const std::string& font : fontsOf(added)) EXPECT_TRUE(TextEngine::faceFile(font)) << font;
    // Names passed by the caller are not replaced: A and B come out exactly as make() would place
    // them.
    EXPECT_EQ(fontsOf(TypeDirection::makeWithInstalledFallbacks("X", {"A", "B"})),
              fontsOf(TypeDirection::make("X", {"A", "B"})));
    EXPECT_EQ(TypeDirection::makeWithInstalledFallbacks("X", {}, {{"Display", "Georgia"}})
                  .styles.at("Display")
                  .fontName,
              "Georgia");
}

TEST(TypeDirection, NewCanvasSeedsFontsPerRole) {
    TypeDirection plain = TypeDirection::make();
    EXPECT_EQ(plain.name, "Canvas 1");
    EXPECT_TRUE(isUuid(plain.id));
    EXPECT_EQ(plain.canvas, CanvasKind::website);
    EXPECT_EQ(plain.width, 960);
    // Joining the three colours lets one comparison check them all; each takes six characters, so
    // the expected string reads 222222, FFFFFF, C59937.
    EXPECT_EQ(plain.ink + plain.paper + plain.accent, "222222FFFFFFC59937");
    EXPECT_EQ(fontsOf(plain), (Names{"Georgia", "Georgia", "Helvetica", "Helvetica", "Helvetica", "Helvetica",
                                     "Menlo-Regular"}));
    const TypeStyle& mono = plain.styles.at("Monospace");
    EXPECT_EQ(mono.size, 14);
    EXPECT_EQ(mono.leading, 1.35);
    EXPECT_EQ(mono.text, "0123456789  /  Aa Bb Cc  /  { type: true }");
    // The problem text is streamed only when the check fails, which is when validityProblem() has
    // something to dereference.
    EXPECT_TRUE(plain.isValid()) << *plain.validityProblem();

    // With a single font every index is 0, so all seven roles share it.
    EXPECT_EQ(fontsOf(TypeDirection::make("X", {"A"})), Names(7, "A"));
    EXPECT_EQ(fontsOf(TypeDirection::make("X", {"A", "B"})), (Names{"A", "A", "A", "B", "B", "B", "B"}));
    // Five names give the indices 0, 1, 2, 3, 2, 2, 4: the fourth font serves one role only, the
    // two roles after it go back to the third, and the last role takes the last font.
    EXPECT_EQ(fontsOf(TypeDirection::make("X", {"A", "B", "C", "D", "E"})),
              (Names{"A", "B", "C", "D", "C", "C", "E"}));
    // The indices are 0, 1, 2, 3, 4, 4, 6 here, so a sixth name is left unused while the last role
    // still gets the final one.
    EXPECT_EQ(fontsOf(TypeDirection::make("X", {"A", "B", "C", "D", "E", "F", "G"})),
              (Names{"A", "B", "C", "D", "E", "E", "G"}));
    // Role fonts are applied over the seeded ones. Body is the fourth role and would get B from
    // the two names; it becomes Z and the other six stay as they were.
    EXPECT_EQ(fontsOf(TypeDirection::make("X", {"A", "B"}, {{"Body", "Z"}})),
              (Names{"A", "A", "A", "Z", "B", "B", "B"}));
}

TEST(TypeDirection, SeededIndexFollowsTheTableAndStaysBelowTheCount) {
    // Rows: display … mono; columns n = 2 … 6.
    const std::size_t table[7][5] = {{0, 0, 0, 0, 0}, {0, 1, 1, 1, 1}, {0, 1, 1, 2, 2}, {1, 2, 2, 3, 3},
                                     {1, 2, 2, 2, 4}, {1, 2, 2, 2, 4}, {1, 2, 3, 4, 5}};
    for (std::size_t r = 0; r < 7; ++r) {
        for (std::size_t n = 2; n <= 6; ++n) {
            // Columns start at two fonts, hence n - 2. For example, the fourth row with four fonts
            // reads table[3][2], which is 2.
            EXPECT_EQ(TypeDirection::seededFontIndex(allTypeRoles[r], n), table[r][n - 2]) << r << " " << n;
        }
        // Zero fonts also give index 0, so the result is a usable position only when the list is
        // not empty.
        EXPECT_EQ(TypeDirection::seededFontIndex(allTypeRoles[r], 0), 0u);
        EXPECT_EQ(TypeDirection::seededFontIndex(allTypeRoles[r], 1), 0u);
        // A count far beyond the table checks that the index is still inside the list.
        EXPECT_LT(TypeDirection::seededFontIndex(allTypeRoles[r], 40), 40u);
    }
    // The mono role takes the last font whatever the count, so nine fonts give index 8, in line
    // with the n - 1 pattern of the table's last row.
    EXPECT_EQ(TypeDirection::seededFontIndex(TypeRole::mono, 9), 8u);
}

TEST(TypeDirection, MissingRoleStyleFallsBackWithoutWritingBack) {
    // The canvas is seeded with Inter-Regular so that the two sources can be told apart: an erased
    // role answers with the built-in Helvetica style, not with the font the other roles use.
    TypeDirection canvas = TypeDirection::make("X", {"Inter-Regular"});
    canvas.styles.erase("Caption");
    TypeStyle caption = canvas.style(TypeRole::caption);
    EXPECT_EQ(caption.fontName, "Helvetica");
    EXPECT_EQ(caption.size, 12);
    EXPECT_EQ(caption.text, "Studio Journal, September 2026");
    // Reading a missing role must not add it to the map, otherwise merely looking at a canvas
    // would change what it compares equal to and what is saved.
    EXPECT_FALSE(canvas.styles.contains("Caption"));
    EXPECT_EQ(canvas.style(TypeRole::body).fontName, "Inter-Regular");
}

TEST(TypeDirection, CanvasTextsAreLimitedInUtf8Bytes) {
    // The limit is inclusive: 200,000 bytes pass and one more is refused.
    EXPECT_TRUE(TypeDirection::acceptsCanvasText(std::string(200'000, 'a')));
    EXPECT_FALSE(TypeDirection::acceptsCanvasText(std::string(200'001, 'a')));
    // Each é takes two bytes in UTF-8, so 100,000 of them fill the limit exactly. A count of
    // characters would accept the extra letter below, since it would see only 100,001.
    std::string twoByte;
    for (int i = 0; i < 100'000; ++i) twoByte += "é";
    EXPECT_TRUE(TypeDirection::acceptsCanvasText(twoByte));
    EXPECT_FALSE(TypeDirection::acceptsCanvasText(twoByte + "a"));

    TypeDirection canvas = TypeDirection::make();
    canvas.setCanvasText("Hello", "Website:hero|Display|0");
    // Writing to the same key again replaces the text, so one entry remains and it holds the later
    // value.
    canvas.setCanvasText("Again", "Website:hero|Display|0");
    EXPECT_EQ(canvas.textOverrides,
              (std::map<std::string, std::string>{{"Website:hero|Display|0", "Again"}}));
}

TEST(TypeDirection, CopyKeepsEverythingButIdentityAndPlace) {
    TypeDirection original = test::fullImportedCanvas();
    TypeDirection duplicate = original.copy();
    EXPECT_NE(duplicate.id, original.id);
    EXPECT_TRUE(isUuid(duplicate.id));
    EXPECT_EQ(duplicate.name, "Landing copy");
    // The board position is cleared rather than copied, so a duplicate does not claim the place of
    // its original.
    EXPECT_FALSE(duplicate.boardPosition.has_value());
    // Putting back the three fields that are meant to differ lets a single comparison cover
    // everything else the equality operator looks at.
    duplicate.id = original.id;
    duplicate.name = original.name;
    duplicate.boardPosition = original.boardPosition;
    EXPECT_EQ(duplicate, original);
    EXPECT_EQ(original.copy("Poster").name, "Poster");

    // Equality includes the id: two canvases with the same content but different ids are not
    // equal, which is why the id had to be restored above.
    TypeDirection other = original;
    other.id = makeUuid();
    EXPECT_NE(other, original);
}

TEST(TypeDirection, ReorderMovesWithinTheVisibleList) {
    TypeDirection canvas = TypeDirection::make();
    // The third argument chooses the side of the target. With false, A is taken out and put after
    // C, giving B, C, A; with true it goes in front of C.
    canvas.reorder("A", "C", false, {"A", "B", "C"});
    EXPECT_EQ(canvas.sectionOrder, (Names{"B", "C", "A"}));
    canvas.reorder("A", "C", true, {"A", "B", "C"});
    EXPECT_EQ(canvas.sectionOrder, (Names{"B", "A", "C"}));
    canvas.reorder("X", "C", true, {"A", "B", "C"});  // not visible: unchanged
    // A move onto itself and a move to a target that is not in the list both leave the order
    // alone, like the unknown moved id above.
    canvas.reorder("B", "B", true, {"A", "B", "C"});
    canvas.reorder("A", "Z", true, {"A", "B", "C"});
    EXPECT_EQ(canvas.sectionOrder, (Names{"B", "A", "C"}));
    // Both copies of A are removed first, leaving B, C, and a single A is then placed before B.
    canvas.reorder("A", "B", true, {"A", "B", "A", "C"});  // every copy of the moved id goes
    EXPECT_EQ(canvas.sectionOrder, (Names{"A", "B", "C"}));
}

TEST(TypeDirection, InsertAddsABlockAndPlacesItsSection) {
    TypeDirection canvas = TypeDirection::make();
    canvas.canvas = CanvasKind::poster;
    // Without a target the new section goes to the end. The returned id is the section id, made of
    // the canvas kind's name, a colon and the block's own id, so it is not the same string as
    // block.id.
    std::string id = canvas.insert(TypeRole::body, std::nullopt, true, {"Poster:a", "Poster:b"});
    // This has to stop the test on failure, because the next line dereferences the optional and
    // takes its first element.
    ASSERT_TRUE(canvas.addedBlocks && canvas.addedBlocks->size() == 1);
    const LayoutBlock& block = canvas.addedBlocks->front();
    EXPECT_EQ(block.role, TypeRole::body);
    EXPECT_TRUE(isUuid(block.id));
    EXPECT_EQ(id, "Poster:" + block.id);
    EXPECT_EQ(canvas.sectionOrder, (Names{"Poster:a", "Poster:b", id}));

    // Each call passes on the order left by the one before. Starting from a, b, id, the first puts
    // its section before b, the second puts one right after a, and the third finds no target and
    // appends, even though it asks for the position before it.
    std::string before = canvas.insert(TypeRole::caption, "Poster:b", true, *canvas.sectionOrder);
    std::string after = canvas.insert(TypeRole::label, "Poster:a", false, *canvas.sectionOrder);
    std::string missing = canvas.insert(TypeRole::mono, "Poster:zzz", true, *canvas.sectionOrder);
    EXPECT_EQ(canvas.sectionOrder, (Names{"Poster:a", after, before, "Poster:b", id, missing}));
    EXPECT_EQ(canvas.addedBlocks->size(), 4u);
}

TEST(TypeDirection, ImportedTextChangesOnlyTextLayers) {
    TypeDirection canvas = test::fullImportedCanvas();
    const TypeDirection before = canvas;
    // A layer that is not text and an id that matches no layer are both refused with false, and
    // the comparison that follows shows that a refusal writes nothing.
    EXPECT_FALSE(canvas.setImportedText("New", "frame"));
    EXPECT_FALSE(canvas.setImportedText("New", "nothing"));
    EXPECT_EQ(canvas, before);
    EXPECT_TRUE(canvas.setImportedText("New", "headline"));
    EXPECT_EQ(canvas.importedLayout->layers[0].style->text, "New");
    // Restoring the old text and comparing whole canvases shows that the edit touched nothing but
    // that one string.
    canvas.importedLayout->layers[0].style->text = before.importedLayout->layers[0].style->text;
    EXPECT_EQ(canvas, before);

    // A native canvas has no imported layout to search, so the call returns false instead of
    // failing.
    TypeDirection native = TypeDirection::make();
    EXPECT_FALSE(native.setImportedText("New", "headline"));
}

TEST(TypeDirection, LabelsFollowKindAndSource) {
    TypeDirection canvas = TypeDirection::make();
    EXPECT_EQ(canvas.canvasDisplayName(), "Website");
    EXPECT_EQ(canvas.canvasUnitLabel(), "px");
    canvas.canvas = CanvasKind::specimen;
    EXPECT_EQ(canvas.canvasDisplayName(), "Type system");
    canvas.importedSource = ImportedLayoutSource::indesign;  // ignored on a native kind
    EXPECT_EQ(canvas.canvasDisplayName(), "Type system");
    EXPECT_EQ(canvas.canvasUnitLabel(), "px");
    // The source set earlier was kept while it was ignored, and it takes effect as soon as the
    // kind becomes imported. InDesign sizes are labelled in points, Figma sizes in pixels.
    canvas.canvas = CanvasKind::imported;
    EXPECT_EQ(canvas.canvasDisplayName(), "InDesign layout");
    EXPECT_EQ(canvas.canvasUnitLabel(), "pt");
    canvas.importedSource = ImportedLayoutSource::illustrator;
    EXPECT_EQ(canvas.canvasDisplayName(), "Illustrator layout");
    canvas.importedSource = ImportedLayoutSource::figma;
    EXPECT_EQ(canvas.canvasUnitLabel(), "px");
    // An imported canvas without a source is labelled as a Figma layout in pixels.
    canvas.importedSource.reset();
    EXPECT_EQ(canvas.canvasDisplayName(), "Figma layout");
    EXPECT_EQ(canvas.canvasUnitLabel(), "px");
}

TEST(TypeDirection, DecodingNeedsTheRequiredKeysOnly) {
    const Json minimal = TypeDirection::make();
    // Empty optional values are left out of the JSON altogether instead of being written as null.
    for (const char* key : {"boardPosition", "canvasScale", "blocks", "textOverrides", "importedLayout"}) {
        EXPECT_FALSE(minimal.contains(key)) << key;
    }
    // An unknown key is ignored and a null optional counts as absent, so encoding the decoded
    // canvas again gives the minimal JSON without either.
    Json extended = minimal;
    extended["later"] = {1, 2};
    extended["canvasScale"] = nullptr;
    TypeDirection decoded = extended.get<TypeDirection>();
    EXPECT_FALSE(decoded.canvasScale.has_value());
    EXPECT_EQ(Json(decoded), minimal);

    // Decoding brings a lower-case identifier back to the spelling that make() produces, so
    // references to it by string comparison still match.
    Json lower = minimal;
    std::string id = minimal["id"];
    for (char& c : id) c = char(std::tolower(c));
    lower["id"] = id;
    EXPECT_EQ(lower.get<TypeDirection>().id, minimal["id"]);

    struct Case {
        const char* key;
        Json value;  // null removes the key
        const char* message;
    };
    const Case cases[] = {
        {"notes", nullptr, "The key \"notes\" is missing."},
        {"styles", nullptr, "The key \"styles\" is missing."},
        {"id", "canvas-1", "The key \"id\" does not hold a valid identifier."},
        {"canvas", "Magazine", "\"Magazine\" is not a known canvas kind."},
        {"blocks", Json{"Body", "Footnote"}, "\"Footnote\" is not a known type role."},
        {"importedSource", "Figma", "\"Figma\" is not a known layout source."},
        {"hiddenSections", "a", "The key \"hiddenSections\" has a value of the wrong type."},
        {"textPositions", Json{{"t", {{"x", 1}}}}, "The key \"y\" is missing."},
        {"addedBlocks", Json{{{"id", "B"}}}, "The key \"role\" is missing."},
        {"boardPosition", Json{1, 2}, "A board position is not a JSON object."},
    };
    // Each case changes one key of JSON that otherwise decodes, so the message can only come from
    // that key.
    for (const auto& c : cases) {
        Json json = minimal;
        if (c.value.is_null())
            json.erase(c.key);
        else
            json[c.key] = c.value;
        try {
            json.get<TypeDirection>();
            // Reached only when decoding did not throw; without it, a case that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const Error& error) {
            // The comparison is on the characters; EXPECT_EQ on two C strings would compare their
            // addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(TypeDirection, MissingFontsAreNamedOnceInCodePointOrder) {
    const auto installedOnly = [](std::set<std::string> names) {
        return [names = std::move(names)](const std::string& font) { return names.contains(font); };
    };
    // DejaVuSans and b-Face and Z-Face all reach more than one role, yet each missing name is
    // listed once. Z-Face comes first because capital Z has a lower code point than small b.
    const TypeDirection seeded =
        TypeDirection::make("Canvas 1", {"DejaVuSans", "b-Face", "Z-Face", "DejaVuSans"});
    EXPECT_EQ(CanvasMissingFonts::names(seeded, installedOnly({"DejaVuSans"})), (Names{"Z-Face", "b-Face"}));
    EXPECT_EQ(CanvasMissingFonts::names(seeded, installedOnly({"DejaVuSans", "b-Face", "Z-Face"})), Names{});

    TypeDirection imported = seeded;
    imported.canvas = CanvasKind::imported;
    // An imported canvas without a layout reports nothing, although its role styles still name
    // fonts that this check calls missing.
    EXPECT_EQ(CanvasMissingFonts::names(imported, installedOnly({})), Names{});
    imported.importedLayout.emplace();
    ImportedLayer text = test::layer("t", "Title", 0, 0, 10, 10);
    // Starting from a seeded style gives the layer a complete style; only its font name is then
    // changed, so it can be told from the role fonts.
    text.style = seeded.style(TypeRole::body);
    text.style->fontName = "Layer-Face";
    imported.importedLayout->layers = {test::layer("s", "Shape", 0, 0, 10, 10), text};
    // Only the text layer's font is reported: the shape brings no name, and the role styles do not
    // count for an imported canvas.
    EXPECT_EQ(CanvasMissingFonts::names(imported, installedOnly({})), Names{"Layer-Face"});

    EXPECT_EQ(CanvasMissingFonts::notice({}), "");
    EXPECT_EQ(CanvasMissingFonts::notice({"Georgia", "Helvetica"}),
              "Unavailable fonts: Georgia, Helvetica. Preview uses fallback.");
}

TEST(TypeDirection, TheSampleCanvasNamesPlatformFontsThatAreNotInstalled) {
    // Unlike the sets used above, this check asks the text engine, so the outcome depends on the
    // faces available to the test run.
    const auto installed = [](const std::string& font) { return TextEngine::faceFile(font).has_value(); };
    EXPECT_EQ(CanvasMissingFonts::names(TypeDirection::make(), installed),
              (Names{"Georgia", "Helvetica", "Menlo-Regular"}));
    EXPECT_EQ(CanvasMissingFonts::names(TypeDirection::make("Canvas 1", {"DejaVuSans", "NimbusSans-Regular"}),
                                        installed),
              Names{});
}

}  // namespace TypeDirectionTests
