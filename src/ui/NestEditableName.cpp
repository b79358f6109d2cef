/*
 * Shows a name that can be renamed in place, and opens prompt windows that ask for a name. The
 * editable name is a stack of two pages, a flat button with the label and an entry made only when
 * needed. Input handlers tell the model what happened and then call sync(), which picks the page,
 * the focus and the alert from the model's state. Work that would destroy a widget inside its own
 * signal handler, or change a layout in progress, waits for an idle callback. The prompts share
 * runPrompt(), which checks the answer and reports it through a callback.
 */
#include "ui/NestEditableName.hpp"

#include "ui/NestAccessible.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace glyphmere {

namespace {

// The text field as every rename shows it.
void shapeField(Gtk::Entry& field, const std::vector<Glib::ustring>& classes) {
    // takeFieldSize() gives its probe this same look: a setting made on the real field alone would
    // make the reserved size wrong.
    field.set_placeholder_text("Name");
    field.set_has_frame(false);
    for (const Glib::ustring& name : classes) field.add_css_class(name);
}

}  // namespace

NestNameLabel::NestNameLabel() {
    set_lines(2);
    set_wrap(true);
    set_wrap_mode(Pango::WrapMode::WORD);
    set_ellipsize(Pango::EllipsizeMode::END);
}

NestNameLabel::~NestNameLabel() {
    relines_.disconnect();
}

// Lays the text out afresh at the given pixel width, which Pango takes in units of 1/1024 pixel:
// 100 becomes 102400. Wrapping only between words leaves a word that is too long on a line wider
// than the layout, and that line gives false. The label's current line count plays no part, so
// set_lines() does not change the answer.
bool NestNameLabel::wordsFit(int width) const {
    auto layout = const_cast<NestNameLabel*>(this)->create_pango_layout(get_text());
    layout->set_width(width * PANGO_SCALE);
    layout->set_wrap(Pango::WrapMode::WORD);
    for (const auto& line : std::as_const(*layout).get_lines())
        if (line->get_pixel_logical_extents().get_width() > width) return false;
    return true;
}

void NestNameLabel::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                  int& minimumBaseline, int& naturalBaseline) const {
    Gtk::Label::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (orientation != Gtk::Orientation::HORIZONTAL) return;
    // As narrow as the ellipsis: a word wider than the label is cut, not the window widened.
    minimum = std::min(minimum, ellipsisWidth());
}

int NestNameLabel::ellipsisWidth() const {
    auto* self = const_cast<NestNameLabel*>(this);
    const Glib::RefPtr<Pango::Context> context = self->get_pango_context();
    const Pango::FontDescription font = context->get_font_description();
    const double resolution = pango_cairo_context_get_resolution(context->gobj());
    if (!ellipsisFont_ || !(*ellipsisFont_ == font) || ellipsisResolution_ != resolution) {
        int height = 0;
        self->create_pango_layout("\u2026")->get_pixel_size(ellipsisWidth_, height);
        ellipsisFont_ = font;
        ellipsisResolution_ = resolution;
    }
    return ellipsisWidth_;
}

void NestNameLabel::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::Label::size_allocate_vfunc(width, height, baseline);
    // With a word too wide for a line, the label drops to one line, which the ellipsis can cut;
    // otherwise it may use two.
    const int lines = wordsFit(width) ? 2 : 1;
    if (lines == get_lines() || relines_.connected()) return;
    // Not while the window is laid out: the new height is asked for on the next turn.
    relines_ = Glib::signal_idle().connect([this, lines] {
        set_lines(lines);
        return false;
    });
}

