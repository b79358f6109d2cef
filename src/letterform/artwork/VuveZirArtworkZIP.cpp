/*
 * Opens a ZIP archive held in memory and extracts single entries from it. The constructor finds
 * the end record by searching backwards, follows it to the central directory and fills the map of
 * entries. read then takes sizes, method and checksum from that map and uses the local header only
 * to find where the data begins. The byte readers do no checking, so each offset is compared with
 * the length or the end record first.
 */
#include "letterform/artwork/VuveZirArtworkZIP.hpp"

#include <zlib.h>

#include <algorithm>
#include <utility>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere {

namespace {

// These are the fixed parts only; names, extra fields and comments come on top.
constexpr std::uint64_t endRecordBytes = 22;
constexpr std::uint64_t centralHeaderBytes = 46;
constexpr std::uint64_t localHeaderBytes = 30;
constexpr std::uint32_t centralSignature = 0x02014B50;
constexpr std::uint32_t localSignature = 0x04034B50;
constexpr std::uint32_t endSignature = 0x06054B50;

const char* const damagedArchive =
    "The Procreate archive is damaged or uses an unsupported archive format. Export a PNG from Procreate.";
const char* const unsupportedEntry =
    "The embedded Procreate preview is too large or unsupported. Export a PNG from Procreate.";

// Little-endian reads at an offset the caller has checked.
std::uint16_t u16(const std::string& data, std::uint64_t at) {
    // Without the unsigned casts, bytes from 0x80 up could be sign-extended and spoil the other
    // half. The bytes 0x50 0x4B read as 0x4B50.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      static_cast<unsigned char>(data[at + 1]) << 8);
}

std::uint32_t u32(const std::string& data, std::uint64_t at) {
    return static_cast<std::uint32_t>(u16(data, at)) | static_cast<std::uint32_t>(u16(data, at + 2)) << 16;
}

}  // namespace

VuveZirArtworkZIP::VuveZirArtworkZIP(std::string data) : data_(std::move(data)) {
    const std::uint64_t length = data_.size();
    if (length < endRecordBytes) throw VuveZirArtworkError(damagedArchive);

    // The end record nearest the end whose comment reaches the end exactly.
    const std::uint64_t last = length - endRecordBytes;
    // The comment length is a 16-bit field, so the record cannot begin further back than this.
    const std::uint64_t first = last > 65'535 ? last - 65'535 : 0;
    std::uint64_t end = 0;
    bool found = false;
    // Testing before decrementing visits last down to first inclusive and also ends properly when
    // first is 0, although p is unsigned.
    for (std::uint64_t p = last + 1; p-- > first;) {
        if (u32(data_, p) == endSignature && p + endRecordBytes + u16(data_, p + 20) == length) {
            end = p;
            found = true;
            break;
        }
    }
    if (!found) throw VuveZirArtworkError(damagedArchive);

    const std::uint16_t disk = u16(data_, end + 4), directoryDisk = u16(data_, end + 6);
    const std::uint16_t entriesHere = u16(data_, end + 8), total = u16(data_, end + 10);
    // Both are widened to 64 bits so that their sum below cannot wrap.
    const std::uint64_t directorySize = u32(data_, end + 12), directoryOffset = u32(data_, end + 16);
    if (disk != 0 || directoryDisk != 0 || entriesHere != total || total == 0xFFFF ||
        directoryOffset + directorySize > end)
        throw VuveZirArtworkError(damagedArchive);

    std::uint64_t at = directoryOffset;
    // A total of 0xFFFF was refused above, so the 16-bit index can reach the end without
    // overflowing.
    for (std::uint16_t index = 0; index < total; ++index) {
        // The bounds test must come first, because u32 would otherwise read past the checked
        // range.
        if (at + centralHeaderBytes > end || u32(data_, at) != centralSignature)
            throw VuveZirArtworkError(damagedArchive);
        const std::uint64_t nameLength = u16(data_, at + 28), extraLength = u16(data_, at + 30),
                            commentLength = u16(data_, at + 32);
        const std::uint64_t next = at + centralHeaderBytes + nameLength + extraLength + commentLength;
        if (next > end) throw VuveZirArtworkError(damagedArchive);
        std::string name = data_.substr(at + centralHeaderBytes, nameLength);
        const std::uint16_t flags = u16(data_, at + 8);
        // A repeated name is refused because the map could hold only one of the two. Flag bit 0
        // marks an encrypted entry.
        if (!Utf8Walk::valid(name) || entries_.count(name) || (flags & 1) != 0)
            throw VuveZirArtworkError(damagedArchive);
        // The values follow the order of Entry's fields, not of the record, where the CRC at 16
        // precedes the sizes at 20 and 24.
        entries_.emplace(std::move(name), Entry{u16(data_, at + 10), u32(data_, at + 20), u32(data_, at + 24),
                                                u32(data_, at + 16), u32(data_, at + 42)});
        at = next;
    }
}

std::string VuveZirArtworkZIP::read(const std::string& name) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) throw VuveZirArtworkError(unsupportedEntry);
    const Entry& entry = found->second;
    const std::uint64_t length = data_.size();
    // The size limit is applied before any memory is reserved for the result, and the length test
    // guards the signature read after it.
    if (entry.size < 1 || entry.size > maximumEntryBytes || entry.compressed < 1 ||
        length < entry.offset + localHeaderBytes || u32(data_, entry.offset) != localSignature ||
        (entry.method != 0 && entry.method != 8))
        throw VuveZirArtworkError(unsupportedEntry);

    // The local header has name and extra lengths of its own, which may differ from the central
    // ones. With offset 0, a name of 5 bytes and no extra field, the data starts at 35.
    const std::uint64_t start =
        entry.offset + localHeaderBytes + u16(data_, entry.offset + 26) + u16(data_, entry.offset + 28);
    const std::uint64_t stop = start + entry.compressed;
    if (length < stop) throw VuveZirArtworkError("The embedded preview is truncated.");

    std::string result;
    if (entry.method == 8) {
        // Both sizes come from 32-bit fields, so one inflate call takes them whole.
        z_stream stream{};
        // Negative window bits select raw deflate, without a zlib header or trailer, as ZIP stores
        // it.
        if (inflateInit2(&stream, -15) != Z_OK)
            throw VuveZirArtworkError("The embedded preview could not be decompressed.");
        result.resize(entry.size);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.data() + start));
        stream.avail_in = static_cast<uInt>(entry.compressed);
        stream.next_out = reinterpret_cast<Bytef*>(result.data());
        stream.avail_out = static_cast<uInt>(entry.size);
        const int status = inflate(&stream, Z_FINISH);
        // The output buffer has exactly the declared size, so longer data never reaches the stream
        // end. Comparing total_in also refuses bytes left over after it.
        const bool clean =
            status == Z_STREAM_END && stream.total_out == entry.size && stream.total_in == entry.compressed;
        // Called before the throw, so the stream's memory is released on failure too.
        inflateEnd(&stream);
        if (!clean) throw VuveZirArtworkError("The embedded preview is damaged.");
    } else {
        result = data_.substr(start, entry.compressed);
    }

    // For a stored entry, this also catches a compressed size that differs from the declared size.
    if (result.size() != entry.size ||
        crc32_z(0, reinterpret_cast<const Bytef*>(result.data()), result.size()) != entry.crc)
        throw VuveZirArtworkError("The embedded preview failed its integrity check.");
    return result;
}

}  // namespace glyphmere
