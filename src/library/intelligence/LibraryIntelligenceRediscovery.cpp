// Canvas use counts and the seeded rediscovery order.
#include <algorithm>
#include <cmath>
#include <limits>

#include "library/intelligence/LibraryIntelligence.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere::LibraryIntelligence {
namespace {

constexpr std::int64_t largestCount = std::numeric_limits<std::int64_t>::max();

// a + b for counts of 0 or more, stopping at the largest value; a negative b counts as 0.
std::int64_t addCount(std::int64_t sum, std::int64_t value) {
    // Leaving early also keeps the subtraction below from overflowing on a negative value.
    if (value <= 0) return sum;
    // Compares with the room left, because signed overflow in sum + value would be undefined: one
    // below the maximum plus 5 gives the maximum.
    return sum > largestCount - value ? largestCount : sum + value;
}

// Whole days since 2001-01-01 00:00:00 UTC.
double dayNumber(const Date& date) {
    // Rounds down rather than towards zero, so one second before the reference date is day -1 and
    // not day 0.
    return std::floor(date.secondsSinceReferenceDate / 86400.0);
}

}  // namespace

std::uint64_t stableHash(const std::string& text, std::uint64_t seed) {
    std::uint64_t hash = seed ^ 0x14650FB0739D0383ull;
    // Reading bytes as unsigned char keeps those of 0x80 and above from being sign-extended; the
    // unsigned product wraps modulo 2^64 by definition.
    for (unsigned char byte : text) hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

CanvasUseCounts currentCanvasUseCounts(const std::vector<std::set<std::string>>& canvasFonts) {
    CanvasUseCounts counts;
    for (const std::set<std::string>& fonts : canvasFonts) {
        for (const std::string& name : fonts) {
            // A new name starts at 0. Canvases {A, B} and {A} give A 2 and B 1.
            std::int64_t& count = counts[name];
            count = addCount(count, 1);
        }
    }
    return counts;
}

// Gathers the usage of a family's faces into one candidate, sorts the candidates, and copies
// families and faces only for those within the limit.
std::vector<FontDiscoveryResult> leastRecentlyUsed(const std::vector<Family>& catalog,
                                                   const std::map<std::string, FontUsageRecord>& usage,
                                                   const CanvasUseCounts& currentUseCounts,
                                                   const std::map<std::string, std::string>& preferredFaces,
                                                   const std::set<std::string>& excludingFamilyNames,
                                                   bool includeSystemFonts, std::uint64_t seed, int limit) {
    // Also protects the later conversion to size_t, where a negative limit would turn into a huge
    // one.
    if (limit < 1) return {};
    struct Candidate {
        // Points into the catalogue, which outlives the call, so sorting moves pointers instead of
        // whole families.
        const Family* family;
        const Face* face;
        std::optional<Date> lastAppliedAt;
        std::int64_t applicationCount;
        std::int64_t currentCanvasCount;
        std::uint64_t hash;
        std::string foldedName;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(catalog.size());
    for (const Family& family : catalog) {
        if (family.faces.empty() || excludingFamilyNames.contains(family.name)) continue;
        if (!includeSystemFonts && !family.userFont()) continue;
        std::optional<Date> last;
        std::int64_t applications = 0;
        std::int64_t canvases = 0;
        for (const Face& face : family.faces) {
            if (const auto record = usage.find(face.name); record != usage.end()) {
                // The latest use of any face dates the whole family, so one recently applied face
                // sends it towards the end.
                if (!last || record->second.lastAppliedAt > *last) last = record->second.lastAppliedAt;
                applications = addCount(applications, record->second.applicationCount);
            }
            // Counts are added per face, so a canvas using two faces of the family contributes 2.
            if (const auto count = currentUseCounts.find(face.name); count != currentUseCounts.end())
                canvases = addCount(canvases, count->second);
        }
        // Stays in place when the preferred name matches none of the family's faces.
        const Face* shown = &family.representative();
        if (const auto preferred = preferredFaces.find(family.name); preferred != preferredFaces.end()) {
            for (const Face& face : family.faces) {
                if (face.name == preferred->second) {
                    shown = &face;
                    break;
                }
            }
        }
        std::string folded = foldedCaseAndDiacritics(family.name);
        // Taken before folded is moved into the candidate. Names that differ only in case or
        // diacritics hash alike.
        const std::uint64_t hash = stableHash(folded, seed);
        candidates.push_back({&family, shown, last, applications, canvases, hash, std::move(folded)});
    }

    // The seed matters only when day, canvas count and application count all tie. Two families
    // applied at 09:00 and 17:00 on one UTC day tie on the day, so the canvas count decides next.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.lastAppliedAt.has_value() != b.lastAppliedAt.has_value()) return !a.lastAppliedAt.has_value();
        if (a.lastAppliedAt) {
            const double dayA = dayNumber(*a.lastAppliedAt);
            const double dayB = dayNumber(*b.lastAppliedAt);
            if (dayA != dayB) return dayA < dayB;
        }
        if (a.currentCanvasCount != b.currentCanvasCount) return a.currentCanvasCount < b.currentCanvasCount;
        if (a.applicationCount != b.applicationCount) return a.applicationCount < b.applicationCount;
        if (a.hash != b.hash) return a.hash < b.hash;
        // Settles a hash collision; equal folded names keep their catalogue order because the sort
        // is stable.
        return a.foldedName < b.foldedName;
    });
    if (candidates.size() > static_cast<std::size_t>(limit))
        candidates.resize(static_cast<std::size_t>(limit));

    std::vector<FontDiscoveryResult> results;
    results.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        results.push_back({*candidate.family, *candidate.face, candidate.lastAppliedAt,
                           candidate.applicationCount, candidate.currentCanvasCount});
    }
    return results;
}

}  // namespace glyphmere::LibraryIntelligence
