#include "ui/FileManagerReveal.hpp"

#include <gtkmm.h>

namespace glyphmere::FileManagerReveal {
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

void revealInFileManager(const std::filesystem::path& item) {
    askFileManager("ShowItems", item, item.parent_path());
}

void showFolderInFileManager(const std::filesystem::path& folder) {
    askFileManager("ShowFolders", folder, folder);
}

}  // namespace glyphmere::FileManagerReveal
