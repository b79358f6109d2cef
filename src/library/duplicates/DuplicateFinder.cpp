/*
 * Finds font files that are byte-for-byte copies of each other or that share a PostScript name. A
 * scan first gathers resolved paths in one ordered set, from the given files and from a walk of
 * the folders. It then checks each candidate, indexes it by size and by name, digests those whose
 * size is shared, and turns index entries with two or more paths into sorted groups. Names come
 * from a small reader of the font's own tables where that can answer, and from fontconfig
 * otherwise. Problems with single files collect as texts beside the groups.
 */
#include "library/duplicates/DuplicateFinder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>

#include "library/folders/FontCatalogRegistration.hpp"
#include "library/folders/FontFileCheck.hpp"
#include "library/folders/FontFileExtensions.hpp"
#include "platform/Checksum.hpp"
#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::DuplicateFinder {
namespace {

// Candidates are compared as strings, so two routes to one file must end in the same text;
// otherwise a link and its target would count as duplicates. A path that cannot be resolved is
// kept as given.
std::string resolved(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    return error ? path.string() : real.string();
}

// The font files under a folder, hidden items skipped and linked folders not entered; an
// entry that cannot be read becomes an error text.
void collectFolder(const std::string& root, std::set<std::string>& candidates,
                   std::vector<std::string>& errors) {
    std::error_code error;
    fs::directory_iterator it(root, error);
    if (error) {
        errors.push_back("Cannot scan " + root);
        return;
    }
    // Subfolders are opened one at a time, so a wide tree holds one open folder.
    std::vector<fs::path> pending;
    fs::path current = root;
    for (;;) {
        // A failed increment sets the error and ends this loop, so the rest of that folder is
        // given up while the pending folders are still visited.
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const fs::path& item = it->path();
            if (item.filename().string().starts_with(".")) continue;
            std::error_code statusError;
            // The status is that of the entry itself, not of a link's target. A linked folder is
            // therefore never queued, which keeps link cycles out of the walk, while a link with a
            // font extension is added as the file it points to.
            const fs::file_status status = it->symlink_status(statusError);
            if (statusError)
                errors.push_back(item.string() + ": " + statusError.message());
            else if (fs::is_directory(status))
                pending.push_back(item);
            else if (hasFontExtension(item.filename().string()))
                candidates.insert(resolved(item));
        }
        if (error) errors.push_back(current.string() + ": " + error.message());
        // Takes the most recently queued folder until one opens or none is left. The error has to
        // be cleared first, since a leftover one would end the loop above before its first entry.
        do {
            if (pending.empty()) return;
            error.clear();
            current = pending.back();
            pending.pop_back();
            it = fs::directory_iterator(current, error);
            if (error) errors.push_back(current.string() + ": " + error.message());
        } while (error);
    }
}

// Reads byte ranges of a file; closed on destruction.
class RangeReader {
public:
    // A failed open leaves a negative descriptor, which each read then answers with none, so
    // callers need no separate check.
    explicit RangeReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~RangeReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    RangeReader(const RangeReader&) = delete;
    RangeReader& operator=(const RangeReader&) = delete;

    // The bytes at the offset, or none when fewer than length could be read.
    std::optional<std::string> read(std::uint64_t offset, std::size_t length) const {
        if (fd_ < 0) return std::nullopt;
        std::string bytes(length, '\0');
        std::size_t done = 0;
        // One call may deliver fewer bytes than asked, so reading goes on from the bytes already
        // done. An interrupted call is repeated; end of file or another failure gives none instead
        // of a shortened string.
        while (done < length) {
            const ssize_t count = ::pread(fd_, bytes.data() + done, length - done, off_t(offset + done));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return std::nullopt;
            done += std::size_t(count);
        }
        return bytes;
    }

private:
    int fd_;
};

// The caller must ensure that at + width lies within the bytes, and width may be at most 4. The
// bytes 01 02 read with width 2 give 1 * 256 + 2 = 258. The cast to unsigned char stops bytes from
// 0x80 up from being sign-extended over the higher bits.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// The characters a PostScript name may hold, as FreeType accepts them.
bool postScriptCharacter(unsigned c) {
    // Both bounds are exclusive, so space (32) and delete (127) are refused.
    return c > 32 && c < 127 && c != '[' && c != ']' && c != '(' && c != ')' && c != '{' && c != '}' &&
           c != '<' && c != '>' && c != '/' && c != '%';
}

