/*
 * Reads and writes the saved library as JSON and renames a watched folder within it. decoded is
 * the route for whole files: the parser hands over the elements of the four big name containers
 * one at a time to builders, and from_json converts the tree that is left. The finished builders
 * then replace those fields in the result. from_json also works alone on a full tree, so the rules
 * for names and categories appear in both and must be kept in step.
 */
#include "library/records/SavedLibrary.hpp"

#include <algorithm>

#include "library/records/LibraryRecordCoding.hpp"
#include "platform/JsonHandOver.hpp"

namespace glyphmere {

namespace coding = LibraryRecordCoding;

// Puts the replacement where the first occurrence of the old folder stood and drops the other
// occurrences. With {a, b, c, b}, replacing b by d gives {a, d, c}; replacing b by c, already
// listed, gives {a, c}. When old isn't listed, nothing changes, the auto-activation set included.
void SavedLibrary::replaceWatchedFolder(const std::string& old, const std::string& replacement) {
    auto found = std::find(folders.begin(), folders.end(), old);
    if (found == folders.end()) return;
    size_t position = size_t(found - folders.begin());
    // Must be looked up before the erase, which removes the old path.
    bool listed = std::find(folders.begin(), folders.end(), replacement) != folders.end();
    std::erase(folders, old);
    // When both paths are the same, listed is true but the erase has just removed the folder, so
    // it has to go back in.
    if (!listed || replacement == old) {
        folders.insert(folders.begin() + std::ptrdiff_t(std::min(position, folders.size())), replacement);
    }
    // The replacement is marked for automatic activation when the old folder was; otherwise its
    // own mark is left as it is.
    if (autoActivateFolders && autoActivateFolders->erase(old) > 0) autoActivateFolders->insert(replacement);
}

// Spares the tree a node for each name in the large sections. The builders are filled while the
// parser runs and finished after it returns; errors thrown by take concern single elements, those
// from from_json the shape of the rest.
SavedLibrary SavedLibrary::decoded(JsonCoding::Input input, const std::string& whatIsRead,
                                   std::stop_token stop) {
    ChunkedNameSet::Builder favorites;
    NameSet::Builder lastImportNames;
    std::map<std::string, Category> overrides;
    NameSetMap::Builder collections;
    // Elements of arrays and members of objects at the top; a container of the other kind
    // stays in the tree, where from_json refuses it.
    auto handOver = [](const JsonCoding::Path& path) {
        // Matches values exactly two levels down. The path "favorites", 3 is handed over as one
        // name, and "collections", "Serif" as one whole array of members; "folders", 0 stays in
        // the tree.
        if (path.size() != 2 || !path[0].member) return false;
        const std::string& key = path[0].key;
        if (key == "favorites" || key == "lastImportNames") return !path[1].member;
        return (key == "collections" || key == "overrides") && path[1].member;
    };
    auto take = [&](const JsonCoding::Path& path, Json&& value) {
        const std::string& key = path[0].key;
        if (key == "favorites") {
            // Names may arrive unsorted or repeated, since the builder puts them in order when it
            // finishes.
            favorites.add(coding::stringRef(value, "favorites"));
        } else if (key == "lastImportNames") {
            lastImportNames.add(coding::stringRef(value, "lastImportNames"));
        } else if (key == "collections") {
            collections.add(path[1].key, coding::nameSet(value, "collections"));
        } else {
            // handOver lets four keys through, so what reaches this branch is a member of
            // "overrides".
            std::optional<Category> category = categoryFromRawName(coding::string(value, "overrides"));
            if (!category)
                throw Error(ErrorDomain::json,
                            "The category of \"" + path[1].key + "\" is not a known category.");
            // A family repeated in the text keeps its last category, as a repeated collection
            // keeps its last members.
            overrides.insert_or_assign(path[1].key, *category);
        }
    };
    SavedLibrary result =
        JsonCoding::parseHandingOver(input, whatIsRead, handOver, take, stop).get<SavedLibrary>();
    // from_json saw these containers without the elements handed over, so its values for them are
    // replaced here.
    result.favorites = favorites.finish();
    result.overrides = std::move(overrides);
    result.collections = collections.finish();
    // from_json sets this field when the key is present, which the builder can't tell: without
    // names it looks the same for a missing key and an empty array. The test keeps "no import
    // recorded" apart from "an import with no names".
    if (result.lastImportNames) result.lastImportNames = lastImportNames.finish();
    return result;
}

void to_json(Json& json, const SavedLibrary& library) {
    json = Json::object();
    json["favorites"] = coding::toJson(library.favorites);
    Json overrides = Json::object();
    // Stored by raw name, the spelling categoryFromRawName looks up on reading.
    for (const auto& [family, category] : library.overrides)
        overrides[family] = std::string(rawName(category));
    json["overrides"] = std::move(overrides);
    Json collections = Json::object();
    for (const auto& [name, members] : library.collections)
        collections[std::string(name)] = coding::toJson(members);
    json["collections"] = std::move(collections);
    json["folders"] = library.folders;
    // The key is left out when there is no value, so a set that is present but empty is still
    // written and reads back as present.
    if (library.lastImportNames) json["lastImportNames"] = coding::toJson(library.lastImportNames->view());
    JsonCoding::setOptional(json, "lastImportDate", library.lastImportDate);
    JsonCoding::setOptional(json, "lastImportSource", library.lastImportSource);
    if (library.autoActivateFolders)
        json["autoActivateFolders"] = coding::toJson(*library.autoActivateFolders);
    JsonCoding::setOptional(json, "fontUsage", library.fontUsage);
    JsonCoding::setOptional(json, "webAssetFolders", library.webAssetFolders);
    JsonCoding::setOptional(json, "savedSearches", library.savedSearches);
}

// Works on a local result and moves it out at the end, so a throw part way leaves the caller's
// library unchanged.
void from_json(const Json& json, SavedLibrary& library) {
    coding::requireObject(json, "library");
    SavedLibrary result;
    result.favorites = coding::nameSet(coding::member(json, "favorites"), "favorites");

    const Json& overrides = coding::member(json, "overrides");
    coding::requireObject(overrides, "overrides");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // One unknown category refuses the whole library instead of dropping that override, and
        // the message names the family concerned.
        std::optional<Category> category = categoryFromRawName(coding::string(it.value(), "overrides"));
        if (!category) {
            throw Error(ErrorDomain::json, "The category of \"" + it.key() + "\" is not a known category.");
        }
        result.overrides.emplace(it.key(), *category);
    }

