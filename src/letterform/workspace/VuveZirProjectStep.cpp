/*
 * Applies one recorded project change to a project that may have changed since, as a three-way
 * merge on its JSON form. Top-level fields are merged first, then the glyph dictionary entry by
 * entry, and the result is converted back to a project.
 */
#include "letterform/workspace/VuveZirProjectStep.hpp"

#include "platform/Json.hpp"

namespace glyphmere {

namespace {

const Json& field(const Json& object, const std::string& key) {
    // Static, so the returned reference stays valid. A missing key therefore reads as null and
    // equals an explicit null.
    static const Json absent;
    auto found = object.find(key);
    return found == object.end() ? absent : *found;
}

// Writes to's value of key into result where from and to differ and current is from's.
void carry(Json& result, const Json& current, const Json& from, const Json& to, const std::string& key) {
    const Json& was = field(from, key);
    const Json& wanted = field(to, key);
    // Going from 1 to 2, a current 1 becomes 2 while a current 3 stays.
    if (was == wanted || field(current, key) != was) return;
    if (wanted.is_null())
        result.erase(key);
    else
        result[key] = wanted;
}

}  // namespace

VuveZirProject carriedChange(const VuveZirProject& current, const VuveZirProject& from,
                             const VuveZirProject& to) {
    const Json now = current, was = from, wanted = to;
    Json result = now;
    // Walking both sides reaches removed as well as added keys. A shared key is visited twice
    // without harm, since comparisons use now, not result.
    for (const Json* object : {&was, &wanted}) {
        for (auto item = object->begin(); item != object->end(); ++item) {
            if (item.key() == "glyphs") continue;
            carry(result, now, was, wanted, item.key());
        }
    }
    Json glyphs = field(now, "glyphs").is_object() ? field(now, "glyphs") : Json::object();
    for (const Json* object : {&was, &wanted}) {
        const Json& each = field(*object, "glyphs");
        if (!each.is_object()) continue;
        for (auto item = each.begin(); item != each.end(); ++item)
            carry(glyphs, field(now, "glyphs"), field(was, "glyphs"), field(wanted, "glyphs"), item.key());
    }
    result["glyphs"] = glyphs;
    return result.get<VuveZirProject>();
}

}  // namespace glyphmere
