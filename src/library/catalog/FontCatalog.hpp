#pragma once
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "library/catalog/Family.hpp"
#include "library/values/Category.hpp"

namespace glyphmere {

class Font;

// The catalogue scan and the automatic category rule.
namespace FontCatalog {

// Every family the text engine lists, with its faces, facts, writing systems and
// category, sorted by name. Clears the styled-font and canvas-plan caches first. Never
// fails; may run on any thread (the table reads run in parallel).
// Answers nothing once `stop` is asked for (checked between faces).
std::vector<Family> scan(std::stop_token stop = {});

// The automatic category of a font.
Category category(const Font& font);
// The rule itself, from the font's symbolic traits, its OS/2 table (when it has one) and
// its family name.
Category category(std::uint32_t symbolicTraits, std::optional<std::string_view> os2, std::string_view family);

}  // namespace FontCatalog
}  // namespace glyphmere
