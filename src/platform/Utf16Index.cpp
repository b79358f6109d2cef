/*
 * Maps UTF-8 byte offsets to UTF-16 offsets and back by a linear walk from the start of the text.
 * The four functions share one step, which takes its character from Utf8Walk::nextByShape, so they
 * agree on where characters begin. A step covers at least one byte, so the loops end on malformed
 * text too.
 */
#include "platform/Utf16Index.hpp"

#include "platform/Utf8Walk.hpp"

namespace glyphmere::Utf16Index {
namespace {

// The byte length of the UTF-8 sequence starting at `at` and its UTF-16 unit count.
struct Step {
    std::size_t bytes;
    std::size_t units;
};

Step step(std::string_view text, std::size_t at) {
    const Utf8Walk::Step character = Utf8Walk::nextByShape(text, at);
    return {character.bytes, Utf8Walk::utf16Units(character)};
}

}  // namespace

std::size_t length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        Step s = step(utf8, at);
        at += s.bytes;
        units += s.units;
    }
    return units;
}

std::size_t byteOffset(std::string_view utf8, std::size_t utf16Offset) {
    std::size_t units = 0, at = 0;
    // Units are tested before the step, which rounds up: offset 1 in a four-byte character returns
    // byte 4.
    while (at < utf8.size() && units < utf16Offset) {
        Step s = step(utf8, at);
        at += s.bytes;
        units += s.units;
    }
    return at;
}

std::size_t utf16Offset(std::string_view utf8, std::size_t byteOffset) {
    std::size_t units = 0, at = 0;
    while (at < utf8.size()) {
        Step s = step(utf8, at);
        if (at + s.bytes > byteOffset) break;
        at += s.bytes;
        units += s.units;
    }
    return units;
}

std::string prefix(std::string_view utf8, std::size_t units) {
    std::size_t count = 0, at = 0;
    while (at < utf8.size()) {
        Step s = step(utf8, at);
        // Tested before the step, which rounds down: "a" plus a four-byte character with a limit
        // of 2 gives "a".
        if (count + s.units > units) break;
        at += s.bytes;
        count += s.units;
    }
    return std::string(utf8.substr(0, at));
}

}  // namespace glyphmere::Utf16Index
