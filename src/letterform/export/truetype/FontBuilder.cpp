#include "letterform/export/truetype/FontBuilder.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "letterform/export/truetype/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

bool fitsInt16(long long value) {
    return value >= -32768 && value <= 32767;
}

long rounded(double value) {
    return static_cast<long>(roundHalfAway(value));
}

unsigned floorLog2(std::size_t n) {
    return n == 0 ? 0 : static_cast<unsigned>(std::bit_width(n) - 1);
}

struct FontWide {
    long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    long ascender = 0, descender = 0;
    long averageAdvance = 0;
    std::uint16_t firstChar = 0xFFFF, lastChar = 0xFFFF;
    long xHeight = 0, capHeight = 0;
    std::uint16_t fsType = 0;
};

FontWide fontWideValues(const FontSource& source, const std::vector<GlyphRecord>& glyphs,
                        const CharacterMap& cmap) {
    FontWide values;
    if (!glyphs.empty()) {
        values.xMin = glyphs[0].xMin;
        values.yMin = glyphs[0].yMin;
        values.xMax = glyphs[0].xMax;
        values.yMax = glyphs[0].yMax;
    }
    long long advanceSum = 0, advanceCount = 0;
    for (const GlyphRecord& g : glyphs) {
        values.xMin = std::min(values.xMin, g.xMin);
        values.yMin = std::min(values.yMin, g.yMin);
        values.xMax = std::max(values.xMax, g.xMax);
        values.yMax = std::max(values.yMax, g.yMax);
        if (g.advanceWidth >= 1) {
            advanceSum += g.advanceWidth;
            ++advanceCount;
        }
    }
    values.ascender = std::max(rounded((1.0 - source.baseline) * 1000.0), values.yMax);
    values.descender = std::min(-rounded(source.baseline * 1000.0), values.yMin);
    values.averageAdvance = advanceCount == 0 ? 0 : static_cast<long>(advanceSum / advanceCount);
    bool beyondBmp = false;
    bool anyBmp = false;
    std::uint32_t first = 0xFFFF, last = 0;
    for (const auto& [scalar, glyph] : cmap) {
        (void)glyph;
        if (scalar >= 0x10000) {
            beyondBmp = true;
            continue;
        }
        if (!anyBmp) first = scalar;
        anyBmp = true;
        last = scalar;
    }
    values.firstChar = anyBmp ? static_cast<std::uint16_t>(first) : 0xFFFF;
    values.lastChar = (anyBmp && !beyondBmp) ? static_cast<std::uint16_t>(last) : 0xFFFF;
    values.xHeight = cmap.count(0x78) ? rounded((source.xHeight - source.baseline) * 1000.0) : 0;
    values.capHeight = cmap.count(0x48) ? rounded((source.capHeight - source.baseline) * 1000.0) : 0;
    values.fsType = source.derivative ? 2 : 0;
    return values;
}

Bytes os2Table(const FontSource& source, const FontWide& v, std::uint16_t weightClass) {
    for (long value : {v.averageAdvance, v.ascender, v.descender, v.xHeight, v.capHeight}) {
        if (!fitsInt16(value)) throw ExportError::valueOutOfRange("OS/2 metrics");
    }
    auto ranges = unicodeRangeWords(source.drawnScalars);
    BigEndianWriter w;
    w.uint16(4);
    w.int16(static_cast<std::int16_t>(v.averageAdvance));
    w.uint16(weightClass);
    w.uint16(5);
    w.uint16(v.fsType);
    for (int value : {650, 600, 0, 75, 650, 600, 0, 350, 50, 300, 0})
        w.int16(static_cast<std::int16_t>(value));
    w.zeros(10);  // panose
    for (std::uint32_t word : ranges) w.uint32(word);
    w.tag("qnst");
    w.uint16(0x0040);
    w.uint16(v.firstChar);
    w.uint16(v.lastChar);
    w.int16(static_cast<std::int16_t>(v.ascender));
    w.int16(static_cast<std::int16_t>(v.descender));
    w.int16(0);
    w.uint16(static_cast<std::uint16_t>(v.ascender < 0 ? 0 : v.ascender));
    w.uint16(static_cast<std::uint16_t>(v.descender > 0 ? 0 : -v.descender));
    w.uint32(0);
    w.uint32(0);
    w.int16(static_cast<std::int16_t>(v.xHeight));
    w.int16(static_cast<std::int16_t>(v.capHeight));
    w.uint16(0);
    w.uint16(0x20);
    w.uint16(1);
    return w.take();
}

