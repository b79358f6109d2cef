// Name record text: the platform encodings, blank tests and the version text.
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string>

#include "library/health/FontRepairEngine.hpp"
#include "library/health/NameText.hpp"

namespace glyphmere::FontRepairEngine {

namespace {

// Expects a valid scalar and does not test for surrogates. The shifts bind tighter than the
// bitwise or: U+00E9 gives 0xC0 | 0x03 and 0x80 | 0x29, so the bytes C3 A9.
void appendUtf8(std::string& out, char32_t scalar) {
    if (scalar < 0x80) {
        out.push_back(static_cast<char>(scalar));
    } else if (scalar < 0x800) {
        out.push_back(static_cast<char>(0xC0 | scalar >> 6));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else if (scalar < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | scalar >> 12));
        out.push_back(static_cast<char>(0x80 | (scalar >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | scalar >> 18));
        out.push_back(static_cast<char>(0x80 | (scalar >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (scalar & 0x3F)));
    }
}

// Refuses the whole text on an odd byte count or an unpaired surrogate, rather than putting in a
// replacement character.
std::optional<std::string> decodeUtf16BigEndian(ByteView bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = char32_t(bytes[i]) << 8 | bytes[i + 1];
        // A complete pair is consumed together below, so a low surrogate met at this point has no
        // high one before it.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return std::nullopt;
            char32_t low = char32_t(bytes[i + 2]) << 8 | bytes[i + 3];
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the low half.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, unit);
    }
    return out;
}

// Decodes strict UTF-8 (no overlongs, surrogates or values past U+10FFFF); false when invalid.
bool decodeUtf8(std::string_view text, std::u32string* scalars) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char lead = p[i];
        char32_t scalar;
        std::size_t length;
        if (lead < 0x80) {
            scalar = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            scalar = lead & 0x1F;
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            scalar = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            scalar = lead & 0x07;
            length = 4;
        } else {
            // Continuation bytes, C0 and C1, which could only begin overlong forms, and bytes from
            // F5 up, which would exceed U+10FFFF, cannot start a character.
            return false;
        }
        // Guards the reads of p[i + k] below. Since i is less than n here, the subtraction cannot
        // wrap.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            scalar = scalar << 6 | (p[i + k] & 0x3F);
        }
        // Catches what the lead byte ranges let through: E0 80 80 decodes to 0 and is overlong,
        // and ED A0 80 decodes to the surrogate D800.
        if ((length == 3 && scalar < 0x800) || (length == 4 && (scalar < 0x10000 || scalar > 0x10FFFF)) ||
            (scalar >= 0xD800 && scalar <= 0xDFFF)) {
            return false;
        }
        // A null pointer asks for validation only. On a later failure the scalars appended so far
        // remain in the string.
        if (scalars) scalars->push_back(scalar);
        i += length;
    }
    return true;
}

