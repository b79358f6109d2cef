/*
 * Turns two masters of the same glyphs into a variation table: the default outlines plus, per
 * glyph, the distance each point travels to the upper master. gvarFields pairs the masters glyph
 * by glyph and point by point, packs the differences with packedDeltas and checks the sizes;
 * gvarTable then lays the result out as header, offsets and data. The offset and variationDataSize
 * casts in gvarTable have no check of their own and lean on those made in gvarFields.
 */
#include "letterform/export/truetype/GvarTable.hpp"

#include <algorithm>

#include "letterform/document/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// The largest offset a uint32 entry of the offsets array can hold.
constexpr std::size_t gvarSizeLimit = 4294967295u;

// The bytes of one glyph's variation data, padded to an even size.
std::size_t serializedSize(const GlyphVariationFields& v) {
    // Five uint16 header fields make 10 bytes, pointNumbers one more. With 3 bytes of x and 3 of y
    // the sum is 17, padded to 18. This must stay in step with what gvarTable writes, or the size
    // check no longer covers the real data.
    std::size_t size = 10 + 1 + v.xDeltas.size() + v.yDeltas.size();
    return size + size % 2;
}

}  // namespace

Bytes packedDeltas(const std::vector<long>& deltas) {
    // Checked before anything is written, so the int16 casts below keep their value.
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
        // Zeros also pass the byte test, so this case has to come first. The low six bits of the
        // control byte hold the run length minus one: 70 zeros become 0xBF (64 values) and 0x85 (6
        // values), with no data bytes.
        if (allZero) {
            w.uint8(static_cast<std::uint8_t>(0x80 + length - 1));
        } else if (bytes) {
            // The deltas 5 and -3 give 0x01 0x05 0xFD.
            w.uint8(static_cast<std::uint8_t>(length - 1));
            for (std::size_t i = start; i < end; ++i)
                w.uint8(static_cast<std::uint8_t>(static_cast<std::int8_t>(deltas[i])));
        } else {
            // One value outside the byte range makes its whole run words: a lone 300 gives 0x40
            // 0x01 0x2C.
            w.uint8(static_cast<std::uint8_t>(0x40 + length - 1));
            for (std::size_t i = start; i < end; ++i) w.int16(static_cast<std::int16_t>(deltas[i]));
        }
    }
    return w.take();
}

GvarFields gvarFields(const std::vector<GlyphRecord>& defaultGlyphs,
                      const std::vector<GlyphRecord>& upperGlyphs) {
    if (defaultGlyphs.size() != upperGlyphs.size())
        throw ExportError::malformedFont("variable glyph count differs");
    GvarFields fields;
    fields.glyphs.reserve(defaultGlyphs.size());
    std::size_t dataSize = 0;
    for (std::size_t g = 0; g < defaultGlyphs.size(); ++g) {
        if (dataSize > gvarSizeLimit) throw ExportError::valueOutOfRange("gvar size");
        const GlyphRecord& d = defaultGlyphs[g];
        const GlyphRecord& u = upperGlyphs[g];
        std::vector<long> dx, dy;
        std::vector<TTPoint> dPoints, uPoints;
        // Contours are flattened so that index k names the same point in both masters.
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
        // The phantom points follow the outline points. Only the second moves, by the change in
        // advance: 500 to 560 gives 60. A glyph without points but with a new advance therefore
        // still gets data.
        dx.insert(dx.end(), {0, u.advanceWidth - d.advanceWidth, 0, 0});
        dy.insert(dy.end(), {0, 0, 0, 0});
        bool still = std::all_of(dx.begin(), dx.end(), [](long v) { return v == 0; }) &&
                     std::all_of(dy.begin(), dy.end(), [](long v) { return v == 0; });
        if (still) {
            // The empty entry keeps the index in fields.glyphs equal to the glyph index.
            fields.glyphs.emplace_back();
            continue;
        }
        GlyphVariationFields variation;
        variation.xDeltas = packedDeltas(dx);
        variation.yDeltas = packedDeltas(dy);
        // This sum is written as the uint16 variationDataSize, which counts the pointNumbers byte
        // but not the header.
        if (1 + variation.xDeltas.size() + variation.yDeltas.size() >= 65536)
            throw ExportError::valueOutOfRange("gvar deltas for one glyph");
        dataSize += serializedSize(variation);
        fields.glyphs.push_back(std::move(variation));
    }
    // The check in the loop runs before a glyph is added, so the last one is covered only here.
    if (dataSize > gvarSizeLimit) throw ExportError::valueOutOfRange("gvar size");
    return fields;
}

Bytes gvarTable(const GvarFields& fields) {
    std::vector<std::uint32_t> offsets;
    offsets.reserve(fields.glyphs.size() + 1);
    BigEndianWriter data;
    for (const std::optional<GlyphVariationFields>& glyph : fields.glyphs) {
        // Offsets count from the start of the glyph data. A glyph without data gets the same
        // offset as its successor, which marks it as empty.
        offsets.push_back(static_cast<std::uint32_t>(data.size()));
        if (!glyph) continue;
        const GlyphVariationFields& v = *glyph;
        data.uint16(v.tupleVariationCount);
        data.uint16(v.dataOffset);
        data.uint16(
            static_cast<std::uint16_t>(1 + v.xDeltas.size() + v.yDeltas.size()));  // variationDataSize
        data.uint16(v.tupleIndex);
        data.uint16(v.peak);
        data.uint8(v.pointNumbers);
        data.append(v.xDeltas);
        data.append(v.yDeltas);
        if (data.size() % 2 == 1) data.uint8(0);
    }
    // The extra closing offset gives the last glyph an end.
    offsets.push_back(static_cast<std::uint32_t>(data.size()));

    auto count = fields.glyphs.size();
    // The header is 20 bytes and each offset 4, so three glyphs put the data at 20 + 4 * 4 = 36.
    auto arrayOffset = static_cast<std::uint32_t>(20 + 4 * (count + 1));
    BigEndianWriter w;
    w.uint16(fields.majorVersion);
    w.uint16(fields.minorVersion);
    w.uint16(fields.axisCount);
    w.uint16(fields.sharedTupleCount);
    w.uint32(arrayOffset);  // sharedTuplesOffset: none, at the data
    w.uint16(static_cast<std::uint16_t>(count));
    w.uint16(fields.flags);
    w.uint32(arrayOffset);  // glyphVariationDataArrayOffset
    for (std::uint32_t offset : offsets) w.uint32(offset);
    w.append(data.bytes());
    return w.take();
}

Bytes gvarTable(const std::vector<GlyphRecord>& defaultGlyphs, const std::vector<GlyphRecord>& upperGlyphs) {
    return gvarTable(gvarFields(defaultGlyphs, upperGlyphs));
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
