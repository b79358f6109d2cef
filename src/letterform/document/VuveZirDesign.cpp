/*
 * Checks a glyph set together with its kerning, flattens glyphs built from components into plain
 * strokes, and looks up kerning values. valid() runs its direct checks first and then calls
 * resolved() for the glyphs that have components. resolved() returns a simple glyph directly and
 * otherwise starts a Resolution, whose visit() calls itself for each component and passes the
 * placed strokes back up. Characters are matched to glyphs by canonical form, so differently
 * encoded but equivalent texts find the same glyph.
 */
#include "letterform/document/VuveZirDesign.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "letterform/document/VuveZirText.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirDesign {
namespace {

// Counts stroke points, polygon points and path nodes, but not a node's handles. Components are
// left out because visit() charges each source when it reaches it.
long anchorCount(const VuveZirGlyph& glyph) {
    long count = 0;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        count += static_cast<long>(stroke.points.size());
        if (stroke.contours) {
            for (const auto& polygon : *stroke.contours) count += static_cast<long>(polygon.size());
        }
        if (stroke.vectorPaths) {
            for (const VuveZirVectorPath& path : *stroke.vectorPaths)
                count += static_cast<long>(path.nodes.size());
        }
    }
    return count;
}

// Maps a point of the source into the target's coordinates. Horizontal positions are fractions of
// a glyph's design width, so x needs its own factor k, while y takes the scale directly.
struct Placement {
    double k, offsetX, scale, offsetY;
    void map(VuveZirPoint& p) const {
        p.x = k * p.x + offsetX;
        p.y = offsetY + scale * p.y;
    }
};

VuveZirStroke placed(VuveZirStroke stroke, const Placement& placement) {
    for (VuveZirPoint& point : stroke.points) placement.map(point);
    if (stroke.contours) {
        for (auto& polygon : *stroke.contours) {
            for (VuveZirPoint& point : polygon) placement.map(point);
        }
    }
    if (stroke.vectorPaths) {
        for (VuveZirVectorPath& path : *stroke.vectorPaths) {
            for (VuveZirVectorNode& node : path.nodes) {
                placement.map(node.point);
                if (node.incoming) placement.map(*node.incoming);
                if (node.outgoing) placement.map(*node.outgoing);
            }
        }
    }
    // The width follows the vertical scale, not k, and changes just for strokes that have points.
    if (!stroke.points.empty()) stroke.width *= placement.scale;
    return stroke;
}

class Resolution {
public:
    explicit Resolution(const VuveZirGlyphSet& glyphs) : glyphs_(glyphs) {}

