#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmere {

class Defaults;

// What the migration needs of the Spaces and Dizivadevu Vodazi documents, and what its check
// writes and reads back of them. The Library does not include the other workspaces; app/
// implements this over their record types and installs it with StoreMigration::setDocuments.
class StoreMigrationDocuments {
public:
    // The identities a document holds: its first space, that space's first typeboard and its
    // selection; the first project and the selected project.
    struct Identities {
        std::optional<std::string> firstSpace;
        std::optional<std::string> firstBoard;
        std::optional<std::string> selectedSpace;
        std::optional<std::string> selectedBoard;
        std::optional<std::string> firstProject;
        std::optional<std::string> selectedProject;
        bool operator==(const Identities&) const = default;
    };
    // The two documents of a data folder, encoded as their stores write them.
    struct Documents {
        std::string spaces;
        std::string vuveZir;
        Identities identities;
    };

    virtual ~StoreMigrationDocuments() = default;
    // Throw the decoder's Error when the bytes are not a document this build reads.
    virtual void checkSpaces(std::string_view bytes) const = 0;
    virtual void checkVuveZir(std::string_view bytes) const = 0;
    // Decodes both documents; throws the decoder's Error.
    virtual Identities identities(std::string_view spaces, std::string_view vuveZir) const = 0;
    // One space "Existing Space" holding one new typeboard, both selected; one project
    // "Existing font" with the characters ["A"], selected.
    virtual Documents checkFixture() const = 0;
};

// The one-time move of the earlier product's data folder and preference file.
namespace StoreMigration {

inline constexpr const char* errorDomain = "Quillnest.Migration";
inline constexpr const char* sourceFolderName = "Quillnest";
inline constexpr const char* preferencesFileName = "local.quillnest.app.plist";
inline constexpr std::int64_t preferencesReadLimit = 4'000'000;
// Staging folders beside the destination: this prefix and a UUID.
inline constexpr const char* stageNamePrefix = ".glyphmere-migration-";

void setDocuments(std::shared_ptr<const StoreMigrationDocuments> documents);
// Nothing until app/ installed them.
std::shared_ptr<const StoreMigrationDocuments> documents();

// Copies "library.json", "pro-library.json", "spaces.json" and "vuve-zir.json" (those present)
// and the managed "Google Fonts" folder from the earlier data folder into the destination,
// rewriting watched folders inside the old "Google Fonts" to the copy. Answers the number of
// data files copied, plus one for "Google Fonts". Everything is checked and staged beside
// the destination first, then moved in without replacing anything; a refusal leaves no data
// file behind and never changes the source. Throws Error (errorDomain) with a sentence, or a
// file-system error.
int migrate(const std::filesystem::path& source, const std::filesystem::path& destination);

// Copies the known preferences of the earlier preference file (a property list of at most
// preferencesReadLimit bytes) that the target does not hold yet and that have the right kind.
// Answers the number imported. Throws Error.
int importPreferences(const std::filesystem::path& file, Defaults& target);

}  // namespace StoreMigration
}  // namespace glyphmere
