/*
 * Turns the whole document into JSON and back, and checks the rules that span several projects.
 * Decoding takes the projects out of the parser one by one, reads the remaining small tree through
 * from_json, then joins the two. It checks form only, so a caller must still ask isValid() before
 * using the result.
 */
#include "letterform/store/VuveZirState.hpp"

#include <unordered_set>

#include "letterform/document/VuveZirCoding.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/JsonHandOver.hpp"

namespace glyphmere {

// Ids must be unique among live projects, unique among deleted ones, and not shared between the
// two lists. The live ids are collected first because the deleted list and the selection are both
// checked against them. No selection is valid; a selection naming a deleted project is not.
bool VuveZirState::isValid() const {
    if (version != 1) return false;
    std::unordered_set<std::string> liveIds;
    for (const VuveZirProject& project : projects) {
        if (!liveIds.insert(project.id).second) return false;
    }
    for (const VuveZirProject& project : projects) {
        if (!project.isValid()) return false;
    }
    if (deletedProjects) {
        std::unordered_set<std::string> deletedIds;
        for (const VuveZirProject& project : *deletedProjects) {
            if (!project.isValid()) return false;
            if (!deletedIds.insert(project.id).second) return false;
            if (liveIds.count(project.id) != 0) return false;
        }
    }
    return !selectedProject || liveIds.count(*selectedProject) != 0;
}

std::string VuveZirState::encoded() const {
    // Objects keep their keys sorted; no indentation; UTF-8 as is.
    return JsonEncoder::encodeCompact(Json(*this));
}

VuveZirState VuveZirState::decoded(JsonCoding::Input input, std::stop_token stop) {
    // Each live and deleted project is decoded as it ends, never the whole document as one tree.
    std::vector<VuveZirProject> projects;
    // Kept apart from the optional in the state, since this list cannot tell an absent
    // "deletedProjects" from an empty one.
    std::vector<VuveZirProject> deleted;
    bool decoding = false;
    // Matches exactly the elements of the two top-level lists: projects[3] has the path of a
    // member and then an index, while anything deeper has more steps.
    auto handOver = [](const JsonCoding::Path& path) {
        return path.size() == 2 && path[0].member &&
               (path[0].key == "projects" || path[0].key == "deletedProjects") && !path[1].member;
    };
    auto take = [&](const JsonCoding::Path& path, Json&& value) {
        // Stays true if get() throws, which tells the handler below that the error came from a
        // project and not from the JSON parser.
        decoding = true;
        (path[0].key == "projects" ? projects : deleted).push_back(value.get<VuveZirProject>());
        decoding = false;
    };
    Json rest;
    try {
        rest = JsonCoding::parseHandingOver(input, "file", handOver, take, stop);
    } catch (const Cancelled&) {
        // Caught first so that a cancelled read is never reported as a damaged file.
        throw;
    } catch (const nlohmann::json::exception&) {
        throw Error(VuveZirCoding::errorDomain,
                    "The file does not hold Dizivadevu Vodazi data in a readable form.");
    } catch (const Error& failure) {
        // A project's own sentence, or the file's read failing, as it is.
        if (decoding || failure.domain() != ErrorDomain::json) throw;
        throw Error(VuveZirCoding::errorDomain, "The file is not valid JSON.");
    }
    VuveZirState state;
    try {
        // from_json still demands the version and the "projects" list here, although the projects
        // themselves were handed over. An Error it throws passes on with its own sentence.
        state = rest.get<VuveZirState>();
    } catch (const nlohmann::json::exception&) {
        throw Error(VuveZirCoding::errorDomain,
                    "The file does not hold Dizivadevu Vodazi data in a readable form.");
    }
    state.projects = std::move(projects);
    // Only a document that had the list gets one back, so absent stays absent and empty stays
    // empty.
    if (state.deletedProjects) state.deletedProjects = std::move(deleted);
    return state;
}

void to_json(Json& json, const VuveZirState& state) {
    json = Json::object();
    json["version"] = state.version;
    json["projects"] = state.projects;
    VuveZirCoding::setOptional(json, "selectedProject", state.selectedProject);
    VuveZirCoding::setOptional(json, "deletedProjects", state.deletedProjects);
}

void from_json(const Json& json, VuveZirState& state) {
    using namespace VuveZirCoding;
    requireObject(json, "the document");
    state.version = requiredInteger(json, "version");
    state.projects = requiredList<VuveZirProject>(json, "projects");
    state.selectedProject = optionalUuid(json, "selectedProject");
    state.deletedProjects = optionalList<VuveZirProject>(json, "deletedProjects");
}

}  // namespace glyphmere
