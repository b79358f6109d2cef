// The web font audit: WOFF2 fixtures made by woff2_compress from installed fixture fonts and
// Inter variable, then
//   "BENCH woff2-scan-vs-fc-scan <ratio> x": the median WebFontAssetResolver::scan of their
//       folder divided by the median fc-scan of the same files (target at most 1.0);
//   "BENCH web-font-audit-report <ms> ms": the median WebFontAuditAnalyzer::report of a board
//       with one canvas of every kind and every style chosen (target at most 50 ms).
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/audit/WebFontAssetResolver.hpp"
#include "spaces/audit/WebFontAuditAnalyzer.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace {

using namespace glyphmere;
namespace fs = std::filesystem;

// Fixture candidates by absolute path. Those not installed are skipped in makeFixtures, so the
// number of files measured depends on the machine.
const char* const sources[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf",
    "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf",
    "/usr/share/fonts/truetype/inter-vf/Inter-italic.var.ttf",
};

// Single-quotes a path for the shell. A quote inside closes the string, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'. Every path placed in a command here goes through it.
std::string quoted(const fs::path& path) {
    std::string text = "'";
    for (char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// Compresses copies of the sources in parallel; the WOFF2 files end up in folder/site.
std::vector<fs::path> makeFixtures(const fs::path& folder) {
    const fs::path site = folder / "site" / "fonts";
    fs::create_directories(site);
    std::string command;
    std::vector<fs::path> made;
    for (const char* source : sources) {
        if (!fs::exists(source)) continue;
        const fs::path copy = site / fs::path(source).filename();
        // woff2_compress writes its output beside its input, so it works on a copy in the
        // temporary folder and the installed font folders stay untouched.
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        // The trailing & puts each compression in the background of one shell, which is what makes
        // them run in parallel.
        command += "woff2_compress " + quoted(copy) + " >/dev/null 2>&1 & ";
        // Records the expected output name before it exists. Only the last extension is swapped:
        // Inter.var.ttf gives Inter.var.woff2.
        made.push_back(fs::path(copy).replace_extension(".woff2"));
    }
    // Holds the shell until every background job has ended. Without it the copies could be deleted
    // below while they are still being read.
    command += "wait";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "woff2_compress failed\n");
    // Leaves only the WOFF2 output in the scanned folder. Removing the name of a skipped source
    // does nothing, since fs::remove returns false for a missing file.
    for (const char* source : sources) fs::remove(site / fs::path(source).filename());
    // Keeps just the outputs that really exist, so a font that failed to compress is absent from
    // both the fc-scan command and the expected count.
    std::vector<fs::path> present;
    for (const fs::path& file : made)
        if (fs::exists(file)) present.push_back(file);
    return present;
}

// Groups the installed faces by family for the resolver and the report. The map makes the families
// come out sorted by name, whatever order the faces are listed in.
std::vector<WebFontCatalogFamily> catalogue() {
    std::map<std::string, WebFontCatalogFamily> families;
    std::set<std::string> seen;
    for (const ListedFace& face : TextEngine::listFaces()) {
        // The PostScript name is the identity of a face: unnamed faces are dropped, and of several
        // with the same name the first listed wins.
        if (face.postScriptName.empty() || !seen.insert(face.postScriptName).second) continue;
        auto& family = families[face.family];
        family.name = face.family;
        // Serif and monospace are judged from the family name alone, case-sensitively: "Liberation
        // Serif" counts as serif, "DejaVu Sans Mono" as monospace.
        family.serif = face.family.find("Serif") != std::string::npos;
        WebFontCatalogFace entry;
        entry.name = face.postScriptName;
        entry.style = face.style;
        entry.originalFamily = face.family;
        entry.monospace = face.family.find("Mono") != std::string::npos;
        if (face.file) entry.url = face.file->path;
        entry.coverage = face.coverage;
        entry.writingSystems = {"Latin"};
        family.faces.push_back(std::move(entry));
    }
    std::vector<WebFontCatalogFamily> result;
    for (auto& [name, family] : families) result.push_back(std::move(family));
    return result;
}

// Builds the audited board with one canvas per entry of allCanvasKinds, all sharing the same font
// choices. The imported kind also gets a layout, because its text sits in layers.
TypeBoard board() {
    const std::map<std::string, std::string> fonts = {
        {"Display", "Inter"},           {"Heading", "DejaVuSans-Bold"}, {"Subheading", "LiberationSans-Bold"},
        {"Body", "LiberationSerif"},    {"UI label", "LiberationSans"}, {"Caption", "DejaVuSans"},
        {"Monospace", "LiberationMono"}};
    TypeBoard result = TypeBoard::make();
    // Drops whatever directions make supplied, so the board holds exactly the canvases added
    // below.
    result.directions.clear();
    for (CanvasKind kind : allCanvasKinds) {
        TypeDirection canvas = TypeDirection::make(std::string("Canvas ") + rawName(kind), {}, fonts);
        canvas.canvas = kind;
        if (kind == CanvasKind::imported) {
            canvas.importedSource = ImportedLayoutSource::figma;
            ImportedLayout layout;
            layout.width = 960;
            layout.height = 800;
            for (int i = 0; i < 6; ++i) {
                ImportedLayer layer;
                layer.id = "layer-" + std::to_string(i);
                layer.name = "Text " + std::to_string(i);
                layer.x = 40;
                // Layers are 120 apart and 80 high, so they do not overlap: the tops run 40, 160,
                // … 640, and the last ends at 720, inside the height of 800.
                layer.y = 40 + 120.0 * i;
                layer.width = 600;
                layer.height = 80;
                layer.color = "222222";
                // Each layer takes the style of a different role, so allTypeRoles must have at
                // least six entries.
                TypeStyle style = canvas.style(allTypeRoles[static_cast<std::size_t>(i)]);
                style.text = "An imported text layer set in its own style, number " + std::to_string(i + 1);
                layer.style = style;
                layout.layers.push_back(std::move(layer));
            }
            canvas.importedLayout = layout;
        }
        result.directions.push_back(std::move(canvas));
    }
    return result;
}

}  // namespace

