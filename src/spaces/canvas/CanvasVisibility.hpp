#pragma once
#include <optional>
#include <set>
#include <string>

// The set of canvases shown on a typeboard.
namespace glyphmere::CanvasVisibility {

// The shown set plus the previous and the new selection: selecting only adds.
std::set<std::string> selecting(const std::string& selected, const std::optional<std::string>& previous,
                                const std::set<std::string>& shown);
std::set<std::string> solo(const std::string& id);
// The shown ids still on the typeboard, plus the selected id when given.
std::set<std::string> prune(const std::set<std::string>& shown, const std::set<std::string>& valid,
                            const std::optional<std::string>& selected);

}  // namespace glyphmere::CanvasVisibility
