#pragma once
#include <string>

#include "platform/Defaults.hpp"

// Where the Google Fonts download reads from, and the rules every address and file name
// of a listing must pass before anything is requested or written.
namespace glyphmere::GoogleFontSource {

inline constexpr const char* listingBaseKey = "glyphmere.googleFonts.listingBase";
inline constexpr const char* rawBaseKey = "glyphmere.googleFonts.rawBase";
inline constexpr const char* defaultListingBase = "https://api.github.com";
inline constexpr const char* defaultRawBase = "https://raw.githubusercontent.com";
inline constexpr const char* repositoryPath = "/google/fonts/";

// The two hosts as base addresses (scheme, host and optional port, no trailing "/").
struct Hosts {
    std::string listingBase = defaultListingBase;
    std::string rawBase = defaultRawBase;
    bool operator==(const Hosts&) const = default;
};
// The hosts the settings name, each falling back to its default.
Hosts hosts(const Defaults& defaults = Defaults::standard());

// The contents-listing address of a family folder in a licence folder.
std::string listingAddress(const Hosts& hosts, const std::string& licenseFolder,
                           const std::string& familyFolder);

// A base is usable when it is an "https" address without user information, or an "http"
// one whose host is 127.0.0.1 or ::1.
bool usableBase(const std::string& base);

// A download address passes when it parses, carries no user information, uses the raw base's
// scheme, host and port (the base being usable), has no dot segments, no "\" and no
// percent-encoded "/", "\" or ".", and its path begins "/google/fonts/".
bool acceptsDownload(const std::string& address, const std::string& rawBase);

// A listing entry's name is one path component: not empty, not "." or "..", without "/",
// NUL or other control characters.
bool safeEntryName(const std::string& name);

// The family's folder name: lower-cased, only the Unicode letters and numbers kept.
std::string familyFolderName(const std::string& family);

}  // namespace glyphmere::GoogleFontSource
