#include "library/views/StoreMigrationPanels.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtkmm.h>

#include "library/views/LibraryFilePanels.hpp"

namespace glyphmere {
namespace {

using LibraryFilePanels::activeWindow;

}  // namespace

MigrationCopyAlert::MigrationCopyAlert(const StoreMigration::ConfirmationRequest& request,
                                       std::function<void(bool)> answer)
    : answer_(std::move(answer)) {
    set_name("migration-copy-alert");
    set_title("Migrate Quillnest Data");
    set_modal(true);
    set_resizable(false);
    set_hide_on_close(true);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    box->set_margin(18);
    auto* heading = Gtk::make_managed<Gtk::Label>(request.message);
    heading->add_css_class("title-4");
    heading->set_halign(Gtk::Align::START);
    heading->set_wrap(true);
    heading->set_max_width_chars(60);
    box->append(*heading);
    auto* detail = Gtk::make_managed<Gtk::Label>(request.informative);
    detail->set_name("migration-copy-detail");
    detail->set_wrap(true);
    detail->set_max_width_chars(60);
    detail->set_halign(Gtk::Align::START);
    detail->set_xalign(0);
    box->append(*detail);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    buttons->set_margin_top(6);
    confirm_ = Gtk::make_managed<Gtk::Button>(request.confirm);
    confirm_->set_name("migration-copy-confirm");
    confirm_->add_css_class("suggested-action");
    confirm_->signal_clicked().connect([this] { finish(true); });
    cancel_ = Gtk::make_managed<Gtk::Button>(request.cancel);
    cancel_->set_name("migration-copy-cancel");
    cancel_->signal_clicked().connect([this] { finish(false); });
    buttons->append(*confirm_);
    buttons->append(*cancel_);
    box->append(*buttons);
    set_child(*box);
    set_default_widget(*confirm_);
    confirm_->grab_focus();
    signal_close_request().connect(
        [this] {
            finish(false);
            return false;
        },
        false);
}

void MigrationCopyAlert::finish(bool copy) {
    if (!answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    set_visible(false);
    answer(copy);
}

namespace StoreMigrationPanels {

void install() {
    // GTK's native chooser has no message line; the message is its title.
    StoreMigration::setSourceChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        auto chooser = Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::SELECT_FOLDER,
                                                      "Choose", "Cancel");
        LibraryFilePanels::runChooser(chooser, std::move(answer));
    });
    StoreMigration::setPreferencesChooser([](const std::string& message, StoreMigration::PathAnswer answer) {
        auto chooser =
            Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::OPEN, "Open", "Cancel");
        auto filter = Gtk::FileFilter::create();
        filter->set_name("Property lists");
        filter->add_suffix("plist");
        chooser->add_filter(filter);
        LibraryFilePanels::runChooser(chooser, std::move(answer));
    });
    StoreMigration::setConfirmation([](const StoreMigration::ConfirmationRequest& request,
                                       std::function<void(bool)> answer) {
        // The alert keeps itself until it has answered, then goes once that emission is over.
        auto holder = std::make_shared<std::unique_ptr<MigrationCopyAlert>>();
        *holder =
            std::make_unique<MigrationCopyAlert>(request, [holder, answer = std::move(answer)](bool copy) {
                Glib::signal_idle().connect_once(
                    [keep = std::shared_ptr<MigrationCopyAlert>(std::move(*holder))] {});
                answer(copy);
            });
        MigrationCopyAlert& alert = **holder;
        if (Gtk::Window* window = activeWindow()) {
            alert.set_transient_for(*window);
            if (auto application = window->get_application()) application->add_window(alert);
        }
        alert.present();
    });
}

}  // namespace StoreMigrationPanels
}  // namespace glyphmere
