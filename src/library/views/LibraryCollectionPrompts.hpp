#pragma once
#include <string>

namespace Gtk {
class Window;
}

namespace glyphmere {

class Library;

// The Library window's prompts for saved searches and collections: each asks, refuses a
// conflicting name inside the prompt, calls the Library and tells the outcome in its notice
// or message. Each answers the prompt's window (it closes itself).
namespace LibraryCollectionPrompts {

Gtk::Window* saveSearch(Gtk::Window* parent, Library& library);
Gtk::Window* renameCollection(Gtk::Window* parent, Library& library, const std::string& name);
// "Delete collection “name”?" with "Delete Collection" and "Cancel".
Gtk::Window* confirmDeleteCollection(Gtk::Window* parent, Library& library, const std::string& name);

}  // namespace LibraryCollectionPrompts
}  // namespace glyphmere
