/*
 * Builds the windows that save a search, rename a collection and confirm deleting one. The two
 * naming windows come from NestRename::prompt, which gets one callback for the answer and one that
 * looks up a refusal for a name; the delete window is put together here from GTK widgets. The
 * changes themselves go through LibrarySidebarRules. The callbacks hold the Library by reference,
 * so it has to outlive the windows.
 */
#include "library/views/LibraryCollectionPrompts.hpp"

#include <memory>

#include <gtkmm.h>

#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestEditableName.hpp"

namespace glyphmere::LibraryCollectionPrompts {

namespace Rules = LibrarySidebarRules;

Gtk::Window* saveSearch(Gtk::Window* parent, Library& library) {
    // The preview text is read from the defaults when the name arrives, not when the prompt opens,
    // so a change made in between is the one saved.
    return NestRename::prompt(
        parent, "Save current Library search", "My search",
        [&library](std::optional<std::string> name) {
            if (!name) return;
            Rules::saveSearch(library, *name, LibraryPreviewCommands::previewText(Defaults::standard()));
        },
        "Save", [&library](const std::string& name) { return Rules::savedSearchRefusal(library, name); });
}

Gtk::Window* renameCollection(Gtk::Window* parent, Library& library, const std::string& old) {
    // Both callbacks keep their own copy of the old name, because the caller's string may be gone
    // by the time they run.
    return NestRename::prompt(
        parent, "Rename collection", old,
        [&library, old](std::optional<std::string> name) {
            if (!name) return;
            Rules::renameCollection(library, old, *name);
        },
        "Rename",
        [&library, old](const std::string& name) {
            return Rules::collectionRenameRefusal(library, old, name);
        });
}

Gtk::Window* confirmDeleteCollection(Gtk::Window* parent, Library& library, const std::string& name) {
    auto* window = new Gtk::Window();
    window->set_title("Delete collection");
    window->set_name("delete-collection-alert");
    // The entry count is taken while the window is built; it doesn't follow later changes to the
    // collection.
    NestAccessible::announce(*window, NestAccessible::WindowKind::alert, "Delete collection",
                             Rules::deleteCollectionTitle(name) + "\n" +
                                 Rules::deleteCollectionText(Rules::collectionEntryCount(library, name)));
    window->set_modal(true);
    window->set_resizable(false);
    if (parent) window->set_transient_for(*parent);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    box->set_margin(16);
    auto* heading = Gtk::make_managed<Gtk::Label>(Rules::deleteCollectionTitle(name));
    heading->add_css_class("heading");
    heading->set_wrap(true);
    heading->set_xalign(0);
    auto* text = Gtk::make_managed<Gtk::Label>(
        Rules::deleteCollectionText(Rules::collectionEntryCount(library, name)));
    text->set_wrap(true);
    text->set_max_width_chars(48);
    text->set_xalign(0);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    auto* remove = Gtk::make_managed<Gtk::Button>("Delete Collection");
    remove->add_css_class("destructive-action");
    auto* cancel = Gtk::make_managed<Gtk::Button>("Cancel");
    buttons->append(*remove);
    buttons->append(*cancel);
    box->append(*heading);
    box->append(*text);
    box->append(*buttons);
    window->set_child(*box);
    // Each handler below holds its own copy of finish, so the flag is shared through a pointer:
    // whichever runs first shuts out the others.
    auto finished = std::make_shared<bool>(false);
    auto finish = [window, finished, &library, name](bool confirmed) {
        if (*finished) return;
        *finished = true;
        window->set_visible(false);
        if (confirmed) Rules::deleteCollection(library, name);
        // This runs inside a signal of the window or of a button in it, so the delete waits for
        // the main loop to go idle. After that the pointer returned to the caller dangles.
        Glib::signal_idle().connect_once([window] { delete window; });
    };
    remove->signal_clicked().connect([finish] { finish(true); });
    cancel->signal_clicked().connect([finish] { finish(false); });
    window->signal_close_request().connect(
        [finish] {
            // Returning true stops GTK's own close handling, leaving the idle callback as the one
            // place that destroys the window.
            finish(false);
            return true;
        },
        false);
    // Enter cancels unless the focus has been moved to the other button.
    window->set_default_widget(*cancel);
    window->present();
    return window;
}

}  // namespace glyphmere::LibraryCollectionPrompts
