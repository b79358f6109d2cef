#include "letterform/export/truetype/FontVerifier.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "letterform/export/truetype/ExportError.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/Os2Table.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

const char* const requiredTables[] = {"OS/2", "cmap", "glyf", "head", "hhea",
                                      "hmtx", "loca", "maxp", "name", "post"};

std::string asciiTag(const Bytes& font, std::size_t offset) {
    std::string tag;
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint8_t c = font[offset + i];
        if (c >= 0x80) return {};
        tag.push_back(static_cast<char>(c));
    }
    return tag;
}

bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset + length <= size;
}

long rounded(double value) {
    return static_cast<long>(roundHalfAway(value));
}

}  // namespace

std::optional<Bytes> tableData(const std::string& tag, const Bytes& font) {
    if (font.size() < 6) return std::nullopt;
    std::uint16_t count = readUInt16(font, 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = 12 + 16 * i;
        if (!within(record, 16, font.size())) return std::nullopt;
        if (asciiTag(font, record) != tag) continue;
        std::uint32_t offset = readUInt32(font, record + 8), length = readUInt32(font, record + 12);
        if (!within(offset, length, font.size())) return std::nullopt;
        return Bytes(font.begin() + offset, font.begin() + offset + length);
    }
    return std::nullopt;
}

std::optional<std::uint16_t> glyphID(std::uint32_t scalar, const Bytes& font) {
    std::optional<Bytes> cmap = tableData("cmap", font);
    if (!cmap || cmap->size() < 4) return std::nullopt;
    const Bytes& t = *cmap;
    std::uint16_t records = readUInt16(t, 2);
    for (std::size_t i = 0; i < records; ++i) {
        std::size_t record = 4 + 8 * i;
        if (!within(record, 8, t.size())) return std::nullopt;
        if (readUInt16(t, record) != 3 || readUInt16(t, record + 2) != 10) continue;
        std::uint32_t sub = readUInt32(t, record + 4);
        if (!within(sub, 16, t.size())) return std::nullopt;
        if (readUInt16(t, sub) != 12) return std::nullopt;
        std::uint32_t length = readUInt32(t, sub + 4);
        std::uint32_t groups = readUInt32(t, sub + 12);
        std::uint64_t needed = 16 + 12ull * groups;
        if (length < 16 || needed > length || !within(sub, needed, t.size())) return std::nullopt;
        for (std::uint32_t g = 0; g < groups; ++g) {
            std::size_t at = sub + 16 + 12 * g;
            std::uint32_t start = readUInt32(t, at), end = readUInt32(t, at + 4),
                          startGlyph = readUInt32(t, at + 8);
            if (scalar >= start && scalar <= end) {
                std::uint64_t glyph = std::uint64_t{startGlyph} + (scalar - start);
                if (glyph < 65536) return static_cast<std::uint16_t>(glyph);
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

void verifyDirectoryAndChecksums(const Bytes& font) {
    if (readUInt32(font, 0) != 0x00010000) throw ExportError::malformedFont("wrong sfnt flavor");
    std::size_t count = font.size() < 6 ? 0 : readUInt16(font, 4);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = 12 + 16 * i;
        if (!within(record, 16, font.size())) throw ExportError::malformedFont("truncated table directory");
        std::string tag = asciiTag(font, record);
        seen.insert(tag);
        std::uint32_t expected = readUInt32(font, record + 4);
        std::uint32_t offset = readUInt32(font, record + 8), length = readUInt32(font, record + 12);
        if (!within(offset, length, font.size()))
            throw ExportError::malformedFont("invalid " + tag + " bounds");
        Bytes table(font.begin() + offset, font.begin() + offset + length);
        if (tag == "head" && table.size() > 11) std::fill(table.begin() + 8, table.begin() + 12, 0);
        if (checksum(table) != expected) throw ExportError::malformedFont(tag + " checksum mismatch");
    }
    bool complete = std::all_of(std::begin(requiredTables), std::end(requiredTables),
                                [&](const char* tag) { return seen.count(tag) > 0; });
    if (!complete || checksum(font) != 0xB1B0AFBAu) {
        throw ExportError::malformedFont("required tables or checksum are missing");
    }
}

void verifyMetricTables(const Bytes& font, const MetricExpectations& e) {
    std::optional<Bytes> os2 = tableData("OS/2", font);
    if (!os2 || os2->size() != 96) throw ExportError::malformedFont("OS/2 version 4 table is missing");
    const Bytes& t = *os2;
    auto fail = [] {
        throw ExportError::malformedFont(
            "OS/2 coverage, metrics, or embedding permissions were not preserved");
    };
    bool hasX = std::find(e.mappedScalars.begin(), e.mappedScalars.end(), 0x78u) != e.mappedScalars.end();
    bool hasH = std::find(e.mappedScalars.begin(), e.mappedScalars.end(), 0x48u) != e.mappedScalars.end();
    long xHeight = hasX ? rounded((e.xHeight - e.baseline) * 1000.0) : 0;
    long capHeight = hasH ? rounded((e.capHeight - e.baseline) * 1000.0) : 0;
    if (readInt16(t, 86) != xHeight) fail();
    if (readInt16(t, 88) != capHeight) fail();
    if (t[8] != 0 || t[9] != (e.derivative ? 2 : 0)) fail();
    if (readUInt16(t, 64) != 0) fail();
    std::uint32_t largest = 0;
    bool beyond = false;
    for (std::uint32_t s : e.mappedScalars) {
        largest = std::max(largest, s);
        if (s > 0xFFFF) beyond = true;
    }
    std::uint32_t last = beyond ? 0xFFFF : std::max<std::uint32_t>(largest, 160);
    if (readUInt16(t, 66) != last) fail();
    if (!(t[58] == 'q' && t[59] == 'n' && t[60] == 's' && t[61] == 't')) fail();
    if (readUInt32(t, 78) != 0 || readUInt32(t, 82) != 0) fail();
    auto ranges = unicodeRangeWords(e.drawnScalars);
    for (std::size_t i = 0; i < 4; ++i) {
        if (readUInt32(t, 42 + 4 * i) != ranges[i]) fail();
    }
}

void verifyRequiredControlGlyphs(const Bytes& font) {
    auto fail = [] {
        throw ExportError::malformedFont(
            "the required .null, CR, and space glyph mappings or advances are invalid");
    };
    const std::pair<std::uint32_t, std::uint16_t> expected[] = {
        {0x0000, 1}, {0x0008, 1}, {0x0009, 3}, {0x000D, 2}, {0x001D, 1}, {0x0020, 3}, {0x00A0, 3}};
    for (const auto& [scalar, glyph] : expected) {
        if (glyphID(scalar, font) != std::optional<std::uint16_t>(glyph)) fail();
    }
    std::optional<Bytes> hmtx = tableData("hmtx", font);
    if (!hmtx || hmtx->size() < 16) fail();
    if (readUInt16(*hmtx, 4) != 0 || readUInt16(*hmtx, 8) == 0 || readUInt16(*hmtx, 12) == 0) fail();
}

void verifyNameRecords(const Bytes& font, const std::set<std::uint16_t>& fullRepertoireNameIDs) {
    std::optional<Bytes> name = tableData("name", font);
    if (!name || name->size() < 6 || readUInt16(*name, 0) != 0) {
        throw ExportError::malformedFont("the name table is missing or has an unexpected format");
    }
    const Bytes& t = *name;
    std::size_t count = readUInt16(t, 2), storage = readUInt16(t, 4);
    if (storage < 6 + 12 * count || storage > t.size())
        throw ExportError::malformedFont("the name table record area is invalid");
    std::set<std::uint16_t> missing = fullRepertoireNameIDs;
    std::optional<std::tuple<int, int, int, int>> previous;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = 6 + 12 * i;
        if (!within(record, 12, t.size())) throw ExportError::malformedFont("a name record is truncated");
        auto key = std::make_tuple(int{readUInt16(t, record)}, int{readUInt16(t, record + 2)},
                                   int{readUInt16(t, record + 4)}, int{readUInt16(t, record + 6)});
        if (previous && key < *previous) {
            throw ExportError::malformedFont(
                "name records are not sorted by platform, encoding, language, and name ID");
        }
        previous = key;
        std::size_t length = readUInt16(t, record + 8), offset = readUInt16(t, record + 10);
        if (storage + offset + length > t.size()) {
            throw ExportError::malformedFont("a name string points outside its storage area");
        }
        if (std::get<0>(key) == 3 && std::get<1>(key) == 10)
            missing.erase(static_cast<std::uint16_t>(std::get<3>(key)));
    }
    if (!missing.empty())
        throw ExportError::malformedFont(
            "a supplementary name was not labeled with the full-repertoire encoding");
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
