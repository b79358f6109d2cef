#pragma once
#include <functional>
#include <string>

#include <gtkmm/button.h>
#include <gtkmm/window.h>

namespace glyphmere {

// A modal confirmation of the Library's file tools: a heading, a wrapped detail text and two
// buttons, the confirming one the default. It answers once; closing it answers false.
class LibraryConfirmationAlert : public Gtk::Window {
public:
    // The widget names and the window title; confirmFirst puts the confirming button first.
    struct Look {
        std::string name;
        std::string title;
        std::string detailName;
        std::string confirmName;
        std::string cancelName;
        bool confirmFirst = false;
    };
    struct Texts {
        std::string message;
        std::string informative;
        std::string confirm;
        std::string cancel;
    };

    LibraryConfirmationAlert(const Look& look, const Texts& texts, std::function<void(bool)> answer);

    Gtk::Button& confirmButton() { return *confirm_; }
    Gtk::Button& cancelButton() { return *cancel_; }

private:
    void finish(bool confirmed);

    std::function<void(bool)> answer_;
    Gtk::Button* confirm_ = nullptr;
    Gtk::Button* cancel_ = nullptr;
};

}  // namespace glyphmere