// The PostScript name of one face's name table as FreeType reads it: name 6, a Windows
// Unicode record (English preferred) before a Macintosh Roman one, every character valid.
std::optional<std::string> namePostScriptName(const std::string& table) {
    if (table.size() < 6) return std::nullopt;
    const std::uint32_t count = bigEndian(table, 2, 2), storage = bigEndian(table, 4, 2);
    // The header takes 6 bytes and each record 12, so 3 records need 42 bytes. Checking this once
    // keeps the field reads in the loop inside the table.
    if (6 + std::size_t(count) * 12 > table.size()) return std::nullopt;
    std::optional<std::size_t> windows, macintosh;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + i * 12;
        const std::uint32_t platform = bigEndian(table, at, 2), encoding = bigEndian(table, at + 2, 2),
                            language = bigEndian(table, at + 4, 2), nameID = bigEndian(table, at + 6, 2),
                            length = bigEndian(table, at + 8, 2);
        if (nameID != 6 || length == 0) continue;
        // An English record replaces whatever was found before, another language counts only while
        // nothing was found. German followed by English gives English, and so does the reverse
        // order.
        if (platform == 3 && (encoding == 1 || encoding == 0) && (language == 0x409 || !windows))
            windows = at;
        if (platform == 1 && encoding == 0 && (language == 0 || !macintosh)) macintosh = at;
    }
    auto decode = [&](std::size_t at, bool wide) -> std::optional<std::string> {
        const std::size_t length = bigEndian(table, at + 8, 2);
        const std::size_t start = std::size_t(storage) + bigEndian(table, at + 10, 2);
        // Length and offset come from the file, so the text's range is checked before the first
        // character is read.
        if (start + length > table.size()) return std::nullopt;
        std::string name;
        // Two-byte text needs a full pair for each step, so an odd last byte is ignored: length 5
        // yields the pairs at 0 and 2 and stops at 4.
        for (std::size_t i = 0; i + (wide ? 1 : 0) < length; i += wide ? 2 : 1) {
            const unsigned high = wide ? static_cast<unsigned char>(table[start + i]) : 0;
            const unsigned low = static_cast<unsigned char>(table[start + i + (wide ? 1 : 0)]);
            // One bad character rejects the whole name instead of being dropped from it.
            if (high != 0 || !postScriptCharacter(low)) return std::nullopt;
            name += char(low);
        }
        if (name.empty()) return std::nullopt;
        return name;
    };
    std::optional<std::string> name;
    if (windows) name = decode(*windows, true);
    // The Macintosh record is also tried when a Windows one exists but does not decode.
    if (!name && macintosh) name = decode(*macintosh, false);
    return name;
}

// The PostScript names of a static TrueType or OpenType file or collection, read from its
// name tables alone. None for anything else (a variable font, WOFF, a suitcase, a face
// without a valid name, damaged tables): fontconfig then answers.
std::optional<std::set<std::string>> staticSfntNames(const std::string& path) {
    const RangeReader file(path);
    const auto header = file.read(0, 12);
    if (!header) return std::nullopt;
    std::vector<std::uint32_t> faces;
    const std::uint32_t tag = bigEndian(*header, 0, 4);
    if (tag == 0x74746366) {  // 'ttcf'
        const std::uint32_t count = bigEndian(*header, 8, 4);
        // The limit keeps the offset list at 4096 * 4 = 16384 bytes at most, whatever count the
        // file claims.
        if (count == 0 || count > 4096) return std::nullopt;
        const auto offsets = file.read(12, std::size_t(count) * 4);
        if (!offsets) return std::nullopt;
        for (std::uint32_t i = 0; i < count; ++i) faces.push_back(bigEndian(*offsets, std::size_t(i) * 4, 4));
    } else if (tag == 0x00010000 || tag == 0x4F54544F || tag == 0x74727565) {  // 1.0, 'OTTO', 'true'
        // A single font is treated as a collection of one face whose table directory starts the
        // file.
        faces.push_back(0);
    } else {
        return std::nullopt;
    }
    std::set<std::string> names;
    for (std::uint32_t offset : faces) {
        // Any face that fails gives up the whole file, so the caller gets the names of all its
        // faces or none, never a partial set.
        const auto directory = file.read(offset, 12);
        if (!directory) return std::nullopt;
        const std::uint32_t tables = bigEndian(*directory, 4, 2);
        // The sum is made in 64 bits, as a 32-bit offset near its maximum would wrap around to the
        // start of the file.
        const auto records = file.read(std::uint64_t(offset) + 12, std::size_t(tables) * 16);
        if (!records) return std::nullopt;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> nameTable;
        bool head = false, maxp = false;  // without them the font engine loads no face
        for (std::size_t i = 0; i < tables; ++i) {
            const std::uint32_t table = bigEndian(*records, i * 16, 4);
            if (table == 0x66766172 || table == 0x43464632) return std::nullopt;  // 'fvar', 'CFF2'
            head = head || table == 0x68656164;
            maxp = maxp || table == 0x6D617870;
            if (table == 0x6E616D65)  // 'name'
                nameTable =
                    std::make_pair(bigEndian(*records, i * 16 + 8, 4), bigEndian(*records, i * 16 + 12, 4));
        }
        // A name table above 4 MiB is left to fontconfig, which bounds the memory a claimed length
        // can demand.
        if (!head || !maxp || !nameTable || nameTable->second > (4u << 20)) return std::nullopt;
        // Table offsets count from the start of the file, also within a collection, so the face's
        // offset is not added.
        const auto table = file.read(nameTable->first, nameTable->second);
        if (!table) return std::nullopt;
        const auto name = namePostScriptName(*table);
        if (!name) return std::nullopt;
        names.insert(*name);
    }
    return names;
}

