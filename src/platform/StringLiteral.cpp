/*
 * Turns UTF-8 text into a quoted literal in one pass, copying runs of unchanged bytes whole and
 * breaking a run only where an escape or a replacement goes in. ASCII is decided by a table the
 * constructor fills; other characters are decoded and checked against the named escapes and the
 * byCode test.
 */
#include "platform/StringLiteral.hpp"

#include <algorithm>

#include "platform/Utf8Walk.hpp"

namespace glyphmere {

namespace {
constexpr char hexDigits[] = "0123456789abcdef";
}  // namespace

StringLiteral::StringLiteral(std::initializer_list<Escape> named, bool (*byCode)(char32_t),
                             void (*code)(char32_t, std::string&), Malformed malformed)
    : named_(named), byCode_(byCode), code_(code), malformed_(malformed) {
    for (char32_t c = 0; c < 0x80; ++c) {
        const bool hasName = std::any_of(named_.begin(), named_.end(),
                                         [&](const Escape& escape) { return escape.first == c; });
        // The quote and the backslash get no special treatment: they are escaped only if the
        // caller names them or byCode accepts them.
        plainAscii_[c] = !hasName && !byCode_(c);
    }
}

void StringLiteral::write(char32_t scalar, std::string& out) const {
    // Named escapes are tried first, so they win over the code form when both apply.
    for (const auto& [named, escape] : named_) {
        if (named == scalar) {
            out += escape;
            return;
        }
    }
    code_(scalar, out);
}

bool StringLiteral::append(std::string_view text, std::string& out) const {
    out += '"';
    std::size_t plainFrom = 0;  // the start of the run copied as it is
    // For a"b with the quote named, the run "a" is flushed at 1, the escape follows, plainFrom
    // becomes 2 and the last flush adds "b".
    const auto flush = [&](std::size_t to) { out.append(text, plainFrom, to - plainFrom); };
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (!plainAscii_[byte]) {
                flush(at);
                write(byte, out);
                plainFrom = at + 1;
            }
            ++at;
            continue;
        }
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        if (!step.scalar) {
            // Malformed::keep needs no branch, since the bytes simply stay in the current run.
            if (malformed_ == Malformed::refuse) return false;
            if (malformed_ == Malformed::replace) {
                flush(at);
                Utf8Walk::append(out, U'\uFFFD');
                plainFrom = at + step.bytes;
            }
        } else if (byCode_(*step.scalar) || std::any_of(named_.begin(), named_.end(), [&](const Escape& e) {
                       return e.first == *step.scalar;
                   })) {
            flush(at);
            write(*step.scalar, out);
            plainFrom = at + step.bytes;
        }
        at += step.bytes;
    }
    flush(text.size());
    out += '"';
    return true;
}

void StringLiteral::fourHexDigits(char32_t scalar, std::string& out) {
    out += "\\u";
    // U+000A gives 000a; only the low 16 bits are written.
    for (int shift = 12; shift >= 0; shift -= 4) out += hexDigits[(scalar >> shift) & 0xF];
}

void StringLiteral::bracedHexDigits(char32_t scalar, std::string& out) {
    out += "\\u{";
    // Starts at the top digit and drops zeros but stops at shift 0, so U+0000 still gives one
    // digit. U+1F600 begins at shift 16 and gives 1f600.
    int shift = 28;
    while (shift > 0 && ((scalar >> shift) & 0xF) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) out += hexDigits[(scalar >> shift) & 0xF];
    out += '}';
}

}  // namespace glyphmere
