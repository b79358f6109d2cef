#pragma once
#include <functional>
#include <string>

#include <gtkmm.h>

#include "library/Face.hpp"
#include "library/Family.hpp"
#include "library/preview/LibraryGridLayout.hpp"

namespace glyphmere {

class FontPreviewWidget;
class Library;

// The Library operations a card calls that the model does not offer itself yet; each has a
// default built on the model's own setters.
struct LibraryCardActions {
    std::function<void(const std::string& family)> favorite;
    std::function<void(const std::string& family)> compare;
    std::function<void(const std::string& face, const std::string& family)> newTypeboard;
    std::function<void(const std::string& family, std::optional<Category> category)> setCategory;
    std::function<void(const std::string& family, const std::string& collection)> toggleCollection;
    std::function<void()> createCollection;
    std::function<void(const Family& family)> exportFamily;
    std::function<void(const std::string& tab)> openTools;
};

// What every card of one evaluation reads of the root view.
struct LibraryCardContext {
    Library* library = nullptr;
    LibraryCardActions* actions = nullptr;
    std::string previewText;
    double size = 64;
    bool grid = true;
};

// The face shown for a family: its stored main preview when it has that face, else its
// representative.
const Face& chosenFace(const Library& library, const Family& family);

// The style count text ("1 style", "12 styles").
std::string styleCountText(std::size_t count);

// One family of the Library grid or list: the batch checkbox, name and category, quick
// actions, the per-family menu and the preview on the row's shared baseline.
class FamilyCard : public Gtk::Box {
public:
    FamilyCard();
    void configure(const Family& family, const Face& face, const LibraryRowPreviewMetrics& metrics,
                   const LibraryCardContext& context);
    const std::string& familyName() const { return family_.name; }
    // The menu entries shown, in order (for the checks).
    Glib::RefPtr<Gio::Menu> menuModel() const { return menu_; }
    Gtk::Widget& previewArea();
    void activateMenuAction(const std::string& name, const Glib::VariantBase& parameter = {});

private:
    void buildMenu();
    void rebuildPreview();

    Family family_;
    Face face_;
    LibraryRowPreviewMetrics metrics_;
    LibraryCardContext context_;

    Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::ToggleButton select_;
    Gtk::Box titles_{Gtk::Orientation::VERTICAL, 3};
    Gtk::Label name_;
    Gtk::Label category_;
    Gtk::Box actionRow_{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Button styles_;
    Gtk::Label listStyles_;
    Gtk::Button inspect_;
    Gtk::Box spacer_;
    Gtk::ToggleButton favorite_;
    Gtk::ToggleButton shortlist_;
    Gtk::ToggleButton overlay_;
    Gtk::MenuButton more_;
    Gtk::Box previewBox_;
    FontPreviewWidget* preview_ = nullptr;
    FontPreviewWidget* reference_ = nullptr;
    Gtk::Overlay previewStack_;
    Gtk::Button expand_;
    Glib::RefPtr<Gio::Menu> menu_;
    Glib::RefPtr<Gio::SimpleActionGroup> group_;
    bool updating_ = false;
};

}  // namespace glyphmere
