#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Date.hpp"

namespace glyphmere {

// The change stamp of one font file. Equal stamps mean the same file, unchanged.
struct FontFileStamp {
    std::int64_t size = 0;
    Date modified;         // content modification date
    std::string identity;  // device and inode as text: a replaced file gets a different one

    // The stamp of the file, through symbolic links (as registration opens it); nullopt
    // when it is not a regular file or cannot be queried.
    static std::optional<FontFileStamp> read(const std::filesystem::path& file);

    bool operator==(const FontFileStamp&) const = default;
};

}  // namespace glyphmere
