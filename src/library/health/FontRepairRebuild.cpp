// The writing half of the engine: the repaired copy, the name table and the sfnt writer.
#include <algorithm>
#include <set>
#include <string>

#include "library/folders/FontFolderSnapshot.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "library/health/NameText.hpp"
#include "platform/BigEndianReader.hpp"
#include "platform/BigEndianWriter.hpp"
#include "platform/FontAcceptance.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::FontRepairEngine {

namespace {

// Counts, lengths and offsets in a format 0 name table are 16-bit fields, so each has to stay
// below this value.
constexpr std::size_t formatZeroLimit = 65'536;

bool isNameAction(FontRepairAction action) {
    return action == FontRepairAction::removeInvalidNames ||
           action == FontRepairAction::removeDuplicateNames ||
           action == FontRepairAction::normalizeLegacySubfamily ||
           action == FontRepairAction::normalizeVersion;
}

// When encode cannot express the text on the record's platform, the record keeps its old bytes.
void replaceText(NameRecord& record, const std::string& text) {
    if (std::optional<Bytes> bytes = encode(text, record.platform)) record.raw = std::move(*bytes);
}

// Applies the selected name fixes in this fixed order, whatever order the actions have. Blank
// records and duplicates go first, so duplicates are judged by the bytes as read, before any text
// is rewritten.
std::vector<NameRecord> repairedNames(std::vector<NameRecord> records, const FontRepairActions& actions,
                                      const std::string& expectedSubfamily) {
    if (actions.count(FontRepairAction::removeInvalidNames)) {
        std::erase_if(records, [](const NameRecord& record) {
            if (record.raw.empty()) return true;
            std::optional<std::string> text = record.text();
            // A record whose bytes yield no text is kept here; only empty records and those that
            // decode to blank text are dropped.
            return text && isBlank(*text);
        });
    }
    if (actions.count(FontRepairAction::removeDuplicateNames)) {
        std::set<std::pair<std::string, Bytes>> kept;
        std::erase_if(records, [&](const NameRecord& record) {
            // emplace reports false when the pair is already in the set, which marks the record as
            // a repeat. Records that share an identity but differ in their bytes both stay.
            return !kept.emplace(record.identity(), record.raw).second;
        });
    }
    if (actions.count(FontRepairAction::normalizeLegacySubfamily)) {
        for (NameRecord& record : records) {
            if (record.nameID == 2) replaceText(record, expectedSubfamily);
        }
    }
    if (actions.count(FontRepairAction::normalizeVersion)) {
        for (NameRecord& record : records) {
            // A record without readable text is passed on as empty text, for which
            // normalizedVersion answers Version 1.000.
            if (record.nameID == 5) replaceText(record, normalizedVersion(record.text().value_or("")));
        }
    }
    return records;
}

// Adds up the 6-byte header, 12 bytes per record and the strings: two records of 10 bytes each
// give 6 + 24 + 20 = 50. Staying below the limit keeps the 16-bit casts in buildName lossless.
bool fitsFormatZero(const std::vector<NameRecord>& records) {
    if (records.size() >= formatZeroLimit) return false;
    std::size_t total = 6 + 12 * records.size();
    for (const NameRecord& record : records) {
        if (record.raw.size() >= formatZeroLimit) return false;
        total += record.raw.size();
    }
    return total < formatZeroLimit;
}

// Rounds up by integer division: 13 gives 16 / 4 * 4 = 16, while 12 gives 15 / 4 * 4 = 12.
std::size_t roundedToFour(std::size_t value) {
    return (value + 3) / 4 * 4;
}

}  // namespace

// Parses the source, copies its tables, swaps in a rebuilt name table if a name action asks for
// one, writes a new sfnt and parses that again before returning it. Each refusal is thrown as a
// FontRepairError, so the caller never gets a partial result.
Bytes repairedData(ByteView source, const FontRepairActions& actions, bool validateWithTextEngine) {
    if (actions.empty()) throw FontRepairError::invalid(FontRepairMessages::noFixSelected);
    std::vector<FontHealthIssue> scratch;
    std::optional<Parsed> parsed = parse(source, scratch);
    if (!parsed) throw FontRepairError::invalid(FontRepairMessages::cannotRebuild);
    // buildName writes format 0 only. The test applies even when no name action is selected.
    if (parsed->nameFormat != 0) throw FontRepairError::invalid(FontRepairMessages::onlyFormatZero);
    if (parsed->invalidNameRecords && !actions.count(FontRepairAction::removeInvalidNames))
        throw FontRepairError::invalid(FontRepairMessages::selectInvalidNames);
    const bool signedFont = std::any_of(parsed->tables.begin(), parsed->tables.end(),
                                        [](const Table& table) { return table.tag == "DSIG"; });
    const bool removeSignature = actions.count(FontRepairAction::removeDigitalSignature) > 0;
    // A digital signature covers the font's bytes and cannot survive a rebuild, so a signed font
    // goes on only if the caller has agreed to drop its DSIG table.
    if (signedFont && !removeSignature)
        throw FontRepairError::invalid(FontRepairMessages::selectSignatureRemoval);

    std::vector<std::pair<std::string, Bytes>> tables;
    tables.reserve(parsed->tables.size());
    for (Table& table : parsed->tables) {
        if (removeSignature && table.tag == "DSIG") continue;
        tables.emplace_back(table.tag, Bytes(table.data.begin(), table.data.end()));
    }
    // Without a name action the name table passes through with its bytes unchanged.
    if (std::any_of(actions.begin(), actions.end(), isNameAction)) {
        std::vector<NameRecord> records =
            repairedNames(std::move(parsed->names), actions, parsed->expectedLegacySubfamily);
        if (!fitsFormatZero(records)) throw FontRepairError::invalid(FontRepairMessages::nameTableTooLarge);
        for (auto& [tag, bytes] : tables) {
            if (tag == "name") {
                bytes = buildName(records);
                break;
            }
        }
    }
    Bytes result = buildSFNT(parsed->scaler, tables);
    // Only the success of the second parse matters here; the issues gathered in scratch are not
    // read.
    if (!parse(result, scratch))
        throw FontRepairError::invalid(FontRepairMessages::failedStructuralValidation);
    if (validateWithTextEngine && !FontAcceptance::accepts(result))
        throw FontRepairError::invalid(FontRepairMessages::textEngineRejected);
    return result;
}

