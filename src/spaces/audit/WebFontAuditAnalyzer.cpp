/*
 * Turns the styled texts of chosen canvases into one row per font name and sums the rows into a
 * report. report() indexes the catalogue and the scanned files by PostScript name in an Audit,
 * gathers the texts with uses(), groups them by name and lets Audit::row() judge each group. A row
 * gets a file only when exactly one holds its name and that face covers each use in the group.
 * Audit and the groups keep bare pointers into the caller's lists and the local use vectors, so
 * those must stay alive and unmoved until the report is built.
 */
#include "spaces/audit/WebFontAuditAnalyzer.hpp"

#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/LocalizedCompare.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/audit/WebTextLayoutMetrics.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"

namespace glyphmere::WebFontAuditAnalyzer {

namespace {

constexpr const char* noRating = "Requires one unambiguous WOFF2 asset";
constexpr const char* noPageCharacter = "None: the WOFF2 draws none of the page's characters";

struct CatalogEntry {
    const WebFontCatalogFamily* family = nullptr;
    const WebFontCatalogFace* face = nullptr;
};

struct Candidate {
    const WebFontAsset* asset = nullptr;
    const WebFontAssetFace* face = nullptr;
};

// axes points into the style of the use it was made from, so a Requirement must not outlive that
// use. covers() needs it to be set.
struct Requirement {
    int weight = 400;
    bool italic = false;
    const std::map<std::int64_t, double>* axes = nullptr;
};

// Case folding goes further than lower-casing: "Straße" and "STRASSE" both become "strasse" and so
// compare equal.
std::string folded(const std::string& text) {
    std::string result;
    icu::UnicodeString::fromUTF8(text).foldCase().toUTF8String(result);
    return result;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

class Audit {
public:
    Audit(const std::vector<WebFontCatalogFamily>& catalog, const std::vector<WebFontAsset>& assets)
        : assets_(assets) {
        for (const WebFontCatalogFamily& family : catalog)
            for (const WebFontCatalogFace& face : family.faces)
                catalog_.try_emplace(face.name, CatalogEntry{&family, &face});
        // A file may be listed twice, or hold one name twice. Counting it once per file and name
        // keeps the repeat from looking like two rival files, which would make the name ambiguous.
        std::unordered_set<std::string> seen;
        for (const WebFontAsset& asset : assets) {
            const std::string id = asset.id();
            for (const WebFontAssetFace& face : asset.faces) {
                if (!seen.insert(id + "|" + face.postScriptName).second) continue;
                candidates_[face.postScriptName].push_back({&asset, &face});
            }
        }
    }

    // The installed face of exactly that name. A face that merely stands in for a font that is
    // not installed ("Georgia" drawn in C059) is not the font the canvas asks for.
    const CatalogEntry* catalogEntry(const std::string& name) const {
        auto found = catalog_.find(name);
        return found == catalog_.end() ? nullptr : &found->second;
    }

    const std::vector<Candidate>& candidates(const std::string& name) const {
        static const std::vector<Candidate> none;
        auto found = candidates_.find(name);
        return found == candidates_.end() ? none : found->second;
    }

    // None for several files as well as for no file, so callers do not choose between rivals.
    std::optional<Candidate> uniqueAsset(const std::string& name) const {
        const auto& list = candidates(name);
        if (list.size() != 1) return std::nullopt;
        return list.front();
    }

    // What a use asks of a face. The style's own axes come first, then the installed face, then
    // fallbackFace, and last weight 400 upright.
    Requirement requirement(const WebFontUse& use, const WebFontAssetFace* fallbackFace) const {
        const CatalogEntry* entry = catalogEntry(use.style.fontName);
        const WebFontCatalogFace* desktop = entry ? entry->face : nullptr;
        const auto& axes = use.style.axes;
        Requirement result;
        result.axes = &axes;

        const int baseWeight = desktop ? desktop->weight : fallbackFace ? fallbackFace->weight : 400;
        auto wght = axes.find(WebFontAxis::weight);
        const double value = wght != axes.end() ? wght->second : baseWeight;
        // Clamping before rounding keeps the result in int range: 650.4 gives 650 and 5000 gives
        // 1000. NaN and infinity take the base weight here, but covers() still refuses them
        // through the axes.
        result.weight =
            std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, 1.0, 1000.0))) : baseWeight;

