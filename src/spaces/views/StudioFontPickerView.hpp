#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <gtkmm.h>

#include "spaces/editor/StudioEditorLibrary.hpp"
#include "ui/NestControls.hpp"

namespace glyphmere {

class StudioLibraryViews;
class TypeBoardEditorModel;

// The face list's model: one item per face of the filter's result, in its order. Items are
// kept per PostScript name, so a new result reuses them and replaces the model's content in
// one change.
class StudioFontPickerList {
public:
    class Item : public Glib::Object {
    public:
        static Glib::RefPtr<Item> create(StudioFaceEntry face);
        const StudioFaceEntry& face() const { return face_; }

    private:
        explicit Item(StudioFaceEntry face) : face_(std::move(face)) {}
        StudioFaceEntry face_;
    };

    StudioFontPickerList();
    const Glib::RefPtr<Gio::ListStore<Glib::Object>>& store() const { return store_; }
    // Shows the faces; nothing changes when they are the ones shown.
    void show(std::vector<StudioFaceEntry> faces);
    std::size_t size() const { return shown_.size(); }
    const StudioFaceEntry& face(std::size_t index) const { return shown_[index]->face(); }

private:
    Glib::RefPtr<Gio::ListStore<Glib::Object>> store_;
    // Every item made so far by face name; the key is the item's own name.
    std::unordered_map<std::string_view, Glib::RefPtr<Item>> items_;
    std::vector<Glib::RefPtr<Item>> shown_;
};

// The font picker's panel (580 × 540): the header with "Done", the search field, the
// collection and category filters, the count with "Clear filters", the rediscovery button,
// the board's candidate menu, the loading line and the face list, built lazily: only rows
// near the screen exist, each a button over a preview of the sample text in its face.
// Follows the editing session and the Library; every change refreshes it in place, or as it is
// shown when it came while the picker was closed.
class StudioFontPickerView : public Gtk::Box {
public:
    StudioFontPickerView(TypeBoardEditorModel& editor, StudioLibraryViews* views);
    ~StudioFontPickerView() override;

    // Runs the filter again and shows its result (also scheduled after every change).
    void refresh();
    // The picker was shown: the search field takes the focus.
    void focusSearch();
    // Whether the search field holds the keyboard focus of its popover or window.
    bool searchFocused() const;

    Gtk::Entry& searchField() { return search_; }
    Gtk::Button& doneButton() { return done_; }
    Gtk::Button& clearButton() { return clear_; }
    Gtk::Button& discoveryButton() { return discovery_; }
    Gtk::Label& headerLabel() { return header_; }
    Gtk::Label& countLabel() { return count_; }
    Gtk::Label& emptyLabel() { return empty_; }
    Gtk::MenuButton& candidateMenu() { return candidates_; }
    Gtk::Widget& loadingRow() { return loading_; }
    Gtk::ListView& faceList() { return list_; }
    NestDropdown<std::string>& collectionFilter() { return *collection_; }
    NestDropdown<std::string>& categoryFilter() { return *category_; }
    const StudioFontPickerList& faces() const { return faces_; }
    // The bound rows' buttons, by PostScript name.
    Gtk::Button* row(const std::string& postScriptName) const;

private:
    class Row;
    void scheduleRefresh();
    void bindRow(Row& row);
    void rebuildCandidates();

    TypeBoardEditorModel& editor_;
    StudioLibraryViews* views_;
    StudioFontPickerList faces_;
    Gtk::Box headerRow_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Label header_;
    Gtk::Button done_{"Done"};
    Gtk::Entry search_;
    Gtk::Box filters_{Gtk::Orientation::HORIZONTAL, 12};
    std::unique_ptr<NestDropdown<std::string>> collection_;
    std::unique_ptr<NestDropdown<std::string>> category_;
    Gtk::Box countRow_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Label count_;
    Gtk::Button clear_{"Clear filters"};
    Gtk::Button discovery_;
    Gtk::MenuButton candidates_;
    Gtk::Popover candidatePopover_;
    Gtk::Box loading_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Spinner spinner_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box listColumn_{Gtk::Orientation::VERTICAL, 0};
    Gtk::Label empty_;
    Gtk::ListView list_;
    std::vector<Row*> rows_;
    std::vector<std::string> shownCandidates_;
    std::vector<std::string> shownCollections_;
    std::string sample_;
    std::string current_;
    bool updating_ = false;
    // A change came while the picker was not shown.
    bool stale_ = false;
    sigc::connection pending_;
    sigc::connection sessionChanged_;
    sigc::connection libraryChanged_;
};

}  // namespace glyphmere
