#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {

// A pending request to create a typeboard from Library fonts: the fonts offered, where they
// came from, the target space and a suggested font per type role.
struct TypeboardSeedDraft {
    std::string id;
    std::vector<std::string> fonts;  // PostScript names, unique, in first-seen order
    std::string source;
    std::optional<std::string> spaceID;
    std::map<std::string, std::string> suggested;  // type-role stored name -> PostScript name

    TypeboardSeedDraft() = default;
    // A fresh identifier and each non-empty font once; Spaces suggests the role fonts
    // (TypeboardSeeding::draft).
    TypeboardSeedDraft(const std::vector<std::string>& fonts, std::string source,
                       std::optional<std::string> spaceID);

    bool operator==(const TypeboardSeedDraft&) const = default;
};

}  // namespace glyphmere
