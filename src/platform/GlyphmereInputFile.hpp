#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

#include "platform/Error.hpp"
#include "platform/FileDescriptor.hpp"

namespace glyphmere {

namespace ErrorDomain {
// Failures of a system call: the code is the errno value.
inline constexpr const char* posix = "POSIX";
}  // namespace ErrorDomain

// The one guarded way a whole file is taken into memory: regular files only (a symbolic
// link as the last component, a folder, a device, a socket or a pipe is refused), read
// through the one descriptor that was checked, never more than the caller's limit + 1 bytes.
// A file whose size is over the limit is refused before anything is read.
namespace GlyphmereInputFile {

// Code of the refusal in ErrorDomain::inputFile.
inline constexpr int unsupportedFileCode = 1;
// Code of the file-too-large error in ErrorDomain::file.
inline constexpr int fileReadTooLargeCode = 263;
inline constexpr const char* unsupportedFileSentence =
    "Choose a regular file. Symbolic links and special files are not supported.";

// The limit with which a store reads its own data file.
inline constexpr std::int64_t dataFileLimit = 512'000'000;

// An absent file passes; a present one must be a regular file (not followed if a link).
// Throws the unsupported-file error or a POSIX error.
void requireRegularFileIfPresent(const std::filesystem::path& path);

// The file's bytes. Throws the unsupported-file error, a POSIX error, or the
// file-too-large error when the file holds more than maximumBytes bytes; Cancelled once stop
// is requested.
std::string read(const std::filesystem::path& path, std::int64_t maximumBytes, std::stop_token stop = {});

// Called after every non-empty read pass with the descriptor and the bytes read so far
// (see setReadObserver).
using ReadObserver = std::function<void(int descriptor, std::uint64_t bytesRead)>;

// The same guarded read, piece by piece, for a reader that decodes as the bytes arrive and
// so never holds the whole file: the file is opened and checked (and refused when over the
// limit) on construction, and next() gives the following bytes.
class Reader {
public:
    // Throws like read().
    Reader(const std::filesystem::path& path, std::int64_t maximumBytes, std::stop_token stop = {});
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The size the file had when opened.
    std::uint64_t size() const { return size_; }
    // Reads up to `room` following bytes into `into`; 0 once the file has ended. Throws a
    // POSIX error, the file-too-large error when the file grew past the limit, or Cancelled
    // once stop is requested.
    std::size_t next(char* into, std::size_t room);

private:
    FileDescriptor descriptor_;
    std::uint64_t limit_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t total_ = 0;
    std::stop_token stop_;
    ReadObserver observer_;
};

// Test seam: called after every non-empty read pass with the descriptor and the bytes read
// so far. Pass nullptr to clear.
void setReadObserver(ReadObserver observer);
// For a read observer, on the thread it is called on: the stop token of the read whose piece
// it is told of, so that an observer that holds the read can let it go once the read is asked
// to stop. Empty outside an observer's call.
std::stop_token observedReadStop();

Error unsupportedFile();
Error posixError(int code);
Error fileTooLarge();

}  // namespace GlyphmereInputFile
}  // namespace glyphmere
