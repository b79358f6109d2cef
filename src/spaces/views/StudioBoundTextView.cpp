/*
 * Keeps a text buffer and a bound string together, and records focus and cursor in a caret that
 * can outlive the widget. The constructor shows the bound text, then connects the handlers; each
 * later buffer change stores the caret and writes the whole text. When the caret says an earlier
 * editor had the focus, an idle callback gives it to this one.
 */
#include "spaces/views/StudioBoundTextView.hpp"

#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

constexpr const char* studioBoundTextStyleSheet = R"css(
frame.studio-text-editor { border-radius: 5px; border: 1px solid alpha(currentColor, 0.25); }
frame.studio-text-editor textview, frame.studio-text-editor textview text { background: none; }
)css";

}  // namespace

// A null caret is replaced by a private one, so caret_ can be used without checks; the typing
// position then ends with this view.
StudioBoundTextView::StudioBoundTextView(StudioBinding<std::string> bound, int height,
                                         std::shared_ptr<StudioTextCaret> caret)
    : text_(std::move(bound)), caret_(caret ? std::move(caret) : std::make_shared<StudioTextCaret>()) {
    static bool installed = false;
    installStyleSheet(installed, studioBoundTextStyleSheet);
    add_css_class("studio-text-editor");
    set_size_request(-1, height);
    view_.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    view_.set_left_margin(6);
    view_.set_right_margin(6);
    view_.set_top_margin(4);
    view_.set_bottom_margin(4);
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_child(view_);
    scroller_.set_vexpand(true);
    set_child(scroller_);

    updating_ = true;
    // Filled before the handlers are connected, so the caret still holds the earlier offset for
    // the refocus below. A binding without a getter shows an empty text.
    view_.get_buffer()->set_text(text_.get ? text_.get() : std::string());
    updating_ = false;
    view_.get_buffer()->signal_changed().connect([this] {
        if (updating_) return;
        remember();
        // The write may rebuild the panel holding this editor; the caret is kept first.
        if (text_.set) text_.set(text());
    });
    view_.get_buffer()->property_cursor_position().signal_changed().connect([this] {
        // Cursor moves made by code, or while the view lacks the focus, must not overwrite the
        // stored offset.
        if (!updating_ && view_.has_focus()) remember();
    });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([this] { remember(); });
    focus->signal_leave().connect([this] {
        // A rebuild takes the editor away with the focus in it: only a leave that the
        // editor outlives is the user's.
        leaveCheck_.disconnect();
        // If a rebuild destroys the view before this runs, the destructor cancels it and focused
        // stays true for the next editor.
        leaveCheck_ = Glib::signal_idle().connect([this] {
            if (!view_.has_focus()) caret_->focused = false;
            return false;
        });
    });
    view_.add_controller(focus);

    if (caret_->focused) {
        // Typing continues in the editor made after the change.
        refocus_ = Glib::signal_idle().connect([this] {
            if (!view_.get_mapped()) return false;
            // Placing the cursor comes before grabbing the focus, because the focus handler calls
            // remember, which would otherwise store the cursor's old position.
            updating_ = true;
            auto buffer = view_.get_buffer();
            // An offset past the end lands at the end: 12 in a text now 5 characters long gives 5.
            buffer->place_cursor(buffer->get_iter_at_offset(caret_->offset));
            view_.grab_focus();
            updating_ = false;
            caret_->focused = true;
            return false;
        });
    }
}

StudioBoundTextView::~StudioBoundTextView() {
    // Both idle callbacks capture this, so neither may run after destruction.
    refocus_.disconnect();
    leaveCheck_.disconnect();
}

std::string StudioBoundTextView::text() const {
    return view_.get_buffer()->get_text();
}

void StudioBoundTextView::remember() {
    caret_->focused = true;
    // The offset counts characters, not bytes, as get_iter_at_offset expects.
    caret_->offset = view_.get_buffer()->property_cursor_position();
}

}  // namespace glyphmere
