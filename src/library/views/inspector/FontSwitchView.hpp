#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtkmm.h>

#include "library/catalog/Face.hpp"
#include "library/inspector/AdobeBridge.hpp"

namespace glyphmere {

class ActivationManager;
class LibrarySheet;

// The inspector's "Adobe scripts" tab: exports the face's font-switch script for the chosen
// application, and activates the face's file temporarily for other applications.
class FontSwitchView : public Gtk::Box {
public:
    FontSwitchView(const Face& face, ActivationManager& activation,
                   AdobeTarget target = AdobeTarget::illustrator, std::string status = "");
    ~FontSwitchView() override;

    AdobeTarget target() const { return target_; }
    void setTarget(AdobeTarget target) { target_ = target; }
    const std::string& status() const { return status_; }
    // Opens the save panel for the current target.
    void exportScript();
    // Writes the current target's script to a chosen path; a failure shows the alert.
    void writeExport(const std::filesystem::path& path);
    // The activation button's action.
    void toggleActivation();
    Gtk::Button* activationButton() { return activationButton_; }
    LibrarySheet* alert() const { return alert_.get(); }

private:
    void refresh();

    Face face_;
    ActivationManager& activation_;
    AdobeTarget target_;
    std::string status_;
    sigc::connection recordsChanged_;
    Gtk::Label statusLabel_;
    Gtk::Label activationState_;
    Gtk::Button* activationButton_ = nullptr;
    std::unique_ptr<LibrarySheet> alert_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