NestEditableName::NestEditableName(std::string name, bool selected, std::function<void()> onSelect,
                                   NestEditableNameModel::RenameHandler onRename)
    : name_(std::move(name)), selected_(selected), model_(std::move(onSelect), std::move(onRename)) {
    label_.set_halign(Gtk::Align::START);
    label_.set_hexpand(true);
    // A flat button around the label: clicking, Return, Space and the assistive
    // technologies' press action all do what a single click does.
    button_.set_has_frame(false);
    button_.set_hexpand(true);
    button_.set_child(label_);
    button_.add_css_class("nest-editable-name");
    gtk_accessible_update_property(GTK_ACCESSIBLE(button_.gobj()), GTK_ACCESSIBLE_PROPERTY_KEY_SHORTCUTS,
                                   "F2", -1);
    button_.signal_clicked().connect([this] {
        // The button can still report a click when the second press of a double click has already
        // started the rename.
        if (model_.editing()) return;
        model_.click(selected_, name_);
        sync();
    });
    auto labelKeys = Gtk::EventControllerKey::create();
    labelKeys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) { return keyPressed(key); }, false);
    button_.add_controller(labelKeys);
    // The second press of a double click, seen before the button takes it.
    auto doubleClick = Gtk::GestureClick::create();
    doubleClick->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    doubleClick->signal_pressed().connect([this](int presses, double, double) {
        if (presses != 2) return;
        model_.doubleClick(name_);
        sync();
    });
    button_.add_controller(doubleClick);
    add(button_, "label");
    sync();
}

// The field belongs to the stack, so removing the page destroys it and field_ must be cleared with
// it. Each handler changes the model before sync(): once the model has stopped editing, the focus
// leaving the field finds nothing more to do.
void NestEditableName::makeField() {
    field_ = Gtk::make_managed<Gtk::Entry>();
    shapeField(*field_, fieldClasses_);
    field_->signal_activate().connect([this] {
        model_.setDraft(field_->get_text());
        model_.commit();
        sync();
    });
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            // Returning true ends the key here, so Escape does not also close a surrounding
            // dialog.
            if (key != GDK_KEY_Escape) return false;
            model_.cancel();
            sync();
            return true;
        },
        false);
    field_->add_controller(keys);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] {
        // Return and Escape can also end with the field losing the focus; without this test a
        // cancelled name would be put forward again.
        if (!model_.editing()) return;
        model_.setDraft(field_->get_text());
        model_.focusLost();
        sync();
    });
    field_->add_controller(focus);
    add(*field_, "field");
}

void NestEditableName::addFieldClass(const Glib::ustring& name) {
    // Kept for fields made later, since the field is dropped after a rename. Before the view is
    // realized, the size is left to on_realize().
    fieldClasses_.push_back(name);
    if (field_) field_->add_css_class(name);
    if (get_realized()) takeFieldSize();
}

void NestEditableName::on_realize() {
    Gtk::Stack::on_realize();
    takeFieldSize();
}

// The field's size where this view stands: a field of the same font and classes is measured
// once as a child of the first such view, and the size kept for the rest.
void NestEditableName::takeFieldSize() {
    static std::map<std::string, FieldSize> sizes;
    // The classes join the font in the key in the order they were added: font "Sans 11" with
    // classes a and b gives "Sans 11 .a .b".
    std::string key = create_pango_context()->get_font_description().to_string();
    for (const Glib::ustring& name : fieldClasses_) key += " ." + name;
    auto found = sizes.find(key);
    if (found == sizes.end()) {
        Gtk::Entry probe;
        shapeField(probe, fieldClasses_);
        // Measured as a page: the accessibility tree takes every child of a stack for a page.
        add(probe);
        FieldSize size;
        int baseline = 0;
        probe.measure(Gtk::Orientation::HORIZONTAL, -1, size.minimumWidth, size.naturalWidth, baseline,
                      baseline);
        probe.measure(Gtk::Orientation::VERTICAL, -1, size.minimumHeight, size.naturalHeight, baseline,
                      baseline);
        // The probe is a local variable, so it must leave the stack before it is destroyed at the
        // end of the block.
        remove(probe);
        found = sizes.emplace(key, size).first;
    }
    if (fieldSize_ == found->second) return;
    fieldSize_ = found->second;
    queue_resize();
}

// Reserves room for the field even while the label shows, so starting a rename does not shift what
// is around it: a label page 20 high with a field 34 high measures 34. Until the view is realized
// there is no field size, and the stack's own measure stands.
void NestEditableName::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                     int& minimumBaseline, int& naturalBaseline) const {
    Gtk::Stack::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    if (!fieldSize_) return;
    const bool across = orientation == Gtk::Orientation::HORIZONTAL;
    minimum = std::max(minimum, across ? fieldSize_->minimumWidth : fieldSize_->minimumHeight);
    natural = std::max(natural, across ? fieldSize_->naturalWidth : fieldSize_->naturalHeight);
}

