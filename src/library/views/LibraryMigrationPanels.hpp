#pragma once
#include <filesystem>
#include <functional>

namespace glyphmere {

class Defaults;
class Library;

// The desktop side of the one-time migration from the earlier product: choosing its data
// folder or its preference file, the confirmation before the copy, and the reports. Each
// runs on the main thread and reports its own outcome through the Library.
namespace LibraryMigrationPanels {

// Asks for the earlier data folder, confirms ("Copy and Quit" or "Cancel"), copies its data
// into the empty data folder beside "library.json" and calls quit; a refusal goes to the
// message as "Migration did not finish: " and the reason.
void chooseSource(Library& library, std::function<void()> quit);
// Asks for the earlier preference file and imports the preferences not set yet.
void choosePreferences(Library& library);

// The steps after the choice. A copy that succeeded calls quit; true then.
bool migrateFrom(Library& library, const std::filesystem::path& source, const std::function<void()>& quit);
// Tells the number imported in the notice, or the refusal in the message.
void importPreferencesFrom(Library& library, const std::filesystem::path& file, Defaults& defaults);

}  // namespace LibraryMigrationPanels
}  // namespace glyphmere
