#pragma once
#include <functional>

#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include "library/StoreMigration.hpp"

namespace glyphmere {

// The confirmation shown before earlier data is copied: the question, what is copied and the
// buttons "Copy and Quit" (first) and "Cancel". It answers once; closing it answers Cancel.
class MigrationCopyAlert : public Gtk::Window {
public:
    MigrationCopyAlert(const StoreMigration::ConfirmationRequest& request,
                       std::function<void(bool copy)> answer);

    Gtk::Button& confirmButton() { return *confirm_; }
    Gtk::Button& cancelButton() { return *cancel_; }

private:
    void finish(bool copy);

    std::function<void(bool)> answer_;
    Gtk::Button* confirm_ = nullptr;
    Gtk::Button* cancel_ = nullptr;
};

// The desktop side of the migration: a folder chooser for the earlier data folder, a chooser
// of property-list files for the earlier preferences and the copy confirmation.
namespace StoreMigrationPanels {

// Installs the choosers and the confirmation of StoreMigration; the windows open over the
// active window. The quitter is the application shell's.
void install();

}  // namespace StoreMigrationPanels
}  // namespace glyphmere
