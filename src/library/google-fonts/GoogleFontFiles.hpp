#pragma once
#include <filesystem>

// The file operations of the Google Fonts download and commit. Each reports itself to the
// data layers' operation hook first and throws glyphmere::Error with a complete sentence.
namespace glyphmere::GoogleFontFiles {

enum class Kind { missing, folder, link, other };
// What is at the path, links not followed.
Kind kindOf(const std::filesystem::path& path);

void createFolders(const std::filesystem::path& folder);
// Copies a folder with everything in it; symbolic links stay links.
void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to);
void move(const std::filesystem::path& from, const std::filesystem::path& to);
void removeAll(const std::filesystem::path& path);
// Removal whose failure does not matter; never throws.
void removeQuietly(const std::filesystem::path& path) noexcept;

}  // namespace glyphmere::GoogleFontFiles
