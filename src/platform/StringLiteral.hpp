#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphmere {

// How one language writes UTF-8 text as a double-quoted string literal: the characters with
// an escape of their own, the characters written by their code and how, and what becomes of
// malformed bytes. The JSON of generated scripts and the Swift and Kotlin literals of the
// developer handoff are written through it.
class StringLiteral {
public:
    enum class Malformed {
        keep,     // copied as they are
        replace,  // written as U+FFFD
        refuse,   // the literal cannot be written
    };
    using Escape = std::pair<char32_t, std::string_view>;

    // `named`: characters and their escapes (the texts must outlive the literal); `byCode`:
    // whether another character is written by its code, which `code` appends.
    StringLiteral(std::initializer_list<Escape> named, bool (*byCode)(char32_t),
                  void (*code)(char32_t, std::string&), Malformed malformed);

    // Appends the text between double quotes; false, with the literal left unfinished, when
    // malformed bytes meet Malformed::refuse.
    bool append(std::string_view text, std::string& out) const;

    // The escape codes the languages here share: "\u" and four lower-case hex digits (a
    // character past U+FFFF is not written by code in them), or "\u{" and the lower-case hex
    // digits without leading zeros and "}".
    static void fourHexDigits(char32_t scalar, std::string& out);
    static void bracedHexDigits(char32_t scalar, std::string& out);

private:
    void write(char32_t scalar, std::string& out) const;

    std::vector<Escape> named_;
    bool (*byCode_)(char32_t);
    void (*code_)(char32_t, std::string&);
    Malformed malformed_;
    std::array<bool, 0x80> plainAscii_{};  // ASCII characters written as they are
};

}  // namespace glyphmere
