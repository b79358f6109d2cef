// Writes developer handoff packages of the fixture typeboards into the folder given as the
// first argument, and "cases.json" there: per package its folder, title and entry keys, for
// the consumers that read the packages.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/HandoffFixtures.hpp"

using namespace glyphmere;
using namespace glyphmere::test;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-handoff-packages <folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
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
