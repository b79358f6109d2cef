#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace glyphmere {

// The small reader of the ZIP archive inside a Procreate document: its central directory,
// and one entry at a time, stored or raw-deflated, checked for size, bounds and CRC-32.
// Single-part archives only: no ZIP64, no encryption. Read-only once opened; any number of
// reads may run at once. Failures throw VuveZirArtworkError.
class VuveZirArtworkZIP {
public:
    // Largest extracted entry.
    static constexpr std::uint64_t maximumEntryBytes = 67'108'864;

    struct Entry {
        // 0 stored, 8 deflated; other methods are listed but cannot be read.
        std::uint16_t method = 0;
        std::uint64_t compressed = 0;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        // Position of the entry's local header.
        std::uint64_t offset = 0;
        bool operator==(const Entry&) const = default;
    };

    // Reads the central directory of the archive's bytes.
    explicit VuveZirArtworkZIP(std::string data);

    const std::string& data() const { return data_; }
    // Names compared exactly.
    const std::map<std::string, Entry>& entries() const { return entries_; }

    // The named entry's extracted bytes.
    std::string read(const std::string& name) const;

private:
    std::string data_;
    std::map<std::string, Entry> entries_;
};

}  // namespace glyphmere
