#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class ActivationManager;
class Library;

// The "Activation" tool: activates the font files of the styles selected in the Library for
// the login session, lists the program's temporary activations, ends one or all of them and
// shows the outcome of the last action as text. Every outcome is text, never an alert.
class ActivationView : public Gtk::Box {
public:
    ActivationView(Library& library, ActivationManager& manager, std::string status = "");
    ~ActivationView() override;

    const std::string& status() const { return status_; }
    // The distinct files of the selected faces, in selection order.
    std::vector<std::filesystem::path> selectedFiles() const;

    void activateSelected();
    void clearActivations();
    void deactivate(const std::string& path);

private:
    void scheduleUpdate();
    void update();

    Library& library_;
    ActivationManager& manager_;
    std::string status_;

    Gtk::Label headline_;
    Gtk::Button activate_;
    Gtk::Button clear_{"Clear temporary activations"};
    Gtk::Label scope_;
    Gtk::Label warning_{
        "The selected styles have no font file available to activate. Select styles from accessible files "
        "instead."};
    Gtk::Box list_{Gtk::Orientation::VERTICAL, 12};
    bool updatePending_ = false;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
