/*
 * Lays out canvases of each native kind and checks the resulting positions, texts and ids against
 * numbers worked out by hand. A test takes a canvas from canvasOf, changes a few of its fields,
 * passes it to the CanvasPlan constructor and reads the plan's elements and sections. Texts are
 * found by an id made of section id, role and a running number, shapes by their place next to a
 * known text or by their look. Many widths sit on both sides of a breakpoint, so a shifted limit
 * fails a test. The PNG helper at the top also serves tests elsewhere.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include "spaces/canvas/CanvasLayoutContext.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace glyphmere::test {

// Paints one opaque color and encodes it in memory, so the tests need no picture files. The
// surface has to outlive the write, while the context can go as soon as the paint is done.
Data solidPng(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands over the PNG in pieces, so each one is appended. The string arrives
            // through the closure pointer because a lambda with captures could not be passed as a
            // C callback.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return Data{std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

}  // namespace glyphmere::test

namespace CanvasPlanTests {

using namespace glyphmere;
using test::canvasOf;
using test::textElement;

TEST(CanvasPlan, LayoutWidthMarginAndContentWidth) {
    struct Case {
        double width, layoutWidth, margin, content;
    };
    // The layout width is held between 320 and 1600, the margin is 24 below 500 and 56 from there
    // on, and the content is what two margins leave: 499 - 48 = 451, 500 - 112 = 388. A width of
    // 1700 is laid out as 1600 and gives 1488; 100 is laid out as 320 and gives 272.
    for (const Case c : {Case{320, 320, 24, 272}, Case{499, 499, 24, 451}, Case{500, 500, 56, 388},
                         Case{1700, 1600, 56, 1488}, Case{100, 320, 24, 272}}) {
        TypeDirection canvas = canvasOf(CanvasKind::custom, c.width);
        canvas.blocks = std::vector<TypeRole>{TypeRole::caption};
        CanvasPlan plan(canvas);
        ASSERT_EQ(plan.elements.size(), 1u);
        EXPECT_EQ(plan.elements[0].rect.x, c.margin) << c.width;
        EXPECT_EQ(plan.elements[0].rect.width, c.content) << c.width;
        EXPECT_EQ(plan.sections[0].rect.width, c.layoutWidth) << c.width;
    }
}

TEST(CanvasPlan, EmptyCustomLayoutAndHiddenSections) {
    TypeDirection canvas = canvasOf(CanvasKind::custom);
    canvas.blocks = std::vector<TypeRole>{};
    CanvasPlan empty(canvas);
    EXPECT_TRUE(empty.elements.empty());
    EXPECT_TRUE(empty.sections.empty());
    EXPECT_EQ(empty.size, (CanvasSize{960, 480}));
    EXPECT_EQ(empty.accessibilityText, "Typography canvas");

    TypeDirection website = canvasOf(CanvasKind::website);
    std::set<std::string> hidden;
    // The ids come from a plan of the same canvas, so every section it has gets hidden. The loop
    // runs over a data member of a temporary plan, which keeps the whole plan alive until the loop
    // ends.
    for (const auto& section : CanvasPlan(website).sections) hidden.insert(section.id);
    website.hiddenSections = hidden;
    CanvasPlan none(website);
    EXPECT_TRUE(none.elements.empty());
    EXPECT_EQ(none.size.height, 480);
}

TEST(CanvasPlan, TextIdsCountPerRoleAndSection) {
    CanvasPlan specimen(canvasOf(CanvasKind::specimen));
    // The number at the end counts the texts of one role within one section, so the second Display
    // text of the Display section is 1 while the Heading section starts again at 0.
    ASSERT_TRUE(textElement(specimen, "Type system:Display|Display|0"));
    EXPECT_EQ(textElement(specimen, "Type system:Display|Display|0")->text->string(), "Aa Bb Cc");
    EXPECT_EQ(textElement(specimen, "Type system:Display|Display|1")->text->string(), "12");
    EXPECT_EQ(textElement(specimen, "Type system:Heading|Heading|0")->text->string(),
              sample(TypeRole::heading));
    EXPECT_EQ(specimen.sections.size(), 7u);
    int dividers = 0;
    for (const auto& e : specimen.elements) dividers += (!e.text && e.rect.height == 1) ? 1 : 0;
    EXPECT_EQ(dividers, 6);

    TypeDirection custom = canvasOf(CanvasKind::custom);
    custom.blocks = std::vector<TypeRole>{TypeRole::body, TypeRole::body};
    CanvasPlan plan(custom);
    ASSERT_EQ(plan.sections.size(), 2u);
    // The section id carries the block's index, which keeps two blocks of the same role apart
    // although both of their texts are number 0.
    EXPECT_EQ(plan.sections[0].id, "Custom layout:block-0");
    EXPECT_EQ(plan.sections[1].title, "Body");
    const CanvasElement* first = textElement(plan, "Custom layout:block-0|Body|0");
    const CanvasElement* second = textElement(plan, "Custom layout:block-1|Body|0");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->rect.y, first->rect.maxY() + 18);
}

TEST(CanvasPlan, ArrangementOverridesAndPositions) {
    TypeDirection canvas = canvasOf(CanvasKind::website);
    CanvasPlan original(canvas);
    // The unknown id is ignored and the repeated footer is placed once. Sections the list leaves
    // out follow in their usual order, so navigation comes second and the count stays at five.
    canvas.sectionOrder = std::vector<std::string>{"Website:footer", "Website:unknown", "Website:footer"};
    CanvasPlan reordered(canvas);
    ASSERT_EQ(reordered.sections.size(), 5u);
    EXPECT_EQ(reordered.sections[0].id, "Website:footer");
    EXPECT_EQ(reordered.sections[1].id, "Website:navigation");
    EXPECT_EQ(reordered.sections[0].rect.y, 56);
    const CanvasElement* before = textElement(original, "Website:footer|Heading|0");
    const CanvasElement* after = textElement(reordered, "Website:footer|Heading|0");
    // The section moved from last place to first, but the heading's distance from the section's
    // top must not change. The two distances come from different sums, hence the comparison that
    // allows for rounding.
    EXPECT_DOUBLE_EQ(after->rect.y - reordered.sections[0].rect.y,
                     before->rect.y - original.sections[4].rect.y);

    TypeDirection edited = canvasOf(CanvasKind::website);
    edited.textOverrides = std::map<std::string, std::string>{{"Website:hero|Display|0", "Hello"}};
    CanvasPlan hello(edited);
    EXPECT_EQ(textElement(hello, "Website:hero|Display|0")->text->string(), "Hello");
    EXPECT_EQ(textElement(original, "Website:hero|Display|0")->text->string(), "Objects worth keeping.");
    (*edited.textOverrides)["Website:hero|Display|0"] = sample(TypeRole::display);
    // An override equal to the role's sample text still counts as an override: the hero shows the
    // sample and does not fall back to its own headline.
    CanvasPlan sampled(edited);
    EXPECT_EQ(textElement(sampled, "Website:hero|Display|0")->text->string(), sample(TypeRole::display));

    TypeDirection moved = canvasOf(CanvasKind::website);
    // Both values lie out of range. The x of -50 becomes 0, and the y of 20000 is pulled back
    // until the text's bottom edge sits at 10000. The moved text still belongs to its section.
    moved.textPositions = std::map<std::string, CanvasTextPosition>{{"Website:hero|Body|0", {-50, 20000}}};
    CanvasPlan movedPlan(moved);
    const CanvasElement* text = textElement(movedPlan, "Website:hero|Body|0");
    EXPECT_EQ(text->rect.x, 0);
    EXPECT_EQ(text->rect.y, 10000 - text->rect.height);
    EXPECT_EQ(text->sectionID, "Website:hero");
}

TEST(CanvasPlan, EditorialSampleAndListPlan) {
    // Copies are joined by a blank line up to the given number, but long texts stop earlier: two
    // of 998 make 1998 characters, and a third, which would make 2998, is left out. A single text
    // is never cut, even at 2500. Four empty copies leave just their three separators.
    EXPECT_EQ(CanvasPlan::editorialSample(std::string(998, 'a'), 4),
              std::string(998, 'a') + "\n\n" + std::string(998, 'a'));
    EXPECT_EQ(CanvasPlan::editorialSample(std::string(2500, 'a'), 4), std::string(2500, 'a'));
    EXPECT_EQ(CanvasPlan::editorialSample("abc", 4), "abc\n\nabc\n\nabc\n\nabc");
    EXPECT_EQ(CanvasPlan::editorialSample("", 4), "\n\n\n\n\n\n");

    CanvasPlan none(std::vector<CanvasSection>{}, 300);
    EXPECT_EQ(none.size, (CanvasSize{300, 0}));
    EXPECT_EQ(none.accessibilityText, "Typography canvas");
    CanvasPlan list(std::vector<CanvasSection>{{"a", "Hero", {}}, {"b", "Footer", {}}}, 300);
    ASSERT_EQ(list.elements.size(), 2u);
    // Rows are 42 high, so the second starts at 42 and its text at 42 + 13 = 55. The text's width
    // is the 300 of the list less 42.
    EXPECT_EQ(list.elements[1].rect, (CanvasRect{10, 55, 258, 20}));
    EXPECT_EQ(list.elements[1].text->string(), "\u2261   Footer");
    EXPECT_EQ(list.sections[1].rect, (CanvasRect{0, 42, 300, 42}));
}

// Every native template at several widths: frames hold their text, texts lie within their
// sections, drawn texts do not overlap.
TEST(CanvasPlan, NativeTemplatesKeepTextsApartAndInside) {
    for (CanvasKind kind : {CanvasKind::website, CanvasKind::product, CanvasKind::editorial,
                            CanvasKind::poster, CanvasKind::specimen, CanvasKind::custom}) {
        for (double width : {320.0, 390.0, 699.0, 760.0, 960.0, 1200.0}) {
            CanvasPlan plan(canvasOf(kind, width));
            std::vector<const CanvasElement*> texts;
            for (const auto& element : plan.elements) {
                if (!element.text) continue;
                texts.push_back(&element);
                // The tolerance of 5 lets a frame be slightly lower than its measured text.
                // Anything beyond that would have the text run out of its frame.
                EXPECT_GE(element.rect.height, element.text->boundingHeight(element.rect.width) - 5)
                    << rawName(kind) << " " << width << " " << *element.textID;
                auto section =
                    std::find_if(plan.sections.begin(), plan.sections.end(),
                                 [&](const CanvasSection& s) { return s.id == element.sectionID; });
                ASSERT_NE(section, plan.sections.end());
                EXPECT_GE(element.rect.y, section->rect.y - 1) << *element.textID << " " << width;
                EXPECT_LE(element.rect.maxY(), section->rect.maxY() + 1) << *element.textID << " " << width;
            }
            for (std::size_t i = 0; i < texts.size(); ++i) {
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    // Frames may overlap where no words are drawn, so the drawn bounds are
                    // compared, each pair once. A common area counts only when it reaches 4 in
                    // both directions, which lets edges touch.
                    CanvasRect a = plan.textBounds(*texts[i]), b = plan.textBounds(*texts[j]);
                    CanvasRect common = a.intersection(b);
                    EXPECT_FALSE(common.width >= 4 && common.height >= 4)
                        << rawName(kind) << " " << width << " " << *texts[i]->textID << " / "
                        << *texts[j]->textID;
                }
            }
        }
    }
}

TEST(WebsiteLayout, NavigationMenuAndButton) {
    CanvasPlan wide(canvasOf(CanvasKind::website, 960));
    EXPECT_EQ(textElement(wide, "Website:navigation|UI label|0")->text->string(), "COMMON / OBJECTS");
    EXPECT_EQ(textElement(wide, "Website:navigation|Caption|0")->text->string(),
              "Collection     Stories     About");
    const CanvasElement* bag = textElement(wide, "Website:navigation|Caption|1");
    EXPECT_EQ(bag->text->string(), "Bag (0)");
    // The content is 960 - 112 = 848 wide and ends at 904. The bag text takes the last 152.64 of
    // it, 18 percent, and so starts at 751.36.
    EXPECT_NEAR(bag->rect.x, 751.36, 1e-9);
    EXPECT_GE(bag->rect.width, 152.64);  // rounded up to whole points by the word measure
    EXPECT_LE(bag->rect.width, 153);
    EXPECT_EQ(bag->style->alignment, TextAlignmentOption::right);

    CanvasPlan narrow(canvasOf(CanvasKind::website, 390));
    EXPECT_EQ(textElement(narrow, "Website:navigation|Caption|0")->text->string(), "Menu");

    TypeDirection moved = canvasOf(CanvasKind::website, 960);
    // Once the menu text has a position of its own, the bag label joins it in one text, and the
    // separate Caption 1 no longer exists.
    moved.textPositions =
        std::map<std::string, CanvasTextPosition>{{"Website:navigation|Caption|0", {100, 100}}};
    CanvasPlan single(moved);
    EXPECT_EQ(textElement(single, "Website:navigation|Caption|0")->text->string(),
              "Collection     Stories     About     Bag (0)");
    EXPECT_FALSE(textElement(single, "Website:navigation|Caption|1"));

    // A button is a shape followed directly by its label, so the element before the label is the
    // outline. The check for more than 0 keeps that index from wrapping around.
    auto label = test::indexOfText(wide, "Explore the collection  \u2197");
    ASSERT_TRUE(label && *label > 0);
    EXPECT_EQ(wide.elements[*label].textKind, CanvasTextKind::buttonLabel);
    EXPECT_FALSE(wide.elements[*label - 1].text);
    EXPECT_EQ(wide.elements[*label - 1].strokeWidth, 1);

    // The lamp panel: beside the texts from 760, below the button before.
    auto lampOf = [](double width) {
        CanvasPlan plan(canvasOf(CanvasKind::website, width));
        return textElement(plan, "Website:hero|Monospace|0")->rect;
    };
    // At 760 the content is 648 wide, and the panel's text starts right of 56 + 324 = 380. One
    // point narrower it starts at the left margin plus an inset of 20.
    EXPECT_GT(lampOf(760).x, 56 + 0.5 * 648);
    EXPECT_EQ(lampOf(759).x, 56 + 20);

    TypeDirection ownBody = canvasOf(CanvasKind::website);
    ownBody.styles["Body"].text = "Own words";
    CanvasPlan own(ownBody);
    EXPECT_EQ(textElement(own, "Website:hero|Body|0")->text->string(), "Own words");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textElement(own, "Website:features|Body|" + std::to_string(i))->text->string(),
                  "Own words");
    }
}

TEST(ProductLayout, WidthClassesAndElementOrder) {
    CanvasPlan at359(canvasOf(CanvasKind::product, 359));
    CanvasPlan at360(canvasOf(CanvasKind::product, 360));
    CanvasPlan at960(canvasOf(CanvasKind::product, 960));
    // The short prompt gives way to the longer one at 360, and the shortcut in front of SAVE is
    // there at 960 but not at 360.
    EXPECT_TRUE(test::indexOfText(at359, "Add a note\u2026"));
    EXPECT_TRUE(test::indexOfText(at360, "Add a note or task\u2026"));
    EXPECT_TRUE(test::indexOfText(at360, "SAVE"));
    EXPECT_TRUE(test::indexOfText(at960, "\u2318 \u21B5  SAVE"));
    EXPECT_TRUE(test::indexOfText(at960, "MA"));
    EXPECT_FALSE(test::indexOfText(at360, "MA"));

    // The selected row is found by its title and its parts by their offset: the tinted background
    // just before it, the bar two places after it. Inserting an element into the row shifts these
    // indexes.
    auto project = *test::indexOfText(at960, "Fieldwork site");
    EXPECT_EQ(at960.elements[project - 1].color->alpha, 0.13);
    EXPECT_EQ(at960.elements[project + 2].rect.width, 3);  // the selection bar after the status text
    auto button = *test::indexOfText(at960, "New project  +");
    EXPECT_EQ(at960.elements[button].textKind, CanvasTextKind::buttonLabel);
    EXPECT_FALSE(at960.elements[button - 1].text);

    const CanvasElement* header = textElement(at960, "Product UI:table|Caption|0");
    const CanvasElement* detail = textElement(at960, "Product UI:table|Caption|6");
    EXPECT_EQ(detail->text->string(), "SELECTED PROJECT  /  01");
    // The header text sits 10 below the top of its band and the detail text 20 below the same top,
    // so subtracting 10 gives the top both are measured from.
    EXPECT_EQ(detail->rect.y, header->rect.y - 10 + 20);  // beside the table from its header band
    CanvasPlan at699(canvasOf(CanvasKind::product, 699));
    EXPECT_EQ(textElement(at699, "Product UI:table|Caption|6")->rect.x, 56 + 16);
}

TEST(EditorialLayout, KickerImageAndContinuation) {
    CanvasPlan at700(canvasOf(CanvasKind::editorial, 700));
    double C700 = 700 - 112;
    const CanvasElement* kicker = textElement(at700, "Editorial:cover-story|Caption|2");
    EXPECT_EQ(kicker->text->string(), "FEATURE  /  01");
    // The content is 588 wide, which makes the kicker about 76.44 and puts the headline at 56 +
    // 94.08 = 150.08 on the same line. At 699 there is no second column: the headline returns to
    // the margin, 42 below the kicker.
    EXPECT_NEAR(kicker->rect.width, 0.13 * C700, 1);
    const CanvasElement* headline = textElement(at700, "Editorial:cover-story|Display|0");
    EXPECT_NEAR(headline->rect.x, 56 + 0.16 * C700, 1e-9);
    EXPECT_EQ(headline->rect.y, kicker->rect.y);
    CanvasPlan at699(canvasOf(CanvasKind::editorial, 699));
    const CanvasElement* narrowHeadline = textElement(at699, "Editorial:cover-story|Display|0");
    EXPECT_EQ(narrowHeadline->rect.x, 56);
    EXPECT_EQ(narrowHeadline->rect.y, textElement(at699, "Editorial:cover-story|Caption|2")->rect.y + 42);

    EXPECT_FALSE(textElement(at700, "Editorial:article|Body|1"));
    TypeDirection edited = canvasOf(CanvasKind::editorial, 700);
    // The second body text exists only because an override names its id; without one the article
    // has no such element.
    edited.textOverrides = std::map<std::string, std::string>{{"Editorial:article|Body|1", "More"}};
    CanvasPlan continued(edited);
    ASSERT_TRUE(textElement(continued, "Editorial:article|Body|1"));
    EXPECT_EQ(textElement(continued, "Editorial:article|Body|1")->text->string(), "More");
}

TEST(PosterLayout, PanelColoursAndFieldHeight) {
    using CanvasTemplates::readableTextColor;
    Color gold = Color::fromHex("C59937");
    // The preferred color is kept where it can be read on the background and otherwise replaced:
    // white on gold turns black, and the dark gray on blue turns white.
    EXPECT_EQ(readableTextColor(gold, Color::fromHex("222222")), Color::fromHex("222222"));
    EXPECT_EQ(readableTextColor(gold, Color::fromHex("FFFFFF")), (Color{0, 0, 0, 1}));
    EXPECT_EQ(readableTextColor(Color::fromHex("2255AA"), Color::fromHex("222222")), (Color{1, 1, 1, 1}));

    auto fieldHeight = [](double width) {
        CanvasPlan plan(canvasOf(CanvasKind::poster, width));
        auto field = std::find_if(plan.sections.begin(), plan.sections.end(),
                                  [](const CanvasSection& s) { return s.id == "Poster:poster-field"; });
        const CanvasElement* panel = nullptr;
        // The panel is the first filled element without text in the section, so it has to come
        // before other filled shapes there. The field is the panel plus 48, which makes the panel
        // 382 high at width 700 and 502 at 1000.
        for (const auto& e : plan.elements) {
            if (e.sectionID == "Poster:poster-field" && e.color && !e.text) {
                panel = &e;
                break;
            }
        }
        return panel->rect.height + 48 + 0 * field->rect.y;
    };
    EXPECT_EQ(fieldHeight(700), 430);
    EXPECT_EQ(fieldHeight(1000), 550);
    EXPECT_TRUE(test::indexOfText(CanvasPlan(canvasOf(CanvasKind::poster)), "F/S 2026"));
}

TEST(SpecimenLayout, RoleLinesAndFigurePanel) {
    TypeDirection canvas = canvasOf(CanvasKind::specimen, 700);
    canvas.styles.erase("Display");
    // The label drops the fraction rather than rounding, so 18.9 reads as 18. The erased Display
    // style falls back to Helvetica at 64.
    canvas.styles["Body"].size = 18.9;
    CanvasPlan plan(canvas);
    EXPECT_EQ(textElement(plan, "Type system:Display|Caption|0")->text->string(),
              "Display. Helvetica at 64 px.");
    EXPECT_NE(textElement(plan, "Type system:Body|Caption|0")->text->string().find(" at 18 px."),
              std::string::npos);
    double C = 700 - 112;
    // With a content width of 588 the body sample starts at 56 + 199.92 = 255.92 and the heading
    // at 56 + 246.96 = 302.96.
    EXPECT_NEAR(textElement(plan, "Type system:Body|Body|0")->rect.x, 56 + 0.34 * C, 1e-9);
    EXPECT_NEAR(textElement(plan, "Type system:Heading|Heading|0")->rect.x, 56 + 0.42 * C, 1e-9);
    const CanvasElement* figure = textElement(plan, "Type system:Display|Display|1");
    EXPECT_NEAR(figure->rect.x, 56 + 0.76 * C + 14, 1e-9);
    const CanvasElement* caption = textElement(plan, "Type system:Display|Caption|1");
    EXPECT_LT(caption->rect.y, figure->rect.y);

    TypeDirection big = canvasOf(CanvasKind::specimen, 960);
    big.styles["Display"].size = 80;
    CanvasPlan bigPlan(big);
    const CanvasElement* panel = nullptr;
    for (const auto& e : bigPlan.elements) {
        if (e.sectionID == "Type system:Display" && e.color && e.radius == 2) panel = &e;
    }
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rect.height, 144);
}

}  // namespace CanvasPlanTests
