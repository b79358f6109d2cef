/*
 * Checks that text produced by the exporters carries no control character taken from a name, title
 * or sample text. One board laced with such characters goes through the developer handoff, the
 * Figma layout, the Adobe scripts, the typography summaries and the space JSON. Each result is
 * stored with a label, and a single loop at the end scans them all, so another exporter is covered
 * by adding its output to the list.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "spaces/document/DesignSpace.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/CanvasTypographySummary.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/HandoffFixtures.hpp"
#include "spaces/export/SpaceJsonTransfer.hpp"
#include "spaces/export/TypographySummaryDocument.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace export_control_characters_tests {

// NUL, SOH, ESC, CR, DEL and the C1 control NEL, in the middle of a name.
std::string hostile(const std::string& name) {
    // The explicit length 5 keeps the leading NUL, at which a plain C string would end. With "end"
    // in its own literal, its e cannot be read as part of the escape \x85.
    return name + std::string("\0\x01\x1b\r\x7f", 5) + "\xC2\x85" + "end";
}

// The first control character other than tab and line feed in UTF-8 text, with its offset.
std::string firstControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c0 = byte < 0x20 && byte != '\t' && byte != '\n';
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c0 || byte == 0x7F || c1)
            return "byte " + std::to_string(byte) + " at " + std::to_string(i) + " after \"" +
                   text.substr(i < 40 ? 0 : i - 40, i < 40 ? i : 40) + "\"";
    }
    return {};
}

TypeBoard hostileBoard() {
    TypeBoard board = handoffBoard(hostile("Board"));
    for (TypeDirection& canvas : board.directions) {
        canvas.name = hostile("Canvas");
        for (auto& [role, style] : canvas.styles) style.text = hostile("Sample");
        if (canvas.importedLayout) {
            for (ImportedLayer& layer : canvas.importedLayout->layers) {
                layer.name = hostile("Layer");
                if (layer.style) layer.style->text = hostile("Layer text");
            }
        }
    }
    // Added after the loop, so only its name is hostile and its styles keep the texts they were
    // made with.
    board.directions.push_back(TypeDirection::make(hostile("Default")));
    return board;
}

TEST(ExportControlCharacters, NoExportWritesAControlCharacterFromAName) {
    const TypeBoard board = hostileBoard();
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const auto& file : DeveloperHandoff::package(hostile("Title"), {board}, handoffCatalog()))
        outputs.emplace_back("handoff " + file.name, file.text);
    outputs.emplace_back("Figma layout", FigmaLayoutExporter::documentText(board));
    for (AdobeTypeSystemTarget target : {AdobeTypeSystemTarget::illustrator, AdobeTypeSystemTarget::indesign})
        outputs.emplace_back(std::string("Adobe ") + rawName(target),
                             AdobeTypeSystemExporter::script(board.directions, hostile("Title"), target));
    TypographySummaryDocument summary;
    for (const TypeDirection& canvas : board.directions) summary.summaries.emplace_back(canvas.name, canvas);
    for (TypographySummaryDetail detail : allTypographySummaryDetails) {
        for (bool markdown : {false, true}) {
            outputs.emplace_back(
                std::string("summary ") + rawName(detail) + (markdown ? " Markdown" : " text"),
                summary.text(detail, markdown));
        }
    }
    DesignSpace space = DesignSpace::make();
    space.name = hostile("Space");
    space.boards = {board};
    outputs.emplace_back("Space JSON", SpaceJsonTransfer::encode(space));

    for (const auto& [what, text] : outputs) {
        // An empty output would pass the scan below without proving anything.
        EXPECT_FALSE(text.empty()) << what;
        EXPECT_EQ(firstControl(text), "") << what;
    }
}

}  // namespace export_control_characters_tests
