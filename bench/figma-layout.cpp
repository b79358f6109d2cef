// Times the Figma layout bridge:
// "BENCH figma-import-vs-python-json <ratio> x": importing a 20,000,000-byte layout document of
// 50,000 elements against a catalogue of 3,000 faces, divided by /usr/bin/python3's json.loads
// of the same bytes in the same run (the best of five runs of each);
// "BENCH figma-export-30-canvases <ms> ms": writing a typeboard of 30 canvases as a Figma
// layout folder (the median of five exports).
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PythonJson.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TypeRole.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"

namespace {

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

// Fractional milliseconds since start; the import loop divides them by 1000 because the Python
// figure is in seconds.
double milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A list of pairs that each begin with a string becomes a JSON object. Alpha is fixed at 1, so
// each colour is opaque.
Json colour(double r, double g, double b) {
    return Json{{"r", r}, {"g", g}, {"b", b}, {"a", 1}};
}

// Ten frames of 5,000 elements (three texts to one rectangle) in 40 font pairs, compact,
// padded with trailing blanks to exactly 20,000,000 bytes.
std::string document() {
    Json frames = Json::array();
    for (int f = 0; f < 10; ++f) {
        Json elements = Json::array();
        for (int i = 0; i < 5000; ++i) {
            // The step equals the texts' line height. The last element starts at 4999 × 19.5 =
            // 97,480.5, so it still ends within the frame's height of 100,000.
            const double y = i * 19.5;
            // Indices 3, 7, 11 and so on become rectangles: 1,250 of them beside 3,750 texts in
            // each frame.
            if (i % 4 == 3) {
                elements.push_back({{"kind", "rectangle"},
                                    {"x", 12},
                                    {"y", y},
                                    {"width", 640},
                                    {"height", 1},
                                    {"section", "Rule"},
                                    {"color", colour(0.8, 0.8, 0.8)},
                                    {"radius", 0},
                                    {"stroke", colour(0.2, 0.2, 0.2)},
                                    {"strokeWidth", 0.5}});
                continue;
            }
            // The quotient by 4 names the family and the remainder the style. In the second frame
            // i = 45 gives 5045 % 40 = 5, hence "Family 1" and "Style 1".
            const int font = (f * 5000 + i) % 40;
            elements.push_back({{"kind", "text"},
                                {"x", 12.5},
                                {"y", y},
                                {"width", 640},
                                {"height", 18},
                                {"section", "Section " + std::to_string(i % 12)},
                                {"role", "Body"},
                                {"color", colour(0.13, 0.13, 0.13)},
                                {"text", "Sphinx of black quartz " + std::to_string(i)},
                                {"fontFamily", "Family " + std::to_string(font / 4)},
                                {"fontStyle", "Style " + std::to_string(font % 4)},
                                {"fontSize", 14},
                                {"lineHeight", 19.5},
                                {"letterSpacing", 0.1},
                                {"paragraphSpacing", 0},
                                {"paragraphIndent", 0},
                                {"wordSpacing", 0},
                                {"alignment", "LEFT"},
                                {"underline", false},
                                {"strikethrough", false},
                                {"kerning", true},
                                {"features", {{"liga", 1}, {"tnum", 1}}},
                                {"axes", {{"wght", 400}}}});
        }
        // Moving hands over the 5,000 elements without a deep copy; the next pass starts with a
        // new array.
        frames.push_back({{"name", "Frame " + std::to_string(f + 1)},
                          {"width", 800},
                          {"height", 100'000},
                          {"paper", colour(1, 1, 1)},
                          {"elements", std::move(elements)}});
    }
    const Json root = {{"format", "quillnest-figma"}, {"version", 1}, {"name", "Bench"}, {"frames", frames}};
    std::string text = root.dump();
    // This check must come before the padding: the subtraction below is unsigned and would wrap to
    // a huge count if the text were already longer.
    if (text.size() > 20'000'000) {
        std::fprintf(stderr, "the document holds %zu bytes\n", text.size());
        std::exit(1);
    }
    // Blanks after the closing brace are legal JSON whitespace, so the size is exact while the
    // parsed content stays the same.
    text.append(20'000'000 - text.size(), ' ');
    return text;
}

// 3,000 faces; the document's 40 pairs are among the last.
std::vector<FigmaLayoutImporter::Face> faces() {
    std::vector<FigmaLayoutImporter::Face> result;
    for (int i = 0; i < 2960; ++i)
        result.push_back({"Other-" + std::to_string(i), "Regular", "Other " + std::to_string(i)});
    for (int i = 0; i < 40; ++i) {
        // For i = 6 this gives "Family1-Style2", "style 2" and "family 1". The last two differ
        // from the document's "Style 2" and "Family 1" only in case.
        result.push_back({"Family" + std::to_string(i / 4) + "-Style" + std::to_string(i % 4),
                          "style " + std::to_string(i % 4), "family " + std::to_string(i / 4)});
    }
    return result;
}

// Builds the board for the export timing; thirty canvases over six kinds give five of each.
TypeBoard thirtyCanvases() {
    const CanvasKind kinds[] = {CanvasKind::website, CanvasKind::product,  CanvasKind::editorial,
                                CanvasKind::poster,  CanvasKind::specimen, CanvasKind::custom};
    TypeBoard board = TypeBoard::make();
    board.name = "Thirty";
    // Drops whatever directions a new board starts with, so that the count is exactly thirty.
    board.directions.clear();
    for (int c = 0; c < 30; ++c) {
        TypeDirection canvas = TypeDirection::make("Canvas " + std::to_string(c + 1));
        canvas.canvas = kinds[c % 6];
        // Custom canvases, at c = 5, 11, 17, 23 and 29, get one block for every type role; the
        // other kinds keep the blocks that make() gave them.
        if (canvas.canvas == CanvasKind::custom)
            canvas.blocks = std::vector<TypeRole>(allTypeRoles.begin(), allTypeRoles.end());
        board.directions.push_back(std::move(canvas));
    }
    return board;
}

}  // namespace

int main() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string,
    // and the folder path is taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-figma-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;

