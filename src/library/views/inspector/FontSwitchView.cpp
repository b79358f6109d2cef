/*
 * Builds a panel with an application chooser, a script export and, for a face that has a file, a
 * switch for temporary activation. The chooser writes the target, which the export reads when its
 * button is clicked. Activation goes through a shared manager that is asked again for ownership on
 * each refresh, so the panel keeps no copy of that state. File choices and alert dismissal finish
 * later, through callbacks that first check that the panel still exists.
 */
#include "library/views/inspector/FontSwitchView.hpp"

#include "library/folders/ActivationManager.hpp"
#include "library/views/LibrarySheet.hpp"
#include "platform/Error.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/NestControls.hpp"

namespace glyphmere {

FontSwitchView::FontSwitchView(const Face& face, ActivationManager& activation, AdobeTarget target,
                               std::string status)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 18),
      face_(face),
      activation_(activation),
      target_(target),
      status_(std::move(status)) {
    set_margin(22);
    auto title = Gtk::make_managed<Gtk::Label>("Adobe scripts");
    title->add_css_class("title-2");
    title->set_xalign(0);
    append(*title);

    NestPopupSelection::Options<AdobeTarget> options;
    for (AdobeTarget each : allAdobeTargets()) options.emplace_back(std::string(rawName(each)), each);
    auto chooser = Gtk::make_managed<NestDropdown<AdobeTarget>>(
        "Target application", options, target_, [this](const AdobeTarget& value) { target_ = value; });
    chooser->set_size_request(310, -1);
    chooser->set_halign(Gtk::Align::START);
    append(*chooser);

    auto name = Gtk::make_managed<Gtk::Label>(face_.name);
    name->add_css_class("monospace");
    name->set_selectable(true);
    name->set_xalign(0);
    append(*name);

    auto exportButton = Gtk::make_managed<Gtk::Button>("Export Adobe script\u2026");
    exportButton->set_halign(Gtk::Align::START);
    exportButton->signal_clicked().connect([this] { exportScript(); });
    append(*exportButton);

    auto help = Gtk::make_managed<Gtk::Label>(
        "Run the exported script in the selected Adobe app with text selected. The font must already be "
        "available "
        "there. Photoshop changes the entire active text layer. Custom variable-axis values are not "
        "transferred.");
    help->add_css_class("caption");
    help->add_css_class("dim-label");
    help->set_wrap(true);
    help->set_xalign(0);
    append(*help);

    statusLabel_.set_selectable(true);
    statusLabel_.add_css_class("dim-label");
    statusLabel_.set_xalign(0);
    statusLabel_.set_wrap(true);
    append(statusLabel_);

    // A face without a file URL gets no activation section, so activationButton_ stays null and
    // refresh() stops after the status text.
    if (face_.url) {
        append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
        auto heading = Gtk::make_managed<Gtk::Label>("Temporary activation");
        heading->add_css_class("heading");
        heading->set_xalign(0);
        append(*heading);
        activationState_.set_xalign(0);
        append(activationState_);
        activationButton_ = Gtk::make_managed<Gtk::Button>();
        activationButton_->set_halign(Gtk::Align::START);
        activationButton_->signal_clicked().connect([this] { toggleActivation(); });
        append(*activationButton_);
        auto cleared = Gtk::make_managed<Gtk::Label>("Cleared on normal quit or logout.");
        cleared->add_css_class("caption");
        cleared->add_css_class("dim-label");
        cleared->set_xalign(0);
        append(*cleared);
        // The manager is held by reference and can change through other callers too, so the label
        // and button follow its signal as well as this view's own clicks.
        recordsChanged_ = activation_.signalRecordsChanged().connect([this] { refresh(); });
    }
    auto space = Gtk::make_managed<Gtk::Box>();
    space->set_vexpand(true);
    append(*space);
    refresh();
}

// Without this, a later change of records could call refresh() on a destroyed view. For a face
// with no URL the connection was never made and this does nothing.
FontSwitchView::~FontSwitchView() {
    recordsChanged_.disconnect();
}

void FontSwitchView::refresh() {
    statusLabel_.set_text(status_);
    if (!face_.url || !activationButton_) return;
    const bool owned = activation_.owns(*face_.url);
    activationState_.set_text(owned ? "Temporarily activated by Glyphmere"
                                    : "Not temporarily activated by Glyphmere");
    activationButton_->set_label(owned ? "Deactivate temporary font" : "Activate temporarily");
}

// The branch is chosen from the manager's current answer, not from the button's label. Success and
// failure both end as text in status_, and refresh() then asks about ownership again, so a failed
// call leaves the button showing the real state.
void FontSwitchView::toggleActivation() {
    if (!face_.url) return;
    try {
        if (activation_.owns(*face_.url)) {
            activation_.deactivate(*face_.url, true);
            status_ = "Temporary activation cleared.";
        } else {
            status_ = activation_.activate(*face_.url);
        }
    } catch (const std::exception& error) {
        status_ = error.what();
    }
    refresh();
}

void FontSwitchView::exportScript() {
    // The view has no root until it is placed in a window; in that case no chooser opens.
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    if (!window) return;
    const AdobeTarget target = target_;
    FileChoosers::Request chooser;
    chooser.title = AdobeBridge::panelTitle(target);
    chooser.message = AdobeBridge::panelMessage(target);
    chooser.action = Gtk::FileChooser::Action::SAVE;
    chooser.accept = "Export";
    chooser.currentName = AdobeBridge::proposedFileName(face_.name, target);
    auto filter = Gtk::FileFilter::create();
    filter->set_name("JavaScript");
    filter->add_suffix("jsx");
    chooser.filters = {filter};
    chooser.parent = window;
    // The target is captured by value and the view's lifetime through a weak pointer, because the
    // answer may come after the user has picked another application or after the view is gone. A
    // cancelled chooser gives no file.
    FileChoosers::chooseFile(chooser, [this, alive = std::weak_ptr<bool>(alive_),
                                       target](std::optional<std::filesystem::path> file) {
        if (alive.expired() || !file) return;
        const AdobeTarget shown = target_;
        // writeExport() reads target_, so the captured target is put in place for the call and the
        // present one restored afterwards. If the panel opened for Illustrator and target_ has
        // since changed, the script is still written for Illustrator.
        target_ = target;
        writeExport(*file);
        target_ = shown;
    });
}

void FontSwitchView::writeExport(const std::filesystem::path& path) {
    try {
        AdobeBridge::writeScript(path, face_.name, target_);
    } catch (const std::exception& error) {
        alert_ = std::make_unique<LibrarySheet>(
            "Could not export script", dynamic_cast<Gtk::Window*>(get_root()), LibrarySheet::Kind::alert);
        alert_->addLine(error.what(), true);
        alert_->onDismiss = [this] {
            // The sheet owns this callback, so resetting alert_ here would destroy the closure
            // while it runs. Hiding happens now and destruction waits for the idle handler, which
            // skips a view that has gone in the meantime.
            Glib::signal_idle().connect_once([this, alive = std::weak_ptr<bool>(alive_)] {
                if (!alive.expired()) alert_.reset();
            });
            if (alert_) alert_->hide();
        };
        alert_->addDismissButton("OK");
        alert_->present();
    }
}

}  // namespace glyphmere
