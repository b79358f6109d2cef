#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "ui/NestControls.hpp"

namespace glyphmere {

class Library;

// The advanced filter form over Library::advanced: foundry, OpenType tag, file type, style,
// weight range, minimum glyph count, tag and activation, with "Reset". Every valid edit
// writes the whole filter back at once; the number fields show and read numbers in the
// user's locale. The tag options are rebuilt from the stored tags each time it is shown.
class AdvancedFiltersView : public Gtk::Box {
public:
    explicit AdvancedFiltersView(Library& library);
    ~AdvancedFiltersView() override;

    // Shows the filter in force.
    void update();
    // Rebuilds the tag options from the stored tags.
    void rebuildTags();

    Gtk::Button& resetButton() { return reset_; }
    Gtk::Entry& foundryField() { return foundry_; }
    Gtk::Entry& featureField() { return feature_; }
    NestDropdown<std::string>& formatDropdown() { return *format_; }
    NestDropdown<std::string>& slantDropdown() { return *slant_; }
    Gtk::Entry& minimumWeightField() { return minimumWeight_; }
    Gtk::Entry& maximumWeightField() { return maximumWeight_; }
    Gtk::Entry& minimumGlyphsField() { return minimumGlyphs_; }
    NestDropdown<std::string>& tagDropdown() { return *tag_; }
    NestDropdown<std::string>& activationDropdown() { return *activation_; }
    // The tag options' values as last built.
    const std::vector<std::string>& tagValues() const { return tagValues_; }

private:
    void numberEdited(Gtk::Entry& field);
    void glyphsEntered();
    void showNumber(Gtk::Entry& field, double value, bool whole);

    Library& library_;
    bool updating_ = false;
    Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Label title_{"Advanced filters"};
    Gtk::Button reset_{"Reset"};
    Gtk::Entry foundry_;
    Gtk::Entry feature_;
    std::unique_ptr<NestDropdown<std::string>> format_;
    std::unique_ptr<NestDropdown<std::string>> slant_;
    Gtk::Box weightRow_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Entry minimumWeight_;
    Gtk::Entry maximumWeight_;
    Gtk::Entry minimumGlyphs_;
    std::unique_ptr<NestDropdown<std::string>> tag_;
    std::unique_ptr<NestDropdown<std::string>> activation_;
    Gtk::Label note_;
    std::vector<std::string> tagValues_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
