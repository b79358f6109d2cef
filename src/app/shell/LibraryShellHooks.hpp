#pragma once

namespace glyphmere {

// Installs what the Library model asks of the application shell: the folder chooser of
// "Add & Watch" and relocation, the opener of the settings window's Folders page, and the
// export folder chooser.
void installLibraryShellHooks();

}  // namespace glyphmere
