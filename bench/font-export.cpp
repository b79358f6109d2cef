// Exports projects of 100 and 1,000 glyphs (three circles per glyph) and builds the same
// cubic outlines into a TrueType font with fontTools (cu2qu and FontBuilder, under Debian's
// /usr/bin/python3) in the same run.
//
// What is timed: on our side "font-export-static-build" is the build of the static font's
// bytes from the project in memory (validity check, output form, fingerprint, names,
// outlines, every table), and "font-export-static" the whole export a user waits for, the
// platform acceptance check included; the 100-glyph project is also exported as a variable
// font. On the fontTools side the build from outlines already in memory, not Python's
// start-up or the reading of the outlines: "font-export-fonttools" until the font is
// compiled to bytes, as ours is, and "font-export-fonttools-unsaved" only until its table
// objects are set up. "font-export-vs-fonttools" compares the bytes alone,
// "font-export-artifact-vs-fonttools" the whole export. Figures of the 1,000-glyph project
// carry the suffix "-1000".
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "platform/Allocator.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

using bench::medianMilliseconds;

const std::array<GraphicsRect, 3> circles = {
    GraphicsRect{0.1, 0.2, 0.5, 0.5}, GraphicsRect{0.3, 0.4, 0.35, 0.35}, GraphicsRect{0.2, 0.1, 0.25, 0.25}};

std::string characterAt(int i) {
    char32_t c = 0x4E00 + static_cast<char32_t>(i);
    std::string out;
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    return out;
}

VuveZirProject benchProject(int glyphCount) {
    std::vector<std::string> characters;
    for (int i = 0; i < glyphCount; ++i) characters.push_back(characterAt(i));
    VuveZirProject project =
        VuveZirProject::make("B0000000-2222-4333-8444-555555555555", "Bench", characters);
    for (const std::string& c : characters) {
        VuveZirGlyph& glyph = project.glyphs[c];
        glyph.character = c;
        VuveZirStroke stroke;
        std::vector<VuveZirVectorPath> paths;
        for (const GraphicsRect& r : circles) paths.push_back(VuveZirVectorMath::rectangle(r, true));
        stroke.vectorPaths = paths;
        glyph.strokes = {stroke};
        glyph.contourDesignWidth = 0.62;
    }
    return project;
}

// The same outlines in font units (x = lsb + width × x, y = (y − baseline) × 1000).
std::string outlinesJson(const VuveZirProject& project) {
    std::string json = "[";
    bool firstGlyph = true;
    for (const std::string& c : project.characters) {
        const VuveZirGlyph& g = project.glyphs.at(c);
        auto fx = [&](const VuveZirPoint& p) {
            return NumberFormat::decimal(g.leftSideBearing * 1000 + 620 * p.x);
        };
        auto fy = [&](const VuveZirPoint& p) {
            return NumberFormat::decimal((p.y - project.metrics.baseline) * 1000);
        };
        json += firstGlyph ? "[" : ",[";
        firstGlyph = false;
        bool firstPath = true;
        for (const VuveZirVectorPath& path : *g.strokes[0].vectorPaths) {
            json += firstPath ? "[" : ",[";
            firstPath = false;
            for (int s = 0; s < path.segmentCount(); ++s) {
                auto k = path.controls(s);
                if (s > 0) json += ",";
                json += "[";
                for (int j = 0; j < 4; ++j) {
                    json.append(j ? ",[" : "[").append(fx(k[j])).append(",").append(fy(k[j])).append("]");
                }
                json += "]";
            }
            json += "]";
        }
        json += "]";
    }
    json += "]";
    return json;
}

