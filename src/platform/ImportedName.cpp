/*
 * Walks a name once, byte by byte, throwing at the first control character, and compares the
 * counted characters with the limit only after the walk.
 */
#include "platform/ImportedName.hpp"

#include "platform/Error.hpp"

namespace glyphmere::ImportedName {

void check(std::string_view name, const char* field) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Unsigned, since where plain char is signed every byte from 0x80 up would be negative and
        // pass for a C0 control.
        const auto byte = static_cast<unsigned char>(name[i]);
        // Continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts once.
        if ((byte & 0xC0) != 0x80) ++characters;
        const bool c0 = byte < 0x20 && byte != '\t' && byte != '\n';
        // C1 controls are U+0080–U+009F: 0xC2 followed by 0x80–0x9F.
        const bool c1 = byte == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (c0 || byte == 0x7F || c1)
            throw Error(ErrorDomain::inputFile,
                        std::string("The ") + field +
                            " name holds a control character (of them only tab and newline are allowed).");
    }
    if (characters > maximumLength)
        throw Error(ErrorDomain::inputFile, std::string("The ") + field + " name is longer than " +
                                                maximumLengthText + " characters.");
}

}  // namespace glyphmere::ImportedName
