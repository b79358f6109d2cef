#pragma once
#include <functional>
#include <string>

#include <glibmm/extraclassinit.h>
#include <gtkmm.h>

#include "library/catalog/Face.hpp"
#include "library/catalog/Family.hpp"
#include "library/preview/LibraryGridLayout.hpp"
#include "library/views/inspector/CoverageView.hpp"
#include "ui/NestContextMenu.hpp"

namespace glyphmere {

class FontPreviewWidget;
class Library;

// What a card asks of the Library view beyond the model: showing the "New
// collection" alert.
struct LibraryCardActions {
    std::function<void()> createCollection;
};

// What every card of one evaluation reads of the catalogue view.
struct LibraryCardContext {
    Library* library = nullptr;
    LibraryCardActions* actions = nullptr;
    std::string previewText;
    double size = 64;
    bool grid = true;
};

// The style count text ("1 style", "12 styles").
std::string styleCountText(std::size_t count);

// Where an export status line goes: failures ("Export failed: …" or several lines) to the
// Library's message, anything else, with the hint to look in the file manager, to its notice.
void reportFontExport(Library& library, const std::string& status);

// One family of the Library grid or list: the batch checkbox, name and category, quick
// actions, the per-family menu and the preview on the row's shared baseline.
class FamilyCard : public Glib::ExtraClassInit, public Gtk::Box {
public:
    FamilyCard();
    void configure(const Family& family, const Face& face, const LibraryRowPreviewMetrics& metrics,
                   const LibraryCardContext& context);
    const std::string& familyName() const { return family_.name; }
    const std::string& faceName() const { return face_.name; }
    // The per-family menu as shown (for the checks).
    Glib::RefPtr<Gio::Menu> menuModel();
    Gtk::Widget& previewArea();
    // The preview of the face (for the checks); nothing until the card is first configured.
    FontPreviewWidget* preview() { return preview_; }
    void activateMenuAction(const std::string& name, const Glib::VariantBase& parameter = {});
    // The quick action buttons (for the checks).
    Gtk::Button& selectButton() { return select_; }
    Gtk::Button& favoriteButton() { return favorite_; }
    Gtk::Button& shortlistButton() { return shortlist_; }
    Gtk::Button& overlayButton() { return overlay_; }
    Gtk::Button& inspectButton() { return inspect_; }
    Gtk::Button& expandButton() { return expand_; }

private:
    static void classInit(void* klass, void* data);
    // Tab stops on the card itself before its controls (a box would pass the focus straight to
    // them); Shift+Tab comes back to it after them.
    static gboolean focusCard(GtkWidget* widget, GtkDirectionType direction);
    // The menu is built when it is first shown or used after a configure, not with the card.
    void ensureMenu();
    void buildMenu();
    void rebuildPreview();
    void inspect();

    Family family_;
    Face face_;
    LibraryRowPreviewMetrics metrics_;
    LibraryCardContext context_;

    Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Button select_;
    Gtk::Image selectIcon_;
    Gtk::Box titles_{Gtk::Orientation::VERTICAL, 3};
    Gtk::Label name_;
    Gtk::Label category_;
    Gtk::Box actionRow_{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Button styles_;
    Gtk::Label listStyles_;
    Gtk::Button inspect_;
    Gtk::Box spacer_;
    Gtk::Button favorite_;
    Gtk::Image favoriteIcon_;
    Gtk::Button shortlist_;
    Gtk::Image shortlistIcon_;
    Gtk::Button overlay_;
    Gtk::Label overlayLabel_;
    Gtk::MenuButton more_;
    Gtk::Image moreIcon_;
    FontPreviewWidget* preview_ = nullptr;
    FontPreviewWidget* reference_ = nullptr;
    Gtk::Overlay previewStack_;
    MissingPreviewNote missing_;
    Gtk::Button expand_;
    Glib::RefPtr<Gio::Menu> menu_;
    bool menuCurrent_ = false;
    Glib::RefPtr<Gio::SimpleActionGroup> group_;
    // The secondary click's menu, made on the first.
    NestContextMenu contextMenu_{*this};
};

}  // namespace glyphmere
