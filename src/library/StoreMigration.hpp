#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmere {

class Defaults;
class Library;

// What the migration needs of the Spaces and Dizivadevu Vodazi documents and stores, and what
// its check writes and reads back of them. The Library does not include the other workspaces;
// app/ implements this over their record types and installs it with StoreMigration::setDocuments.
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
    // Decode the bytes (a failure throws the decoder's Error) and answer whether the document
    // passes the check of loading: Spaces version 1 with every typeboard valid, a valid
    // Dizivadevu Vodazi state.
    virtual bool spacesValid(std::string_view bytes) const = 0;
    virtual bool vuveZirValid(std::string_view bytes) const = 0;
    // Decodes both documents; throws the decoder's Error.
    virtual Identities identities(std::string_view spaces, std::string_view vuveZir) const = 0;
    // One space "Existing Space" holding one new typeboard, both selected; one project
    // "Existing font" with the characters ["A"], selected.
    virtual Documents checkFixture() const = 0;

    // Writes a Dizivadevu Vodazi save that is still waiting; throws Error with the store's
    // sentence when it fails. Nothing is written when no save waits.
    virtual void flushPendingSaves(Library& library) const = 0;
    // Blocks every later save of both stores, with the message as their error text.
    virtual void blockSaves(Library& library, const std::string& message) const = 0;
};

