#include "library/views/LibraryFilePanels.hpp"

#include <gtkmm.h>

#include "library/tools/FontExporter.hpp"

namespace glyphmere::LibraryFilePanels {
namespace {

void openContainingFolder(const std::filesystem::path& item) {
    try {
        Gio::AppInfo::launch_default_for_uri(Glib::filename_to_uri(item.parent_path().string()));
    } catch (const Glib::Error&) {
        // No handler for folders: nothing else can show it.
    }
}

Gtk::Window* activeWindow() {
    auto application = Gtk::Application::get_default();
    auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application);
    return gtkApplication ? gtkApplication->get_active_window() : nullptr;
}

}  // namespace

void revealInFileManager(const std::filesystem::path& item) {
    Glib::ustring uri;
    try {
        uri = Glib::filename_to_uri(item.string());
    } catch (const Glib::Error&) {
        return;
    }
    Gio::DBus::Proxy::create_for_bus(
        Gio::DBus::BusType::SESSION, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1",
        [item, uri](const Glib::RefPtr<Gio::AsyncResult>& result) {
            Glib::RefPtr<Gio::DBus::Proxy> proxy;
            try {
                proxy = Gio::DBus::Proxy::create_for_bus_finish(result);
            } catch (const Glib::Error&) {
                openContainingFolder(item);
                return;
            }
            std::vector<Glib::ustring> uris{uri};
            auto parameters = Glib::VariantContainerBase::create_tuple(
                {Glib::Variant<std::vector<Glib::ustring>>::create(uris),
                 Glib::Variant<Glib::ustring>::create("")});
            proxy->call(
                "ShowItems",
                [proxy, item](const Glib::RefPtr<Gio::AsyncResult>& reply) {
                    try {
                        proxy->call_finish(reply);
                    } catch (const Glib::Error&) {
                        openContainingFolder(item);
                    }
                },
                parameters);
        },
        {}, Gio::DBus::ProxyFlags::DO_NOT_LOAD_PROPERTIES | Gio::DBus::ProxyFlags::DO_NOT_CONNECT_SIGNALS);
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
