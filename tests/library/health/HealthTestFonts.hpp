/*
 * Builds small fonts in memory for the health tests, with helpers to damage and read them. A test
 * sets fields on a TestFont and calls bytes(), which assembles the tables and passes them to
 * buildSFNT. The byte helpers then patch or read the result in big-endian order, the order font
 * files use.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/health/FontRepairEngine.hpp"

namespace glyphmere::test {

using FontRepairEngine::Bytes;
using FontRepairEngine::NameRecord;
using TableList = std::vector<std::pair<std::string, Bytes>>;

// Platform 3, encoding 1, language 1033 is Windows Unicode in US English. The encoded value is
// dereferenced unchecked, so the text must be encodable.
inline NameRecord windowsName(std::uint16_t id, const std::string& text) {
    return {3, 1, 1033, id, *FontRepairEngine::encode(text, 3)};
}
// Platform 1 with encoding and language 0 is Macintosh Roman in English, one byte per character.
inline NameRecord macName(std::uint16_t id, const std::string& text) {
    return {1, 0, 0, id, *FontRepairEngine::encode(text, 1)};
}

// "Regular" agrees with TestFont's default style bits. Tests patch records by position, so the
// order matters.
inline std::vector<NameRecord> cleanNames() {
    return {windowsName(1, "Bud"), windowsName(2, "Regular"), windowsName(4, "Bud Regular"),
            windowsName(6, "Bud-Regular"), windowsName(5, "Version 1.000")};
}

// at() throws on a wrong offset instead of writing past the end.
inline void putUInt16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value >> 8);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value);
}
inline void putUInt32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    putUInt16(bytes, offset, static_cast<std::uint16_t>(value >> 16));
    putUInt16(bytes, offset + 2, static_cast<std::uint16_t>(value));
}
// The casts come before the shifts because a byte would otherwise be promoted to signed int, where
// a shift by 24 can reach the sign bit.
inline std::uint32_t getUInt32(const Bytes& bytes, std::size_t offset) {
    return std::uint32_t(bytes.at(offset)) << 24 | std::uint32_t(bytes.at(offset + 1)) << 16 |
           std::uint32_t(bytes.at(offset + 2)) << 8 | bytes.at(offset + 3);
}

// The smallest font the inspector finds clean, built from its parts.
struct TestFont {
    std::vector<NameRecord> names = cleanNames();
    // Used as it is, even if malformed, and names is then ignored. With withName false neither is
    // written.
    std::optional<Bytes> nameTable;  // replaces the built name table
    bool withName = true;
    bool withOS2AndPost = true;
    std::uint16_t macStyle = 0;
    std::uint16_t fsSelection = 0x40;
    TableList extra;  // appended after the required tables

    TableList tables() const {
        Bytes head(54, 0);
        // Offset 12 holds the magic number of head, and 44 its macStyle.
        putUInt32(head, 12, 0x5F0F3CF5);
        putUInt16(head, 44, macStyle);
        // 64 bytes is just enough to include fsSelection at 62.
        Bytes os2(64, 0);
        putUInt16(os2, 62, fsSelection);
        TableList list{{"head", head}};
        if (withName) list.emplace_back("name", nameTable ? *nameTable : FontRepairEngine::buildName(names));
        list.emplace_back("cmap", Bytes(4, 0));
        // All zeros, so the glyph count is 0 too.
        list.emplace_back("maxp", Bytes(6, 0));
        if (withOS2AndPost) {
            list.emplace_back("OS/2", os2);
            Bytes post(32, 0);
            post[1] = 3;  // version 3.0: no glyph names
            list.emplace_back("post", post);
        }
        for (const auto& table : extra) list.push_back(table);
        return list;
    }
    Bytes bytes() const { return FontRepairEngine::buildSFNT(0x00010000, tables()); }
};

// The byte offset of a table's directory record.
inline std::size_t directoryRecord(const Bytes& font, const std::string& tag) {
    const std::size_t count = std::size_t(font.at(4)) << 8 | font.at(5);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * i;
        if (std::string(font.begin() + static_cast<long>(at), font.begin() + static_cast<long>(at) + 4) ==
            tag)
            return at;
    }
    // The first record is at 12, so 0 can only mean that the tag was not found.
    return 0;
}

inline std::vector<std::string> titles(const std::vector<FontHealthIssue>& issues) {
    std::vector<std::string> result;
    for (const FontHealthIssue& issue : issues) result.push_back(issue.title);
    return result;
}

}  // namespace glyphmere::test
