#pragma once
#include <memory>

namespace glyphmere {

class LibraryShell;

// Installs what the Library's views ask of the application shell: the export folder chooser,
// the backup and migration panels.
void installLibraryShellHooks();

// The desktop's side of the Library: the folder chooser of "Add & Watch" and relocation, the
// settings window and the application's end, all over the application delegate's window.
std::unique_ptr<LibraryShell> makeDesktopLibraryShell();

}  // namespace glyphmere
