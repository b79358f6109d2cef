// Workspace export: an SVG set of 2,000 drawn glyphs (20 pen strokes each) written into a
// fresh folder as the main thread does it after the folder chooser: the export form of the
// project, one SVG per glyph, a new unique folder and every file written without replacing
// one. The figure is the median of its runs; each run writes into a new parent folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceExports.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

VuveZirProject project() {
    std::vector<std::string> characters;
    for (int i = 0; i < 2000; ++i) characters.push_back(utf8(0x4E00 + i));
    VuveZirProject result = VuveZirProject::make(std::nullopt, "Bench set", characters);
    for (int g = 0; g < 2000; ++g) {
        VuveZirGlyph glyph;
        glyph.character = characters[g];
        for (int s = 0; s < 20; ++s) {
            VuveZirStroke stroke;
            stroke.width = 0.02;
            for (int p = 0; p < 24; ++p) {
                const double t = p / 23.0;
                stroke.points.push_back(
                    VuveZirPoint{0.1 + 0.8 * t, 0.1 + 0.04 * s + 0.02 * std::sin(t * 9 + g),
                                 0.4 + 0.5 * std::abs(std::sin(t * 5)), std::nullopt, std::nullopt});
            }
            glyph.strokes.push_back(std::move(stroke));
        }
        result.glyphs[characters[g]] = std::move(glyph);
    }
    return result;
}

}  // namespace

int main() {
    const std::filesystem::path root = Locations::makeTemporaryFolder("bench-workspace-export-");
    const VuveZirProject source = project();
    {
        VuveZirStore store(root / "vuve-zir.json");
        VuveZirEditorSession session;
        VuveZirExportFlow flow(store, session);
        int run = 0;
        std::size_t written = 0;
        std::filesystem::path parent;
        const double ms = bench::medianMilliseconds(
            3, [&] { std::filesystem::create_directory(parent = root / ("run-" + std::to_string(run++))); },
            [&] {
                const auto artifacts =
                    VuveZirSVGCollectionExporter::artifacts(source.outputProject(), std::nullopt);
                if (auto folder = flow.writeSet(source, artifacts, parent)) written = artifacts.size();
            });
        if (written != 2000) {
            std::fprintf(stderr, "The set was not written: %s\n", store.error().c_str());
            return 1;
        }
        std::printf("BENCH svg-set-export %s ms\n", NumberFormat::fixed(ms, 1).c_str());
        // The two halves apart: the SVG documents, and the folder with its files.
        std::vector<VuveZirSVGExportArtifact> artifacts;
        const double render = bench::medianMilliseconds(3, [&] {
            artifacts = VuveZirSVGCollectionExporter::artifacts(source.outputProject(), std::nullopt);
        });
        const double write = bench::medianMilliseconds(
            3, [&] { std::filesystem::create_directory(parent = root / ("run-" + std::to_string(run++))); },
            [&] { flow.writeSet(source, artifacts, parent); });
        std::printf("BENCH svg-set-render %s ms\n", NumberFormat::fixed(render, 1).c_str());
        std::printf("BENCH svg-set-write %s ms\n", NumberFormat::fixed(write, 1).c_str());
    }
    std::filesystem::remove_all(root);
    return 0;
}
