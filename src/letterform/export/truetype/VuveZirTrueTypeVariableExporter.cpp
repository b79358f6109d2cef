// The variable export: two compatible masters on one weight axis.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/FvarTable.hpp"
#include "letterform/export/truetype/GlyphOutlines.hpp"
#include "letterform/export/truetype/GvarTable.hpp"
#include "letterform/export/truetype/Identity.hpp"
#include "letterform/export/truetype/Naming.hpp"
#include "letterform/export/truetype/StatTable.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// One master's drawing in the output form of a project: `base` holds neither glyphs nor
// masters, and the master's glyphs are taken over.
VuveZirProject perMasterProject(const VuveZirProject& base, VuveZirMaster& master) {
    VuveZirProject copy = base;
    // Moving empties the master's glyphs, so a master can be passed here only once. Its name,
    // weight and metrics stay intact, and variableArtifact still reads them afterwards.
    copy.glyphs = std::move(master.glyphs);
    copy.metrics = master.metrics;
    copy.kerningGroups = master.groups;
    copy.kerningPairs = master.pairs;
    // An empty component list counts as no components. Only when some glyph really has components
    // does the project go through outputProject; otherwise the copy is returned as it is.
    bool components = std::any_of(copy.glyphs.begin(), copy.glyphs.end(), [](const auto& entry) {
        return entry.second.components && !entry.second.components->empty();
    });
    if (components) return copy.outputProject();
    return copy;
}

// What the outline of a glyph reads of it, without its strokes.
VuveZirGlyph outlineShell(const VuveZirGlyph& glyph) {
    VuveZirGlyph shell;
    shell.character = glyph.character;
    shell.leftSideBearing = glyph.leftSideBearing;
    shell.rightSideBearing = glyph.rightSideBearing;
    shell.contourDesignWidth = glyph.contourDesignWidth;
    // Only room is reserved; compatibleGlyphRecords appends the strokes one by one, in step for
    // both masters.
    shell.strokes.reserve(glyph.strokes.size());
    return shell;
}

// A stroke's outline settings without its drawing (copied from a blank stroke, so that no
// new id is made).
VuveZirStroke strokeShell(const VuveZirStroke& stroke) {
    static const VuveZirStroke blank;
    VuveZirStroke shell = blank;
    shell.id = stroke.id;
    shell.width = stroke.width;
    shell.nibStyle = stroke.nibStyle;
    return shell;
}

// Writes the lowest width bytes of the value, most significant first, so the hashed text is the
// same on every machine. The value 400 with width 2 becomes the bytes 01 90.
void appendBigEndian(std::string& bytes, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string quoted(const std::string& text) {
    return "\u201C" + text + "\u201D";
}

// The first character mapped in one master and not the other, said as "“O” is drawn in Regular
// but not in Heavy"; none when both map the same characters.
std::optional<std::string> characterMissingFromOne(const std::vector<MappedGlyph>& lower,
                                                   const std::vector<MappedGlyph>& upper,
                                                   const std::string& lowerName,
                                                   const std::string& upperName) {
    std::map<std::uint32_t, std::string> inLower, inUpper;
    for (const MappedGlyph& m : lower) inLower[m.scalar] = m.character;
    for (const MappedGlyph& m : upper) inUpper[m.scalar] = m.character;
    std::optional<std::pair<std::uint32_t, std::string>> first;
    // Each map runs in ascending scalar order, and both loops compete for the lowest scalar. If
    // the lower master has A and O and the upper has A and B, this loop finds O (79) and the next
    // replaces it with B (66), so the message names B.
    for (const auto& [scalar, character] : inLower)
        if (!inUpper.count(scalar) && (!first || scalar < first->first))
            first = {scalar, quoted(character) + " is drawn in " + lowerName + " but not in " + upperName};
    for (const auto& [scalar, character] : inUpper)
        if (!inLower.count(scalar) && (!first || scalar < first->first))
            first = {scalar, quoted(character) + " is drawn in " + upperName + " but not in " + lowerName};
    if (!first) return std::nullopt;
    return first->second;
}

// The first pair whose kerning differs, said as "“A” “V” is -80 in Regular and -40 in Heavy".
std::optional<std::string> differingPair(const std::vector<KernPair>& lower,
                                         const std::vector<KernPair>& upper, const std::string& lowerName,
                                         const std::string& upperName) {
    // Each pair keeps one optional value per master. A pair that only one master sets therefore
    // differs from the other side even when its value is 0, and is reported as "not set in" that
    // master.
    std::map<std::pair<std::string, std::string>, std::pair<std::optional<long>, std::optional<long>>> pairs;
    for (const KernPair& pair : lower) pairs[{pair.left, pair.right}].first = pair.value;
    for (const KernPair& pair : upper) pairs[{pair.left, pair.right}].second = pair.value;
    auto said = [](const std::optional<long>& value, const std::string& master) {
        return value ? std::to_string(*value) + " in " + master : "not set in " + master;
    };
    // The map is ordered by left and then right character, so the same differing pair is named
    // each time, whatever the order of the input lists.
    for (const auto& [key, values] : pairs) {
        if (values.first == values.second) continue;
        return quoted(key.first) + " " + quoted(key.second) + " is " + said(values.first, lowerName) +
               " and " + said(values.second, upperName);
    }
    return std::nullopt;
}

}  // namespace

