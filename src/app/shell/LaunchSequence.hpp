#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {

class AppServices;
class Defaults;

// The application's identifier; the earlier product's preferences are imported only
// into the program running under it.
inline const std::string glyphmereApplicationId = "local.glyphmere.app";
// The project's version, given by the build.
inline const std::string glyphmereVersion = GLYPHMERE_VERSION;

// The launch steps that need no window.
namespace LaunchSequence {

inline const std::string legacyPreferencesCheckedKey = "glyphmere.legacyPreferencesChecked";
inline const std::string legacyPreferencesFailureReportedKey = "glyphmere.legacyPreferencesFailureReported";

// "Library/Preferences/local.quillnest.app.plist" in the home folder.
std::filesystem::path legacyPreferencesFile();

// Imports the earlier product's preferences once. The done flag is set after an import
// that succeeded or when there is no file; a failed import leaves it unset, so a later
// launch tries again, and its failure is reported only the first time: the answer is the
// message to show then.
std::optional<std::string> importLegacyPreferencesOnce(const std::string& applicationId, Defaults& defaults,
                                                       AppServices& services);

// The message for activations that could not be cleared at launch, if any.
std::optional<std::string> activationClearingMessage(const std::vector<std::string>& failures);

// Whether the main window shows at once rather than waiting a short while for the catalogue,
// so that its first frame draws the cards: when no catalogue is being read, while fontconfig
// still reads the collection, or when the collection holds more faces than a catalogue read
// within that while (the window is then made ready while the catalogue is read).
bool presentsAtOnce(bool catalogueLoading, bool fontsReadInBackground, std::size_t faceCount);
inline constexpr std::size_t facesReadWhileWaiting = 8000;

// "library.json" in a new folder "Glyphmere-window-qa-" + UUID in the temporary folder.
std::filesystem::path windowQaStorageLocation();

}  // namespace LaunchSequence
}  // namespace glyphmere
