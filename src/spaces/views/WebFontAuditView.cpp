/*
 * Presents the web font audit as a modal window over a WebFontAuditSheet, which holds the
 * selection, the folders and the report. User actions go to the sheet; changes announced by the
 * sheet or the library come back through scheduleRefresh(), which gathers them into one refresh()
 * at idle. The refresh methods compare folders, styles and report with what was last shown and
 * rebuild those widgets only when they differ. The constructor calls the sheet's appear(), and
 * disappear() follows once, from dismiss() or from the destructor.
 */
#include "spaces/views/WebFontAuditView.hpp"

#include "spaces/audit/WebFontAuditResultText.hpp"
#include "spaces/audit/WebFontAuditSheetRules.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/MonitorArea.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

namespace Rules = WebFontAuditSheetRules;
namespace Results = WebFontAuditResultText;

// Rounded fills of the foreground colour at the opacities of the sheet's panels.
void installWebFontAuditStyle() {
    // Static, so the flag is shared by all windows of this kind.
    static bool installed = false;
    installStyleSheet(installed,
                      ".web-font-audit-assets { padding: 14px; border-radius: 10px; background-color: "
                      "alpha(@theme_fg_color,0.035); }\n"
                      ".web-font-audit-card { padding: 14px; border-radius: 9px; background-color: "
                      "alpha(@theme_fg_color,0.04); }\n"
                      ".web-font-audit-style { padding: 14px; border-radius: 10px; background-color: "
                      "alpha(@theme_fg_color,0.025); }\n"
                      ".web-font-audit-comparison { padding: 12px; border-radius: 8px; background-color: "
                      "alpha(@theme_fg_color,0.035); }\n"
                      ".web-font-audit-card-title { font-size: smaller; }\n"
                      ".web-font-audit-value { font-feature-settings: \"tnum\"; }\n"
                      ".web-font-audit-good { color: #26a269; }\n"
                      ".web-font-audit-warning { color: #e66100; }\n");
}

// Without a known monitor area the answer is nullopt, which is handed on to Rules::sheetSize() as
// it is.
std::optional<Rules::Size> visibleArea(Gtk::Window* parent) {
    const auto area = monitorArea(parent);
    if (!area) return std::nullopt;
    return Rules::Size{area->get_width(), area->get_height()};
}

// Appends a left-aligned label and returns it, so that callers can go on setting it up in the same
// expression. The box owns the label.
Gtk::Label& label(Gtk::Box& box, const std::string& text, std::initializer_list<const char*> classes = {}) {
    auto* made = Gtk::make_managed<Gtk::Label>(text);
    made->set_halign(Gtk::Align::START);
    made->set_xalign(0);
    for (const char* name : classes) made->add_css_class(name);
    box.append(*made);
    return *made;
}

// A label that wraps over the whole width it is given.
Gtk::Label& wrapped(Gtk::Label& made) {
    made.set_wrap(true);
    // label() aligns to the start, which would keep the label at its natural width; filling gives
    // the wrapping the whole width to work with.
    made.set_halign(Gtk::Align::FILL);
    return made;
}

Gtk::Label& webFontAuditCaption(Gtk::Box& box, const std::string& text) {
    return label(box, text, {"caption-heading", "dim-label"});
}

// An empty expanding box that pushes whatever is appended after it to the far end of the row.
void webFontAuditSpacer(Gtk::Box& row) {
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    row.append(*space);
}

// Removing a managed widget from its parent normally destroys it, so callers that keep pointers to
// the children have to drop those as well.
void clear(Gtk::Box& box) {
    while (Gtk::Widget* child = box.get_first_child()) box.remove(*child);
}

// The secondary tone leaves the switch and shares the final return, so a style class comes back in
// every case.
const char* toneClass(Results::Tone tone) {
    switch (tone) {
        case Results::Tone::good:
            return "web-font-audit-good";
        case Results::Tone::warning:
            return "web-font-audit-warning";
        case Results::Tone::secondary:
            break;
    }
    return "dim-label";
}

// Title above a value and a detail.
Gtk::Widget& card(const Results::Card& content) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    box->add_css_class("web-font-audit-card");
    // Lets the cards of the summary row share its width.
    box->set_hexpand(true);
    label(*box, content.title, {"caption", "dim-label", "web-font-audit-card-title"});
    label(*box, content.value, {"title-3", "web-font-audit-value"});
    wrapped(label(*box, content.detail, {"caption", "dim-label"}));
    return *box;
}

