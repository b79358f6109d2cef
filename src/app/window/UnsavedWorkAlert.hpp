#pragma once
#include <functional>
#include <string>

#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include "app/shell/AppServices.hpp"

namespace glyphmere {

// The question before the program ends while a workspace's changes are not in its file: it
// names the workspace, its file and why the file could not be written, says that the file
// itself was left as it was and that the changes would be lost, and offers to save a copy
// elsewhere, to quit without them, or to stay (Cancel, Escape or the window's close). It
// answers once.
class UnsavedWorkAlert : public Gtk::Window {
public:
    enum class Answer { saveCopy, quitWithout, cancel };

    // copyFailure: why the last copy could not be saved, said under the question; none when empty.
    UnsavedWorkAlert(const AppServices::UnsavedWork& work, const std::string& copyFailure,
                     std::function<void(Answer)> answer);

    Gtk::Button& copyButton() { return *copy_; }
    Gtk::Button& quitButton() { return *quit_; }
    Gtk::Button& cancelButton() { return *cancel_; }

    static constexpr const char* widgetName = "unsaved-work-alert";

private:
    void finish(Answer answer);

    std::function<void(Answer)> answer_;
    Gtk::Button* copy_ = nullptr;
    Gtk::Button* quit_ = nullptr;
    Gtk::Button* cancel_ = nullptr;
};

}  // namespace glyphmere
