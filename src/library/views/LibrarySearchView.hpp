#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class Library;

// The Library's search field: the text field bound to Library::search, a clear button and
// a tag button that opens the filter panel, from which tags, properties, OpenType features
// and writing systems go into the search as tokens with one click. Typing "#" or "#!" at
// the end of the text opens the panel in inclusion or exclusion mode.
class LibrarySearchView : public Gtk::Box {
public:
    explicit LibrarySearchView(Library& library);
    ~LibrarySearchView() override;

    // Inserts the token for a tag or property name (see LibrarySearchRules::insertingToken)
    // and closes the panel.
    void add(const std::string& name);

    bool suggestions() const { return suggestions_; }
    void setSuggestions(bool shown);
    bool exclude() const { return exclude_; }
    void setExclude(bool exclude);

    Gtk::Entry& field() { return field_; }
    Gtk::Entry& panelField() { return panelField_; }
    Gtk::Button& tagButton() { return tagButton_; }
    Gtk::Popover& panel() { return popover_; }
    // The tag buttons of the panel as shown, by label.
    std::vector<std::string> shownTagTokens() const { return tagTokens_; }
    bool tagHintShown() const;

private:
    Gtk::Widget& makePanel();
    Gtk::Widget& preset(const std::string& title, const std::string& value);
    Gtk::Widget& presetRow(const std::vector<std::pair<std::string, std::string>>& presets);
    void searchEdited(Gtk::Entry& entry);
    void scheduleUpdate();
    void update();
    void rebuildBlocks();

    Library& library_;
    bool suggestions_ = false;
    bool exclude_ = false;

    Gtk::Entry field_;
    Gtk::Button clear_;
    Gtk::Button tagButton_;
    Gtk::Popover popover_;
    Gtk::Entry panelField_;
    Gtk::ToggleButton include_{"Include #"};
    Gtk::ToggleButton excludeToggle_{"Exclude #!"};
    Gtk::Box blocks_{Gtk::Orientation::VERTICAL, 12};
    Gtk::Label* hint_ = nullptr;
    std::vector<std::string> tagTokens_;
    // What the blocks were built for: the mode, the search and the tags.
    std::string builtFor_;
    bool updating_ = false;
    bool updatePending_ = false;
    sigc::connection changed_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