    const std::string bytes = document();
    // The file is for Python; the import below works on the same bytes in memory, so reading from
    // disk is not part of its time.
    AtomicFile::write(folder / "layout.json", bytes);
    const auto catalogue = faces();
    // Larger than any real run, so the first measurement always replaces it.
    double importBest = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        const TypeBoard board = FigmaLayoutImporter::board(bytes, catalogue);
        importBest = std::min(importBest, milliseconds(start) / 1000);
        // One direction is expected for each of the ten frames; an import that yields another
        // number must not produce a ratio. The check, like the destruction of the board, falls
        // outside the measured time.
        if (board.directions.size() != 10) return 1;
    }
    const double python = bench::pythonJsonSeconds(folder / "layout.json");
    // Written as a negation so that NaN is refused along with zero and negative values, before the
    // division.
    if (!(python > 0)) {
        std::fprintf(stderr, "python3 json.loads could not be timed\n");
        return 1;
    }
    // Below 1 the import was faster than json.loads: 0.45 s against 0.90 s prints as one half.
    std::printf("BENCH figma-import-vs-python-json %s x\n",
                NumberFormat::decimal(importBest / python, 2).c_str());

    // A small resources folder with a one-line code.js under the exporter's own plug-in folder
    // name, passed to each export, so the benchmark supplies its own plug-in files.
    const std::filesystem::path resources = folder / "resources";
    AtomicFile::createFolder(resources / FigmaLayoutExporter::pluginFolderName);
    AtomicFile::write(resources / FigmaLayoutExporter::pluginFolderName / "code.js", "// plug-in\n");
    const std::filesystem::path parent = folder / "exports";
    AtomicFile::createFolder(parent);
    // Built once outside the loop, so the figure covers writing the layout and not making the
    // board.
    const TypeBoard board = thirtyCanvases();
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        // All five runs write the same board into the same parent folder, which is not emptied
        // between them.
        FigmaLayoutExporter::write(board, parent, resources);
        times.push_back(milliseconds(start));
    }
    // The figure is the middle of five, so the times must be in order before index 2 is read; a
    // slow first export then does not move it to an extreme.
    std::sort(times.begin(), times.end());
    std::printf("BENCH figma-export-30-canvases %s ms\n", NumberFormat::decimal(times[2], 1).c_str());
    std::filesystem::remove_all(folder);
    return 0;
}
