/*
 * Checks the scripts that AdobeBridge generates to apply a font in Illustrator, Photoshop or
 * InDesign, along with the names and texts shown around them. The scripts are compared as text and
 * no Adobe application is run. One script is pinned in full, and the others are checked for the
 * shared frame and a few lines of their own. The remaining tests cover writing a script to disk
 * and stripping it for evaluation.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "library/inspector/AdobeBridge.hpp"
#include "platform/Error.hpp"
#include "support/TemporaryHome.hpp"

namespace AdobeBridgeTests {

using namespace glyphmere;

namespace {

// Raw names must survive the trip to text and back, while the directive is the lowercase form used
// after #target.
TEST(AdobeTarget, RawNamesDirectivesAndOrder) {
    EXPECT_EQ(allAdobeTargets(), (std::vector<AdobeTarget>{AdobeTarget::illustrator, AdobeTarget::photoshop,
                                                           AdobeTarget::indesign}));
    const std::tuple<AdobeTarget, const char*, const char*> cases[] = {
        {AdobeTarget::illustrator, "Illustrator", "illustrator"},
        {AdobeTarget::photoshop, "Photoshop", "photoshop"},
        {AdobeTarget::indesign, "InDesign", "indesign"},
    };
    for (const auto& [target, raw, directive] : cases) {
        EXPECT_EQ(rawName(target), raw);
        EXPECT_EQ(AdobeBridge::directive(target), directive);
        EXPECT_EQ(adobeTargetFromRawName(raw), target);
    }
    // Lookup is exact: neither case nor a trailing space is forgiven, and an unknown name gives no
    // target.
    for (const char* other : {"photoshop", "INDESIGN", "", "Illustrator "})
        EXPECT_FALSE(adobeTargetFromRawName(other)) << other;
}

TEST(AdobeBridge, QuotedIsAJsonStringWithoutRawSeparators) {
    // U+2028 and U+2029 may stand unescaped in JSON, but older JavaScript treats them as line
    // ends, which would break the string literal in the script. The slash and the accented letter
    // stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"TestPS", "\"TestPS\""},
        {"Name\"Quote", "\"Name\\\"Quote\""},
        {"Back\\slash", "\"Back\\\\slash\""},
        {"Line\u2028Para\u2029", "\"Line\\u2028Para\\u2029\""},
        {"Tab\tNew\n", "\"Tab\\tNew\\n\""},
        {"Caf\u00E9/Sans", "\"Caf\u00E9/Sans\""},
    };
    for (const auto& [text, literal] : cases) {
        EXPECT_EQ(AdobeBridge::quoted(text), literal);
        // Parsing the literal must give back the text, so the expected strings are themselves
        // checked as valid JSON.
        EXPECT_EQ(nlohmann::json::parse(literal).get<std::string>(), text);
    }
}

TEST(AdobeBridge, ThePhotoshopScriptIsExact) {
    // The three lines from "var layer" on belong to Photoshop and are not indented like the frame
    // around them. Any change in spacing fails here.
    EXPECT_EQ(
        AdobeBridge::script("TestPS", AdobeTarget::photoshop),
        "#target photoshop\n"
        "// Glyphmere: applies one font style to the current selection; does not save the document.\n"
        "// Photoshop applies to the entire active text layer. Custom variable axes are not transferred.\n"
        "(function () {\n"
        "    try {\n"
        "        var fontName = \"TestPS\";\n"
        "        if (!app.documents.length) throw new Error(\"Open a document first.\");\n"
        "        var font = app.fonts.getByName(fontName);\n"
        "var layer = app.activeDocument.activeLayer;\n"
        "if (layer.kind !== LayerKind.TEXT) throw new Error(\"Select a text layer first.\");\n"
        "layer.textItem.font = font.postScriptName;\n"
        "    } catch (error) { alert(\"Glyphmere: \" + error.message); }\n"
        "})();");
}

TEST(AdobeBridge, EveryScriptHasTheSameFrame) {
    for (AdobeTarget target : allAdobeTargets()) {
        const std::string text = AdobeBridge::script("A/B", target);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("#target " + AdobeBridge::directive(target) + "\n", 0), 0u);
        EXPECT_NE(text.find("        var fontName = \"A/B\";\n"), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 5), "})();");
        EXPECT_NE(text.back(), '\n');
        // The header comment contains the word "save", so the search includes the dot to find
        // method calls only.
        EXPECT_EQ(text.find(".save"), std::string::npos);
    }
    EXPECT_NE(
        AdobeBridge::script("X", AdobeTarget::indesign).find("\"Glyphmere: Apply font\");\n    } catch"),
        std::string::npos);
    // Illustrator looks fonts up in textFonts, where Photoshop uses fonts.
    EXPECT_NE(AdobeBridge::script("X", AdobeTarget::illustrator)
                  .find("        var font = app.textFonts.getByName(fontName);\nvar selection"),
              std::string::npos);
}

TEST(AdobeBridge, PanelTextsAndProposedNames) {
    EXPECT_EQ(AdobeBridge::panelTitle(AdobeTarget::indesign), "Export InDesign script");
    EXPECT_EQ(AdobeBridge::panelMessage(AdobeTarget::indesign),
              "Run from InDesign\u2019s Scripts panel. Applies to selected text or text frames.");
    EXPECT_EQ(AdobeBridge::proposedFileName("Inter-Regular", AdobeTarget::photoshop),
              "Glyphmere-Photoshop-Inter-Regular.jsx");
    // A slash or line feed in the font name would not make a usable file name, so each becomes a
    // hyphen.
    EXPECT_EQ(AdobeBridge::proposedFileName("A/B\nC", AdobeTarget::illustrator),
              "Glyphmere-Illustrator-A-B-C.jsx");
}

TEST(AdobeBridge, WritesTheScriptAtomically) {
    test::TemporaryHome home;
    const auto path = home.root() / "switch.jsx";
    { std::ofstream(path) << "old"; }
    // The file already holds "old", so this covers replacing a file as well as creating one.
    AdobeBridge::writeScript(path, "TestPS", AdobeTarget::indesign);
    // Binary mode keeps line ends untranslated, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), AdobeBridge::script("TestPS", AdobeTarget::indesign));
    // Here switch.jsx is a regular file used as a folder, so nothing can be created below it and
    // the failure must surface as Error.
    EXPECT_THROW(AdobeBridge::writeScript(path / "x.jsx", "TestPS", AdobeTarget::indesign), Error);
}

TEST(AdobeBridge, EvaluableScriptDropsTheDirectiveAndEmptyLines) {
    // The directive line goes, and the run of three line feeds shrinks to one.
    EXPECT_EQ(AdobeBridge::evaluableScript("#target photoshop\nalert(1);\n\n\nx();"), "alert(1);\nx();");
    EXPECT_EQ(AdobeBridge::evaluableScript(AdobeBridge::script("T", AdobeTarget::photoshop)).find("#target"),
              std::string::npos);
}

}  // namespace

}  // namespace AdobeBridgeTests
