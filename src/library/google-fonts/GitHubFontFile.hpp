#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"

namespace glyphmere {

// One entry of the repository's folder listing (decoded only).
struct GitHubFontFile {
    std::string name;
    std::optional<std::string> download_url;
    std::int64_t size = 0;
    bool operator==(const GitHubFontFile&) const = default;
};

void from_json(const Json& json, GitHubFontFile& file);

// A listing: a JSON array of entries; any bad entry fails the whole document.
std::vector<GitHubFontFile> decodeGitHubListing(std::string_view bytes);

}  // namespace glyphmere
