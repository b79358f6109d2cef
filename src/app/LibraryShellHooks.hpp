#pragma once

namespace glyphmere {

// Installs what the Library model asks of the application shell: the folder chooser of
// "Add & Watch" and relocation, and the opener of the settings window's Folders page.
void installLibraryShellHooks();

}  // namespace glyphmere
