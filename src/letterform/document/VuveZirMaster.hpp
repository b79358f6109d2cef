/*
 * Holds one weight of the design as plain values, so copying a master copies its glyphs, metrics
 * and kerning, and edits to the copy leave the source alone.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirKerningGroup.hpp"
#include "letterform/document/VuveZirKerningPair.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// A named weight with its own snapshot of the drawing, metrics and kerning.
struct VuveZirMaster {
    // A default-built master gets a fresh id, and == compares ids too.
    std::string id = makeUuid();
    std::string name;
    double weight = 400;
    VuveZirGlyphSet glyphs;
    VuveZirMetrics metrics;
    // isValid() treats absent and empty lists alike, but == tells them apart.
    std::optional<std::vector<VuveZirKerningGroup>> groups;
    std::optional<std::vector<VuveZirKerningPair>> pairs;

    bool isValid() const;
    bool operator==(const VuveZirMaster&) const = default;
};

void to_json(Json& json, const VuveZirMaster& master);
void from_json(const Json& json, VuveZirMaster& master);

}  // namespace glyphmere
