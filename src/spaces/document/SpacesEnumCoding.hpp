#pragma once
#include <string>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

// JSON coding of the Spaces enumerations by their stored names; an unknown name fails
// with a sentence naming what was expected.
namespace glyphmere::SpacesCoding {

template <class E>
E enumFromJson(const Json& json, const char* what) {
    if (!json.is_string())
        throw Error(ErrorDomain::json, std::string("A ") + what + " is not stored as a name.");
    const auto& name = json.get_ref<const std::string&>();
    if (auto value = fromRawName<E>(name)) return *value;
    throw Error(ErrorDomain::json, "\"" + name + "\" is not a known " + what + ".");
}

}  // namespace glyphmere::SpacesCoding
