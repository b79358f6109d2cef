#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "ui/NestControls.hpp"

namespace glyphmere {

class Library;

// The tag filter: one row per tag in use (with its parent paths, and any path the filter
// still names) choosing any, include or exclude, a picker for whether all or any included
// tag is required, and "Clear". It edits nothing but Library::tagQuery.
class TagFilterView : public Gtk::Box {
public:
    explicit TagFilterView(Library& library);
    ~TagFilterView() override;

    // The paths of the rows, in order, and the choice a row shows.
    const std::vector<std::string>& rows() const { return rows_; }
    NestDropdown<int>* dropdown(const std::string& path) const;
    void choose(const std::string& path, int choice);
    void clear();

private:
    void scheduleUpdate();
    void update();

    Library& library_;
    Gtk::ToggleButton all_{"All included (AND)"};
    Gtk::ToggleButton any_{"Any included (OR)"};
    Gtk::Box list_{Gtk::Orientation::VERTICAL};
    std::vector<std::string> rows_;
    std::map<std::string, NestDropdown<int>*> dropdowns_;
    bool updating_ = false;
    bool updatePending_ = false;
    sigc::connection changed_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
