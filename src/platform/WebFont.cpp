#include "platform/WebFont.hpp"
#include "platform/AtomicFile.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/BigEndianReader.hpp"
#include "platform/Checksum.hpp"
#include "platform/Locations.hpp"
#include "platform/SfntChecksum.hpp"

namespace fs = std::filesystem;

namespace glyphmere::WebFont {

namespace {

// The file's first four bytes; empty when it has fewer or cannot be read.
std::string signatureOf(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char signature[4] = {};
    const bool read = ::pread(fd, signature, sizeof signature, 0) == ssize_t(sizeof signature);
    ::close(fd);
    return read ? std::string(signature, sizeof signature) : std::string();
}

}  // namespace

bool isWebFont(const fs::path& path) {
    const std::string signature = signatureOf(path);
    return signature == "wOFF" || signature == "wOF2";
}

namespace {

void putUInt32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + std::size_t(i)] = char(value >> (24 - 8 * i) & 0xFF);
}

// FreeType's WOFF 2 decoder lays the tables it rebuilds one after another, but gives the rebuilt
// glyf and loca tables the lengths the WOFF 2 directory names (the original tables'), while the
// glyphs it writes back may take fewer bytes: glyf's entry then reaches into the next table. A
// rebuilt table ends where the next one begins: its entry takes that length (and its checksum).
void settleRebuiltLengths(std::string& font) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(font.data()), font.size());
    const BigEndianReader bytes(data);
    const std::size_t count = bytes.uint16(4).value_or(0);
    if (!bytes.holds(12, 16 * count)) return;
    struct Entry {
        std::uint32_t tag = 0;
        std::size_t record = 0, offset = 0, length = 0;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        entries.push_back(
            {*bytes.uint32(record), record, *bytes.uint32(record + 8), *bytes.uint32(record + 12)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        std::size_t following = i + 1;
        while (following < entries.size() && entries[following].offset == entry.offset) ++following;
        if (following == entries.size()) continue;
        const std::size_t next = entries[following].offset;
        const bool rebuilt = entry.tag == sfntTag("glyf") || entry.tag == sfntTag("loca");
        if (!rebuilt || entry.offset + entry.length <= next) continue;
        const std::size_t length = next - entry.offset;
        putUInt32(font, entry.record + 12, static_cast<std::uint32_t>(length));
        putUInt32(font, entry.record + 4, sfntChecksum(data.subspan(entry.offset, length)));
    }
}

}  // namespace

std::optional<std::string> decode(const fs::path& path, int faceIndex) {
    if (!isWebFont(path)) return std::nullopt;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> ownedLibrary(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex & 0xFFFF, &face) != 0) return std::nullopt;
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> ownedFace(face, FT_Done_Face);
    // Tag 0 reads the whole stream the face reads its tables from: for a web font, the
    // sfnt data FreeType decoded it into.
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &length) != 0 || length < 12) return std::nullopt;
    std::string bytes(length, '\0');
    if (FT_Load_Sfnt_Table(face, 0, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0)
        return std::nullopt;
    bytes.resize(length);
    const std::string_view signature(bytes.data(), 4);
    if (signature != std::string_view("\0\1\0\0", 4) && signature != "OTTO" && signature != "true" &&
        signature != "ttcf")
        return std::nullopt;
    if (signature != "ttcf" && signatureOf(path) == "wOF2") settleRebuiltLengths(bytes);
    return bytes;
}

namespace {

bool collection(const fs::path& path) {
    return signatureOf(path) == "ttcf";
}

// A cache file, not a data file: written to a temporary beside it and renamed over it, so a
// reader never sees a part, without the data files' backup, flushing and locking.
bool writeCacheFile(const fs::path& folder, const fs::path& target, const std::string& bytes) {
    AtomicFile::makeFolders(folder);
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    const bool written = ::close(fd) == 0 && done == bytes.size();
    if (!written || ::rename(name.c_str(), target.c_str()) != 0) {
        ::unlink(name.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<FontFile> decodedFile(const FontFile& file) {
    struct stat status {};
    if (::stat(file.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const std::string identity =
        file.path.string() + '\n' + std::to_string(file.faceIndex()) + '\n' + std::to_string(status.st_dev) +
        '\n' + std::to_string(status.st_ino) + '\n' + std::to_string(status.st_size) + '\n' +
        std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec);
    const fs::path folder = Locations::cacheFolder() / "decoded-web-fonts";
    const std::string stem = Checksum::sha256(identity).substr(0, 32);
    // A face of a collection decodes to a plain font, unless FreeType kept the collection.
    const auto within = [&](const fs::path& decoded) {
        const int face = collection(decoded) ? file.faceIndex() : 0;
        return FontFile{decoded, (file.index & ~0xFFFF) | face};
    };
    for (const char* extension : {".ttf", ".otf"}) {
        const fs::path candidate = folder / (stem + extension);
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return within(candidate);
    }
    std::optional<std::string> bytes = decode(file.path, file.faceIndex());
    if (!bytes) return std::nullopt;
    const fs::path target = folder / (stem + (bytes->starts_with("OTTO") ? ".otf" : ".ttf"));
    if (!writeCacheFile(folder, target, *bytes)) return std::nullopt;
    return within(target);
}

}  // namespace glyphmere::WebFont
