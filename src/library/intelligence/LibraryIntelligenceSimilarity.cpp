// The weighted signature distance and the ranking of similar families.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "library/intelligence/FamilyRanking.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"

namespace glyphmere::LibraryIntelligence {
namespace {

template <class T>
std::size_t intersectionSize(const std::set<T>& a, const std::set<T>& b) {
    std::size_t count = 0;
    for (const T& value : a) count += b.count(value);
    return count;
}

// 1 − |A ∩ B| / max(|A ∪ B|, 1).
template <class T>
double jaccardDistance(const std::set<T>& a, const std::set<T>& b) {
    const std::size_t shared = intersectionSize(a, b);
    // Shared values would be counted twice: {x, y} and {y, z} share 1 of 3, a distance of 2/3. Two
    // empty sets give 1, so callers must decide beforehand whether an empty set should count.
    const std::size_t either = a.size() + b.size() - shared;
    return 1.0 - static_cast<double>(shared) / static_cast<double>(std::max<std::size_t>(either, 1));
}

// The order of the tests matters: other against symbol costs 0.45, not 4.0, because an
// unclassified family says little about a mismatch.
double categoryBase(Category a, Category b) {
    if (a == b) return 0;
    if (a == Category::other || b == Category::other) return 0.45;
    if (a == Category::symbol || b == Category::symbol) return 4.0;
    return 1.6;
}

// A difference equal to scale costs the full weight, and the cost stops at 1.5 times the weight.
// X-heights of 0.50 and 0.61 with scale 0.22 and weight 1 cost 0.5. A ratio known on one side only
// costs a small flat share, and one missing on both sides costs nothing.
double ratioTerm(const std::optional<double>& a, const std::optional<double>& b, double scale,
                 double weight) {
    if (a && b) return weight * std::min(std::abs(*a - *b) / scale, 1.5);
    if (a || b) return 0.08 * weight;
    return 0;
}

double panoseTerm(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Digits 0 and 1 mean "any" and "no fit", so without a real family kind on both sides there is
    // nothing to compare.
    if (a.size() != 10 || b.size() != 10 || a[0] < 2 || b[0] < 2) return 0;
    // The later digits change meaning with the family kind, so a flat cost replaces their
    // comparison.
    if (a[0] != b[0]) return 0.6;
    const auto both = [&](int byte) { return a[byte] >= 2 && b[byte] >= 2; };
    const auto different = [&](int byte, double term) {
        return both(byte) && a[byte] != b[byte] ? term : 0.0;
    };
    const auto scaled = [&](int byte, double weight) {
        if (!both(byte)) return 0.0;
        // Digits 7 or more apart cost the full weight: 5 against 8 with weight 0.25 costs about
        // 0.107.
        return weight * std::min(std::abs(int(a[byte]) - int(b[byte])) / 7.0, 1.0);
    };
    // Digits compared with different() cost all or nothing, those with scaled() cost by distance.
    // Together they add at most 3.65.
    return different(1, 0.65) + scaled(2, 0.25) + different(3, 0.65) + scaled(4, 0.55) + different(5, 0.35) +
           different(6, 0.25) + different(7, 0.45) + different(8, 0.2) + scaled(9, 0.3);
}

std::string categoryWords(Category category) {
    std::string words(rawName(category));
    for (char& c : words) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return words;
}

// The order of the checks is the order of importance, because the cut at the end keeps the first
// five.
std::vector<std::string> reasonsFor(const FontSignature& a, const FontSignature& b) {
    std::vector<std::string> reasons;
    if (a.category == b.category && a.category != Category::other)
        reasons.push_back("Same " + categoryWords(a.category) + " category");
    int shown = 0;
    for (const std::string& tag : a.visualTags) {  // a std::set: ascending plain order
        if (shown == 2) break;
        if (!b.visualTags.contains(tag)) continue;
        // Skips the seven characters of "visual/", with which the signature's initialisers make
        // sure each tag begins: "visual/high-contrast" is shown as "high contrast".
        std::string label = tag.substr(7);
        std::replace(label.begin(), label.end(), '-', ' ');
        reasons.push_back("Shared visual label: " + label);
        ++shown;
    }
    const int widthDifference = std::abs(a.widthClass - b.widthClass);
    if (widthDifference == 0)
        reasons.push_back("Same width class");
    else if (widthDifference == 1)
        reasons.push_back("Similar width");
    if (a.xHeightRatio && b.xHeightRatio && std::abs(*a.xHeightRatio - *b.xHeightRatio) <= 0.035)
        reasons.push_back("Similar x-height");
    const std::optional<int> contrastA = a.panoseContrast();
    const std::optional<int> contrastB = b.panoseContrast();
    if (contrastA && contrastB && std::abs(*contrastA - *contrastB) <= 1)
        reasons.push_back("Similar stroke contrast");
    if (std::abs(a.weight - b.weight) <= 75) reasons.push_back("Similar weight");
    if (a.averageAdvanceRatio && b.averageAdvanceRatio &&
        std::abs(*a.averageAdvanceRatio - *b.averageAdvanceRatio) <= 0.035)
        reasons.push_back("Similar character width");
    // A shared category, two labels, the width and the x-height already make five, so stroke
    // contrast, weight and character width would then be dropped.
    if (reasons.size() > 5) reasons.resize(5);
    return reasons;
}

// Adds up independent penalties, each the same when a and b are swapped. The reasons are optional
// so that ranking can compare distances without building strings.
FontSimilarityAssessment assessment(const FontSignature& a, const FontSignature& b, bool includeReasons) {
    double distance = categoryBase(a.category, b.category);
    if (a.italic != b.italic) distance += 1.1;
    if (a.monospace != b.monospace) distance += 2.8;
    // Weights 400 and 700 cost 0.45; the cap of 1.35 is reached 900 apart.
    distance += 0.9 * std::min(std::abs(a.weight - b.weight) / 600.0, 1.5);
    // Each width class step costs 0.3375, up to 2.025 at six steps.
    distance += 1.35 * std::min(0.25 * std::abs(a.widthClass - b.widthClass), 1.5);
    distance += ratioTerm(a.xHeightRatio, b.xHeightRatio, 0.22, 1.0);
    distance += ratioTerm(a.capHeightRatio, b.capHeightRatio, 0.22, 0.45);
    distance += ratioTerm(a.ascenderRatio, b.ascenderRatio, 0.3, 0.25);
    distance += ratioTerm(a.descenderRatio, b.descenderRatio, 0.22, 0.25);
    distance += ratioTerm(a.averageAdvanceRatio, b.averageAdvanceRatio, 0.3, 0.8);
    distance += panoseTerm(a.panose, b.panose);
    // Two signatures without labels skip this term, since two empty sets would count as fully
    // different. Labels on one side only cost the full 0.65.
    if (!a.visualTags.empty() || !b.visualTags.empty())
        distance += 0.65 * jaccardDistance(a.visualTags, b.visualTags);
    // Unlike the labels, this needs both sides: an empty set here means unknown and costs nothing.
    if (!a.writingSystems.empty() && !b.writingSystems.empty())
        distance += 0.2 * jaccardDistance(a.writingSystems, b.writingSystems);
    FontSimilarityAssessment result{distance, {}};
    if (includeReasons) result.reasons = reasonsFor(a, b);
    return result;
}

}  // namespace

FontSimilarityAssessment assess(const FontSignature& reference, const FontSignature& candidate) {
    return assessment(reference, candidate, true);
}

std::vector<FontSimilarityResult> similarFamilies(
    const Face& reference, Category referenceCategory, const std::vector<Family>& catalog,
    const std::map<std::string, Category>& categoryOverrides,
    const std::map<std::string, std::set<std::string>>& tagsByPostScriptName, int limit) {
    // Keeps a negative limit from becoming a huge size_t in the ranking call.
    if (limit < 1) return {};
    std::set<std::string> excluded;
    for (const Family& family : catalog) {
        for (const Face& face : family.faces) {
            if (face.name == reference.name) {
                excluded.insert(family.name);
                break;
            }
        }
    }
    const FontSignature referenceSignature(reference, referenceCategory,
                                           FamilyRanking::tagsOf(tagsByPostScriptName, reference.name));

    FamilyRanking::Rules rules;
    rules.smallestFirst = true;
    // Captures the local signature by reference, so the rules must not be used after this function
    // returns.
    rules.figure = [&](const FontSignature& candidate) {
        return assessment(referenceSignature, candidate, false).distance;
    };
    const std::vector<FamilyRanking::Ranked> ranked =
        FamilyRanking::ranked(catalog, excluded, referenceSignature, categoryOverrides, tagsByPostScriptName,
                              rules, static_cast<std::size_t>(limit));

    std::vector<FontSimilarityResult> results;
    results.reserve(ranked.size());
    for (const FamilyRanking::Ranked& entry : ranked) {
        // The ranking computed distances alone, so the reasons are worked out here, for the
        // returned entries only. Using the entry's own category keeps them consistent with its
        // distance.
        const FontSignature signature(*entry.face, entry.category,
                                      FamilyRanking::tagsOf(tagsByPostScriptName, entry.face->name));
        results.push_back({*entry.family, *entry.face, entry.figure,
                           assessment(referenceSignature, signature, true).reasons});
    }
    return results;
}

}  // namespace glyphmere::LibraryIntelligence
