/*
 * Derives the download's addresses and folder names and decides which addresses and entry names
 * are acceptable. A base address is parsed and checked by usable(); a download address is then
 * compared with it part by part, and its path goes through safePath(). Nothing here keeps state,
 * and a refusal is a plain false or an empty optional.
 */
#include "library/google-fonts/GoogleFontSource.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/Http.hpp"
#include "platform/TextFolding.hpp"
#include "platform/UnicodeComposition.hpp"

namespace glyphmere::GoogleFontSource {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for the negative values that
// bytes above 0x7F can have as plain char.
std::string asciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The name localhost is not accepted, since what it resolves to depends on the machine.
bool loopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1";
}

std::optional<Http::Url> usable(const std::string& base) {
    std::optional<Http::Url> url = Http::parseUrl(base);
    if (!url || url->hasUserInfo || url->host.empty()) return std::nullopt;
    if (url->scheme == "https" || (url->scheme == "http" && loopback(url->host))) return url;
    return std::nullopt;
}

// Drops every trailing slash, so the path appended by listingAddress() does not begin with a
// double one.
std::string trimmedBase(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

bool safePath(const std::string& path) {
    if (path.find('\\') != std::string::npos) return false;
    const std::string lowered = asciiLower(path);
    // The segment test below compares literal text and would let "%2e%2e" through as an ordinary
    // name. Searching the lowered copy catches "%2E" too.
    for (const char* encoded : {"%2f", "%5c", "%2e"})
        if (lowered.find(encoded) != std::string::npos) return false;
    std::stringstream segments(path);
    for (std::string segment; std::getline(segments, segment, '/');)
        if (segment == "." || segment == "..") return false;
    // The prefix ends in a slash, so "/google/fonts-old/a.ttf" is refused.
    return path.rfind(repositoryPath, 0) == 0;
}

}  // namespace

Hosts hosts(const Defaults& defaults) {
    return {defaults.stringValue(listingBaseKey, defaultListingBase),
            defaults.stringValue(rawBaseKey, defaultRawBase)};
}

std::string listingAddress(const Hosts& hosts, const std::string& licenseFolder,
                           const std::string& familyFolder) {
    return trimmedBase(hosts.listingBase) + "/repos/google/fonts/contents/" + licenseFolder + "/" +
           familyFolder;
}

bool usableBase(const std::string& base) {
    return usable(base).has_value();
}

bool acceptsDownload(const std::string& address, const std::string& rawBase) {
    const std::optional<Http::Url> base = usable(rawBase);
    const std::optional<Http::Url> url = Http::parseUrl(address);
    if (!base || !url || url->hasUserInfo) return false;
    if (url->scheme != base->scheme || asciiLower(url->host) != asciiLower(base->host) ||
        Http::effectivePort(*url) != Http::effectivePort(*base))
        return false;
    return safePath(url->path);
}

bool safeEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        // Testing single bytes is enough, because every byte of a multi-byte UTF-8 character is
        // 0x80 or above. After 0xC2, a second byte of 0x85 is refused and 0xA0 is accepted.
        if (byte < 0x20 || byte == 0x7F || byte == '/') return false;
        // U+0080 to U+009F, the C1 controls, in UTF-8.
        if (byte == 0xC2 && at + 1 < name.size() && static_cast<unsigned char>(name[at + 1]) <= 0x9F &&
            static_cast<unsigned char>(name[at + 1]) >= 0x80)
            return false;
    }
    return true;
}

// "Source Sans 3" becomes "sourcesans3". Composing comes before the filter because a separate
// accent is a mark, neither letter nor number, and would be dropped from its letter. A name
// without letters or numbers gives an empty string.
std::string familyFolderName(const std::string& family) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(canonicallyComposed(lowerCased(family)));
    icu::UnicodeString kept;
    for (std::int32_t at = 0; at < text.length();) {
        const UChar32 c = text.char32At(at);
        if (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) kept.append(c);
        // Steps over both halves of a surrogate pair, which char32At has read as one character.
        at += U16_LENGTH(c);
    }
    std::string folder;
    kept.toUTF8String(folder);
    return folder;
}

}  // namespace glyphmere::GoogleFontSource
