#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace glyphmere::FontFileCheck {

// Why a font file of a watched folder is skipped, in words ("permission denied", "not a
// font file", "too many levels of symbolic links" …); nothing for a readable font file.
// Symbolic links are followed. Only the file's header and table directory are read, and
// only once for an unchanged file (the answer is kept by the file's status). Thread-safe.
std::optional<std::string> problem(const std::filesystem::path& file);

// The words for an errno value from opening or querying a file.
std::string errorWords(int error);

}  // namespace glyphmere::FontFileCheck
