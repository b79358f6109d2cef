#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Family.hpp"

namespace glyphmere {

class Library;

// The inspector's "Similar" tab, "Similar in my library": the families that look most like
// the reference face, each opening in the inspector, and the reference family's visual
// labels as chips.
class SimilarFontsView : public Gtk::ScrolledWindow {
public:
    SimilarFontsView(Library& library, Family family, Face reference, std::string preview,
                     std::function<void()> dismiss);

    // Closes the inspector and opens it again on the family 0.15 s later.
    void open(const Family& family);
    // Sets or clears a visual label on the reference face's family.
    void setTag(const std::string& tag, bool enabled);
    // The families listed, nearest first.
    const std::vector<std::string>& listed() const { return listed_; }

private:
    void rebuildChips();

    Library& library_;
    Family family_;
    Face reference_;
    std::string preview_;
    std::function<void()> dismiss_;
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 12};
    Gtk::FlowBox chips_;
    std::vector<std::string> chipTags_;
    std::vector<std::string> listed_;
};

}  // namespace glyphmere
