/*
 * Scores how well a candidate face goes with a reference face in a given role and mode, and ranks
 * the catalogue's families by that score. Compatibility, role fitness and closeness to the mode's
 * wanted contrast, each from 0 to 1, are mixed with the mode's weights and then cut by penalties.
 * The ranking uses the bare score as its figure; the faces that win are assessed again to get
 * their explanations. Both passes go through one private function, so the order and the reported
 * scores rest on the same arithmetic.
 */
#include "library/intelligence/FontPairingEngine.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "library/intelligence/FamilyRanking.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere::FontPairingEngine {
namespace {

// Limited to 0 to 1; anything not at least 0 (NaN included) becomes 0.
double clamped(double value) {
    // The negated test is deliberate in effect: value < 0 is false for NaN and would let it
    // through.
    if (!(value >= 0)) return 0;
    return std::min(value, 1.0);
}

// Keeps three decimals, so 0.12345 becomes 0.123. Scores that differ only beyond that become exact
// ties in the ranking, where the tie rules settle them.
double rounded3(double value) {
    return std::round(value * 1000) / 1000;
}

// 1 inside [lo, hi], else 1 − distance / falloff, clamped.
double fit(double value, double lo, double hi, double falloff) {
    if (value >= lo && value <= hi) return 1;
    // With heading's weight range of 450 to 800 and falloff of 300, weight 300 is 150 away and
    // gets 0.5; weight 150 or less gets 0.
    const double distance = value < lo ? lo - value : value - hi;
    return clamped(1 - distance / falloff);
}

// What a role asks of a face. Values inside a lo to hi range fit fully, and the falloff is the
// distance outside it at which the fit reaches 0; width has no falloff here because roleFitness
// uses 3 for every role.
struct RoleProfile {
    // Indexed by the numeric value of Category, so reordering that enum without reordering these
    // tables would silently misjudge faces.
    std::array<double, 7> affinity;  // by Category, in case order
    double weightLo, weightHi, weightFalloff;
    double widthLo, widthHi;
    double xHeightLo, xHeightHi, xHeightFalloff;
    // Added as it stands for an italic face, where an upright one adds 0.1. The profiles' values
    // are all below 0.1, so italics lose a little, most for labels.
    double italicPosture;
};

// The profiles are static, so the returned reference stays valid after the call.
const RoleProfile& profile(TypeRole role) {
    //                               serif sans  mono  script display symbol other
    static const RoleProfile display{
        {0.88, 0.88, 0.62, 0.92, 1.00, 0, 0.68}, 350, 900, 300, 2, 8, 0.34, 0.82, 0.30, 0.092};
    static const RoleProfile heading{
        {1.00, 1.00, 0.58, 0.66, 0.92, 0, 0.65}, 450, 800, 300, 3, 7, 0.34, 0.82, 0.30, 0.078};
    static const RoleProfile subheading{
        {1.00, 1.00, 0.66, 0.46, 0.76, 0, 0.62}, 400, 700, 250, 3, 7, 0.34, 0.82, 0.30, 0.078};
    static const RoleProfile body{
        {1.00, 1.00, 0.72, 0.14, 0.30, 0, 0.48}, 300, 600, 250, 4, 6, 0.43, 0.72, 0.22, 0.058};
    static const RoleProfile label{
        {0.80, 1.00, 0.86, 0.10, 0.30, 0, 0.50}, 350, 650, 250, 4, 6, 0.43, 0.72, 0.22, 0.045};
    static const RoleProfile caption{
        {0.90, 1.00, 0.78, 0.10, 0.24, 0, 0.48}, 350, 650, 250, 4, 6, 0.43, 0.72, 0.22, 0.058};
    // The Monospace affinity depends on the candidate itself (see roleFitness).
    static const RoleProfile mono{{0, 0, 0, 0, 0, 0, 0}, 300, 600, 250, 4, 7, 0.43, 0.72, 0.22, 0.058};
    switch (role) {
        case TypeRole::display:
            return display;
        case TypeRole::heading:
            return heading;
        case TypeRole::subheading:
            return subheading;
        case TypeRole::body:
            return body;
        case TypeRole::label:
            return label;
        case TypeRole::caption:
            return caption;
        case TypeRole::mono:
            return mono;
    }
    // Reached only by a value that is none of the cases above; it is then treated as a heading.
    return heading;
}

template <class T>
std::size_t sharedCount(const std::set<T>& a, const std::set<T>& b) {
    std::size_t count = 0;
    // In a set, count is 0 or 1, so the sum is the size of the intersection.
    for (const T& value : a) count += b.count(value);
    return count;
}

// |A ∩ B| / |A ∪ B|, a divisor below 1 counting as 1.
double overlap(const std::set<std::string>& a, const std::set<std::string>& b) {
    // Two sets of two tags with one in common give 1 / 3. Two empty sets give 0, not 1, so callers
    // that want untagged pairs treated kindly test for emptiness themselves.
    const std::size_t shared = sharedCount(a, b);
    const std::size_t either = a.size() + b.size() - shared;
    return static_cast<double>(shared) / static_cast<double>(std::max<std::size_t>(either, 1));
}

// The share of the reference's systems that the candidate covers, which makes the order of
// arguments matter: a Latin and Cyrillic reference with a Latin candidate gives 0.5, the reverse
// gives 1. Unknown coverage on either side gets a fixed middling value instead of 0.
double writingCompatibility(const std::set<WritingSystem>& reference,
                            const std::set<WritingSystem>& candidate) {
    if (reference.empty()) return candidate.empty() ? 0.75 : 0.85;
    if (candidate.empty()) return 0.55;
    return static_cast<double>(sharedCount(reference, candidate)) / static_cast<double>(reference.size());
}

// A weighted average over the ratios known on both sides. Dividing by the weights actually used
// keeps missing metrics from counting as mismatches: if only the x-heights are known, at 0.50 and
// 0.59, the term is 1 − 0.09 / 0.18 = 0.5 and so is the result.
double proportionCompatibility(const FontSignature& reference, const FontSignature& candidate) {
    double sum = 0;
    double weights = 0;
    const auto term = [&](const std::optional<double>& a, const std::optional<double>& b, double scale,
                          double weight) {
        if (!a || !b) return;
        // The floor at 0 keeps one very different ratio from eating into what the others earned.
        sum += weight * std::max(0.0, 1 - std::abs(*a - *b) / scale);
        weights += weight;
    };
    term(reference.xHeightRatio, candidate.xHeightRatio, 0.18, 0.32);
    term(reference.capHeightRatio, candidate.capHeightRatio, 0.18, 0.18);
    term(reference.averageAdvanceRatio, candidate.averageAdvanceRatio, 0.24, 0.28);
    term(reference.ascenderRatio, candidate.ascenderRatio, 0.25, 0.12);  // 1 − 4 × difference
    term(reference.descenderRatio, candidate.descenderRatio, 0.18, 0.10);
    // Nothing could be compared, so a neutral value stands in and the division by 0 is avoided.
    if (weights == 0) return 0.7;
    return clamped(sum / weights);
}

// Identical tag sets give 1, and sets sharing one of three tags give 0.55 + 0.15 = 0.7, the same
// as two untagged faces. Sets with nothing in common give 0.55, a little less than when one side
// has no tags.
double tagCohesion(const std::set<std::string>& reference, const std::set<std::string>& candidate) {
    if (reference.empty()) return candidate.empty() ? 0.7 : 0.6;
    if (candidate.empty()) return 0.6;
    return 0.55 + 0.45 * overlap(reference, candidate);
}

// Either sign is enough, so a fixed-pitch face filed under another category still counts, as does
// a family the user has put in the monospace category.
bool isMonospaced(const FontSignature& signature) {
    return signature.monospace || signature.category == Category::mono;
}

// Adds up affinity (0.5), weight (0.2), width (0.12), posture (up to 0.1) and x-height (0.08),
// which total 1. An upright face with full affinity and every value in range scores 1 for body;
// its italic scores 0.958.
double roleFitness(const FontSignature& candidate, TypeRole role) {
    const RoleProfile& p = profile(role);
    double affinity = 0;
    // Symbol faces keep an affinity of 0 in every role, the monospace one included.
    if (candidate.category != Category::symbol) {
        // The monospace role ignores the table, whose row is all zeros, and asks only whether the
        // candidate is monospaced.
        affinity = role == TypeRole::mono ? (isMonospaced(candidate) ? 1.0 : 0.05)
                                          : p.affinity[static_cast<std::size_t>(candidate.category)];
    }
    const double weightFit = fit(candidate.weight, p.weightLo, p.weightHi, p.weightFalloff);
    const double widthFit = fit(candidate.widthClass, p.widthLo, p.widthHi, 3);
    const double posture = candidate.italic ? p.italicPosture : 0.1;
    // An unmeasured x-height earns part of the credit, so missing metrics neither rule a face out
    // nor favour it over a fitting one.
    const double xHeightFit = candidate.xHeightRatio
                                  ? fit(*candidate.xHeightRatio, p.xHeightLo, p.xHeightHi, p.xHeightFalloff)
                                  : 0.7;
    return clamped(widthFit * 0.12 + (affinity * 0.5 + weightFit * 0.2) + posture + xHeightFit * 0.08);
}

double categoryContrast(Category a, Category b) {
    const auto is = [&](Category x, Category y) { return (a == x && b == y) || (a == y && b == x); };
    const auto either = [&](Category x) { return a == x || b == x; };
    const auto text = [](Category c) { return c == Category::serif || c == Category::sans; };
    const auto expressive = [](Category c) { return c == Category::display || c == Category::script; };
    if (a == b && a != Category::other) return 0.12;
    if (a == Category::other && b == Category::other) return 0.24;
    if (either(Category::symbol)) return 1.0;
    if (is(Category::serif, Category::sans)) return 0.62;
    // The partner of the monospace side. When neither side is monospace it is just a, and the
    // either tests below keep it from being used.
    const Category other = a == Category::mono ? b : a;
    if (either(Category::mono) && text(other)) return 0.55;
    if (either(Category::mono)) return 0.68;  // with Script, Display or Unclassified
    if (is(Category::display, Category::script)) return 0.68;
    // The side opposite the expressive one, so Sans Serif with Display and Display with Sans Serif
    // both reach 0.82.
    const Category rest = expressive(a) ? b : a;
    if ((expressive(a) || expressive(b)) && (text(rest) || rest == Category::other)) return 0.82;
    return 0.42;  // Unclassified with Serif or Sans Serif
}

// Sums six differences whose largest shares are 0.4, 0.2, 0.12, 0.12, 0.08 and 0.08, at most 1
// together. The result is seldom 0 for like faces: two identical tagged serifs with known stroke
// contrast still get 0.12 × 0.4 + 0.0032 = 0.0512.
double contrastLevel(const FontSignature& reference, const FontSignature& candidate) {
    const double category = categoryContrast(reference.category, candidate.category);
    // A difference of 500 or more counts in full; 400 against 550 gives 0.3.
    const double weight = std::min(std::abs(reference.weight - candidate.weight) / 500.0, 1.0);
    const double width = std::min(std::abs(reference.widthClass - candidate.widthClass) / 5.0, 1.0);
    const std::optional<int> strokeA = reference.panoseContrast();
    const std::optional<int> strokeB = candidate.panoseContrast();
    // Without a stroke figure on both sides a fixed quarter is assumed, so missing metadata reads
    // as a slight difference.
    const double stroke = strokeA && strokeB ? std::min(std::abs(*strokeA - *strokeB) / 7.0, 1.0) : 0.25;
    const double posture = reference.italic != candidate.italic ? 0.08 * 0.72 : 0.08 * 0.04;
    // Two untagged faces are handled apart because their overlap is 0, which would otherwise count
    // as the full 0.08 of difference.
    const double label = reference.visualTags.empty() && candidate.visualTags.empty()
                             ? 0.024
                             : 0.08 * (1 - overlap(reference.visualTags, candidate.visualTags));
    return clamped(category * 0.4 + weight * 0.2 + width * 0.12 + stroke * 0.12 + posture + label);
}

std::string lowerWords(std::string_view raw) {
    std::string words(raw);
    for (char& c : words) {
        // Only ASCII letters change, whatever the locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return words;
}

const char* roleSentence(TypeRole role) {
    switch (role) {
        case TypeRole::display:
            return "The selected face has a strong Display profile";
        case TypeRole::heading:
            return "The selected face supports clear Heading hierarchy";
        case TypeRole::subheading:
            return "The selected face is measured for Subheading scale";
        case TypeRole::body:
            return "Text-oriented proportions suit sustained Body copy";
        case TypeRole::label:
            return "Practical width and posture suit UI labels";
        case TypeRole::caption:
            return "Readable proportions suit small Caption text";
        case TypeRole::mono:
            return "Monospaced construction fits the Monospace role";
    }
    return "";
}

// Collects sentences in order of importance, since the list is cut from the end. The category and
// role steps each add one in every case, so there are at least two. Proportion and fitness arrive
// unrounded: a fitness of 0.7196 is reported as 0.72 yet falls short of the 0.72 threshold here.
std::vector<std::string> explanations(const FontSignature& reference, const FontSignature& candidate,
                                      TypeRole intendedRole, double proportion, double fitness) {
    std::vector<std::string> reasons;
    const auto add = [&](std::string sentence) {
        if (std::find(reasons.begin(), reasons.end(), sentence) == reasons.end())
            reasons.push_back(std::move(sentence));
    };

    // With no known systems in the reference there is nothing to match, so coverage goes
    // unmentioned.
    if (!reference.writingSystems.empty()) {
        if (candidate.writingSystems.empty()) {
            add("Coverage metadata is incomplete for the candidate");
        } else {
            std::vector<std::string> missing;
            for (WritingSystem system : reference.writingSystems) {
                if (!candidate.writingSystems.contains(system)) missing.emplace_back(rawName(system));
            }
            // Sorted by name so that the choice below does not depend on the enum's order. At most
            // two names are given; with three missing, the third is left out.
            std::sort(missing.begin(), missing.end());  // UTF-8 byte order is code point order
            if (!missing.empty()) {
                add("Coverage note: missing " + missing[0] +
                    (missing.size() > 1 ? " and " + missing[1] : ""));
            } else if (reference.writingSystems.size() == 1) {
                add("Matches the reference writing-system coverage");
            } else {
                add("Matches all " + std::to_string(reference.writingSystems.size()) +
                    " reference writing systems");
            }
        }
    }

    const Category r = reference.category;
    const Category c = candidate.category;
    const auto expressive = [](Category x) { return x == Category::display || x == Category::script; };
    if ((r == Category::serif && c == Category::sans) || (r == Category::sans && c == Category::serif)) {
        // Two unclassified families come here too, because sharing that category says nothing
        // about looking alike.
        add("Serif\u2013sans contrast creates clear hierarchy");
    } else if (r != c || r == Category::other) {
        if (c == Category::mono || candidate.monospace)
            add("Monospaced texture creates functional contrast");
        else if (expressive(c))
            add("Expressive category contrast gives the pairing a distinct voice");
        else if (expressive(r))
            add("Text-oriented category balances the expressive reference");
        else
            add("Weight and proportion differences separate the two families");
    } else {
        add("Same " + lowerWords(rawName(c)) + " category keeps the pairing cohesive");
    }

    if (fitness >= 0.72)
        add(roleSentence(intendedRole));
    else
        add(std::string("Role fit is intentionally experimental for ") + rawName(intendedRole));

    // At most one sentence on proportions, the most specific first: x-height, then character
    // width, then the combined figure.
    if (reference.xHeightRatio && candidate.xHeightRatio &&
        std::abs(*reference.xHeightRatio - *candidate.xHeightRatio) <= 0.045)
        add("Compatible x-height keeps the vertical rhythm steady");
    else if (reference.averageAdvanceRatio && candidate.averageAdvanceRatio &&
             std::abs(*reference.averageAdvanceRatio - *candidate.averageAdvanceRatio) <= 0.05)
        add("Compatible character width keeps the pair cohesive");
    else if (proportion >= 0.72)
        add("Compatible cap and character proportions support cohesion");

    // Weight 400 against 550 differs by 150 and reads as moderate, against 700 by 300 and reads as
    // strong. Below 90 the weights are too close to mention and stroke contrast is tried instead,
    // where a difference of exactly 2 adds nothing.
    const int weightDifference = std::abs(reference.weight - candidate.weight);
    if (weightDifference >= 90 && weightDifference <= 280) {
        add("Moderate weight contrast builds hierarchy");
    } else if (weightDifference > 280) {
        add("Strong weight contrast adds emphasis");
    } else if (const auto a = reference.panoseContrast(), b = candidate.panoseContrast(); a && b) {
        const int strokeDifference = std::abs(*a - *b);
        if (strokeDifference <= 1)
            add("Related stroke contrast ties the families together");
        else if (strokeDifference >= 3)
            add("A stroke-contrast shift adds character");
    }

    for (const std::string& tag : reference.visualTags) {  // ascending
        if (!candidate.visualTags.contains(tag)) continue;
        // Drops the seven characters of "visual/", so "visual/old-style" reads "old style". The
        // tags here must carry that prefix, as substr throws on a shorter string.
        std::string label = tag.substr(7);
        std::replace(label.begin(), label.end(), '-', ' ');
        add("Shared visual direction: " + label);
        // One shared tag is enough; the set's order makes it the alphabetically first.
        break;
    }

    // The steps above can yield six sentences, in which case the shared visual tag is the one
    // dropped.
    if (reasons.size() > 5) reasons.resize(5);
    return reasons;
}

// The one place where a score is made, for single assessments and for the ranking. The three parts
// are computed unrounded and rounded only for the result, so rounding does not feed into the
// score.
FontPairingAssessment assessment(const FontSignature& reference, const FontSignature& candidate,
                                 TypeRole intendedRole, FontPairingMode mode, bool includeReasons) {
    const double writing = writingCompatibility(reference.writingSystems, candidate.writingSystems);
    const double proportion = proportionCompatibility(reference, candidate);
    const double compatibility = clamped(writing * 0.55 + proportion * 0.40 +
                                         tagCohesion(reference.visualTags, candidate.visualTags) * 0.05);
    const double fitness = roleFitness(candidate, intendedRole);
    const double contrast = contrastLevel(reference, candidate);
    const FontPairingModeWeights w = weights(mode);
    // Best when the contrast equals the mode's target, falling evenly on both sides to 0 at one
    // tolerance away, so too much contrast costs as much as too little. A target of 0.5 with a
    // tolerance of 0.4 would give a contrast of 0.7 a fit of 0.5.
    const double contrastFit = clamped(1 - std::abs(contrast - w.contrastTarget) / w.tolerance);
    double raw =
        compatibility * w.compatibilityWeight + fitness * w.roleWeight + contrastFit * w.contrastWeight;
    // The penalties multiply and can stack: a symbol face that is not monospaced, judged for the
    // monospace role, keeps 0.08 × 0.1 = 0.008 of its score. The ranking already leaves symbol
    // families out, so this one shows in direct assessments.
    if (candidate.category == Category::symbol) raw *= 0.08;
    if (intendedRole == TypeRole::mono && !isMonospaced(candidate)) raw *= 0.1;
    // Applies only when both coverages are known; unknown coverage has already been given its
    // middling value in writingCompatibility.
    if (!reference.writingSystems.empty() && !candidate.writingSystems.empty() &&
        sharedCount(reference.writingSystems, candidate.writingSystems) == 0)
        raw *= 0.5;

    FontPairingAssessment result;
    // Scales to 0 to 100, so 0.81234 becomes 81.234. NaN fails the comparison and ends as 0, which
    // keeps it out of the ranking's comparisons.
    result.score = raw >= 0 ? rounded3(std::min(raw, 1.0) * 100) : 0;
    result.compatibility = rounded3(compatibility);
    result.roleFitness = rounded3(fitness);
    result.contrast = rounded3(contrast);
    // Building the sentences is skipped while ranking, where this runs for every candidate face
    // and only the score is read.
    if (includeReasons)
        result.reasons = explanations(reference, candidate, intendedRole, proportion, fitness);
    return result;
}

}  // namespace

FontPairingAssessment assess(const FontSignature& reference, const FontSignature& candidate,
                             TypeRole intendedRole, FontPairingMode mode) {
    return assessment(reference, candidate, intendedRole, mode, true);
}

// Works out which families are the reference's own, settles its category, ranks the rest with
// rules built around assessment, and then explains the winners. The results are in ranking order,
// best first.
std::vector<FontPairingResult> recommendations(
    const Face& reference, TypeRole intendedRole, FontPairingMode mode, const std::vector<Family>& catalog,
    std::optional<Category> referenceCategory, const std::map<std::string, Category>& categoryOverrides,
    const std::map<std::string, std::set<std::string>>& tagsByPostScriptName,
    const std::map<std::string, std::string>& preferredFacesByFamily, int limit) {
    // Must come before the cast to an unsigned size below, where a negative limit would turn into
    // a huge one.
    if (limit < 1) return {};

    // Every family holding a face of the reference's name is excluded, so a font is not suggested
    // as its own partner. The first one found also supplies the category.
    std::set<std::string> excluded;
    const Family* firstReferenceFamily = nullptr;
    for (const Family& family : catalog) {
        for (const Face& face : family.faces) {
            if (face.name != reference.name) continue;
            excluded.insert(family.name);
            if (!firstReferenceFamily) firstReferenceFamily = &family;
            break;
        }
    }
    // Only when no family holds the face is its original family name tried, ignoring case.
    if (!firstReferenceFamily) {
        const std::string original = lowerCased(reference.originalFamily);
        for (const Family& family : catalog) {
            if (lowerCased(family.name) != original) continue;
            excluded.insert(family.name);
            if (!firstReferenceFamily) firstReferenceFamily = &family;
        }
    }
    // The caller's category comes first, then that of the family found above with its override,
    // and last a guess from the fixed-pitch flag.
    Category category = reference.facts.monospace ? Category::mono : Category::other;
    if (referenceCategory)
        category = *referenceCategory;
    else if (firstReferenceFamily)
        category = FamilyRanking::effectiveCategory(*firstReferenceFamily, categoryOverrides);
    const FontSignature referenceSignature(reference, category,
                                           FamilyRanking::tagsOf(tagsByPostScriptName, reference.name));

    FamilyRanking::Rules rules;
    rules.takesCategory = [](Category familyCategory) { return familyCategory != Category::symbol; };
    // For this role a face must be monospaced itself or belong to a monospace family; the other
    // roles set no face rule and so accept every face.
    if (intendedRole == TypeRole::mono) {
        rules.takesFace = [](const Face& face, Category familyCategory) {
            return face.facts.monospace || familyCategory == Category::mono;
        };
    }
    // Captures locals by reference, which is fine because the rules are used only during the
    // ranked call below.
    rules.figure = [&](const FontSignature& candidate) {
        return assessment(referenceSignature, candidate, intendedRole, mode, false).score;
    };
    // Equal scores: the family's preferred face, then its representative one.
    rules.tieRank = [&](const Family& family, std::size_t index) {
        // Ranks 0, 1 and 2, lower being better. The preferred face wins only among equal scores:
        // at 70.1 it still loses to a sibling at 70.2.
        const auto preferred = preferredFacesByFamily.find(family.name);
        if (preferred != preferredFacesByFamily.end() && family.faces[index].name == preferred->second)
            return 0;
        return index == representativeIndex(family.faces) ? 1 : 2;
    };
    const std::vector<FamilyRanking::Ranked> ranked =
        FamilyRanking::ranked(catalog, excluded, referenceSignature, categoryOverrides, tagsByPostScriptName,
                              rules, static_cast<std::size_t>(std::min(limit, maximumResults)));

    std::vector<FontPairingResult> results;
    results.reserve(ranked.size());
    for (const FamilyRanking::Ranked& entry : ranked) {
        // The ranking does not hand back its signatures, so the winner's is rebuilt from the same
        // face, category and tags; changing one side alone could make the shown score disagree
        // with the order.
        const FontSignature signature(*entry.face, entry.category,
                                      FamilyRanking::tagsOf(tagsByPostScriptName, entry.face->name));
        results.push_back({*entry.family, *entry.face, intendedRole, mode,
                           assess(referenceSignature, signature, intendedRole, mode)});
    }
    return results;
}

// Checks relations between scores, not exact values, so the weights can be tuned as long as these
// preferences hold.
bool selfTest() {
    const std::set<WritingSystem> latinCyrillic{WritingSystem::latin, WritingSystem::cyrillic};
    const auto signature = [&](Category category, int weight, int widthClass, bool italic,
                               std::array<double, 5> ratios, std::vector<std::uint8_t> panose,
                               std::string tag, std::set<WritingSystem> systems) {
        return FontSignature(category, weight, widthClass, italic, false, ratios[0], ratios[1], ratios[2],
                             ratios[3], ratios[4], std::move(panose), std::move(systems), {std::move(tag)});
    };
    const FontSignature reference =
        signature(Category::serif, 400, 5, false, {0.50, 0.72, 0.80, 0.20, 0.55},
                  {2, 2, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial", latinCyrillic);
    const FontSignature closeSerif =
        signature(Category::serif, 500, 5, false, {0.51, 0.73, 0.81, 0.20, 0.56},
                  {2, 2, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial", latinCyrillic);
    const FontSignature sans = signature(Category::sans, 550, 5, false, {0.52, 0.73, 0.82, 0.21, 0.56},
                                         {2, 11, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial", latinCyrillic);
    const FontSignature display =
        signature(Category::display, 800, 3, true, {0.54, 0.76, 0.84, 0.22, 0.60},
                  {2, 9, 8, 6, 9, 2, 2, 2, 2, 4}, "visual/geometric", latinCyrillic);
    // The same as sans except for the missing Cyrillic, which halves writing compatibility and so
    // lowers compatibility by 0.5 × 0.55 = 0.275.
    const FontSignature latinSans =
        signature(Category::sans, 550, 5, false, {0.52, 0.73, 0.82, 0.21, 0.56},
                  {2, 11, 6, 3, 6, 2, 2, 2, 2, 4}, "visual/editorial", {WritingSystem::latin});

    // Read in pairs: each even entry must beat the one after it. Role and mode are the same within
    // a pair, so only the candidate makes the difference.
    const std::array<FontPairingAssessment, 6> scores = {
        assess(reference, closeSerif, TypeRole::heading, FontPairingMode::safe),
        assess(reference, display, TypeRole::heading, FontPairingMode::safe),
        assess(reference, sans, TypeRole::heading, FontPairingMode::balanced),
        assess(reference, latinSans, TypeRole::heading, FontPairingMode::balanced),
        assess(reference, display, TypeRole::display, FontPairingMode::expressive),
        assess(reference, closeSerif, TypeRole::display, FontPairingMode::expressive),
    };
    // Safe must prefer the near twin to the bold italic display face, balanced the sans with full
    // coverage, and expressive the display face to the near twin.
    bool passes = scores[0].score > scores[1].score && scores[2].score > scores[3].score &&
                  scores[4].score > scores[5].score;
    for (const FontPairingAssessment& result : scores) {
        // Two is the least that explanations can give and five is its cut-off.
        passes = passes && result.score >= 0 && result.score <= 100 && result.reasons.size() >= 2 &&
                 result.reasons.size() <= 5;
    }
    return passes;
}

}  // namespace glyphmere::FontPairingEngine
