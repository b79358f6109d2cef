/*
 * Checks how a font dropped on a canvas element changes the text style behind it.
 * StudioFontDrop::applying answers a changed copy of the canvas, or nothing if no text style is
 * reached or the result is invalid. The element's role picks the style on a role canvas, its
 * sectionID the layer on an imported one. Font name, axes and features are replaced together,
 * while the rest of the style stays. The tests share no state; each builds its canvas and
 * describes the drop target through textElement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spaces/store/StudioFontDrop.hpp"

namespace glyphmere {
namespace StudioFontDropTests {

namespace {

constexpr std::int64_t wght = 2003265652;

// The text is present but has no content, because a drop asks only whether the element has text at
// all. The section matters on imported canvases, so role tests leave it at its default.
CanvasElement textElement(std::optional<TypeRole> role, std::string sectionID = "body-1") {
    CanvasElement element;
    element.text = AttributedText{};
    element.role = role;
    element.sectionID = std::move(sectionID);
    return element;
}

TEST(StudioFontDrop, RoleCanvasReplacesTheRolesFontAxesAndFeaturesOnly) {
    TypeDirection canvas = TypeDirection::make("Poster", {"DejaVuSans"});
    TypeStyle body = canvas.style(TypeRole::body);
    body.axes = {{wght, 700}};
    body.features = {{"liga", 0}};
    body.tracking = 1.5;
    canvas.styles["Body"] = body;
    // Kept to show that applying works on a copy and leaves the canvas it was given alone.
    const TypeDirection before = canvas;

    const auto dropped = StudioFontDrop::applying("Inter-Regular", canvas, textElement(TypeRole::body));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(canvas, before);
    const TypeStyle& changed = dropped->styles.at("Body");
    EXPECT_EQ(changed.fontName, "Inter-Regular");
    // No axes or features were passed, which clears the old ones instead of keeping them: settings
    // made for one font are not carried to the next.
    EXPECT_TRUE(changed.axes.empty());
    EXPECT_TRUE(changed.features.empty());
    EXPECT_EQ(changed.tracking, 1.5);
    EXPECT_EQ(changed.size, body.size);
    EXPECT_EQ(dropped->styles.at("Display"), before.styles.at("Display"));

    // A role without a stored style gets the role's default with the new font.
    canvas.styles.erase("Caption");
    const auto added = StudioFontDrop::applying("Inter-Regular", canvas, textElement(TypeRole::caption),
                                                {{wght, 450}}, {{"ss01", 1}});
    ASSERT_TRUE(added);
    TypeStyle expected = canvas.style(TypeRole::caption);
    expected.fontName = "Inter-Regular";
    expected.axes = {{wght, 450}};
    expected.features = {{"ss01", 1}};
    EXPECT_EQ(added->styles.at("Caption"), expected);
}

TEST(StudioFontDrop, ImportedCanvasChangesOnlyTheMatchedTextLayer) {
    TypeDirection canvas = TypeDirection::make("Import");
    canvas.canvas = CanvasKind::imported;
    canvas.width = 800;
    ImportedLayout layout;
    layout.width = 800;
    layout.height = 600;
    ImportedLayer shape;
    shape.id = "shape";
    shape.width = 10;
    shape.height = 10;
    shape.color = "FF0000";
    ImportedLayer title = shape;
    title.id = "title";
    title.style = canvas.style(TypeRole::display);
    title.style->text = "Hello";
    title.style->axes = {{wght, 300}};
    // Title and caption differ in nothing but their id, so only matching the id can change the
    // right one.
    ImportedLayer caption = title;
    caption.id = "caption";
    layout.layers = {shape, title, caption};
    canvas.importedLayout = layout;
    // An invalid canvas would make applying answer nothing, which would look like a failed drop.
    // The problem text is read only if the check fails, when there is one.
    ASSERT_TRUE(canvas.isValid()) << *canvas.validityProblem();

    const auto dropped =
        StudioFontDrop::applying("DejaVuSerif", canvas, textElement(std::nullopt, "caption"));
    ASSERT_TRUE(dropped);
    const auto& layers = dropped->importedLayout->layers;
    EXPECT_EQ(layers[0], shape);
    EXPECT_EQ(layers[1], title);
    EXPECT_EQ(layers[2].style->fontName, "DejaVuSerif");
    EXPECT_TRUE(layers[2].style->axes.empty());
    EXPECT_EQ(layers[2].style->text, "Hello");
    EXPECT_EQ(dropped->styles, canvas.styles);
}

TEST(StudioFontDrop, DropsThatReachNoTextStyleAnswerNothing) {
    TypeDirection roles = TypeDirection::make("Roles");
    TypeDirection imported = roles;
    imported.canvas = CanvasKind::imported;
    imported.width = 800;
    CanvasElement noText = textElement(TypeRole::body);
    noText.text.reset();
    struct Case {
        const char* what;
        // A reference, so `roles` and `imported` must outlive the table.
        const TypeDirection& canvas;
        CanvasElement element;
        std::map<std::int64_t, double> axes;
    };
    // Each row has its own reason for refusal. The last one aims at a role with text, so only the
    // check of the result can turn the NaN weight down.
    const Case cases[] = {
        {"element without a role", roles, textElement(std::nullopt), {}},
        {"element without text", roles, noText, {}},
        {"imported canvas without a layout", imported, textElement(std::nullopt, "x"), {}},
        {"invalid result",
         roles,
         textElement(TypeRole::body),
         {{wght, std::numeric_limits<double>::quiet_NaN()}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(StudioFontDrop::applying("Inter-Regular", c.canvas, c.element, c.axes)) << c.what;
    }
    // Now the layout exists but has no layers, so the refusal comes from the search for the
    // section and no longer from the absent layout.
    imported.importedLayout = ImportedLayout{800, 600, {}};
    EXPECT_FALSE(StudioFontDrop::applying("Inter-Regular", imported, textElement(std::nullopt, "missing")));
}

}  // namespace
}  // namespace StudioFontDropTests

}  // namespace glyphmere