        result.italic = desktop ? desktop->italic : fallbackFace ? fallbackFace->italic : false;
        if (!axes.empty()) {
            auto ital = axes.find(WebFontAxis::italic);
            auto slnt = axes.find(WebFontAxis::slant);
            // A finite ital value decides alone, so ital 0 with slnt -10 is upright. Otherwise
            // slnt counts in both directions: -10 and 10 are both italic.
            if (ital != axes.end() && std::isfinite(ital->second))
                result.italic = ital->second > 0.01;
            else if (slnt != axes.end() && std::isfinite(slnt->second))
                result.italic = std::fabs(slnt->second) > 0.01;
        }
        return result;
    }

    static bool covers(const WebFontAssetFace& face, const Requirement& requirement) {
        return face.covers(requirement.weight, requirement.italic, *requirement.axes);
    }

    // The face itself is the fallback, so a font that is not installed and sets no wght axis asks
    // for the face's own weight instead of 400.
    bool coversAll(const WebFontAssetFace& face, const std::vector<const WebFontUse*>& uses) const {
        return std::all_of(uses.begin(), uses.end(),
                           [&](const WebFontUse* use) { return covers(face, requirement(*use, &face)); });
    }

    WebFontStyleAudit row(const std::string& name, const std::vector<const WebFontUse*>& group) const {
        const CatalogEntry* entry = catalogEntry(name);
        const WebFontCatalogFace* desktop = entry ? entry->face : nullptr;
        const auto& list = candidates(name);
        const Candidate* single = list.size() == 1 ? &list.front() : nullptr;
        // One text for the whole group, so that characters, gaps and scripts are measured for the
        // font and not for each use.
        std::string text;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (i > 0) text += '\n';
            text += group[i]->text;
        }
        const int usedCharacters = WebTextCharacters::distinctCount(text);
        // A file that draws none of the page's characters cannot serve the page at all.
        const std::vector<char32_t> assetMissing =
            single ? WebTextCharacters::missing(text, single->face->coverage) : std::vector<char32_t>{};
        // True when each used character is missing, say 12 used and 12 missing. Without the test
        // for more than 0, a text with nothing to count would give 0 == 0 and rule the file out.
        const bool drawsNone =
            single && usedCharacters > 0 && assetMissing.size() == static_cast<std::size_t>(usedCharacters);
        const bool matched = single && !drawsNone && coversAll(*single->face, group);

        WebFontStyleAudit row;
        row.postScriptName = name;
        row.assetCandidateCount = static_cast<int>(list.size());
        // Set only for a lone file that fails on style or characters. With no file or several it
        // stays false, and report() sorts those names by assetCandidateCount.
        row.assetIncompatible = single && !matched;
        row.assetDrawsNoPageCharacter = drawsNone;
        if (matched) {
            row.asset = *single->asset;
            row.assetFace = *single->face;
            row.variable = single->face->variable;
        }

        // A file that draws nothing still supplies the coverage, because the gaps were measured
        // against it. For a file refused on style alone the installed face is measured instead;
        // without one the source stays unavailable and the missing list empty.
        if (matched || drawsNone) {
            row.coverageSource = WebFontCoverageSource::exactWebAsset;
            row.missingCharacters = assetMissing;
        } else if (desktop) {
            row.coverageSource = WebFontCoverageSource::desktopSource;
            row.missingCharacters = WebTextCharacters::missing(text, desktop->coverage);
        }
        row.usedCharacterCount = usedCharacters;