// One iconv conversion per thread and direction, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(descriptor_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> convert(std::string_view input) {
        if (!valid()) return std::nullopt;
        // The descriptor is reused between calls, so any state left by an earlier conversion, even
        // a failed one, is reset first.
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        std::string out(input.size() * 4 + 8, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* outPointer = out.data();
        std::size_t outLeft = out.size();
        while (inLeft > 0) {
            // iconv advances both pointers and lowers both counts even when it stops early, so the
            // next round resumes where this one ended.
            if (iconv(descriptor_, &in, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
                // Only a full output buffer can be helped by trying again; an illegal or
                // incomplete sequence ends the conversion without a result.
                if (errno != E2BIG) return std::nullopt;
                // Resizing may move the buffer, so the write position is kept as a count and the
                // pointer is rebuilt from it.
                const std::size_t used = out.size() - outLeft;
                out.resize(out.size() * 2);
                outPointer = out.data() + used;
                outLeft = out.size() - used;
            }
        }
        // A null input makes iconv write any closing shift sequence and return to its initial
        // state.
        if (iconv(descriptor_, nullptr, nullptr, &outPointer, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t descriptor_;
};

std::optional<std::string> macRomanToUtf8(std::string_view bytes) {
    // An iconv descriptor carries conversion state and must not be used by two threads at once,
    // hence one for each thread.
    thread_local Converter converter("UTF-8", "MACINTOSH");
    return converter.convert(bytes);
}

std::optional<std::string> utf8ToMacRoman(std::string_view text) {
    thread_local Converter converter("MACINTOSH", "UTF-8");
    return converter.convert(text);
}

// The zero width space U+200B is not in the set, so a text made only of it does not count as
// blank.
bool isWhiteSpaceOrLineBreak(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// The decoder's result is not checked: for invalid input the scalars before the first bad sequence
// are returned.
std::u32string scalarsOf(std::string_view utf8) {
    std::u32string scalars;
    decodeUtf8(utf8, &scalars);
    return scalars;
}

// Empty text is blank, because the loop then has nothing to reject.
bool isBlank(std::string_view utf8) {
    for (char32_t c : scalarsOf(utf8)) {
        if (!isWhiteSpaceOrLineBreak(c)) return false;
    }
    return true;
}

// Unicode and Windows records, platforms 0 and 3, hold big-endian UTF-16, and Macintosh records,
// platform 1, are read as Mac Roman. Bytes of other platforms are returned unchanged if they are
// valid UTF-8.
std::optional<std::string> decode(ByteView bytes, std::uint16_t platform) {
    if (platform == 0 || platform == 3) return decodeUtf16BigEndian(bytes);
    if (platform == 1) return macRomanToUtf8(asText(bytes));
    if (!decodeUtf8(asText(bytes), nullptr)) return std::nullopt;
    return std::string(asText(bytes));
}

// The inverse of decode, with the same choice by platform. Nothing is returned for invalid UTF-8
// or for text that Mac Roman cannot carry.
std::optional<Bytes> encode(std::string_view text, std::uint16_t platform) {
    std::u32string scalars;
    if (!decodeUtf8(text, &scalars)) return std::nullopt;
    if (platform == 0 || platform == 3) {
        Bytes out;
        out.reserve(scalars.size() * 2);
        auto unit = [&out](char32_t value) {
            out.push_back(static_cast<std::uint8_t>(value >> 8));
            out.push_back(static_cast<std::uint8_t>(value));
        };
        for (char32_t scalar : scalars) {
            if (scalar >= 0x10000) {
                // Splits the value above 0x10000 into two ten-bit halves: U+1F600 leaves 0xF600,
                // which gives D800 + 3D and DC00 + 200, so D83D DE00.
                unit(0xD800 + ((scalar - 0x10000) >> 10));
                unit(0xDC00 + ((scalar - 0x10000) & 0x3FF));
            } else {
                unit(scalar);
            }
        }
        return out;
    }
    if (platform == 1) {
        std::optional<std::string> roman = utf8ToMacRoman(text);
        // Some iconv implementations substitute a character that the target lacks instead of
        // failing. Decoding the result and comparing it with the input exposes such a change.
        if (!roman || macRomanToUtf8(*roman) != std::string(text)) return std::nullopt;
        return Bytes(roman->begin(), roman->end());
    }
    return Bytes(text.begin(), text.end());
}

// Takes the first run of digits and, after a dot, the digits that follow, dropping the rest: "Ver
// 2.5 beta" becomes "Version 2.500". Fractions longer than three digits are kept whole.
std::string normalizedVersion(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t start = 0;
    while (start < text.size() && !digit(text[start])) ++start;
    if (start == text.size()) return "Version 1.000";
    std::size_t end = start;
    while (end < text.size() && digit(text[end])) ++end;
    std::string integer(text.substr(start, end - start));
    std::string fraction;
    // The dot counts only with a digit after it, so "3." and "3.x" both become "Version 3.000".
    // The length test comes first to keep both reads in range.
    if (end + 1 < text.size() && text[end] == '.' && digit(text[end + 1])) {
        std::size_t fractionEnd = end + 1;
        while (fractionEnd < text.size() && digit(text[fractionEnd])) ++fractionEnd;
        fraction = std::string(text.substr(end + 1, fractionEnd - end - 1));
    }
    if (fraction.size() < 3) fraction.append(3 - fraction.size(), '0');
    return "Version " + integer + "." + fraction;
}

}  // namespace glyphmere::FontRepairEngine
