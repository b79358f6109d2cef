/*
 * Shows the typography summary of the chosen canvases and starts its exports. The popover keeps no
 * choice of its own: checkboxes and detail buttons write to the editor, and update() reads
 * everything back from it, with updating_ set so that the widgets it changes do not write again.
 * Export entries are joined by name, from the table in exportEntries() through the "summary"
 * action group to the menu built in rebuildExportMenu(). Work that must wait until the popover has
 * closed is posted to idle and holds a weak reference to alive_.
 */
#include "spaces/views/TypographySummaryPopover.hpp"

#include "spaces/editor/StudioBoardExports.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

namespace Texts = StudioBoardExportTexts;

constexpr const char* typographySummaryPopoverStyleSheet = R"css(
.typography-summary-text { background-color: alpha(@theme_fg_color, 0.04); border-radius: 8px; }
.typography-summary-text label { font-family: monospace; font-size: smaller; }
)css";

// In pixels, with the column's margins included.
constexpr int popoverWidth = 540;

Gtk::Label* typographySummaryPopoverCaption(const std::string& text) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_xalign(0);
    return label;
}

// The action is the bare name, without the "summary." prefix that menu items use. The function
// gets the editor when it runs, so the table holds no state of a popover.
struct ExportEntry {
    const char* action;
    std::function<void(TypeBoardEditorModel&)> run;
};

// Built at the first call and shared by all popovers. The names must match those in
// rebuildExportMenu(): an entry without an action of the same name would show as insensitive.
const std::vector<ExportEntry>& exportEntries() {
    static const std::vector<ExportEntry> entries = {
        {"plain-text", [](TypeBoardEditorModel& e) { StudioBoardExports::exportFontSummary(e, false); }},
        {"markdown", [](TypeBoardEditorModel& e) { StudioBoardExports::exportFontSummary(e, true); }},
        {"type-system-pdf", [](TypeBoardEditorModel& e) { StudioBoardExports::exportTypeSystemPDF(e); }},
        {"illustrator",
         [](TypeBoardEditorModel& e) {
             StudioBoardExports::exportAdobeTypeSystem(e, AdobeTypeSystemTarget::illustrator);
         }},
        {"indesign",
         [](TypeBoardEditorModel& e) {
             StudioBoardExports::exportAdobeTypeSystem(e, AdobeTypeSystemTarget::indesign);
         }},
    };
    return entries;
}

}  // namespace

