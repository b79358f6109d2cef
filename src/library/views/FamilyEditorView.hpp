#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Face.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

class Library;

// The "Families" tool: chooses styles from the whole catalogue and groups them under a family
// name or gives them back their original families, through the Library's family overrides.
// The rules are FamilyEditorRules'. The choice starts from the Library's selection each time
// the view comes on screen.
class FamilyEditorView : public Gtk::Box {
public:
    FamilyEditorView(Library& library, std::string query = "", std::set<std::string> selected = {},
                     std::string name = "", bool modifiedOnly = false, std::string status = "");
    ~FamilyEditorView() override;

    const std::string& status() const { return status_; }
    const std::set<std::string>& selected() const { return selected_; }
    const std::vector<Face>& faces() const { return faces_; }
    void setQuery(const std::string& query);
    void setName(const std::string& name);
    void setModifiedOnly(bool modifiedOnly);
    void setChosen(const std::string& face, bool chosen);
    void selectResults();
    void clear();
    void group();
    void restore();

private:
    void scheduleUpdate();
    void update();
    void refreshControls();

    Library& library_;
    std::string query_;
    std::set<std::string> selected_;
    std::string name_;
    bool modifiedOnly_;
    std::string status_;
    std::vector<Face> faces_;

    Gtk::SearchEntry search_;
    Gtk::CheckButton modified_{"Modified only"};
    Gtk::Label selection_;
    Gtk::Entry nameField_;
    Gtk::Button group_;
    Gtk::Button restore_;
    Gtk::Label statusLabel_;
    NestLazyRows rows_{4};
    bool updating_ = false;
    bool updatePending_ = false;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
