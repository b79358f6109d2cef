/*
 * Checks how a text style that stores kerning as an OpenType feature behaves when decoded,
 * exported, rendered and edited, and separately how list markers are added to and removed from
 * plain text. The style group alters one style object in stages and checks after each, so every
 * stage depends on the edits before it. Its last rows use Direction B from the run's carried
 * values, which must be set beforehand. The list group works on fixed strings and takes nothing
 * from the run.
 */
#include "spaces/checks/StudioChecksLegacyStyles.hpp"

#include <vector>

#include "platform/Color.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/document/TypeStyle.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"
#include "spaces/inspector/StudioListFormat.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Has no alignment, line height or kerning member. Row 759 expects the first two to decode as
// unset, and row 762 the kerning switch.
constexpr const char* legacyJson =
    R"({"fontName":"Helvetica","size":18,"leading":1.35,"tracking":0,"axes":{},"features":{},"text":"Legacy document"})";

// A missing tag does not count as 0, so asking for "kern" with 0 demands an explicit entry.
bool holds(const FeatureMap& features, const char* tag, std::int64_t value) {
    auto it = features.find(tag);
    return it != features.end() && it->second == value;
}

// An object whose every member is an integer.
bool isIntegerObject(const Json& json) {
    // Null and arrays are refused, while an empty object passes because it has no member to fail.
    if (!json.is_object()) return false;
    for (const auto& item : json.items())
        if (!item.value().is_number_integer()) return false;
    return true;
}

const Color black{0, 0, 0, 1};

// A list of JSON objects under key, or a direct failure.
std::vector<Json> objectList(const Json& object, const char* key, const std::string& failure) {
    // The key is tested before it is indexed, since indexing a constant JSON object with a missing
    // key is not allowed.
    if (!object.is_object() || !object.contains(key) || !object[key].is_array()) throw directFailure(failure);
    std::vector<Json> list;
    for (const Json& item : object[key]) {
        // One entry that is not an object fails the whole list; skipping it would shift the
        // positions callers use.
        if (!item.is_object()) throw directFailure(failure);
        list.push_back(item);
    }
    return list;
}

// Empty covers two cases: no attributes at that index, or attributes without a kern value. Row 767
// therefore also looks at a separate flag for the attributes.
std::optional<double> kernAt(const AttributedText& text, std::size_t index) {
    const TextAttributes* attributes = text.attributesAt(index);
    return attributes ? attributes->kern : std::nullopt;
}

}  // namespace

const Rows<LegacyStyleValues>& legacyStyleRows() {
    using V = LegacyStyleValues;
    static const Rows<V> rows(
        "legacy style and kerning",
        {
            {759, "Legacy typography failed to decode",
             [](const V& v) { return !v.decodedAlignment && !v.decodedLineHeight; }},
            {762, "Legacy OpenType kerning must remain effective",
             [](const V& v) {
                 // The first test asks that the switch is unset, not that it is off. With no
                 // switch the "kern" feature decides, so 0 means kerning is off. The map is
                 // compared whole, so an added or lost feature fails too.
                 return !v.kerningSwitch && !v.effectiveKerning &&
                        v.canonicalFeatures == FeatureMap{{"kern", 0}, {"liga", 1}};
             }},
            {763, "Legacy kerning must export without contradictory settings",
             [](const V& v) { return holds(v.handoffFeatures, "kern", 0); }},
            {765, "Legacy kerning must survive JSON round-trip",
             [](const V& v) {
                 return !v.roundTripEffectiveKerning && holds(v.roundTripFeatures, "kern", 0);
             }},
            {767, "Legacy disabled kerning must render as disabled",
             [](const V& v) { return v.renderedHasAttributes && v.renderedKern && *v.renderedKern == 0; }},
            {775, "Figma export must canonicalize legacy kerning",
             [](const V& v) {
                 // Kerning must be a real Boolean false; a missing or null member does not pass.
                 // Features {"liga": 1} would pass beside it, while {"kern": 0, "liga": 1} would
                 // state kerning twice and fail.
                 bool off = v.figmaKerning.is_boolean() && !v.figmaKerning.get<bool>();
                 return off && (!isIntegerObject(v.figmaFeatures) || !v.figmaFeatures.contains("kern"));
             }},
            {777, "Legacy enabled kerning must remain enabled",
             [](const V& v) { return v.enabledEffectiveKerning; }},
            {780, "Explicit kerning must override a stale legacy feature",
             [](const V& v) {
                 // The switch is on while the stored feature says 0, so the canonical map must
                 // report 1.
                 return v.overrideEffectiveKerning && holds(v.overrideCanonicalFeatures, "kern", 1);
             }},
            {782, "Changing kerning must remove the legacy duplicate feature",
             [](const V& v) {
                 // An unset switch is not equal to false, so setKerning must leave an explicit
                 // value and also drop the "kern" entry.
                 return v.switchAfterSet == false && !v.featuresAfterSet.count("kern") &&
                        !v.effectiveAfterSet;
             }},
            {784, assertionFailed, [](const V& v) { return v.styledString == "ONE TWO\nTHREE"; }},
            {786, assertionFailed,
             [](const V& v) {
                 // These values, like the capitals in row 784, come from Direction B's body style,
                 // so changing that style where it is set up means changing these rows.
                 const std::optional<ParagraphStyle>& p = v.styledParagraph;
                 return p && p->alignment == TextAlignmentOption::right && p->minimumLineHeight == 32.0 &&
                        p->paragraphSpacing == 12 && p->firstLineHeadIndent == 20;
             }},
            {787, assertionFailed, [](const V& v) { return v.spaceKern && *v.spaceKern == 3; }},
        });
    return rows;
}