// Builds the widgets from top to bottom, then the export actions, and fills in the contents with
// update() at the end.
TypographySummaryPopover::TypographySummaryPopover(TypeBoardEditorModel& editor)
    : editor_(editor), column_(Gtk::Orientation::VERTICAL, 14), copy_("Copy"), webCost_("Web cost\u2026") {
    static bool installed = false;
    installStyleSheet(installed, typographySummaryPopoverStyleSheet);
    set_name("spaces-typography-summary");
    set_autohide(true);
    set_has_arrow(true);
    column_.set_margin(18);
    // The margin of 18 on both sides takes 36 from the 540, leaving 504 for the column.
    column_.set_size_request(popoverWidth - 36, -1);

    // The header: title and counts, "Done".
    auto* headerRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    auto* title = Gtk::make_managed<Gtk::Label>(Texts::summaryTitle);
    title->add_css_class("heading");
    title->set_xalign(0);
    titles->append(*title);
    header_.add_css_class("caption");
    header_.add_css_class("dim-label");
    header_.set_xalign(0);
    titles->append(header_);
    titles->set_hexpand(true);
    headerRow->append(*titles);
    done_.set_label("Done");
    done_.set_valign(Gtk::Align::START);
    done_.signal_clicked().connect([this] { popdown(); });
    headerRow->append(done_);
    column_.append(*headerRow);

    // The canvases to include.
    auto* choice = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
    choice->append(*typographySummaryPopoverCaption(Texts::canvasesToInclude));
    // As many lines of boxes as the canvases take, the popover's width wide: a line wider than
    // the popover was cut at its edge, and no plain mouse wheel scrolls sideways.
    boxRow_.set_selection_mode(Gtk::SelectionMode::NONE);
    boxRow_.set_column_spacing(14);
    boxRow_.set_row_spacing(4);
    // A FlowBox stops at seven children per line by default; the higher limit lets the width
    // decide where a line ends.
    boxRow_.set_max_children_per_line(24);
    // Sideways there is no scrollbar. Downwards the list grows with its lines up to 132 pixels and
    // scrolls beyond that.
    boxScroller_.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::AUTOMATIC);
    boxScroller_.set_max_content_height(132);
    boxScroller_.set_propagate_natural_height(true);
    boxScroller_.set_child(boxRow_);
    choice->append(boxScroller_);
    column_.append(*choice);

    // The detail level as a segmented control.
    auto* detail = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    detail->add_css_class("linked");
    detail->set_halign(Gtk::Align::START);
    // Gives the group of buttons a name for assistive technology. The C function takes a variable
    // list of properties, which -1 ends.
    gtk_accessible_update_property(GTK_ACCESSIBLE(detail->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Detail",
                                   -1);
    Gtk::ToggleButton* group = nullptr;
    for (TypographySummaryDetail level : allTypographySummaryDetails) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>(rawName(level));
        // Joining each button to the one before chains them all into one group, in which only one
        // can be active.
        if (group) button->set_group(*group);
        group = button;
        button->signal_toggled().connect([this, button, level] {
            // Choosing a level emits toggled twice, for the button that goes off and for the one
            // that comes on; only the latter may write. Changes made by update() and a level the
            // editor already has are ignored too.
            if (updating_ || !button->get_active() || editor_.fontSummaryDetail == level) return;
            editor_.fontSummaryDetail = level;
            // Only the editor is told here; unlike the canvas checkboxes, this handler does not
            // call update() itself.
            editor_.viewStateChanged();
        });
        detail->append(*button);
        // Stored in the order of allTypographySummaryDetails; update() relies on both having the
        // same index.
        details_.push_back(button);
    }
    column_.append(*detail);

    // The summary text.
    text_.set_selectable(true);
    text_.set_xalign(0);
    text_.set_yalign(0);
    // Long lines keep their shape and scroll sideways instead.
    text_.set_wrap(false);
    text_.set_hexpand(true);
    text_.set_margin(12);
    // The text can be selected but does not take the keyboard focus.
    text_.set_focusable(false);
    textScroller_.add_css_class("typography-summary-text");
    textScroller_.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::AUTOMATIC);
    textScroller_.set_min_content_height(180);
    textScroller_.set_max_content_height(320);
    textScroller_.set_propagate_natural_height(true);
    textScroller_.set_child(text_);
    column_.append(textScroller_);

    // The actions.
    auto* actionsRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    copy_.signal_clicked().connect([this] {
        const std::string text = StudioBoardExports::copySummary(editor_);
        get_clipboard()->set_text(text);
    });
    actionsRow->append(copy_);
    webCost_.signal_clicked().connect([this] {
        popdown();
        // The audit sheet opens on the next turn, after the popover closed.
        Glib::signal_idle().connect_once([this, alive = std::weak_ptr<bool>(alive_)] {
            // The popover owns the only strong reference, so lock() fails once it is gone and the
            // bare this pointer is not touched.
            if (!alive.lock()) return;
            editor_.showWebFontAudit = true;
            editor_.viewStateChanged();
        });
    });
    actionsRow->append(webCost_);
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    actionsRow->append(*space);
    // These names belong to the "board" group, which is not inserted here; GTK looks for it in the
    // widgets above the popover.
    auto collectionMenu = Gio::Menu::create();
    collectionMenu->append(TypeBoardMenuTexts::fromCanvas, "board.create-collection::canvas");
    collectionMenu->append(TypeBoardMenuTexts::fromTypeboard, "board.create-collection::typeboard");
    collectionMenu->append(TypeBoardMenuTexts::fromProject, "board.create-collection::project");
    auto* collectionLabel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* collectionIcon = Gtk::make_managed<Gtk::Image>();
    collectionIcon->set_from_icon_name(StudioSymbolIcons::iconName("folder.badge.plus"));
    collectionLabel->append(*collectionIcon);
    collectionLabel->append(*Gtk::make_managed<Gtk::Label>("Collection"));
    collection_.set_child(*collectionLabel);
    collection_.set_menu_model(collectionMenu);
    actionsRow->append(collection_);
    export_.set_label("Export selected canvases");
    actionsRow->append(export_);
    column_.append(*actionsRow);

    auto* note = typographySummaryPopoverCaption(Texts::summaryNote);
    note->set_wrap(true);
    note->set_max_width_chars(60);
    column_.append(*note);

    actions_ = Gio::SimpleActionGroup::create();
    // One action per table entry. The function is copied into the handler, and again into the idle
    // step, so each can run on its own.
    for (const ExportEntry& entry : exportEntries()) {
        auto run = entry.run;
        // The export runs after the menu closed, outside the menu's own handlers; the summary
        // closes first, so that its save panel is not opened under it.
        actions_->add_action(entry.action, [this, run, alive = std::weak_ptr<bool>(alive_)] {
            popdown();
            Glib::signal_idle().connect_once([this, run, alive] {
                if (alive.lock()) run(editor_);
            });
        });
    }
    // With this prefix the action "plain-text" answers to the menu item "summary.plain-text".
    insert_action_group("summary", actions_);

    set_child(column_);
    // Needs the detail buttons to be in place, and creates the checkboxes and the first export
    // menu.
    update();
}

