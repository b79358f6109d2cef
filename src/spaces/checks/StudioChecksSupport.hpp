#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// File steps of the suite's fixtures; each failure throws glyphmere::Error.
namespace glyphmere::StudioChecks {

// The whole file, through the guarded reader.
std::string readFile(const std::filesystem::path& file);
// A plain (not atomic) write that creates or truncates the file.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
void moveItem(const std::filesystem::path& from, const std::filesystem::path& to);

// Saving obstructed for a store whose folder is `folder`: the folder is moved to `kept` and a
// regular file "Save obstruction" takes its place, so the store cannot make its folder. The
// folder comes back when the obstruction ends (restore, or destruction on any way out);
// failures of that restoring are ignored.
class SaveObstruction {
public:
    SaveObstruction(std::filesystem::path folder, std::filesystem::path kept);
    ~SaveObstruction();
    SaveObstruction(const SaveObstruction&) = delete;
    SaveObstruction& operator=(const SaveObstruction&) = delete;
    void restore();

private:
    std::filesystem::path folder_;
    std::filesystem::path kept_;
    bool armed_ = false;
};

}  // namespace glyphmere::StudioChecks
