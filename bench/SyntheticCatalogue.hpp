// A large Library catalogue the filter benchmarks share: the fixture faces, copied under numbered
// names until the catalogue holds the families asked for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/FontCatalog.hpp"

namespace bench {

inline std::vector<glyphmere::Family> synthesise(const std::vector<glyphmere::Family>& fixture,
                                                 std::size_t familyCount) {
    std::vector<glyphmere::Family> families;
    families.reserve(familyCount);
    for (std::size_t i = 0; families.size() < familyCount; ++i) {
        glyphmere::Family family = fixture[i % fixture.size()];
        const std::string number = std::to_string(i / fixture.size() + 1);
        family.name.append(" ").append(number);
        for (glyphmere::Face& face : family.faces) {
            face.name.append("-").append(number);
            face.originalFamily = family.name;
        }
        families.push_back(std::move(family));
    }
    return families;
}

// The fixture catalogue FONTCONFIG_FILE names, or nothing (after a message naming `program`)
// when it is unset or empty.
inline std::optional<std::vector<glyphmere::Family>> scanFixture(const char* program) {
    if (!std::getenv("FONTCONFIG_FILE")) {
        std::fprintf(stderr, "%s: set FONTCONFIG_FILE to the fixture fontconfig file.\n", program);
        return std::nullopt;
    }
    std::vector<glyphmere::Family> fixture = glyphmere::FontCatalog::scan();
    if (fixture.empty()) {
        std::fprintf(stderr, "%s: the fixture catalogue is empty.\n", program);
        return std::nullopt;
    }
    return fixture;
}

}  // namespace bench