int main() {
    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-web-font-audit-");
    const std::vector<fs::path> files = makeFixtures(folder);
    const std::vector<WebWritingSystem> systems = webWritingSystems();
    // The fixtures lie one level deeper, in site/fonts, so reaching the expected count depends on
    // the scan entering subfolders.
    const std::vector<std::string> folders = {(folder / "site").string()};

    std::size_t found = 0;
    // Timed with an empty catalogue, so this covers the scan of the files without matching against
    // installed families. The scan with the full catalogue comes later, untimed.
    const double ours = bench::medianMilliseconds(
        7, [&] { found = WebFontAssetResolver::scan(folders, {}, systems).size(); });
    // The doubled backslash reaches fc-scan as \n inside single quotes, and fc-scan itself turns
    // it into a line break.
    std::string command = "fc-scan --format '%{postscriptname}\\n'";
    for (const fs::path& file : files) command += " " + quoted(file);
    command += " >/dev/null 2>&1";
    // Includes starting a shell and the fc-scan process, while the scan above runs inside this
    // process.
    const double peer = bench::medianMilliseconds(7, [&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "fc-scan failed\n");
    });
    if (found != files.size()) std::fprintf(stderr, "scan found %zu of %zu files\n", found, files.size());
    // The floor of 0.001 ms keeps the division finite should the peer time be zero.
    std::printf("BENCH woff2-scan-vs-fc-scan %s x\n",
                NumberFormat::fixed(ours / std::max(peer, 0.001), 3).c_str());

    const TypeBoard audited = board();
    // Selects everything: each canvas by its ID, then each font name those canvases use, so no row
    // is filtered out by the choice.
    std::set<std::string> canvasIDs, fontNames;
    for (const TypeDirection& canvas : audited.directions) canvasIDs.insert(canvas.id);
    for (const WebFontUse& use : WebFontAuditAnalyzer::uses(audited, canvasIDs))
        fontNames.insert(use.style.fontName);
    // Catalogue and assets are prepared once here, so the report's figure excludes listing the
    // fonts and scanning the folder.
    const auto catalog = catalogue();
    const auto assets = WebFontAssetResolver::scan(folders, catalog, systems);
    WebFontAuditAnalyzer::report(audited, canvasIDs, fontNames, catalog, assets);  // warms the plan cache
    std::size_t rows = 0;
    const double report = bench::medianMilliseconds(11, [&] {
        rows = WebFontAuditAnalyzer::report(audited, canvasIDs, fontNames, catalog, assets).rows.size();
    });
    // An empty report only warns on stderr; the figure is printed and the exit code stays 0.
    if (rows == 0) std::fprintf(stderr, "the report has no rows\n");
    std::printf("BENCH web-font-audit-report %s ms\n", NumberFormat::fixed(report, 1).c_str());

    // With an error_code, a failed removal does not throw, so leftover files cannot end the
    // program after its figures are printed.
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
