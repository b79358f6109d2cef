/*
 * Lays out the typeboard row once and afterwards redraws only what changed. The constructor
 * appends the children from left to right and ends with update(), which takes a fresh
 * TypeBoardMenus from the editor, compares it with the one kept in menus_ and rebuilds a menu only
 * when texts or states it shows differ. Menu items carry action names in the "board" group, so
 * choosing one does not come back through this class. Width is handled apart from that: allocation
 * compares the room given with fullWidth() and posts setCompact() to an idle turn.
 */
#include "spaces/views/TypeBoardRow.hpp"

#include <algorithm>

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestEditableName.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

constexpr const char* typeBoardRowStyleSheet = R"css(
.studio-typeboard-row menubutton > button { padding: 2px 8px; min-height: 24px; }
.studio-typeboard-row .studio-typeboard-name label { font-weight: 600; }
)css";

// The wide and compact values of these three functions are applied by setCompact(); fullWidth()
// measures with the wide ones whatever form the row is in.
constexpr int spacing(bool compact) {
    return compact ? 8 : 14;
}
constexpr int nameWidth(bool compact) {
    return compact ? 90 : 110;
}
constexpr int spacerWidth(bool compact) {
    return compact ? 4 : 12;
}

// The -1 asks for the width without a height limit. Minimum and baselines are measured too but
// dropped.
int naturalWidth(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0, ignored = 0;
    widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
    return natural;
}

// A menu item that shows its text and does nothing.
Glib::RefPtr<Gio::MenuItem> inactiveLine(const std::string& text) {
    // GTK draws an item insensitive while its action is absent or disabled, which is what makes
    // this a plain line of text.
    return Gio::MenuItem::create(text, "board.inactive");
}

}  // namespace

// The row starts in its wide form, matching compact_ being false. The name label and the menu
// models have to exist before the closing update(), which uses them all.
TypeBoardRow::TypeBoardRow(TypeBoardEditorModel& editor, std::function<bool(const std::string&)> rename)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, spacing(false)),
      editor_(editor),
      projectSlot_(Gtk::Orientation::HORIZONTAL, 0),
      spacer_(Gtk::Orientation::HORIZONTAL, 0),
      toolbarSlot_(Gtk::Orientation::HORIZONTAL, 0) {
    static bool installed = false;
    installStyleSheet(installed, typeBoardRowStyleSheet);
    add_css_class("studio-typeboard-row");
    set_name("spaces-typeboard-row");
    set_size_request(-1, 40);
    set_margin_end(20);
    set_margin_top(14);
    set_margin_bottom(14);
    set_valign(Gtk::Align::CENTER);

    projectSlot_.set_valign(Gtk::Align::CENTER);
    append(projectSlot_);
    slash_.set_text("/");
    slash_.add_css_class("dim-label");
    append(slash_);
    // The handler answers nullopt when the name was stored. A missing rename function counts as a
    // refusal, the same as one that returns false.
    name_ = Gtk::make_managed<NestEditableName>(
        editor_.board().name, true, [] {},
        [rename = std::move(rename)](const std::string& name) -> std::optional<std::string> {
            // A refused save keeps the label in editing with the general sentence.
            if (rename && rename(name)) return std::nullopt;
            return std::string();
        });
    name_->add_css_class("studio-typeboard-name");
    name_->label().set_lines(1);
    name_->label().set_wrap(false);
    name_->set_hexpand(true);
    name_->set_halign(Gtk::Align::FILL);
    name_->set_valign(Gtk::Align::CENTER);
    name_->set_size_request(nameWidth(false), -1);
    append(*name_);
    spacer_.set_size_request(spacerWidth(false), -1);
    append(spacer_);

    // Holds references, so that the loop below sets up the member buttons and stores each new
    // model in its member.
    struct Menu {
        Gtk::MenuButton& button;
        Glib::RefPtr<Gio::Menu>& model;
        const char* title;
        const char* help;
    };
    // The order of the entries is the order of the buttons in the row. Export has no help text, so
    // its null pointer skips the tooltip.
    for (const Menu& menu :
         {Menu{insert_, insertModel_, TypeBoardMenuTexts::insert, TypeBoardMenuTexts::insertHelp},
          Menu{export_, exportModel_, TypeBoardMenuTexts::exportMenu, nullptr},
          Menu{board_, boardModel_, TypeBoardMenuTexts::board, TypeBoardMenuTexts::boardHelp}}) {
        menu.button.set_label(menu.title);
        menu.button.set_has_frame(false);
        menu.button.set_always_show_arrow(false);
        menu.button.set_valign(Gtk::Align::CENTER);
        menu.button.set_hexpand(false);
        if (menu.help) menu.button.set_tooltip_text(menu.help);
        menu.model = Gio::Menu::create();
        menu.button.set_menu_model(menu.model);
        keepFocusOutOfClosedPopovers();
        append(menu.button);
    }
    insert_.set_name("spaces-insert-menu");
    export_.set_name("spaces-export-menu");
    board_.set_name("spaces-board-menu");
    toolbarSlot_.set_valign(Gtk::Align::CENTER);
    append(toolbarSlot_);
    // drawn_ is still false here, so this first call fills all three menus and sets the start
    // margin.
    update();
}

