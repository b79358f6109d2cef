#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Face.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "library/values/Category.hpp"

namespace glyphmere {

// The comparable visual facts of one face. Both initialisers normalise alike: a ratio is kept
// only when finite and strictly between 0 and 4, PANOSE only when it holds exactly 10 bytes,
// and visual tags are lower-cased and limited to those beginning "visual/".
struct FontSignature {
    Category category = Category::other;
    int weight = 400;
    int widthClass = 5;
    bool italic = false;
    bool monospace = false;
    std::optional<double> xHeightRatio;
    std::optional<double> capHeightRatio;
    std::optional<double> ascenderRatio;
    std::optional<double> descenderRatio;
    std::optional<double> averageAdvanceRatio;
    std::vector<std::uint8_t> panose;
    std::set<WritingSystem> writingSystems;
    std::set<std::string> visualTags;

    FontSignature() = default;
    // From a face's facts, the family's effective category and the face's tags.
    FontSignature(const Face& face, Category category, const std::set<std::string>& tags);
    FontSignature(Category category, int weight, int widthClass, bool italic, bool monospace,
                  std::optional<double> xHeightRatio, std::optional<double> capHeightRatio,
                  std::optional<double> ascenderRatio, std::optional<double> descenderRatio,
                  std::optional<double> averageAdvanceRatio, std::vector<std::uint8_t> panose,
                  std::set<WritingSystem> writingSystems, const std::set<std::string>& tags);

    // Refills this signature as FontSignature(face, category, tags) would, reusing its
    // storage: for loops that build one signature per face.
    void assign(const Face& face, Category category, const std::set<std::string>& tags);

    // PANOSE contrast digit of a Latin text face when it carries a measurement (2 or more).
    std::optional<int> panoseContrast() const;

    bool operator==(const FontSignature&) const = default;
};

// Whether the candidate can set the reference's text: it supports one of the reference's
// writing systems. A reference without known writing systems excludes no candidate.
bool sharesWritingSystem(const FontSignature& reference, const FontSignature& candidate);

}  // namespace glyphmere