Bytes headTable(const FontRevision& revision, const FontWide& v) {
    for (long value : {v.xMin, v.yMin, v.xMax, v.yMax}) {
        if (!fitsInt16(value)) throw ExportError::valueOutOfRange("global font bounds");
    }
    BigEndianWriter w;
    w.uint32(0x00010000);
    w.uint32(revision.headRevision);
    w.uint32(0);
    w.uint32(0x5F0F3CF5);
    w.uint16(0x000B);
    w.uint16(1000);
    // created and modified: one fixed instant (1970-01-01 in the format's 1904 epoch), never
    // the time of the export, so the bytes stay deterministic; zero reads as a broken date.
    for (int i = 0; i < 2; ++i) {
        w.uint32(0);
        w.uint32(2082844800u);
    }
    w.int16(static_cast<std::int16_t>(v.xMin));
    w.int16(static_cast<std::int16_t>(v.yMin));
    w.int16(static_cast<std::int16_t>(v.xMax));
    w.int16(static_cast<std::int16_t>(v.yMax));
    w.uint16(0);
    w.uint16(8);
    w.int16(2);
    w.int16(1);
    w.int16(0);
    return w.take();
}

Bytes hheaTable(const std::vector<GlyphRecord>& glyphs, const FontWide& v) {
    long advanceMax = 0, minLsb = 0, minRsb = 0, maxExtent = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRecord& g = glyphs[i];
        long rsb = g.advanceWidth - g.leftSideBearing - (g.xMax - g.xMin);
        long extent = g.leftSideBearing + (g.xMax - g.xMin);
        if (i == 0) {
            advanceMax = g.advanceWidth;
            minLsb = g.leftSideBearing;
            minRsb = rsb;
            maxExtent = extent;
        } else {
            advanceMax = std::max(advanceMax, g.advanceWidth);
            minLsb = std::min(minLsb, g.leftSideBearing);
            minRsb = std::min(minRsb, rsb);
            maxExtent = std::max(maxExtent, extent);
        }
    }
    if (v.ascender >= 32768 || v.descender < -32768 || advanceMax >= 65536 || advanceMax < 0 ||
        !fitsInt16(minLsb) || !fitsInt16(minRsb) || !fitsInt16(maxExtent)) {
        throw ExportError::valueOutOfRange("horizontal font metrics");
    }
    BigEndianWriter w;
    w.uint32(0x00010000);
    w.int16(static_cast<std::int16_t>(v.ascender));
    w.int16(static_cast<std::int16_t>(v.descender));
    w.int16(0);
    w.uint16(static_cast<std::uint16_t>(advanceMax));
    w.int16(static_cast<std::int16_t>(minLsb));
    w.int16(static_cast<std::int16_t>(minRsb));
    w.int16(static_cast<std::int16_t>(maxExtent));
    w.int16(1);
    w.int16(0);
    w.int16(0);
    w.zeros(8);
    w.int16(0);
    w.uint16(static_cast<std::uint16_t>(glyphs.size()));
    return w.take();
}

Bytes postTable() {
    BigEndianWriter w;
    w.uint32(0x00030000);
    w.uint32(0);
    w.int16(-100);
    w.int16(50);
    w.zeros(20);
    return w.take();
}

}  // namespace

Bytes hmtxTable(const std::vector<GlyphRecord>& glyphs) {
    BigEndianWriter w;
    for (const GlyphRecord& g : glyphs) {
        if (g.advanceWidth < 0 || g.advanceWidth > 65535 || !fitsInt16(g.leftSideBearing)) {
            throw ExportError::valueOutOfRange("glyph advance or side bearing");
        }
        w.uint16(static_cast<std::uint16_t>(g.advanceWidth));
        w.int16(static_cast<std::int16_t>(g.leftSideBearing));
    }
    return w.take();
}

