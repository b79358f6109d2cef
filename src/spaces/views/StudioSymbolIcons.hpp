#pragma once
#include <string_view>

// The symbol image names the Spaces inspector uses, mapped to Adwaita symbolic icon names in
// one table.
namespace glyphmere::StudioSymbolIcons {

// The icon name for a symbol name; "image-missing-symbolic" for one the table lacks.
const char* iconName(std::string_view symbol);
// Whether the table names the symbol.
bool knows(std::string_view symbol);

}  // namespace glyphmere::StudioSymbolIcons
