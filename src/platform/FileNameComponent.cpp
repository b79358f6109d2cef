#include "platform/FileNameComponent.hpp"

#include "platform/Utf8Walk.hpp"

namespace glyphmere {

namespace {

bool isDotName(std::string_view name) {
    return name.empty() || name == "." || name == "..";
}

// Leading dots hide a file and leading spaces make it look like another; neither is proposed.
std::string withoutHidingStart(std::string name) {
    name.erase(0, name.find_first_not_of(". \t"));
    return name;
}

// Replaces and drops characters, then cuts to `limit` bytes without splitting a character.
std::string cleaned(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Walk::Step step = Utf8Walk::nextByShape(text, at);
        const std::string_view bytes = text.substr(at, step.bytes);
        at += step.bytes;
        std::string_view piece = bytes;
        if (step.scalar) {
            const char32_t c = *step.scalar;
            if (c == U'/' || c == 0) {
                piece = "-";
            } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || isBidiControl(c)) {
                continue;
            }
        }
        if (out.size() + piece.size() > limit) break;
        out.append(piece);
    }
    return out;
}

}  // namespace

bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool holdsBidiControl(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Walk::Step step = Utf8Walk::nextByShape(text, at);
        if (step.scalar && isBidiControl(*step.scalar)) return true;
        at += step.bytes;
    }
    return false;
}

std::string proposedFileName(std::string_view name) {
    return withoutHidingStart(cleaned(name, maximumFileNameBytes));
}

std::string fileNameComponent(std::string_view base, std::string_view extension,
                              std::string_view fallbackBase) {
    // The extension and fallback come from the program; they are cleaned all the same so the
    // result holds whatever a caller passes.
    const std::string ext = cleaned(extension, maximumSuggestedNameBytes);
    const std::size_t room = maximumSuggestedNameBytes - ext.size();
    std::string name = withoutHidingStart(cleaned(base, room));
    if (isDotName(name)) name = withoutHidingStart(cleaned(fallbackBase, room));
    if (isDotName(name)) name = std::string("Untitled").substr(0, room);
    return name + ext;
}

}  // namespace glyphmere
