/*
 * Feeds the Figma importer oversized variants of the carried payload and expects refusals, then
 * reads the paragraph properties that the export wrote for a Body element. Each oversized payload
 * is a changed copy with a single frame, sent to the importer as JSON text, so the carried payload
 * stays as it was. A payload without the expected frames or elements stops the group with an
 * exception. A property that is missing or has the wrong type just stays absent, and its row
 * decides what that means.
 */
#include "spaces/checks/StudioChecksFigmaBounds.hpp"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/export/FigmaLayoutImporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Returns copies, which the caller can change without touching the payload.
std::vector<Json> frameList(const Json& payload) {
    auto frames = payload.find("frames");
    if (frames == payload.end() || !frames->is_array())
        throw directFailure("The Figma layout payload has no frame list.");
    return frames->get<std::vector<Json>>();
}

// The index counts from zero but the messages count from one, so index 1 is reported as frame 2.
std::vector<Json> elementList(const std::vector<Json>& frames, std::size_t index) {
    if (frames.size() <= index || !frames[index].is_object())
        throw directFailure("The Figma layout payload has no frame " + std::to_string(index + 1) + ".");
    auto elements = frames[index].find("elements");
    if (elements == frames[index].end() || !elements->is_array())
        throw directFailure("Frame " + std::to_string(index + 1) +
                            " of the Figma layout payload has no elements.");
    return elements->get<std::vector<Json>>();
}

// The payload with only `frame`, whose elements are `elements`.
Json withOnlyFrame(Json payload, Json frame, std::vector<Json> elements) {
    // Payload and frame are taken by value, so the caller's objects are unchanged. Their other
    // members are kept, which leaves the oversized part as the difference under test.
    frame["elements"] = std::move(elements);
    payload["frames"] = Json::array({std::move(frame)});
    return payload;
}

// Whether importing the payload was refused, and the refusal's sentence.
std::pair<bool, std::string> importRefusal(const Json& payload) {
    // An Error counts as a refusal, while any other exception leaves the group. The rows also look
    // for a phrase in the description, so a refusal for another reason does not pass.
    try {
        FigmaLayoutImporter::board(payload.dump(), {});
    } catch (const Error& error) {
        return {true, error.description()};
    }
    return {false, {}};
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

const Rows<FigmaBoundValues>& figmaBoundRows() {
    using V = FigmaBoundValues;
    // Row 1247 needs all three properties present with exactly these values. Row 1248 also passes
    // when there are no feature tags, since it just rules out "kern".
    static const Rows<V> rows(
        "Figma bounds",
        {
            {1235, "Figma import must bound aggregate text before creating a board",
             [](const V& v) { return v.aggregateRefused && contains(v.aggregateError, "too much text"); }},
            {1245, "Figma import must bound untrusted layer names",
             [](const V& v) { return v.namesRefused && contains(v.namesError, "invalid name"); }},
            {1247, assertionFailed,
             [](const V& v) { return v.alignment == "RIGHT" && v.lineHeight == 32.0 && v.kerning == false; }},
            {1248, "Figma export must keep kerning out of generic feature settings",
             [](const V& v) { return !v.featureTags || !v.featureTags->count("kern"); }},
        });
    return rows;
}

void figmaBoundsGroup(Run& run) {
    const Rows<FigmaBoundValues>& rows = figmaBoundRows();
    FigmaBoundValues values;
    const Json& payload = required(run.carried().figmaPayload, "parsed Figma layout payload");
    const std::vector<Json> frames = frameList(payload);

    {
        const std::vector<Json> elements = elementList(frames, 0);
        const Json* text = firstTextObject(elements);
        if (!text) throw directFailure("The first frame of the Figma layout payload has no text element.");
        // The text element is copied before it is enlarged, so its other members remain those of a
        // real export.
        Json large = *text;
        large["text"] = std::string(200'000, 'A');
        // 26 copies of 200'000 characters make 5,200,000 in one frame. The load is spread over
        // many layers so that the sum has to be bounded, not just the single text.
        std::tie(values.aggregateRefused, values.aggregateError) =
            importRefusal(withOnlyFrame(payload, frames[0], std::vector<Json>(26, large)));
        rows.check(1235, values);
    }
    {
        std::vector<Json> elements = elementList(frames, 0);
        // Setting a member by key on a JSON string, number or array throws the library's own
        // error, so the shape is tested first to give a clear message.
        if (elements.empty() || !elements[0].is_object())
            throw directFailure("The first frame of the Figma layout payload has no first element.");
        // The 257 characters go into "section", and the importer must refuse them as an invalid
        // name.
        elements[0]["section"] = std::string(257, 'x');
        std::tie(values.namesRefused, values.namesError) =
            importRefusal(withOnlyFrame(payload, frames[0], std::move(elements)));
        rows.check(1245, values);
    }

    const std::vector<Json> second = elementList(frames, 1);
    // The pointer leads into the list above, which therefore has to stay alive to the end of the
    // function.
    const Json* body = firstObject(second, TypeRole::body);
    if (!body) throw directFailure("The second frame of the Figma layout payload has no Body element.");
    auto field = [&](const char* key) -> const Json* {
        auto found = body->find(key);
        return found == body->end() ? nullptr : &*found;
    };
    // The type is tested before the value is read, because get throws on a mismatch. A line height
    // written as a string thus fails row 1247 instead of ending the group.
    if (const Json* alignment = field("alignment"); alignment && alignment->is_string())
        values.alignment = alignment->get<std::string>();
    if (const Json* lineHeight = field("lineHeight"); lineHeight && lineHeight->is_number())
        values.lineHeight = lineHeight->get<double>();
    if (const Json* kerning = field("kerning"); kerning && kerning->is_boolean())
        values.kerning = kerning->get<bool>();
    rows.check(1247, values);

    // One value that is not an integer leaves the whole set absent. An empty object passes the
    // test and gives an empty set.
    if (const Json* features = field("features");
        features && features->is_object() &&
        std::all_of(features->begin(), features->end(),
                    [](const Json& v) { return v.is_number_integer(); })) {
        std::set<std::string> tags;
        for (auto it = features->begin(); it != features->end(); ++it) tags.insert(it.key());
        values.featureTags = std::move(tags);
    }
    rows.check(1248, values);
}

}  // namespace glyphmere::StudioChecks
