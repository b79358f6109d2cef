#include "letterform/views/VuveZirView.hpp"

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"

namespace glyphmere {

VuveZirView::VuveZirView(VuveZirStore& store, VuveZirEditorSession& session, Gtk::Widget& editorToolbar)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      store_(store),
      session_(session),
      controller_(store, session, VuveZirEditMenuBridge::shared()),
      header_(Gtk::Orientation::HORIZONTAL, 12) {
    set_hexpand(true);
    set_vexpand(true);
    header_.set_margin(6);
    header_.append(editorToolbar);
    title_.add_css_class("heading");
    title_.set_hexpand(true);
    title_.set_halign(Gtk::Align::START);
    header_.append(title_);
    append(header_);

    gtk_accessible_update_property(GTK_ACCESSIBLE(projects_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Font projects", -1);
    projects_.set_selection_mode(Gtk::SelectionMode::SINGLE);
    projects_.signal_row_selected().connect([this](Gtk::ListBoxRow* row) {
        if (updating_ || row == nullptr) return;
        const int index = row->get_index();
        if (index >= 0 && static_cast<std::size_t>(index) < ids_.size())
            store_.selectProject(ids_[static_cast<std::size_t>(index)]);
    });
    scroller_.set_child(projects_);
    scroller_.set_vexpand(true);
    scroller_.set_margin_start(16);
    scroller_.set_margin_end(16);
    append(scroller_);
    empty_.set_text("No font projects yet.");
    empty_.add_css_class("dim-label");
    empty_.set_vexpand(true);
    append(empty_);
    focusSummary_.add_css_class("dim-label");
    focusSummary_.set_margin(16);
    append(focusSummary_);
    characters_.set_wrap(true);
    characters_.set_margin(16);
    characters_.add_css_class("title-2");
    append(characters_);

    connections_.push_back(store_.signalState().connect([this] { rebuild(); }));
    connections_.push_back(session_.changed().connect([this](VuveZirEditorSession::Field) { sync(); }));
    // The Edit menu follows the glyph history while the workspace is on screen.
    signal_map().connect([this] { controller_.appear(); });
    signal_unmap().connect([this] { controller_.disappear(); });
    rebuild();
}

VuveZirView::~VuveZirView() {
    for (auto& connection : connections_) connection.disconnect();
}

void VuveZirView::rebuild() {
    updating_ = true;
    while (Gtk::Widget* child = projects_.get_first_child()) projects_.remove(*child);
    ids_.clear();
    const auto& state = store_.state();
    for (const VuveZirProject& project : state.projects) {
        auto* name = Gtk::make_managed<Gtk::Label>(project.name);
        name->set_halign(Gtk::Align::START);
        name->set_margin(6);
        projects_.append(*name);
        ids_.push_back(project.id);
        if (state.selectedProject == project.id)
            projects_.select_row(*projects_.get_row_at_index(int(ids_.size()) - 1));
    }
    updating_ = false;
    sync();
}

void VuveZirView::sync() {
    const auto selected = store_.selectedProject();
    title_.set_text(selected ? selected->name : std::string("Dizivadevu Vodazi"));
    const bool focus = session_.focusEditor();
    scroller_.set_visible(!ids_.empty() && !focus);
    empty_.set_visible(ids_.empty());
    std::string characters;
    if (selected) {
        for (const std::string& character : selected->characters) characters += character + " ";
    }
    characters_.set_text(characters);
    characters_.set_visible(focus && session_.showCharacters() && !characters.empty());
    // In focus mode only the selected project is shown.
    if (selected) {
        const std::size_t count = selected->characters.size();
        focusSummary_.set_text(selected->name + " \u00B7 " + std::to_string(count) +
                               (count == 1 ? " character" : " characters"));
    }
    focusSummary_.set_visible(focus && selected.has_value());
}

}  // namespace glyphmere
