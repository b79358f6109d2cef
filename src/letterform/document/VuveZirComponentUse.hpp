#pragma once
#include <string>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// A placed reference to another glyph of the same glyph set: the source's drawing box,
// scaled by scale about its origin, with its origin at (x, y) ems.
struct VuveZirComponentUse {
    std::string id = makeUuid();
    std::string source;  // the character whose glyph is drawn here
    double x = 0;
    double y = 0;
    double scale = 1;

    bool isValid() const;
    bool operator==(const VuveZirComponentUse&) const = default;
};

void to_json(Json& json, const VuveZirComponentUse& use);
void from_json(const Json& json, VuveZirComponentUse& use);

}  // namespace glyphmere
