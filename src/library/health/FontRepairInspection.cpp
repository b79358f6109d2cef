// The read-only half of the engine: directory, checksums, name table and naming rules.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string>

#include "library/health/FontRepairEngine.hpp"
#include "library/health/NameText.hpp"
#include "platform/BigEndianReader.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/SfntChecksum.hpp"
#include "platform/WebFont.hpp"

namespace glyphmere::FontRepairEngine {

namespace {

// Version 1.0 as a 16.16 fixed-point number, the usual first word of a font with TrueType
// outlines.
constexpr std::uint32_t trueTypeVersion = 0x00010000;

using Severity = FontHealthSeverity;

// Severity and fix together decide more than the display: inspect() refuses repair as soon as one
// error has no fix, so leaving out the last argument on an error makes the font read-only.
void add(std::vector<FontHealthIssue>& issues, Severity severity, std::string title, std::string detail,
         std::optional<FontRepairAction> fix = std::nullopt) {
    issues.emplace_back(severity, std::move(title), std::move(detail), fix);
}

// The two wordings bring their own leading space: a count of 1 with " name record has" gives "1
// name record has". Zero takes the plural form.
std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

// The pointer leads into the vector, so it lasts only until that vector changes; null means the
// table is absent. With duplicate tags the earliest directory entry wins.
const Table* firstTable(const std::vector<Table>& tables, std::string_view tag) {
    for (const Table& table : tables) {
        if (table.tag == tag) return &table;
    }
    return nullptr;
}

// Changes ASCII letters only: "a.ttf" gives "TTF", and a name without an extension gives an empty
// string.
std::string upperExtension(const std::filesystem::path& url) {
    std::string extension = url.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return extension;
}

// Here the format is taken from the file extension, because there are no bytes to recognise it by.
// Size and names keep their defaults.
FontInspection unreadable(const std::filesystem::path& url, const std::string& reason) {
    FontInspection inspection;
    inspection.url = url;
    inspection.format = upperExtension(url);
    inspection.issues.emplace_back(Severity::error, "Could not read font", reason);
    return inspection;
}

// A WOFF or WOFF 2 file, inspected from the font data it decodes to: its names and the
// findings of that data (checksums aside: the decoder writes them), and a note that repair
// rewrites only sfnt files.
FontInspection inspectWebFont(const std::filesystem::path& url, ByteView data) {
    // The decoder works from the path; the bytes passed in serve only for the format name and the
    // size. canRepair is not touched on this route and keeps its default.
    FontInspection inspection;
    inspection.url = url;
    inspection.format = formatName(data);
    // The size of the compressed file on disk, not of the font it decodes to.
    inspection.byteCount = static_cast<std::int64_t>(data.size());
    const std::optional<std::string> decoded = WebFont::decode(url, 0);
    if (!decoded) {
        add(inspection.issues, Severity::error, "Could not decode web font",
            "The " + inspection.format + " data does not decode to a font.");
        return inspection;
    }
    std::vector<FontHealthIssue> found;
    // The parsed tables borrow from the decoded string, which therefore has to stay alive and
    // unchanged as long as they are used.
    const std::optional<Parsed> parsed =
        parse(ByteView(reinterpret_cast<const std::uint8_t*>(decoded->data()), decoded->size()), found);
    if (parsed) inspection.names = nameSnapshot(parsed->names);
    for (FontHealthIssue& issue : found) {
        if (issue.fix == FontRepairAction::rebuildChecksums) continue;
        // Proposals are stripped from the remaining findings, since no repaired copy can be
        // written from a web font. The severity stays as parse() set it.
        issue.fix.reset();
        inspection.issues.push_back(std::move(issue));
    }
    add(inspection.issues, Severity::info, "Repair is for sfnt files",
        "Glyphmere repairs TrueType and OpenType files; this " + inspection.format +
            " file is inspected from the font data it decodes to.");
    return inspection;
}

// Leaves the printable ASCII range 33 to 126 minus the ten delimiters below. A space (32) is
// refused, and so is any accented letter, as its value is above 126.
bool forbiddenInPostScriptName(char32_t c) {
    if (c <= 32 || c >= 127) return true;
    switch (c) {
        case '[':
        case ']':
        case '(':
        case ')':
        case '{':
        case '}':
        case '<':
        case '>':
        case '/':
        case '%':
            return true;
        default:
            return false;
    }
}

// The comparison is exact, including case: "Bold Italic" passes, "bold" and "Bold Oblique" do not.
bool isRibbi(const std::string& text) {
    return text == "Regular" || text == "Italic" || text == "Bold" || text == "Bold Italic";
}

}  // namespace

// Decodes anew on each call, which is why validateNames() keeps the results in a list for its many
// passes.
std::optional<std::string> NameRecord::text() const {
    return decode(raw, platform);
}

// Serves as the grouping key in validateNames(). The separators keep neighbouring numbers apart:
// without them platform 1 with encoding 11 and platform 11 with encoding 1 would both start "111".
std::string NameRecord::identity() const {
    return std::to_string(platform) + "|" + std::to_string(encoding) + "|" + std::to_string(language) + "|" +
           std::to_string(nameID);
}

FontInspection inspect(const std::filesystem::path& url) {
    struct stat status {};
    // lstat looks at the link itself, so a symbolic link to a font is reported as not being a
    // regular file instead of being followed.
    if (::lstat(url.c_str(), &status) != 0) {
        return unreadable(url, GlyphmereInputFile::posixError(errno).description());
    }
    if (!S_ISREG(status.st_mode)) return unreadable(url, FontRepairMessages::notRegularFile);
    // Checked before any bytes are loaded; a file of exactly the limit passes. The status is only
    // a snapshot, so the read below is given the same limit.
    if (status.st_size > inspectionLimit) return unreadable(url, FontRepairMessages::tooLarge);
    std::string bytes;
    try {
        bytes = GlyphmereInputFile::read(url, inspectionLimit);
    } catch (const Error& error) {
        return unreadable(url, error.description());
    }
    const ByteView data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::string format = formatName(data);
    // Web fonts branch off only here, where a path can be handed to the decoder. The overload
    // taking bytes sends them to parse(), which reports an unsupported container.
    if (format == "WOFF" || format == "WOFF2") return inspectWebFont(url, data);
    return inspect(data, url);
}

// Works on bytes already in memory. When parse() gives nothing, its findings are already in the
// result, which is returned without names and without setting canRepair.
FontInspection inspect(ByteView data, const std::filesystem::path& url) {
    FontInspection inspection;
    inspection.url = url;
    inspection.format = formatName(data);
    inspection.byteCount = static_cast<std::int64_t>(data.size());
    std::optional<Parsed> parsed = parse(data, inspection.issues);
    if (!parsed) return inspection;
    inspection.names = nameSnapshot(parsed->names);

    // Must come after the other findings are complete, because removing the signature is proposed
    // only if some other fix would alter the file. A font whose sole proposal is the version
    // normalization gets an info; one with a wrong checksum, which is a warning, gets a warning.
    if (firstTable(parsed->tables, "DSIG")) {
        bool anyFix = false, serious = false;
        // Only gathers flags; the new finding is added after the loop, because appending could
        // reallocate the vector being iterated.
        for (const FontHealthIssue& issue : inspection.issues) {
            if (!issue.fix) continue;
            anyFix = true;
            serious = serious || issue.severity != Severity::info;
        }
        if (anyFix) {
            add(inspection.issues, serious ? Severity::warning : Severity::info,
                "Repair invalidates the digital signature",
                "The existing DSIG cannot describe a modified binary and must be removed from the repaired "
                "copy.",
                FontRepairAction::removeDigitalSignature);
        }
    }
    // Errors that carry a fix, such as empty name records, do not block repair, and neither do
    // warnings without one, such as conflicting names. A missing cmap table does block it.
    const bool unfixableError = std::any_of(
        inspection.issues.begin(), inspection.issues.end(),
        [](const FontHealthIssue& issue) { return issue.severity == Severity::error && !issue.fix; });
    // nameFormat is empty when the name table is absent or shorter than its header; an empty
    // optional never equals 0, so such fonts are excluded too.
    inspection.canRepair = parsed->nameFormat == 0 && !unfixableError;
    return inspection;
}

// Judges by the first four bytes alone; fewer than four give "Unknown". inspect() compares the
// result with "WOFF" and "WOFF2" to choose its route, so those two strings are more than display
// text.
std::string formatName(ByteView data) {
    std::optional<std::uint32_t> version = BigEndianReader(data).uint32(0);
    if (!version) return "Unknown";
    switch (*version) {
        case trueTypeVersion:
        case sfntTag("true"):
            return "TrueType";
        case sfntTag("OTTO"):
            return "OpenType/CFF";
        case sfntTag("ttcf"):
            return "Font collection";
        case sfntTag("wOFF"):
            return "WOFF";
        case sfntTag("wOF2"):
            return "WOFF2";
        default:
            return "Unknown";
    }
}

// Works in two stages. As long as the directory itself is in doubt, a defect ends the parse with
// nothing; once an entry is known to lie inside the file, defects are only recorded and parsing
// goes on, so that one inspection can report many of them. The tables returned are views into
// data, not copies.
std::optional<Parsed> parse(ByteView data, std::vector<FontHealthIssue>& issues) {
    const BigEndianReader bytes(data);
    // This check is what allows the reads at offsets 0 and 4 to be dereferenced without a test.
    if (bytes.size() < 12) {
        add(issues, Severity::error, "Truncated font header",
            "The file does not contain a complete SFNT header.");
        return std::nullopt;
    }
    Parsed parsed;
    parsed.scaler = *bytes.uint32(0);
    if (parsed.scaler == sfntTag("ttcf")) {
        add(issues, Severity::info, "Font collection is read-only",
            "TTC and OTC collections can be inspected by FreeType, but Glyphmere does not rewrite a shared "
            "multi-font container.");
        return std::nullopt;
    }
    if (parsed.scaler != trueTypeVersion && parsed.scaler != sfntTag("OTTO") &&
        parsed.scaler != sfntTag("true") && parsed.scaler != sfntTag("typ1")) {
        add(issues, Severity::error, "Unsupported font container",
            "Repair currently supports individual TrueType and OpenType SFNT files, not WOFF, WOFF2, dfont "
            "or "
            "unknown containers.");
        return std::nullopt;
    }
    const std::size_t count = *bytes.uint16(4);
    // Each directory entry takes 16 bytes after the 12-byte header, so 10 tables need 172 bytes.
    // Once this holds, the numeric reads within each entry below cannot fail.
    if (count < 1 || count > maximumTables || !bytes.holds(12, 16 * count)) {
        add(issues, Severity::error, "Invalid table directory",
            "The declared table count extends outside the file.");
        return std::nullopt;
    }
    const std::size_t directoryEnd = 12 + 16 * count;

    struct Span {
        std::string tag;
        std::size_t start;
        std::size_t end;
    };
    std::vector<Span> spans;
    std::set<std::string> seen;
    parsed.tables.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        std::optional<std::string> tag = bytes.tag(record);
        if (!tag) {
            add(issues, Severity::error, "Invalid table tag",
                "The table directory holds a tag that is not four ASCII characters.");
            return std::nullopt;
        }
        const std::uint32_t stored = *bytes.uint32(record + 4);
        const std::size_t offset = *bytes.uint32(record + 8);
        const std::size_t length = *bytes.uint32(record + 12);
        // A table may not begin inside the header or directory: with 10 tables, an offset below
        // 172 is refused even though those bytes exist.
        if (offset < directoryEnd || !bytes.holds(offset, length)) {
            add(issues, Severity::error, "Table outside file",
                "The " + *tag + " table points beyond the available font data.");
            return std::nullopt;
        }
        // The duplicate is still stored and still takes part in the overlap check. As an error
        // without a fix it makes inspect() rule out repair.
        if (!seen.insert(*tag).second) {
            add(issues, Severity::error, "Duplicate table tag",
                "The table directory contains more than one " + *tag + " entry.");
        }
        Table table{*tag, stored, static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length),
                    bytes.slice(offset, length)};
        const std::uint32_t calculated = checksumForTable(table.tag, table.data);
        // Adds one warning per mismatching table, all proposing the same single action.
        if (calculated != stored) {
            add(issues, Severity::warning, "Incorrect " + *tag + " checksum",
                "Stored 0x" + hex(stored) + "; calculated 0x" + hex(calculated) + ".",
                FontRepairAction::rebuildChecksums);
        }
        spans.push_back({*tag, offset, offset + length});
        parsed.tables.push_back(std::move(table));
    }

    // Sorts a separate list by position, because directory order need not follow file order;
    // parsed.tables keeps the directory's order. Ends are exclusive, so tables at 172–300 and
    // 300–400 merely touch, while a second one starting at 296 overlaps. Comparing neighbours is
    // enough to detect that an overlap exists: if a later table starts before this one ends, the
    // next one in order does as well. It does not list every overlapping pair.
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.start < b.start; });
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        if (spans[i + 1].start < spans[i].end) {
            add(issues, Severity::error, "Overlapping tables",
                "The " + spans[i].tag + " and " + spans[i + 1].tag + " tables occupy overlapping bytes.");
        }
    }
    // Absence is an error without a fix, so any one of these missing makes the font read-only.
    for (const char* required : {"head", "name", "cmap", "maxp", "OS/2", "post"}) {
        if (!seen.count(required)) {
            add(issues, Severity::error, std::string("Missing ") + required + " table",
                "This required OpenType table is absent.");
        }
    }
    // Without a name table nameFormat stays empty and validateNames() returns at once, so the user
    // sees one missing table and not a list of missing name IDs as well.
    if (const Table* name = firstTable(parsed.tables, "name")) {
        NameTable table = parseName(name->data, issues);
        parsed.nameFormat = table.format;
        parsed.names = std::move(table.records);
        parsed.invalidNameRecords = table.invalid;
    }
    // Has to run before validateNames(), which quotes this style in its subfamily proposal.
    parsed.expectedLegacySubfamily = expectedSubfamily(parsed.tables);
    validateNames(parsed.names, parsed.nameFormat, parsed.expectedLegacySubfamily, issues);
    return parsed;
}

