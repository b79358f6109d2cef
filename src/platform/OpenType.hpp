#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere {

class Font;

// Styled fonts for every preview (cached process-wide), feature tags of a font's layout
// tables and their labels. Safe on any thread.
namespace OpenType {

inline constexpr std::size_t fontCacheLimit = 384;

// The big-endian unsigned 16-bit value at offset; nothing when it is not inside the bytes.
std::optional<int> u16(std::string_view bytes, long long offset);
// The feature tags of a GSUB or GPOS table's feature list, in record order.
std::vector<std::string> tags(std::string_view table);
// The union of the feature tags of the font's GSUB and GPOS tables, sorted.
std::vector<std::string> tags(const Font& font);
std::string label(std::string_view tag);
// The 27 labelled tags.
const std::map<std::string, std::string, std::less<>>& names();

// A font for a PostScript name at a size with variation values (axis tag as a big-endian
// number) and feature settings, from the cache when an equal request was made before.
std::shared_ptr<const Font> font(const std::string& name, double size,
                                 const std::map<std::uint32_t, double>& axes = {},
                                 const std::map<std::string, int>& features = {});
// The cache key of a request: name|size bits|axes|features.
std::string cacheKey(const std::string& name, double size, const std::map<std::uint32_t, double>& axes,
                     const std::map<std::string, int>& features);
void clearFontCache();
std::size_t fontCacheCount();

}  // namespace OpenType
}  // namespace glyphmere
