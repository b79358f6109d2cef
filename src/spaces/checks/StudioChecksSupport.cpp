/*
 * Reads, writes and moves fixture files, turning a failed open, write, close or rename into an
 * Error that names the action, the path and the system's reason. SaveObstruction combines the move
 * and the write, and armed_ records whether there is anything to undo.
 */
#include "spaces/checks/StudioChecksSupport.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {
constexpr std::int64_t fixtureReadLimit = 64 * 1024 * 1024;

Error fileError(const std::string& what, const fs::path& path, int code) {
    return Error(
        "Glyphmere.File",
        "Could not " + what + " \"" + path.string() + "\": " + std::generic_category().message(code) + ".",
        code);
}
}  // namespace

std::string readFile(const fs::path& file) {
    return GlyphmereInputFile::read(file, fixtureReadLimit);
}

void writeFile(const fs::path& file, std::string_view bytes) {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link; mode 0600
    // matters only when the file is created.
    int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) throw fileError("write", file, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may accept only part of the bytes, so each turn continues from the count so far.
        ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            // A result of 0 sets no errno, so EIO stands in. The code is saved before close can
            // overwrite it.
            int code = result < 0 ? errno : EIO;
            ::close(descriptor);
            throw fileError("write", file, code);
        }
        written += static_cast<std::size_t>(result);
    }
    if (::close(descriptor) != 0) throw fileError("write", file, errno);
}

void moveItem(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) throw fileError("move", from, error.value());
}

SaveObstruction::SaveObstruction(fs::path folder, fs::path kept)
    : folder_(std::move(folder)), kept_(std::move(kept)) {
    moveItem(folder_, kept_);
    // Set only after the move succeeded, as before that there is nothing to bring back.
    armed_ = true;
    try {
        writeFile(folder_, "Save obstruction");
    } catch (...) {
        restore();  // no destructor runs for a constructor that throws
        throw;
    }
}

SaveObstruction::~SaveObstruction() {
    restore();
}

void SaveObstruction::restore() {
    if (!armed_) return;
    // Cleared first so that the destructor does nothing after an explicit restore; a second pass
    // would delete the folder just brought back.
    armed_ = false;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::rename(kept_, folder_, ignored);
}

}  // namespace glyphmere::StudioChecks
