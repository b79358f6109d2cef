#pragma once
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace glyphmere {

struct Face;

// The Library's advanced filter: foundry, OpenType feature, file format, slant, weight
// range, minimum glyph count, an exact tag and the activation state.
struct AdvancedFilter {
    std::string foundry;             // text the face's foundry must contain
    std::string feature;             // a feature tag the face must have
    std::string format = "Any";      // "Any", "TTF", "OTF", "TTC", "OTC", "DFONT", "WOFF", "WOFF2"
    std::string slant = "Any";       // "Any", "Roman", "Italic"
    double minimumWeight = 1;        // lowest accepted weight class
    double maximumWeight = 1000;     // highest accepted weight class
    int minimumGlyphs = 0;           // fewest accepted glyphs
    std::string tag;                 // a tag the face must carry exactly
    std::string activation = "Any";  // "Any", "Temporary", "Glyphmere only"

    // Differs from the default filter in any field.
    bool active() const { return *this != AdvancedFilter{}; }

    // Whether the face passes; tags are those stored for its PostScript name. "Temporary"
    // and "Glyphmere only" read the activation journal and the process registrations, so a
    // catalogue filtered with them must not be cached. Main thread only
    // (browse/AdvancedFilterMatching.cpp).
    bool matches(const Face& face, const std::set<std::string>& tags) const;

    bool operator==(const AdvancedFilter&) const = default;
};

// Every key is written, and every key is required on reading.
void to_json(nlohmann::json& json, const AdvancedFilter& filter);
void from_json(const nlohmann::json& json, AdvancedFilter& filter);

}  // namespace glyphmere
