// The intelligence group of the Library check suite: similarity, similar families, the
// discovery order and the usage history of the library record.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/checks/ProChecks.hpp"
#include "library/intelligence/LibraryIntelligence.hpp"
#include "platform/Json.hpp"

namespace glyphmere::ProChecks {

namespace {

// The first instant of year 1, UTC, in seconds since the reference date.
constexpr double distantPast = -63'114'076'800;

// Matches whole strings exactly, so the reason texts checked below are part of the contract:
// rewording one in the library fails these rows.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The near signature repeats the reference except for a weight of 425 against 400 and four
// measures 0.01 higher, while the far one changes every argument. The distances are compared only
// with each other, so the scale of the measure can change as long as the order holds.
void similarityRows() {
    const FontSignature reference(Category::serif, 400, 5, false, false, 0.5, 0.72, 0.8, 0.2, 0.56,
                                  {2, 2, 6, 3, 8, 2, 2, 2, 2, 4}, {WritingSystem::latin}, {"visual/soft"});
    const FontSignature near(Category::serif, 425, 5, false, false, 0.51, 0.73, 0.81, 0.2, 0.57,
                             {2, 2, 6, 3, 8, 2, 2, 2, 2, 4}, {WritingSystem::latin}, {"visual/soft"});
    const FontSignature far(Category::sans, 800, 2, true, true, 0.68, 0.91, 1.1, 0.35, 0.9,
                            {2, 11, 9, 8, 2, 8, 8, 8, 8, 9}, {WritingSystem::cyrillic}, {"visual/geometric"});
    const FontSimilarityAssessment close = LibraryIntelligence::assess(reference, near);
    const FontSimilarityAssessment distant = LibraryIntelligence::assess(reference, far);
    require(close.distance < distant.distance, "A close signature must be nearer than a far one.");
    require(contains(close.reasons, "Similar x-height"), "X-height ratios 0.01 apart must count as similar.");
    require(contains(close.reasons, "Similar stroke contrast"),
            "Equal PANOSE contrast of two Latin text faces must count as similar.");
}

// Ranks the whole catalogue against its own first family, so the query is itself a candidate and
// has to be left out of the results.
void similarFamilyRows(const std::vector<Family>& catalog) {
    // Four is what discoveryRows needs later: it copies begin() to begin() + 4 and names the
    // families at 0 to 3.
    require(catalog.size() >= 4, "The intelligence checks need a catalogue of at least four families.");
    const std::vector<FontSimilarityResult> results = LibraryIntelligence::similarFamilies(
        catalog[0].representative(), catalog[0].automaticCategory, catalog, {}, {}, 8);
    // Without this an empty result would pass, because the loop below would run zero times.
    require(!results.empty(), "The first family must have at least one similar family.");
    std::set<std::string> names;
    for (const Family& family : catalog) names.insert(family.name);
    for (std::size_t i = 0; i < results.size(); ++i) {
        require(results[i].family.name != catalog[0].name, "A family must never be similar to itself.");
        // The last index is let through before results[i + 1] is read, which keeps the access in
        // range. Equal distances are allowed.
        require(i + 1 == results.size() || results[i].distance <= results[i + 1].distance,
                "Similar families must come in ascending distance.");
        require(names.count(results[i].family.name), "Similar families must come from the catalogue.");
    }
}

// Gives each of the four families a different past: the first applied at t1, the second at t2, the
// third in current use only, the fourth neither. That leaves one possible answer for the first
// place.
void discoveryRows(const std::vector<Family>& catalog, Date t1, Date t2) {
    const std::vector<Family> firstFour(catalog.begin(), catalog.begin() + 4);
    // Records are keyed by the name of the representative face, not of the family. The remote
    // entry is older than t1 and t2, so an order built from the records instead of the families
    // would put it ahead of them.
    const std::map<std::string, FontUsageRecord> usage{
        {catalog[0].representative().name, {t1, 1}},
        {catalog[1].representative().name, {t2, 2}},
        {"RemoteOnly-Regular", {Date{distantPast}, 1}},
    };
    const CanvasUseCounts current{{catalog[2].representative().name, 3}};
    // Both calls below get the same arguments, so a difference between their results can only come
    // from the ranking itself.
    auto discover = [&] {
        return LibraryIntelligence::leastRecentlyUsed(firstFour, usage, current, {}, {}, true, 17, 4);
    };
    const std::vector<FontDiscoveryResult> once = discover(), again = discover();
    auto namesOf = [](const std::vector<FontDiscoveryResult>& results) {
        std::vector<std::string> names;
        for (const FontDiscoveryResult& result : results) names.push_back(result.family.name);
        return names;
    };
    // The names are compared in sequence, so the same families in another order would fail. The
    // size of 4 also means that front() below has an element to return.
    require(once.size() == 4 && namesOf(once) == namesOf(again),
            "The discovery order must be the same for a seed.");
    for (const FontDiscoveryResult& result : once) {
        bool known = false;
        for (const Family& family : firstFour) known = known || family.name == result.family.name;
        require(known, "Discovery must offer only families of the catalogue.");
    }
    require(once.front().family.name == catalog[3].name,
            "A family never applied and not in current use must come first.");
    // Records that the first family was met at all. If it were missing, the loop would skip every
    // result and the date would go unchecked.
    bool found = false;
    for (const FontDiscoveryResult& result : once) {
        if (result.family.name != catalog[0].name) continue;
        found = true;
        require(result.lastAppliedAt == t1, "A discovered family must carry its last application.");
    }
    require(found, "A family applied before must still be offered.");
}

// Expects a library with no earlier use of the first representative face, since the count of 2
// below is exact. It leaves that face recorded in the history.
void usageRows(Library& library, const std::vector<Family>& catalog, Date t1, Date t2) {
    // The text has no usage key, so decoding must give an empty optional instead of failing on the
    // absent field.
    const SavedLibrary older =
        JsonCoding::parse(R"({"favorites":[],"overrides":{},"collections":{},"folders":[]})", "library.json")
            .get<SavedLibrary>();
    require(!older.fontUsage, "A record written before usage history must read without it.");

    const std::string r0 = catalog[0].representative().name;
    const std::string r1 = catalog[1].representative().name;
    require(library.recordFontUse(r0, t1), "Recording the use of an installed face must succeed.");
    require(library.recordFontUses({r0, r0}, t2), "Recording a batch of uses must succeed.");
    // The single call leaves {t1, 1}. The batch holds the name twice but adds one, giving 2 and
    // not 3, and 20,000 replaces 10,000.
    require(library.fontUsage(r0) == FontUsageRecord{t2, 2},
            "A name repeated in one batch must count once, and the later date must be kept.");
    require(!library.recordFontUse("RemoteOnly-Regular", t2),
            "A face that is not installed must not be recorded.");
    {
        // A second instance on the same path knows only what reached the disk, so equality shows
        // that recording also saves.
        Library reopened(library.saveURL());
        require(reopened.fontUsage(r0) == library.fontUsage(r0), "The usage history must be saved.");
    }
    // A copy taken before the blocked attempt. Comparing the whole table shows that neither r1 nor
    // any other entry changed.
    const std::optional<std::map<std::string, FontUsageRecord>> noted = library.saved().fontUsage;
    library.setLibrarySaveBlocked(true);
    const bool recorded = library.recordFontUse(r1, t2);
    // Lifted before the result is judged, so the caller's library can be saved again whichever way
    // the check goes.
    library.setLibrarySaveBlocked(false);
    require(!recorded && library.saved().fontUsage == noted, "A use that cannot be saved must not be kept.");
}

}  // namespace

// similarFamilyRows has to run before discoveryRows, because it holds the size check the latter
// relies on. Only usageRows changes the caller's library.
void intelligenceChecks(Library& library, const std::vector<Family>& catalog) {
    // t1 must stay below t2: the usage rows expect the second date to win as the later one.
    const Date t1{10'000}, t2{20'000};
    similarityRows();
    similarFamilyRows(catalog);
    discoveryRows(catalog, t1, t2);
    usageRows(library, catalog, t1, t2);
    std::fputs(
        "PASS: deterministic local similarity, explainable rankings, catalog-only discovery, and "
        "backward-compatible usage history.\n",
        stdout);
    // Flushed at once, so the line is not left in the buffer if a later check ends the process
    // abruptly.
    std::fflush(stdout);
}

}  // namespace glyphmere::ProChecks