    const Json& collections = coding::member(json, "collections");
    coding::requireObject(collections, "collections");
    // The builder takes the object's members in whatever order they are visited, so nothing here
    // relies on them being sorted by bytes.
    NameSetMap::Builder entries;
    for (auto it = collections.begin(); it != collections.end(); ++it)
        entries.add(it.key(), coding::nameSet(it.value(), "collections"));
    result.collections = entries.finish();

    result.folders = coding::stringArray(coding::member(json, "folders"), "folders");
    // From here on the keys are optional, and a field whose key is missing keeps the empty
    // optional it started with.
    if (const Json* names = coding::optionalMember(json, "lastImportNames")) {
        result.lastImportNames = coding::nameSet(*names, "lastImportNames");
    }
    if (const Json* date = coding::optionalMember(json, "lastImportDate")) {
        result.lastImportDate = Date{coding::number(*date, "lastImportDate")};
    }
    if (const Json* source = coding::optionalMember(json, "lastImportSource")) {
        result.lastImportSource = coding::string(*source, "lastImportSource");
    }
    if (const Json* folders = coding::optionalMember(json, "autoActivateFolders")) {
        result.autoActivateFolders = coding::stringSet(*folders, "autoActivateFolders");
    }
    if (const Json* usage = coding::optionalMember(json, "fontUsage")) {
        coding::requireObject(*usage, "fontUsage");
        // Filled apart and assigned after the loop, even with no records, so an empty object stays
        // distinct from a missing key. The saved searches below follow the same pattern.
        std::map<std::string, FontUsageRecord> records;
        for (auto it = usage->begin(); it != usage->end(); ++it)
            records.emplace(it.key(), it->get<FontUsageRecord>());
        result.fontUsage = std::move(records);
    }
    if (const Json* folders = coding::optionalMember(json, "webAssetFolders")) {
        result.webAssetFolders = coding::stringArray(*folders, "webAssetFolders");
    }
    if (const Json* searches = coding::optionalMember(json, "savedSearches")) {
        coding::requireObject(*searches, "savedSearches");
        std::map<std::string, SavedSearch> records;
        for (auto it = searches->begin(); it != searches->end(); ++it)
            records.emplace(it.key(), it->get<SavedSearch>());
        result.savedSearches = std::move(records);
    }
    library = std::move(result);
}

}  // namespace glyphmere
