/*
 * Pins the layout JSON built from a board and the folder written to disk for it. Payload tests
 * compare the exported frames and elements with the CanvasPlan of the same canvas, or change one
 * style setting and read back one key. Write tests set up a small plug-in folder and look at what
 * lands beside the document, also after a failure. The last test covers how the resource folder is
 * found from an executable's path. Expected family and style names rely on the fonts of the
 * machine, DejaVu and Inter being installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/ResourceFolder.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/export/ExportFixtures.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/HandoffFixtures.hpp"
#include "support/TestFiles.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace figma_export_tests {

// The one text element of an imported canvas drawing the style.
Json textElementOf(TypeStyle style) {
    // Indexing a const Json never adds a missing member, so both positions read below must exist.
    // One canvas with one text layer provides them.
    const Json document =
        FigmaLayoutExporter::payload(boardOf("B", {importedCanvas({textLayer("t", "Body", style)})}));
    return document["frames"][0]["elements"][0];
}

// Rebuilds the plan of the same canvas and walks it in step with the exported elements, so one
// that is dropped, added or moved shows up at its index.
TEST(FigmaLayoutExport, WritesOneFrameOfThePlanElementsPerCanvas) {
    const TypeDirection website = TypeDirection::make("Landing");
    const TypeBoard board = boardOf("Board/One", {website, customCanvas("Two", {TypeRole::display})});
    const Json document = FigmaLayoutExporter::payload(board);
    EXPECT_EQ(document["format"], "quillnest-figma");
    EXPECT_EQ(document["version"], 1);
    // JSON numbers compare equal across integer and floating types, so 1.0 would pass the line
    // above. This one insists on an integer.
    EXPECT_TRUE(document["version"].is_number_integer());
    EXPECT_EQ(document["name"], "Board/One");
    EXPECT_FALSE(document.contains("warnings"));
    ASSERT_EQ(document["frames"].size(), 2u);

    const CanvasPlan plan(website);
    const Json& frame = document["frames"][0];
    EXPECT_EQ(frame["name"], "Landing");
    EXPECT_EQ(frame["width"], FigmaLayoutExporter::layoutNumber(plan.size.width));
    EXPECT_EQ(frame["height"], FigmaLayoutExporter::layoutNumber(plan.size.height));
    EXPECT_EQ(frame["paper"], FigmaLayoutExporter::color(plan.paper));
    // Fatal on purpose: the loop indexes the exported array by plan position and would read past
    // its end if the sizes differed.
    ASSERT_EQ(frame["elements"].size(), plan.elements.size());
    std::size_t texts = 0;
    for (std::size_t i = 0; i < plan.elements.size(); ++i) {
        const Json& element = frame["elements"][i];
        const CanvasElement& drawn = plan.elements[i];
        EXPECT_EQ(element["kind"], drawn.text ? "text" : "rectangle") << i;
        EXPECT_EQ(element["x"], FigmaLayoutExporter::layoutNumber(drawn.rect.x)) << i;
        EXPECT_EQ(element["height"], FigmaLayoutExporter::layoutNumber(drawn.rect.height)) << i;
        if (drawn.text) {
            ++texts;
            // A text element has the same 24 keys whatever its style sets. A rectangle has 8, or
            // 10 once stroke and strokeWidth join them.
            EXPECT_EQ(element.size(), 24u) << i;
            EXPECT_EQ(element["text"], drawn.text->string()) << i;
        } else {
            EXPECT_TRUE(element.size() == 8u || element.size() == 10u) << i;
        }
    }
    // Without a text element in the plan, the text checks above would pass without having run.
    EXPECT_GT(texts, 0u);
}

TEST(FigmaLayoutExport, LeavesArtworkOutWithTheOneWarning) {
    TypeDirection canvas = importedCanvas({layer("r", "Shape", 0, 0, 50, 50)}, {artworkLayer("a")});
    const CanvasPlan plan(canvas);
    // The plan draws both the artwork and the shape, so the single exported element further down
    // shows that the artwork was skipped by the export and not by the plan.
    ASSERT_EQ(plan.elements.size(), 2u);
    const Json document =
        FigmaLayoutExporter::payload(boardOf("B", {TypeDirection::make("Plain"), canvas, canvas}));
    // Two of the three canvases hold artwork, yet the warning appears once: it is given per
    // document, not per canvas.
    EXPECT_EQ(document["warnings"], Json::array({FigmaLayoutExporter::artworkWarning}));
    const Json& elements = document["frames"][1]["elements"];
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]["section"], "Shape");
}

TEST(FigmaLayoutExport, TextElementsCarryTheLaidOutTypography) {
    struct Case {
        const char* what;
        void (*change)(TypeStyle&);
        const char* key;
        Json expected;
    };
    // Sizes in the table follow from the 16 point style: a leading of 1.5 gives 16 × 1.5 = 24,
    // while an explicit line height of 30 is written as it is. The "unset" cases expect a written
    // default such as 0, false or LEFT, never an absent key.
    const std::vector<Case> cases = {
        {"line height from leading", [](TypeStyle& s) { s.leading = 1.5; }, "lineHeight", 24},
        {"explicit line height", [](TypeStyle& s) { s.lineHeight = 30; }, "lineHeight", 30},
        {"unset paragraph spacing", [](TypeStyle&) {}, "paragraphSpacing", 0},
        {"unset indent", [](TypeStyle&) {}, "paragraphIndent", 0},
        {"unset word spacing", [](TypeStyle&) {}, "wordSpacing", 0},
        {"set word spacing", [](TypeStyle& s) { s.wordSpacing = 3; }, "wordSpacing", 3},
        {"unset alignment", [](TypeStyle&) {}, "alignment", "LEFT"},
        {"centred", [](TypeStyle& s) { s.alignment = TextAlignmentOption::center; }, "alignment", "CENTER"},
        {"justified", [](TypeStyle& s) { s.alignment = TextAlignmentOption::justified; }, "alignment",
         "JUSTIFIED"},
        {"unset underline", [](TypeStyle&) {}, "underline", false},
        {"underline", [](TypeStyle& s) { s.underline = true; }, "underline", true},
        {"unset strikethrough", [](TypeStyle&) {}, "strikethrough", false},
        {"tracking", [](TypeStyle& s) { s.tracking = -0.5; }, "letterSpacing", -0.5},
        {"legacy kern off",
         [](TypeStyle& s) {
             // A stored kern feature is split off on export. Its value 0 becomes kerning false,
             // and the next case shows that only liga stays among the features.
             s.features = {{"kern", 0}, {"liga", 1}};
         },
         "kerning", false},
        {"legacy kern dropped",
         [](TypeStyle& s) {
             s.features = {{"kern", 0}, {"liga", 1}};
         },
         "features", Json{{"liga", 1}}},
        {"kerning by default", [](TypeStyle&) {}, "kerning", true},
        {"explicit kerning off", [](TypeStyle& s) { s.kerning = false; }, "kerning", false},
        {"weight axis",
         [](TypeStyle& s) {
             // Axis keys are the four tag letters packed into one integer, first letter highest:
             // the bytes 77 67 68 74 spell wght and make 2003265652.
             s.axes = {{2003265652, 700}};
         },
         "axes", Json{{"wght", 700}}},
        {"non-ASCII axis tag",
         [](TypeStyle& s) {
             // The last byte of this tag is 0x80, just past ASCII. The axis value is still
             // exported.
             s.axes = {{0x77676880, 1}};
         },
         "axes", Json{{"", 1}}},
        {"font name", [](TypeStyle&) {}, "fontName", "DejaVuSerif-Bold"},
        {"font size", [](TypeStyle&) {}, "fontSize", 16},
        {"no role", [](TypeStyle&) {}, "role", "Text"},
        {"family drawn", [](TypeStyle&) {}, "fontFamily", "DejaVu Serif"},
        {"style drawn", [](TypeStyle&) {}, "fontStyle", "Bold"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new style, so a change cannot leak into the next one.
        TypeStyle style = styleIn("DejaVuSerif-Bold", 16, "Hamburgefonstiv");
        c.change(style);
        const Json element = textElementOf(style);
        EXPECT_EQ(element[c.key], c.expected) << c.what;
        EXPECT_EQ(element.size(), 24u) << c.what;
    }
}

// A variable face is named by the style its axes draw: the named instance they land on, else
// the nearest one (a style Figma can load); the axes themselves travel as stored.
TEST(FigmaLayoutExport, AVariableFaceNamesTheInstanceItsAxesDraw) {
    constexpr std::int64_t weight = 2003265652;
    // Instances are picked by distance: 320 is 20 from Light at 300 and 80 from Regular at 400, so
    // it gives Light. The axes win over the face's name, which is why Inter-Bold at 300 is Light
    // too, and with no axes the face keeps its own style.
    const struct {
        const char* fontName;
        std::optional<double> wght;
        const char* style;
    } cases[] = {
        {"Inter-Bold", std::nullopt, "Bold"}, {"Inter-Bold", 300, "Light"},
        {"Inter-Bold", 700, "Bold"},          {"Inter-Bold", 320, "Light"},
        {"Inter-Regular", 880, "Black"},      {"Inter-Regular", 400, "Regular"},
    };
    for (const auto& c : cases) {
        TypeStyle style = styleIn(c.fontName, 16, "Hamburgefonstiv");
        if (c.wght) style.axes = {{weight, *c.wght}};
        const Json element = textElementOf(style);
        const std::string what =
            std::string(c.fontName) + " at " + (c.wght ? std::to_string(*c.wght) : "its own");
        EXPECT_EQ(element["fontFamily"], "Inter") << what;
        EXPECT_EQ(element["fontStyle"], c.style) << what;
        EXPECT_EQ(element["fontName"], c.fontName) << what;
        // Without stored axes an empty object is expected, even though the face is variable. That
        // separates the first Inter-Bold case from the one at 700, as both are named Bold.
        const Json axes = c.wght ? Json{{"wght", *c.wght}} : Json::object();
        EXPECT_EQ(element["axes"], axes) << what;
    }
}

TEST(FigmaLayoutExport, AMissingFontNamesTheStylesOwnFontNotTheStandIn) {
    // Family and style are derived from the stored name: it is split at the hyphen, and a space
    // goes before each inner capital, so AvenirNext-DemiBold gives Avenir Next and Demi Bold. With
    // nothing after the hyphen, or no hyphen, the style is Regular.
    const struct {
        const char* fontName;
        const char* family;
        const char* style;
    } cases[] = {
        {"Helvetica", "Helvetica", "Regular"},  // drawn with Nimbus Sans here
        {"Menlo-Regular", "Menlo", "Regular"},
        {"Georgia-BoldItalic", "Georgia", "Bold Italic"},
        {"AvenirNext-DemiBold", "Avenir Next", "Demi Bold"},
        {"NoSuchFont-", "No Such Font", "Regular"},
    };
    for (const auto& c : cases) {
        const TypeStyle style = styleIn(c.fontName);
        const Json element = textElementOf(style);
        // Precondition of the case: the font must resolve to some other face. On a machine that
        // has it installed, this line reports that and the names below prove nothing about missing
        // fonts.
        EXPECT_NE(style.font()->postScriptName(), c.fontName) << c.fontName << " is installed";
        EXPECT_EQ(element["fontFamily"], c.family) << c.fontName;
        EXPECT_EQ(element["fontStyle"], c.style) << c.fontName;
        EXPECT_EQ(element["fontName"], c.fontName);
    }
}

// Calls element() with hand-built elements, to reach combinations such as a stroke colour with
// zero width without needing a canvas that draws them.
TEST(FigmaLayoutExport, ConvertsSingleElements) {
    CanvasPlan plan;
    // An element's section is the title found through its sectionID: s1 gives Hero, while the
    // unknown ID "elsewhere" used below falls back to Section.
    plan.sections = {{"s1", "Hero", {0, 0, 100, 100}}};
    const Color red{1, 0, 0, 1};
    TextAttributes attributes;
    attributes.color = Color{0, 0.5, 0, 1};
    attributes.font = styleIn("DejaVuSans").font();

    struct Case {
        const char* what;
        CanvasElement element;
        Json expected;  // the members checked
    };
    CanvasElement unfilled;
    unfilled.sectionID = "s1";
    CanvasElement zeroStroke;
    zeroStroke.color = red;
    zeroStroke.strokeColor = red;
    zeroStroke.strokeWidth = 0;
    zeroStroke.sectionID = "elsewhere";
    CanvasElement stroked = zeroStroke;
    stroked.strokeWidth = 2;
    stroked.radius = 6;
    // The attributes are green, but with no characters in the text the export takes the ink passed
    // to element(), 336699. The copy holding "Hi" takes the green.
    CanvasElement emptyText;
    emptyText.text = AttributedText("", attributes);
    emptyText.style = styleIn("DejaVuSans", 12, "");
    emptyText.role = TypeRole::caption;
    CanvasElement colouredText = emptyText;
    colouredText.text = AttributedText("Hi", attributes);
    CanvasElement textWithoutStyle = colouredText;
    // An element is exported as text only if it has a style as well as a text. Without the style
    // it becomes a rectangle in its own colour.
    textWithoutStyle.style.reset();
    textWithoutStyle.color = red;

    const std::vector<Case> cases = {
        {"no fill",
         unfilled,
         {{"kind", "rectangle"}, {"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}, {"section", "Hero"}}},
        {"zero stroke", zeroStroke, {{"section", "Section"}, {"radius", 0}}},
        {"stroke", stroked, {{"stroke", FigmaLayoutExporter::color(red)}, {"strokeWidth", 2}, {"radius", 6}}},
        {"empty text takes the ink",
         emptyText,
         {{"kind", "text"},
          {"color", FigmaLayoutExporter::color(Color::fromHex("336699"))},
          {"role", "Caption"}}},
        {"text takes its colour",
         colouredText,
         {{"color", FigmaLayoutExporter::color(attributes.color)}, {"text", "Hi"}}},
        {"text without style is a rectangle",
         textWithoutStyle,
         {{"kind", "rectangle"}, {"color", FigmaLayoutExporter::color(red)}}},
    };
    for (const Case& c : cases) {
        const Json element = FigmaLayoutExporter::element(c.element, plan, "336699");
        // Compares just the members listed in the case. The key count at the end of the loop
        // catches extra or missing ones.
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(element[it.key()], it.value()) << c.what << ": " << it.key();
        // A zero width drops both stroke keys even when a stroke colour is set, so the two appear
        // together or not at all.
        if (!c.element.strokeColor || c.element.strokeWidth == 0) {
            EXPECT_FALSE(element.contains("stroke")) << c.what;
            EXPECT_FALSE(element.contains("strokeWidth")) << c.what;
        }
        EXPECT_EQ(element.size(), element["kind"] == "text"    ? 24u
                                  : element.contains("stroke") ? 10u
                                                               : 8u)
            << c.what;
    }
}

// Every canvas kind at an odd width and leading: the lengths are written to the hundredth,
// the same text on every export.
TEST(FigmaLayoutExport, LengthsCarryNoArithmeticNoise) {
    TypeBoard board = boardOf("Noise", {});
    for (CanvasKind kind : allCanvasKinds) {
        if (kind == CanvasKind::imported) continue;
        TypeDirection canvas = TypeDirection::make(rawName(kind));
        canvas.canvas = kind;
        // Values such as 0.7 and 1.17 have no exact binary form, so sizes multiplied from them
        // tend to trail long digits unless they are rounded.
        canvas.width = 1013;
        canvas.canvasScale = 0.7;
        for (auto& [role, style] : canvas.styles) style.leading = 1.17;
        board.directions.push_back(canvas);
    }
    const Json document = FigmaLayoutExporter::payload(board);
    // Colours and axes are left out of this set because they are not rounded to the hundredth.
    const std::set<std::string> lengths = {
        "x",        "y",          "width",         "height",           "radius",          "strokeWidth",
        "fontSize", "lineHeight", "letterSpacing", "paragraphSpacing", "paragraphIndent", "wordSpacing"};
    std::size_t checked = 0;
    // Looks at the direct members of one object only, so frames and their elements are passed to
    // it separately.
    auto check = [&](const Json& object, const std::string& where) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!lengths.contains(it.key()) || !it.value().is_number()) continue;
            // Judges the written text, not the value: 57.6 has one digit after the point, while
            // 57.599999999999994 has fifteen and would fail.
            const std::string text = it.value().dump();
            const std::size_t point = text.find('.');
            EXPECT_TRUE(point == std::string::npos || text.size() - point - 1 <= 2)
                << where << " " << it.key() << " is written " << text;
            ++checked;
        }
    };
    for (const Json& frame : document["frames"]) {
        check(frame, frame["name"].get<std::string>());
        for (const Json& element : frame["elements"]) check(element, frame["name"].get<std::string>());
    }
    // Keeps the test from passing when few lengths were found, for example after a key was
    // renamed.
    EXPECT_GT(checked, 100u);
    EXPECT_EQ(FigmaLayoutExporter::documentText(board), FigmaLayoutExporter::documentText(board));
    EXPECT_EQ(FigmaLayoutExporter::layoutNumber(57.599999999999994), 57.6);
    // Negative zero compares equal to zero, so only the sign bit tells whether rounding -0.001
    // left a minus behind.
    EXPECT_FALSE(std::signbit(FigmaLayoutExporter::layoutNumber(-0.001)));  // no "-0"
}

TEST(FigmaLayoutExport, ColoursAreUnrounded) {
    // One third is the telling channel: rounded like a length it would be 0.33 and compare
    // unequal.
    EXPECT_EQ(FigmaLayoutExporter::color(Color{0.1, 0.25, 1.0 / 3, 0.5}),
              (Json{{"r", 0.1}, {"g", 0.25}, {"b", 1.0 / 3}, {"a", 0.5}}));
}

// Writing.

// A resource folder holding a plug-in with the given files.
std::filesystem::path pluginResources(const std::filesystem::path& root,
                                      const std::vector<std::string>& files) {
    // The plug-in sits in a FigmaImport subfolder, but the folder above it is returned, since that
    // is what write() expects. The assets folder is made up front because a listed file may lie
    // inside it.
    const std::filesystem::path plugin = root / "resources" / "FigmaImport";
    std::filesystem::create_directories(plugin / "assets");
    for (const std::string& name : files) AtomicFile::write(plugin / name, "// " + name + "\n");
    return root / "resources";
}

std::vector<std::string> exportsIn(const std::filesystem::path& folder) {
    std::vector<std::string> result;
    for (const std::string& name : listing(folder)) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (name.rfind("Glyphmere-Figma-", 0) == 0) result.push_back(name);
    }
    return result;
}

TypeBoard slashBoard() {
    // Slashes stand in both the board name and the text, so the escaping of each can be checked in
    // the written file.
    return boardOf("A/B", {importedCanvas({textLayer("t", "Body", styleIn("DejaVuSans", 16, "either/or"))})});
}

TEST(FigmaLayoutWrite, CopiesThePluginBesideTheDocumentUnderNewNames) {
    HandoffFolder root;
    const auto resources = pluginResources(root.path(), {"code.js", "manifest.json", "assets/icon.txt"});
    const std::filesystem::path parent = root.path() / "chosen";
    std::filesystem::create_directory(parent);

    const auto first = FigmaLayoutExporter::write(slashBoard(), parent, resources);
    const auto second = FigmaLayoutExporter::write(slashBoard(), parent, resources);
    EXPECT_NE(first, second);
    EXPECT_EQ(exportsIn(parent).size(), 2u);
    // Counts everything in the parent, not just names with the export prefix, so a leftover under
    // another name is noticed.
    EXPECT_EQ(listing(parent).size(), 2u);  // no staging folder stays
    for (const auto& folder : {first, second}) {
        EXPECT_EQ(folder.parent_path(), parent);
        const std::string name = folder.filename().string();
        // The prefix Glyphmere-Figma- takes 16 characters and is followed by 8 upper-case
        // hexadecimal digits, 24 in all. The next check therefore starts at position 16.
        ASSERT_EQ(name.size(), 24u);
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 16), std::string::npos) << name;
        EXPECT_EQ(listing(folder),
                  (std::set<std::string>{"assets", "code.js", "layout.glyphmere.json", "manifest.json"}));
        EXPECT_EQ(readText(folder / "assets" / "icon.txt"), "// assets/icon.txt\n");
        const std::string text = readText(folder / "layout.glyphmere.json");
        EXPECT_EQ(text, FigmaLayoutExporter::documentText(slashBoard()));
        // Slashes are written as \/ in the document, which JSON allows. Parsing gives the plain
        // slash back, as the last check of the loop shows.
        EXPECT_NE(text.find("either\\/or"), std::string::npos);
        EXPECT_NE(text.find("\"A\\/B\""), std::string::npos);
        EXPECT_EQ(text.find("either/or"), std::string::npos);
        EXPECT_EQ(Json::parse(text)["frames"][0]["elements"][0]["text"], "either/or");
    }
}

TEST(FigmaLayoutWrite, AMissingPluginCreatesNoFolder) {
    HandoffFolder root;
    const auto withoutCode = pluginResources(root.path() / "a", {"manifest.json"});
    const std::filesystem::path parent = root.path() / "chosen";
    std::filesystem::create_directory(parent);
    // Three ways to lack the plug-in: a folder with a manifest but no code.js, a resource folder
    // that does not exist, and no resource folder given. All must fail alike and leave the parent
    // empty.
    for (const std::optional<std::filesystem::path>& resources :
         {std::optional(withoutCode), std::optional(root.path() / "none"),
          std::optional<std::filesystem::path>()}) {
        try {
            FigmaLayoutExporter::write(slashBoard(), parent, resources);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "Quillnest");
            EXPECT_EQ(error.code(), 1);
            EXPECT_STREQ(error.what(), "The Figma importer is missing from this build.");
        }
        EXPECT_TRUE(listing(parent).empty());
    }
}

TEST(FigmaLayoutWrite, AFailedWriteLeavesNothing) {
    HandoffFolder root;
    const auto resources = pluginResources(root.path(), {"code.js"});
    const std::filesystem::path parent = root.path() / "chosen";
    std::filesystem::create_directory(parent);
    // Fails only the write of the document itself, so the plug-in files are still handled
    // normally.
    AtomicFile::setFaultHook([](const std::filesystem::path& path) {
        if (path.filename() == "layout.glyphmere.json") throw Error(ErrorDomain::file, "The disk is full.");
    });
    EXPECT_THROW(FigmaLayoutExporter::write(slashBoard(), parent, resources), Error);
    // The hook stays in force until it is cleared, and it would also hit the cases below.
    // EXPECT_THROW does not leave the test when it fails, so this line is reached either way.
    AtomicFile::setFaultHook(nullptr);
    EXPECT_TRUE(listing(parent).empty());

    // A plug-in holding a folder under the document's name makes the write fail after the copy.
    std::filesystem::create_directories(resources / "FigmaImport" / "layout.glyphmere.json");
    EXPECT_THROW(FigmaLayoutExporter::write(slashBoard(), parent, resources), Error);
    EXPECT_TRUE(listing(parent).empty());
    // The chosen parent must already exist, as write() does not create it.
    EXPECT_THROW(FigmaLayoutExporter::write(slashBoard(), root.path() / "missing", resources), Error);
}

TEST(ResourceFolder, IsFoundBesideTheExecutableOrInTheInstalledTree) {
    HandoffFolder root;
    std::filesystem::create_directories(root.path() / "build" / "resources");
    std::filesystem::create_directories(root.path() / "usr" / "bin");
    std::filesystem::create_directories(root.path() / "usr" / "share" / "glyphmere" / "resources");
    std::filesystem::create_directories(root.path() / "empty" / "bin");
    AtomicFile::createFolder(root.path() / "file");
    // A plain file called resources must not be taken for the folder, which the last check
    // confirms.
    AtomicFile::write(root.path() / "file" / "resources", "not a folder");
    // A resources folder beside the executable is found first-hand. For usr/bin/glyphmere the
    // result is usr/share/glyphmere/resources, reached from the parent of bin, and with neither in
    // place the result is empty.
    EXPECT_EQ(ResourceFolder::forExecutable(root.path() / "build" / "glyphmere"),
              root.path() / "build" / "resources");
    EXPECT_EQ(ResourceFolder::forExecutable(root.path() / "usr" / "bin" / "glyphmere"),
              root.path() / "usr" / "share" / "glyphmere" / "resources");
    EXPECT_EQ(ResourceFolder::forExecutable(root.path() / "empty" / "bin" / "glyphmere"), std::nullopt);
    EXPECT_EQ(ResourceFolder::forExecutable(root.path() / "file" / "glyphmere"), std::nullopt);
}

}  // namespace figma_export_tests