// The header holds three 16-bit numbers: format, record count and the start of the string storage.
// Records of 12 bytes follow, and their string offsets count from the storage start, not from the
// table start.
NameTable parseName(ByteView data, std::vector<FontHealthIssue>& issues) {
    const BigEndianReader bytes(data);
    NameTable result;
    if (bytes.size() < 6) {
        add(issues, Severity::error, "Truncated name table", "The name table header is incomplete.");
        result.invalid = true;
        return result;
    }
    const std::uint16_t format = *bytes.uint16(0);
    const std::size_t count = *bytes.uint16(2);
    const std::size_t storage = *bytes.uint16(4);
    // Set before the layout check, so a table with a bad layout still has a format but no records;
    // validateNames() then also reports the required IDs as missing.
    result.format = format;
    const std::size_t recordsEnd = 6 + 12 * count;
    // With 25 records the strings can start at byte 306 at the earliest. Storage starting exactly
    // at the table's end is accepted, which leaves room only for empty strings.
    if (count > maximumNameRecords || bytes.size() < recordsEnd || storage < recordsEnd ||
        storage > bytes.size()) {
        add(issues, Severity::error, "Invalid name table layout",
            "Name records or string storage point outside the table.");
        result.invalid = true;
        return result;
    }
    // Neither branch stops the reading: names of other formats are still collected for display,
    // while inspect() allows repair for format 0 only.
    if (format == 1) {
        add(issues, Severity::info, "Language-tagged name table",
            "Format 1 language tags are preserved read-only; export repair is disabled for this font.");
    } else if (format >= 2) {
        add(issues, Severity::warning, "Unknown name table format",
            "Format " + std::to_string(format) + " can be inspected conservatively but is not rewritten.");
    }
    bool skipped = false;
    result.records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 12 * i;
        const std::size_t length = *bytes.uint16(at + 8);
        const std::size_t offset = *bytes.uint16(at + 10);
        // The three values are 16-bit numbers widened to size_t, so the sum cannot wrap. With
        // storage at 306, offset 100 and length 40, the table must hold at least 446 bytes. A
        // record that fails is left out and the rest are still read; if it was the only one with a
        // required ID, that ID is later reported missing as well.
        if (storage + offset + length > bytes.size()) {
            skipped = true;
            continue;
        }
        ByteView raw = bytes.slice(storage + offset, length);
        // The string bytes are copied, so unlike the tables the records do not depend on the
        // parsed data staying alive.
        result.records.push_back({*bytes.uint16(at), *bytes.uint16(at + 2), *bytes.uint16(at + 4),
                                  *bytes.uint16(at + 6), Bytes(raw.begin(), raw.end())});
    }
    if (skipped) {
        add(issues, Severity::error, "Invalid name record storage",
            "One or more name records point outside the string storage and can be removed during repair.",
            FontRepairAction::removeInvalidNames);
        result.invalid = true;
    }
    return result;
}