// A titled block whose text wraps over as many lines as it needs and can be selected.
Gtk::Widget& detail(const Results::Detail& content) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    box->set_hexpand(true);
    box->set_valign(Gtk::Align::START);
    label(*box, content.title, {"caption-heading", "dim-label"});
    Gtk::Label& text = wrapped(label(*box, content.text, {"caption"}));
    // Breaks inside a word when it is too long for the line, so a long name or path does not widen
    // its column.
    text.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    text.set_selectable(true);
    text.set_width_chars(18);
    return *box;
}

// Builds one style of the report: names on the left and asset status on the right, an optional
// line on the desktop source, then three text blocks.
Gtk::Widget& styleCard(const WebFontStyleAudit& row) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 9);
    box->add_css_class("web-font-audit-style");
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    label(*names, Results::cardTitle(row), {"heading"});
    label(*names, row.postScriptName, {"caption", "dim-label"}).set_selectable(true);
    header->append(*names);
    webFontAuditSpacer(*header);
    const Results::AssetStatus status = Results::assetStatus(row);
    auto* statusBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    statusBox->set_valign(Gtk::Align::CENTER);
    // An exact status is shown as two labels, the value in plain colour and the exactness in the
    // good colour. Otherwise a single label carries the colour of its tone.
    if (status.exactLabel) {
        label(*statusBox, status.text, {"web-font-audit-value"});
        label(*statusBox, *status.exactLabel, {"caption", "web-font-audit-good"});
    } else {
        label(*statusBox, status.text, {toneClass(status.tone)});
    }
    header->append(*statusBox);
    box->append(*header);
    if (auto desktop = Results::desktopSourceLine(row))
        wrapped(label(*box, *desktop, {"caption", "dim-label"}));
    auto* blocks = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 24);
    // Three columns of equal width, so the blocks line up from one style card to the next.
    blocks->set_homogeneous(true);
    blocks->append(detail(Results::pageUse(row)));
    blocks->append(detail(Results::coverage(row)));
    blocks->append(detail(Results::fallback(row)));
    box->append(*blocks);
    return *box;
}

// Reads from left to right: the family, then at the far end the variable text, the arrows, the
// static text and the verdict in the colour of its tone.
Gtk::Widget& comparisonRow(const WebFontComparison& comparison) {
    const Results::ComparisonRow texts = Results::comparisonRow(comparison);
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    row->add_css_class("web-font-audit-comparison");
    label(*row, texts.family, {"heading"});
    webFontAuditSpacer(*row);
    label(*row, texts.variable);
    auto* arrows = Gtk::make_managed<Gtk::Image>();
    arrows->set_from_icon_name("media-playlist-repeat-symbolic");
    row->append(*arrows);
    label(*row, texts.statics);
    label(*row, texts.verdict, {toneClass(texts.tone)});
    return *row;
}

}  // namespace