void legacyStyleGroup(Run& run) {
    const Rows<LegacyStyleValues>& rows = legacyStyleRows();
    const TypeDirection& directionB = required(run.carried().directionB, "Direction B");
    LegacyStyleValues values;

    TypeStyle legacy = JsonCoding::parse(legacyJson, "the legacy text style").get<TypeStyle>();
    values.decodedAlignment = legacy.alignment;
    values.decodedLineHeight = legacy.lineHeight;
    rows.check(759, values);

    // Replaces the whole feature map and leaves the kerning switch unset, the state that the rows
    // up to 775 work from.
    legacy.features = {{"kern", 0}, {"liga", 1}};
    values.kerningSwitch = legacy.kerning;
    values.effectiveKerning = legacy.effectiveKerning();
    values.canonicalFeatures = legacy.canonicalFeatures();
    rows.check(762, values);
    values.handoffFeatures = DeveloperHandoff::features(legacy);
    rows.check(763, values);

    // Goes through JSON text and back, so what is tested is the written form and not the object in
    // memory.
    TypeStyle roundTripped =
        JsonCoding::parse(Json(legacy).dump(), "the round-tripped legacy text style").get<TypeStyle>();
    values.roundTripEffectiveKerning = roundTripped.effectiveKerning();
    values.roundTripFeatures = roundTripped.features;
    rows.check(765, values);

    // "AV" is a classic kerning pair. Row 767 wants an explicit kern of 0 on its first letter,
    // because a missing value would leave the font's own kerning in force.
    AttributedText rendering = legacy.attributed(std::string("AV"), black);
    values.renderedHasAttributes = rendering.attributesAt(0) != nullptr;
    values.renderedKern = kernAt(rendering, 0);
    rows.check(767, values);

    TypeDirection legacyCanvas = TypeDirection::make();
    legacyCanvas.styles[rawName(TypeRole::body)] = legacy;
    TypeBoard legacyBoard = TypeBoard::make();
    // With a single canvas on the board, the first exported frame is the one holding the legacy
    // style. The selection is then set to that canvas, so it names one the board contains.
    legacyBoard.directions = {legacyCanvas};
    legacyBoard.selectedDirection = legacyCanvas.id;
    {
        const std::string failure = "The Figma payload of the legacy typeboard has no Body text element.";
        Json payload = FigmaLayoutExporter::payload(legacyBoard);
        std::vector<Json> frames = objectList(payload, "frames", failure);
        if (frames.empty()) throw directFailure(failure);
        std::vector<Json> elements = objectList(frames[0], "elements", failure);
        // The pointer leads into the local list of elements, so the values needed are copied out
        // before this block ends.
        const Json* body = firstObject(elements, TypeRole::body);
        if (!body) throw directFailure(failure);
        // A missing member reads as null and not as an error, which lets row 775 report the
        // failure.
        values.figmaKerning = body->value("kerning", Json());
        values.figmaFeatures = body->value("features", Json());
    }
    rows.check(775, values);

    // Only the feature changes, from 0 to 1; the switch is still unset, so the effective value
    // must follow the feature.
    legacy.features["kern"] = 1;
    values.enabledEffectiveKerning = legacy.effectiveKerning();
    rows.check(777, values);

    // Feature and switch now disagree, 0 against on, and row 780 requires the switch to win.
    legacy.features["kern"] = 0;
    legacy.kerning = true;
    values.overrideEffectiveKerning = legacy.effectiveKerning();
    values.overrideCanonicalFeatures = legacy.canonicalFeatures();
    rows.check(780, values);

    // Starts from switch on and "kern" 0, so the call has to change the switch and erase the
    // feature entry to satisfy row 782.
    legacy.setKerning(false);
    values.switchAfterSet = legacy.kerning;
    values.featuresAfterSet = legacy.features;
    values.effectiveAfterSet = legacy.effectiveKerning();
    rows.check(782, values);

    AttributedText styled = directionB.style(TypeRole::body).attributed(std::string("One Two\nThree"), black);
    values.styledString = styled.string();
    rows.check(784, values);
    const TextAttributes* first = styled.attributesAt(0);
    // Without a paragraph style there is nothing for row 786 to compare, so this ends with a
    // message that says what is missing.
    if (!first || !first->paragraph)
        throw directFailure("Direction B's styled Body text has no paragraph style.");
    values.styledParagraph = first->paragraph;
    rows.check(786, values);
    // Index 3 is the space after "One", at positions 0 to 2. Capitalising these letters does not
    // change the length, so the position also holds in the rendered text.
    values.spaceKern = kernAt(styled, 3);
    rows.check(787, values);
}