// Makes several independent passes over the records, so one record can appear in more than one
// finding. Nothing is checked when the format is unknown because the table was absent or
// truncated.
void validateNames(const std::vector<NameRecord>& records, std::optional<std::uint16_t> format,
                   const std::string& expected, std::vector<FontHealthIssue>& issues) {
    if (!format) return;
    // Runs parallel to records, index by index. An empty entry means the bytes did not decode,
    // which is different from a text that decoded to nothing; each pass has to test for it before
    // reading the text.
    std::vector<std::optional<std::string>> texts;
    texts.reserve(records.size());
    for (const NameRecord& record : records) texts.push_back(record.text());

    std::size_t empty = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Bytes that are present but do not decode are not counted as empty, so this finding does
        // not propose removing them.
        if (records[i].raw.empty() || (texts[i] && isBlank(*texts[i]))) ++empty;
    }
    if (empty > 0) {
        add(issues, Severity::error, "Empty name records",
            plural(empty, " name record has", " name records have") +
                " no usable text. Empty strings commonly break validators and installers.",
            FontRepairAction::removeInvalidNames);
    }

    // Maps each identity to its distinct raw strings. A failed insert is a repeat, so three
    // identical records count as two duplicates. Raw bytes are compared, not decoded texts, so
    // undecodable records take part too.
    std::map<std::string, std::set<Bytes>> byIdentity;
    std::size_t duplicates = 0;
    for (const NameRecord& record : records) {
        if (!byIdentity[record.identity()].insert(record.raw).second) ++duplicates;
    }
    if (duplicates > 0) {
        add(issues, Severity::warning, "Duplicate name records",
            plural(duplicates, " byte-identical duplicate record", " byte-identical duplicate records") +
                " can be removed safely.",
            FontRepairAction::removeDuplicateNames);
    }
    // More than one distinct string under the same platform, encoding, language and name ID is a
    // conflict. It is counted once per identity, however many variants there are, and carries no
    // fix.
    std::size_t conflicts = 0;
    for (const auto& [identity, variants] : byIdentity) {
        if (variants.size() > 1) ++conflicts;
    }
    if (conflicts > 0) {
        add(issues, Severity::warning, "Conflicting localized names",
            plural(conflicts, " platform/language/name ID combination contains",
                   " platform/language/name ID combinations contain") +
                " different strings. Review these manually; Glyphmere will not guess which one is correct.");
    }

    // One usable text on any platform and in any language is enough for an ID to count as present.
    // If the only record with ID 6 is blank, both the empty and the missing finding appear, and
    // the latter has no fix, so the font cannot be repaired.
    std::set<std::uint16_t> present;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (texts[i] && !isBlank(*texts[i])) present.insert(records[i].nameID);
    }
    for (std::uint16_t id : {1, 2, 4, 6}) {
        if (!present.count(id)) {
            add(issues, Severity::error, "Missing name ID " + std::to_string(id),
                "A required family, subfamily, full-name or PostScript-name record is absent. Glyphmere will "
                "not "
                "invent identity data.");
        }
    }

    // The subfamily proposal needs both conditions: replacing a descriptive ID 2 such as
    // "Condensed Light" is offered only if a non-empty ID 17 exists to hold a descriptive style.
    bool typographicSubfamily = false, nonRibbi = false, unversioned = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!texts[i]) continue;
        const std::uint16_t id = records[i].nameID;
        if (id == 17 && !texts[i]->empty()) typographicSubfamily = true;
        if (id == 2 && !isRibbi(*texts[i])) nonRibbi = true;
        // The prefix is matched with its case and its space: "Version 1.000" passes, "1.000" and
        // "version 1.000" set the flag.
        if (id == 5 && !texts[i]->starts_with("Version ")) unversioned = true;
    }
    if (typographicSubfamily && nonRibbi) {
        add(issues, Severity::info, "Optional legacy subfamily compatibility",
            "Name ID 2 can be normalized to " + expected +
                " for older RIBBI-only software. The descriptive style remains in name ID 17; this is not "
                "corruption by itself.",
            FontRepairAction::normalizeLegacySubfamily);
    }
    if (unversioned) {
        add(issues, Severity::info, "Optional version-name normalization",
            "Name ID 5 can be normalized to begin with \u201CVersion \u201D followed by a numeric version. "
            "This is "
            "not corruption by itself.",
            FontRepairAction::normalizeVersion);
    }
    // One finding per offending text: the Macintosh and Windows records usually repeat it.
    std::set<std::string> invalidPostScript;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].nameID != 6 || !texts[i]) continue;
        const std::u32string scalars = scalarsOf(*texts[i]);
        // The order of the two tests matters: the insert runs only for a text with a forbidden
        // character, and its result suppresses a repeat of the same text.
        if (std::any_of(scalars.begin(), scalars.end(), forbiddenInPostScriptName) &&
            invalidPostScript.insert(*texts[i]).second) {
            add(issues, Severity::error, "Invalid PostScript name",
                "\u201C" + *texts[i] +
                    "\u201D contains a forbidden character. Changing font identity is not automated; edit "
                    "this "
                    "record in a dedicated font editor.");
        }
    }

    // In the names applications show (the copyright and licence texts may break lines).
    static const std::set<std::uint16_t> shownNames{1, 2, 3, 4, 5, 6, 16, 17};
    std::size_t controlled = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!texts[i] || !shownNames.count(records[i].nameID)) continue;
        const std::u32string scalars = scalarsOf(*texts[i]);
        // Covers the control ranges 0–31 and 127–159; a no-break space (160) passes. Each record
        // counts once, however many such characters it holds.
        if (std::any_of(scalars.begin(), scalars.end(),
                        [](char32_t c) { return c < 32 || (c >= 127 && c < 160); }))
            ++controlled;
    }
    if (controlled > 0) {
        add(issues, Severity::warning, "Control characters in names",
            plural(controlled, " name record holds", " name records hold") +
                " control characters (such as tabs or line breaks), which applications show as boxes or cut "
                "the name at.");
    }

    // The English family names of the Macintosh and Windows records.
    std::set<std::string> macFamilies, windowsFamilies;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].nameID != 1 || !texts[i] || isBlank(*texts[i])) continue;
        // Language 0 is English in Macintosh records, 1033 is US English in Windows records. Other
        // languages are left out, since translated family names may rightly differ.
        if (records[i].platform == 1 && records[i].language == 0) macFamilies.insert(*texts[i]);
        if (records[i].platform == 3 && records[i].language == 1033) windowsFamilies.insert(*texts[i]);
    }
    // Compares the whole sets, so record order and repeats make no difference. A font with such
    // names for one platform only gives no finding.
    if (!macFamilies.empty() && !windowsFamilies.empty() && macFamilies != windowsFamilies) {
        add(issues, Severity::warning, "Mac and Windows family names differ",
            "The Macintosh family name \u201C" + *macFamilies.begin() +
                "\u201D differs from the Windows family "
                "name \u201C" +
                *windowsFamilies.begin() +
                "\u201D; applications list the font under a different family on each system.");
    }
}

