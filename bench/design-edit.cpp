// One rule-governed edit of the "Font design" sheet on a large project: a component's x
// offset written through its field binding, which copies the working project, edits the
// copy and validates the whole copy before keeping it. The project has 2,000 characters,
// 300 drawn glyphs of 4 contours × 40 nodes and 50 glyphs that use components. Prints the
// median of the edits, stepping the offset as the arrow keys do.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.hpp"

#include "letterform/design/VuveZirDesignSheetModel.hpp"

using namespace glyphmere;

namespace {

std::string utf8(char32_t code) {
    std::string text;
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

VuveZirVectorPath ring(double cx, double cy, double r) {
    VuveZirVectorPath path;
    path.closed = true;
    for (int i = 0; i < 40; ++i) {
        const double angle = 2 * M_PI * i / 40;
        VuveZirVectorNode node;
        node.point = VuveZirPoint{cx + r * std::cos(angle), cy + r * std::sin(angle), {}, {}, {}};
        path.nodes.push_back(node);
    }
    return path;
}

VuveZirProject project() {
    std::vector<std::string> characters;
    for (int i = 0; i < 2000; ++i) characters.push_back(utf8(0x4E00 + static_cast<char32_t>(i)));
    VuveZirProject made = VuveZirProject::make(std::nullopt, "Large design", characters);
    for (int i = 0; i < 300; ++i) {
        VuveZirStroke stroke;
        stroke.vectorPaths = std::vector<VuveZirVectorPath>{ring(0.3, 0.3, 0.1), ring(0.7, 0.3, 0.1),
                                                            ring(0.3, 0.7, 0.1), ring(0.7, 0.7, 0.1)};
        made.glyphs[characters[static_cast<std::size_t>(i)]].strokes = {stroke};
    }
    for (int i = 0; i < 50; ++i) {
        VuveZirComponentUse use;
        use.source = characters[static_cast<std::size_t>(i)];
        use.scale = 0.5;
        made.glyphs[characters[static_cast<std::size_t>(300 + i)]].components =
            std::vector<VuveZirComponentUse>{use};
    }
    return made;
}

}  // namespace

int main() {
    const VuveZirProject large = project();
    const std::string edited = large.characters[300];
    VuveZirDesignSheetModel model(large, edited, {});
    const auto uses = model.componentUses();
    if (uses.size() != 1 || !model.projectValid()) {
        std::fprintf(stderr, "The benchmark project is not valid.\n");
        return 1;
    }
    VuveZirNumberBinding x =
        model.componentBinding(uses[0].id, VuveZirDesignSheetModel::ComponentField::x, 1000);
    int step = 0;
    const double ms = bench::medianMilliseconds(41, [&] { x.set(++step % 20); });
    if (!model.message().empty() || model.componentUses()[0].x == 0) {
        std::fprintf(stderr, "The edits were refused.\n");
        return 1;
    }
    std::printf("BENCH design-rule-edit %.3f ms\n", ms);
    return 0;
}
