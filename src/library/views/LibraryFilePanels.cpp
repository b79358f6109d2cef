#include "library/views/LibraryFilePanels.hpp"

#include <gtkmm.h>

#include "library/tools/FontExporter.hpp"

namespace glyphmere::LibraryFilePanels {
namespace {

void openFolder(const std::filesystem::path& folder) {
    try {
        Gio::AppInfo::launch_default_for_uri(Glib::filename_to_uri(folder.string()));
    } catch (const Glib::Error&) {
        // No handler for folders: nothing else can show it.
    }
}

// Asks the desktop's file manager (org.freedesktop.FileManager1) to run `method` ("ShowItems",
// "ShowFolders") on the path; without one, opens `fallback` instead.
void askFileManager(const char* method, const std::filesystem::path& path,
                    const std::filesystem::path& fallback) {
    Glib::ustring uri;
    try {
        uri = Glib::filename_to_uri(path.string());
    } catch (const Glib::Error&) {
        return;
    }
    Gio::DBus::Proxy::create_for_bus(
        Gio::DBus::BusType::SESSION, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1",
        [method, fallback, uri](const Glib::RefPtr<Gio::AsyncResult>& result) {
            Glib::RefPtr<Gio::DBus::Proxy> proxy;
            try {
                proxy = Gio::DBus::Proxy::create_for_bus_finish(result);
            } catch (const Glib::Error&) {
                openFolder(fallback);
                return;
            }
            std::vector<Glib::ustring> uris{uri};
            auto parameters = Glib::VariantContainerBase::create_tuple(
                {Glib::Variant<std::vector<Glib::ustring>>::create(uris),
                 Glib::Variant<Glib::ustring>::create("")});
            proxy->call(
                method,
                [proxy, fallback](const Glib::RefPtr<Gio::AsyncResult>& reply) {
                    try {
                        proxy->call_finish(reply);
                    } catch (const Glib::Error&) {
                        openFolder(fallback);
                    }
                },
                parameters);
        },
        {}, Gio::DBus::ProxyFlags::DO_NOT_LOAD_PROPERTIES | Gio::DBus::ProxyFlags::DO_NOT_CONNECT_SIGNALS);
}

}  // namespace

Gtk::Window* activeWindow() {
    auto application = Gtk::Application::get_default();
    auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application);
    return gtkApplication ? gtkApplication->get_active_window() : nullptr;
}

void revealInFileManager(const std::filesystem::path& item) {
    askFileManager("ShowItems", item, item.parent_path());
}

void showFolderInFileManager(const std::filesystem::path& folder) {
    askFileManager("ShowFolders", folder, folder);
}

void installFontExportPanels() {
    if (!FontExporter::hasFolderChooser()) {
        FontExporter::setFolderChooser([](const std::string& message, auto reply) {
            // GTK's native chooser has no message line; the message is its title.
            auto chooser = Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::SELECT_FOLDER,
                                                          "Export", "Cancel");
            if (Gtk::Window* window = activeWindow()) chooser->set_transient_for(*window);
            chooser->set_modal(true);
            chooser->set_create_folders(true);
            chooser->signal_response().connect([chooser, reply](int response) mutable {
                std::optional<std::filesystem::path> folder;
                if (response == static_cast<int>(Gtk::ResponseType::ACCEPT))
                    if (auto file = chooser->get_file()) folder = std::filesystem::path(file->get_path());
                chooser->hide();
                // The handler holds the chooser; let it go once this emission is over.
                Glib::signal_idle().connect_once([keep = std::move(chooser)] {});
                reply(folder);
            });
            chooser->show();
        });
        FontExporter::setRevealer(revealInFileManager);
    }
}

}  // namespace glyphmere::LibraryFilePanels
