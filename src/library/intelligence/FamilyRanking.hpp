#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"
#include "library/intelligence/FontSignature.hpp"

// The ranked search over the catalogue that similarity and pairing share: every candidate
// family is represented by its best face, and the families are ordered by those faces' figures.
namespace glyphmere::FamilyRanking {

// The face's tags in the map, none when it has no entry.
const std::set<std::string>& tagsOf(const std::map<std::string, std::set<std::string>>& tags,
                                    const std::string& postScriptName);

// The family's category: its override when it has one, else its automatic category.
Category effectiveCategory(const Family& family, const std::map<std::string, Category>& overrides);

// What decides a search.
struct Rules {
    // Whether a smaller figure is the better one (a distance rather than a score).
    bool smallestFirst = false;
    // Whether a family of the category takes part at all; empty: every family.
    std::function<bool(Category)> takesCategory;
    // Whether a face of a family of the category takes part; empty: every face.
    std::function<bool(const Face&, Category)> takesFace;
    // The figure of a face's signature against the reference.
    std::function<double(const FontSignature&)> figure;
    // Among faces of one family with equal figures, the lower rank wins, then the smaller
    // folded name; empty: every face ranks alike.
    std::function<int(const Family&, std::size_t faceIndex)> tieRank;
};

// One family with its best face.
struct Ranked {
    const Family* family = nullptr;
    const Face* face = nullptr;
    Category category = Category::other;
    double figure = 0;
};

// The families of the catalogue outside `excluded` that have a face sharing a writing system
// with the reference, each with its best face; the best first, equal figures in the order
// of the families' folded names; at most `limit` of them. The results point into catalog.
std::vector<Ranked> ranked(const std::vector<Family>& catalog, const std::set<std::string>& excluded,
                           const FontSignature& reference,
                           const std::map<std::string, Category>& categoryOverrides,
                           const std::map<std::string, std::set<std::string>>& tagsByPostScriptName,
                           const Rules& rules, std::size_t limit);

}  // namespace glyphmere::FamilyRanking
