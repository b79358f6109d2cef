/*
 * Decodes the two workspace documents for the store migration, checks them and reads the
 * identities it compares. Each question decodes its bytes afresh through the two free functions,
 * so the class keeps no state and its methods can be called in any order. Two further methods act
 * on the live stores of a Library instead of on bytes. The object takes effect once the install
 * function has handed it to StoreMigration.
 */
#include "app/shell/WorkspaceMigration.hpp"

#include <memory>
#include <string>

#include "letterform/store/VuveZirState.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "spaces/store/StudioState.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {
namespace {

// The decoders' errors pass; the check of loading is left to the callers.
StudioState decodedSpaces(std::string_view bytes) {
    try {
        return JsonCoding::parse(bytes, "spaces.json").get<StudioState>();
    } catch (const Error& error) {
        // The prefix names the document, since the decoder's own message may not say which of the
        // two files failed.
        throw error.prefixed("spaces.json could not be read: ");
    } catch (const std::exception&) {
        // Other exceptions, such as a failed conversion to the record type, become an Error with a
        // fixed sentence, so that callers meet one kind of failure.
        throw Error(ErrorDomain::json, "spaces.json could not be read: its data has the wrong form.");
    }
}

VuveZirState decodedVuveZir(std::string_view bytes) {
    try {
        return VuveZirState::decoded(bytes);
    } catch (const Error& error) {
        throw error.prefixed("vuve-zir.json could not be read: ");
    }
}

class WorkspaceMigration final : public StoreMigrationDocuments {
public:
    bool spacesValid(std::string_view bytes) const override {
        const StudioState state = decodedSpaces(bytes);
        // Bytes that cannot be decoded throw; a document that decodes but has another version, or
        // a validity problem, gives false.
        return state.version == StudioState::currentVersion && !state.validityProblem();
    }
    bool vuveZirValid(std::string_view bytes) const override { return decodedVuveZir(bytes).isValid(); }

    Identities identities(std::string_view spaces, std::string_view vuveZir) const override {
        const StudioState studio = decodedSpaces(spaces);
        const VuveZirState editor = decodedVuveZir(vuveZir);
        Identities identities;
        // With no spaces both first identities keep their default, and with a space but no boards
        // only firstBoard does. The selected ones are copied as stored, without a look whether the
        // lists hold them.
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
        // The state takes a copy here, so the board has to be in the space already; otherwise
        // selectedBoard would name a board the document lacks.
        studio.spaces.push_back(space);
        studio.selectedSpace = space.id;
        studio.selectedBoard = space.boards.front().id;

        VuveZirState editor;
        editor.projects.push_back(VuveZirProject::make(std::nullopt, "Existing font", {"A"}));
        editor.selectedProject = editor.projects.front().id;

        Documents documents;
        documents.spaces = Json(studio).dump();
        documents.vuveZir = editor.encoded();
        // The values go in by position and must follow the order of the fields in Identities. With
        // one space, one board and one project, each first identity equals the selected one.
        documents.identities = {space.id,
                                space.boards.front().id,
                                space.id,
                                space.boards.front().id,
                                editor.projects.front().id,
                                editor.projects.front().id};
        return documents;
    }

    void flushPendingSaves(Library& library) const override {
        VuveZirStore& store = library.vuveZir();
        if (!store.saveOutstanding()) return;
        // A failed save becomes an exception, so the caller cannot go on as if the file held the
        // latest projects.
        if (!store.save())
            throw Error(ErrorDomain::file, store.error().empty()
                                               ? std::string("Dizivadevu Vodazi projects could not be saved.")
                                               : store.error());
    }

    void blockSaves(Library& library, const std::string& message) const override {
        library.studio().blockForBackupRecovery(message);
        library.vuveZir().blockForBackupRecovery(message);
    }
};

}  // namespace

void installWorkspaceMigration() {
    // Shared ownership keeps the object alive for as long as StoreMigration holds it.
    StoreMigration::setDocuments(std::make_shared<WorkspaceMigration>());
}

}  // namespace glyphmere
