#include "letterform/export/truetype/KernTable.hpp"

#include <algorithm>
#include <bit>
#include <tuple>

#include "letterform/export/truetype/ExportError.hpp"
#include "letterform/export/truetype/NameTable.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
bool singleScalar(const std::string& text, std::uint32_t& scalar) {
    std::u32string scalars = utf8Scalars(text);
    if (scalars.size() != 1) return false;
    scalar = scalars[0];
    return true;
}
}  // namespace

std::optional<KernFields> kernFields(const FontSource& source, const CharacterMap& cmap) {
    KernFields fields;
    std::vector<KernPairRecord>& pairs = fields.pairs;
    for (const KernPair& kern : source.kerning) {
        std::uint32_t left = 0, right = 0;
        if (!singleScalar(kern.left, left) || !singleScalar(kern.right, right)) continue;
        auto l = cmap.find(left), r = cmap.find(right);
        if (l == cmap.end() || r == cmap.end()) continue;
        if (kern.value < -32768 || kern.value > 32767) throw ExportError::valueOutOfRange("kerning value");
        pairs.push_back({l->second, r->second, static_cast<std::int16_t>(kern.value)});
    }
    if (pairs.empty()) return std::nullopt;
    std::stable_sort(pairs.begin(), pairs.end(), [](const KernPairRecord& a, const KernPairRecord& b) {
        return std::tie(a.left, a.right) < std::tie(b.left, b.right);
    });
    if (14 + 6 * pairs.size() > 65535) throw ExportError::valueOutOfRange("kerning pairs");
    return fields;
}

Bytes kernTable(const KernFields& fields) {
    std::size_t n = fields.pairs.size();
    unsigned entrySelector = n == 0 ? 0 : static_cast<unsigned>(std::bit_width(n) - 1);
    std::size_t p = std::size_t{1} << entrySelector;
    BigEndianWriter w;
    w.uint16(fields.version);
    w.uint16(fields.nTables);
    w.uint16(fields.subtableVersion);
    w.uint16(static_cast<std::uint16_t>(14 + 6 * n));  // subtable length
    w.uint16(fields.coverage);
    w.uint16(static_cast<std::uint16_t>(n));
    w.uint16(static_cast<std::uint16_t>(6 * p));  // searchRange
    w.uint16(static_cast<std::uint16_t>(entrySelector));
    w.uint16(static_cast<std::uint16_t>(6 * (n - p)));  // rangeShift
    for (const KernPairRecord& pair : fields.pairs) {
        w.uint16(pair.left);
        w.uint16(pair.right);
        w.int16(pair.value);
    }
    return w.take();
}

std::optional<Bytes> kerningTable(const FontSource& source, const CharacterMap& cmap) {
    std::optional<KernFields> fields = kernFields(source, cmap);
    if (!fields) return std::nullopt;
    return kernTable(*fields);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