        if (matched || drawsNone) row.glyphCount = single->face->glyphCount;
        if (drawsNone) {
            row.subsetOpportunity = noPageCharacter;
        } else if (!row.glyphCount || *row.glyphCount < 1) {
            row.subsetOpportunity = noRating;
        } else {
            const double ratio =
                static_cast<double>(row.usedCharacterCount) / static_cast<double>(*row.glyphCount);
            // A value on a bound falls in the next band: 40 of 1,000 glyphs is 0.04, High; 50 of
            // 1,000 is 0.05, Moderate; 60 of 300 is 0.2, Limited.
            const char* label = ratio < 0.05 ? "High (" : ratio < 0.2 ? "Moderate (" : "Limited (";
            row.subsetOpportunity = std::string(label) + NumberFormat::integer(row.usedCharacterCount) +
                                    " characters / " + NumberFormat::integer(*row.glyphCount) +
                                    " WOFF2 glyphs)";
        }

        row.family = entry ? entry->family->name : single ? single->face->familyName : "Unavailable family";
        // The family name inside the web file comes first, because report() passes this name to
        // comparison(), which matches it against the family names of the scanned faces.
        row.sourceFamily = single ? single->face->familyName : desktop ? desktop->originalFamily : row.family;
        row.styleName = desktop ? desktop->style : name;

        const WebFontAssetFace* fallbackFace = single ? single->face : nullptr;
        for (std::size_t i = 0; i < group.size(); ++i) {
            // The row shows the weight of the first use but is italic as soon as one use is: 400
            // upright followed by 700 italic gives 400, italic. The lone face fills gaps even when
            // it was refused.
            const Requirement requirement = this->requirement(*group[i], fallbackFace);
            if (i == 0) row.weight = requirement.weight;
            row.italic = row.italic || requirement.italic;
        }
        row.useCount = static_cast<int>(group.size());
        std::set<std::string> instances;
        for (const WebFontUse* use : group) instances.insert(instanceKey(use->style));
        row.instanceCount = static_cast<int>(instances.size());

        if (desktop && desktop->url) {
            std::error_code error;
            // This overload reports failure instead of throwing. A file that cannot be measured
            // leaves desktopBytes empty, while the format still comes from the name: ".otf" gives
            // "OTF".
            const auto size = std::filesystem::file_size(*desktop->url, error);
            if (!error) row.desktopBytes = static_cast<std::int64_t>(size);
            std::string extension = desktop->url->extension().string();
            if (!extension.empty()) extension.erase(0, 1);
            row.desktopFormat = upper(extension);
        }

        row.scriptsUsed = WebTextScript::names(text);
        if (matched)
            row.supportedSystems.assign(single->face->writingSystems.begin(),
                                        single->face->writingSystems.end());
        else if (desktop)
            row.supportedSystems = desktop->writingSystems;
        std::sort(row.supportedSystems.begin(), row.supportedSystems.end());

