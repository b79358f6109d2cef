// Typeboards and catalogues the Spaces benchmarks share.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/TextEngine.hpp"
#include "spaces/document/CanvasKind.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace bench {

// A board "Bench" of 24 canvases, four of each native kind, width 1200; the first is selected.
inline glyphmere::TypeBoard boardOf24Canvases() {
    using namespace glyphmere;
    TypeBoard board = TypeBoard::make();
    board.name = "Bench";
    board.directions.clear();
    constexpr CanvasKind kinds[] = {CanvasKind::website, CanvasKind::product,  CanvasKind::editorial,
                                    CanvasKind::poster,  CanvasKind::specimen, CanvasKind::custom};
    for (int copy = 0; copy < 4; ++copy) {
        for (CanvasKind kind : kinds) {
            TypeDirection canvas =
                TypeDirection::make("Bench " + std::to_string(board.directions.size() + 1));
            canvas.canvas = kind;
            canvas.width = 1200;
            board.directions.push_back(canvas);
        }
    }
    board.selectedDirection = board.directions.front().id;
    return board;
}

// The installed faces with a PostScript name that can be drawn and that `keep` takes, in
// catalogue order, as a handoff's catalogue of their families.
template <class Keep>
std::vector<glyphmere::DeveloperHandoff::CatalogFamily> installedCatalogue(Keep&& keep) {
    using glyphmere::DeveloperHandoff::CatalogFamily;
    std::map<std::string, CatalogFamily> families;
    for (const glyphmere::ListedFace& face : glyphmere::TextEngine::listFaces()) {
        if (face.postScriptName.empty() || !face.drawable || !keep(face)) continue;
        auto& family = families[face.family];
        family.name = face.family;
        family.faces.push_back({face.postScriptName, 400, false, false, face.file ? face.file->path : ""});
    }
    std::vector<CatalogFamily> result;
    for (auto& [name, family] : families) result.push_back(std::move(family));
    return result;
}

}  // namespace bench
