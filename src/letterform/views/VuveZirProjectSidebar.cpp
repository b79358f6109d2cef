/*
 * Builds the project list and keeps it in step with the store. A state signal leads to sync, which
 * updates sensitivity and the footer at once but leaves the rows and the deleted list to one idle
 * callback. The rows are compared through a text key and stay as they are when nothing they show
 * has changed. Clicks go to the store or the workspace root and change no widget list here; the
 * result comes back through the state signal.
 */
#include "letterform/views/VuveZirProjectSidebar.hpp"

#include <algorithm>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/workspace/VuveZirWorkspaceLayout.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

// The labels are members of the sidebar, so they are only styled here; size is a CSS class name.
// halign places the label at the start of its box, while xalign keeps the text at the start when
// the label is given more width than it needs.
Gtk::Label* captionLabel(Gtk::Label& label, const std::string& text, const char* size) {
    label.set_text(text);
    label.set_halign(Gtk::Align::START);
    label.set_xalign(0);
    label.add_css_class(size);
    label.add_css_class("dim-label");
    return &label;
}

}  // namespace

VuveZirProjectSidebar::VuveZirProjectSidebar(VuveZirWorkspaceRoot& root,
                                             std::function<std::size_t()> familyCount)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      root_(root),
      familyCount_(std::move(familyCount)),
      titleRow_(Gtk::Orientation::HORIZONTAL, 6),
      list_(Gtk::Orientation::VERTICAL, 4),
      deletedList_(Gtk::Orientation::VERTICAL, 2) {
    set_name("vuve-zir-project-sidebar");
    set_margin_start(12);
    set_margin_end(12);
    set_vexpand(true);

    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    captionLabel(title_, "Letterform projects", "caption-heading");
    captionLabel(subtitle_, "Draw and test letterforms", "caption");
    titles->append(title_);
    titles->append(subtitle_);
    titles->set_hexpand(true);
    titleRow_.append(*titles);
    add_.set_icon_name("list-add-symbolic");
    add_.set_has_frame(false);
    add_.set_valign(Gtk::Align::CENTER);
    add_.set_tooltip_text("New Dizivadevu Vodazi project");
    NestAccessible::setLabel(add_, "New Dizivadevu Vodazi project");
    add_.set_name("vuve-zir-new-project");
    add_.signal_clicked().connect([this] { root_.store().addProject(""); });
    titleRow_.append(add_);
    append(titleRow_);

    examples_.set_label("Try handwriting & bubble examples\u2026");
    examples_.add_css_class("caption");
    examples_.set_halign(Gtk::Align::START);
    examples_.set_name("vuve-zir-examples");
    examples_.signal_clicked().connect([this] { root_.setPresented(VuveZirPresentation::examples, true); });
    append(examples_);

    // There is no sideways scrolling: a long project name is cut with an ellipsis in its row, and
    // only the height of the list can scroll.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_child(list_);
    scroller_.set_vexpand(true);
    scroller_.set_propagate_natural_height(true);
    list_.set_name("vuve-zir-project-list");
    append(scroller_);

    deleted_.set_has_frame(false);
    deleted_.set_halign(Gtk::Align::START);
    deleted_.set_name("vuve-zir-deleted-projects");
    deletedPopover_.set_child(deletedList_);
    deleted_.set_popover(deletedPopover_);
    append(deleted_);

    // Takes up spare height so that the footer stays at the bottom of the sidebar.
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_vexpand(true);
    append(*spacer);
    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    footer->set_margin_bottom(12);
    captionLabel(footer_, "Experiments stay separate from your font files.", "caption");
    captionLabel(families_, "", "caption");
    families_.set_opacity(0.7);
    footer_.set_wrap(true);
    families_.set_wrap(true);
    footer->append(footer_);
    footer->append(families_);
    append(*footer);

    // The first sync queues an idle rebuild. It is cancelled and the lists are filled directly, so
    // the sidebar is complete when the constructor returns. The pending flag must be cleared by
    // hand, since the cancelled callback would have done that; left set, it would stop later syncs
    // from queueing a rebuild.
    connections_.push_back(root_.store().signalState().connect([this] { sync(); }));
    sync();
    rebuild_.disconnect();
    rebuildPending_ = false;
    rebuildRows();
    rebuildDeleted();
}

