#include "library/folders/FontFileCheck.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/BigEndianReader.hpp"

namespace glyphmere::FontFileCheck {
namespace {

constexpr const char* notAFont = "not a font file";
constexpr const char* truncated = "truncated font file";

struct FontFileReader {
    int fd;
    std::uint64_t size;
    // Reads count bytes at offset; false when they lie beyond the end or cannot be read.
    bool read(std::uint64_t offset, std::size_t count, std::vector<unsigned char>& bytes) const {
        if (offset + count > size) return false;
        bytes.resize(count);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got =
                ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            done += static_cast<std::size_t>(got);
        }
        return true;
    }
};

bool isSfntVersion(std::uint32_t version) {
    return version == 0x00010000 || version == sfntTag("OTTO") || version == sfntTag("true") ||
           version == sfntTag("typ1");
}

// An sfnt font at offset: its table directory and every table lie inside the file.
std::optional<std::string> sfntProblem(const FontFileReader& reader, std::uint64_t offset) {
    std::vector<unsigned char> header;
    if (!reader.read(offset, 12, header)) return truncated;
    if (!isSfntVersion(readUInt32(header, 0))) return notAFont;
    const std::uint16_t tables = readUInt16(header, 4);
    if (tables == 0) return notAFont;
    std::vector<unsigned char> directory;
    if (!reader.read(offset + 12, std::size_t(tables) * 16, directory)) return truncated;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = i * 16;
        if (std::uint64_t(readUInt32(directory, record + 8)) + readUInt32(directory, record + 12) >
            reader.size)
            return truncated;
    }
    return std::nullopt;
}

std::optional<std::string> contentProblem(const FontFileReader& reader, bool dfont) {
    std::vector<unsigned char> header;
    if (!reader.read(0, std::min<std::uint64_t>(16, reader.size), header) || header.size() < 4)
        return notAFont;
    if (dfont) {
        // A resource-fork font: its data and map lie inside the file.
        if (header.size() < 16) return notAFont;
        const std::uint64_t dataEnd = std::uint64_t(readUInt32(header, 0)) + readUInt32(header, 8);
        const std::uint64_t mapEnd = std::uint64_t(readUInt32(header, 4)) + readUInt32(header, 12);
        if (readUInt32(header, 12) == 0) return notAFont;
        return dataEnd > reader.size || mapEnd > reader.size ? std::optional<std::string>(truncated)
                                                             : std::nullopt;
    }
    const std::uint32_t signature = readUInt32(header, 0);
    if (isSfntVersion(signature)) return sfntProblem(reader, 0);
    if (signature == sfntTag("ttcf")) {
        std::vector<unsigned char> bytes;
        if (!reader.read(8, 4, bytes)) return truncated;
        const std::uint32_t count = readUInt32(bytes, 0);
        if (count == 0) return notAFont;
        if (!reader.read(12, std::size_t(count) * 4, bytes)) return truncated;
        for (std::size_t i = 0; i < count; ++i) {
            if (auto problem = sfntProblem(reader, readUInt32(bytes, i * 4))) return problem;
        }
        return std::nullopt;
    }
    if (signature == sfntTag("wOFF") || signature == sfntTag("wOF2")) {
        // The header states the whole file's length.
        if (header.size() < 12) return truncated;
        if (readUInt32(header, 8) > reader.size) return truncated;
        return std::nullopt;
    }
    return notAFont;
}

std::optional<std::string> examine(const std::filesystem::path& file, std::uint64_t size) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errorWords(errno);
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::optional<std::string> problem = contentProblem(FontFileReader{fd, size}, extension == ".dfont");
    ::close(fd);
    return problem;
}

// What decides an answer: the file, its content stamp and its permissions.
using Key = std::tuple<dev_t, ino_t, off_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, mode_t,
                       uid_t, gid_t>;

}  // namespace

std::string errorWords(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case ELOOP:
            return "too many levels of symbolic links";
        case ENOENT:
            return "no such file or directory";
        case ENOTDIR:
            return "not a directory";
        case ENAMETOOLONG:
            return "file name too long";
        case EIO:
            return "input/output error";
        default:
            return "cannot be read (error " + std::to_string(error) + ")";
    }
}

std::optional<std::string> problem(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return errorWords(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_size == 0) return "empty file";
    if (::access(file.c_str(), R_OK) != 0) return errorWords(errno);

    static std::mutex mutex;
    static std::map<std::string, std::pair<Key, std::optional<std::string>>> answers;
    const Key key{info.st_dev,          info.st_ino,         info.st_size,         info.st_mtim.tv_sec,
                  info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec, info.st_mode,
                  info.st_uid,          info.st_gid};
    {
        std::lock_guard lock(mutex);
        if (auto it = answers.find(file.string()); it != answers.end() && it->second.first == key)
            return it->second.second;
    }
    std::optional<std::string> answer = examine(file, static_cast<std::uint64_t>(info.st_size));
    std::lock_guard lock(mutex);
    answers.insert_or_assign(file.string(), std::make_pair(key, answer));
    return answer;
}

}  // namespace glyphmere::FontFileCheck
