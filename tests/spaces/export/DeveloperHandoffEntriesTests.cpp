/*
 * Checks the three stages of DeveloperHandoff in turn: boards of canvases become a flat list of
 * entries, entries plus a font catalog become numbered font assets, and one entry plus those
 * assets becomes a resolved style. The entry tests find results by position, so they rely on a
 * fixed order: board, then canvas, then the seven roles, then edited texts. Size or key checks
 * therefore come first as ASSERTs, which stop a test before it indexes past the end. The later
 * tests skip the boards and build entries by hand around a single style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/ExportFixtures.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace handoff_entries_tests {

// Keeps the entries' order, so comparing the result with a list checks both which entries exist
// and their sequence.
std::vector<std::string> keys(const std::vector<DeveloperHandoff::Entry>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries) result.push_back(entry.key);
    return result;
}

// Keys hold 1-based board and canvas positions followed by the role name. The order must stay in
// step with allTypeRoles, because tests index both with the same number; body, for example, is
// entry 3.
const std::vector<std::string> roleKeys = {"b1-c1-display", "b1-c1-heading", "b1-c1-subheading", "b1-c1-body",
                                           "b1-c1-label",   "b1-c1-caption", "b1-c1-mono"};

TEST(DeveloperHandoffEntries, SevenRoleEntriesWhenEveryTextMatchesItsRole) {
    // Only three roles are placed on the canvas, yet seven entries are expected: role entries
    // don't depend on which roles have text.
    TypeDirection canvas = customCanvas("Home", {TypeRole::display, TypeRole::body, TypeRole::mono});
    const auto entries = DeveloperHandoff::entries({boardOf("Brand", {canvas})});
    ASSERT_EQ(keys(entries), roleKeys);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].label, rawName(allTypeRoles[i]));
        EXPECT_EQ(entries[i].board, "Brand");
        EXPECT_EQ(entries[i].canvas, "Home");
        EXPECT_EQ(entries[i].style, canvas.style(allTypeRoles[i]));
    }
}

TEST(DeveloperHandoffEntries, ContentScaleDoublesRoleValuesButNotLeading) {
    TypeDirection canvas = customCanvas("Scaled", {TypeRole::body, TypeRole::caption});
    canvas.canvasScale = 2;
    TypeStyle body = canvas.style(TypeRole::body);
    body.tracking = 0.5;
    body.lineHeight = 30;
    body.paragraphSpacing = 6;
    // Stored only after the unscaled copy is complete, so the local body keeps the values before
    // scaling for the comparisons below.
    canvas.styles["Body"] = body;
    const auto entries = DeveloperHandoff::entries({boardOf("", {canvas})});
    // The scaled texts match their scaled roles: no text entries.
    ASSERT_EQ(keys(entries), roleKeys);
    const TypeStyle& exported = entries[3].style;
    EXPECT_DOUBLE_EQ(exported.size, 2 * body.size);
    EXPECT_DOUBLE_EQ(exported.tracking, 1);
    EXPECT_EQ(exported.lineHeight, 60);
    EXPECT_EQ(exported.paragraphSpacing, 12);
    // An unset optional must stay unset when scaled, not turn into 0.
    EXPECT_EQ(exported.wordSpacing, std::nullopt);
    // Leading is a multiple of the size, so doubling it as well would scale the line distance
    // twice.
    EXPECT_DOUBLE_EQ(exported.leading, body.leading);
}

TEST(DeveloperHandoffEntries, HandEditedTextGetsATextEntryBesideItsRole) {
    TypeDirection canvas = customCanvas("Edited", {TypeRole::display, TypeRole::body});
    canvas.textOverrides =
        std::map<std::string, std::string>{{"Custom layout:block-1|Body|0", "Changed by hand"}};
    const auto entries = DeveloperHandoff::entries({boardOf("B", {canvas})});
    ASSERT_EQ(entries.size(), 8u);
    const auto plan = CanvasPlanCache::plan(canvas);
    const auto index = indexOfText(plan, "Changed by hand");
    ASSERT_TRUE(index);
    // The number is the text's zero-based index in the canvas plan plus one. The entry itself sits
    // at index 7, right after the seven role entries.
    EXPECT_EQ(entries[7].key, "b1-c1-text-" + std::to_string(*index + 1));
    EXPECT_EQ(entries[7].label, "Body");
    EXPECT_EQ(entries[7].style.text, "Changed by hand");
    // The override changes only the text entry; the role entry still carries the canvas's plain
    // body style.
    EXPECT_EQ(entries[3].style, canvas.style(TypeRole::body));
}

TEST(DeveloperHandoffEntries, ImportedCanvasGivesOneEntryPerStyledLayerNumberedAmongAllElements) {
    // The second text uses an unmodified body style and still gets its own entry, and no role
    // entries appear for this canvas.
    TypeDirection canvas = importedCanvas(
        {layer("shape", "Shape", 0, 0, 100, 100), textLayer("t1", "Title", styleIn("Inter-Bold", 32)),
         textLayer("t2", "Body", canvasOf(CanvasKind::website).style(TypeRole::body))},
        {artworkLayer("art")});
    TypeDirection legacy = customCanvas("Direction B copy", {TypeRole::display});
    const auto entries = DeveloperHandoff::entries(
        {boardOf("One", {canvas}), boardOf("Two", {legacy, legacy.copy("Direction C")})});
    // The artwork is drawn first and the shape second, so the texts are elements 3 and 4.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "b1-c1-text-3");
    EXPECT_EQ(entries[0].label, "Text layer 3");
    EXPECT_EQ(entries[0].style.fontName, "Inter-Bold");
    EXPECT_EQ(entries[1].key, "b1-c1-text-4");
    EXPECT_EQ(entries[1].label, "Text layer 4");
    EXPECT_EQ(entries[1].canvas, "Imported");
    // The legacy canvas names of the second board become "Canvas <position>".
    ASSERT_EQ(entries.size(), 2u + 14u);
    EXPECT_EQ(entries[2].key, "b2-c1-display");
    EXPECT_EQ(entries[2].canvas, "Canvas 1");
    EXPECT_EQ(entries[2].board, "Two");
    // Index 9 is the 2 imported texts plus the 7 roles of the second board's first canvas.
    EXPECT_EQ(entries[9].key, "b2-c2-display");
    EXPECT_EQ(entries[9].canvas, "Canvas 2");
}

// Every entry gets the same key and label, so in the tests below only the style can tell entries
// apart.
DeveloperHandoff::Entry entryIn(TypeStyle style) {
    return {"k", "", "", "Body", std::move(style)};
}

TEST(DeveloperHandoffEntries, AssetsFollowCodePointOrderAndTheFirstMatchingFamily) {
    // Sans-Regular is listed in two families on purpose: the first gives weight 400 and the
    // sans-serif fallback, while the later one would give 700 and serif. Serif-Mono shows that a
    // monospaced face outranks its family's serif flag when the fallback is chosen.
    const std::vector<DeveloperHandoff::CatalogFamily> catalog = {
        {"Sans", false, {{"Sans-Regular", 400, false, false}}},
        {"Serif", true, {{"Serif-Italic", 300, true, false}, {"Serif-Mono", 400, false, true}}},
        {"Serif Copy", true, {{"Sans-Regular", 700, false, false}}},
    };
    // Five entries yield four assets because Sans-Regular occurs twice. The input is unsorted, and
    // serif-lower must come last since lowercase letters have higher code points than capitals;
    // ignoring case would put it before Serif-Mono. It is not in the catalog, so it gets no face
    // and the defaults of 400, upright and sans-serif.
    const std::vector<DeveloperHandoff::Entry> entries = {
        entryIn(styleIn("Serif-Mono")), entryIn(styleIn("serif-lower")), entryIn(styleIn("Sans-Regular")),
        entryIn(styleIn("Serif-Italic")), entryIn(styleIn("Sans-Regular"))};
    const auto assets = DeveloperHandoff::assets(entries, catalog).assets;
    ASSERT_EQ(assets.size(), 4u);
    const struct {
        const char* name;
        const char* fallback;
        int weight;
        bool italic;
        bool installed;
    } expected[] = {
        {"Sans-Regular", DeveloperHandoff::sansSerifFallback, 400, false, true},
        {"Serif-Italic", DeveloperHandoff::serifFallback, 300, true, true},
        {"Serif-Mono", DeveloperHandoff::monospaceFallback, 400, false, true},
        {"serif-lower", DeveloperHandoff::sansSerifFallback, 400, false, false},
    };
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const auto& asset = assets[i];
        EXPECT_EQ(asset.name, expected[i].name);
        EXPECT_EQ(asset.alias, "Glyphmere " + std::to_string(i + 1));
        EXPECT_EQ(asset.file, "fonts/font_" + std::to_string(i + 1) + ".woff2");
        EXPECT_EQ(asset.fallback, expected[i].fallback) << asset.name;
        EXPECT_EQ(asset.weight(), expected[i].weight) << asset.name;
        EXPECT_EQ(asset.italic(), expected[i].italic) << asset.name;
        EXPECT_EQ(asset.face.has_value(), expected[i].installed) << asset.name;
    }
}

TEST(DeveloperHandoffEntries, InstalledAxesComeFromTheNamedFace) {
    DeveloperHandoff::FontAsset installed{"Inter-Regular", "Glyphmere 1", "fonts/font_1.woff2",
                                          DeveloperHandoff::sansSerifFallback,
                                          DeveloperHandoff::CatalogFace{"Inter-Regular", 400, false, false}};
    const auto axes = DeveloperHandoff::installedAxes(installed);
    auto weight = std::find_if(axes.begin(), axes.end(), [](const auto& axis) { return axis.tag == "wght"; });
    ASSERT_NE(weight, axes.end());
    EXPECT_EQ(weight->minimum, 100);
    EXPECT_EQ(weight->maximum, 900);
    EXPECT_EQ(weight->defaultValue, 400);

    // Only the face is removed while the name stays, so the empty result shows that axes depend on
    // the face being present.
    DeveloperHandoff::FontAsset missing = installed;
    missing.face.reset();
    EXPECT_TRUE(DeveloperHandoff::installedAxes(missing).empty());
}

TEST(DeveloperHandoffEntries, ResolvedStyleDerivesEveryGeneratedValue) {
    const std::vector<DeveloperHandoff::CatalogFamily> catalog = {
        {"Serif", true, {{"Serif-Bold", 700, true, false}}}};
    TypeStyle style = styleIn("Serif-Bold", 20);
    style.leading = 1.5;
    style.tracking = -0.25;
    style.alignment = TextAlignmentOption::justified;
    style.casing = TextCaseOption::upper;
    style.underline = true;
    style.strikethrough = true;
    // A kern feature of 0 turns kerning off in the resolved style.
    style.features = {{"kern", 0}};
    style.wordSpacing = 2;
    const DeveloperHandoff::Entry entry = entryIn(style);
    const auto assets = DeveloperHandoff::assets({entry}, catalog);
    const auto resolved = DeveloperHandoff::resolved(entry, assets);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->weight, 700);
    EXPECT_TRUE(resolved->italic);
    // With no explicit line height, it is size times leading: 20 * 1.5 = 30.
    EXPECT_EQ(resolved->lineHeight, 30);
    EXPECT_EQ(resolved->tracking, -0.25);
    EXPECT_EQ(resolved->alignment, "justify");
    EXPECT_EQ(resolved->transform, "uppercase");
    EXPECT_EQ(resolved->decoration, "underline line-through");
    EXPECT_FALSE(resolved->kerning);
    EXPECT_EQ(resolved->wordSpacing, 2);
    EXPECT_EQ(resolved->indent, 0);
    EXPECT_EQ(resolved->familyStack, "'Glyphmere 1', Georgia, 'Times New Roman', serif");

    // Without a wght axis value the face's weight of 700 applies. With one, the axis wins but is
    // clamped to 1 through 1000, so 0 becomes 1 and 1200 becomes 1000.
    const struct {
        std::optional<double> wght;
        double weight;
    } weights[] = {{std::nullopt, 700}, {350, 350}, {0, 1}, {1200, 1000}};
    for (const auto& w : weights) {
        // A fresh copy per case keeps one case's axis value from reaching the next. The assets can
        // be reused because the font name doesn't change.
        DeveloperHandoff::Entry axisEntry = entry;
        axisEntry.style.axes.clear();
        if (w.wght) axisEntry.style.axes[2003265652] = *w.wght;
        // An explicit line height replaces the computed 30.
        axisEntry.style.lineHeight = 24;
        axisEntry.style.alignment.reset();
        axisEntry.style.casing = TextCaseOption::lower;
        axisEntry.style.strikethrough.reset();
        const auto r = DeveloperHandoff::resolved(axisEntry, assets);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->weight, w.weight);
        EXPECT_EQ(r->lineHeight, 24);
        EXPECT_EQ(r->alignment, "left");
        EXPECT_EQ(r->transform, "lowercase");
        EXPECT_EQ(r->decoration, "underline");
    }
    // A font with no matching asset gives an empty result, so the assets must be built from
    // entries that include the one being resolved.
    EXPECT_FALSE(DeveloperHandoff::resolved(entryIn(styleIn("Elsewhere")), assets));
}

}  // namespace handoff_entries_tests