// The store's signal and the idle callback both hold this object, so they are cut first. The row
// menus were attached with set_parent, and GTK needs such popovers detached before the row they
// hang on is destroyed.
VuveZirProjectSidebar::~VuveZirProjectSidebar() {
    for (auto& connection : connections_) connection.disconnect();
    rebuild_.disconnect();
    for (auto& menu : rowMenus_) menu->unparent();
}

void VuveZirProjectSidebar::sync() {
    VuveZirStore& store = root_.store();
    const bool blocked = store.readBlocked();
    add_.set_sensitive(!blocked);
    // The entry is shown only when a factory for the examples sheet has been registered, as it
    // would have nothing to open otherwise.
    examples_.set_visible(static_cast<bool>(VuveZirSheetFactories::shared().examples));
    examples_.set_sensitive(!blocked);
    // Rebuilt after the signal that asked for it: a row's own click may have started it.
    if (!rebuildPending_) {
        // Further syncs before the main loop is idle find the flag set and add nothing, so three
        // state signals in a row cause one rebuild.
        rebuildPending_ = true;
        rebuild_ = Glib::signal_idle().connect([this] {
            rebuildPending_ = false;
            rebuildRows();
            rebuildDeleted();
            return false;
        });
    }
    // The family count is asked for at each sync and counts as 0 without a callback.
    families_.set_text(VuveZirWorkspaceLayout::familiesText(familyCount_ ? familyCount_() : 0));
}