// The board is taken by value and moved into the sheet, so the window works on its own copy. The
// library is passed by reference and its signal is used later, so it has to outlive the window.
// The parent may be null; the window is then not tied to another.
WebFontAuditView::WebFontAuditView(TypeBoard board, WebFontAuditLibrary& library,
                                   const std::set<std::string>& initialCanvasIDs, Gtk::Window* parent)
    : sheet_(WebFontAuditSheet::make(std::move(board), library, initialCanvasIDs)) {
    installWebFontAuditStyle();
    set_title(Rules::title);
    NestAccessible::announce(*this, NestAccessible::WindowKind::dialog, std::string(Rules::title));
    set_modal(true);
    if (parent) {
        set_transient_for(*parent);
        set_destroy_with_parent(true);
    }
    // Default size, minimum size and the ban on resizing work together to hold the window at the
    // computed size.
    const Rules::Size size = Rules::sheetSize(visibleArea(parent));
    set_default_size(size.width, size.height);
    set_size_request(size.width, size.height);
    set_resizable(false);
    set_child(root_);

    // Header.
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    header->set_margin(20);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    label(*titles, Rules::title, {"title-2"});
    wrapped(label(*titles, Rules::subtitle, {"dim-label"}));
    header->append(*titles);
    webFontAuditSpacer(*header);
    done_.set_valign(Gtk::Align::CENTER);
    done_.signal_clicked().connect([this] { dismiss(); });
    header->append(done_);
    root_.append(*header);
    root_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));

    // The scrolling column.
    column_.set_margin(20);
    scroller_.set_child(column_);
    // The column never scrolls sideways, so its content has to fit the width; that is why the
    // longer texts in it are wrapped.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_vexpand(true);
    root_.append(scroller_);
    // Appends to column_, so its place among these calls decides that the canvases come first in
    // the column.
    buildScope();

    assets_.add_css_class("web-font-audit-assets");
    auto* assetHeader = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    webFontAuditCaption(*assetHeader, Rules::assetsCaption);
    assetHeader->append(assetSpinner_);
    webFontAuditSpacer(*assetHeader);
    // The button refresh_ loads the assets again; it is not the method refresh(), which only
    // redraws.
    refresh_.signal_clicked().connect([this] { sheet_->loadAssets(); });
    addFolder_.signal_clicked().connect([this] { chooseFolder(); });
    assetHeader->append(refresh_);
    assetHeader->append(addFolder_);
    assets_.append(*assetHeader);
    assets_.append(folderList_);
    column_.append(assets_);

    auto* styles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    webFontAuditCaption(*styles, Rules::stylesCaption);
    styleGrid_.set_selection_mode(Gtk::SelectionMode::NONE);
    // Cells of equal width, from one to eight per line depending on the room.
    styleGrid_.set_homogeneous(true);
    styleGrid_.set_min_children_per_line(1);
    styleGrid_.set_max_children_per_line(8);
    styleGrid_.set_row_spacing(7);
    styleGrid_.set_valign(Gtk::Align::START);
    styles->append(styleGrid_);
    column_.append(*styles);

    // Still empty here; refreshResults() fills it. Adding it now fixes its place between the
    // styles and the note.
    column_.append(results_);
    wrapped(label(column_, Rules::note, {"caption", "dim-label"}));

    // Footer.
    root_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    footer->set_margin(14);
    footer->append(runSpinner_);
    message_.set_halign(Gtk::Align::FILL);
    message_.set_xalign(0);
    message_.add_css_class("caption");
    message_.add_css_class("dim-label");
    message_.set_wrap(true);
    // A longer message ends in an ellipsis on its second line, so the footer keeps a limited
    // height.
    message_.set_lines(2);
    message_.set_ellipsize(Pango::EllipsizeMode::END);
    message_.set_max_width_chars(160);
    message_.set_hexpand(true);
    footer->append(message_);
    copy_.signal_clicked().connect([this] { get_clipboard()->set_text(sheet_->copyReport()); });
    footer->append(copy_);
    root_.append(*footer);

    // Escape answers "Done".
    auto keys = Gtk::EventControllerKey::create();
    // The last argument, false, connects the handler before the default one, so that returning
    // true can stop the key from going further. Keys other than Escape pass through.
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape) return false;
            dismiss();
            return true;
        },
        false);
    add_controller(keys);
    // Returning true keeps GTK from destroying the window itself. Closing by the window manager
    // thus takes the same way as "Done": the window is only hidden and the object stays with its
    // owner.
    signal_close_request().connect(
        [this] {
            dismiss();
            return true;
        },
        false);

    // Both signals are connected before appear(), so changes it announces are not missed.
    sheetWatch_ = sheet_->signalChanged().connect([this] { scheduleRefresh(); });
    libraryWatch_ = library.signalChanged().connect([this] { scheduleRefresh(); });
    sheet_->appear();
    // Draws the first state directly, without waiting for an idle turn.
    refresh();
}

// Idle steps and the folder panel's answer hold copies of alive_ and read the value set here
// before they touch the view. The signals are disconnected before disappear(), so nothing it
// announces can queue a redraw of a window that is going away.
WebFontAuditView::~WebFontAuditView() {
    *alive_ = false;
    sheetWatch_.disconnect();
    libraryWatch_.disconnect();
    // A dismissed window has already told the sheet.
    if (!dismissed_) sheet_->disappear();
}

// The single way out for "Done", Escape and the window's close request. The flag is set before
// anything else, so a second call, even one made while the first is running, does nothing.
void WebFontAuditView::dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    sheet_->disappear();
    hide();
    // The owner's callback is optional and comes last, when the sheet has been told and the window
    // is hidden.
    if (onDismiss) onDismiss();
}