Bytes maxpTable(const std::vector<GlyphRecord>& glyphs) {
    long maxPoints = 0, maxContours = 0;
    for (const GlyphRecord& g : glyphs) {
        maxPoints = std::max(maxPoints, g.pointCount);
        maxContours = std::max(maxContours, g.contourCount);
    }
    if (maxPoints >= 65536 || maxContours >= 65536)
        throw ExportError::valueOutOfRange("maximum glyph profile");
    BigEndianWriter w;
    w.uint32(0x00010000);
    w.uint16(static_cast<std::uint16_t>(glyphs.size()));
    w.uint16(static_cast<std::uint16_t>(maxPoints));
    w.uint16(static_cast<std::uint16_t>(maxContours));
    w.uint16(0);
    w.uint16(0);
    w.uint16(2);
    w.zeros(16);
    return w.take();
}

Bytes cmapFormat4(const CharacterMap& cmap) {
    struct Segment {
        std::uint16_t start, end, delta;
    };
    std::vector<Segment> segments;
    for (const auto& [code, glyph] : cmap) {
        if (code > 0xFFFE) break;
        auto delta = static_cast<std::uint16_t>((glyph - code) & 0xFFFF);
        if (!segments.empty() && code == segments.back().end + 1u && delta == segments.back().delta) {
            segments.back().end = static_cast<std::uint16_t>(code);
        } else {
            segments.push_back({static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code), delta});
        }
    }
    segments.push_back({0xFFFF, 0xFFFF, 1});
    std::size_t count = segments.size();
    unsigned entrySelector = floorLog2(count);
    std::size_t searchRange = 2u * (std::size_t{1} << entrySelector);
    BigEndianWriter w;
    w.uint16(4);
    w.uint16(static_cast<std::uint16_t>(16 + 8 * count));
    w.uint16(0);
    w.uint16(static_cast<std::uint16_t>(2 * count));
    w.uint16(static_cast<std::uint16_t>(searchRange));
    w.uint16(static_cast<std::uint16_t>(entrySelector));
    w.uint16(static_cast<std::uint16_t>(2 * count - searchRange));
    for (const Segment& s : segments) w.uint16(s.end);
    w.uint16(0);
    for (const Segment& s : segments) w.uint16(s.start);
    for (const Segment& s : segments) w.uint16(s.delta);
    for (std::size_t i = 0; i < count; ++i) w.uint16(0);
    return w.take();
}

Bytes cmapFormat12(const CharacterMap& cmap) {
    struct Group {
        std::uint32_t start, end, startGlyph;
    };
    std::vector<Group> groups;
    for (const auto& [code, glyph] : cmap) {
        if (!groups.empty() && code == groups.back().end + 1 &&
            glyph == groups.back().startGlyph + (groups.back().end - groups.back().start) + 1) {
            groups.back().end = code;
        } else {
            groups.push_back({code, code, glyph});
        }
    }
    BigEndianWriter w;
    w.uint16(12);
    w.uint16(0);
    w.uint32(static_cast<std::uint32_t>(16 + 12 * groups.size()));
    w.uint32(0);
    w.uint32(static_cast<std::uint32_t>(groups.size()));
    for (const Group& g : groups) {
        w.uint32(g.start);
        w.uint32(g.end);
        w.uint32(g.startGlyph);
    }
    return w.take();
}

Bytes cmapTable(const CharacterMap& cmap) {
    Bytes format4 = cmapFormat4(cmap);
    Bytes format12 = cmapFormat12(cmap);
    auto twelveOffset = static_cast<std::uint32_t>(28 + format4.size());
    BigEndianWriter w;
    w.uint16(0);
    w.uint16(3);
    w.uint16(0);
    w.uint16(4);
    w.uint32(twelveOffset);
    w.uint16(3);
    w.uint16(1);
    w.uint32(28);
    w.uint16(3);
    w.uint16(10);
    w.uint32(twelveOffset);
    w.append(format4);
    w.append(format12);
    return w.take();
}

