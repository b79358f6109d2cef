#pragma once
#include <string>

#include <gtkmm.h>

namespace glyphmere {

class CharacterSet;

// The missing-characters badge under a preview.
class CoverageView : public Gtk::Box {
public:
    CoverageView(const std::string& text, const CharacterSet& coverage);
    const Gtk::Label& headline() const { return headline_; }

private:
    Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Image icon_;
    Gtk::Label headline_;
};

}  // namespace glyphmere
