/*
 * Builds a confirmation window from the given texts and leads both buttons and the close request
 * into finish, which passes on a single answer. Answering hides the window but doesn't delete it,
 * so its lifetime stays with the owner.
 */
#include "library/views/LibraryConfirmationAlert.hpp"

#include <utility>

#include <gtkmm.h>

#include "ui/NestAccessible.hpp"

namespace glyphmere {

LibraryConfirmationAlert::LibraryConfirmationAlert(const Look& look, const Texts& texts,
                                                   std::function<void(bool)> answer)
    : answer_(std::move(answer)) {
    set_name(look.name);
    set_title(look.title);
    // A message equal to the title is left out, so that a screen reader doesn't hear it twice;
    // otherwise it comes first, on a line of its own.
    NestAccessible::announce(
        *this, NestAccessible::WindowKind::alert, look.title,
        texts.message == look.title ? texts.informative : texts.message + "\n" + texts.informative);
    set_modal(true);
    set_resizable(false);
    set_hide_on_close(true);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    box->set_margin(18);
    auto* heading = Gtk::make_managed<Gtk::Label>(texts.message);
    heading->add_css_class("title-4");
    heading->set_halign(Gtk::Align::START);
    heading->set_wrap(true);
    heading->set_max_width_chars(60);
    box->append(*heading);
    auto* detail = Gtk::make_managed<Gtk::Label>(texts.informative);
    detail->set_name(look.detailName);
    detail->set_wrap(true);
    detail->set_max_width_chars(60);
    detail->set_halign(Gtk::Align::START);
    detail->set_xalign(0);
    box->append(*detail);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    buttons->set_margin_top(6);
    confirm_ = Gtk::make_managed<Gtk::Button>(texts.confirm);
    confirm_->set_name(look.confirmName);
    confirm_->add_css_class("suggested-action");
    confirm_->signal_clicked().connect([this] { finish(true); });
    cancel_ = Gtk::make_managed<Gtk::Button>(texts.cancel);
    cancel_->set_name(look.cancelName);
    cancel_->signal_clicked().connect([this] { finish(false); });
    buttons->append(look.confirmFirst ? *confirm_ : *cancel_);
    buttons->append(look.confirmFirst ? *cancel_ : *confirm_);
    box->append(*buttons);
    set_child(*box);
    // The button is already inside the window here, which it must be to take the window's focus.
    set_default_widget(*confirm_);
    confirm_->grab_focus();
    signal_close_request().connect(
        [this] {
            // Returning false lets GTK's close handling go on, which hides the window because of
            // set_hide_on_close.
            finish(false);
            return false;
        },
        false);
}

void LibraryConfirmationAlert::finish(bool confirmed) {
    if (!answer_) return;
    // The callback leaves the member before anything else happens, so a second click or a close
    // during the answer stops at the test above. The explicit null is needed because a moved-from
    // std::function isn't guaranteed to be empty.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    set_visible(false);
    answer(confirmed);
}

}  // namespace glyphmere