Bytes buildFont(const FontSource& source, const std::string& familyName, const std::string& postScriptName,
                const FontRevision& revision, const std::vector<GlyphRecord>& glyphs,
                const CharacterMap& cmap, std::uint16_t weightClass, const std::vector<Table>& extraTables,
                const std::optional<std::string>& variableStyleName,
                const std::vector<NameRecordText>& extraNames) {
    if (glyphs.size() >= 65536) throw ExportError::valueOutOfRange("glyph count");

    BigEndianWriter glyf, loca;
    std::size_t glyfSize = 0;
    for (const GlyphRecord& g : glyphs) glyfSize += (g.data.size() + 3) / 4 * 4;
    glyf.reserve(glyfSize);
    loca.reserve(4 * (glyphs.size() + 1));
    for (const GlyphRecord& g : glyphs) {
        if (glyf.size() >= (std::size_t{1} << 32)) throw ExportError::valueOutOfRange("glyf table size");
        loca.uint32(static_cast<std::uint32_t>(glyf.size()));
        glyf.append(g.data);
        glyf.padToFour();
    }
    if (glyf.size() >= (std::size_t{1} << 32)) throw ExportError::valueOutOfRange("glyf table size");
    loca.uint32(static_cast<std::uint32_t>(glyf.size()));

    FontWide wide = fontWideValues(source, glyphs, cmap);
    std::vector<Table> tables;
    tables.reserve(11 + extraTables.size());
    tables.push_back({"OS/2", os2Table(source, wide, weightClass)});
    tables.push_back({"cmap", cmapTable(cmap)});
    tables.push_back({"glyf", glyf.take()});
    tables.push_back({"head", headTable(revision, wide)});
    tables.push_back({"hhea", hheaTable(glyphs, wide)});
    tables.push_back({"hmtx", hmtxTable(glyphs)});
    tables.push_back({"loca", loca.take()});
    tables.push_back({"maxp", maxpTable(glyphs)});
    tables.push_back(
        {"name", nameTable(source, familyName, postScriptName, revision, variableStyleName, extraNames)});
    tables.push_back({"post", postTable()});
    if (auto kern = kerningTable(source, cmap)) tables.push_back({"kern", std::move(*kern)});
    for (const Table& extra : extraTables) tables.push_back(extra);
    std::stable_sort(tables.begin(), tables.end(),
                     [](const Table& a, const Table& b) { return a.tag < b.tag; });

    std::size_t n = tables.size();
    unsigned entrySelector = floorLog2(n);
    std::size_t searchRange = 16u * (std::size_t{1} << entrySelector);
    std::vector<std::size_t> offsets;
    std::size_t offset = 12 + 16 * n;
    for (const Table& t : tables) {
        offsets.push_back(offset);
        offset += (t.data.size() + 3) / 4 * 4;
    }

    BigEndianWriter file;
    file.reserve(offset);
    file.uint32(0x00010000);
    file.uint16(static_cast<std::uint16_t>(n));
    file.uint16(static_cast<std::uint16_t>(searchRange));
    file.uint16(static_cast<std::uint16_t>(entrySelector));
    file.uint16(static_cast<std::uint16_t>(16 * n - searchRange));
    std::optional<std::size_t> headOffset;
    for (std::size_t i = 0; i < n; ++i) {
        file.tag(tables[i].tag);
        file.uint32(checksum(tables[i].data));
        file.uint32(static_cast<std::uint32_t>(offsets[i]));
        file.uint32(static_cast<std::uint32_t>(tables[i].data.size()));
        if (tables[i].tag == "head") headOffset = offsets[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        file.padToFour();
        if (file.size() != offsets[i]) throw ExportError::malformedFont("table offset calculation failed");
        file.append(tables[i].data);
        file.padToFour();
    }
    if (!headOffset) throw ExportError::malformedFont("head table is missing");
    std::uint32_t adjustment = 0xB1B0AFBAu - checksum(file.bytes());
    file.patchUInt32(adjustment, *headOffset + 8);
    if (checksum(file.bytes()) != 0xB1B0AFBAu)
        throw ExportError::malformedFont("font checksum adjustment failed");
    return file.take();
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
