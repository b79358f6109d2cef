#include "letterform/export/truetype/VariationTables.hpp"

#include <algorithm>

#include "letterform/export/truetype/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
std::uint32_t fixed(std::uint16_t weight) {
    return std::uint32_t{weight} << 16;
}
}  // namespace

Bytes fvarTable(std::uint16_t weight0, std::uint16_t weight1) {
    BigEndianWriter w;
    for (std::uint16_t v : {1, 0, 16, 2, 1, 20, 2, 8}) w.uint16(v);
    w.tag("wght");
    w.uint32(fixed(weight0));
    w.uint32(fixed(weight0));
    w.uint32(fixed(weight1));
    w.uint16(0);
    w.uint16(256);
    w.uint16(257);
    w.uint16(0);
    w.uint32(fixed(weight0));
    w.uint16(258);
    w.uint16(0);
    w.uint32(fixed(weight1));
    return w.take();
}

Bytes statTable(std::uint16_t weight0, std::uint16_t weight1, bool defaultIsRegular) {
    BigEndianWriter w;
    w.uint16(1);
    w.uint16(2);
    w.uint16(8);
    w.uint16(1);
    w.uint32(20);
    w.uint16(2);
    w.uint32(28);
    w.uint16(2);
    w.tag("wght");
    w.uint16(256);
    w.uint16(0);
    w.uint16(4);
    w.uint16(16);
    w.uint16(1);
    w.uint16(0);
    w.uint16(defaultIsRegular ? 0x0002 : 0);
    w.uint16(257);
    w.uint32(fixed(weight0));
    w.uint16(1);
    w.uint16(0);
    w.uint16(0);
    w.uint16(258);
    w.uint32(fixed(weight1));
    return w.take();
}

Bytes packedDeltas(const std::vector<long>& deltas) {
    for (long d : deltas) {
        if (d < -32768 || d > 32767) throw ExportError::valueOutOfRange("gvar coordinate delta");
    }
    BigEndianWriter w;
    for (std::size_t start = 0; start < deltas.size(); start += 64) {
        std::size_t end = std::min(start + 64, deltas.size());
        auto length = static_cast<std::uint8_t>(end - start);
        bool allZero = std::all_of(deltas.begin() + static_cast<long>(start),
                                   deltas.begin() + static_cast<long>(end), [](long d) { return d == 0; });
        bool bytes =
            std::all_of(deltas.begin() + static_cast<long>(start), deltas.begin() + static_cast<long>(end),
                        [](long d) { return d >= -128 && d <= 127; });
        if (allZero) {
            w.uint8(static_cast<std::uint8_t>(0x80 + length - 1));
        } else if (bytes) {
            w.uint8(static_cast<std::uint8_t>(length - 1));
            for (std::size_t i = start; i < end; ++i)
                w.uint8(static_cast<std::uint8_t>(static_cast<std::int8_t>(deltas[i])));
        } else {
            w.uint8(static_cast<std::uint8_t>(0x40 + length - 1));
            for (std::size_t i = start; i < end; ++i) w.int16(static_cast<std::int16_t>(deltas[i]));
        }
    }
    return w.take();
}

Bytes gvarTable(const std::vector<GlyphRecord>& defaultGlyphs, const std::vector<GlyphRecord>& upperGlyphs) {
    if (defaultGlyphs.size() != upperGlyphs.size())
        throw ExportError::malformedFont("variable glyph count differs");
    const std::size_t limit = 4294967295u;
    std::vector<std::uint32_t> offsets;
    BigEndianWriter data;
    for (std::size_t g = 0; g < defaultGlyphs.size(); ++g) {
        if (data.size() > limit) throw ExportError::valueOutOfRange("gvar size");
        offsets.push_back(static_cast<std::uint32_t>(data.size()));
        const GlyphRecord& d = defaultGlyphs[g];
        const GlyphRecord& u = upperGlyphs[g];
        std::vector<long> dx, dy;
        std::vector<TTPoint> dPoints, uPoints;
        for (const TTContour& c : d.contours) dPoints.insert(dPoints.end(), c.begin(), c.end());
        for (const TTContour& c : u.contours) uPoints.insert(uPoints.end(), c.begin(), c.end());
        if (dPoints.size() != uPoints.size())
            throw ExportError::malformedFont("variable point count differs");
        dx.reserve(dPoints.size() + 4);
        dy.reserve(dPoints.size() + 4);
        for (std::size_t k = 0; k < dPoints.size(); ++k) {
            dx.push_back(uPoints[k].x - dPoints[k].x);
            dy.push_back(uPoints[k].y - dPoints[k].y);
        }
        dx.insert(dx.end(), {0, u.advanceWidth - d.advanceWidth, 0, 0});
        dy.insert(dy.end(), {0, 0, 0, 0});
        bool still = std::all_of(dx.begin(), dx.end(), [](long v) { return v == 0; }) &&
                     std::all_of(dy.begin(), dy.end(), [](long v) { return v == 0; });
        if (still) continue;
        Bytes px = packedDeltas(dx), py = packedDeltas(dy);
        std::size_t size = 1 + px.size() + py.size();
        if (size >= 65536) throw ExportError::valueOutOfRange("gvar deltas for one glyph");
        data.uint16(1);
        data.uint16(10);
        data.uint16(static_cast<std::uint16_t>(size));
        data.uint16(0xA000);
        data.uint16(0x4000);
        data.uint8(0);
        data.append(px);
        data.append(py);
        if (data.size() % 2 == 1) data.uint8(0);
    }
    if (data.size() > limit) throw ExportError::valueOutOfRange("gvar size");
    offsets.push_back(static_cast<std::uint32_t>(data.size()));

    auto count = defaultGlyphs.size();
    auto arrayOffset = static_cast<std::uint32_t>(20 + 4 * (count + 1));
    BigEndianWriter w;
    w.uint16(1);
    w.uint16(0);
    w.uint16(1);
    w.uint16(0);
    w.uint32(arrayOffset);
    w.uint16(static_cast<std::uint16_t>(count));
    w.uint16(1);
    w.uint32(arrayOffset);
    for (std::uint32_t offset : offsets) w.uint32(offset);
    w.append(data.bytes());
    return w.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
