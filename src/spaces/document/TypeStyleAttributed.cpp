/*
 * Builds the styled text that is drawn from a type style. The case transform runs first, because
 * the word spacing positions are counted in the transformed string. Paragraph and character
 * attributes then cover the whole text, and word spacing is laid over single blanks last.
 */
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "spaces/document/AttributedText.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {
namespace {

std::string changedCase(const std::string& text, TextCaseOption casing) {
    if (casing == TextCaseOption::original) return text;
    // Case mapping is done on Unicode text with the root locale, so the result doesn't depend on
    // the machine's language. It can change the length: "ß" in upper case becomes "SS".
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (casing == TextCaseOption::upper) {
        unicode.toUpper(icu::Locale::getRoot());
    } else {
        unicode.toLower(icu::Locale::getRoot());
    }
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

}  // namespace

AttributedText TypeStyle::attributed(const std::optional<std::string>& given, const Color& color) const {
    std::string shown = given ? *given : text;
    if (casing) shown = changedCase(shown, *casing);

    ParagraphStyle paragraphStyle;
    paragraphStyle.alignment = alignment.value_or(TextAlignmentOption::left);
    // Minimum and maximum get the same value, which fixes the line height whatever the glyphs
    // need. Size 20 with the default leading of 1.35 gives 27.
    double lineHeightValue = lineHeight ? *lineHeight : size * leading;
    paragraphStyle.minimumLineHeight = lineHeightValue;
    paragraphStyle.maximumLineHeight = lineHeightValue;
    paragraphStyle.paragraphSpacing = paragraphSpacing.value_or(0);
    paragraphStyle.firstLineHeadIndent = indent.value_or(0);

    TextAttributes attributes;
    attributes.font = font();
    attributes.color = color;
    attributes.paragraph = paragraphStyle;
    // Nonzero tracking takes the one kern attribute, so the explicit 0 that turns kerning off is
    // set only without tracking. With neither, the attribute stays unset and the font's pair
    // kerning remains.
    if (tracking != 0) {
        attributes.kern = tracking;
    } else if (!effectiveKerning()) {
        attributes.kern = 0;
    }
    attributes.underline = underline.value_or(false);
    attributes.strikethrough = strikethrough.value_or(false);

    AttributedText result(shown, std::move(attributes));
    if (wordSpacing && *wordSpacing != 0) {
        std::size_t position = 0;  // UTF-16 units before the byte at `at`
        for (std::size_t at = 0; at < shown.size(); ++at) {
            unsigned char byte = static_cast<unsigned char>(shown[at]);
            // Continuation bytes of a UTF-8 sequence belong to a character already counted.
            if ((byte & 0xC0) == 0x80) continue;
            // The new kern replaces the one set for the whole text, so tracking has to be added in
            // again or blanks would lose it.
            if (byte == ' ') result.setKern(position, 1, tracking + *wordSpacing);
            // A lead byte from 0xF0 starts a four-byte character, which takes two UTF-16 units. In
            // "é 😀 a" the blanks are therefore at positions 1 and 4.
            position += byte >= 0xF0 ? 2 : 1;
        }
    }
    return result;
}

}  // namespace glyphmere
