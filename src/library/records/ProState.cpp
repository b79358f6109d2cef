/*
 * Converts ProState to and from a JSON object with one member per field. Writing turns the integer
 * axis keys into decimal strings, as JSON object keys are strings, and reading turns them back
 * through axisKey, which refuses text that is not a whole integer. Reading fills a local ProState
 * and hands it over at the end, so a throw leaves the caller's state as it was.
 */
#include "library/records/ProState.hpp"

#include <cerrno>
#include <cstdlib>

#include "library/records/LibraryRecordCoding.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

namespace coding = LibraryRecordCoding;

namespace {

// A decimal integer key such as "2003265652", optionally signed; anything else is refused.
std::int64_t axisKey(const std::string& key) {
    // Skips one sign. The test on the next line then refuses "" and a lone "-", as neither has a
    // character left after start.
    size_t start = (!key.empty() && (key[0] == '+' || key[0] == '-')) ? 1 : 0;
    bool digits = key.size() > start;
    // Checked by hand because strtoll alone would take leading spaces and stop quietly at the
    // first character it can't read, as in "12x".
    for (size_t i = start; i < key.size(); ++i) digits = digits && key[i] >= '0' && key[i] <= '9';
    if (digits) {
        // strtoll sets errno on overflow but doesn't reset it on success, so an old value must be
        // cleared first. "9223372036854775808", one past the largest 64-bit value, passes the
        // digit test and is refused by errno.
        errno = 0;
        char* end = nullptr;
        long long value = std::strtoll(key.c_str(), &end, 10);
        if (errno == 0 && end == key.c_str() + key.size()) return value;
    }
    throw Error(ErrorDomain::json, "The axis identifier \"" + key + "\" is not an integer.");
}

}  // namespace

void to_json(Json& json, const ProState& state) {
    json = Json::object();
    json["familyOverrides"] = state.familyOverrides;
    json["mainPreviews"] = state.mainPreviews;
    // Each nested section starts as an object, so an empty map still writes its key with {} and
    // from_json, which asks for all six keys, finds it.
    Json tags = Json::object();
    for (const auto& [face, faceTags] : state.tags) tags[face] = coding::toJson(faceTags);
    json["tags"] = std::move(tags);
    Json axes = Json::object();
    for (const auto& [face, values] : state.axes) {
        Json faceAxes = Json::object();
        // Written in decimal, the form axisKey reads back.
        for (const auto& [axis, value] : values) faceAxes[NumberFormat::integer(axis)] = value;
        axes[face] = std::move(faceAxes);
    }
    json["axes"] = std::move(axes);
    Json features = Json::object();
    for (const auto& [face, values] : state.features) {
        Json faceFeatures = Json::object();
        for (const auto& [tag, value] : values) faceFeatures[tag] = value;
        features[face] = std::move(faceFeatures);
    }
    json["features"] = std::move(features);
    json["notes"] = state.notes;
}

void from_json(const Json& json, ProState& state) {
    coding::requireObject(json, "pro-library");
    ProState result;
    result.familyOverrides = coding::stringMap(coding::member(json, "familyOverrides"), "familyOverrides");
    result.mainPreviews = coding::stringMap(coding::member(json, "mainPreviews"), "mainPreviews");

    const Json& tags = coding::member(json, "tags");
    coding::requireObject(tags, "tags");
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        // The keys of a parsed object are distinct, so emplace has no earlier entry to run into.
        result.tags.emplace(it.key(), coding::stringSet(it.value(), "tags"));
    }

    const Json& axes = coding::member(json, "axes");
    coding::requireObject(axes, "axes");
    for (auto face = axes.begin(); face != axes.end(); ++face) {
        coding::requireObject(face.value(), "axes");
        std::map<std::int64_t, double> values;
        for (auto axis = face.value().begin(); axis != face.value().end(); ++axis) {
            // Different spellings can give the same integer, such as "5" and "+5"; assignment lets
            // the one visited later replace the earlier.
            values[axisKey(axis.key())] = coding::number(axis.value(), "axes");
        }
        result.axes.emplace(face.key(), std::move(values));
    }

    const Json& features = coding::member(json, "features");
    coding::requireObject(features, "features");
    for (auto face = features.begin(); face != features.end(); ++face) {
        coding::requireObject(face.value(), "features");
        std::map<std::string, std::int64_t> values;
        for (auto tag = face.value().begin(); tag != face.value().end(); ++tag) {
            values.emplace(tag.key(), coding::integer(tag.value(), "features"));
        }
        result.features.emplace(face.key(), std::move(values));
    }

    result.notes = coding::stringMap(coding::member(json, "notes"), "notes");
    // Reached when all sections have been read, so the caller gets either the whole new state or
    // an exception.
    state = std::move(result);
}

}  // namespace glyphmere
