#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The Adobe applications a builder or return bridge script is written for. The stored name
// ("illustrator", "indesign") is also the target's id and its "#target" name.
enum class AdobeTypeSystemTarget { illustrator, indesign };

inline constexpr std::array<AdobeTypeSystemTarget, 2> allAdobeTypeSystemTargets = {
    AdobeTypeSystemTarget::illustrator, AdobeTypeSystemTarget::indesign};

const char* rawName(AdobeTypeSystemTarget value);
template <>
std::optional<AdobeTypeSystemTarget> fromRawName<AdobeTypeSystemTarget>(std::string_view name);

// "Illustrator", "InDesign": what manifests store and messages show.
const char* displayName(AdobeTypeSystemTarget target);
const char* scriptExtension(AdobeTypeSystemTarget target);    // "jsx"
const char* documentExtension(AdobeTypeSystemTarget target);  // "ai", "indd"

}  // namespace glyphmere