void WebFontAuditView::scheduleRefresh() {
    // Drawn at idle: a checkbox's own toggle must not rebuild it while it is being emitted.
    if (refreshQueued_) return;
    // Further changes before the idle turn are covered by the redraw already queued: three changes
    // in a row give one refresh().
    refreshQueued_ = true;
    Glib::signal_idle().connect_once([this, alive = alive_] {
        if (!*alive) return;
        // Cleared before drawing, so that a change announced during the refresh queues another one
        // and is not lost.
        refreshQueued_ = false;
        refresh();
    });
}

void WebFontAuditView::refresh() {
    // Setting a checkbox emits toggled at once. With the flag up, the handlers of canvases and
    // styles return early, and drawing the state does not count as a choice by the user.
    updating_ = true;
    refreshScope();
    refreshAssets();
    refreshStyles();
    refreshResults();
    refreshFooter();
    updating_ = false;
}

// Runs once, from the constructor. The checkboxes stay for the life of the window; refreshScope()
// only sets their state.
void WebFontAuditView::buildScope() {
    auto* scope = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    webFontAuditCaption(*scope, Rules::canvasesCaption);
    auto* strip = Gtk::make_managed<Gtk::ScrolledWindow>();
    // A single line of canvases that scrolls sideways and takes its height from the checkboxes.
    strip->set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
    strip->set_overlay_scrolling(true);
    strip->set_propagate_natural_height(true);
    strip->set_child(canvasRow_);
    const TypeBoard& board = sheet_->board();
    for (const TypeDirection& canvas : board.directions) {
        auto* check = Gtk::make_managed<Gtk::CheckButton>(board.canvasName(canvas));
        const std::string id = canvas.id;
        check->signal_toggled().connect([this, check, id] {
            if (updating_) return;
            // The box is not corrected here. A redraw follows when the sheet announces a change.
            sheet_->setCanvas(id, check->get_active());
        });
        canvasRow_.append(*check);
        canvasChecks_[id] = check;
    }
    scope->append(*strip);
    column_.append(*scope);
}

// Ticks what the sheet has selected and disables the boxes it does not allow to be toggled at
// present.
void WebFontAuditView::refreshScope() {
    for (auto& [id, check] : canvasChecks_) {
        check->set_active(sheet_->canvasIDs().contains(id));
        check->set_sensitive(sheet_->canvasToggleEnabled(id));
    }
}

void WebFontAuditView::refreshAssets() {
    const bool loading = sheet_->loadingAssets();
    assetSpinner_.set_visible(loading);
    assetSpinner_.set_spinning(loading);
    // Both buttons stay off while a load is running, so neither can start another one on top of
    // it.
    refresh_.set_sensitive(!loading);
    addFolder_.set_sensitive(!loading);
    auto rows = sheet_->folderRows();
    // The spinner and buttons above follow the loading state on each refresh, but the list itself
    // is rebuilt only for different rows.
    if (shownFolders_ == rows) return;
    shownFolders_ = rows;
    clear(folderList_);
    // The map points at buttons that clear() has just removed. It is emptied before the early
    // return too, so removeButton() finds nothing when there are no folders.
    removeButtons_.clear();
    if (rows.empty()) {
        wrapped(label(folderList_, Rules::noFolderNotice, {"dim-label"}));
        return;
    }
    for (const auto& row : rows) {
        auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        // A folder that needs renewal gets the warning icon here and the warning colour on its
        // detail text below.
        icon->set_from_icon_name(row.needsRenewal ? "dialog-warning-symbolic" : "folder-symbolic");
        line->append(*icon);
        label(*line, row.name);
        label(*line, row.detail, {row.needsRenewal ? "web-font-audit-warning" : "dim-label"});
        webFontAuditSpacer(*line);
        auto* remove = Gtk::make_managed<Gtk::Button>("Remove");
        remove->set_has_frame(false);
        const std::string path = row.path;
        // The rows are not touched in this handler. They are rebuilt by refresh(), which by then
        // runs at idle, so the button is not removed during its own click.
        remove->signal_clicked().connect([this, path] { sheet_->removeFolder(path); });
        line->append(*remove);
        removeButtons_[path] = remove;
        folderList_.append(*line);
    }
}