// Works in two stages. The sources are first compared stroke by stroke while matching copies are
// built; then both copies are converted with the same settings and the finished contours are
// compared again, because conversion can still change them. Interpolation pairs points by their
// index, so point i of one record must correspond to point i of the other.
std::pair<GlyphRecord, GlyphRecord> compatibleGlyphRecords(const VuveZirGlyph& defaultGlyph,
                                                           const VuveZirGlyph& upperGlyph,
                                                           const VuveZirMetrics& metrics) {
    const std::string& c = defaultGlyph.character;
    auto incompatible = [&](const char* detail) { return ExportError::incompatibleMasters(c + detail); };
    if (defaultGlyph.strokes.size() != upperGlyph.strokes.size()) {
        throw incompatible(" has a different number of outline parts.");
    }
    VuveZirGlyph a = outlineShell(defaultGlyph), b = outlineShell(upperGlyph);
    for (std::size_t s = 0; s < defaultGlyph.strokes.size(); ++s) {
        const VuveZirStroke& sa = defaultGlyph.strokes[s];
        const VuveZirStroke& sb = upperGlyph.strokes[s];
        // Curves take precedence: a stroke pair that also carries polygon contours is still
        // handled through its vector paths.
        if (sa.vectorPaths && sb.vectorPaths) {
            if (sa.vectorPaths->size() != sb.vectorPaths->size()) {
                throw incompatible(" has a different number of contours.");
            }
            std::vector<std::vector<VuveZirPoint>> polygonsA, polygonsB;
            polygonsA.reserve(sa.vectorPaths->size());
            polygonsB.reserve(sb.vectorPaths->size());
            for (std::size_t k = 0; k < sa.vectorPaths->size(); ++k) {
                const VuveZirVectorPath& pa = (*sa.vectorPaths)[k];
                const VuveZirVectorPath& pb = (*sb.vectorPaths)[k];
                if (!pa.closed || !pb.closed) throw ExportError::openContours(c);
                bool corresponds = pa.nodes.size() == pb.nodes.size();
                // One segment count serves both paths, since by now both are closed and have
                // equally many nodes. The same number of nodes is not enough: a line against a
                // curve at the same position is rejected as well.
                for (int i = 0; corresponds && i < pa.segmentCount(); ++i) {
                    if (pa.isCurve(i) != pb.isCurve(i)) corresponds = false;
                }
                if (!corresponds)
                    throw incompatible(" needs corresponding nodes and curve segments in both masters.");
                // Both paths go through one call so that their polygons can be matched point for
                // point; flattened separately, two curves of different shape could yield different
                // point counts. Each side is given its own design width, scaled by 1000.
                auto [la, lb] = synchronizedContours(pa, pb, defaultGlyph.resolvedDesignWidth() * 1000.0,
                                                     upperGlyph.resolvedDesignWidth() * 1000.0);
                polygonsA.push_back(std::move(la));
                polygonsB.push_back(std::move(lb));
            }
            // The shells do not take over the curves, so the outline is made from the synchronized
            // polygons assigned below.
            a.strokes.push_back(strokeShell(sa));
            b.strokes.push_back(strokeShell(sb));
            a.strokes.back().contours = std::move(polygonsA);
            b.strokes.back().contours = std::move(polygonsB);
            // Without this the original strokes would be appended as well, after the loop's last
            // branch, and every curve stroke would appear twice.
            continue;
        } else if (!sa.vectorPaths && !sb.vectorPaths && sa.contours && sb.contours) {
            // Sizes are compared contour by contour, not in total: contours of 4 and 3 points do
            // not match contours of 3 and 4.
            bool same = sa.contours->size() == sb.contours->size();
            for (std::size_t k = 0; same && k < sa.contours->size(); ++k) {
                same = (*sa.contours)[k].size() == (*sb.contours)[k].size();
            }
            if (!same) throw incompatible(" has polygon contours with different point counts.");
        } else if (!sa.vectorPaths && !sb.vectorPaths && !sa.contours && !sb.contours) {
            // Stroke widths are not compared, so the masters may differ in pen width while sharing
            // sample count and nib.
            if (sa.points.size() != sb.points.size() || sa.resolvedNibStyle() != sb.resolvedNibStyle()) {
                throw incompatible(" has pen strokes with different sample counts or nibs.");
            }
        } else {
            throw incompatible(" mixes different outline types between masters.");
        }
        a.strokes.push_back(sa);
        b.strokes.push_back(sb);
    }
    // Pen ink is left overlapping because uniting it could merge contours in one master and not in
    // the other, which the comparison below would reject.
    GlyphRecord ra = glyphRecord(a, metrics, true, PenInk::overlapping).record;
    GlyphRecord rb = glyphRecord(b, metrics, true, PenInk::overlapping).record;
    bool same = ra.contourCount != 0 && ra.contourCount == rb.contourCount &&
                ra.contours.size() == rb.contours.size();
    for (std::size_t k = 0; same && k < ra.contours.size(); ++k) {
        // The sign of the area gives the winding. Areas of 500 and 720 agree, while 500 and -720
        // do not, and a contour with zero area is refused because it has no direction to compare.
        long long areaA = doubledArea(ra.contours[k]), areaB = doubledArea(rb.contours[k]);
        same = ra.contours[k].size() == rb.contours[k].size() && areaA != 0 && areaB != 0 &&
               ((areaA > 0) == (areaB > 0));
    }
    if (!same) throw incompatible(" changes contour topology, winding or export point correspondence.");
    return {std::move(ra), std::move(rb)};
}