std::vector<std::string> sortedPaths(const std::set<std::string>& paths) {
    return {paths.begin(), paths.end()};  // a std::set is already in plain byte order
}

}  // namespace

const std::unordered_set<std::string>& extensions() {
    return FontFileExtensions::all();
}

bool hasFontExtension(std::string_view fileName) {
    return FontFileExtensions::matches(fileName);
}

// An empty optional, not an empty set, is what sends the file on to fontconfig.
std::set<std::string> postScriptNames(const fs::path& file) {
    if (auto names = staticSfntNames(file.string())) return *names;
    return FontCatalog::postScriptNames(file);
}

std::string hash(const fs::path& file) {
    return Checksum::sha256OfFile(file);
}

ScanResult scan(const std::vector<fs::path>& urls, const std::vector<std::string>& folders,
                std::stop_token stop) {
    ScanResult result;
    std::set<std::string> candidates;
    for (const fs::path& url : urls) candidates.insert(resolved(url));
    for (const std::string& folder : folders) collectFolder(folder, candidates, result.errors);

    std::map<std::uintmax_t, std::vector<std::string>> bySize;
    std::map<std::string, std::set<std::string>> byName;
    for (const std::string& path : candidates) {
        // Groups are built only after both passes, so a stop here or while digesting returns the
        // errors met so far and no groups.
        if (stop.stop_requested()) return result;
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (error) {
            result.errors.push_back(path + ": " + error.message());
            continue;
        }
        // A file no font engine can read is no copy of a font: counted among the unreadable.
        if (std::optional<std::string> problem = FontFileCheck::problem(path)) {
            result.errors.push_back(path + ": " + *problem);
            continue;
        }
        bySize[size].push_back(path);
        // The paths form a set, so a collection with several faces of one name still counts as one
        // file.
        for (const std::string& name : postScriptNames(path)) byName[name].insert(path);
    }

    std::map<std::string, std::set<std::string>> byDigest;
    for (const auto& [size, paths] : bySize) {
        // Identical files have equal sizes, so a size met once needs no digest. Of the sizes 100,
        // 100 and 200, only the first two files are hashed.
        if (paths.size() < 2) continue;
        for (const std::string& path : paths) {
            if (stop.stop_requested()) return result;
            try {
                byDigest[hash(path)].insert(path);
            } catch (const Error& error) {
                result.errors.push_back(path + ": " + error.what());
            }
        }
    }

    for (const auto& [digest, paths] : byDigest) {
        // Equal size does not mean equal contents; a digest with one path is such a chance match.
        if (paths.size() < 2) continue;
        result.groups.push_back(
            {digest, std::to_string(paths.size()) + " identical file copies", sortedPaths(paths), true});
    }
    for (const auto& [name, paths] : byName) {
        if (paths.size() < 2) continue;
        result.groups.push_back({"name:" + name, name, sortedPaths(paths), false});
    }
    // Titles compare as text, so "10 identical file copies" comes before "2 identical file
    // copies". Equal titles are common among exact groups, and the stable sort keeps those in
    // digest order.
    std::stable_sort(result.groups.begin(), result.groups.end(),
                     [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.title < b.title; });
    return result;
}

}  // namespace glyphmere::DuplicateFinder