        std::vector<WebFontUse> uses;
        uses.reserve(group.size());
        for (const WebFontUse* use : group) uses.push_back(*use);
        row.fallback =
            WebTextLayoutMetrics::fallbackImpact(name, uses, entry ? entry->family : nullptr, desktop);
        return row;
    }

    // None unless one variable file serves all the family's uses and exactly one static file fits
    // each of them; otherwise the two sizes would not stand for the same styles.
    std::optional<WebFontComparison> comparison(const std::string& family,
                                                const std::vector<WebFontUse>& scope) const {
        const std::string key = folded(family);
        // assets_ may repeat a file, so the maps below are keyed by file id.
        std::vector<Candidate> familyFaces;
        for (const WebFontAsset& asset : assets_)
            for (const WebFontAssetFace& face : asset.faces)
                if (folded(face.familyName) == key) familyFaces.push_back({&asset, &face});

        std::vector<Requirement> requirements;
        for (const WebFontUse& use : scope) {
            // A use belongs to the family named in its lone web file, else to the original family
            // of the installed face. With neither, it is passed over.
            const std::optional<Candidate> unique = uniqueAsset(use.style.fontName);
            std::optional<std::string> useFamily;
            if (unique) {
                useFamily = unique->face->familyName;
            } else if (const CatalogEntry* entry = catalogEntry(use.style.fontName)) {
                useFamily = entry->face->originalFamily;
            }
            if (!useFamily || folded(*useFamily) != key) continue;
            // Static files are told apart below by weight and slope alone. One use with another
            // axis, a real slant or an ital other than 0 or 1 therefore ends the comparison for
            // the whole family. The 0.001 allows for rounding: ital 0.9995 passes as 1.
            for (const auto& [tag, value] : use.style.axes) {
                if (tag == WebFontAxis::italic) {
                    if (!std::isfinite(value) || (std::fabs(value) > 0.001 && std::fabs(value - 1) > 0.001))
                        return std::nullopt;
                } else if (tag == WebFontAxis::slant) {
                    if (!std::isfinite(value) || std::fabs(value) > 0.001) return std::nullopt;
                } else if (tag != WebFontAxis::weight) {
                    return std::nullopt;
                }
            }
            requirements.push_back(requirement(use, unique ? unique->face : nullptr));
        }
        if (requirements.empty()) return std::nullopt;

        std::map<std::string, const WebFontAsset*> variableFiles;
        for (const Candidate& candidate : familyFaces) {
            if (!candidate.face->variable) continue;
            // One face must cover all the requirements; two faces of a file that share them out do
            // not count.
            if (std::all_of(requirements.begin(), requirements.end(), [&](const Requirement& requirement) {
                    return covers(*candidate.face, requirement);
                }))
                variableFiles.try_emplace(candidate.asset->id(), candidate.asset);
        }
        if (variableFiles.size() != 1) return std::nullopt;
        const WebFontAsset& variable = *variableFiles.begin()->second;

        std::map<std::string, const WebFontAsset*> chosen;
        for (const Requirement& requirement : requirements) {
            std::map<std::string, const WebFontAsset*> files;
            for (const Candidate& candidate : familyFaces) {
                const WebFontAssetFace& face = *candidate.face;
                // Exact weights here, unlike the tolerance in WebFontAssetFace::covers(): a 400
                // file does not stand in for 410.
                if (!face.variable && face.weight == requirement.weight && face.italic == requirement.italic)
                    files.try_emplace(candidate.asset->id(), candidate.asset);
            }
            if (files.size() != 1) return std::nullopt;
            // Requirements met by the same file add it once. Uses at 400, 400 and 700 with files
            // of 30,000 and 32,000 bytes give staticCount 2 and staticBytes 62,000.
            chosen.insert(*files.begin());
        }

        WebFontComparison result;
        result.family = family;
        result.variableFile = variable.fileName();
        result.variableBytes = variable.byteCount;
        result.staticCount = static_cast<int>(chosen.size());
        for (const auto& [id, asset] : chosen) result.staticBytes += asset->byteCount;
        return result;
    }

private:
    const std::vector<WebFontAsset>& assets_;
    std::unordered_map<std::string, CatalogEntry> catalog_;
    std::unordered_map<std::string, std::vector<Candidate>> candidates_;
};

// The groups point into uses, so pass a vector that outlives them and does not change. Each group
// keeps the order of the vector.
std::map<std::string, std::vector<const WebFontUse*>> grouped(const std::vector<WebFontUse>& uses) {
    std::map<std::string, std::vector<const WebFontUse*>> groups;
    for (const WebFontUse& use : uses) groups[use.style.fontName].push_back(&use);
    return groups;
}

}  // namespace

// Laid out as axes|size|features, with both bars written even when a list is empty. The axes come
// from an ordered map, so the order of setting them does not matter. The font name is left out, so
// compare keys only within one font's group.
std::string instanceKey(const TypeStyle& style) {
    std::string key;
    bool first = true;
    for (const auto& [tag, value] : style.axes) {
        if (!first) key += ';';
        first = false;
        key += NumberFormat::integer(tag) + "=" + NumberFormat::shortest(value);
    }
    key += "|" + NumberFormat::shortest(style.size) + "|";
    first = true;
    for (const auto& [tag, value] : style.canonicalFeatures()) {
        if (!first) key += ';';
        first = false;
        key += tag + "=" + NumberFormat::integer(value);
    }
    return key;
}

