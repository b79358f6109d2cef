#pragma once
#include <optional>
#include <set>
#include <string>

namespace glyphmere {

class Defaults;
struct TypeBoard;

// The canvases a typeboard's board showed last, kept in the user's settings under
// "spacesShownCanvases" (the typeboards edited last first, at most `keptBoards` of them), so a
// board opens again as it was left, after a restart too.
namespace StudioShownCanvases {

inline constexpr const char* key = "spacesShownCanvases";
inline constexpr std::size_t keptBoards = 200;

// The typeboard's kept set, without ids that name none of its canvases; none when nothing of
// it is kept.
std::optional<std::set<std::string>> kept(const TypeBoard& board, const Defaults& defaults);
void keep(const std::string& boardID, const std::set<std::string>& shown, Defaults& defaults);

}  // namespace StudioShownCanvases

}  // namespace glyphmere
