/*
 * Derives the names and fingerprints an exported font carries. Text is decoded to scalars for
 * filtering, while length limits count grapheme clusters, so a cut does not split a visible
 * character. uniqueFamilyName builds on sanitizedFamilyName and reserves room for a suffix made of
 * project ID and fingerprint. The hash functions work on raw bytes and share no state with the
 * naming ones.
 */
#include "letterform/export/truetype/Naming.hpp"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <cstdio>
#include <memory>

#include "letterform/export/truetype/FontBuilder.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Format characters include the zero-width joiner, so a joined emoji sequence falls apart into its
// members once filtered.
bool isControl(char32_t c) {
    auto type = u_charType(static_cast<UChar32>(c));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

bool isNewline(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The tab and most newlines are category Cc, which the separator test below would miss.
bool isWhitespaceOrNewline(char32_t c) {
    if (c == 0x09 || isNewline(c)) return true;
    auto type = u_charType(static_cast<UChar32>(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string firstCharacters(const std::string& text, std::size_t count) {
    std::vector<std::string> clusters = characters(text);
    // A text already within the limit comes back unchanged; otherwise whole clusters are joined up
    // to the count.
    if (clusters.size() <= count) return text;
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += clusters[i];
    return out;
}

}  // namespace

// Passing an earlier result as hash continues it: hashing "a" and then "b" equals hashing "ab".
// The product wraps modulo 2^64, as FNV-1a intends.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string fingerprintText(std::uint64_t hash) {
    // 16 digits and the terminating zero; shorter values are padded with leading zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> clusters;
    if (text.empty()) return clusters;
    bool ascii = true;
    for (unsigned char c : text) {
        // CR LF forms one cluster, so text with a CR takes the ICU path although it is ASCII.
        // Other ASCII text has one cluster per byte.
        if (c >= 0x80 || c == '\r') {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (char c : text) clusters.emplace_back(1, c);
        return clusters;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator each scalar becomes its own cluster, and invalid bytes come out as
    // U+FFFD.
    if (U_FAILURE(status) || !it) {
        utext_close(ut);
        for (char32_t c : utf8Scalars(std::string(text))) clusters.push_back(utf8(std::u32string(1, c)));
        return clusters;
    }
    it->setText(ut, status);
    // Over a UTF-8 UText the boundaries are byte offsets, so they can index text directly.
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        clusters.emplace_back(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
    utext_close(ut);
    return clusters;
}

std::string sanitizedFamilyName(const std::string& name) {
    std::u32string kept;
    for (char32_t c : utf8Scalars(name)) {
        if (!isControl(c)) kept.push_back(c);
    }
    // Trimming follows the removal, so white space hidden behind a control character is trimmed
    // too.
    std::size_t first = 0, last = kept.size();
    while (first < last && isWhitespaceOrNewline(kept[first])) ++first;
    while (last > first && isWhitespaceOrNewline(kept[last - 1])) --last;
    if (first == last) return "Glyphmere Lab";
    return firstCharacters(utf8(std::u32string_view(kept).substr(first, last - first)), 63);
}

std::string uniqueFamilyName(const std::string& name, const std::string& projectID,
                             const std::string& fingerprint) {
    std::string idPart;
    for (char c : firstCharacters(projectID, 8)) {
        idPart.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    std::string suffix = " " + idPart + "-" + fingerprint;
    long suffixLength = static_cast<long>(characters(suffix).size());
    // With an 8-character ID part and a 16-digit fingerprint the suffix has 1 + 8 + 1 + 16 = 26
    // characters, leaving 37 for the name. A longer suffix still leaves one.
    auto keep = static_cast<std::size_t>(std::max(63L - suffixLength, 1L));
    return firstCharacters(sanitizedFamilyName(name), keep) + suffix;
}

std::string sanitizedPostScriptName(const std::string& familyName) {
    std::string kept;
    for (char32_t c : utf8Scalars(familyName)) {
        // Runs before the filter, so spaces survive as hyphens: "Été Sans 2" becomes "t-Sans-2".
        if (c == ' ') c = '-';
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (allowed) kept.push_back(static_cast<char>(c));
    }
    if (kept.empty()) return "Glyphmere-Lab";
    // Only ASCII is left, so 63 bytes are 63 characters.
    return kept.substr(0, 63);
}

std::string safeFilename(const std::string& name, const std::string& fallback) {
    // A forbidden character opens a new piece, and empty pieces are skipped on joining, so "a//b:"
    // gives "a-b" without doubled or trailing hyphens from the split.
    std::vector<std::u32string> pieces(1);
    for (char32_t c : utf8Scalars(name)) {
        bool forbidden = c == '/' || c == ':' || c == '\\' || c == '?' || c == '%' || c == '*' || c == '|' ||
                         c == '"' || c == '<' || c == '>' || isNewline(c) || isControl(c);
        if (forbidden)
            pieces.emplace_back();
        else
            pieces.back().push_back(c);
    }
    std::string joined;
    for (const std::u32string& piece : pieces) {
        if (piece.empty()) continue;
        if (!joined.empty()) joined += "-";
        joined += utf8(piece);
    }
    if (joined.empty()) return fallback;
    return firstCharacters(joined, 80);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
