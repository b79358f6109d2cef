#pragma once
// Files of the migration tests: writing and reading whole files, and a folder as a table.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace glyphmere::migrationtest {

inline void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry under a folder with what it is: a link's target, a file's bytes (a large one's
// size), "folder"; an absent folder is empty.
inline std::map<std::string, std::string> tree(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return entries;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status))
            entries[name] = "link " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(status))
            entries[name] = "folder";
        else if (fs::is_regular_file(status) && fs::file_size(it->path()) > 1'000'000)
            entries[name] = "file of " + std::to_string(fs::file_size(it->path())) + " bytes";
        else if (fs::is_regular_file(status))
            entries[name] = "file " + read(it->path());
        else
            entries[name] = "special";
    }
    return entries;
}

}  // namespace glyphmere::migrationtest
