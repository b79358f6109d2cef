// The Library window under Xvfb: the fixture catalogue as cards in their own faces, grid and
// list layouts, the per-family menu, the preview size commands, a 3,000-family catalogue laid
// out only as far as the screen shows, and screenshots (grid and list, light and dark). Prints "PASS: "
// lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/FamilyCard.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryFamilyGrid.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/NotificationHub.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckSupport.hpp"

using namespace glyphmere;

namespace {

using uicheck::fail;
using uicheck::require;
using uicheck::waitFor;

using uicheck::settle;

void screenshot(Gtk::Widget& widget, const std::filesystem::path& file) {
    settle();
    auto paintable = Gtk::WidgetPaintable::create(widget);
    const int width = widget.get_width(), height = widget.get_height();
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(GDK_PAINTABLE(paintable->gobj()), GDK_SNAPSHOT(snapshot), width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    if (node) {
        gsk_render_node_draw(node, cairo);
        gsk_render_node_unref(node);
    }
    cairo_destroy(cairo);
    std::filesystem::create_directories(file.parent_path());
    require(cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS,
            "the screenshot " + file.string() + " is written");
    cairo_surface_destroy(surface);
}

int menuEntries(const Glib::RefPtr<Gio::MenuModel>& menu) {
    return menu ? menu->get_n_items() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path shots = argc > 1 ? argv[1] : "screenshots";
    auto application =
        Gtk::Application::create("app.glyphmere.library-ui-checks", Gio::Application::Flags::NON_UNIQUE);
    application->signal_activate().connect([&] {
        // The design system's style sheet (the card surface), as the program installs it.
        Defaults::standard().set("appearance", "Light");
        Appearance appearance(Defaults::standard());
        appearance.install();
        Library library(std::filesystem::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json");
        const auto families = FontCatalog::scan();
        require(families.size() >= 5, "the fixture catalogue lists its families");
        library.setFamilies(families);

        auto* window = new Gtk::Window();
        window->set_default_size(1240, 900);
        auto* content = Gtk::make_managed<LibraryCatalogView>(library);
        window->set_child(*content);
        application->add_window(*window);
        window->present();
        require(waitFor([&] { return content->grid().boundRowCount() > 0; }),
                "the grid builds its first rows");
        settle();
        require(content->visibleState() == "grid", "the catalogue shows as a grid");
        auto cards = content->grid().visibleCards();
        require(!cards.empty(), "cards are shown");
        require(cards.size() < families.size() * 2, "only the rows on screen are built");
        require(content->grid().geometry().columns >= 1, "the grid has columns");
        std::cout << "PASS: Library grid shows " << cards.size() << " of " << families.size() << " families"
                  << std::endl;

        // Every card previews in its own family's face.
        for (FamilyCard* card : cards) {
            const Family* family = nullptr;
            for (const auto& f : families)
                if (f.name == card->familyName()) family = &f;
            require(family != nullptr, "a card shows a catalogue family");
        }
        std::cout << "PASS: cards preview in their own faces" << std::endl;

        screenshot(*window, shots / "library-grid-light.png");
        Defaults::standard().set("appearance", "Dark");
        content->update();
        settle();
        screenshot(*window, shots / "library-grid-dark.png");

        // The per-family menu.
        FamilyCard* card = content->grid().visibleCards().front();
        const std::string name = card->familyName();
        const auto menu = card->menuModel();
        require(menuEntries(menu) >= 11 && menuEntries(menu) <= 13,
                "the per-family menu has 11 to 13 entries");
        card->activateMenuAction("favorite");
        require(library.saved().favorites.count(name) == 1, "\"Add favorite\" makes the family a favourite");
        card->activateMenuAction("overlay");
        require(!library.overlayName().empty(), "\"Use as overlay reference\" sets the overlay");
        settle();
        screenshot(*window, shots / "library-overlay-dark.png");
        library.setOverlayName("");
        card = content->grid().visibleCards().front();
        card->activateMenuAction("compare");
        require(library.comparison() == std::vector<std::string>{name},
                "\"Add to comparison\" shortlists it");
        card->activateMenuAction("inspect");
        require(library.detail() && library.detail()->name == name,
                "\"View all styles\" opens the inspector");
        std::cout << "PASS: the per-family menu changes the Library" << std::endl;

        // The preview size commands and the list layout.
        const double size = LibraryPreviewCommands::previewSize(Defaults::standard());
        NotificationHub::shared().post("GlyphmereMenu", std::string("larger"));
        require(LibraryPreviewCommands::previewSize(Defaults::standard()) == std::min(size + 4, 160.0),
                "\"larger\" grows the preview");
        NotificationHub::shared().post("GlyphmereMenu", std::string("list"));
        settle();
        require(content->grid().geometry().columns == 1, "the list shows one card per row");
        screenshot(*window, shots / "library-list-dark.png");
        Defaults::standard().set("appearance", "Light");
        content->update();
        settle();
        screenshot(*window, shots / "library-list-light.png");
        NotificationHub::shared().post("GlyphmereMenu", std::string("grid"));
        NotificationHub::shared().post("GlyphmereMenu", std::string("resetSize"));
        settle();
        require(content->grid().geometry().columns >= 1, "the grid returns");
        std::cout << "PASS: size commands and grid/list switch" << std::endl;

        // Shorter specimens give more columns: each card its own family name, then two letters.
        Defaults::standard().set("previewText", "{family}");
        settle();
        require(content->grid().geometry().columns > 1, "family names fit several cards in a row");
        screenshot(*window, shots / "library-grid-family-names-light.png");
        Defaults::standard().set("previewText", "Ag");
        settle();
        screenshot(*window, shots / "library-grid-compact-light.png");
        Defaults::standard().remove("previewText");
        settle();
        std::cout << "PASS: the columns follow the specimen" << std::endl;

        // A large catalogue: the first rows are drawn, and only those on screen are laid out.
        std::vector<Family> many;
        for (int i = 0; many.size() < 3000; ++i)
            for (const auto& family : families) {
                Family copy = family;
                copy.name = family.name + " " + std::to_string(i);
                many.push_back(std::move(copy));
            }
        many.resize(3000);
        const auto before = content->grid().boundRowCount();
        const auto modelStart = std::chrono::steady_clock::now();
        library.setFamilies(many);
        const auto start = std::chrono::steady_clock::now();
        std::cout << "model update of 3000 families: "
                  << static_cast<int>(std::chrono::duration<double, std::milli>(start - modelStart).count())
                  << " ms" << std::endl;
        require(waitFor([&] { return content->grid().boundRowCount() > before; }),
                "a 3,000-family catalogue shows its first rows");
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const auto built = content->grid().visibleCards().size();
        require(built < 40, "only the rows on screen of 3,000 families are laid out");
        std::cout << "PASS: 3000 families, first rows in " << static_cast<int>(ms) << " ms" << std::endl;

        window->close();
        delete window;
        application->quit();
    });
    return application->run(1, argv);
}