    // Resolves one glyph; chain holds the characters being resolved above it, outermost first. Any
    // failure below makes the whole result empty, so a partly drawn glyph is never returned.
    std::optional<VuveZirGlyph> visit(const std::string& character, const std::vector<std::string>& chain) {
        // With A using B and B using A, the second visit to A finds A in the chain and stops.
        for (const std::string& link : chain) {
            if (VuveZirText::canonicallyEqual(link, character)) return std::nullopt;
        }
        // A chain of 7 is the last one accepted, which makes the glyph visited there the eighth
        // level.
        if (chain.size() > static_cast<std::size_t>(maximumNestingDepth - 1) || glyphs_.empty())
            return std::nullopt;
        const VuveZirGlyph* glyph = findGlyph(glyphs_, character);
        if (glyph == nullptr) return std::nullopt;

        const std::string key = VuveZirText::canonical(character);
        // Glyphs that resolved to no strokes are remembered with the number of levels they span.
        // They cost no budget, so without this a set of empty glyphs using one another repeatedly
        // could multiply the visits unchecked. The depth test gives the same answer as a full
        // walk: 2 levels below a chain of 6 make 8 and pass, 3 make 9 and fail.
        if (auto cached = emptyDepths_.find(key); cached != emptyDepths_.end()) {
            if (cached->second + static_cast<long>(chain.size()) > maximumNestingDepth) return std::nullopt;
            VuveZirGlyph result = *glyph;
            result.components.reset();
            return result;
        }

        std::vector<std::string> childChain = chain;
        childChain.push_back(character);
        // The budget is shared by the whole walk and charged on every visit, not once per glyph. A
        // source of 10000 anchors can be used three times by a target with none of its own; a
        // fourth use fails.
        budget_ -= anchorCount(*glyph);
        if (budget_ < 0) return std::nullopt;

        VuveZirGlyph result = *glyph;
        const double targetWidth = glyph->resolvedDesignWidth();
        if (glyph->components) {
            for (const VuveZirComponentUse& use : *glyph->components) {
                if (!use.isValid()) return std::nullopt;
                std::optional<VuveZirGlyph> source = visit(use.source, childChain);
                if (!source) return std::nullopt;
                const double s = use.scale;
                // Positions in ems are divided by the target width. For scale 0.5, source width
                // 0.6, target width 1.2 and use.x 0.3, k is 0.25 and offsetX 0.25, so source x 0.8
                // lands at 0.45, which is 0.54 ems: 0.3 + 0.5 * 0.6 * 0.8.
                const Placement placement{s * source->resolvedDesignWidth() / targetWidth,
                                          use.x / targetWidth, s, use.y};
                for (const VuveZirStroke& stroke : source->strokes) {
                    VuveZirStroke copy = placed(stroke, placement);
                    if (!copy.isValid()) return std::nullopt;
                    result.strokes.push_back(std::move(copy));
                }
            }
        }
        // The components are now among the strokes; leaving them in would draw them twice if the
        // result were resolved again.
        result.components.reset();
        if (!result.isValid()) return std::nullopt;

        if (result.strokes.empty()) {
            long deepest = 0;
            if (glyph->components) {
                // An empty result means that each source was empty too, so their depths were
                // stored during the visits above.
                for (const VuveZirComponentUse& use : *glyph->components) {
                    auto cached = emptyDepths_.find(VuveZirText::canonical(use.source));
                    if (cached != emptyDepths_.end()) deepest = std::max(deepest, cached->second);
                }
            }
            emptyDepths_[key] = 1 + deepest;
        }
        return result;
    }

private:
    // Held by reference: the set must outlive this object and stay unchanged during the walk.
    const VuveZirGlyphSet& glyphs_;
    std::unordered_map<std::string, long> emptyDepths_;
    long budget_ = anchorBudget;
};

bool hasComponents(const VuveZirGlyph& glyph) {
    return glyph.components && !glyph.components->empty();
}

bool containsCharacter(const std::vector<std::string>& members, const std::string& character) {
    for (const std::string& member : members) {
        if (VuveZirText::canonicallyEqual(member, character)) return true;
    }
    return false;
}

// The side matches the character itself, or names (by the first group with that
// reference) a group holding it.
bool sideMatches(const std::string& side, const std::string& character,
                 const std::vector<VuveZirKerningGroup>& groups) {
    // The character is compared exactly here, whereas group members are compared by canonical
    // form.
    if (side == character) return true;
    if (side.empty() || side.front() != '@') return false;
    for (const VuveZirKerningGroup& group : groups) {
        if (group.reference() == side) return containsCharacter(group.members, character);
    }
    return false;
}

}  // namespace

// Tries the exact key first and scans the whole set just when that fails. The pointer refers into
// glyphs and must not outlive it.
const VuveZirGlyph* findGlyph(const VuveZirGlyphSet& glyphs, const std::string& character) {
    if (auto it = glyphs.find(character); it != glyphs.end()) return &it->second;
    const std::string key = VuveZirText::canonical(character);
    for (const auto& [stored, glyph] : glyphs) {
        if (VuveZirText::canonical(stored) == key) return &glyph;
    }
    return nullptr;
}

