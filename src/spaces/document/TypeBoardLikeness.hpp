#pragma once
#include <map>
#include <optional>
#include <string>

#include "spaces/document/TypeBoard.hpp"

namespace glyphmere {

// Whether two typeboards hold the same but for their names and ids: the ids of `to` pair one
// to one with those of `from`, each "id" field and every use of one (a map's key, a reference)
// at the same place in both. The pairing (from's id to to's), or nullopt when they differ
// otherwise.
std::optional<std::map<std::string, std::string>> sameButIdentities(const TypeBoard& from,
                                                                    const TypeBoard& to);

}  // namespace glyphmere
