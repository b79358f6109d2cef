/*
 * Shows the facts about one face and an editable note on it in a single scrolling column.
 * rebuild() fills the facts from the face and its font, while the note goes through NoteEditor:
 * typing calls edit(), and onChange leads to showNote(), which writes the draft and status back to
 * the widgets. showingNote_ keeps those two directions from feeding each other. Both a new face
 * and a closed view pass through NoteEditor as well, by show() and close().
 */
#include "library/views/inspector/FontContextView.hpp"

#include <functional>

#include "library/Library.hpp"
#include "library/inspector/FontContext.hpp"
#include "library/inspector/NoteEditor.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace glyphmere {

namespace {

Gtk::Label& addLabel(Gtk::Box& box, const std::string& text, std::initializer_list<const char*> classes = {},
                     bool selectable = false) {
    auto label = Gtk::make_managed<Gtk::Label>(text);
    label->set_xalign(0);
    label->set_wrap(true);
    label->set_selectable(selectable);
    for (const char* css : classes) label->add_css_class(css);
    box.append(*label);
    return *label;
}

// Walks the widgets depth first in child order and adds one line per label. Button captions are
// labels too and so are included, hidden labels as well; the note's text sits in a text view and
// is not.
void collectText(const Gtk::Widget& widget, std::string& out) {
    if (auto* label = dynamic_cast<const Gtk::Label*>(&widget)) out += std::string(label->get_text()) + "\n";
    for (const Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        collectText(*child, out);
}

}  // namespace

// onChange is set before show(), so whatever show() reports already reaches the widgets.
FontContextView::FontContextView(const Face& face, Library& library)
    : face_(face), library_(library), notes_(std::make_unique<NoteEditor>(library)) {
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_vexpand(true);
    column_.set_margin(20);
    column_.append(facts_);
    addLabel(column_, "Notes", {"heading"});
    editor_.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    editor_.set_size_request(-1, 100);
    editor_.set_top_margin(6);
    editor_.set_left_margin(6);
    editorFrame_.set_child(editor_);
    column_.append(editorFrame_);
    status_.add_css_class("caption");
    status_.set_xalign(0);
    status_.set_wrap(true);
    status_.set_selectable(true);
    column_.append(status_);
    set_child(column_);

    editor_.get_buffer()->signal_changed().connect([this] {
        // Only the user's typing is passed on; a buffer filled by showNote() holds what the editor
        // already has.
        if (!showingNote_) notes_->edit(editor_.get_buffer()->get_text());
    });
    notes_->onChange = [this] { showNote(); };
    rebuild();
    notes_->show(face_.name);
    // Leaving the tab (it is removed or the sheet closes) saves the draft.
    signal_unmap().connect([this] { notes_->close(); });
}

FontContextView::~FontContextView() {
    // Cleared first, so that nothing close() reports can call showNote() on a view that is being
    // destroyed.
    notes_->onChange = nullptr;
    notes_->close();
}

// Faces are compared by name alone: a face with the same name leaves both facts and note as they
// are.
void FontContextView::setFace(const Face& face) {
    if (face.name == face_.name) return;
    face_ = face;
    rebuild();
    notes_->show(face_.name);
}

void FontContextView::showNote() {
    // Written only when it differs. Setting the same text after each keystroke would replace the
    // whole buffer and lose the cursor's place.
    if (std::string(editor_.get_buffer()->get_text()) != notes_->draft()) {
        showingNote_ = true;
        editor_.get_buffer()->set_text(notes_->draft());
        showingNote_ = false;
    }
    setAccessibleLabel(editor_, "Notes for " + notes_->faceName());
    status_.set_text(notes_->status());
    status_.set_visible(!notes_->status().empty());
    // Both classes go first, as the status may change between failure and success.
    status_.remove_css_class("error");
    status_.remove_css_class("dim-label");
    status_.add_css_class(notes_->statusIsFailure() ? "error" : "dim-label");
}

void FontContextView::rebuild() {
    while (Gtk::Widget* child = facts_.get_first_child()) facts_.remove(*child);
    addLabel(facts_, face_.name, {"monospace"}, true);
    addLabel(facts_, FontContext::originalFamilyLine(face_));
    auto font = OpenType::font(face_.name, 1000);
    // Without a font only the lines read from it are left out; the name, file and script coverage
    // come from the face.
    if (font) {
        addLabel(facts_, FontContext::factsLine(face_, *font));
        addLabel(facts_, FontContext::metricsLine(*font), {"caption"});
        for (const auto& [label, value] : FontContext::metadata(*font)) {
            auto row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
            addLabel(*row, label, {"caption", "dim-label"});
            addLabel(*row, value, {}, true);
            facts_.append(*row);
        }
    }
    if (face_.url) {
        // The buttons capture this copy, so they do not depend on face_, which setFace()
        // overwrites.
        const std::filesystem::path file = *face_.url;
        auto group = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        addLabel(*group, file.string(), {"caption"}, true);
        addLabel(*group, FontContext::fileLine(file), {"caption"});
        auto buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto show = Gtk::make_managed<Gtk::Button>("Show in your file manager");
        show->signal_clicked().connect([file] { LibraryFilePanels::revealInFileManager(file); });
        auto copy = Gtk::make_managed<Gtk::Button>("Copy path");
        copy->signal_clicked().connect([this, file] { get_clipboard()->set_text(file.string()); });
        buttons->append(*show);
        buttons->append(*copy);
        group->append(*buttons);
        facts_.append(*group);
    }
    addLabel(facts_, "Script coverage", {"heading"});
    addLabel(facts_, FontContext::scriptCoverage(face_));
}

std::string FontContextView::shownText() const {
    std::string text;
    collectText(column_, text);
    return text;
}

}  // namespace glyphmere