bool valid(const VuveZirGlyphSet& glyphs, const std::vector<VuveZirKerningGroup>& groups,
           const std::vector<VuveZirKerningPair>& pairs) {
    if (glyphs.size() > 2000) return false;
    std::unordered_set<std::string> glyphKeys;
    for (const auto& [key, glyph] : glyphs) {
        if (!VuveZirText::canonicallyEqual(key, glyph.character) || !glyph.isValid()) return false;
        glyphKeys.insert(VuveZirText::canonical(key));
    }
    if (groups.size() > 256 || pairs.size() > 5000) return false;
    std::unordered_set<std::string> ids;
    for (const VuveZirKerningGroup& group : groups) {
        if (!ids.insert(group.id).second) return false;
    }
    // Group ids and pair ids are unique separately, so a group and a pair may share one.
    ids.clear();
    for (const VuveZirKerningPair& pair : pairs) {
        if (!ids.insert(pair.id).second) return false;
    }
    for (const VuveZirKerningGroup& group : groups) {
        if (!group.isValid()) return false;
    }
    for (const VuveZirKerningPair& pair : pairs) {
        if (!pair.isValid()) return false;
    }
    std::unordered_set<std::string> pairKeys;
    for (const VuveZirKerningPair& pair : pairs) {
        // The separator keeps different pairs apart: without it, "a" with "bc" and "ab" with "c"
        // would give the same key.
        if (!pairKeys.insert(pair.left + '\x1F' + pair.right).second) return false;
    }
    for (const VuveZirKerningGroup& group : groups) {
        for (const std::string& member : group.members) {
            if (glyphKeys.count(VuveZirText::canonical(member)) == 0) return false;
        }
    }
    std::unordered_set<std::string> leftReferences, rightReferences;
    for (VuveZirKerningSide side : allVuveZirKerningSides) {
        // A fresh set for each side: a character may be in one left group and one right group, but
        // not in two groups of the same side.
        std::unordered_set<std::string> members;
        for (const VuveZirKerningGroup& group : groups) {
            if (group.side != side) continue;
            (side == VuveZirKerningSide::left ? leftReferences : rightReferences).insert(group.reference());
            for (const std::string& member : group.members) {
                if (!members.insert(VuveZirText::canonical(member)).second) return false;
            }
        }
    }
    // Each side must name a character that has a glyph or a group of that same side; a left
    // group's reference does not serve on the right.
    for (const VuveZirKerningPair& pair : pairs) {
        if (glyphKeys.count(VuveZirText::canonical(pair.left)) == 0 && leftReferences.count(pair.left) == 0) {
            return false;
        }
        if (glyphKeys.count(VuveZirText::canonical(pair.right)) == 0 &&
            rightReferences.count(pair.right) == 0) {
            return false;
        }
    }
    // Glyphs without components already passed isValid() above. Each of the others is resolved
    // with a budget of its own.
    for (const auto& [key, glyph] : glyphs) {
        if (hasComponents(glyph) && !resolved(glyph.character, glyphs)) return false;
    }
    return true;
}

std::optional<VuveZirGlyph> resolved(const std::string& character, const VuveZirGlyphSet& glyphs) {
    const VuveZirGlyph* glyph = findGlyph(glyphs, character);
    if (glyph != nullptr && !hasComponents(*glyph)) {
        if (!glyph->isValid()) return std::nullopt;
        return *glyph;
    }
    // A character without a glyph also comes here, and visit() returns nothing for it.
    Resolution resolution(glyphs);
    return resolution.visit(character, {});
}

// Resolving copies strokes with their ids, so a source used twice leaves repeated ids; the copies
// made here get new ones throughout.
std::vector<VuveZirStroke> detachedStrokes(const std::vector<VuveZirStroke>& strokes) {
    std::vector<VuveZirStroke> copies = strokes;
    for (VuveZirStroke& stroke : copies) {
        stroke.id = makeUuid();
        if (stroke.vectorPaths) {
            for (VuveZirVectorPath& path : *stroke.vectorPaths) {
                path.id = makeUuid();
                for (VuveZirVectorNode& node : path.nodes) node.id = makeUuid();
            }
        }
    }
    return copies;
}

double kerning(const std::string& left, const std::string& right,
               const std::vector<VuveZirKerningGroup>& groups, const std::vector<VuveZirKerningPair>& pairs) {
    const VuveZirKerningPair* taken = nullptr;
    int takenSpecificity = -1;
    for (const VuveZirKerningPair& pair : pairs) {
        if (!sideMatches(pair.left, left, groups) || !sideMatches(pair.right, right, groups)) continue;
        // An exact left side counts 2 and an exact right side 1, so a pair exact on the left beats
        // one exact on the right, 2 to 1, whatever their order. Both exact give 3, two groups 0.
        // The strict comparison below keeps the earlier pair on a tie.
        int specificity = (pair.left == left ? 2 : 0) + (pair.right == right ? 1 : 0);
        if (taken == nullptr || specificity > takenSpecificity) {
            taken = &pair;
            takenSpecificity = specificity;
        }
    }
    return taken ? taken->value : 0;
}

}  // namespace glyphmere::VuveZirDesign
