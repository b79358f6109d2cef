#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// The place of a kerning group in a pair; the raw names are also the labels.
enum class VuveZirKerningSide { left, right };

inline constexpr std::array<VuveZirKerningSide, 2> allVuveZirKerningSides = {VuveZirKerningSide::left,
                                                                             VuveZirKerningSide::right};

std::string_view rawName(VuveZirKerningSide side);
template <>
std::optional<VuveZirKerningSide> fromRawName<VuveZirKerningSide>(std::string_view text);
void to_json(Json& json, VuveZirKerningSide side);
void from_json(const Json& json, VuveZirKerningSide& side);

// A named class of characters on one side of kerning pairs.
struct VuveZirKerningGroup {
    std::string id = makeUuid();
    std::string name;
    std::vector<std::string> members;
    VuveZirKerningSide side = VuveZirKerningSide::left;

    // "@" followed by the upper-case id: how a pair names the group.
    std::string reference() const { return "@" + id; }
    bool isValid() const;
    bool operator==(const VuveZirKerningGroup&) const = default;
};

void to_json(Json& json, const VuveZirKerningGroup& group);
void from_json(const Json& json, VuveZirKerningGroup& group);

}  // namespace glyphmere