// The one-time copy of the earlier product's data folder and preference file.
namespace StoreMigration {

inline constexpr const char* errorDomain = "Quillnest.Migration";
inline constexpr int migrationErrorCode = 1;
inline constexpr int preferencesErrorCode = 2;
// Parse failures of a preference file.
inline constexpr const char* propertyListErrorDomain = "Glyphmere.PropertyList";

inline constexpr const char* sourceFolderName = "Quillnest";
inline constexpr std::array<const char*, 4> dataFiles = {"library.json", "pro-library.json", "spaces.json",
                                                         "vuve-zir.json"};
inline constexpr const char* managedFontsFolder = "Google Fonts";
inline constexpr std::int64_t dataFileReadLimit = 512'000'000;
// Staging folders inside the destination: this prefix and a UUID.
inline constexpr const char* stageNamePrefix = ".migration-";
// Synced into a staging folder once everything in it is complete, before the first move: a
// marked staging folder found at start is moved into place, an unmarked one removed.
inline constexpr const char* stageMarkerName = ".glyphmere-migration-ready";

inline constexpr const char* preferencesFileName = "local.quillnest.app.plist";
inline constexpr std::int64_t preferencesReadLimit = 4'000'000;
inline constexpr std::array<const char*, 7> stringPreferences = {
    "appearance",        "previewText",           "previewInkHex",           "previewPaperHex",
    "glyphmere.palette", "glyphmere.iconPalette", "glyphmere.iconAppearance"};
inline constexpr std::array<const char*, 3> boolPreferences = {"adaptiveGridView", "customPreviewColors",
                                                               "workspaceSidebarCollapsed"};
inline constexpr std::array<const char*, 3> numberPreferences = {"previewSize", "studioInspectorWidth",
                                                                 "vuveZirCharacterBrowserWidth"};
// The values the controls of the choice preferences store; an imported value is taken as
// the one it equals ignoring case, and refused when it equals none.
inline constexpr std::array<const char*, 3> appearanceValues = {"Dark", "Light", "System"};
inline constexpr std::array<const char*, 3> iconAppearanceValues = {"Automatic", "Light", "Dark"};
inline constexpr std::array<const char*, 6> paletteValues = {"neutral", "amber", "ocean",
                                                             "forest",  "plum",  "rose"};
// The preview size slider's range; an imported size outside it is held at its nearer end.
inline constexpr double minimumPreviewSize = 16, maximumPreviewSize = 160;

// The choosers' short titles and the text they show. Nothing on this system writes the
// earlier product's folder or preference file: both come copied from another computer.
inline constexpr const char* sourcePanelTitle = "Choose the Quillnest Folder";
inline constexpr const char* sourcePanelMessage =
    "To set up Glyphmere with earlier data, choose a Quillnest folder copied from the computer "
    "Quillnest ran on (it was in Library/Application Support there). Its files will be copied into "
    "Glyphmere's data folder, which must still be empty.";
inline constexpr const char* confirmationMessage = "Copy earlier data into Glyphmere?";
inline constexpr const char* confirmationInformative =
    "Quillnest Library, Spaces, Dizivadevu Vodazi and downloaded Google fonts will be copied. The originals "
    "stay in place. External font and WOFF2 folders need access granted again. Files outside this folder "
    "are not moved.";
inline constexpr const char* migrationFailurePrefix = "Migration did not finish: ";
inline constexpr const char* preferencesPanelTitle = "Choose Earlier Preferences";
inline constexpr const char* preferencesPanelMessage =
    "To import earlier preferences into Glyphmere, choose local.quillnest.app.plist copied from the "
    "computer Quillnest ran on (it was in Library/Preferences there; no program on Linux writes it). "
    "Preferences already set in Glyphmere are kept.";
inline constexpr const char* preferencesFailurePrefix = "Preferences were not imported: ";

void setDocuments(std::shared_ptr<const StoreMigrationDocuments> documents);
// Nothing until app/ installed them.
std::shared_ptr<const StoreMigrationDocuments> documents();

// Copies the data files present in the earlier folder and its "Google Fonts" folder into the
// destination, with the paths of "library.json" that pointed into the earlier folder moved
// to the destination. Everything is checked first, then staged in ".migration-<UUID>" inside
// the destination and moved in without replacing anything. Answers the number of items moved
// in. Throws Error (errorDomain, code 1) with a sentence for a refusal, else the reader's,
// decoder's or file system's error; the source is never changed.
int migrate(const std::filesystem::path& source, const std::filesystem::path& destination);
// The refusals migrate() can tell before it reads anything: not the earlier folder, nothing in
// it to copy, or a destination that already holds data. Throws as migrate() does.
void checkChoice(const std::filesystem::path& source, const std::filesystem::path& destination);

// At start, before anything in the data folder is read: completes the move of a migration
// that was stopped after its staging folder was marked (an item already in place is kept)
// and removes an unmarked staging folder. Answers whether a migration was completed. Throws
// a POSIX Error when a marked staging folder cannot be moved into place.
bool finishInterruptedMigration(const std::filesystem::path& dataFolder);

// Copies the known preferences of an earlier preference file that the target does not hold
// yet and whose value has the accepted kind, each as a value its control offers: choices
// and colours normalised or refused, the preview size held within its slider. Answers the
// number written. Throws Error.
int importPreferences(const std::filesystem::path& file, Defaults& target);

// The desktop's side, installed by the application shell. A chooser answers the chosen path
// or nothing when cancelled; the confirmation answers true for "Copy and Quit". The program
// ends through the Library's shell.
using PathAnswer = std::function<void(std::optional<std::filesystem::path>)>;
using Chooser = std::function<void(const std::string& message, PathAnswer answer)>;
struct ConfirmationRequest {
    std::string message = confirmationMessage;
    std::string informative = confirmationInformative;
    std::string confirm = "Copy and Quit";
    std::string cancel = "Cancel";
};
using Confirmation = std::function<void(const ConfirmationRequest&, std::function<void(bool copy)>)>;
// A folder chooser for the earlier data folder; a file chooser for property lists.
void setSourceChooser(Chooser chooser);
void setPreferencesChooser(Chooser chooser);
void setConfirmation(Confirmation confirmation);

// The folder chooser, the confirmation, then the migration into the folder of the Library's
// "library.json"; success blocks every save and quits, a failure goes to Library.message.
void chooseSource(Library& library);
// The file chooser, then the import into the standard defaults; the outcome goes to
// Library.message.
void choosePreferences(Library& library);

}  // namespace StoreMigration
}  // namespace glyphmere
