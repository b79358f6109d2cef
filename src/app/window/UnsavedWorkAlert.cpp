/*
 * Builds a modal question about unsaved changes and reports one answer through a callback. The
 * buttons, Escape and the window's close all lead to finish(), which hides the window and lets
 * only the first answer through. The texts are put together once in the constructor, so a failed
 * copy is shown by building a new alert with its reason.
 */
#include "app/window/UnsavedWorkAlert.hpp"

#include <utility>

#include <gtkmm.h>

namespace glyphmere {

UnsavedWorkAlert::UnsavedWorkAlert(const AppServices::UnsavedWork& work, const std::string& copyFailure,
                                   std::function<void(Answer)> answer)
    : answer_(std::move(answer)) {
    const std::string fileName = work.file.filename().string();
    set_name(widgetName);
    set_title("Quit Glyphmere");
    set_modal(true);
    set_resizable(false);
    set_hide_on_close(true);
    set_default_size(360, -1);
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    column->set_margin(20);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("dialog-warning-symbolic");
    icon->set_pixel_size(24);
    icon->set_halign(Gtk::Align::START);
    column->append(*icon);
    auto* heading =
        Gtk::make_managed<Gtk::Label>("Your latest changes to " + work.workspace + " are not saved");
    heading->add_css_class("title-4");
    heading->set_wrap(true);
    heading->set_max_width_chars(40);
    heading->set_xalign(0);
    heading->set_halign(Gtk::Align::START);
    column->append(*heading);
    // A failed dated copy is said of the file the person knows, not of the copy in "Backups".
    const std::string said = work.failure.empty() ? ""
                             : work.failedAtCopy  ? "The daily backup copy of \"" + fileName +
                                                       "\" could not be made: " + work.failure + " "
                                                 : work.failure + " ";
    // The reason, if there is one, already ends in a space and leads into this sentence. With a
    // failure of "Disk full." outside the copy step and a file "Fonts.json" the text starts: Disk
    // full. "Fonts.json" itself was left as it was. Without a failure it starts at the file name.
    auto* message = Gtk::make_managed<Gtk::Label>(
        said + "\"" + fileName + "\" itself was left as it was, so the changes made in " + work.workspace +
        " since it was last saved would be lost if Glyphmere quits now. Save a copy of them elsewhere to "
        "keep them.");
    message->set_name("unsaved-work-message");
    message->set_wrap(true);
    // A file name or path can be one long word; breaking inside it keeps the label from widening
    // the window.
    message->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    message->set_max_width_chars(48);
    message->set_xalign(0);
    message->set_halign(Gtk::Align::START);
    column->append(*message);
    if (!copyFailure.empty()) {
        auto* failure = Gtk::make_managed<Gtk::Label>("The copy could not be saved: " + copyFailure);
        failure->set_name("unsaved-work-copy-failure");
        failure->add_css_class("error");
        failure->set_wrap(true);
        failure->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        failure->set_max_width_chars(48);
        failure->set_xalign(0);
        failure->set_halign(Gtk::Align::START);
        column->append(*failure);
    }
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    buttons->set_margin_top(8);
    quit_ = Gtk::make_managed<Gtk::Button>("Quit Without Saving");
    quit_->set_name("unsaved-work-quit");
    quit_->add_css_class("destructive-action");
    quit_->signal_clicked().connect([this] { finish(Answer::quitWithout); });
    cancel_ = Gtk::make_managed<Gtk::Button>("Cancel");
    cancel_->set_name("unsaved-work-cancel");
    cancel_->signal_clicked().connect([this] { finish(Answer::cancel); });
    copy_ = Gtk::make_managed<Gtk::Button>("Save a Copy\u2026");
    copy_->set_name("unsaved-work-copy");
    copy_->add_css_class("suggested-action");
    copy_->signal_clicked().connect([this] { finish(Answer::saveCopy); });
    buttons->append(*quit_);
    buttons->append(*cancel_);
    buttons->append(*copy_);
    column->append(*buttons);
    set_child(*column);
    // Enter saves a copy, so the key pressed without reading does not discard the changes.
    set_default_widget(*copy_);
    // Escape answers as Cancel does.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType) {
            // Other keys return false and go on to the usual handling, such as Tab moving between
            // the buttons.
            if (keyval != GDK_KEY_Escape) return false;
            finish(Answer::cancel);
            return true;
        },
        false);
    add_controller(keys);
    signal_close_request().connect(
        [this] {
            // Returning false lets GTK's own close handling run, which hides the window rather
            // than destroying it because of set_hide_on_close. After a button's answer this call
            // finds answer_ empty and does nothing.
            finish(Answer::cancel);
            return false;
        },
        false);
    copy_->grab_focus();
}

// The callback is moved to a local and the member cleared before anything else happens, so a close
// or key event arriving during the hide or the callback cannot answer again. The explicit nullptr
// matters because a moved-from std::function has no specified content. No member is used after the
// callback starts.
void UnsavedWorkAlert::finish(Answer answer) {
    if (!answer_) return;
    auto answered = std::move(answer_);
    answer_ = nullptr;
    set_visible(false);
    answered(answer);
}

}  // namespace glyphmere
