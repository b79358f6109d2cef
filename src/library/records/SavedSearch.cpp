/*
 * Turns a saved search into a JSON object and back under the same eleven keys, so a key renamed in
 * one function has to be renamed in the other. Nine of them are read as required members, while
 * "writing" and "previewText" may be absent. The tag query and the advanced filter are converted
 * by their own JSON functions.
 */
#include "library/records/SavedSearch.hpp"

#include "library/records/LibraryRecordCoding.hpp"

namespace glyphmere {

namespace coding = LibraryRecordCoding;

void to_json(Json& json, const SavedSearch& search) {
    json = Json::object();
    json["section"] = search.section;
    json["query"] = search.query;
    json["sort"] = search.sort;
    json["source"] = search.source;
    JsonCoding::setOptional(json, "writing", search.writing);
    json["variableOnly"] = search.variableOnly;
    json["tagQuery"] = search.tagQuery;
    json["advanced"] = search.advanced;
    json["requireCoverage"] = search.requireCoverage;
    json["requiredText"] = search.requiredText;
    JsonCoding::setOptional(json, "previewText", search.previewText);
}

void from_json(const Json& json, SavedSearch& search) {
    coding::requireObject(json, "savedSearches");
    // Everything is read into a local first and moved out at the end, so an exception from a
    // missing or mistyped member leaves the caller's search as it was.
    SavedSearch result;
    result.section = coding::string(coding::member(json, "section"), "section");
    result.query = coding::string(coding::member(json, "query"), "query");
    result.sort = coding::string(coding::member(json, "sort"), "sort");
    result.source = coding::string(coding::member(json, "source"), "source");
    // When optionalMember finds nothing the field stays nullopt, which keeps "not set" apart from
    // an empty string.
    if (const Json* writing = coding::optionalMember(json, "writing")) {
        result.writing = coding::string(*writing, "writing");
    }
    result.variableOnly = coding::boolean(coding::member(json, "variableOnly"), "variableOnly");
    result.tagQuery = coding::member(json, "tagQuery").get<TagQuery>();
    result.advanced = coding::member(json, "advanced").get<AdvancedFilter>();
    result.requireCoverage = coding::boolean(coding::member(json, "requireCoverage"), "requireCoverage");
    result.requiredText = coding::string(coding::member(json, "requiredText"), "requiredText");
    if (const Json* previewText = coding::optionalMember(json, "previewText")) {
        result.previewText = coding::string(*previewText, "previewText");
    }
    search = std::move(result);
}

}  // namespace glyphmere
