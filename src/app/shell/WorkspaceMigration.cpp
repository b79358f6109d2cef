#include "app/shell/WorkspaceMigration.hpp"

#include <memory>
#include <string>

#include "letterform/store/VuveZirState.hpp"
#include "library/StoreMigration.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "spaces/store/StudioState.hpp"

namespace glyphmere {
namespace {

StudioState decodedSpaces(std::string_view bytes) {
    StudioState state;
    try {
        state = JsonCoding::parse(bytes, "Spaces file").get<StudioState>();
    } catch (const Error&) {
        throw;
    } catch (const std::exception&) {
        throw Error(ErrorDomain::json, "The file is not a valid Spaces document.");
    }
    if (state.version != StudioState::currentVersion || state.validityProblem())
        throw Error(ErrorDomain::json,
                    "The workspace has invalid data or requires a newer Glyphmere version.");
    return state;
}

VuveZirState decodedVuveZir(std::string_view bytes) {
    VuveZirState state = VuveZirState::decoded(bytes);
    if (!state.isValid()) throw Error(ErrorDomain::json, "The Dizivadevu Vodazi document is not valid.");
    return state;
}

class WorkspaceMigration final : public StoreMigrationDocuments {
public:
    void checkSpaces(std::string_view bytes) const override { (void)decodedSpaces(bytes); }
    void checkVuveZir(std::string_view bytes) const override { (void)decodedVuveZir(bytes); }

    Identities identities(std::string_view spaces, std::string_view vuveZir) const override {
        const StudioState studio = decodedSpaces(spaces);
        const VuveZirState editor = decodedVuveZir(vuveZir);
        Identities identities;
        if (!studio.spaces.empty()) {
            identities.firstSpace = studio.spaces.front().id;
            if (!studio.spaces.front().boards.empty())
                identities.firstBoard = studio.spaces.front().boards.front().id;
        }
        identities.selectedSpace = studio.selectedSpace;
        identities.selectedBoard = studio.selectedBoard;
        if (!editor.projects.empty()) identities.firstProject = editor.projects.front().id;
        identities.selectedProject = editor.selectedProject;
        return identities;
    }

    Documents checkFixture() const override {
        DesignSpace space = DesignSpace::make();
        space.name = "Existing Space";
        space.boards.push_back(TypeBoard::make());
        StudioState studio;
        studio.spaces.push_back(space);
        studio.selectedSpace = space.id;
        studio.selectedBoard = space.boards.front().id;

        VuveZirState editor;
        editor.projects.push_back(VuveZirProject::make(std::nullopt, "Existing font", {"A"}));
        editor.selectedProject = editor.projects.front().id;

        Documents documents;
        documents.spaces = Json(studio).dump();
        documents.vuveZir = editor.encoded();
        documents.identities = {space.id,
                                space.boards.front().id,
                                space.id,
                                space.boards.front().id,
                                editor.projects.front().id,
                                editor.projects.front().id};
        return documents;
    }
};

}  // namespace

void installWorkspaceMigration() {
    StoreMigration::setDocuments(std::make_shared<WorkspaceMigration>());
}

}  // namespace glyphmere
