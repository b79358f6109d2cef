// The design side of a project: masters, component resolution and kerning.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "letterform/document/ExportError.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Error.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace {

// Returns a reference, not a copy, so an absent list needs an object that outlives the call. The
// static empty vector provides it. The reference into a present list holds only while that
// optional keeps its vector.
const std::vector<VuveZirKerningGroup>& orNone(
    const std::optional<std::vector<VuveZirKerningGroup>>& groups) {
    static const std::vector<VuveZirKerningGroup> none;
    return groups ? *groups : none;
}

const std::vector<VuveZirKerningPair>& orNone(const std::optional<std::vector<VuveZirKerningPair>>& pairs) {
    static const std::vector<VuveZirKerningPair> none;
    return pairs ? *pairs : none;
}

}  // namespace

// An absent or empty master list is valid, and so is a list with no active id. An active id needs
// a list that contains it.
bool VuveZirProject::designIsValid() const {
    if (masters) {
        if (masters->size() > 16) return false;
        for (const VuveZirMaster& master : *masters) {
            if (!master.isValid()) return false;
        }
        // insert reports false for an id already in the set, so the second master with the same id
        // ends the check. captureActiveMaster and switchMaster stop at the first match and depend
        // on this uniqueness.
        std::unordered_set<std::string> ids;
        for (const VuveZirMaster& master : *masters) {
            if (!ids.insert(master.id).second) return false;
        }
    }
    if (activeMasterID) {
        if (!masters) return false;
        bool found = std::any_of(masters->begin(), masters->end(),
                                 [&](const VuveZirMaster& master) { return master.id == *activeMasterID; });
        if (!found) return false;
    }
    // Only the working copy is checked here. The active master's stored design may lag behind it
    // until captureActiveMaster runs.
    return VuveZirDesign::valid(glyphs, orNone(kerningGroups), orNone(kerningPairs));
}

std::optional<VuveZirGlyph> VuveZirProject::resolvedGlyph(const std::string& character) const {
    return VuveZirDesign::resolved(character, glyphs);
}

VuveZirProject VuveZirProject::outputProject() const {
    VuveZirProject output = *this;
    for (auto& [key, glyph] : output.glyphs) {
        if (!glyph.components || glyph.components->empty()) continue;
        // Components are looked up in this project's own glyphs, not in output, whose entries are
        // being replaced. The result therefore does not depend on the iteration order. A composite
        // that cannot be resolved keeps its components.
        if (std::optional<VuveZirGlyph> resolved = VuveZirDesign::resolved(glyph.character, glyphs)) {
            glyph = std::move(*resolved);
        }
    }
    // The list and the active id go together, since designIsValid rejects an active id without
    // masters.
    output.masters.reset();
    output.activeMasterID.reset();
    return output;
}

int VuveZirProject::completedCount() const {
    int count = 0;
    // Counts over the ordered character set, so a glyph stored for a character outside it adds
    // nothing.
    for (const std::string& character : characters) {
        std::optional<VuveZirGlyph> glyph = resolvedGlyph(character);
        if (glyph && glyph->hasArtwork()) ++count;
    }
    return count;
}

double VuveZirProject::kerning(const std::string& left, const std::string& right) const {
    return VuveZirDesign::kerning(left, right, orNone(kerningGroups), orNone(kerningPairs));
}