bool NestEditableName::keyPressed(guint key) {
    if (model_.editing() || key != GDK_KEY_F2) return false;
    model_.startRename(name_);
    sync();
    return true;
}

NestEditableName::~NestEditableName() {
    // Focus work queued for the next turn must not outlive the view.
    focusIdle_.disconnect();
    alertIdle_.disconnect();
    dropIdle_.disconnect();
}

// A rename in progress keeps its draft: sync() renews the label behind it, not the field's text.
void NestEditableName::setName(const std::string& name) {
    name_ = name;
    sync();
}

void NestEditableName::setSelected(bool selected) {
    selected_ = selected;
    sync();
}

// Must follow each change to the model, the name or the selection. It can be repeated freely: a
// field already shown keeps its typed text, and an open alert is not opened twice.
void NestEditableName::sync() {
    label_.set_text(name_);
    const std::string help(NestEditableNameModel::helpText(selected_));
    // The label may cut a long name: the tooltip holds it whole. Set only when it changes:
    // each setting asks the display server where the pointer is.
    if (const std::string tooltip = name_ + "\n" + help; button_.get_tooltip_text().raw() != tooltip)
        button_.set_tooltip_text(tooltip);
    gtk_accessible_update_property(GTK_ACCESSIBLE(button_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   name_.c_str(), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   (help + ". Press F2 to rename.").c_str(), -1);
    if (model_.editing()) {
        if (!field_) makeField();
        if (get_visible_child() != field_) {
            field_->set_text(model_.draft());
            NestAccessible::showStackPage(*this, *field_);
            focusIdle_.disconnect();
            focusIdle_ = Glib::signal_idle().connect([this] {
                if (field_) field_->grab_focus();
                return false;
            });
        }
    } else {
        NestAccessible::showStackPage(*this, button_);
        // Dropped on the next turn: this may run inside one of the field's own handlers.
        if (field_ && !dropIdle_.connected())
            dropIdle_ = Glib::signal_idle().connect([this] {
                // Asked again because a new rename may have begun since this was queued; its field
                // must stay.
                if (field_ && !model_.editing()) {
                    remove(*field_);
                    field_ = nullptr;
                }
                return false;
            });
    }
    if (model_.invalid() && !alert_) showAlert();
}

void NestEditableName::showAlert() {
    alert_ = std::make_unique<Gtk::Window>();
    alert_->set_title("Choose another name");
    NestAccessible::announce(*alert_, NestAccessible::WindowKind::alert, "Choose another name",
                             model_.alertMessage());
    alert_->set_modal(true);
    if (auto* root = dynamic_cast<Gtk::Window*>(get_root())) alert_->set_transient_for(*root);
    auto box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    box->set_margin(16);
    auto heading = Gtk::make_managed<Gtk::Label>("Choose another name");
    heading->add_css_class("heading");
    auto message = Gtk::make_managed<Gtk::Label>(model_.alertMessage());
    message->set_wrap(true);
    auto ok = Gtk::make_managed<Gtk::Button>("OK");
    ok->set_halign(Gtk::Align::END);
    ok->signal_clicked().connect([this] { alert_->close(); });
    box->append(*heading);
    box->append(*message);
    box->append(*ok);
    alert_->set_child(*box);
    // OK and the window's own close button both end here. The model is told at once, since sync()
    // opens an alert as long as the model is invalid; the window is destroyed on the next turn,
    // because this handler runs inside one of its signals. Then the field, if still there, takes
    // the focus back. Returning false lets GTK close the window meanwhile.
    alert_->signal_close_request().connect(
        [this] {
            model_.dismissAlert();
            alertIdle_.disconnect();
            alertIdle_ = Glib::signal_idle().connect([this] {
                alert_.reset();
                if (field_) field_->grab_focus();
                return false;
            });
            return false;
        },
        false);
    alert_->present();
}

namespace {

// Returns at once with the window shown; the answer comes later through done, once: the accepted
// name, or nothing on Cancel or closing. The window is deleted soon after done, so the caller must
// not use the returned pointer past that.
Gtk::Window* runPrompt(Gtk::Window* parent, const std::string& title, const std::string& informative,
                       const std::string& current, const std::string& actionTitle,
                       const std::string& fieldLabel, int width, std::string emptyMessage,
                       NestNaming::Validator validate, std::function<void(std::optional<std::string>)> done) {
    auto* window = new Gtk::Window();
    window->set_title(title);
    NestAccessible::announce(*window, NestAccessible::WindowKind::dialog, title, informative);
    window->set_modal(true);
    if (parent) window->set_transient_for(*parent);
    auto box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    box->set_margin(16);
    auto heading = Gtk::make_managed<Gtk::Label>(title);
    heading->add_css_class("heading");
    auto text = Gtk::make_managed<Gtk::Label>(informative);
    text->set_wrap(true);
    text->set_max_width_chars(48);
    auto field = Gtk::make_managed<Gtk::Entry>();
    field->set_text(current);
    field->set_size_request(width, 24);
    gtk_accessible_update_property(GTK_ACCESSIBLE(field->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   fieldLabel.c_str(), -1);
    auto buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    auto cancel = Gtk::make_managed<Gtk::Button>("Cancel");
    auto confirm = Gtk::make_managed<Gtk::Button>(actionTitle);
    confirm->add_css_class("suggested-action");
    buttons->append(*cancel);
    buttons->append(*confirm);
    box->append(*heading);
    box->append(*text);
    box->append(*field);
    box->append(*buttons);
    window->set_child(*box);
    // The handlers hold copies of finish, so the flag is shared between them; a plain captured
    // value would let each copy answer once.
    auto finished = std::make_shared<bool>(false);
    auto finish = [window, done, finished](std::optional<std::string> answer) {
        if (*finished) return;
        *finished = true;
        // done runs while the window still exists, and the deletion waits a turn because a signal
        // of the window or of a widget in it is still running.
        done(std::move(answer));
        window->set_visible(false);
        Glib::signal_idle().connect_once([window] { delete window; });
    };
    auto accept = [window, field, text, validate, emptyMessage, finish] {
        const auto answer = NestNaming::confirm(std::string(field->get_text()), validate, emptyMessage);
        if (answer.accepted) {
            finish(answer.accepted);
        } else {
            // A refused name leaves the window open, with the reason in place of the opening text
            // and in the description a screen reader reads.
            text->set_text(answer.message);
            NestAccessible::setDescription(*window, answer.message);
        }
    };
    confirm->signal_clicked().connect(accept);
    field->signal_activate().connect(accept);
    cancel->signal_clicked().connect([finish] { finish(std::nullopt); });
    window->signal_close_request().connect(
        [finish] {
            finish(std::nullopt);
            // True stops GTK's own closing, which would destroy the window that finish() has
            // already set to be deleted.
            return true;
        },
        false);
    window->present();
    field->grab_focus();
    return window;
}

}  // namespace

Gtk::Window* NestRename::prompt(Gtk::Window* parent, const std::string& title, const std::string& current,
                                std::function<void(std::optional<std::string>)> done,
                                const std::string& actionTitle, NestNaming::Validator validate) {
    return runPrompt(parent, title, std::string(NestNaming::renameInformativeText), current, actionTitle,
                     "Name", 320, std::string(NestNaming::renameEmptyMessage), std::move(validate),
                     std::move(done));
}

Gtk::Window* NestCollectionPrompt::prompt(Gtk::Window* parent, const std::string& suggestedName,
                                          const std::string& source, int count, int unavailable,
                                          NestNaming::Validator validate,
                                          std::function<void(std::optional<std::string>)> done) {
    // The count, source and unavailable number only shape the opening text; they play no part in
    // checking the answer.
    return runPrompt(parent, "Create font collection",
                     NestNaming::collectionInformativeText(count, source, unavailable), suggestedName,
                     "Create", "Collection name", 340, std::string(NestNaming::collectionEmptyMessage),
                     std::move(validate), std::move(done));
}

}  // namespace glyphmere
