#pragma once
#include <string>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// A kerning value in thousandths of an em between two sides; a side is a character with
// a glyph or a group reference ("@" + the group's upper-case id).
struct VuveZirKerningPair {
    std::string id = makeUuid();
    std::string left;
    std::string right;
    double value = 0;

    bool isValid() const;
    bool operator==(const VuveZirKerningPair&) const = default;
};

void to_json(Json& json, const VuveZirKerningPair& pair);
void from_json(const Json& json, VuveZirKerningPair& pair);

// One expanded kerning pair between two characters; value is never 0 in an expansion.
struct VuveZirResolvedKern {
    std::string left;
    std::string right;
    int value = 0;
    bool operator==(const VuveZirResolvedKern&) const = default;
};

}  // namespace glyphmere