std::vector<WebFontUse> uses(const TypeBoard& board, const std::set<std::string>& canvasIDs) {
    std::vector<WebFontUse> result;
    for (const TypeDirection& direction : board.directions) {
        if (!canvasIDs.count(direction.id)) continue;
        const CanvasPlan plan = CanvasPlanCache::plan(direction);
        const std::string canvasID = upper(direction.id);
        const std::string canvasName = board.canvasName(direction);
        for (std::size_t index = 0; index < plan.elements.size(); ++index) {
            const CanvasElement& element = plan.elements[index];
            if (!element.style || !element.text || element.text->empty()) continue;
            WebFontUse use;
            // Without a text id, the section and the place in the plan identify the use: the fifth
            // element of section "hero" on canvas "ab1" becomes "AB1:hero:4". Skipped elements
            // count towards the index.
            use.id = canvasID + ":" +
                     (element.textID
                          ? *element.textID
                          : element.sectionID + ":" + NumberFormat::integer(static_cast<long long>(index)));
            use.canvasID = direction.id;
            use.canvas = canvasName;
            use.style = *element.style;
            use.text = element.text->string();
            use.width = element.rect.width;
            use.kind = element.textKind;
            result.push_back(std::move(use));
        }
    }
    return result;
}

WebFontAuditReport report(const TypeBoard& board, const std::set<std::string>& canvasIDs,
                          const std::set<std::string>& fontNames,
                          const std::vector<WebFontCatalogFamily>& catalog,
                          const std::vector<WebFontAsset>& assets) {
    const Audit audit(catalog, assets);
    std::vector<WebFontUse> scope;
    for (WebFontUse& use : uses(board, canvasIDs))
        if (fontNames.count(use.style.fontName)) scope.push_back(std::move(use));

    WebFontAuditReport report;
    report.canvasCount = static_cast<int>(canvasIDs.size());
    // std::map orders the names by byte comparison, which is scalar order for UTF-8.
    for (const auto& [name, group] : grouped(scope)) report.rows.push_back(audit.row(name, group));

    // Several rows can share one file, such as a variable one, so bytes are summed per file id and
    // not per row.
    std::map<std::string, std::int64_t> selected;
    for (const WebFontStyleAudit& row : report.rows)
        if (row.asset) selected.try_emplace(row.asset->id(), row.asset->byteCount);
    for (const auto& [id, bytes] : selected) report.knownBytes += bytes;

    // Excluded files are those the whole board would match but the chosen rows do not. All
    // canvases are therefore gathered again, without the filter on font names.
    std::set<std::string> allCanvases;
    for (const TypeDirection& direction : board.directions) allCanvases.insert(direction.id);
    const std::vector<WebFontUse> boardUses = uses(board, allCanvases);
    std::map<std::string, std::int64_t> excluded;
    for (const auto& [name, group] : grouped(boardUses)) {
        const std::optional<Candidate> unique = audit.uniqueAsset(name);
        if (unique && audit.coversAll(*unique->face, group))
            excluded.try_emplace(unique->asset->id(), unique->asset->byteCount);
    }
    for (const auto& [id, bytes] : excluded) {
        if (selected.count(id)) continue;
        ++report.excludedAssetCount;
        report.excludedBytes += bytes;
    }

    std::set<std::string> families;
    for (const WebFontStyleAudit& row : report.rows) families.insert(row.sourceFamily);
    for (const std::string& family : families)
        if (auto comparison = audit.comparison(family, scope))
            report.comparisons.push_back(std::move(*comparison));
    // A stable sort keeps the set's byte order between names that the locale ranks as equal.
    std::stable_sort(report.comparisons.begin(), report.comparisons.end(),
                     [](const WebFontComparison& a, const WebFontComparison& b) {
                         return localizedStandardLess(a.family, b.family);
                     });

    // A name lands in at most one of the three lists, because assetIncompatible needs exactly one
    // candidate.
    for (const WebFontStyleAudit& row : report.rows) {
        if (row.assetCandidateCount == 0) report.missingAssetNames.push_back(row.postScriptName);
        if (row.assetCandidateCount >= 2) report.ambiguousAssetNames.push_back(row.postScriptName);
        if (row.assetIncompatible) report.incompatibleAssetNames.push_back(row.postScriptName);
    }
    return report;
}

}  // namespace glyphmere::WebFontAuditAnalyzer