TypeBoardRow::~TypeBoardRow() {
    // The idle handler holds a bare this pointer, so a pending one must not outlive the row.
    pendingCompact_.disconnect();
}

// Redraws from the editor's present state and can be called at any time; parts whose inputs are
// unchanged keep their widgets and models.
void TypeBoardRow::update() {
    TypeBoardMenus next = TypeBoardMenus::of(editor_);
    // The old contents are moved out before the new ones take their place, because the comparisons
    // below need both.
    const TypeBoardMenus previous = std::move(menus_);
    menus_ = std::move(next);
    const bool first = !drawn_;
    drawn_ = true;
    const std::string& name = editor_.board().name;
    // A name being typed is left alone, and an unchanged one is not set again.
    if (!name_->model().editing() && name_->label().get_text() != Glib::ustring(name)) name_->setName(name);
    // The getter may be empty; the sidebar then counts as not collapsed.
    const bool collapsed = editor_.sidebarCollapsed().get && editor_.sidebarCollapsed().get();
    if (first || collapsed != collapsedInset_) {
        collapsedInset_ = collapsed;
        set_margin_start(collapsed ? 80 : 20);
    }
    // The Insert menu has only fixed texts, so it is built once.
    if (first) rebuildInsertMenu();
    // These three labels are the only parts of the Export menu that vary. A new text added there
    // from menus_ must join this test, or the menu would keep showing the old one.
    if (first || previous.handoffLabel != menus_.handoffLabel ||
        previous.previewPDFLabel != menus_.previewPDFLabel || previous.figmaLabel != menus_.figmaLabel)
        rebuildExportMenu();
    // Covers the checkpoint lines and the submenu as well as the delete state.
    if (first || previous.checkpointCount != menus_.checkpointCount || previous.restore != menus_.restore ||
        previous.restoreEnabled != menus_.restoreEnabled ||
        previous.deleteCanvasEnabled != menus_.deleteCanvasEnabled)
        rebuildBoardMenu();
}

void TypeBoardRow::rebuildInsertMenu() {
    insertModel_->remove_all();
    auto canvases = Gio::Menu::create();
    canvases->append(TypeBoardMenuTexts::blankCanvas, "board.blank-canvas");
    canvases->append(TypeBoardMenuTexts::duplicateCanvas, "board.duplicate-canvas");
    insertModel_->append_section(canvases);
    auto artwork = Gio::Menu::create();
    artwork->append(TypeBoardMenuTexts::artwork, "board.artwork");
    insertModel_->append_section(artwork);
}

// Empties and refills the same model, so the button stays attached to it.
void TypeBoardRow::rebuildExportMenu() {
    exportModel_->remove_all();
    auto top = Gio::Menu::create();
    top->append(TypeBoardMenuTexts::typographySummary, "board.typography-summary");
    top->append(TypeBoardMenuTexts::webFontPerformance, "board.web-font-audit");
    top->append(menus_.handoffLabel, "board.developer-handoff");
    exportModel_->append_section(top);
    auto files = Gio::Menu::create();
    files->append(menus_.previewPDFLabel, "board.preview-pdf");
    files->append(menus_.figmaLabel, "board.figma-layout");
    exportModel_->append_section(files);
}