// Either table is enough to set a style. With macStyle 0 and fsSelection 0x21, bit 5 gives bold
// and bit 0 gives italic, so the result is "Bold Italic".
std::string expectedSubfamily(const std::vector<Table>& tables) {
    auto field = [&](std::string_view tag, std::size_t offset) -> std::uint16_t {
        const Table* table = firstTable(tables, tag);
        if (!table) return 0;
        // A missing or too short table reads as 0, meaning no style bits, so damaged fonts fall
        // back towards "Regular" instead of failing.
        return BigEndianReader(table->data).uint16(offset).value_or(0);
    };
    const std::uint16_t macStyle = field("head", 44);
    const std::uint16_t fsSelection = field("OS/2", 62);
    const bool bold = (macStyle & 1) || (fsSelection & 0x20);
    const bool italic = (macStyle & 2) || (fsSelection & 1);
    if (bold && italic) return "Bold Italic";
    if (bold) return "Bold";
    if (italic) return "Italic";
    return "Regular";
}

// Platforms lie 10 apart and the language bonus is 5, so language only decides within a platform:
// a German Windows record (30) still beats an English Unicode one (25).
int score(const NameRecord& record) {
    int value = record.platform == 3 ? 30 : record.platform == 0 ? 20 : 10;
    if (record.language == 0 || record.language == 1033) value += 5;
    return value;
}

