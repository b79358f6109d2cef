#pragma once
#include "platform/Json.hpp"

namespace glyphmere {

// Vertical metrics of a project, proportions of the box height from its bottom.
struct VuveZirMetrics {
    double baseline = 0.18;
    double xHeight = 0.56;
    double capHeight = 0.78;

    bool isValid() const;
    // Each setter clamps the value between its neighbours; where the limits cross, the
    // upper one wins.
    void setBaseline(double value);
    void setXHeight(double value);
    void setCapHeight(double value);

    bool operator==(const VuveZirMetrics&) const = default;
};

void to_json(Json& json, const VuveZirMetrics& metrics);
void from_json(const Json& json, VuveZirMetrics& metrics);

}  // namespace glyphmere
