/*
 * Reduces each family to its best face and then sorts the families by those faces' figures. The
 * caller's rules say who takes part, how a face is measured and which way is better; this code
 * does the filtering, tie-breaking and cutting to length. A family without faces, with an excluded
 * name or with no accepted face yields no entry.
 */
#include "library/intelligence/FamilyRanking.hpp"

#include <algorithm>
#include <optional>

#include "platform/TextFolding.hpp"

namespace glyphmere::FamilyRanking {

const std::set<std::string>& tagsOf(const std::map<std::string, std::set<std::string>>& tags,
                                    const std::string& postScriptName) {
    // Static because the function returns a reference, which must outlive the call when the face
    // has no tags.
    static const std::set<std::string> none;
    const auto found = tags.find(postScriptName);
    return found == tags.end() ? none : found->second;
}

Category effectiveCategory(const Family& family, const std::map<std::string, Category>& overrides) {
    const auto found = overrides.find(family.name);
    return found == overrides.end() ? family.automaticCategory : found->second;
}

std::vector<Ranked> ranked(const std::vector<Family>& catalog, const std::set<std::string>& excluded,
                           const FontSignature& reference,
                           const std::map<std::string, Category>& categoryOverrides,
                           const std::map<std::string, std::set<std::string>>& tagsByPostScriptName,
                           const Rules& rules, std::size_t limit) {
    // Used for faces within a family and for families alike, so both stages agree on the
    // direction.
    const auto better = [&](double a, double b) { return rules.smallestFirst ? a < b : a > b; };
    struct Entry {
        Ranked ranked;
        std::string foldedName;
    };
    std::vector<Entry> entries;
    entries.reserve(catalog.size());
    FontSignature signature;  // refilled for each face
    for (const Family& family : catalog) {
        if (family.faces.empty() || excluded.contains(family.name)) continue;
        const Category category = effectiveCategory(family, categoryOverrides);
        if (rules.takesCategory && !rules.takesCategory(category)) continue;
        const auto rank = [&](std::size_t index) { return rules.tieRank ? rules.tieRank(family, index) : 0; };

        std::optional<std::size_t> best;
        double bestFigure = 0;
        std::optional<std::string> bestFolded;  // folded only when a tie asks for it
        for (std::size_t index = 0; index < family.faces.size(); ++index) {
            const Face& face = family.faces[index];
            if (rules.takesFace && !rules.takesFace(face, category)) continue;
            signature.assign(face, category, tagsOf(tagsByPostScriptName, face.name));
            // A face that cannot set the reference's script is no candidate.
            if (!sharesWritingSystem(reference, signature)) continue;
            const double figure = rules.figure(signature);
            bool wins = !best || better(figure, bestFigure);
            // Only exactly equal figures reach the tie rules: lower rank first, then smaller
            // folded name. With figures 80, 80 and ranks 2, 1 the second face wins.
            if (!wins && figure == bestFigure) {
                const int faceRank = rank(index), bestRank = rank(*best);
                if (faceRank != bestRank) {
                    wins = faceRank < bestRank;
                } else {
                    std::string folded = foldedCaseAndDiacritics(face.name);
                    if (!bestFolded) bestFolded = foldedCaseAndDiacritics(family.faces[*best].name);
                    if (folded < *bestFolded) {
                        best = index;
                        bestFolded = std::move(folded);
                    }
                    // A tie settled by name leaves the figure as it was and has already stored the
                    // winner's folded name, which the block below would discard.
                    continue;
                }
            }
            if (wins) {
                best = index;
                bestFigure = figure;
                // The cached name belongs to the face just beaten; kept, it would decide the next
                // tie wrongly.
                bestFolded.reset();
            }
        }
        if (best)
            entries.push_back({{&family, &family.faces[*best], category, bestFigure},
                               foldedCaseAndDiacritics(family.name)});
    }
    // Being stable, the sort leaves families with equal figures and equal folded names in
    // catalogue order.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.ranked.figure != b.ranked.figure) return better(a.ranked.figure, b.ranked.figure);
        return a.foldedName < b.foldedName;
    });
    if (entries.size() > limit) entries.resize(limit);
    std::vector<Ranked> result;
    result.reserve(entries.size());
    for (const Entry& entry : entries) result.push_back(entry.ranked);
    return result;
}

}  // namespace glyphmere::FamilyRanking
