#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/catalog/FontFacts.hpp"
#include "library/values/Category.hpp"
#include "platform/FontFile.hpp"

namespace glyphmere {

// The facts and category of catalogued faces, kept between scans in one file of the cache
// folder so that a scan opens only the faces whose file is new or changed. An entry is keyed
// by the face's file and index and holds the file's identity and times when it was read; it
// answers only while the file still has them.
namespace FontFactsCache {

// A file's identity (device and inode), size and modification and change times.
struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;
    bool operator==(const Stamp&) const = default;
};

// The stamp of the file at path (links followed); nothing when it cannot be examined.
std::optional<Stamp> stamp(const std::filesystem::path& path);
// The same for a file named in a folder opened as folder (a descriptor): the kernel then
// walks one name instead of the whole path.
std::optional<Stamp> stamp(int folder, const char* name);

struct Entry {
    std::string path;  // the face's file
    int index = 0;     // its fontconfig index there
    Stamp stamp;
    FontFacts facts;
    Category category = Category::other;
    bool operator==(const Entry&) const = default;
};

// What an entry says of its face.
struct Cached {
    FontFacts facts;
    Category category = Category::other;
    bool operator==(const Cached&) const = default;
};

// What write() stores of one face, referring to the caller's own data.
struct Source {
    std::string_view path;
    int index = 0;
    Stamp stamp;
    const FontFacts* facts = nullptr;
    Category category = Category::other;
};

// A read file: its bytes, checked whole when read, and each entry decoded only when found.
class Table {
public:
    // The facts of a face whose file still bears the stamp, else nothing.
    std::optional<Cached> find(const FontFile& file, const Stamp& stamp) const;
    std::size_t size() const { return offsets_.size(); }

private:
    friend Table read(const std::filesystem::path& file);
    std::string bytes_;
    // Where each entry begins in bytes_, in the order of their files and indexes.
    std::vector<std::uint32_t> offsets_;
};

// "font-facts.cache" in the cache folder.
std::filesystem::path location();

// The table a file holds; empty for a missing, unreadable, damaged or older file. Never throws.
Table read(const std::filesystem::path& file);

// Replaces the file with the entries (atomically; the folder is created when missing); of
// entries for the same file and index, the last. Throws glyphmere::Error when it cannot be
// written.
void write(const std::filesystem::path& file, std::vector<Source> entries);
void write(const std::filesystem::path& file, const std::vector<const Entry*>& entries);

}  // namespace FontFactsCache
}  // namespace glyphmere