TypographySummaryPopover::~TypographySummaryPopover() {
    *alive_ = false;
}

// An index past the last level gives nullptr.
Gtk::ToggleButton* TypographySummaryPopover::detailButton(std::size_t index) const {
    return index < details_.size() ? details_[index] : nullptr;
}

// Takes the bare name, such as "markdown". True means that the action was started: the popover
// closes at once, but the export itself runs on a later turn.
bool TypographySummaryPopover::activateExport(const std::string& action) {
    Glib::RefPtr<Gio::Action> found = actions_->lookup_action(action);
    if (!found || !found->get_enabled()) return false;
    found->activate();
    return true;
}

// Replaces the checkboxes only when the board's canvases changed in number, order, id or name. A
// checkbox's own handler calls update() and so gets here while it is still being emitted; with the
// canvases unchanged, that checkbox stays in place.
void TypographySummaryPopover::rebuildCanvasBoxes() {
    const TypeBoard& board = editor_.board();
    // Comparing the sizes first is what lets the loop index both lists with i.
    bool same = boxes_.size() == board.directions.size();
    for (std::size_t i = 0; same && i < boxes_.size(); ++i)
        same = boxes_[i].first == board.directions[i].id &&
               boxes_[i].second->get_label() == Glib::ustring(board.canvasName(board.directions[i]));
    if (same) return;
    while (Gtk::Widget* child = boxRow_.get_first_child()) boxRow_.remove(*child);
    // These pointers belong to the widgets just removed, so they must go before new ones are
    // added.
    boxes_.clear();
    for (const TypeDirection& canvas : board.directions) {
        auto* box = Gtk::make_managed<Gtk::CheckButton>(board.canvasName(canvas));
        // The handler keeps its own copy of the id and does not refer to the board's canvas.
        const std::string id = canvas.id;
        box->signal_toggled().connect([this, box, id] {
            if (updating_) return;
            StudioBoardExports::setSummaryCanvas(editor_, id, box->get_active());
            // Sets the boxes, counts, text and menu from what the editor now holds, whatever
            // became of the request.
            update();
        });
        boxRow_.append(*box);
        boxes_.emplace_back(id, box);
    }
}

// The entry texts depend on nothing but the number of selected canvases, so the same number keeps
// the menu. The model is tested as well because exportCount_ starts at 0: without that, a first
// count of 0 would leave the button without a menu.
void TypographySummaryPopover::rebuildExportMenu() {
    const std::size_t n = StudioBoardExports::selectedSummaryDirections(editor_).size();
    if (exportModel_ && n == exportCount_) return;
    exportCount_ = n;
    exportModel_ = Gio::Menu::create();
    auto texts = Gio::Menu::create();
    texts->append(Texts::plainTextEntry(n), "summary.plain-text");
    texts->append(Texts::markdownEntry(n), "summary.markdown");
    exportModel_->append_section(texts);
    auto pdf = Gio::Menu::create();
    pdf->append(Texts::typeSystemEntry(n), "summary.type-system-pdf");
    exportModel_->append_section(pdf);
    auto adobe = Gio::Menu::create();
    adobe->append(Texts::adobeEntry(AdobeTypeSystemTarget::illustrator, n), "summary.illustrator");
    adobe->append(Texts::adobeEntry(AdobeTypeSystemTarget::indesign, n), "summary.indesign");
    exportModel_->append_section(adobe);
    // Each new count gets a new model, so the button has to be pointed at it.
    export_.set_menu_model(exportModel_);
}

void TypographySummaryPopover::update() {
    // set_active() emits toggled at once, within this call. The flag stops the handlers of the
    // checkboxes and detail buttons from writing the drawn state back to the editor.
    updating_ = true;
    // Comes first, since the loop below sets the boxes that this may have replaced.
    rebuildCanvasBoxes();
    for (auto& [id, box] : boxes_) {
        box->set_active(editor_.summaryCanvasIDs.contains(id));
        // A locked canvas still shows its tick but cannot be changed.
        box->set_sensitive(!StudioBoardExports::summaryCanvasLocked(editor_, id));
    }
    for (std::size_t i = 0; i < details_.size(); ++i)
        details_[i]->set_active(allTypographySummaryDetails[i] == editor_.fontSummaryDetail);
    header_.set_text(StudioBoardExports::summaryHeader(editor_));
    const std::string text = StudioBoardExports::fontSummary(editor_).text(editor_.fontSummaryDetail, false);
    // An unchanged text is not set again, so a redraw does not disturb what the user has selected
    // in it.
    if (text_.get_text() != Glib::ustring(text)) text_.set_text(text);
    rebuildExportMenu();
    updating_ = false;
}

}  // namespace glyphmere
