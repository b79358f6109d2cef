/*
 * Checks how canvases become the manifest that an Adobe builder script carries. Most tests pass a
 * plan maker that returns a hand-made plan, so element geometry, text and images can be set
 * without real layout; the fixture tests at the end use the exporter's own layout. The manifest
 * turns plan elements into numbered items, gives text items shared style numbers, and gathers
 * warnings from items and canvases. Numbers are rounded to five decimals on the way, which affects
 * both the values and the decision whether two styles are the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/CanvasImage.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/ExportFixtures.hpp"
#include "support/TemporaryHome.hpp"

using namespace glyphmere;
namespace Adobe = glyphmere::AdobeTypeSystemExporter;

namespace adobe_manifest_tests {

using Target = AdobeTypeSystemTarget;

// Compared as a whole string in several tests, so it must match the exporter's sentence to the
// letter.
const std::string artworkSentence =
    "Spaces image artwork is omitted from editable Adobe builders. Use Preview PDF for a visual handoff.";

// A plan made by hand: the seam lets a test give a canvas any elements.
CanvasPlan plan(std::vector<CanvasElement> elements, double width = 400, double height = 300) {
    CanvasPlan result;
    result.size = {width, height};
    result.paper = Color{1, 1, 1, 1};
    // The ink differs from the red that test text has by default, so a test can tell which of the
    // two colours an item took.
    result.ink = Color{0.1, 0.2, 0.3, 1};
    // Elements refer to the section by its id "hero", while items show its title "Hero".
    result.sections = {{"hero", "Hero", {0, 0, width, 100}}};
    result.elements = std::move(elements);
    return result;
}

CanvasElement shape(double x, double y, double width, double height) {
    CanvasElement element;
    element.rect = {x, y, width, height};
    element.color = Color{0.5, 0.25, 0, 1};
    element.sectionID = "hero";
    return element;
}

// The colour is set on the text's attributes and not on the element, so it vanishes when the
// content is empty.
CanvasElement text(const TypeStyle& style, std::optional<TypeRole> role, std::string content = "Hello",
                   Color colour = Color{1, 0, 0, 1}) {
    CanvasElement element;
    element.rect = {10, 20, 200, 40};
    TextAttributes attributes;
    attributes.color = colour;
    element.text = AttributedText(content, attributes);
    element.style = style;
    element.role = role;
    element.sectionID = "hero";
    return element;
}

CanvasElement image() {
    CanvasElement element = shape(0, 0, 20, 20);
    // The colour is removed so that the image is the element's one visible content and it cannot
    // be taken for a shape.
    element.color.reset();
    element.image = CanvasImage::decode(test::solidPng(4, 4).bytes);
    return element;
}

// With the default size of 64 and no line height set, the expected line height is 64 × 1.35 =
// 86.4.
TypeStyle style(double size = 64, double tracking = 0) {
    TypeStyle result = test::styleIn("DejaVuSans", size, "Hello");
    result.tracking = tracking;
    return result;
}

// Numbers start at 1, so the hundredth canvas is "Canvas 100" at index 99.
std::vector<TypeDirection> canvases(std::size_t count, const std::string& name = "Canvas") {
    std::vector<TypeDirection> result;
    for (std::size_t i = 0; i < count; ++i)
        result.push_back(TypeDirection::make(name + " " + std::to_string(i + 1)));
    return result;
}

// Every canvas gets the same hand-made plan.
Adobe::PlanMaker always(CanvasPlan made, int* calls = nullptr) {
    // The plan moves into the function and is copied out on each call, so the same maker can serve
    // many canvases. The counter is held by pointer and has to outlive the maker.
    return [made = std::move(made), calls](const TypeDirection&) {
        if (calls) ++*calls;
        return made;
    };
}

Adobe::Manifest manifestOf(std::vector<TypeDirection> directions, const CanvasPlan& made,
                           Target target = Target::illustrator, std::string title = "Board") {
    return Adobe::makeManifest(directions, title, target, always(made));
}

// An empty text means that no export error was thrown. Other exceptions pass through and fail the
// test.
std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const Adobe::ExportError& error) {
        return error.description();
    }
    return {};
}

// Asks for exactly one match, so it fails on a repeated sentence as well as on a missing one.
bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::count(list.begin(), list.end(), text) == 1;
}

TEST(AdobeTypeSystemManifest, CanvasCountsAndContentLimits) {
    int layouts = 0;
    EXPECT_EQ(
        failure([&] { Adobe::makeManifest({}, "Board", Target::indesign, always(plan({}), &layouts)); }),
        "Select at least one canvas to export.");
    EXPECT_EQ(failure([&] {
                  Adobe::makeManifest(canvases(101), "Board", Target::indesign, always(plan({}), &layouts));
              }),
              "Adobe export supports up to 100 canvases at a time.");
    EXPECT_EQ(layouts, 0) << "counts are refused before any canvas is laid out";
    const auto hundred =
        Adobe::makeManifest(canvases(100), "Board", Target::indesign, always(plan({shape(0, 0, 5, 5)})));
    // One hundred is still allowed; the refusal starts at 101.
    EXPECT_EQ(hundred.canvases.size(), 100u);
    EXPECT_EQ(hundred.canvases[99].name, "Canvas 100");

    // 500 items on each of 100 canvases is the most; one more anywhere is too much.
    std::vector<CanvasElement> five(500, shape(0, 0, 5, 5));
    // 100 × 500 = 50,000 items, the most that one export may hold.
    EXPECT_NO_THROW(manifestOf(canvases(100), plan(five)));
    int canvas = 0;
    const auto oneMore = [&](const TypeDirection&) {
        std::vector<CanvasElement> elements = five;
        // Just the hundredth call adds an element, which makes 50,001. The total therefore has to
        // run across canvases, since no single canvas stands out by much.
        if (++canvas == 100) elements.push_back(shape(0, 0, 5, 5));
        return plan(elements);
    };
    EXPECT_EQ(failure([&] { Adobe::makeManifest(canvases(100), "Board", Target::indesign, oneMore); }),
              "The selected canvases contain too much text or too many layers for one Adobe export.");

    // 5,000,000 text bytes over two canvases pass; one byte more does not.
    const auto texts = [](std::size_t bytes) {
        // One element per canvas keeps the item count low, so that the text bytes are what reaches
        // the limit.
        return plan({text(style(), TypeRole::body, std::string(bytes, 'a'))});
    };
    EXPECT_NO_THROW(manifestOf(canvases(2), texts(2'500'000)));
    int which = 0;
    // The second canvas is one byte longer: 2,500,000 + 2,500,001 = 5,000,001.
    const auto longer = [&](const TypeDirection&) { return texts(++which == 2 ? 2'500'001 : 2'500'000); };
    EXPECT_EQ(failure([&] { Adobe::makeManifest(canvases(2), "Board", Target::indesign, longer); }),
              "The selected canvases contain too much text or too many layers for one Adobe export.");
}

// A single bad element or a bad plan size refuses the whole export, and the message names the
// canvas it was found on.
TEST(AdobeTypeSystemManifest, DegenerateGeometryFailsTheCanvas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The first case puts a good shape before the bad one, so checking the first element alone
    // would not be enough. NaN and infinity are covered besides zero, because NaN slips past a
    // plain comparison with 0.
    const struct {
        const char* label;
        CanvasPlan made;
    } cases[] = {
        {"zero width", plan({shape(0, 0, 10, 10), shape(5, 5, 0, 10)})},
        {"zero height", plan({shape(5, 5, 10, 0)})},
        {"NaN x", plan({shape(nan, 5, 10, 10)})},
        {"infinite y", plan({shape(5, infinity, 10, 10)})},
        {"infinite radius",
         [=] {
             CanvasElement element = shape(5, 5, 10, 10);
             element.radius = infinity;
             return plan({element});
         }()},
        {"zero-width plan", plan({}, 0, 300)},
        {"NaN plan height", plan({}, 300, nan)},
    };
    std::vector<TypeDirection> two = canvases(1);
    // The quotes and outer spaces must appear unchanged in the message.
    two.push_back(TypeDirection::make(" Hero \"B\" "));
    for (const auto& c : cases) {
        int call = 0;
        // The first canvas gets an empty but valid plan, so a message naming it would be wrong.
        const auto second = [&](const TypeDirection&) { return ++call == 2 ? c.made : plan({}); };
        EXPECT_EQ(failure([&] { Adobe::makeManifest(two, "Board", Target::illustrator, second); }),
                  "The canvas  Hero \"B\"  contains invalid or out-of-range layout data.")
            << c.label;
    }
    EXPECT_NO_THROW(manifestOf(canvases(1), plan({shape(0, 0, 10, 10)})));

    // No plan is passed here, so the negative width has to be caught on the canvas itself or in
    // the exporter's own layout.
    TypeDirection invalid = TypeDirection::make("Too wide");
    invalid.width = -5;
    EXPECT_EQ(failure([&] { Adobe::makeManifest({invalid}, "Board", Target::illustrator); }),
              "The canvas Too wide contains invalid or out-of-range layout data.");
}

TEST(AdobeTypeSystemManifest, ImagesAreLeftOutWithOneWarning) {
    // Two images stand among three other elements, which shows whether the images use up item
    // numbers.
    const CanvasPlan made =
        plan({image(), shape(0, 0, 10, 10), text(style(), TypeRole::body), image(), shape(1, 2, 3, 4)});
    std::vector<TypeDirection> two = canvases(2);
    // The repeated note tests that a canvas's warnings are reduced to one of each.
    two[0].importWarnings =
        std::vector<std::string>{"Zeta import note.", "Alpha import note.", "Zeta import note."};
    const auto manifest = manifestOf(two, made);
    const auto& items = manifest.canvases[0].items;
    // Guards the indexing below; five elements minus two images leave three items.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Shape 1");
    // The number is the place among exported items: the text is the third element of the plan but
    // the second item.
    EXPECT_EQ(items[1].name, "Body 2");
    EXPECT_EQ(items[2].name, "Shape 3");
    // Import notes and the artwork sentence are sorted together, so the latter lands between
    // "Alpha" and "Zeta" although it has a different source.
    EXPECT_EQ(manifest.canvases[0].sourceWarnings,
              (std::vector<std::string>{"Alpha import note.", artworkSentence, "Zeta import note."}));
    EXPECT_EQ(manifest.canvases[1].sourceWarnings, std::vector<std::string>{artworkSentence});
    // Both canvases raise the sentence, yet the manifest's combined list holds it once.
    EXPECT_TRUE(contains(manifest.warnings, artworkSentence));
    EXPECT_TRUE(contains(manifest.warnings, "Alpha import note."));
    EXPECT_TRUE(std::is_sorted(manifest.warnings.begin(), manifest.warnings.end()));

    const auto plain = manifestOf(canvases(1), plan({shape(0, 0, 10, 10)}));
    EXPECT_TRUE(plain.canvases[0].sourceWarnings.empty());
    EXPECT_EQ(std::count(plain.warnings.begin(), plain.warnings.end(), artworkSentence), 0);
}

TEST(AdobeTypeSystemManifest, ShapeItems) {
    CanvasElement stroked = shape(-4, 2, 10, 20);
    // A negative radius is raised to 0 and does not refuse the canvas, whereas an infinite one
    // does.
    stroked.radius = -3;
    stroked.strokeColor = Color{0, 0, 1, 0.5};
    stroked.strokeWidth = 2.5;
    CanvasElement unfilled = shape(0, 0, 1, 1);
    unfilled.color.reset();
    unfilled.strokeColor = Color{0, 0, 0, 1};  // a stroke colour without width is no stroke
    // Rounds to five decimals, giving 4.12346.
    unfilled.radius = 4.123456;
    // This id matches no section of the plan, so the item's section falls back to "Canvas".
    unfilled.sectionID = "elsewhere";
    const auto items = manifestOf(canvases(1), plan({stroked, unfilled})).canvases[0].items;
    EXPECT_EQ(items[0].kind, "shape");
    EXPECT_EQ(items[0].section, "Hero");
    // A position left of the canvas is kept as it is; neither clipping nor an error follows.
    EXPECT_EQ(items[0].x, -4);
    EXPECT_EQ(items[0].radius, 0);
    EXPECT_EQ(items[0].stroke, (Adobe::RGBA{0, 0, 1, 0.5}));
    EXPECT_EQ(items[0].strokeWidth, 2.5);
    EXPECT_EQ(items[0].color, (Adobe::RGBA{0.5, 0.25, 0, 1}));
    // Properties that belong to text stay absent on a shape and are not filled with defaults.
    EXPECT_FALSE(items[0].role || items[0].text || items[0].fontName || items[0].axes ||
                 items[0].paragraphStyle);
    EXPECT_TRUE(items[0].warnings.empty());
    EXPECT_EQ(items[1].name, "Shape 2");
    EXPECT_EQ(items[1].section, "Canvas");
    // Without a fill the item still has a colour, the default value of the record.
    EXPECT_EQ(items[1].color, Adobe::RGBA{});
    EXPECT_FALSE(items[1].stroke || items[1].strokeWidth);
    EXPECT_EQ(items[1].radius, 4.12346);
}

TEST(AdobeTypeSystemManifest, TextItemsCarryTheirTypography) {
    TypeStyle tracked = style(64, 1.25);
    tracked.alignment = TextAlignmentOption::justified;
    tracked.underline = true;
    tracked.strikethrough = false;
    // Differs from 70 in the sixth decimal, which rounding removes.
    tracked.lineHeight = 70.000004;
    tracked.indent = 12;
    // Tracking in thousandths divides by the size, so a size of 0 needs its own result. The item
    // must report 0 instead of infinity.
    TypeStyle tiny = style(0, 3);
    const auto items =
        manifestOf(canvases(1),
                   plan({text(tracked, TypeRole::display, "Line one\r\nLine two", Color{0.2, 0.4, 0.6, 0.5}),
                         text(tiny, TypeRole::label), text(style(), std::nullopt, "")}))
            .canvases[0]
            .items;
    const Adobe::Item& display = items[0];
    EXPECT_EQ(display.kind, "text");
    EXPECT_EQ(display.name, "Display 1");
    EXPECT_EQ(display.role, "Display");
    EXPECT_EQ(display.text, "Line one\r\nLine two");
    EXPECT_EQ(display.fontName, "DejaVuSans");
    EXPECT_EQ(display.fontSize, 64);
    EXPECT_EQ(display.lineHeight, 70);
    EXPECT_EQ(display.trackingPoints, 1.25);
    // 1.25 / 64 × 1,000 = 19.53125, which is stated beside the same tracking in points.
    EXPECT_EQ(display.trackingThousandths, 19.53125);
    EXPECT_EQ(display.alignment, "justified");
    EXPECT_EQ(display.paragraphSpacing, 0);
    EXPECT_EQ(display.wordSpacing, 0);
    EXPECT_EQ(display.firstLineIndent, 12);
    EXPECT_EQ(display.underline, true);
    EXPECT_EQ(display.strikethrough, false);
    // The style says nothing about kerning, and the effective value is then on.
    EXPECT_EQ(display.kerning, true);
    EXPECT_EQ(display.axes, (std::map<std::string, double>{}));
    EXPECT_EQ(display.color, (Adobe::RGBA{0.2, 0.4, 0.6, 0.5}));
    // The prefix P marks a paragraph style and C a character style. Both use the same number,
    // padded to two digits, followed by the role's display name.
    EXPECT_EQ(display.paragraphStyle, "Glyphmere P01: Display");
    EXPECT_EQ(display.characterStyle, "Glyphmere C01: Display");
    EXPECT_EQ(display.radius, 0);
    EXPECT_FALSE(display.stroke);

    EXPECT_EQ(items[1].name, "UI label 2");
    EXPECT_EQ(items[1].paragraphStyle, "Glyphmere P02: UI label");
    EXPECT_EQ(items[1].trackingThousandths, 0) << "size 0";
    EXPECT_EQ(items[1].alignment, "left");
    // The line height follows from the size as well: 0 × 1.35 = 0.
    EXPECT_EQ(items[1].lineHeight, 0);

    // No role: named "Text", labelled by its section; an empty text takes the ink colour.
    EXPECT_EQ(items[2].name, "Text 3");
    EXPECT_FALSE(items[2].role);
    EXPECT_EQ(items[2].paragraphStyle, "Glyphmere P03: Hero");
    EXPECT_EQ(items[2].color, (Adobe::RGBA{0.1, 0.2, 0.3, 1}));
    EXPECT_EQ(items[2].lineHeight, 86.4);
}

// A style's number depends on its typography, so text that looks alike can share one style in
// Adobe even when it sits on different canvases.
TEST(AdobeTypeSystemManifest, StyleNumbersAreSharedAcrossCanvases) {
    int call = 0;
    // The second canvas uses the two styles in reverse order and with other roles, text and
    // colour. Numbers given by order of appearance per canvas would come out swapped.
    const auto layout = [&](const TypeDirection&) {
        ++call;
        if (call == 1)
            return plan({text(style(), TypeRole::display, "One", Color{1, 0, 0, 1}),
                         text(style(40), TypeRole::body)});
        return plan(
            {text(style(40), TypeRole::caption), text(style(), TypeRole::heading, "Two", Color{0, 0, 1, 1})});
    };
    const auto manifest = Adobe::makeManifest(canvases(2), "Board", Target::indesign, layout);
    EXPECT_EQ(manifest.canvases[0].items[0].paragraphStyle, "Glyphmere P01: Display");
    EXPECT_EQ(manifest.canvases[0].items[1].paragraphStyle, "Glyphmere P02: Body");
    // Size 40 was the second style met, so it keeps 02 here although it comes first on this
    // canvas. The label follows the new role, so one number can appear with different labels.
    EXPECT_EQ(manifest.canvases[1].items[0].characterStyle, "Glyphmere C02: Caption");
    EXPECT_EQ(manifest.canvases[1].items[1].paragraphStyle, "Glyphmere P01: Heading");

    // Numbers grow past two digits.
    std::vector<CanvasElement> many;
    // The sizes run from 10 to 109, which makes 100 different styles.
    for (int i = 0; i < 100; ++i) many.push_back(text(style(10 + i), TypeRole::body));
    const auto hundred = manifestOf(canvases(1), plan(many)).canvases[0].items;
    EXPECT_EQ(hundred[8].paragraphStyle, "Glyphmere P09: Body");
    // Two digits are a minimum width, so 100 is written in full and not cut.
    EXPECT_EQ(hundred[99].paragraphStyle, "Glyphmere P100: Body");
}

TEST(AdobeTypeSystemManifest, WarningsForSettingsAdobeDoesNotApply) {
    const std::string axesClosing =
        " are retained in metadata but are not applied automatically by the Adobe builder.";
    const std::string kerning =
        "The explicit kerning preference is retained in metadata; Adobe's kerning engines vary by "
        "application and "
        "version.";
    const std::string wordSpacing =
        "Word spacing is retained in metadata because Adobe exposes it as percentages rather than Glyphmere "
        "points.";
    // Each row changes one setting of a plain style and lists the tags that are kept with the
    // warnings that follow. The plain row shows that a style without such settings gives no
    // warning.
    const struct {
        const char* label;
        std::function<void(TypeStyle&)> change;
        std::map<std::string, double> axes;
        std::map<std::string, std::int64_t> features;
        std::vector<std::string> warnings;
    } cases[] = {
        {"plain", [](TypeStyle&) {}, {}, {}, {}},
        {"axes",
         [](TypeStyle& s) {
             // The sentence lists the tags in order, "opsz" before "wght". The value 642.123456 is
             // rounded to 642.12346.
             s.axes = {{0x77676874, 642.123456}, {0x6F70737A, 14}};
         },
         {{"opsz", 14}, {"wght", 642.12346}},
         {},
         {"Variable axes opsz, wght" + axesClosing}},
        {"bad axis tags only",
         [](TypeStyle& s) {
             // The first tag ends in a space, the second does not fit into 32 bits, and the third
             // is negative. They are dropped, and as nothing is left the axis warning does not
             // appear.
             s.axes = {{0x77676820, 1}, {4294967296LL + 0x77676874, 2}, {-1, 3}};
         },
         {},
         {},
         {}},
        {"liga off",
         [](TypeStyle& s) {
             // A value of 0 is a real setting that turns a feature off, so "liga" is kept and
             // reported. "bad tag" is not a four-character tag and is left out of both the map and
             // the sentence.
             s.features = {{"liga", 0}, {"bad tag", 1}, {"ss01", 1}};
         },
         {},
         {{"liga", 0}, {"ss01", 1}},
         {"OpenType features liga, ss01" + axesClosing}},
        {"kerning off",
         [](TypeStyle& s) { s.setKerning(false); },
         {},
         {{"kern", 0}},
         {"OpenType features kern" + axesClosing, kerning}},
        {"kerning on by feature",
         [](TypeStyle& s) {
             // Setting the feature by hand counts as an explicit kerning choice, just like the
             // setter in the row before. Both give the feature warning and the kerning warning.
             s.features = {{"kern", 1}};
         },
         {},
         {{"kern", 1}},
         {"OpenType features kern" + axesClosing, kerning}},
        {"word spacing", [](TypeStyle& s) { s.wordSpacing = 2; }, {}, {}, {wordSpacing}},
        {"word spacing 0", [](TypeStyle& s) { s.wordSpacing = 0; }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        TypeStyle changed = style();
        c.change(changed);
        const auto manifest = manifestOf(canvases(1), plan({text(changed, TypeRole::body)}));
        const Adobe::Item& item = manifest.canvases[0].items[0];
        EXPECT_EQ(item.axes, c.axes) << c.label;
        EXPECT_EQ(item.features, c.features) << c.label;
        EXPECT_EQ(item.warnings, c.warnings) << c.label;
        // An item's warnings must also reach the manifest's combined list, once each.
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(contains(manifest.warnings, warning)) << c.label;
        EXPECT_EQ(item.kerning, changed.effectiveKerning()) << c.label;
    }
}

TEST(AdobeTypeSystemManifest, TitlesNamesAndLimitations) {
    std::vector<TypeDirection> named = canvases(3);
    // White space alone is treated like the empty name below: both canvases are named by their
    // position.
    named[1].name = " \t\n";
    named[2].name = "";
    const auto illustrator = manifestOf(named, plan({}), Target::illustrator, "  \n ");
    EXPECT_EQ(illustrator.title, "Glyphmere Type System");
    // The spaces show that the default title went through the normal naming. The fallback for a
    // title with nothing usable in it has hyphens instead.
    EXPECT_EQ(illustrator.suggestedDocumentName, "Glyphmere Type System.ai");
    EXPECT_EQ(illustrator.target, "Illustrator");
    EXPECT_EQ(illustrator.canvases[0].name, "Canvas 1");
    EXPECT_EQ(illustrator.canvases[1].name, "Canvas 2");
    EXPECT_EQ(illustrator.canvases[2].name, "Canvas 3");
    EXPECT_EQ(illustrator.canvases[0].sourceKind, "Website");
    // Illustrator has one sentence more than InDesign, and it comes last.
    ASSERT_EQ(illustrator.limitations.size(), 6u);
    EXPECT_EQ(
        illustrator.limitations[1],
        "One Glyphmere canvas unit is mapped to one Adobe point; line wrapping can change between Pango and "
        "Adobe text engines.");
    EXPECT_TRUE(
        illustrator.limitations[5].starts_with("Illustrator scripting applies one opacity to each path."));

    const auto indesign = manifestOf(canvases(1), plan({}), Target::indesign, " Brand/Book ");
    EXPECT_EQ(indesign.title, " Brand/Book ") << "a title with text is used untrimmed";
    // The document name is trimmed and its slash replaced, although the title itself keeps both.
    EXPECT_EQ(indesign.suggestedDocumentName, "Brand-Book.indd");
    EXPECT_EQ(indesign.target, "InDesign");
    EXPECT_EQ(indesign.limitations.size(), 5u);
    for (const auto* manifest : {&illustrator, &indesign}) {
        for (const std::string& sentence : manifest->limitations)
            EXPECT_TRUE(contains(manifest->warnings, sentence));
        // The plans are empty, so nothing besides the limitations may appear among the warnings.
        EXPECT_EQ(manifest->warnings.size(), manifest->limitations.size());
    }
}

TEST(AdobeTypeSystemManifest, SupportingFunctions) {
    const struct {
        std::string text;
        std::string label;
    } labels[] = {
        {"UI label", "UI label"},
        {"  [Hero]/Intro:\\ part\x01two\t\n", "Hero Intro part two"},
        {"", "Text"},
        {"[]/:\\", "Text"},
        {std::string(40, 'x'), std::string(36, 'x')},
        {std::string(35, 'x') + "e\xcc\x81" + "yz", std::string(35, 'x') + "e\xcc\x81"},
        {"Caf\xc3\xa9\xe2\x80\x83Menu", "Caf\xc3\xa9 Menu"},
    };
    for (const auto& c : labels) EXPECT_EQ(Adobe::safeStyleLabel(c.text), c.label) << c.text;

    EXPECT_EQ(Adobe::tag(2003265652), "wght");
    // This is 2 to the power of 32, the first value too large for four bytes. It must be refused
    // and not wrapped round to 0.
    EXPECT_EQ(Adobe::tag(4294967296LL), std::nullopt);
    EXPECT_EQ(Adobe::tag(-1), std::nullopt);
    EXPECT_EQ(Adobe::tag(0x77676820), std::nullopt);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Adobe::rgba(std::nullopt), Adobe::RGBA{});
    // Components are held between 0 and 1, and NaN becomes 0, so a script never receives a colour
    // outside that range.
    EXPECT_EQ(Adobe::rgba(Color{1.5, -0.2, nan, 0.123456}), (Adobe::RGBA{1, 0, 0, 0.12346}));
    // At five decimals a half rounds up: 0.000005 gives 0.00001, while 0.000004 gives 0.
    EXPECT_EQ(Adobe::rgba(Color{0.000005, 0.000004, 1, 1}), (Adobe::RGBA{0.00001, 0, 1, 1}));

    TypeStyle keyed = style(64, 1.25);
    // The second axis has a tag ending in a space, so it must be missing from the key.
    keyed.axes = {{0x77676874, 642}, {0x77676820, 1}};
    keyed.features = {{"liga", 0}};
    keyed.setKerning(false);
    keyed.alignment = TextAlignmentOption::center;
    keyed.underline = true;
    // The fields are joined by the unit separator, and switching kerning off adds "kern=0" in
    // sorted order before "liga=0". The line height is the derived 64 × 1.35. The literal is split
    // after each separator because a hex escape in C++ takes in all hex digits that follow, so
    // "\x1f64" would be read as one escape.
    EXPECT_EQ(Adobe::styleKey(keyed),
              "DejaVuSans\x1f"
              "64.00000\x1f"
              "86.40000\x1f"
              "1.25000\x1f"
              "Center\x1f"
              "0.00000\x1f"
              "0.00000\x1f"
              "0.00000\x1f"
              "true\x1f"
              "false\x1f"
              "false\x1f"
              "wght=642.00000\x1f"
              "kern=0,liga=0");
    TypeStyle recoloured = keyed;
    // The text is not part of the key; otherwise each paragraph would get a style of its own.
    recoloured.text = "Other text";
    EXPECT_EQ(Adobe::styleKey(recoloured), Adobe::styleKey(keyed));
    // Writes down the value that was derived before. It also fixes the line height, so the size
    // changes below alter just the size field.
    recoloured.lineHeight = recoloured.size * recoloured.leading;
    EXPECT_EQ(Adobe::styleKey(recoloured), Adobe::styleKey(keyed)) << "the same line height, set";
    recoloured.size = 64.000004;
    EXPECT_EQ(Adobe::styleKey(recoloured), Adobe::styleKey(keyed)) << "sizes equal to 5 decimals";
    // One step in the fifth decimal is enough to make another style.
    recoloured.size = 64.00001;
    EXPECT_NE(Adobe::styleKey(recoloured), Adobe::styleKey(keyed));
}

class AdobeManifestLayout : public ::testing::Test {
protected:
    // Created anew for each test and destroyed after it, since GoogleTest builds a fresh fixture
    // every time.
    test::TemporaryHome home;
};

TEST_F(AdobeManifestLayout, JsonTextIsCompactSortedAndScriptSafe) {
    // The name combines what could break a JSON text placed inside a script: quotes, a line feed
    // and the line separator U+2028, which JSON allows unescaped but older JavaScript treats as a
    // line end.
    TypeDirection canvas = TypeDirection::make("Canvas \"one\"\n\u2028 </script>");
    TypeStyle display = canvas.style(TypeRole::display);
    display.text = "Para\u2029graph; throw new Error('injected')";
    // Styles are stored under the role's raw name, so the changed copy must be put back under that
    // key to take effect.
    canvas.styles[rawName(TypeRole::display)] = display;
    TypeDirection poster = TypeDirection::make("Poster");
    poster.canvas = CanvasKind::poster;
    const std::vector<TypeDirection> both = {canvas, poster};

    const std::string json = Adobe::jsonString(Adobe::makeManifest(both, "Type/System", Target::illustrator));
    // Building the manifest twice must give the same bytes, so nothing random, such as a new id,
    // may enter it.
    EXPECT_EQ(json, Adobe::jsonString(Adobe::makeManifest(both, "Type/System", Target::illustrator)));
    EXPECT_EQ(json.find("\xe2\x80\xa8"), std::string::npos);
    EXPECT_EQ(json.find("\xe2\x80\xa9"), std::string::npos);
    // A raw literal, so the backslashes are the characters expected in the output.
    EXPECT_NE(json.find(R"("name":"Canvas \"one\"\n\u2028 </script>")"), std::string::npos);
    EXPECT_NE(json.find("Para\\u2029graph"), std::string::npos);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // Keys are sorted, which puts "canvases" first in the document and "height" first in a canvas.
    EXPECT_TRUE(json.starts_with(R"({"canvases":[{"height":)")) << json.substr(0, 60);
    EXPECT_NE(json.find(R"("title":"Type/System","units":"points","version":1,"warnings":[)"),
              std::string::npos);
    // Whole numbers are written without a decimal part.
    EXPECT_NE(json.find(R"({"a":1,"b":1,"g":1,"r":1})"), std::string::npos) << "the white paper";

    const Json parsed = Json::parse(json);
    EXPECT_EQ(parsed["format"], "Quillnest Adobe type system");
    EXPECT_EQ(parsed["generator"], "Glyphmere");
    // Parsing must give back the original name, so the escaping changes how the text is written
    // and not what it says.
    EXPECT_EQ(parsed["canvases"][0]["name"], "Canvas \"one\"\n\u2028 </script>");
    EXPECT_EQ(parsed["canvases"][1]["sourceKind"], "Poster");
    const Json& items = parsed["canvases"][0]["items"];
    ASSERT_FALSE(items.empty());
    bool sawDisplay = false;
    for (const Json& item : items) {
        // The font name is present on text and absent on shapes, so a reader can rely on the kind.
        EXPECT_EQ(item.contains("fontName"), item["kind"] == "text");
        EXPECT_FALSE(item.contains("stroke") && item["kind"] == "text");
        // Items without a role take the empty default here, which does not match.
        if (item.value("role", "") == "Display") {
            sawDisplay = true;
            EXPECT_EQ(item["text"], "Para\u2029graph; throw new Error('injected')");
            EXPECT_TRUE(item["axes"].is_object());
            EXPECT_TRUE(item["features"].is_object());
        }
    }
    // Without this the checks inside the loop could be skipped unnoticed when no item has the
    // display role.
    EXPECT_TRUE(sawDisplay);
}

TEST_F(AdobeManifestLayout, EveryCanvasKindExports) {
    std::vector<TypeDirection> kinds;
    for (CanvasKind kind : {CanvasKind::website, CanvasKind::product, CanvasKind::editorial,
                            CanvasKind::poster, CanvasKind::specimen}) {
        TypeDirection canvas = TypeDirection::make(rawName(kind));
        canvas.canvas = kind;
        kinds.push_back(canvas);
    }
    kinds.push_back(test::customCanvas("Custom", {TypeRole::display, TypeRole::body}));
    // The imported canvas is added last because the checks at the end find it with back().
    kinds.push_back(
        test::importedCanvas({test::textLayer("t1", "Headline", test::styleIn("DejaVuSans", 30, "Hi")),
                              test::layer("s1", "Card", 20, 300, 200, 100)},
                             {test::artworkLayer("art")}));
    const auto manifest = Adobe::makeManifest(kinds, "Kinds", Target::indesign);
    ASSERT_EQ(manifest.canvases.size(), kinds.size());
    for (const Adobe::Canvas& canvas : manifest.canvases) {
        EXPECT_GT(canvas.width, 0) << canvas.name;
        EXPECT_GT(canvas.height, 0) << canvas.name;
        EXPECT_FALSE(canvas.items.empty()) << canvas.name;
    }
    EXPECT_EQ(manifest.canvases.back().sourceKind, "Figma layout");
    // Its artwork layer is left out of the items and leaves the sentence in its place.
    EXPECT_EQ(manifest.canvases.back().sourceWarnings, std::vector<std::string>{artworkSentence});
    const auto& imported = manifest.canvases.back().items;
    // The exported text is the style's "Hi" and not the layer's name "Headline". The search
    // accepts it at any position among the items.
    EXPECT_TRUE(std::any_of(imported.begin(), imported.end(), [](const Adobe::Item& item) {
        return item.kind == "text" && item.text == "Hi" && item.fontName == "DejaVuSans" &&
               item.fontSize == 30;
    }));
}

}  // namespace adobe_manifest_tests
