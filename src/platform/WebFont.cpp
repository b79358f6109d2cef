#include "platform/WebFont.hpp"
#include "platform/AtomicFile.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/Checksum.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere::WebFont {

bool isWebFont(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char signature[4] = {};
    const bool read = ::pread(fd, signature, sizeof signature, 0) == ssize_t(sizeof signature);
    ::close(fd);
    const std::string_view text(signature, sizeof signature);
    return read && (text == "wOFF" || text == "wOF2");
}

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
    return bytes;
}

namespace {

bool collection(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char signature[4] = {};
    const bool read = ::pread(fd, signature, sizeof signature, 0) == ssize_t(sizeof signature);
    ::close(fd);
    return read && std::string_view(signature, sizeof signature) == "ttcf";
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
