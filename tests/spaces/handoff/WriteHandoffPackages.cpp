// Writes developer handoff packages of the fixture typeboards into the folder given as the
// first argument, and "cases.json" there: per package its folder, title and entry keys, for
// the consumers that read the packages. With "--variable" after the folder, one package of a
// variable face at two weights instead, and "variable.json": its folder and, per sample of
// that face, the entry key, the face's file and face number and the coordinates it is drawn at.
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/HandoffFixtures.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Inter chosen as "Inter, Bold" for the display and moved to weight 300 for the body, both
// without kerning or tracking so that a browser's advance widths are the face's own.
void writeVariable(const std::filesystem::path& folder) {
    TypeDirection canvas = customCanvas("Weights", {TypeRole::display, TypeRole::body});
    const struct {
        TypeRole role;
        double size;
        std::optional<double> weight;
    } samples[] = {{TypeRole::display, 64, std::nullopt}, {TypeRole::body, 18, 300}};
    for (const auto& sample : samples) {
        TypeStyle style = canvas.style(sample.role);
        style.fontName = "Inter-Bold";
        style.size = sample.size;
        style.tracking = 0;
        style.features.clear();
        style.axes.clear();
        if (sample.weight) style.axes[fourCharacterTag("wght")] = *sample.weight;
        style.setKerning(false);
        style.text = "Hamburgevons";
        canvas.styles[rawName(sample.role)] = style;
    }
    const TypeBoard board = boardOf("Variable", {canvas});
    std::vector<DeveloperHandoff::CatalogFamily> catalog = handoffCatalog();
    const std::optional<FontFile> file = TextEngine::faceFile("Inter-Bold");
    if (!file) throw std::runtime_error("Inter-Bold is not installed");
    catalog.front().faces.push_back({"Inter-Bold", 700, false, false, file->path});
    const std::filesystem::path package = DeveloperHandoff::write("Variable", {board}, catalog, folder);
    nlohmann::json entries = nlohmann::json::array();
    for (const DeveloperHandoff::Entry& entry : DeveloperHandoff::entries(std::vector<TypeBoard>{board})) {
        if (entry.style.fontName != "Inter-Bold") continue;
        std::map<std::uint32_t, double> axes;
        for (const auto& [tag, value] : entry.style.axes) axes[std::uint32_t(tag)] = value;
        nlohmann::json coordinates = nlohmann::json::object();
        for (const auto& [tag, value] : TextEngine::font("Inter-Bold", 1000, axes)->variationValues())
            coordinates[tagText(tag)] = value;
        entries.push_back({{"key", entry.key},
                           {"file", file->path.string()},
                           {"face", file->faceIndex()},
                           {"coordinates", coordinates}});
    }
    AtomicFile::write(folder / "variable.json",
                      nlohmann::json{{"folder", package.string()}, {"entries", entries}}.dump(2));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "--variable")) {
        std::cerr << "usage: write-handoff-packages <folder> [--variable]\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        if (argc == 3) {
            writeVariable(folder);
            return 0;
        }
        TypeBoard website =
            boardOf("Web 💡", {canvasOf(CanvasKind::website), canvasOf(CanvasKind::editorial)});
        const struct {
            std::string title;
            std::vector<TypeBoard> boards;
        } cases[] = {
            {"<script>alert(1)</script> & \"quotes\"", {handoffBoard()}},
            {"Two boards $name\nline 🎉", {handoffBoard("Second <i>board</i>"), website}},
        };
        nlohmann::json listing = nlohmann::json::array();
        for (const auto& c : cases) {
            const std::filesystem::path package =
                DeveloperHandoff::write(c.title, c.boards, handoffCatalog(), folder);
            nlohmann::json keys = nlohmann::json::array();
            for (const auto& entry : DeveloperHandoff::entries(c.boards)) keys.push_back(entry.key);
            listing.push_back({{"folder", package.string()}, {"title", c.title}, {"keys", keys}});
        }
        AtomicFile::write(folder / "cases.json", listing.dump(2));
    } catch (const std::exception& error) {
        std::cerr << "Handoff packages could not be written: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
