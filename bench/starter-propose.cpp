// Template construction of all 52 basic Latin letters at the style of an empty drawing
// (weight 0.09 em), preserving the weight, as the review sheet builds every missing letter;
// and whole proposals, both switches on, for a project with only an H drawn and for one with
// the five references H, O, n, o, p; and one face of the quality audit: NimbusSans-Regular's
// 52 letters outlined, proposed from five references and the 47 targets scored at grid scale
// 1. The figures are medians of their runs.
#include <cstdio>
#include <string>

#include "../tests/letterform/starter/StarterFixtures.hpp"
#include "BenchTiming.hpp"
#include "letterform/checks/VuveZirStarterQualityAudit.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

bool proposalBench(const char* name, const VuveZirProject& project, std::size_t expected) {
    std::size_t proposed = 0;
    const double milliseconds = bench::medianMilliseconds(
        7, [&] { proposed = VuveZirStarterAssist::propose(project).glyphs.size(); });
    if (proposed != expected) {
        std::fprintf(stderr, "%s proposed %zu letters instead of %zu\n", name, proposed, expected);
        return false;
    }
    std::printf("BENCH %s %s ms\n", name, NumberFormat::fixed(milliseconds, 1).c_str());
    return true;
}

bool auditFaceBench() {
    std::size_t scored = 0;
    const double milliseconds = bench::medianMilliseconds(5, [&] {
        scored = 0;
        const auto letters = VuveZirStarterQualityAudit::faceLetters("NimbusSans-Regular");
        if (!letters || letters->truth.size() != 52) return;
        VuveZirProject project = VuveZirProject::make("bench-audit");
        project.metrics = letters->metrics;
        const std::string references = "HOnop";
        for (const char letter : references)
            project.glyphs[std::string(1, letter)] = letters->truth.at(std::string(1, letter));
        const VuveZirStarterProposal proposal = VuveZirStarterAssist::propose(project);
        for (const auto& [letter, truth] : letters->truth) {
            if (references.find(letter) != std::string::npos) continue;
            const auto suggestion = proposal.glyphs.find(letter);
            if (suggestion == proposal.glyphs.end()) continue;
            VuveZirStarterQualityAudit::overlap(suggestion->second, truth, 1);
            ++scored;
        }
    });
    if (scored != 47) {
        std::fprintf(stderr, "starter-audit-face scored %zu targets instead of 47\n", scored);
        return false;
    }
    std::printf("BENCH starter-audit-face %s ms\n", NumberFormat::fixed(milliseconds, 1).c_str());
    return true;
}

}  // namespace

int main() {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const VuveZirStarterStyle style(VuveZirProject::make("bench"), {}, 0.09, true);
    int built = 0;
    const double milliseconds = bench::medianMilliseconds(15, [&] {
        built = 0;
        for (const char letter : letters) {
            if (VuveZirStarterAssist::templateGlyph(std::string(1, letter), style, true, true)) ++built;
        }
    });
    if (built != 52) {
        std::fprintf(stderr, "only %d of the 52 letters were built\n", built);
        return 1;
    }
    std::printf("BENCH starter-templates-52 %s ms\n", NumberFormat::fixed(milliseconds, 1).c_str());

    if (!proposalBench("starter-propose-single-h", test::referenceProject({"H"}), 51)) return 1;
    if (!proposalBench("starter-propose-five-references", test::referenceProject({"H", "O", "n", "o", "p"}),
                       47))
        return 1;
    if (!auditFaceBench()) return 1;
    return 0;
}
