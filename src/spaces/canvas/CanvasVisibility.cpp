/*
 * Builds every result as a new set from the ids passed in and leaves the arguments unchanged, so
 * the caller has to store what comes back.
 */
#include "spaces/canvas/CanvasVisibility.hpp"

namespace glyphmere::CanvasVisibility {

std::set<std::string> selecting(const std::string& selected, const std::optional<std::string>& previous,
                                const std::set<std::string>& shown) {
    std::set<std::string> result = shown;
    if (previous) result.insert(*previous);
    result.insert(selected);
    return result;
}

std::set<std::string> solo(const std::string& id) {
    return {id};
}

std::set<std::string> prune(const std::set<std::string>& shown, const std::set<std::string>& valid,
                            const std::optional<std::string>& selected) {
    std::set<std::string> result;
    for (const auto& id : shown) {
        if (valid.count(id)) result.insert(id);
    }
    // Added after the filter and not checked against valid, so a given selection stays shown even
    // when shown or valid is empty.
    if (selected) result.insert(*selected);
    return result;
}

}  // namespace glyphmere::CanvasVisibility
