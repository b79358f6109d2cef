#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Face.hpp"

namespace glyphmere {

class Library;

// The Library's table view: one row per face of the filtered catalogue, in its order, with
// seven read-only columns; the file name opens the face's family in the inspector. Cells are
// made only for the rows on screen. No sorting, no selection.
class MetadataTable : public Gtk::ScrolledWindow {
public:
    explicit MetadataTable(Library& library);
    ~MetadataTable() override;

    // Re-reads the filtered faces now instead of at the next idle turn.
    void update();
    const std::vector<Face>& faces() const { return faces_; }
    Gtk::ColumnView& view() { return view_; }
    // The column titles, in order.
    std::vector<std::string> headers() const;
    // The texts of a row's cells and the file cell's tooltip.
    static std::vector<std::string> cells(const Face& face);
    static std::string fileTooltip(const Face& face);
    // What the "File" button of a row does.
    void openFace(const std::string& postScriptName);

private:
    void addColumn(const std::string& title, int column);
    void scheduleUpdate();

    Library& library_;
    std::vector<Face> faces_;
    Glib::RefPtr<Gtk::StringList> rows_ = Gtk::StringList::create({});
    Gtk::ColumnView view_;
    bool updatePending_ = false;
    sigc::connection connection_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
