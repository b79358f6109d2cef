#include "ui/GlyphmereIconTheme.hpp"

#include <fstream>

#include <gtkmm.h>

#include "platform/Locations.hpp"
#include "ui/GlyphmereIcon.hpp"

namespace glyphmere::GlyphmereIconTheme {

namespace {

bool systemPrefersDark() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

}  // namespace

std::filesystem::path folder() {
    return Locations::runtimeFolder() / "Glyphmere" / "icons";
}

int apply() {
    const auto choice = GlyphmereIcon::storedChoice(systemPrefersDark());
    const std::filesystem::path theme = folder() / "hicolor";
    std::error_code error;
    std::filesystem::create_directories(theme, error);
    if (error) return 0;
    std::string directories;
    std::string sections;
    int installed = 0;
    for (int size : GlyphmereIcon::renderedSizes) {
        const auto image = GlyphmereIcon::image(choice.palette, choice.dark, size);
        if (image->blank()) continue;
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto apps = theme / name / "apps";
        std::filesystem::create_directories(apps, error);
        if (error || !image->writePng(apps / (std::string(iconName) + ".png"))) continue;
        directories += (directories.empty() ? "" : ",") + name + "/apps";
        sections += "\n[" + name + "/apps]\nSize=" + std::to_string(size) + "\nType=Fixed\n";
        ++installed;
    }
    {
        std::ofstream index(theme / "index.theme");
        index << "[Icon Theme]\nName=Hicolor\nComment=Glyphmere's own icon\nDirectories=" << directories
              << "\n"
              << sections;
    }
    if (auto display = Gdk::Display::get_default()) {
        auto icons = Gtk::IconTheme::get_for_display(display);
        const auto paths = icons->get_search_path();
        if (std::find(paths.begin(), paths.end(), folder().string()) == paths.end()) {
            icons->add_search_path(folder().string());
        } else {
            // Setting the same path again makes the theme read the new files.
            icons->set_search_path(paths);
        }
        Gtk::Window::set_default_icon_name(iconName);
    }
    return installed;
}

}  // namespace glyphmere::GlyphmereIconTheme