const char* fontToolsScript = R"PY(
import io, json, sys, time
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.pens.cu2quPen import Cu2QuPen
glyphs = json.load(open(sys.argv[1]))
runs = int(sys.argv[2])
def build():
    order = ['.notdef'] + ['g%d' % i for i in range(len(glyphs))]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x4E00 + i: 'g%d' % i for i in range(len(glyphs))})
    outlines = {'.notdef': TTGlyphPen(None).glyph()}
    for i, paths in enumerate(glyphs):
        tt = TTGlyphPen(None)
        pen = Cu2QuPen(tt, max_err=1.0, reverse_direction=True)
        for segments in paths:
            pen.moveTo(tuple(segments[0][0]))
            for p0, p1, p2, p3 in segments:
                pen.curveTo(tuple(p1), tuple(p2), tuple(p3))
            pen.closePath()
        outlines['g%d' % i] = tt.glyph()
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics({name: (780, 0) for name in order})
    fb.setupHorizontalHeader(ascent=820, descent=-180)
    fb.setupNameTable({'familyName': 'Bench', 'styleName': 'Regular'})
    fb.setupOS2()
    fb.setupPost()
    return fb.font
build()
def median(work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append((time.perf_counter() - start) * 1000)
    times.sort()
    return times[len(times) // 2]
def compiled():
    out = io.BytesIO()
    build().save(out)
    return out.getvalue()
compiled()
print(median(compiled), median(build))
)PY";

struct FontToolsTimes {
    double compiled = -1;
    double unsaved = -1;
};

FontToolsTimes fontToolsTimes(const VuveZirProject& project, int runs) {
    std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-bench-");
    std::ofstream(folder / "outlines.json") << outlinesJson(project);
    std::ofstream(folder / "build.py") << fontToolsScript;
    std::string command = "/usr/bin/python3 '";
    command.append((folder / "build.py").string()).append("' '");
    command.append((folder / "outlines.json").string()).append("' ").append(std::to_string(runs));
    FontToolsTimes times;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %lf", &times.compiled, &times.unsaved) != 2) times.compiled = -1;
        pclose(pipe);
    }
    std::filesystem::remove_all(folder);
    return times;
}

void print(const std::string& name, double value, int decimals, const char* unit) {
    std::printf("BENCH %s %s %s\n", name.c_str(), NumberFormat::fixed(value, decimals).c_str(), unit);
}

// The figures of one project size; false when fontTools could not build its font.
bool measure(int glyphCount, const std::string& suffix, int buildRuns, int exportRuns, int fontToolsRuns) {
    VuveZirProject project = benchProject(glyphCount);
    double build =
        medianMilliseconds(buildRuns, [&] { VuveZirTrueTypeExporter::unvalidatedArtifact(project); });
    double full = medianMilliseconds(exportRuns, [&] { VuveZirTrueTypeExporter::artifact(project); });
    print("font-export-static-build" + suffix, build, 3, "ms");
    print("font-export-static" + suffix, full, 3, "ms");
    if (suffix.empty()) {
        VuveZirProject variable = project;
        variable.addMaster("Bold", 700);
        for (auto& [c, glyph] : variable.glyphs) {
            for (VuveZirVectorPath& path : *glyph.strokes[0].vectorPaths) path.nodes[0].point.x += 0.02;
        }
        double variableFull =
            medianMilliseconds(exportRuns, [&] { VuveZirTrueTypeExporter::variableArtifact(variable); });
        print("font-export-variable", variableFull, 3, "ms");
    }
    FontToolsTimes fontTools = fontToolsTimes(project, fontToolsRuns);
    if (fontTools.compiled < 0) {
        std::fprintf(stderr, "fontTools could not build the comparison font of %d glyphs\n", glyphCount);
        return false;
    }
    print("font-export-fonttools" + suffix, fontTools.compiled, 3, "ms");
    print("font-export-fonttools-unsaved" + suffix, fontTools.unsaved, 3, "ms");
    print("font-export-vs-fonttools" + suffix, fontTools.compiled / build, 1, "x");
    print("font-export-vs-fonttools-unsaved" + suffix, fontTools.unsaved / build, 1, "x");
    print("font-export-artifact-vs-fonttools" + suffix, fontTools.compiled / full, 1, "x");
    return true;
}

}  // namespace

int main() {
    configureAllocator();  // as the program does at start
    try {
        if (!measure(100, "", 101, 31, 15)) return 1;
        if (!measure(1000, "-1000", 21, 11, 7)) return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Font export benchmark failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
