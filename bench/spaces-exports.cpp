// Times a developer handoff package of 20 typeboards of 5 canvases each, styled in 14
// installed fonts, written into a temporary folder: "BENCH handoff-100-canvases <ms> ms"
// (the median of five exports); and the Adobe builder over the same 100 canvases, laid out
// afresh, its manifest and Illustrator script: "BENCH adobe-builder-100-canvases <ms> ms"
// (the median of five scripts).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "SpacesBench.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace {

using namespace glyphmere;

// Fourteen installed faces with PostScript names, as a catalogue of their families.
std::vector<DeveloperHandoff::CatalogFamily> catalogue(std::vector<std::string>& names) {
    std::set<std::string> seen;
    return bench::installedCatalogue([&](const ListedFace& face) {
        if (names.size() == 14 || !seen.insert(face.postScriptName).second) return false;
        names.push_back(face.postScriptName);
        return true;
    });
}

std::vector<TypeBoard> boards(const std::vector<std::string>& fonts) {
    const CanvasKind kinds[] = {CanvasKind::website, CanvasKind::product, CanvasKind::editorial,
                                CanvasKind::poster, CanvasKind::specimen};
    std::vector<TypeBoard> result;
    std::size_t font = 0;
    for (int b = 0; b < 20; ++b) {
        TypeBoard board = TypeBoard::make();
        board.name = "Board " + std::to_string(b + 1);
        board.directions.clear();
        for (int c = 0; c < 5; ++c) {
            TypeDirection canvas = TypeDirection::make("Canvas " + std::to_string(c + 1));
            canvas.canvas = kinds[c];
            for (TypeRole role : allTypeRoles) {
                TypeStyle style = canvas.style(role);
                style.fontName = fonts[font++ % fonts.size()];
                canvas.styles[rawName(role)] = style;
            }
            board.directions.push_back(std::move(canvas));
        }
        result.push_back(std::move(board));
    }
    return result;
}

}  // namespace

int main() {
    std::vector<std::string> fonts;
    const auto catalog = catalogue(fonts);
    if (fonts.empty()) {
        std::fprintf(stderr, "no installed fonts\n");
        return 1;
    }
    const auto exported = boards(fonts);
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-handoff-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path parent = pattern;
    const double ms =
        bench::medianMilliseconds(5, [&] { DeveloperHandoff::write("Bench", exported, catalog, parent); });
    std::filesystem::remove_all(parent);
    std::printf("BENCH handoff-100-canvases %s ms\n", NumberFormat::decimal(ms, 1).c_str());

    std::vector<TypeDirection> canvases;
    for (const TypeBoard& board : exported)
        canvases.insert(canvases.end(), board.directions.begin(), board.directions.end());
    std::size_t bytes = 0;
    const double builder = bench::medianMilliseconds(5, [&] {
        bytes = AdobeTypeSystemExporter::script(canvases, "Bench", AdobeTypeSystemTarget::illustrator).size();
    });
    if (bytes == 0) return 1;
    std::printf("BENCH adobe-builder-100-canvases %s ms\n", NumberFormat::decimal(builder, 1).c_str());
    return 0;
}
