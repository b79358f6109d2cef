#pragma once
#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"

namespace glyphmere::JsonCoding {

// One step of the way from the root to a value: a member's key, or an element's index.
struct PathStep {
    bool member = false;  // an object's member (key) or an array's element (index)
    std::string key;
    std::size_t index = 0;
};
using Path = std::vector<PathStep>;

// What a parse reads: bytes in memory, or a file read piece by piece while the parse goes
// on, so that its bytes are never all in memory beside what the parse makes of them.
class Input {
public:
    Input(std::string_view bytes) : bytes_(bytes) {}           // NOLINT: bytes are an input
    Input(const std::string& bytes) : bytes_(bytes) {}         // NOLINT
    Input(const char* bytes) : bytes_(bytes) {}                // NOLINT
    Input(GlyphmereInputFile::Reader& file) : file_(&file) {}  // NOLINT: so is a file

    std::string_view bytes() const { return bytes_; }
    // The file to read, or none for bytes.
    GlyphmereInputFile::Reader* file() const { return file_; }

private:
    std::string_view bytes_;
    GlyphmereInputFile::Reader* file_ = nullptr;
};

// Parses like parse(), but each value whose path handOver accepts (asked as the value starts)
// goes to take as soon as it is complete, and is left out of the result: its container stays,
// without it. A big document is then never in memory as a whole tree beside what its reader
// makes of it. take may throw to end the parse. Once stop is requested the parse ends at its
// next value with Cancelled. A file's read failures reach the caller as the reader throws them.
Json parseHandingOver(Input input, const std::string& whatIsRead,
                      const std::function<bool(const Path&)>& handOver,
                      const std::function<void(const Path&, Json&&)>& take, std::stop_token stop = {});

}  // namespace glyphmere::JsonCoding