// Writes the header, the records and then the strings in record order, so each offset is the sum
// of the lengths before it. Strings of 4 and 6 bytes start at 6 + 24 = 30 and get offsets 0 and 4.
// The narrowing casts need records that have passed fitsFormatZero.
Bytes buildName(const std::vector<NameRecord>& records) {
    BigEndianWriter out;
    const std::size_t count = records.size();
    out.uint16(0);
    out.uint16(static_cast<std::uint16_t>(count));
    out.uint16(static_cast<std::uint16_t>(6 + 12 * count));
    std::size_t offset = 0;
    for (const NameRecord& record : records) {
        out.uint16(record.platform);
        out.uint16(record.encoding);
        out.uint16(record.language);
        out.uint16(record.nameID);
        out.uint16(static_cast<std::uint16_t>(record.raw.size()));
        out.uint16(static_cast<std::uint16_t>(offset));
        offset += record.raw.size();
    }
    for (const NameRecord& record : records) out.append(record.raw);
    return out.take();
}

// Works in two passes: the first fixes each table's offset and checksum, the second writes header,
// directory and data from them. Tables keep the order in which they are given.
Bytes buildSFNT(std::uint32_t scaler, const std::vector<std::pair<std::string, Bytes>>& tables) {
    struct Prepared {
        std::string tag;
        // Points into the caller's tables, which stay unchanged for the length of the call.
        const Bytes* data;
        std::uint32_t checksum;
        std::size_t offset;
    };
    std::vector<Prepared> prepared;
    for (const auto& [tag, bytes] : tables) {
        // A directory entry has room for exactly four tag bytes, so entries with other tags are
        // left out and n counts only the rest.
        if (tag.size() == 4) prepared.push_back({tag, &bytes, 0, 0});
    }
    const std::size_t n = prepared.size();
    // Becomes the base-two logarithm of n, rounded down. For 10 tables it is 3, which makes
    // searchRange 16 << 3 = 128 and rangeShift 160 - 128 = 32.
    std::uint16_t entrySelector = 0;
    while (n > 0 && (std::size_t(2) << entrySelector) <= n) ++entrySelector;
    const std::uint16_t searchRange = n > 0 ? static_cast<std::uint16_t>(16u << entrySelector) : 0;
    const std::uint16_t rangeShift = n > 0 ? static_cast<std::uint16_t>(16 * n - searchRange) : 0;

    std::size_t offset = roundedToFour(12 + 16 * n);
    std::optional<std::size_t> headOffset;
    for (Prepared& table : prepared) {
        table.offset = offset;
        // The adjustment field of head occupies bytes 8 to 11, so a shorter table is treated like
        // an ordinary one and gets no adjustment.
        const bool head = table.tag == "head" && table.data->size() >= 12;
        if (head && !headOffset) headOffset = offset;
        table.checksum = head ? checksumForTable("head", *table.data) : checksum(*table.data);
        offset = roundedToFour(offset + table.data->size());
    }

    BigEndianWriter out;
    out.reserve(offset);
    out.uint32(scaler);
    out.uint16(static_cast<std::uint16_t>(n));
    out.uint16(searchRange);
    out.uint16(entrySelector);
    out.uint16(rangeShift);
    for (const Prepared& table : prepared) {
        out.tag(table.tag);
        out.uint32(table.checksum);
        out.uint32(static_cast<std::uint32_t>(table.offset));
        out.uint32(static_cast<std::uint32_t>(table.data->size()));
    }
    for (const Prepared& table : prepared) {
        // The first pass rounded the offsets the same way as the padding here; if the two
        // differed, this unsigned subtraction could wrap.
        out.zeros(table.offset - out.size());
        out.append(*table.data);
        out.padToFour();
    }
    Bytes font = out.take();
    if (headOffset) {
        // The adjustment has to be zero while the whole font is summed. Storing the difference
        // afterwards brings the 32-bit sum to wholeFontChecksum, so no byte may change after this
        // step.
        writeUInt32(font, *headOffset + 8, 0);
        writeUInt32(font, *headOffset + 8, wholeFontChecksum - checksum(font));
    }
    return font;
}

// Through isUserFont these roots decide which originals can be repaired in place without lying in
// a watched folder.
std::vector<std::filesystem::path> userFontFolders() {
    return {Locations::applicationSupport() / "fonts", Locations::home() / ".fonts",
            "/usr/local/share/fonts"};
}

bool isUserFont(const std::filesystem::path& url) {
    for (const std::filesystem::path& root : userFontFolders()) {
        if (FontFolderSnapshot::contains(url.string(), root.string())) return true;
    }
    return false;
}

}  // namespace glyphmere::FontRepairEngine
