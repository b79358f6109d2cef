/*
 * Gives access to the tables of one font face, reading them from the file on demand where it can.
 * The constructor picks one of two routes: for plain sfnt and WOFF 1 files it keeps the descriptor
 * open with a directory of records, and for the rest it hands HarfBuzz the whole data. Both table
 * and HarfBuzz's callback go through load, which fills a cache under a mutex. Cached blobs live
 * until the destructor, and returned views depend on them.
 */
#include "platform/FontTableSource.hpp"

#include <fcntl.h>
#include <hb.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/BigEndianReader.hpp"
#include "platform/WebFont.hpp"

namespace glyphmere {

namespace {

// Reads exactly length bytes or fails. pread carries its own offset, so concurrent reads do not
// disturb each other's position. Short reads are continued; end of file counts as failure, so
// asking for 12 bytes of a 10-byte file answers false.
bool readAt(int fd, void* buffer, std::size_t length, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, bytes + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

FontTableSource::FontTableSource(const std::filesystem::path& path, int faceIndex) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (readDirectory(faceIndex)) {
        // The face keeps a bare pointer to this object, which must therefore stay at its address
        // while the face can ask for tables.
        face_ = hb_face_create_for_tables(&FontTableSource::referenceTable, this, nullptr);
        hb_face_set_index(face_, static_cast<unsigned>(faceIndex));
        for (const auto& [t, record] : records_) tags_.push_back(t);
        return;
    }
    // Not plain sfnt data: HarfBuzz reads the whole file, or the data a WOFF 2 file decodes to
    // (one face, a plain font unless it stayed a collection).
    ::close(fd_);
    // Marks the whole-file route for load and keeps the destructor from closing the descriptor
    // twice.
    fd_ = -1;
    hb_blob_t* blob = nullptr;
    unsigned index = static_cast<unsigned>(faceIndex);
    if (std::optional<std::string> decoded = WebFont::decode(path, faceIndex)) {
        if (!decoded->starts_with("ttcf")) index = 0;
        // The blob refers to the string's bytes without copying them, so the string moves to the
        // heap and is deleted with the blob's last reference.
        auto* bytes = new std::string(std::move(*decoded));
        blob = hb_blob_create(bytes->data(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY,
                              bytes, [](void* owned) { delete static_cast<std::string*>(owned); });
    } else {
        blob = hb_blob_create_from_file_or_fail(path.c_str());
    }
    if (blob) {
        face_ = hb_face_create(blob, index);
        // The face holds its own reference to the blob, so this one can go.
        hb_blob_destroy(blob);
        // The first call only asks how many tags there are, the second fetches them, and the last
        // resize trims to the number written. Sorting serves the binary search in table.
        unsigned count = hb_face_get_table_tags(face_, 0, nullptr, nullptr);
        tags_.resize(count);
        hb_face_get_table_tags(face_, 0, &count, tags_.data());
        tags_.resize(count);
        std::sort(tags_.begin(), tags_.end());
        // HarfBuzz returns an empty face for unreadable data, so having no tables is what marks
        // failure here.
        if (tags_.empty()) {
            hb_face_destroy(face_);
            face_ = nullptr;
        }
    }
}

FontTableSource::~FontTableSource() {
    if (face_) hb_face_destroy(face_);
    for (auto& [t, blob] : loaded_) hb_blob_destroy(blob);
    if (fd_ >= 0) ::close(fd_);
}

// Fills records_ only once a complete directory has been read; false leaves it empty and sends the
// constructor to the whole-file route.
bool FontTableSource::readDirectory(int faceIndex) {
    std::uint8_t header[12];
    if (!readAt(fd_, header, sizeof header, 0)) return false;
    std::uint64_t start = 0;
    const std::uint32_t version = readUInt32(header, 0);
    if (version == sfntTag("ttcf")) {
        const std::uint32_t count = readUInt32(header, 8);
        if (faceIndex < 0 || static_cast<std::uint32_t>(faceIndex) >= count) return false;
        std::uint8_t offset[4];
        // A collection lists one 4-byte offset per face after its 12-byte header, so face 2 has
        // its offset at byte 20.
        if (!readAt(fd_, offset, 4, 12 + 4 * std::uint64_t(faceIndex))) return false;
        start = readUInt32(offset, 0);
        if (!readAt(fd_, header, sizeof header, start)) return false;
    } else if (faceIndex != 0) {
        return false;
    }
    const std::uint32_t sfnt = readUInt32(header, 0);
    if (sfnt == sfntTag("wOFF") && faceIndex == 0) {
        // WOFF 1: a directory of 20-byte records, each table zlib-compressed when smaller.
        std::uint8_t woff[44];
        if (!readAt(fd_, woff, sizeof woff, 0)) return false;
        const std::uint16_t tables = readUInt16(woff, 12);
        std::vector<std::uint8_t> directory(std::size_t(tables) * 20);
        if (!readAt(fd_, directory.data(), directory.size(), 44)) return false;
        for (std::uint16_t i = 0; i < tables; ++i) {
            const std::size_t record = std::size_t(i) * 20;
            records_.emplace(readUInt32(directory, record),
                             Record{readUInt32(directory, record + 4), readUInt32(directory, record + 8),
                                    readUInt32(directory, record + 12)});
        }
        return true;
    }
    if (sfnt != 0x00010000 && sfnt != sfntTag("OTTO") && sfnt != sfntTag("true")) return false;
    const std::uint16_t tables = readUInt16(header, 4);
    std::vector<std::uint8_t> directory(std::size_t(tables) * 16);
    if (!readAt(fd_, directory.data(), directory.size(), start + 12)) return false;
    for (std::uint16_t i = 0; i < tables; ++i) {
        const std::size_t record = std::size_t(i) * 16;
        // Tables are uncompressed here, so the stored size and the length are the same field, and
        // load then reads them directly. If a tag occurs twice, the first record stays.
        records_.emplace(readUInt32(directory, record),
                         Record{readUInt32(directory, record + 8), readUInt32(directory, record + 12),
                                readUInt32(directory, record + 12)});
    }
    return true;
}

// Returns a blob the cache owns; callers that hand it on must add a reference. Failures are not
// cached, so a later call tries again.
hb_blob_t* FontTableSource::load(std::uint32_t wanted) {
    std::lock_guard guard(mutex_);
    if (auto it = loaded_.find(wanted); it != loaded_.end()) return it->second;
    hb_blob_t* blob = nullptr;
    if (fd_ >= 0) {
        auto record = records_.find(wanted);
        if (record == records_.end()) return nullptr;
        const Record& found = record->second;
        // At least one byte is requested, because malloc may answer null for zero and an empty
        // table would look like a lack of memory.
        char* bytes = static_cast<char*>(std::malloc(std::max<std::size_t>(1, found.length)));
        if (!bytes) return nullptr;
        bool read = false;
        if (found.stored == found.length) {
            read = readAt(fd_, bytes, found.length, found.offset);
        } else if (found.stored < found.length) {
            std::vector<unsigned char> packed(found.stored);
            uLongf unpacked = found.length;
            // unpacked goes in as the buffer's capacity and comes out as the size produced, which
            // must match the directory exactly. A stored size above the length matches neither
            // branch and fails.
            read = readAt(fd_, packed.data(), packed.size(), found.offset) &&
                   ::uncompress(reinterpret_cast<Bytef*>(bytes), &unpacked, packed.data(), found.stored) ==
                       Z_OK &&
                   unpacked == found.length;
        }
        if (!read) {
            std::free(bytes);
            return nullptr;
        }
        blob = hb_blob_create(bytes, found.length, HB_MEMORY_MODE_WRITABLE, bytes, std::free);
    } else if (face_) {
        // This face was made from a blob, not from referenceTable, so the call does not come back
        // into load while the mutex is held.
        blob = hb_face_reference_table(face_, wanted);
    }
    if (blob) loaded_.emplace(wanted, blob);
    return blob;
}

hb_blob_t* FontTableSource::referenceTable(hb_face_t*, std::uint32_t wanted, void* source) {
    hb_blob_t* blob = static_cast<FontTableSource*>(source)->load(wanted);
    // HarfBuzz releases the reference it receives, so it gets one of its own and the cache keeps
    // the other.
    return blob ? hb_blob_reference(blob) : nullptr;
}

std::optional<std::string_view> FontTableSource::table(std::uint32_t wanted) {
    if (!face_ || !std::binary_search(tags_.begin(), tags_.end(), wanted)) return std::nullopt;
    hb_blob_t* blob = load(wanted);
    if (!blob) return std::nullopt;
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    // An empty table gives an empty view, which stays distinct from nullopt for a missing or
    // unreadable one.
    return std::string_view(data ? data : "", data ? length : 0);
}

}  // namespace glyphmere