const Rows<ListFormatValues>& listFormatRows() {
    using V = ListFormatValues;
    static const Rows<V> rows(
        "list formatting",
        {
            {789, "Bullet formatting lost paragraph boundaries",
             [](const V& v) { return v.bulleted == "\u2022 One\n\u2022 Two\n\n\u2022 Three"; }},
            {790, "Numbered lists did not restart after an empty paragraph",
             [](const V& v) { return v.numbered == "1. One\n2. Two\n\n1. Three"; }},
            {791, "List removal damaged content or indentation",
             [](const V& v) { return v.unmarked == "  Caf\u00E9 \U0001F44B\n  Second\n- hyphen"; }},
            {793, "Repeated list formatting duplicated markers",
             [](const V& v) { return v.twice == v.once; }},
        });
    return rows;
}

// The run is unnamed because nothing here reads it; the group has no effect on values carried
// between groups.
void listFormatGroup(Run&) {
    const Rows<ListFormatValues>& rows = listFormatRows();
    ListFormatValues values;
    // The empty line must stay empty: it separates paragraphs and gets no bullet.
    values.bulleted = ListFormat::applying(StudioListFormat::bullets, "One\nTwo\n\nThree");
    rows.check(789, values);
    // The input already has bullets, so this also shows that a new marker replaces the old one.
    // Counting gives 1 and 2, then starts again at 1 after the empty line.
    values.numbered =
        ListFormat::applying(StudioListFormat::numbered, "\u2022 One\n\u2022 Two\n\n\u2022 Three");
    rows.check(790, values);
    // Both marker kinds go while the two leading spaces stay, so "  1. Café" becomes "  Café". The
    // hyphen line must come through unchanged, since a hyphen is not treated as a list marker.
    values.unmarked =
        ListFormat::applying(StudioListFormat::none, "  1. Caf\u00E9 \U0001F44B\n  \u2022 Second\n- hyphen");
    rows.check(791, values);
    values.once = ListFormat::applying(StudioListFormat::bullets, "First\nSecond");
    // Feeds the first result back in. Row 793 compares the two passes with each other, so a second
    // bullet in front of the first would show up as a difference.
    values.twice = ListFormat::applying(StudioListFormat::bullets, values.once);
    rows.check(793, values);
}

}  // namespace glyphmere::StudioChecks