// The lighter master becomes the default: its outlines, metrics and weight go into the font
// itself, while the heavier one enters through gvar, the axis limits and the names. All checks on
// the masters come before any table is built, and the finished font is validated before it is
// returned.
VuveZirTrueTypeArtifact variableArtifact(const VuveZirProject& input) {
    if (!input.isValid()) throw ExportError::invalidProject();
    VuveZirProject project = input;
    // Works on the copy and must come before the masters are moved out below; the caller's project
    // is not changed.
    project.captureActiveMaster();
    if (!project.masters || project.masters->size() != 2) {
        throw ExportError::incompatibleMasters(
            "Create exactly two masters with different weights. Export additional designs as static fonts.");
    }
    std::vector<VuveZirMaster> masters = std::move(*project.masters);
    // With masters, active id and glyphs gone, the project is the bare base that perMasterProject
    // expects, and copying it twice does not duplicate any drawings.
    project.masters.reset();
    project.activeMasterID.reset();
    project.glyphs.clear();
    // The order in which the project stores its masters does not matter: weights of 700 and 400
    // give 400 as lower and 700 as upper.
    std::stable_sort(masters.begin(), masters.end(),
                     [](const VuveZirMaster& a, const VuveZirMaster& b) { return a.weight < b.weight; });
    VuveZirMaster& lower = masters[0];
    VuveZirMaster& upper = masters[1];
    if (!(lower.weight < upper.weight))
        throw ExportError::incompatibleMasters("The master weights must be different.");
    // One set of vertical metrics serves the whole font, and the lower master's are later used to
    // build the glyphs of both.
    if (!(lower.metrics == upper.metrics)) {
        throw ExportError::incompatibleMasters(
            "Vertical metrics differ. Match the masters\u2019 metrics before export.");
    }
    VuveZirProject defaultProject = perMasterProject(project, lower);
    VuveZirProject upperProject = perMasterProject(project, upper);
    std::vector<MappedGlyph> defaultMappings = mappedGlyphs(defaultProject);
    std::vector<MappedGlyph> upperMappings = mappedGlyphs(upperProject);
    if (const auto missing =
            characterMissingFromOne(defaultMappings, upperMappings, lower.name, upper.name)) {
        throw ExportError::incompatibleMasters("Draw the same supported characters in both masters: " +
                                               *missing + ". Missing artwork cannot be interpolated.");
    }
    // A mapping alone does not prove a drawing, since a mapped character such as the space can
    // have no artwork.
    bool drawn = std::any_of(defaultMappings.begin(), defaultMappings.end(),
                             [](const MappedGlyph& m) { return m.glyph && m.glyph->hasArtwork(); });
    if (!drawn) throw ExportError::noDrawnCharacters();
    // Kerning is resolved over the mapped characters, so a difference in a pair with a skipped
    // character does not stop the export.
    std::set<std::string> characters;
    for (const MappedGlyph& m : defaultMappings) characters.insert(m.character);
    if (const auto pair = differingPair(resolvedKerning(defaultProject, characters),
                                        resolvedKerning(upperProject, characters), lower.name, upper.name)) {
        throw ExportError::incompatibleMasters(
            "Kerning differs between masters: " + *pair +
            ". Variable kerning is not exported; match the pairs or export "
            "static fonts.");
    }

    // Both lists start with the same control glyphs, so a glyph has the same number on both sides,
    // as gvar needs.
    std::vector<GlyphRecord> defaultGlyphs = controlGlyphs(), upperGlyphs = controlGlyphs();
    // Pairing by index relies on the earlier check that both masters map the same characters.
    for (std::size_t i = 0; i < defaultMappings.size(); ++i) {
        if (defaultMappings[i].glyph && upperMappings[i].glyph) {
            auto [a, b] =
                compatibleGlyphRecords(*defaultMappings[i].glyph, *upperMappings[i].glyph, lower.metrics);
            defaultGlyphs.push_back(std::move(a));
            upperGlyphs.push_back(std::move(b));
        } else {
            // Unless both sides have a glyph, both receive the same empty one. Its advance of 300
            // then does not vary with weight, and the glyphs that follow keep matching numbers.
            defaultGlyphs.push_back(emptyGlyph(300));
            upperGlyphs.push_back(emptyGlyph(300));
        }
    }
    auto weight0 = static_cast<std::uint16_t>(std::lround(lower.weight));
    auto weight1 = static_cast<std::uint16_t>(std::lround(upper.weight));
    FontRevision revision = fontRevision(defaultProject, weight0);

    // The revision was made from the lower master alone, so weight, name and glyph data of both
    // masters are hashed on top of it. Otherwise a change to the upper master's outlines would
    // leave the font's identity as it was.
    std::string hashed = revision.fingerprint;
    for (const auto* side : {&defaultGlyphs, &upperGlyphs}) {
        const VuveZirMaster& master = side == &defaultGlyphs ? lower : upper;
        appendBigEndian(hashed, side == &defaultGlyphs ? weight0 : weight1, 2);
        hashed += master.name;
        // The zero byte ends the name, so its last characters cannot be confused with the glyph
        // bytes that follow.
        hashed.push_back('\0');
        for (const GlyphRecord& record : *side) {
            appendBigEndian(hashed, static_cast<std::uint32_t>(record.advanceWidth), 4);
            hashed.append(record.data.begin(), record.data.end());
        }
    }
    // Replaced before the names are formed, so the family name, the PostScript name and the
    // revision handed to buildFont all rest on the same fingerprint.
    revision.fingerprint = fingerprintText(fnv1a(hashed));
    std::string familyName = uniqueFamilyName(input.name, input.id, revision.fingerprint);
    std::string postScriptName = sanitizedPostScriptName(familyName);

    std::string lowered = lower.name;
    // Lowers ASCII letters only and independently of the locale, so "Regular" and "REGULAR" both
    // match, while the bytes of other UTF-8 characters stay untouched.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
    // gvar needs both glyph lists, so these tables must be made before defaultGlyphs is moved into
    // buildFont.
    std::vector<Table> extra = {{"STAT", statTable(weight0, weight1, lowered == "regular")},
                                {"fvar", fvarTable(weight0, weight1)},
                                {"gvar", gvarTable(defaultGlyphs, upperGlyphs)}};
    FontSource source = fontSource(defaultProject, defaultMappings);
    VuveZirTrueTypeExportScope scope = exportScope(defaultProject, defaultMappings);

    VuveZirTrueTypeArtifact result;
    // Name IDs from 256 upward are free for a font's own names; here they hold the axis name and
    // the two master names. The glyph list passed on is the default master's, at whose weight the
    // font's weight class is also set.
    result.data = buildFont({.source = std::move(source),
                             .familyName = familyName,
                             .postScriptName = postScriptName,
                             .revision = std::move(revision),
                             .glyphs = std::move(defaultGlyphs),
                             .cmap = characterMap(defaultMappings),
                             .weightClass = weight0,
                             .extraTables = std::move(extra),
                             .variableStyleName = lower.name,
                             .extraNames = {{256, "Weight"}, {257, lower.name}, {258, upper.name}}});
    result.familyName = familyName;
    result.postScriptName = postScriptName;
    for (const MappedGlyph& m : defaultMappings) result.mappedCharacters.push_back(m.character);
    result.skippedCharacters = scope.skippedCharacters;
    result.warnings.push_back(
        "Kerning is the same at every weight; only compatible outlines and advance widths interpolate.");
    // omissionWarning expects a count of at least 1, so it is not called when nothing was skipped.
    if (!scope.skippedCharacters.empty()) {
        result.warnings.push_back(omissionWarning(scope.skippedCharacters.size(), true));
    }
    if (input.remixProvenance) {
        result.warnings.push_back(
            "Font embedding is marked restricted because Glyphmere does not know the source fonts\u2019 "
            "license "
            "permissions. Review both licenses before sharing or embedding this derivative font.");
    }
    result.suggestedFilename = safeFilename(postScriptName) + "-Variable.ttf";
    // Throws when the finished font is not accepted, so the caller receives an artifact only after
    // it has passed.
    validate(result);
    return result;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
