/*
 * Writes the chosen icon as PNG files into a private icon theme and points GTK at it. apply()
 * compares a stamp of what it would draw with the one saved by an earlier run. On a match it keeps
 * the files that exist; otherwise it draws the sizes again, rewrites the index and saves the new
 * stamp last. Finally it registers the folder with the default display's icon theme.
 */
#include "ui/GlyphmereIconTheme.hpp"
#include "platform/AtomicFile.hpp"

#include <fstream>
#include <iterator>

#include <gtkmm.h>

#include "platform/Checksum.hpp"
#include "platform/Locations.hpp"
#include "ui/GlyphmereIcon.hpp"

namespace glyphmere::GlyphmereIconTheme {

namespace {

bool systemPrefersDark() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

// What the installed files were drawn from: the design's key, the program's version, the
// sizes and the smallest image's pixels. A start that finds the same keeps the files instead
// of drawing and compressing every size again.
std::string stamp(const GlyphmereIcon::Choice& choice) {
    // Size 0 only fills the key's size part; the real sizes follow on their own line.
    std::string text = GlyphmereIcon::cacheKey(choice.palette, choice.dark, 0) + "\n" GLYPHMERE_VERSION "\n";
    for (int size : GlyphmereIcon::renderedSizes) text += std::to_string(size) + " ";
    // Hashing the 16 pixel image makes the stamp change when the drawing itself does, even under
    // the same key and version. A blank image adds no hash line.
    const auto smallest = GlyphmereIcon::image(choice.palette, choice.dark, GlyphmereIcon::renderedSizes[0]);
    if (cairo_surface_t* surface = smallest->surface()) {
        cairo_surface_flush(surface);
        const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface));
        const auto bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                           static_cast<std::size_t>(cairo_image_surface_get_height(surface));
        if (data != nullptr) text += "\n" + Checksum::sha256(std::string_view(data, bytes));
    }
    return text + "\n";
}

// A file that can't be opened reads as empty, which never equals a stamp because a stamp ends in a
// line break.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::filesystem::path folder() {
    return Locations::runtimeFolder() / "Glyphmere" / "icons";
}

int apply() {
    const auto choice = GlyphmereIcon::storedChoice(systemPrefersDark());
    const std::filesystem::path theme = folder() / "hicolor";
    std::error_code error = AtomicFile::makeFolders(theme);
    if (error) return 0;
    const std::string drawn = stamp(choice);
    const auto stampFile = theme / "drawn-from";
    std::string directories;
    std::string sections;
    int installed = 0;
    const bool current =
        contents(stampFile) == drawn && std::filesystem::exists(theme / "index.theme", error);
    // The old stamp goes before any image is replaced, so a run that breaks off midway leaves none
    // and the next one draws again.
    if (!current) std::filesystem::remove(stampFile, error);
    for (int size : GlyphmereIcon::renderedSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto apps = theme / name / "apps";
        const auto file = apps / (std::string(iconName) + ".png");
        // Under a matching stamp, a PNG that has gone missing is still drawn again on its own.
        if (!current || !std::filesystem::exists(file, error)) {
            const auto image = GlyphmereIcon::image(choice.palette, choice.dark, size);
            if (image->blank()) continue;
            error = AtomicFile::makeFolders(apps);
            if (error || !image->writePng(file)) continue;
        }
        // Only sizes with a file get this far. With 16 and 32 the list reads
        // "16x16/apps,32x32/apps", and each entry needs a section of the same name.
        directories += (directories.empty() ? "" : ",") + name + "/apps";
        sections += "\n[" + name + "/apps]\nSize=" + std::to_string(size) + "\nType=Fixed\n";
        ++installed;
    }
    if (!current) {
        std::ofstream index(theme / "index.theme");
        index << "[Icon Theme]\nName=Hicolor\nComment=Glyphmere's own icon\nDirectories=" << directories
              << "\n"
              << sections;
        index.close();
        // Closing first flushes the index, so a failed write shows in the stream state and no
        // stamp is saved.
        if (index) std::ofstream(stampFile) << drawn;
    }
    // Without a display the files are still installed and counted; only the registration is
    // skipped.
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