std::vector<VuveZirResolvedKern> VuveZirProject::resolvedKerning(
    const std::set<std::string>& requested) const {
    // Maps a group's reference to its member list, so one lookup tells whether a pair's side is a
    // group or a plain character. The pointers lead into kerningGroups, which this const method
    // leaves alone. With a repeated reference, emplace keeps the first group.
    std::unordered_map<std::string, const std::vector<std::string>*> groupTable;
    for (const VuveZirKerningGroup& group : orNone(kerningGroups))
        groupTable.emplace(group.reference(), &group.members);

    std::vector<const VuveZirKerningPair*> ordered;
    for (const VuveZirKerningPair& pair : orNone(kerningPairs)) ordered.push_back(&pair);
    auto specificity = [&](const VuveZirKerningPair* pair) {
        // Gives 0 for group and group, 1 for group and character, 2 for character and group, 3 for
        // character and character. An exception on the left thus outranks one on the right.
        return (groupTable.count(pair->left) ? 0 : 2) + (groupTable.count(pair->right) ? 0 : 1);
    };
    // The least specific pairs come first because later writes to the table replace earlier ones.
    // The sort must be stable: among equally specific pairs the one later in kerningPairs wins.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto* a, const auto* b) { return specificity(a) < specificity(b); });

    // Expands one side of a pair to the requested characters it covers. A side that is neither a
    // group nor requested gives an empty list, so its pair writes nothing.
    auto members = [&](const std::string& side) {
        std::vector<std::string> result;
        auto group = groupTable.find(side);
        if (group != groupTable.end()) {
            for (const std::string& member : *group->second) {
                if (requested.count(member)) result.push_back(member);
            }
        } else if (requested.count(side)) {
            result.push_back(side);
        }
        return result;
    };

    std::map<std::pair<std::string, std::string>, int> table;
    for (const VuveZirKerningPair* pair : ordered) {
        // Rounds halves away from zero, so -12.5 becomes -13.
        const int value = static_cast<int>(std::round(pair->value));
        const std::vector<std::string> lefts = members(pair->left);
        const std::vector<std::string> rights = members(pair->right);
        for (const std::string& l : lefts) {
            for (const std::string& r : rights) {
                table[{l, r}] = value;
                // Replacing a value does not grow the table, so the limit concerns distinct
                // character pairs, zero values included. Checking inside the loop stops two huge
                // groups before they are fully expanded.
                if (table.size() > 10000) {
                    throw VuveZirTrueTypeExporter::ExportError::valueOutOfRange(
                        "kerning: reduce groups to fewer than 10,000 expanded pairs");
                }
            }
        }
    }

    struct Entry {
        std::string leftKey, rightKey;
        VuveZirResolvedKern kern;
    };
    std::vector<Entry> entries;
    for (const auto& [key, value] : table) {
        // Zeros may be dropped only now, because a specific zero must first cancel a broader
        // value. With a group pair at -40 and the pair A, V at 0, the table ends with 0 for A, V
        // and no kern is returned for it.
        if (value == 0) continue;
        // The canonical forms serve as sort keys only; the returned kern keeps the characters as
        // they were spelled.
        entries.push_back({VuveZirText::canonical(key.first), VuveZirText::canonical(key.second),
                           VuveZirResolvedKern{key.first, key.second, value}});
    }
    // UTF-8 byte order is the order of Unicode scalar values.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.leftKey, a.rightKey) < std::tie(b.leftKey, b.rightKey);
    });
    std::vector<VuveZirResolvedKern> result;
    result.reserve(entries.size());
    for (Entry& entry : entries) result.push_back(std::move(entry.kern));
    return result;
}

// Copies the working copy back into the active master's stored entry. Without masters or an active
// id there is nowhere to store it, and nothing changes.
void VuveZirProject::captureActiveMaster() {
    if (!masters || masters->empty() || !activeMasterID) return;
    for (VuveZirMaster& master : *masters) {
        if (master.id == *activeMasterID) {
            master.glyphs = glyphs;
            master.metrics = metrics;
            master.groups = kerningGroups;
            master.pairs = kerningPairs;
            return;
        }
    }
}

void VuveZirProject::addMaster(const std::string& masterName, double weight) {
    auto snapshot = [&](std::string snapshotName, double snapshotWeight) {
        VuveZirMaster master;
        master.id = makeUuid();
        master.name = std::move(snapshotName);
        master.weight = snapshotWeight;
        master.glyphs = glyphs;
        master.metrics = metrics;
        master.groups = kerningGroups;
        master.pairs = kerningPairs;
        return master;
    };
    // The first call creates two masters: the existing design becomes "Regular" at 400, then the
    // requested one is added. Without this step the design would have no master to switch back to.
    if (!masters || masters->empty()) {
        VuveZirMaster regular = snapshot("Regular", 400);
        activeMasterID = regular.id;
        masters = std::vector<VuveZirMaster>{std::move(regular)};
    }
    // Must run before the active id moves on, or edits made since the last capture would be
    // missing from the previous master. The new master starts with the same design, and the
    // working copy stays as it is.
    captureActiveMaster();
    VuveZirMaster added = snapshot(masterName, weight);
    activeMasterID = added.id;
    masters->push_back(std::move(added));
}

void VuveZirProject::switchMaster(const std::string& masterID) {
    // Reloading the active master would overwrite uncaptured edits with its stored design, so a
    // switch to itself does nothing.
    if (activeMasterID == masterID || !masters) return;
    auto target = std::find_if(masters->begin(), masters->end(),
                               [&](const VuveZirMaster& master) { return master.id == masterID; });
    // An unknown id leaves the project untouched, as this comes before the capture.
    if (target == masters->end()) return;
    // Saves the outgoing design before the next lines overwrite it. The capture assigns to
    // elements without resizing the list, so target stays valid.
    captureActiveMaster();
    glyphs = target->glyphs;
    metrics = target->metrics;
    kerningGroups = target->groups;
    kerningPairs = target->pairs;
    activeMasterID = masterID;
}

}  // namespace glyphmere
