/*
 * Remembers shown canvases as a JSON array whose entries pair a board id with canvas ids. keep
 * rewrites the array with the given board in front, and kept looks that board up and filters its
 * ids against the canvases it has now.
 */
#include "spaces/editor/StudioShownCanvases.hpp"

#include <algorithm>

#include "platform/Defaults.hpp"
#include "spaces/document/TypeBoard.hpp"

namespace glyphmere {

std::optional<std::set<std::string>> StudioShownCanvases::kept(const TypeBoard& board,
                                                               const Defaults& defaults) {
    const std::optional<nlohmann::json> stored = defaults.value(key);
    if (!stored || !stored->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *stored) {
        // The object test comes first because value() throws on other JSON types. An entry without
        // "board" yields null, which equals no id.
        if (!entry.is_object() || entry.value("board", nlohmann::json()) != board.id) continue;
        const nlohmann::json canvases = entry.value("canvases", nlohmann::json::array());
        if (!canvases.is_array()) return std::nullopt;
        std::set<std::string> shown;
        // Walking the board's own canvases drops stale ids: stored a, b, x on a board with a and c
        // gives just a.
        for (const TypeDirection& canvas : board.directions)
            if (std::find(canvases.begin(), canvases.end(), canvas.id) != canvases.end())
                shown.insert(canvas.id);
        if (shown.empty()) return std::nullopt;
        return shown;
    }
    return std::nullopt;
}

void StudioShownCanvases::keep(const std::string& boardID, const std::set<std::string>& shown,
                               Defaults& defaults) {
    nlohmann::json entries = nlohmann::json::array();
    entries.push_back({{"board", boardID}, {"canvases", shown}});
    if (const std::optional<nlohmann::json> stored = defaults.value(key); stored && stored->is_array())
        for (const nlohmann::json& entry : *stored) {
            // The count includes the new entry. With 200 other boards stored, 199 are carried over
            // and the last one falls off.
            if (entries.size() >= keptBoards) break;
            // Skipping the board's earlier entry keeps a single, current one for it; malformed
            // entries are dropped along the way.
            if (entry.is_object() && entry.value("board", nlohmann::json()) != boardID)
                entries.push_back(entry);
        }
    defaults.set(key, std::move(entries));
}

}  // namespace glyphmere