// Unlike the other two, this menu takes a new model from renewedMenuModel() on each rebuild. A
// model fetched earlier through boardModel() is therefore not the one filled here.
void TypeBoardRow::rebuildBoardMenu() {
    boardModel_ = renewedMenuModel(board_);
    auto rename = Gio::Menu::create();
    rename->append(TypeBoardMenuTexts::renameTypeboard, "board.rename");
    boardModel_->append_section(rename);

    auto keep = Gio::Menu::create();
    keep->append(TypeBoardMenuTexts::saveCheckpoint, "board.save-checkpoint");
    keep->append_item(inactiveLine(menus_.checkpointCount));
    keep->append_item(inactiveLine(TypeBoardMenuTexts::oldestReplaced));
    if (menus_.restoreEnabled) {
        auto restore = Gio::Menu::create();
        // The text after "::" is the action's string target: a checkpoint with id "c1" gives
        // "board.restore-checkpoint::c1".
        for (const TypeBoardMenus::Checkpoint& checkpoint : menus_.restore)
            restore->append(checkpoint.label, "board.restore-checkpoint::" + checkpoint.id);
        keep->append_submenu(TypeBoardMenuTexts::restoreCheckpoint, restore);
    } else {
        // A menu cannot switch a submenu off: a disabled item stands in for it.
        keep->append_item(inactiveLine(TypeBoardMenuTexts::restoreCheckpoint));
    }
    keep->append(TypeBoardMenuTexts::addShortlist, "board.add-shortlist");
    auto collection = Gio::Menu::create();
    collection->append(TypeBoardMenuTexts::fromCanvas, "board.create-collection::canvas");
    collection->append(TypeBoardMenuTexts::fromTypeboard, "board.create-collection::typeboard");
    collection->append(TypeBoardMenuTexts::fromProject, "board.create-collection::project");
    keep->append_submenu(TypeBoardMenuTexts::createCollection, collection);
    boardModel_->append_section(keep);

    auto remove = Gio::Menu::create();
    remove->append(TypeBoardMenuTexts::deleteCanvas, "board.delete-canvas");
    remove->append(TypeBoardMenuTexts::deleteTypeboard, "board.delete-typeboard");
    boardModel_->append_section(remove);
}

// Computes the width the row would need in its wide form, even while it is compact. Hidden
// children count neither for width nor for gaps: with all eight children visible there are seven
// gaps of 14, so 98 pixels are added to the widths.
int TypeBoardRow::fullWidth() const {
    int total = 0, count = 0;
    for (const Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling()) {
        if (!child->get_visible()) continue;
        int width = naturalWidth(*child);
        // In compact form the name asks for only 90, so a short name would measure 90; raising it
        // to 110 keeps the result the same in both forms. Otherwise the row could switch back and
        // forth at one and the same width. The spacer is treated likewise, 4 being raised to 12.
        if (child == name_) width = std::max(width, nameWidth(false));
        if (child == &spacer_) width = std::max(width, spacerWidth(false));
        total += width;
        ++count;
    }
    return total + spacing(false) * std::max(count - 1, 0);
}

void TypeBoardRow::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::Box::size_allocate_vfunc(width, height, baseline);
    // A width exactly equal to the full one still gets the wide form.
    const bool wanted = width < fullWidth();
    // One pending switch is enough. Once it has run, the layout it causes comes through here again
    // and corrects a choice that no longer fits.
    if (wanted == compact_ || pendingCompact_.connected()) return;
    // Changing the spacing asks for a new layout: not from within this one.
    pendingCompact_ = Glib::signal_idle().connect([this, wanted] {
        setCompact(wanted);
        return false;
    });
}

// Records the form and applies its three sizes together; each of them asks GTK for a new layout.
void TypeBoardRow::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    set_spacing(spacing(compact));
    name_->set_size_request(nameWidth(compact), -1);
    spacer_.set_size_request(spacerWidth(compact), -1);
}

}  // namespace glyphmere
