/*
 * Shows the board's sections as a canvas strip with remove buttons laid over its trailing edge, an
 * add menu above it and a help text below. The buttons, menu and help are built once in the
 * constructor, and user actions go straight to the model. Only the strip is laid out again:
 * WidthWatch reports a new width, an idle turn passes it to layOut(), and that plans the rows and
 * hands them to the canvas view. A switch between light and dark takes the same last step.
 */
#include "spaces/views/StudioSectionListView.hpp"

#include <cmath>

#include "spaces/canvas/CanvasPreview.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioSectionList.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"

namespace glyphmere {
namespace {

namespace List = StudioSectionList;

// Reports its width after each allocation that changed it.
class WidthWatch : public Gtk::Box {
public:
    sigc::signal<void(int)> changed;

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override {
        Gtk::Box::size_allocate_vfunc(width, height, baseline);
        // A change of height alone is not reported, so a strip that grows taller after a layout
        // does not start another one.
        if (width != width_) {
            width_ = width;
            changed.emit(width);
        }
    }

private:
    // No allocation has this width, so the first one is always reported.
    int width_ = -1;
};

}  // namespace

StudioSectionListView::StudioSectionListView(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8),
      editor_(editor),
      header_(Gtk::Orientation::HORIZONTAL, 6),
      removeColumn_(Gtk::Orientation::VERTICAL, 0) {
    StudioInspectorStyle::install();
    set_name("spaces-section-list");

    header_.append(*StudioInspectorStyle::caption(List::heading, true, true));
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    header_.append(*spacer);
    add_.set_child(*StudioInspectorStyle::symbol("plus", 14));
    add_.set_tooltip_text(List::addLabel);
    NestAccessible::setLabel(add_, List::addLabel);
    nestIconMenu(add_);
    auto* popover = Gtk::make_managed<Gtk::Popover>();
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    // An edit rebuilds this list on the next idle turn, after the handler has returned.
    auto later = [popover](std::function<void()> action) {
        // The action is copied because the click comes long after this constructor has returned.
        return [popover, action] {
            popover->popdown();
            action();
        };
    };
    // The handlers hold the model instead of this view, so an action needs nothing from a list
    // that its own edit will replace.
    TypeBoardEditorModel* model = &editor;
    for (TypeRole role : allTypeRoles) {
        auto* item = Gtk::make_managed<Gtk::Button>(rawName(role));
        item->set_has_frame(false);
        // A button made from a string holds a label, which is moved to the start to line the items
        // up.
        if (auto* text = dynamic_cast<Gtk::Label*>(item->get_child())) text->set_xalign(0);
        item->signal_clicked().connect(later([model, role] { List::add(*model, role); }));
        items->append(*item);
        items_.emplace_back(role, item);
    }
    // Where the direction has nothing to restore, restore_ keeps its initial value and the menu
    // ends with the roles.
    if (List::canRestore(editor.direction())) {
        items->append(*Gtk::make_managed<Gtk::Separator>());
        restore_ = Gtk::make_managed<Gtk::Button>(List::restoreTitle);
        restore_->set_has_frame(false);
        if (auto* text = dynamic_cast<Gtk::Label*>(restore_->get_child())) text->set_xalign(0);
        restore_->signal_clicked().connect(later([model] { List::restore(*model); }));
        items->append(*restore_);
    }
    popover->set_child(*items);
    add_.set_popover(*popover);
    header_.append(add_);
    append(header_);

    // The strip: the canvas view under a column of remove buttons at the trailing end of each
    // row. It lets the list narrow: the rows are laid out again for the width it gets.
    auto* watch = Gtk::make_managed<WidthWatch>();
    watch->set_hexpand(true);
    strip_ = Gtk::make_managed<CanvasNativeView>();
    strip_->set_name("spaces-section-strip");
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    // EXTERNAL shows no scroll bar and does not force the strip's width on the list, so it can
    // shrink below the last plan. NEVER makes the height follow the rows.
    scroller->set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    scroller->set_propagate_natural_height(true);
    scroller->set_child(*strip_);
    scroller->set_hexpand(true);
    // The scroller wraps a child that cannot scroll itself in a viewport, which would otherwise
    // shift the strip to reveal a focused child.
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(scroller->get_child()))
        viewport->set_scroll_to_focus(false);
    overlay_.set_child(*scroller);
    removeColumn_.set_halign(Gtk::Align::END);
    removeColumn_.set_valign(Gtk::Align::START);
    // The column starts at the top, has no spacing and gives each button the height of a row, so
    // the third one begins two row heights down, level with the third row. A gap or another order
    // would put buttons beside the wrong sections.
    for (const CanvasSection& section : List::sections(editor)) {
        auto* remove = Gtk::make_managed<Gtk::Button>();
        remove->set_child(*StudioInspectorStyle::symbol("minus", 12));
        remove->set_has_frame(false);
        remove->set_size_request(28, static_cast<int>(List::rowHeight));
        remove->set_tooltip_text(List::removeLabel(section));
        NestAccessible::setLabel(*remove, List::removeLabel(section));
        // Copied for the handler, as the section is only a reference into a list that ends with
        // the loop.
        const std::string id = section.id;
        remove->signal_clicked().connect([model, id] { List::remove(*model, id); });
        removeColumn_.append(*remove);
        removes_.emplace_back(section.id, remove);
    }
    overlay_.add_overlay(removeColumn_);
    watch->append(overlay_);
    overlay_.set_hexpand(true);
    widthWatch_ = watch->changed.connect([this](int width) {
        // A newer width replaces one still waiting: 300 and then 280 before the idle turn lays out
        // only 280.
        relayout_.disconnect();
        // Not inside the allocation that reported it.
        relayout_ = Glib::signal_idle().connect([this, width] {
            layOut(width);
            return false;
        });
    });
    append(*watch);

