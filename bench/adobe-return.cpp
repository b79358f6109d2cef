// Times the Adobe return import:
// "BENCH adobe-return-import-vs-python-json <ratio> x": importing a 20,000,000-byte return
// file of 50,000 layers against a catalogue of 3,000 faces, divided by /usr/bin/python3's
// json.loads of the same bytes in the same run (the best of five runs of each).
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
#include "spaces/export/AdobeTypeSystemReturnBridge.hpp"

namespace {

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Json colour(double r, double g, double b, double a = 1) {
    return Json{{"r", r}, {"g", g}, {"b", b}, {"a", a}};
}

// Ten artboards of 5,000 layers (three text frames to one shape) as the bridge writes them:
// compact, keys sorted, padded with trailing blanks to exactly 20,000,000 bytes.
std::string document() {
    Json canvases = Json::array();
    for (int c = 0; c < 10; ++c) {
        Json layers = Json::array();
        for (int i = 0; i < 5000; ++i) {
            const double y = i * 19.5;
            if (i % 4 == 3) {
                layers.push_back({{"kind", "shape"},
                                  {"name", "Rule " + std::to_string(i)},
                                  {"x", 12},
                                  {"y", y},
                                  {"width", 640},
                                  {"height", 1.25},
                                  {"color", colour(0.8, 0.8, 0.8)},
                                  {"radius", 0},
                                  {"stroke", colour(0.2, 0.2, 0.2, 0.75)},
                                  {"strokeWidth", 0.5},
                                  {"warnings", Json::array()}});
                continue;
            }
            const int font = (c * 5000 + i) % 40;
            layers.push_back(
                {{"kind", "text"},
                 {"name", "Body " + std::to_string(i)},
                 {"x", 12.5},
                 {"y", y},
                 {"width", 640},
                 {"height", 18},
                 {"color", colour(0.13, 0.13, 0.13)},
                 {"radius", 0},
                 {"text", "Quartz glyph " + std::to_string(i)},
                 {"fontName", "Family" + std::to_string(font / 4) + "-Style" + std::to_string(font % 4)},
                 {"fontFamily", "Family " + std::to_string(font / 4)},
                 {"fontSize", 14},
                 {"lineHeight", 19.5},
                 {"trackingPoints", 0.14},
                 {"trackingThousandths", 10},
                 {"alignment", "left"},
                 {"paragraphSpacing", 0},
                 {"wordSpacing", 0},
                 {"firstLineIndent", 0},
                 {"underline", false},
                 {"strikethrough", false},
                 {"kerning", true},
                 {"axes", Json::object()},
                 {"features", Json::object()}});
        }
        canvases.push_back({{"name", "Artboard " + std::to_string(c + 1)},
                            {"width", 800},
                            {"height", 100'000},
                            {"paper", colour(1, 1, 1)},
                            {"layers", std::move(layers)},
                            {"warnings", Json::array()}});
    }
    const Json root = {
        {"format", "quillnest-adobe-return"},
        {"version", 1},
        {"sourceApplication", "Illustrator"},
        {"name", "Bench"},
        {"warnings", Json::array({"Adobe effects, clipping paths, rotations, columns, linked frames, "
                                  "and mixed inline styles are not reconstructed."})},
        {"canvases", canvases}};
    std::string text = root.dump();
    if (text.size() > 20'000'000) {
        std::fprintf(stderr, "the document holds %zu bytes\n", text.size());
        std::exit(1);
    }
    text.append(20'000'000 - text.size(), ' ');
    return text;
}

// 3,000 faces; the document's 40 fonts are among the last.
std::vector<AdobeTypeSystemReturnBridge::Face> faces() {
    std::vector<AdobeTypeSystemReturnBridge::Face> result;
    for (int i = 0; i < 2960; ++i) result.push_back({"Other-" + std::to_string(i)});
    for (int i = 0; i < 40; ++i)
        result.push_back({"Family" + std::to_string(i / 4) + "-Style" + std::to_string(i % 4)});
    return result;
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-adobe-return-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;

    const std::string bytes = document();
    AtomicFile::write(folder / "return.json", bytes);
    const auto catalogue = faces();
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        const TypeBoard board = AdobeTypeSystemReturnBridge::board(bytes, catalogue);
        best = std::min(best, seconds(start));
        if (board.directions.size() != 10) return 1;
    }
    const double python = bench::pythonJsonSeconds(folder / "return.json");
    std::filesystem::remove_all(folder);
    if (!(python > 0)) {
        std::fprintf(stderr, "python3 json.loads could not be timed\n");
        return 1;
    }
    std::printf("BENCH adobe-return-import-vs-python-json %s x\n",
                NumberFormat::decimal(best / python, 2).c_str());
    return 0;
}
