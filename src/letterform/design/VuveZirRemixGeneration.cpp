/*
 * Builds the remixed project: generate() checks its arguments, opens and scales both faces, blends
 * the metrics and makes one glyph per usable character. makeGlyph() chooses or mixes contours,
 * sends them through styled() and only then measures the bearings, because styling moves the ink.
 * Alternation depends only on the character and the amount, and stroke identifiers are hashes of
 * the character and recipe, so repeated runs agree on both.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "letterform/design/VuveZirRemix.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::VuveZirRemixEngine {
namespace {

// A polygon corner with the three optional fields left empty.
VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

// The first Unicode scalar of a UTF-8 text; 0 for an empty one.
char32_t firstScalar(const std::string& text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) {
        // Bytes past the end read as 0, so a truncated sequence still gives a value without
        // reading outside the text.
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) return ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
    if ((lead & 0xF0) == 0xE0) return ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
}

// The flag marks a glyph whose sources could not be mixed and which shows one source's shape
// instead; generate() lists those as preserved.
struct MadeGlyph {
    VuveZirGlyph glyph;
    bool kept = false;
};

// At least one of the two outlines must be present; generate() skips the character otherwise. A
// missing outline is replaced by the other one, so both names below refer to real contours.
MadeGlyph makeGlyph(const std::string& character, const std::optional<Outline>& primary,
                    const std::optional<Outline>& secondary, const VuveZirRemixRecipe& recipe) {
    const Outline& a = primary ? *primary : *secondary;
    const Outline& b = secondary ? *secondary : *primary;
    const double t = recipe.blendAmount;
    bool kept = false;
    std::vector<Polygon> contours;
    double advance = 0;
    if (t <= 0) {
        contours = a.contours;
        advance = a.advance;
    } else if (t >= 1) {
        contours = b.contours;
        // This also catches a character that only one face has: both names then refer to the same
        // outline, which is used unmixed at any amount and in any mode.
        advance = b.advance;
    } else if (a.contours == b.contours) {
        contours = a.contours;
        advance = a.advance;
    } else if (recipe.mode == VuveZirRemixMode::alternate) {
        const bool useB = alternateUsesB(character, t);
        contours = useB ? b.contours : a.contours;
        advance = useB ? b.advance : a.advance;
    } else {
        // Advances of 0.5 and 0.6 at an amount of 0.25 give 0.525. The blend holds for the
        // fallback below as well.
        advance = a.advance + (b.advance - a.advance) * t;
        if (std::optional<std::vector<Polygon>> mixed = mixedContours(a.contours, b.contours, recipe)) {
            contours = std::move(*mixed);
        } else {
            // One source's shape in the box between both sources' ink boxes.
            kept = true;
            const InkBounds boxA(a.contours), boxB(b.contours);
            // At exactly 0.5 the shape comes from B.
            const std::vector<Polygon>& source = t < 0.5 ? a.contours : b.contours;
            const InkBounds boxS(source);
            // The box is interpolated edge by edge: ink widths of 0.4 and 0.6 at an amount of 0.25
            // give 0.45. The source is then stretched to fill that box, so spacing and size still
            // follow the blend. InkBounds never has a zero side, which keeps the divisions below
            // finite.
            const double minX = boxA.minX + t * (boxB.minX - boxA.minX);
            const double minY = boxA.minY + t * (boxB.minY - boxA.minY);
            const double width = boxA.width + t * (boxB.width - boxA.width);
            const double height = boxA.height + t * (boxB.height - boxA.height);
            for (const Polygon& polygon : source) {
                Polygon placed;
                placed.reserve(polygon.size());
                for (const VuveZirPoint& p : polygon)
                    placed.push_back(plain(minX + width * (p.x - boxS.minX) / boxS.width,
                                           minY + height * (p.y - boxS.minY) / boxS.height));
                contours.push_back(std::move(placed));
            }
        }
    }
    contours = styled(contours, recipe.preset);

    double minX = std::numeric_limits<double>::infinity(), maxX = -std::numeric_limits<double>::infinity();
    for (const Polygon& polygon : contours) {
        for (const VuveZirPoint& p : polygon) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    }
    // Without points both limits are still infinite; they become 0 so that the bearings and width
    // stay finite.
    if (!std::isfinite(minX)) minX = maxX = 0;
    // The floor avoids a division by zero. Ink only 0.01 wide then fills x from 0 to 0.5 rather
    // than the whole range.
    const double width = std::max(maxX - minX, 0.02);
    std::vector<std::vector<VuveZirPoint>> normalised;
    normalised.reserve(contours.size());
    for (const Polygon& polygon : contours) {
        std::vector<VuveZirPoint> points;
        points.reserve(polygon.size());
        // Only x is made relative to the ink; y stays in box proportions. The clamps catch points
        // that mixing or styling pushed past the limits.
        for (const VuveZirPoint& p : polygon)
            points.push_back(
                plain(std::clamp((p.x - minX) / width, 0.0, 1.0), std::clamp(p.y, 0.002, 0.998)));
        normalised.push_back(std::move(points));
    }
    VuveZirStroke stroke;
    stroke.id = strokeIdentifier(character, recipe);
    stroke.contours = std::move(normalised);
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = {std::move(stroke)};
    glyph.leftSideBearing = std::clamp(minX, 0.015, 0.4);
    // styled() multiplies x by the preset's factor, so the advance takes it too before the ink's
    // right edge is subtracted. With a factor of 1, an advance of 0.6 and ink ending at 0.52, the
    // bearing is 0.08.
    glyph.rightSideBearing = std::clamp(advance * widthFactor(recipe.preset) - maxX, 0.015, 0.4);
    // Multiplying a stored x by this width and adding minX gives back the box position, as long as
    // the ink is no wider than 3.
    glyph.contourDesignWidth = std::min(width, 3.0);
    return {std::move(glyph), kept};
}

// Accepts 1 to 2,000 entries. Duplicates are found by comparing bytes, so composed and decomposed
// forms of one letter count as different.
bool charactersAreValid(const std::vector<std::string>& characters) {
    if (characters.empty() || characters.size() > 2000) return false;
    std::set<std::string> seen;
    for (const std::string& character : characters) {
        if (!VuveZirText::isOneCharacter(character) || !seen.insert(character).second) return false;
    }
    return true;
}

}  // namespace

// 64-bit FNV-1a: the exclusive or comes before the multiplication, and overflow wraps modulo 2^64
// by the rules of unsigned arithmetic. The unsigned loop variable keeps UTF-8 bytes from being
// sign-extended.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char byte : bytes) {
        h ^= byte;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// std::to_chars writes the shortest digits that read back as the same number, with a point in any
// locale: 0.5 gives "0.5" and 1 gives "1.0". The text is hashed, so a change of format would
// change the stroke identifiers.
std::string amountKey(double amount) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// The same character and recipe give the same identifier in every run. Changing the order, the
// separators or the suffix of the key gives all strokes new identifiers.
std::string strokeIdentifier(const std::string& character, const VuveZirRemixRecipe& recipe) {
    const std::string key = character + "|" + recipe.primaryPostScriptName + "|" +
                            recipe.secondaryPostScriptName + "|" + amountKey(recipe.blendAmount) + "|" +
                            std::string(rawName(recipe.mode)) + "|" + std::string(rawName(recipe.preset)) +
                            "|silhouettes-v3";
    const std::uint64_t h1 = fnv1a(key, 0xcbf29ce484222325ULL);
    const std::uint64_t h2 = fnv1a(key, 0x84222325cbf29ce4ULL);
    // 32 hexadecimal digits, 4 hyphens and the closing null. The two hashes fill all 128 bits,
    // with none reserved for a UUID version.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%04X%08X", static_cast<unsigned>(h1 >> 32),
                  static_cast<unsigned>((h1 >> 16) & 0xFFFF), static_cast<unsigned>(h1 & 0xFFFF),
                  static_cast<unsigned>(h2 >> 48), static_cast<unsigned>((h2 >> 32) & 0xFFFF),
                  static_cast<unsigned>(h2 & 0xFFFFFFFF));
    return text;
}

// Contours are thinned first, then rounded or thickened, then widened and slanted. The clean
// preset stops after thinning.
std::vector<Polygon> styled(const std::vector<Polygon>& contours, VuveZirStarterPreset preset,
                            double baseline) {
    const double factor = widthFactor(preset);
    const double slant = preset == VuveZirStarterPreset::kinetic ? 0.15 : 0;
    std::vector<Polygon> result;
    result.reserve(contours.size());
    for (const Polygon& contour : contours) {
        // Thinning comes first so that the soft preset rounds real corners rather than the many
        // small steps of a flattened curve.
        Polygon points = simplified(contour, 0.00035);
        const std::size_t n = points.size();
        if (preset == VuveZirStarterPreset::soft && n > 0) {
            Polygon rounded;
            rounded.reserve(n * 5);
            for (std::size_t i = 0; i < n; ++i) {
                const VuveZirPoint& p = points[i];
                const VuveZirPoint& q = points[(i + n - 1) % n];
                const VuveZirPoint& r = points[(i + 1) % n];
                // The fraction of an edge to cut off at a corner: 0.005 in length, but at most
                // 40%. An edge of 0.1 gives 0.05, and one of 0.01 would give 0.5 and is held to
                // 0.4. Staying under half keeps the cuts at both ends of an edge from meeting.
                auto inset = [](double length) {
                    return length <= 1e-6 ? 0.4 : std::min(0.005 / length, 0.4);
                };
                const double kQ = inset(std::hypot(q.x - p.x, q.y - p.y));
                const double kR = inset(std::hypot(r.x - p.x, r.y - p.y));
                const double ax = p.x + (q.x - p.x) * kQ, ay = p.y + (q.y - p.y) * kQ;
                const double bx = p.x + (r.x - p.x) * kR, by = p.y + (r.y - p.y) * kR;
                // Five points on the quadratic curve from a to b with the old corner as its
                // control point. At 0.5 the point is a quarter of a, half of p and a quarter of b.
                for (double u : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                    const double m1x = ax + u * (p.x - ax), m1y = ay + u * (p.y - ay);
                    const double m2x = p.x + u * (bx - p.x), m2y = p.y + u * (by - p.y);
                    rounded.push_back(plain(m1x + u * (m2x - m1x), m1y + u * (m2y - m1y)));
                }
            }
            points = std::move(rounded);
        } else if (preset == VuveZirStarterPreset::poster && n > 0) {
            Polygon thickened;
            thickened.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                const VuveZirPoint& p = points[i];
                const VuveZirPoint& q = points[(i + n - 1) % n];
                const VuveZirPoint& r = points[(i + 1) % n];
                const double dx = r.x - q.x, dy = r.y - q.y;
                const double length = std::max(std::hypot(dx, dy), 1e-6);
                // Moves the point 0.006 to the left of the direction from its previous to its next
                // neighbour. Outer contours run clockwise, so left is outward and they grow; holes
                // run the other way and shrink. Both thicken the strokes, which depends on the
                // orientation that flattened() sets up.
                thickened.push_back(plain(p.x - 0.006 * dy / length, p.y + 0.006 * dx / length));
            }
            points = std::move(thickened);
        }
        if (preset != VuveZirStarterPreset::clean) {
            // The slant is measured from the baseline, so points on it do not shift. With the
            // baseline at 0.24, a kinetic point at y 0.64 moves right by 0.4 × 0.15 = 0.06, and
            // points below the baseline move left.
            for (VuveZirPoint& p : points) p.x = p.x * factor + (p.y - baseline) * slant;
        }
        result.push_back(std::move(points));
    }
    return result;
}

bool alternateUsesB(const std::string& character, double amount) {
    const auto& starter = VuveZirProject::starterCharacters();
    const auto found = std::find(starter.begin(), starter.end(), character);
    // The position comes from the starter list, not from the requested characters, so a
    // character's source does not change with the rest of the request.
    const double i = found != starter.end() ? static_cast<double>(found - starter.begin())
                                            : static_cast<double>(firstScalar(character));
    const double a = std::isnan(amount) ? 0 : std::clamp(amount, 0.0, 1.0);
    // B gets a character when the running total passes a whole number, which spreads its share
    // evenly. An amount of 0.25 gives B the positions 3, 7, 11 and so on; 0 gives it none and 1
    // gives it all.
    return std::floor(a * i) < std::floor(a * (i + 1));
}

VuveZirRemixResult generate(const VuveZirRemixRecipe& recipe, const std::string& projectName,
                            const std::vector<std::string>& characters,
                            const std::optional<std::string>& projectID) {
    using Case = RemixError::Case;
    // The arguments are checked before a font is opened, so a bad request fails without touching
    // the faces.
    if (!recipe.isValid()) throw RemixError(Case::invalidRecipe);
    const std::string name = VuveZirText::trimmed(projectName);
    if (name.empty() || VuveZirText::characterCount(name) > 200) throw RemixError(Case::invalidProjectName);
    if (!charactersAreValid(characters)) throw RemixError(Case::invalidCharacters);
    const std::unique_ptr<RemixFace> faceA = RemixFace::open(recipe.primaryPostScriptName);
    const std::unique_ptr<RemixFace> faceB = RemixFace::open(recipe.secondaryPostScriptName);
    const double t = recipe.blendAmount;
    // Only real mixing needs matching alphabets; alternation and the amounts 0 and 1 take whole
    // glyphs. Two faces that both draw capitals for lowercase pass.
    if (recipe.mode != VuveZirRemixMode::alternate && t > 0 && t < 1 &&
        hasCapitalOnlyLowercase(*faceA) != hasCapitalOnlyLowercase(*faceB))
        throw RemixError(Case::incompatibleLetterforms);

    const double sA = faceScale(*faceA), sB = faceScale(*faceB);
    const double capA = sA * faceA->capHeight(), capB = sB * faceB->capHeight();
    const double xA = sA * faceA->xHeight(), xB = sB * faceB->xHeight();
    const double capHeight = capA + t * (capB - capA) + remixBaseline;
    // Raised to at least 0.29, then held 0.05 below the capitals, and the second limit wins. A
    // face pair without any x-height would give 0.24 and is raised to 0.29.
    const double xHeight = std::min(std::max(xA + t * (xB - xA) + remixBaseline, 0.29), capHeight - 0.05);

    VuveZirProject project = VuveZirProject::make(projectID ? *projectID : makeUuid(), name, characters);
    project.metrics.baseline = remixBaseline;
    project.metrics.xHeight = xHeight;
    project.metrics.capHeight = capHeight;
    VuveZirRemixProvenance provenance;
    provenance.sourcePostScriptNames = {faceA->postScriptName(), faceB->postScriptName()};
    provenance.blendAmount = recipe.blendAmount;
    provenance.mode = recipe.mode;
    provenance.preset = recipe.preset;

    std::vector<std::string> skipped, preserved, sourceB;
    for (const std::string& character : characters) {
        const std::optional<Outline> a = outlineOf(*faceA, character, sA);
        const std::optional<Outline> b = outlineOf(*faceB, character, sB);
        // At 0 or 1 the chosen face must have the character itself. Without this test makeGlyph()
        // would quietly fill the gap from the other face.
        if ((!a && !b) || (t <= 0 && !a) || (t >= 1 && !b)) {
            skipped.push_back(character);
            continue;
        }
        MadeGlyph made = makeGlyph(character, a, b, recipe);
        // A glyph the document would refuse (too many contours or points) stays empty and
        // counts as unsupported, so the rest of the remix still loads.
        if (!made.glyph.isValid()) {
            skipped.push_back(character);
            continue;
        }
        if (made.kept) preserved.push_back(character);
        // Lists what B really drew: alternation may give a character to B, but when B lacks it A's
        // glyph is used and it is not listed.
        if (recipe.mode == VuveZirRemixMode::alternate && b && (!a || alternateUsesB(character, t)))
            sourceB.push_back(character);
        project.glyphs[character] = std::move(made.glyph);
    }
    if (!preserved.empty()) provenance.preservedCharacters = preserved;
    // Set in alternate mode even when empty, which tells "none from B" apart from a recipe of
    // another mode. The preserved list is set only when it has entries.
    if (recipe.mode == VuveZirRemixMode::alternate) provenance.sourceBCharacters = sourceB;
    project.remixProvenance = provenance;

    // Comes before the general check so that a remix without a single drawn glyph gets its own
    // message.
    if (project.completedCount() < 1) throw RemixError(Case::noSupportedCharacters);
    if (!project.isValid()) throw RemixError(Case::invalidCharacters);
    // The project already holds its own copies of the provenance and the preserved list, so the
    // locals can be moved out here.
    return VuveZirRemixResult{std::move(project), std::move(provenance), std::move(skipped),
                              std::move(preserved)};
}

}  // namespace glyphmere::VuveZirRemixEngine
