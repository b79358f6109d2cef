#include "spaces/views/StudioDesktopPanels.hpp"

#include <memory>

#include <gtkmm.h>

#include "spaces/editor/StudioPanels.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {
namespace {

// A word broken across lines shows no hyphen that is not in it.
void keepWholeWords(Gtk::Label& label) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(label.gobj(), attributes);
    pango_attr_list_unref(attributes);
}

// One alert window: the title, the message and a row of buttons. It answers once, with the
// chosen button or, when closed another way, with nothing; then it goes away.
void presentAlert(const StudioPanels::Alert& alert, StudioPanels::AlertAnswer answer) {
    auto* window = new Gtk::Window();
    window->set_title(alert.title);
    NestAccessible::announce(*window, NestAccessible::WindowKind::alert, alert.title,
                             alert.message.value_or(""));
    window->set_modal(true);
    window->set_resizable(false);
    window->set_default_size(360, -1);
    // One of the program's windows, so that its shortcuts (Ctrl+Q) work over the alert too.
    if (Gtk::Window* parent = StudioDesktopPanels::activeWindow()) {
        window->set_transient_for(*parent);
        if (auto application = parent->get_application()) application->add_window(*window);
    }
    auto answered = std::make_shared<bool>(false);
    auto finish = [window, answered, answer](std::optional<std::size_t> button) {
        if (*answered) return;
        *answered = true;
        window->set_visible(false);
        Glib::signal_idle().connect_once([window] { delete window; });
        if (answer) answer(button);
    };
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    column->set_margin(20);
    auto* heading = Gtk::make_managed<Gtk::Label>(alert.title);
    heading->add_css_class("title-4");
    // Bounded however long the names in it: wrapped at any character, a very long title ends
    // in an ellipsis.
    heading->set_wrap(true);
    heading->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    heading->set_max_width_chars(40);
    heading->set_lines(4);
    heading->set_ellipsize(Pango::EllipsizeMode::END);
    heading->set_xalign(0);
    heading->set_halign(Gtk::Align::START);
    keepWholeWords(*heading);
    // The warning sign stands above the title: in a row beside it, the row's height for a
    // width is not the height it asks for, and GTK warns of overlapping widgets.
    if (alert.warning) {
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name("dialog-warning-symbolic");
        icon->set_pixel_size(24);
        icon->set_halign(Gtk::Align::START);
        column->append(*icon);
    }
    column->append(*heading);
    if (alert.message) {
        auto* message = Gtk::make_managed<Gtk::Label>(*alert.message);
        message->set_wrap(true);
        message->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        message->set_max_width_chars(48);
        message->set_xalign(0);
        keepWholeWords(*message);
        message->set_halign(Gtk::Align::START);
        column->append(*message);
    }
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    buttons->set_margin_top(8);
    // Return answers the first normal button; an alert whose only other answer is destructive
    // answers Cancel to it, so that Return never deletes.
    Gtk::Button* preferred = nullptr;
    Gtk::Button* cancelling = nullptr;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        const StudioPanels::AlertButton& entry = alert.buttons[i];
        auto* button = Gtk::make_managed<Gtk::Button>(entry.title);
        if (entry.role == StudioPanels::AlertButton::Role::destructive)
            button->add_css_class("destructive-action");
        if (entry.role == StudioPanels::AlertButton::Role::normal && !preferred) preferred = button;
        if (entry.role == StudioPanels::AlertButton::Role::cancel && !cancelling) cancelling = button;
        button->signal_clicked().connect([finish, i] { finish(i); });
        buttons->append(*button);
    }
    column->append(*buttons);
    window->set_child(*column);
    // Escape answers as the cancel button does, or as closing the window.
    std::optional<std::size_t> cancel;
    for (std::size_t i = 0; i < alert.buttons.size() && !cancel; ++i)
        if (alert.buttons[i].role == StudioPanels::AlertButton::Role::cancel) cancel = i;
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [finish, cancel](guint keyval, guint, Gdk::ModifierType) {
            if (keyval != GDK_KEY_Escape) return false;
            finish(cancel);
            return true;
        },
        false);
    window->add_controller(keys);
    window->signal_close_request().connect(
        [finish] {
            finish(std::nullopt);
            return true;
        },
        false);
    if (!preferred) preferred = cancelling;
    if (preferred) window->set_default_widget(*preferred);
    window->present();
    if (preferred) preferred->grab_focus();
}

void presentFilePanel(const StudioPanels::FileRequest& request, StudioPanels::FileAnswer answer) {
    using Kind = StudioPanels::FileRequest::Kind;
    FileChoosers::Request chooser;
    chooser.action = request.kind == Kind::save     ? Gtk::FileChooser::Action::SAVE
                     : request.kind == Kind::folder ? Gtk::FileChooser::Action::SELECT_FOLDER
                                                    : Gtk::FileChooser::Action::OPEN;
    const char* verb = request.kind == Kind::save ? "Save" : request.kind == Kind::folder ? "Select" : "Open";
    // The message goes above the files; a panel without a title of its own is named by its button.
    chooser.title = !request.title.empty() ? request.title : !request.prompt.empty() ? request.prompt : verb;
    chooser.message = request.message;
    chooser.accept = request.prompt.empty() ? verb : request.prompt;
    if (request.kind == Kind::save) chooser.currentName = request.suggestedName;
    if (!request.extensions.empty()) {
        auto filter = Gtk::FileFilter::create();
        // Patterns match the case as written: one per extension in each case.
        for (const std::string& extension : request.extensions) {
            filter->add_pattern("*." + Glib::ustring(extension).lowercase());
            filter->add_pattern("*." + Glib::ustring(extension).uppercase());
        }
        chooser.filters = {filter};
    }
    chooser.parent = StudioDesktopPanels::activeWindow();
    FileChoosers::chooseFile(chooser,
                             [answer = std::move(answer)](std::optional<std::filesystem::path> chosen) {
                                 if (answer) answer(chosen);
                             });
}

}  // namespace

Gtk::Window* StudioDesktopPanels::activeWindow() {
    auto application = std::dynamic_pointer_cast<Gtk::Application>(Gio::Application::get_default());
    if (!application) return nullptr;
    // The window focused last that is still shown: a file chooser that has just answered was
    // focused last, and an alert over it would give the keyboard back to no window.
    for (Gtk::Window* window : application->get_windows())
        if (window->get_visible()) return window;
    return nullptr;
}

void StudioDesktopPanels::install() {
    if (!StudioPanels::hasAlertPresenter()) StudioPanels::setAlertPresenter(presentAlert);
    if (!StudioPanels::hasFilePresenter()) StudioPanels::setFilePresenter(presentFilePanel);
}

}  // namespace glyphmere