void VuveZirProjectSidebar::rebuildRows() {
    VuveZirStore& store = root_.store();
    const auto selected = store.selectedProject();
    // Rows are rebuilt only when what they show changed.
    std::string shown = std::string(store.readBlocked() ? "1" : "0") + (selected ? selected->id : "");
    // The key starts with the read-blocked flag and the selected ID, then has a line per project
    // with its ID, name and count text. With project "a" selected and reading not blocked it
    // begins "0a". Anything new that a row shows must be added here, or a change to it will not
    // rebuild the rows.
    for (const VuveZirProject& project : store.state().projects)
        shown += "\n" + project.id + "\t" + project.name + "\t" +
                 VuveZirWorkspaceLayout::sidebarCountText(project);
    if (shown == shownRows_) return;
    shownRows_ = shown;
    // The menus are detached while their rows still exist. The rows are managed widgets that go
    // away once removed from the list, so the plain pointers in rows_ are dropped along with them.
    for (auto& menu : rowMenus_) menu->unparent();
    rowMenus_.clear();
    while (Gtk::Widget* child = list_.get_first_child()) list_.remove(*child);
    rows_.clear();
    rowIDs_.clear();
    for (const VuveZirProject& project : store.state().projects) {
        const bool isSelected = selected && selected->id == project.id;
        auto* row = Gtk::make_managed<Gtk::Button>();
        row->set_has_frame(false);
        row->add_css_class("vuve-zir-project-row");
        if (isSelected) row->add_css_class("vuve-zir-project-selected");
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        content->set_margin_start(8);
        content->set_margin_end(8);
        content->set_margin_top(9);
        content->set_margin_bottom(9);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(project.completedCount() > 0 ? "document-edit-symbolic"
                                                              : "input-tablet-symbolic");
        if (!isSelected) icon->add_css_class("dim-label");
        content->append(*icon);
        auto* lines = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        auto* name = Gtk::make_managed<Gtk::Label>(project.name);
        name->set_halign(Gtk::Align::START);
        name->set_ellipsize(Pango::EllipsizeMode::END);
        name->set_single_line_mode(true);
        auto* count = Gtk::make_managed<Gtk::Label>(VuveZirWorkspaceLayout::sidebarCountText(project));
        count->set_halign(Gtk::Align::START);
        count->add_css_class("caption");
        count->add_css_class("dim-label");
        lines->append(*name);
        lines->append(*count);
        lines->set_hexpand(true);
        content->append(*lines);
        row->set_child(*content);
        NestAccessible::labelledBy(*row, *name);
        gtk_accessible_update_state(GTK_ACCESSIBLE(row->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, isSelected,
                                    -1);
        // The handler keeps a copy of the ID, since the loop's project reference may not outlive a
        // change of the store's state.
        const std::string id = project.id;
        row->signal_clicked().connect([this, id] { root_.store().selectProject(id); });

        // The row's menu: "Delete project…", on a secondary click.
        auto menu = std::make_unique<Gtk::Popover>();
        auto* remove = Gtk::make_managed<Gtk::Button>("Delete project\u2026");
        remove->set_has_frame(false);
        remove->add_css_class("destructive-action");
        remove->set_sensitive(!store.readBlocked());
        // Taken before the row is added, so the first row gets 0. The same index must fit rows_,
        // rowIDs_ and rowMenus_, which is why each of them gains one entry per pass.
        const std::size_t index = rows_.size();
        remove->signal_clicked().connect([this, index] { requestDelete(index); });
        menu->set_child(*remove);
        menu->set_parent(*row);
        auto click = Gtk::GestureClick::create();
        click->set_button(GDK_BUTTON_SECONDARY);
        // The gesture holds a plain pointer; the popover is owned by rowMenus_ and is released
        // only when its row is removed too.
        Gtk::Popover* raw = menu.get();
        click->signal_pressed().connect([raw](int, double, double) { raw->popup(); });
        row->add_controller(click);
        rowMenus_.push_back(std::move(menu));

        list_.append(*row);
        rows_.push_back(row);
        rowIDs_.push_back(id);
    }
}

// Turns a row index into an ID and looks that up in the store's current state, because the rows
// may lag behind it until the idle rebuild. An index out of range, blocked reading or a project
// that is already gone ends without a request.
void VuveZirProjectSidebar::requestDelete(std::size_t row) {
    if (row >= rowIDs_.size() || root_.store().readBlocked()) return;
    if (row < rowMenus_.size()) rowMenus_[row]->popdown();
    for (const VuveZirProject& project : root_.store().state().projects) {
        if (project.id == rowIDs_[row]) {
            root_.requestDelete(project);
            return;
        }
    }
}

// Runs without the comparison that the rows have: the entries are made anew each time. With no
// deleted projects the button is hidden and the list stays empty.
void VuveZirProjectSidebar::rebuildDeleted() {
    VuveZirStore& store = root_.store();
    const auto& deleted = store.state().deletedProjects;
    while (Gtk::Widget* child = deletedList_.get_first_child()) deletedList_.remove(*child);
    restores_.clear();
    const bool any = deleted && !deleted->empty();
    deleted_.set_visible(any);
    if (!any) return;
    auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("user-trash-symbolic");
    label->append(*icon);
    label->append(
        *Gtk::make_managed<Gtk::Label>(VuveZirWorkspaceLayout::deletedProjectsTitle(deleted->size())));
    deleted_.set_child(*label);
    deleted_.set_sensitive(!store.readBlocked());
    // Walks the stored list backwards, so A, B, C is offered as C, B, A.
    for (auto project = deleted->rbegin(); project != deleted->rend(); ++project) {
        auto* entry = Gtk::make_managed<Gtk::Button>(VuveZirWorkspaceLayout::restoreTitle(project->name));
        entry->set_has_frame(false);
        const std::string id = project->id;
        entry->signal_clicked().connect([this, id] {
            // The popover closes before the store changes. The clicked entry outlives its own
            // handler because the list is rebuilt later, when idle.
            deletedPopover_.popdown();
            root_.store().restoreProject(id);
        });
        deletedList_.append(*entry);
        restores_.push_back(entry);
    }
}

}  // namespace glyphmere