FontNameSnapshot nameSnapshot(const std::vector<NameRecord>& records) {
    auto pick = [&](std::uint16_t id) -> std::string {
        std::vector<const NameRecord*> candidates;
        for (const NameRecord& record : records) {
            if (record.nameID == id) candidates.push_back(&record);
        }
        // The stable sort keeps table order among equal scores, so the same font always shows the
        // same name.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const NameRecord* a, const NameRecord* b) { return score(*a) > score(*b); });
        // Falls through to the next best record when a text does not decode or is empty, so one
        // damaged Windows record does not hide a readable Macintosh one.
        for (const NameRecord* record : candidates) {
            std::optional<std::string> text = record->text();
            if (text && !text->empty()) return *text;
        }
        return FontNameSnapshot::missing;
    };
    FontNameSnapshot names;
    names.family = pick(1);
    names.subfamily = pick(2);
    names.full = pick(4);
    names.postScript = pick(6);
    names.version = pick(5);
    return names;
}

std::uint32_t checksum(ByteView data) {
    return sfntChecksum(data);
}

// The adjustment field is derived from the checksum of the whole font, so it cannot be part of its
// own table's sum. It is exactly one aligned 32-bit word of the sum, and unsigned subtraction
// wraps, so taking it away afterwards equals summing with zero in its place. A head table under 12
// bytes has no complete field and keeps its plain sum.
std::uint32_t checksumForTable(std::string_view tag, ByteView data) {
    std::uint32_t sum = checksum(data);
    if (tag == "head" && data.size() >= 12) sum -= *BigEndianReader(data).uint32(8);
    return sum;
}

std::string hex(std::uint32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    // Fills from the right, one hexadecimal digit per four bits, and always runs eight times, so
    // leading zeros stay: 0x1A gives "0000001A". The index must be signed for the loop to end.
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

}  // namespace glyphmere::FontRepairEngine
