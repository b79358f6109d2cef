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

// What a card or a result row shows in place of a sample its face cannot draw: the badge's
// warning and headline, so no sample is drawn in a fallback face. Hidden while the face
// covers the sample.
class MissingPreviewNote : public Gtk::Box {
public:
    MissingPreviewNote();
    // Shows the note when the face lacks characters of the text; answers whether it does.
    bool follow(const std::string& text, const CharacterSet& coverage);
    const Gtk::Label& headline() const { return headline_; }

private:
    Gtk::Image icon_;
    Gtk::Label headline_;
};

}  // namespace glyphmere
