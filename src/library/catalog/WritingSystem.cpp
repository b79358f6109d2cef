/*
 * Holds one fixed table of writing systems and answers questions from it: names, a probe text, a
 * sample text, a short mark and whether a character set covers the system. The accessors share a
 * single lookup by enum value, and the reverse search from a stored name goes through the same
 * table. The probe serves two purposes, as the list of characters a font must have and as the
 * source of the mark, so editing one changes both results.
 */
#include "library/catalog/WritingSystem.hpp"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/CharacterSet.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere {

namespace {

// identifier is the name that writingSystemFromRawName matches, so changing it breaks names stored
// earlier, while display can be reworded. They differ for Chinese: "Chinese · Simplified" is
// displayed as "Simplified Chinese".
struct Definition {
    std::string_view identifier;
    std::string_view display;
    std::string_view probe;
    std::string_view sample;
};

const Definition& definition(WritingSystem system) {
    // Built once, on first use. The views point at string literals, so what the accessors return
    // stays valid for the whole run.
    static const std::array<Definition, 15> definitions = {{
        {"Devanagari / Hindi", "Devanagari / Hindi",
         "\u0905\u0906\u0907\u0908\u0909\u090F\u0915\u0916\u0917\u091A\u091C\u0924\u0928\u092E\u0930\u0939"
         "\u093E\u093F\u0941\u0947",
         "नमस्ते दुनिया — हिन्दी अक्षर और शब्द"},
        {"Japanese", "Japanese",
         "\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053\u30A2\u30A4\u30A6\u30A8\u30AA\u30AB"
         "\u30AD\u30AF\u30B1\u30B3\u65E5\u672C\u8A9E",
         "日本語の文字 — ひらがな カタカナ"},
        {"Chinese \u00B7 Simplified", "Simplified Chinese",
         "\u6C49\u8BED\u56FD\u4E66\u8F66\u95E8\u98CE\u4E1C\u5B66\u8FD9", "简体中文 — 字体与文字设计"},
        {"Chinese \u00B7 Traditional", "Traditional Chinese",
         "\u6F22\u8A9E\u570B\u66F8\u8ECA\u9580\u98A8\u6771\u5B78\u9019", "繁體中文 — 字體與文字設計"},
        {"Korean", "Korean",
         "\uAC00\uB098\uB2E4\uB77C\uB9C8\uBC14\uC0AC\uC544\uC790\uCC28\uCE74\uD0C0\uD30C\uD558\uD55C\uAE00",
         "한글 글꼴과 문자 디자인"},
        {"Arabic", "Arabic",
         "\u0627\u0628\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633\u0634\u0635\u0636\u0637"
         "\u0638\u0639\u063A\u0641\u0642\u0643\u0644\u0645\u0646\u0647\u0648\u064A",
         "اللغة العربية — حروف وكلمات"},
        {"Hebrew", "Hebrew",
         "\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9\u05DB\u05DC\u05DE\u05E0\u05E1\u05E2"
         "\u05E4\u05E6\u05E7\u05E8\u05E9\u05EA",
         "אותיות ומילים בעברית"},
        {"Bengali", "Bengali",
         "\u0985\u0986\u0987\u0989\u098F\u0995\u0996\u0997\u099A\u099C\u09A4\u09A8\u09AE\u09B0\u09B9",
         "বাংলা অক্ষর এবং শব্দ"},
        {"Gujarati", "Gujarati",
         "\u0A85\u0A86\u0A87\u0A89\u0A8F\u0A95\u0A96\u0A97\u0A9A\u0A9C\u0AA4\u0AA8\u0AAE\u0AB0\u0AB9",
         "ગુજરાતી અક્ષરો અને શબ્દો"},
        {"Tamil", "Tamil",
         "\u0B85\u0B86\u0B87\u0B89\u0B8E\u0B95\u0B9A\u0B9E\u0BA4\u0BA8\u0BAE\u0BAF\u0BB0\u0BB5",
         "தமிழ் எழுத்துக்கள்"},
        {"Telugu", "Telugu",
         "\u0C05\u0C06\u0C07\u0C09\u0C0E\u0C15\u0C16\u0C17\u0C1A\u0C1C\u0C24\u0C28\u0C2E\u0C30\u0C39",
         "తెలుగు అక్షరాలు"},
        {"Thai", "Thai",
         "\u0E01\u0E02\u0E04\u0E07\u0E08\u0E09\u0E0A\u0E14\u0E15\u0E16\u0E17\u0E19\u0E1A\u0E1B\u0E1C\u0E21"
         "\u0E22\u0E23\u0E25\u0E27\u0E2A\u0E2B",
         "ตัวอักษรภาษาไทย"},
        {"Greek", "Greek",
         "\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u03B1\u03B2\u03B3\u03B4\u03B5\u03B6\u03B7\u03B8",
         "Ελληνικά γράμματα και λέξεις"},
        {"Cyrillic", "Cyrillic",
         "\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437",
         "Кириллица — буквы и слова"},
        {"Latin", "Latin", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
         "The quick brown fox jumps over the lazy dog."},
    }};
    // The enum value is the index, so the rows must stay in the order of the enum, and a new
    // system needs a row at its own position.
    return definitions[static_cast<std::size_t>(system)];
}

}  // namespace

std::string_view rawName(WritingSystem system) {
    return definition(system).identifier;
}

// The match is exact, including case: "Simplified Chinese" gives no result, because only the
// identifier is compared.
std::optional<WritingSystem> writingSystemFromRawName(std::string_view name) {
    for (WritingSystem system : WritingSystems::allCases) {
        if (rawName(system) == name) return system;
    }
    return std::nullopt;
}

std::string_view displayName(WritingSystem system) {
    return definition(system).display;
}
std::string_view probe(WritingSystem system) {
    return definition(system).probe;
}
std::string_view sample(WritingSystem system) {
    return definition(system).sample;
}

// Returns the first user-perceived character of the probe, not just its first code point, so that
// combining signs stay with their base letter. For Latin this is "A".
std::string mark(WritingSystem system) {
    const std::string_view text = probe(system);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // Tested before the iterator is used, as ICU reports failure through the status code.
    if (U_FAILURE(status) || !clusters) return std::string(text.substr(0, 1));
    clusters->setText(unicode);
    // The first boundary after position 0, counted in UTF-16 units as in unicode itself, so it can
    // serve directly as the length of the substring.
    const std::int32_t end = clusters->following(0);
    std::string first;
    unicode.tempSubString(0, end).toUTF8String(first);
    return first;
}

// Every probe character must be present: a font that has all Latin letters but "z" doesn't support
// Latin.
bool supported(WritingSystem system, const CharacterSet& characters) {
    const std::string_view text = probe(system);
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(text, at);
        // A step without a scalar, as for malformed text, counts as unsupported.
        if (!step.scalar || !characters.contains(*step.scalar)) return false;
        // Advances by bytes, not characters: the Devanagari probe starts with three-byte letters,
        // so at goes 0, 3, 6.
        at += step.bytes;
    }
    return true;
}

}  // namespace glyphmere
