/*
 * Takes the launch's decisions apart from any window: whether to import the earlier preferences,
 * what to tell the user, whether the window waits, and where a window-testing run keeps its
 * library. The import remembers its progress in two Defaults flags, one for finished and one for
 * failure already reported. Messages are returned for the caller to show.
 */
#include "app/shell/LaunchSequence.hpp"

#include "app/shell/AppServices.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::LaunchSequence {

namespace {

// A flag that cannot be stored is not worth stopping the launch for.
void setFlag(Defaults& defaults, const std::string& key) {
    try {
        defaults.set(key, true);
    } catch (const Error&) {
    }
}

}  // namespace

std::filesystem::path legacyPreferencesFile() {
    return Locations::home() / "Library" / "Preferences" / "local.quillnest.app.plist";
}

std::optional<std::string> importLegacyPreferencesOnce(const std::string& applicationId, Defaults& defaults,
                                                       AppServices& services) {
    // These three refusals set no flag, so a later launch asks again.
    if (applicationId != glyphmereApplicationId) return std::nullopt;
    if (defaults.boolValue(legacyPreferencesCheckedKey, false)) return std::nullopt;
    if (!services.canImportLegacyPreferences()) return std::nullopt;
    std::filesystem::path file = legacyPreferencesFile();
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone counts as a file and
    // goes on to the import. The error code form keeps a failed lookup from throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        setFlag(defaults, legacyPreferencesCheckedKey);
        return std::nullopt;
    }
    std::string failure;
    try {
        services.importLegacyPreferences(file);
        // Set only once the import has returned. setFlag swallows an Error from the store, so one
        // does not turn a finished import into a reported failure.
        setFlag(defaults, legacyPreferencesCheckedKey);
        return std::nullopt;
    } catch (const std::exception& thrown) {
        failure = thrown.what();
    }
    if (defaults.boolValue(legacyPreferencesFailureReportedKey, false)) return std::nullopt;
    setFlag(defaults, legacyPreferencesFailureReportedKey);
    return "The earlier preferences could not be imported: " + failure;
}

std::optional<std::string> activationClearingMessage(const std::vector<std::string>& failures) {
    if (failures.empty()) return std::nullopt;
    std::string joined;
    // The line break goes between entries only: "a" and "b" become "a", a line break, "b".
    for (const std::string& failure : failures) joined += (joined.empty() ? "" : "\n") + failure;
    return "Some previous temporary activations could not be cleared: " + joined;
}

bool presentsAtOnce(bool catalogueLoading, bool fontsReadInBackground, std::size_t faceCount) {
    // The window waits only when all three tests fail. With a catalogue loading and fontconfig
    // done, 8000 faces still wait, while 8001 show the window at once.
    return !catalogueLoading || fontsReadInBackground || faceCount > facesReadWhileWaiting;
}

std::filesystem::path windowQaStorageLocation() {
    // Makes only the path, not the folder. Each call draws a new UUID, so a caller that needs the
    // same place twice must keep the answer.
    return Locations::temporaryFolder() / ("Glyphmere-window-qa-" + makeUuid()) / "library.json";
}

}  // namespace glyphmere::LaunchSequence
