#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "ui/NestNaming.hpp"

namespace glyphmere {

// A name label that selects its item on a click and turns into a text field for an
// inline rename on a double click (or a click when the item is selected already).
// For the keyboard and assistive technologies the label is a flat button: Return, Space
// and the press action do what a click does; F2 starts a rename (GTK has no named
// accessibility actions, so F2 is announced as the button's key shortcut).
// The text field exists only while a rename is in progress: a list of names builds none.
// The view still takes the field's size all the time (measured once per font and field
// classes, in place), so that a rename starting or ending moves nothing.
// A name on at most two lines, broken between words only. While a word of it is wider than
// the label the name shows on one line, cut with an ellipsis; no name widens its window.
class NestNameLabel : public Gtk::Label {
public:
    NestNameLabel();
    ~NestNameLabel() override;

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    // Whether each word of the text is at most `width` wide.
    bool wordsFit(int width) const;
    // The width of an ellipsis in the label's font, measured again only when the font changes.
    int ellipsisWidth() const;

    sigc::connection relines_;
    mutable std::optional<Pango::FontDescription> ellipsisFont_;
    mutable double ellipsisResolution_ = 0;
    mutable int ellipsisWidth_ = 0;
};

class NestEditableName : public Gtk::Stack {
public:
    NestEditableName(std::string name, bool selected, std::function<void()> onSelect,
                     NestEditableNameModel::RenameHandler onRename);
    ~NestEditableName() override;
    void setName(const std::string& name);
    void setSelected(bool selected);
    NestEditableNameModel& model() { return model_; }
    // The text field while a rename is in progress, else null.
    Gtk::Entry* field() { return field_; }
    // A style class the text field takes, now and whenever it is made.
    void addFieldClass(const Glib::ustring& name);
    Gtk::Label& label() { return label_; }
    // The focusable button around the label.
    Gtk::Button& labelButton() { return button_; }
    // A key on the label: F2 starts a rename.
    bool keyPressed(guint key);
    // The refusal alert while one shows.
    Gtk::Window* alert() { return alert_.get(); }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void on_realize() override;

private:
    struct FieldSize {
        int minimumWidth = 0;
        int naturalWidth = 0;
        int minimumHeight = 0;
        int naturalHeight = 0;
        bool operator==(const FieldSize&) const = default;
    };
    void sync();
    void showAlert();
    void makeField();
    void takeFieldSize();
    std::string name_;
    bool selected_;
    NestEditableNameModel model_;
    NestNameLabel label_;
    Gtk::Button button_;
    Gtk::Entry* field_ = nullptr;  // the stack's page while it exists
    std::vector<Glib::ustring> fieldClasses_;
    std::optional<FieldSize> fieldSize_;
    std::unique_ptr<Gtk::Window> alert_;
    sigc::connection focusIdle_;
    sigc::connection alertIdle_;
    sigc::connection dropIdle_;
};

// Asks for a name in a modal prompt; `done` receives the accepted trimmed name, or
// nothing when the user cancels. A validation message keeps the prompt open.
namespace NestRename {
Gtk::Window* prompt(Gtk::Window* parent, const std::string& title, const std::string& current,
                    std::function<void(std::optional<std::string>)> done,
                    const std::string& actionTitle = "Rename", NestNaming::Validator validate = nullptr);
}

namespace NestCollectionPrompt {
Gtk::Window* prompt(Gtk::Window* parent, const std::string& suggestedName, const std::string& source,
                    int count, int unavailable, NestNaming::Validator validate,
                    std::function<void(std::optional<std::string>)> done);
}

}  // namespace glyphmere