    help_.set_text(List::helpText(editor.direction()));
    help_.add_css_class("studio-caption2");
    help_.add_css_class("dim-label");
    help_.set_wrap(true);
    help_.set_xalign(0);
    append(help_);
    // The titles are drawn in the label colour of the light or dark look in force.
    if (auto settings = Gtk::Settings::get_default())
        appearance_ = settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(
            [this] { layOut(laidOutWidth_); });
    // A first plan before any width is known, so the strip has content to measure. The first
    // allocation corrects it if its width is not 240.
    layOut(240);
}

// These handlers capture this. The settings object is shared by the whole application and outlives
// the list, so a look changed later would otherwise call into a destroyed view.
StudioSectionListView::~StudioSectionListView() {
    relayout_.disconnect();
    widthWatch_.disconnect();
    appearance_.disconnect();
}

// Counts as light when there are no settings, as without a display.
bool StudioSectionListView::dark() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

void StudioSectionListView::layOut(int width) {
    // Skips a plan that would repeat the last one. A changed look passes with the same width, but
    // a change in the model alone does not: that needs a new list.
    if (width <= 0 || (width == laidOutWidth_ && dark() == laidOutDark_)) return;
    laidOutWidth_ = width;
    laidOutDark_ = dark();
    CanvasPreview preview;
    preview.plan = List::strip(editor_, width, laidOutDark_);
    // The plan is made for this very width, so it is drawn unscaled.
    preview.zoom = 1;
    preview.directionID = editor_.direction().id;
    preview.selectedSection = editor_.selectedSection();
    TypeBoardEditorModel* model = &editor_;
    preview.onSelect = [model](const std::string& id) { List::select(*model, id); };
    // A click on a row's title is a click on the row: the rows' texts are no text objects.
    preview.onTextSelect = [model](const CanvasElement& element) { List::select(*model, element.sectionID); };
    preview.onMove = [model](const std::string& moved, const std::string& target, bool before) {
        model->moveSection(moved, target, before);
    };
    strip_->update(std::move(preview));
}

// Returns nullptr for a role that has no item in the menu.
Gtk::Button* StudioSectionListView::addItem(TypeRole role) const {
    for (const auto& [itemRole, button] : items_)
        if (itemRole == role) return button;
    return nullptr;
}

// Knows the sections present when the list was built; another id gives nullptr.
Gtk::Button* StudioSectionListView::removeButton(const std::string& sectionID) const {
    for (const auto& [id, button] : removes_)
        if (id == sectionID) return button;
    return nullptr;
}

}  // namespace glyphmere
