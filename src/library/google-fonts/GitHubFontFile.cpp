#include "library/google-fonts/GitHubFontFile.hpp"

namespace glyphmere {

void from_json(const Json& json, GitHubFontFile& file) {
    file.name = JsonCoding::required<std::string>(json, "name");
    file.download_url = JsonCoding::optional<std::string>(json, "download_url");
    const auto size = json.find("size");
    if (size == json.end()) throw Error(ErrorDomain::json, "The key \"size\" is missing.");
    if (!size->is_number_integer())
        throw Error(ErrorDomain::json, "The key \"size\" has a value of the wrong type.");
    file.size = size->get<std::int64_t>();
}

std::vector<GitHubFontFile> decodeGitHubListing(std::string_view bytes) {
    const Json json = JsonCoding::parse(bytes, "the repository listing");
    if (!json.is_array()) throw Error(ErrorDomain::json, "The repository listing is not a list of files.");
    std::vector<GitHubFontFile> files;
    files.reserve(json.size());
    for (const Json& entry : json) {
        if (!entry.is_object())
            throw Error(ErrorDomain::json, "The repository listing holds an entry that is not a file.");
        files.push_back(entry.get<GitHubFontFile>());
    }
    return files;
}

}  // namespace glyphmere
