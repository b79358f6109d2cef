#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace glyphmere::Checksum {

// Lower-case hexadecimal SHA-256 digests.
std::string sha256(std::string_view bytes);
// Reads the file in 1 MiB chunks without following a link; throws Error when unreadable.
std::string sha256OfFile(const std::filesystem::path& path);

}  // namespace glyphmere::Checksum
