#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/health/FontHealthIssue.hpp"
#include "library/health/FontInspection.hpp"
#include "library/health/FontRepairAction.hpp"
#include "library/health/FontRepairError.hpp"

namespace glyphmere {

// The read-only sfnt inspector and the conservative rebuilder of font files. Every byte read
// is bounds-checked: a read past the end of the data answers nothing.
namespace FontRepairEngine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::int64_t inspectionLimit = 256'000'000;
inline constexpr std::size_t maximumTables = 4096;
inline constexpr std::size_t maximumNameRecords = 32'768;
inline constexpr std::uint32_t wholeFontChecksum = 0xB1B0AFBA;

// One entry of the table directory; its bytes are borrowed from the parsed data.
struct Table {
    std::string tag;
    std::uint32_t storedChecksum = 0;
    std::int64_t offset = 0;
    std::int64_t length = 0;
    ByteView data;
};

// One record of the name table, its string bytes exactly as stored.
struct NameRecord {
    std::uint16_t platform = 0;
    std::uint16_t encoding = 0;
    std::uint16_t language = 0;
    std::uint16_t nameID = 0;
    Bytes raw;

    // The bytes decoded for the record's platform; nothing when they do not decode.
    std::optional<std::string> text() const;
    // "platform|encoding|language|nameID" in decimal.
    std::string identity() const;

    bool operator==(const NameRecord&) const = default;
};

// Valid while the bytes it was parsed from are.
struct Parsed {
    std::uint32_t scaler = 0;
    std::vector<Table> tables;
    std::optional<std::uint16_t> nameFormat;
    std::vector<NameRecord> names;
    bool invalidNameRecords = false;
    std::string expectedLegacySubfamily;
};

struct NameTable {
    std::optional<std::uint16_t> format;
    std::vector<NameRecord> records;
    bool invalid = false;
};

// Inspection. None of these throws.

// Reads the file (regular files of at most inspectionLimit bytes) and inspects it; a read
// failure becomes the one finding "Could not read font".
FontInspection inspect(const std::filesystem::path& url);
FontInspection inspect(ByteView data, const std::filesystem::path& url);
// The directory, tables and names; nothing when the font cannot be rebuilt at all.
// Findings are appended to issues.
std::optional<Parsed> parse(ByteView data, std::vector<FontHealthIssue>& issues);
NameTable parseName(ByteView table, std::vector<FontHealthIssue>& issues);
void validateNames(const std::vector<NameRecord>& records, std::optional<std::uint16_t> format,
                   const std::string& expectedSubfamily, std::vector<FontHealthIssue>& issues);
// "Regular", "Italic", "Bold" or "Bold Italic" from head.macStyle and OS/2.fsSelection.
std::string expectedSubfamily(const std::vector<Table>& tables);
FontNameSnapshot nameSnapshot(const std::vector<NameRecord>& records);
// "TrueType", "OpenType/CFF", "Font collection", "WOFF", "WOFF2" or "Unknown".
std::string formatName(ByteView data);
// The OpenType table checksum; for "head" the checkSumAdjustment field counts as zero.
std::uint32_t checksum(ByteView data);
std::uint32_t checksumForTable(std::string_view tag, ByteView data);
// Eight upper-case hexadecimal digits.
std::string hex(std::uint32_t value);
// UTF-16BE for platforms 0 and 3, Mac OS Roman for 1, UTF-8 otherwise; nothing when invalid.
std::optional<std::string> decode(ByteView bytes, std::uint16_t platform);
// Preference of a record for the shown names: Windows, then Unicode, then others; English.
int score(const NameRecord& record);

// Rebuilding.

// The bytes of a repaired font with exactly the selected actions, a fresh directory and
// checksum adjustment. Throws FontRepairError.
Bytes repairedData(ByteView source, const FontRepairActions& actions, bool validateWithTextEngine);
// A format 0 name table of the records, in order; the caller keeps it below 65,536 bytes.
Bytes buildName(const std::vector<NameRecord>& records);
// An sfnt of the tables in the given order, with checksums and the whole-font adjustment.
Bytes buildSFNT(std::uint32_t scaler, const std::vector<std::pair<std::string, Bytes>>& tables);
// The text in the platform's encoding; nothing when it cannot be represented without loss.
std::optional<Bytes> encode(std::string_view text, std::uint16_t platform);
// "Version " + the first number of the text with its fraction padded to three digits.
std::string normalizedVersion(std::string_view text);
// Whether the file lies inside one of the user's Fonts folders ($XDG_DATA_HOME/fonts,
// ~/.fonts, /usr/local/share/fonts).
bool isUserFont(const std::filesystem::path& url);
std::vector<std::filesystem::path> userFontFolders();

}  // namespace FontRepairEngine
}  // namespace glyphmere
