// The menu entries of the migration: their choosers, the confirmation and the outcome.
#include <exception>
#include <string>
#include <utility>

#include "library/Library.hpp"
#include "library/LibraryShell.hpp"
#include "library/StoreMigration.hpp"
#include "platform/Defaults.hpp"

namespace glyphmere::StoreMigration {

namespace {

namespace fs = std::filesystem;

struct Hooks {
    Chooser sourceChooser;
    Chooser preferencesChooser;
    Confirmation confirmation;
};

Hooks& hooks() {
    static Hooks instance;
    return instance;
}

constexpr const char* migratedMessage =
    "Earlier data was copied into Glyphmere. Saving is disabled until Glyphmere is opened again.";

void copyAndQuit(Library& library, const fs::path& source) {
    const std::shared_ptr<const StoreMigrationDocuments> stores = documents();
    try {
        // A Dizivadevu Vodazi save still waiting would be written over the copy at quit:
        // written now, the destination check sees it.
        if (stores) stores->flushPendingSaves(library);
        library.flushRecords();
        migrate(source, library.saveURL().parent_path());
    } catch (const std::exception& failure) {
        library.setMessage(migrationFailurePrefix + std::string(failure.what()));
        return;
    }
    // Nothing may be written over the copied files before the next launch reads them.
    library.blockForBackupRecovery(migratedMessage);
    if (stores) stores->blockSaves(library, migratedMessage);
    library.setMessage(migratedMessage);
    if (LibraryShell* shell = library.shell()) shell->quitForMigration();
}

}  // namespace

void setSourceChooser(Chooser chooser) {
    hooks().sourceChooser = std::move(chooser);
}
void setPreferencesChooser(Chooser chooser) {
    hooks().preferencesChooser = std::move(chooser);
}
void setConfirmation(Confirmation confirmation) {
    hooks().confirmation = std::move(confirmation);
}

void chooseSource(Library& library) {
    if (!hooks().sourceChooser || !hooks().confirmation) {
        library.setMessage(migrationFailurePrefix + std::string("No folder chooser is available."));
        return;
    }
    hooks().sourceChooser(sourcePanelMessage, [&library](std::optional<fs::path> chosen) {
        if (!chosen || chosen->empty()) return;
        // A choice that would be refused is told before "Copy and Quit" is offered; a record
        // still waiting to be written counts as saved data.
        try {
            library.flushRecords();
            checkChoice(*chosen, library.saveURL().parent_path());
        } catch (const std::exception& failure) {
            library.setMessage(migrationFailurePrefix + std::string(failure.what()));
            return;
        }
        hooks().confirmation(ConfirmationRequest{}, [&library, source = *chosen](bool copy) {
            if (copy) copyAndQuit(library, source);
        });
    });
}

void choosePreferences(Library& library) {
    if (!hooks().preferencesChooser) {
        library.setMessage(preferencesFailurePrefix + std::string("No file chooser is available."));
        return;
    }
    hooks().preferencesChooser(preferencesPanelMessage, [&library](std::optional<fs::path> chosen) {
        if (!chosen || chosen->empty()) return;
        try {
            const int count = importPreferences(*chosen, Defaults::standard());
            library.setMessage("Imported " + std::to_string(count) +
                               " earlier preferences. Reopen Glyphmere to see them everywhere.");
        } catch (const std::exception& failure) {
            library.setMessage(preferencesFailurePrefix + std::string(failure.what()));
        }
    });
}

}  // namespace glyphmere::StoreMigration