// Works in two steps: the checkboxes are made again only when the available names changed, while
// their ticks are set on each refresh.
void WebFontAuditView::refreshStyles() {
    const auto names = sheet_->availableFontNames();
    if (shownStyles_ != names) {
        shownStyles_ = names;
        while (Gtk::Widget* child = styleGrid_.get_first_child()) styleGrid_.remove(*child);
        // Emptied along with the grid, because the loop at the end goes through this map and would
        // otherwise reach removed widgets.
        styleChecks_.clear();
        for (const std::string& name : names) {
            auto* check = Gtk::make_managed<Gtk::CheckButton>(name);
            // The common minimum width, together with the homogeneous grid, keeps the names in
            // even columns.
            check->set_size_request(220, -1);
            check->set_halign(Gtk::Align::START);
            check->signal_toggled().connect([this, check, name] {
                if (updating_) return;
                sheet_->setStyle(name, check->get_active());
            });
            styleGrid_.append(*check);
            styleChecks_[name] = check;
        }
    }
    for (auto& [name, check] : styleChecks_) check->set_active(sheet_->fontNames().contains(name));
}

// Rebuilds the whole result area when the report differs from the one shown. An equal report
// leaves it alone, so text selected in the cards survives redraws caused by something else.
void WebFontAuditView::refreshResults() {
    const WebFontAuditReport& report = sheet_->report();
    if (shownReport_ == report) return;
    // Keeps the report for the next comparison; it has to be recorded whenever the area is
    // rebuilt.
    shownReport_ = report;
    clear(results_);

    auto* summary = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    summary->set_homogeneous(true);
    for (const Results::Card& content : Results::summaryCards(report)) summary->append(card(content));
    results_.append(*summary);

    auto* styles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    webFontAuditCaption(*styles, Results::styleHeading);
    // With no styles in the report the heading stays and a notice stands in for the cards.
    if (report.rows.empty()) {
        label(*styles, Results::emptySelection, {"dim-label"}).set_margin(20);
    } else {
        for (const WebFontStyleAudit& row : report.rows) styles->append(styleCard(row));
    }
    results_.append(*styles);

    // The comparison block, heading included, appears only when there is something to compare.
    if (!report.comparisons.empty()) {
        auto* comparisons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        webFontAuditCaption(*comparisons, Results::comparisonHeading);
        for (const WebFontComparison& comparison : report.comparisons)
            comparisons->append(comparisonRow(comparison));
        results_.append(*comparisons);
    }
}

// Set on each refresh without a comparison, as these widgets are changed in place and nothing is
// rebuilt.
void WebFontAuditView::refreshFooter() {
    runSpinner_.set_visible(sheet_->analyzing());
    runSpinner_.set_spinning(sheet_->analyzing());
    message_.set_text(sheet_->message());
}

// An unknown id gives nullptr. A checkbox found here stays valid as long as the window.
Gtk::CheckButton* WebFontAuditView::canvasCheck(const std::string& canvasID) {
    auto found = canvasChecks_.find(canvasID);
    return found == canvasChecks_.end() ? nullptr : found->second;
}

// Returns nullptr for a name that is not offered. The pointer holds only until refreshStyles()
// replaces the checkboxes for a changed list of names.
Gtk::CheckButton* WebFontAuditView::styleCheck(const std::string& fontName) {
    auto found = styleChecks_.find(fontName);
    return found == styleChecks_.end() ? nullptr : found->second;
}

// Looks up by the folder's path, not by the name shown in its row. The pointer holds only until
// the folder list is rebuilt.
Gtk::Button* WebFontAuditView::removeButton(const std::string& path) {
    auto found = removeButtons_.find(path);
    return found == removeButtons_.end() ? nullptr : found->second;
}

// Asks for a folder and passes it to the sheet. The answer may come long after this method has
// returned, even after the window is gone, which is why it carries its own copy of alive_.
void WebFontAuditView::chooseFolder() {
    auto answer = [this, alive = alive_](std::optional<std::filesystem::path> folder) {
        // alive is tested before this is used. An empty folder means that none was chosen, and
        // nothing changes.
        if (!*alive || !folder) return;
        sheet_->addFolder(*folder);
    };
    // When chooser_ is set it takes the place of the panel and receives the same answer function,
    // so the checks above apply to both ways.
    if (chooser_) {
        chooser_(answer);
        return;
    }
    FileChoosers::Request panel;
    panel.title = Rules::panelTitle;
    panel.message = Rules::panelMessage;
    panel.action = Gtk::FileChooser::Action::SELECT_FOLDER;
    panel.accept = Rules::panelPrompt;
    panel.parent = this;
    FileChoosers::chooseFile(panel, answer);
}

}  // namespace glyphmere
