#include "library/views/LibraryBackupPanels.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtkmm.h>

#include "library/views/LibraryFilePanels.hpp"

namespace glyphmere {
namespace {

using LibraryFilePanels::activeWindow;

Glib::RefPtr<Gtk::FileFilter> jsonFilter() {
    auto filter = Gtk::FileFilter::create();
    filter->set_name("JSON");
    filter->add_mime_type("application/json");
    filter->add_suffix("json");
    return filter;
}

// The chooser with the JSON filter, run as the file panels run it.
void runChooser(const Glib::RefPtr<Gtk::FileChooserNative>& chooser, LibraryBackupTools::FileAnswer answer) {
    chooser->add_filter(jsonFilter());
    LibraryFilePanels::runChooser(chooser, std::move(answer));
}

}  // namespace

BackupMergeAlert::BackupMergeAlert(const LibraryBackupTools::MergeConfirmationRequest& request,
                                   std::function<void(bool)> answer)
    : answer_(std::move(answer)) {
    set_name("backup-merge-alert");
    set_title("Import Library Backup");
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
    detail->set_name("backup-merge-preview");
    detail->set_wrap(true);
    detail->set_max_width_chars(60);
    detail->set_halign(Gtk::Align::START);
    detail->set_xalign(0);
    box->append(*detail);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    buttons->set_margin_top(6);
    cancel_ = Gtk::make_managed<Gtk::Button>(request.cancel);
    cancel_->set_name("backup-merge-cancel");
    cancel_->signal_clicked().connect([this] { finish(false); });
    confirm_ = Gtk::make_managed<Gtk::Button>(request.confirm);
    confirm_->set_name("backup-merge-confirm");
    confirm_->add_css_class("suggested-action");
    confirm_->signal_clicked().connect([this] { finish(true); });
    buttons->append(*cancel_);
    buttons->append(*confirm_);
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

void BackupMergeAlert::finish(bool merge) {
    if (!answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    set_visible(false);
    answer(merge);
}

namespace LibraryBackupPanels {

void install() {
    LibraryBackupTools::setSaveChooser(
        [](const std::string& proposedName, LibraryBackupTools::FileAnswer answer) {
            auto chooser = Gtk::FileChooserNative::create("Export Library Backup",
                                                          Gtk::FileChooser::Action::SAVE, "Save", "Cancel");
            chooser->set_current_name(proposedName);
            runChooser(chooser, std::move(answer));
        });
    LibraryBackupTools::setOpenChooser([](const std::string& message, LibraryBackupTools::FileAnswer answer) {
        // GTK's native chooser has no message line; the message is its title.
        auto chooser =
            Gtk::FileChooserNative::create(message, Gtk::FileChooser::Action::OPEN, "Open", "Cancel");
        runChooser(chooser, std::move(answer));
    });
    LibraryBackupTools::setMergeConfirmation(
        [](const LibraryBackupTools::MergeConfirmationRequest& request, std::function<void(bool)> answer) {
            // The alert keeps itself until it has answered, then goes once that emission is over.
            auto holder = std::make_shared<std::unique_ptr<BackupMergeAlert>>();
            *holder =
                std::make_unique<BackupMergeAlert>(request, [holder, answer = std::move(answer)](bool merge) {
                    Glib::signal_idle().connect_once(
                        [keep = std::shared_ptr<BackupMergeAlert>(std::move(*holder))] {});
                    answer(merge);
                });
            BackupMergeAlert& alert = **holder;
            if (Gtk::Window* window = activeWindow()) {
                alert.set_transient_for(*window);
                if (auto application = window->get_application()) application->add_window(alert);
            }
            alert.present();
        });
    LibraryBackupTools::setFolderShower(LibraryFilePanels::showFolderInFileManager);
}

}  // namespace LibraryBackupPanels
}  // namespace glyphmere
