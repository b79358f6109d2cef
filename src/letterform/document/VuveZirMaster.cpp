/*
 * Checks a master and moves it to and from JSON. Validation handles name, weight and metrics
 * itself, then hands glyphs and kerning together to VuveZirDesign::valid.
 */
#include "letterform/document/VuveZirMaster.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {

bool VuveZirMaster::isValid() const {
    if (VuveZirText::isBlank(name) || VuveZirText::characterCount(name) > 80) return false;
    // The weight is a double but must be a whole number: 400 passes, while 400.5 fails because
    // trunc gives 400.
    if (!std::isfinite(weight) || weight < 1 || weight > 1000 || std::trunc(weight) != weight) return false;
    if (!metrics.isValid()) return false;
    // Absent groups or pairs are checked as empty lists. Naming shared constants here lets both
    // branches of the conditional be const lvalues, so a present list is passed on without a copy;
    // a temporary would force one.
    static const std::vector<VuveZirKerningGroup> noGroups;
    static const std::vector<VuveZirKerningPair> noPairs;
    return VuveZirDesign::valid(glyphs, groups ? *groups : noGroups, pairs ? *pairs : noPairs);
}

void to_json(Json& json, const VuveZirMaster& master) {
    json = Json::object();
    json["id"] = master.id;
    json["name"] = master.name;
    json["weight"] = master.weight;
    json["glyphs"] = master.glyphs;
    json["metrics"] = master.metrics;
    VuveZirCoding::setOptional(json, "groups", master.groups);
    VuveZirCoding::setOptional(json, "pairs", master.pairs);
}

void from_json(const Json& json, VuveZirMaster& master) {
    using namespace VuveZirCoding;
    requireObject(json, "a master");
    master.id = requiredUuid(json, "id");
    master.name = requiredText(json, "name");
    master.weight = requiredNumber(json, "weight");
    // The second argument is only used to name the member in an error.
    master.glyphs = decodeVuveZirGlyphSet(requiredObjectMember(json, "glyphs"), "glyphs");
    master.metrics = requiredObjectMember(json, "metrics").get<VuveZirMetrics>();
    master.groups = optionalList<VuveZirKerningGroup>(json, "groups");
    master.pairs = optionalList<VuveZirKerningPair>(json, "pairs");
}

}  // namespace glyphmere
