/*
 * Checks how colour texts are parsed, how contrast and line length are measured, and that a canvas
 * keeps its background colour. One set of values is filled in turn, with a row checked after each
 * step. Nothing is taken from or left in the run, so the group does not depend on the others.
 */
#include "spaces/checks/StudioChecksColour.hpp"

#include <cmath>

#include "platform/Color.hpp"
#include "platform/Json.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/SpacesProofing.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/inspector/StudioHexColor.hpp"

namespace glyphmere::StudioChecks {

namespace {
// A missing value fails, and the difference must be strictly smaller than the tolerance.
bool nearValue(const std::optional<double>& value, double expected, double tolerance) {
    return value && std::fabs(*value - expected) < tolerance;
}
}  // namespace

// Texts the parser must refuse. Five have a wrong number of digits (0, 0, 2, 4 and 8), "#12FG56"
// has the right length but contains a G, and "##123456" has a second hash.
const std::vector<std::string>& refusedHexTexts() {
    static const std::vector<std::string> texts = {"",          "#",       "#12",     "#1234",
                                                   "#11223344", "#12FG56", "##123456"};
    return texts;
}

const Rows<ColourValues>& colourRows() {
    using V = ColourValues;
    static const Rows<V> rows(
        "colour",
        {
            {212, "Pasted hex colors must normalize before saving",
             [](const V& v) { return v.pasted == "4F6B91"; }},
            {213, "Short CSS hex colors must expand to saved RGB values",
             [](const V& v) { return v.shortForm == "AABBCC"; }},
            {214, "Hex colors without # must be accepted",
             [](const V& v) { return v.withoutHash == "4F6B91"; }},
            {215, "Color picker channels must round-trip to the same hex value",
             [](const V& v) { return v.pickerHex == "4F6B91"; }},
            {217, "Invalid hex drafts must not be saved: ", [](const V& v) { return !v.draftParsed; },
             [](const V& v) { return v.draft; }},
            {219, assertionFailed, [](const V& v) { return nearValue(v.blackOnWhite, 21, 0.001); }},
            {220, assertionFailed, [](const V& v) { return nearValue(v.greyOnWhite, 4.478, 0.01); }},
            {221, assertionFailed, [](const V& v) { return !v.badOnWhite; }},
            {222, assertionFailed, [](const V& v) { return v.longestLine == 13; }},
            {224, "New Spaces canvases must start with a neutral white background",
             [](const V& v) { return v.newPaper == "FFFFFF" && v.newPlanPaper == "FFFFFF"; }},
            {228, "Existing canvas background colors must survive loading and rendering",
             [](const V& v) { return v.decodedPaper == "F5F2EA" && v.decodedPlanPaper == "F5F2EA"; }},
        });
    return rows;
}

void colourGroup(Run&) {
    const Rows<ColourValues>& rows = colourRows();
    ColourValues values;

    // Combines surrounding spaces, a line break, a hash and small letters in one paste.
    values.pasted = StudioHexColor::parse(" #4f6b91 \n");
    rows.check(212, values);
    // Each digit is doubled: a gives AA, B gives BB, c gives CC.
    values.shortForm = StudioHexColor::parse("#aBc");
    rows.check(213, values);
    values.withoutHash = StudioHexColor::parse("4F6B91");
    rows.check(214, values);
    values.pickerHex = Color::fromHex("4F6B91").rgbHex();
    rows.check(215, values);
    for (const std::string& text : refusedHexTexts()) {
        // Recorded before the check so that a failure message names the text that was wrongly
        // accepted.
        values.draft = text;
        values.draftParsed = StudioHexColor::parse(text);
        rows.check(217, values);
    }

    // The largest possible contrast: (1 + 0.05) / (0 + 0.05) = 21.
    values.blackOnWhite = SpacesProofing::contrastRatio("000000", "FFFFFF");
    rows.check(219, values);
    values.greyOnWhite = SpacesProofing::contrastRatio("777777", "FFFFFF");
    rows.check(220, values);
    // These three letters are all hex digits, so the row also demands that the short form, which
    // StudioHexColor expands, gives no ratio here.
    values.badOnWhite = SpacesProofing::contrastRatio("bad", "FFFFFF");
    rows.check(221, values);
    // The lines have 5 and 13 characters, and the break is not counted.
    values.longestLine = SpacesProofing::longestLine("Short\nA longer line");
    rows.check(222, values);

    const TypeDirection white = TypeDirection::make();
    values.newPaper = white.paper;
    values.newPlanPaper = CanvasPlan(white).paper.rgbHex();
    rows.check(224, values);

    TypeDirection warm = white;
    // Differs from the white default, so a colour lost on the way through JSON would show.
    warm.paper = "F5F2EA";
    const TypeDirection decoded = Json::parse(Json(warm).dump()).get<TypeDirection>();
    values.decodedPaper = decoded.paper;
    values.decodedPlanPaper = CanvasPlan(decoded).paper.rgbHex();
    rows.check(228, values);
}

}  // namespace glyphmere::StudioChecks
