#pragma once
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/ChunkedNameSet.hpp"
#include "library/records/FontUsageRecord.hpp"
#include "library/records/NameSet.hpp"
#include "library/records/NameSetMap.hpp"
#include "library/records/SavedSearch.hpp"
#include "library/values/Category.hpp"
#include "platform/Date.hpp"
#include "platform/Json.hpp"
#include "platform/JsonHandOver.hpp"

namespace glyphmere {

// The Library record, "library.json". The first four fields are required in the file; an
// absent optional means nothing was recorded yet and reads as empty. The lists that grow
// with the user's library (favourites, collections, the last import) are kept compactly; the
// favourites, changed a name at a time, in pieces.
struct SavedLibrary {
    ChunkedNameSet favorites;                   // family names
    std::map<std::string, Category> overrides;  // family name -> the user's category
    NameSetMap collections;                     // collection name -> family names
    std::vector<std::string> folders;           // watched folders, in the user's order
    std::optional<NameSet> lastImportNames;     // PostScript names of the last import
    std::optional<Date> lastImportDate;
    std::optional<std::string> lastImportSource;  // folder name of the last import
    std::optional<std::set<std::string>>
        autoActivateFolders;  // watched folders activated for other applications
    std::optional<std::map<std::string, FontUsageRecord>> fontUsage;  // PostScript name -> usage
    std::optional<std::vector<std::string>> webAssetFolders;
    std::optional<std::map<std::string, SavedSearch>> savedSearches;

    bool operator==(const SavedLibrary&) const = default;

    // Exchanges a saved folder path for a new one in place, keeping its activation switch.
    void replaceWatchedFolder(const std::string& old, const std::string& replacement);

    // Decodes a file's bytes as from_json does, reading the favourites, overrides, collections
    // and last import's names element by element instead of as a whole tree. Throws
    // glyphmere::Error or a JSON exception, Cancelled once stop is requested.
    static SavedLibrary decoded(JsonCoding::Input input, const std::string& whatIsRead,
                                std::stop_token stop = {});
};

void to_json(Json& json, const SavedLibrary& library);
// Throws glyphmere::Error when a required key is missing or a value has the wrong type.
void from_json(const Json& json, SavedLibrary& library);

}  // namespace glyphmere
