/*
 * Shows inspection results and carries out the actions on them, with panel_ as the shared state
 * behind the controls, the list and the detail pane. Inspections come from a worker thread, a file
 * chooser or a request held by the Library, go into panel_, and update() then redraws the view
 * from it. Where the clicked widget is itself part of the rebuilt area, the redraw waits for idle
 * through scheduleUpdate(). Ticking a fix is lighter and refreshes just the action row. An
 * in-place repair runs in a fixed order: prepare, confirm, finish, then reload the Library.
 */
#include "library/views/FontHealthView.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "library/health/FontHealthRepair.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "library/health/FontRepairOriginalEligibility.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "platform/NumberFormat.hpp"
#include "ui/FileChoosers.hpp"

namespace glyphmere {
namespace {

// Builds a start-aligned label with the given CSS classes. The label is managed, so the container
// it is appended to owns it; callers may keep the reference for as long as it stays in that
// container.
Gtk::Label& text(const std::string& value, std::initializer_list<const char*> classes = {}) {
    auto* label = Gtk::make_managed<Gtk::Label>(value);
    label->set_halign(Gtk::Align::START);
    label->set_xalign(0);
    for (const char* name : classes) label->add_css_class(name);
    return *label;
}

// WORD_CHAR lets a line break inside a word when the word alone is wider than the label. Long
// paths and font names have few spaces and would otherwise force the pane wider.
Gtk::Label& wrapped(const std::string& value, std::initializer_list<const char*> classes = {}) {
    Gtk::Label& label = text(value, classes);
    label.set_wrap(true);
    label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    return label;
}

// An empty box that takes the spare width of a horizontal row, which pushes whatever is appended
// after it to the far end.
Gtk::Widget& fontHealthSpacer() {
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    return *space;
}

// The desktop icon standing for each of the panel's symbols, and its tint.
struct Symbol {
    const char* icon;
    const char* tint;
};
// Info leaves the switch and shares the final return, which also gives a value to a severity
// outside the listed cases. The switch has no default, so a compiler can warn when a new severity
// is added without a case.
Symbol severitySymbol(FontHealthSeverity severity) {
    switch (severity) {
        case FontHealthSeverity::error:
            return {"dialog-error-symbolic", "library-health-error"};
        case FontHealthSeverity::warning:
            return {"dialog-warning-symbolic", "library-health-warning"};
        case FontHealthSeverity::info:
            break;
    }
    return {"dialog-information-symbolic", "dim-label"};
}

// The tint is a CSS class rather than a colour, so symbolic icons keep following the theme. The
// library-health classes come from the stylesheet that the constructor installs.
Gtk::Image& fontHealthSymbol(Symbol which, int size = 16) {
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(which.icon);
    image->set_pixel_size(size);
    image->add_css_class(which.tint);
    return *image;
}

// Stands for a result whose needsReview() is false. Such a result can still carry issues, so this
// symbol means that nothing calls for review, not that the issue list is empty.
constexpr Symbol cleanSymbol{"emblem-ok-symbolic", "library-health-clean"};

}  // namespace

// Builds the fixed frame once: header, filters, split pane and footer. The row list and the detail
// pane are left empty here and are filled by the update() call at the end, which later changes go
// through as well.
FontHealthView::FontHealthView(Library& library)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14), library_(library) {
    installLibraryToolStyle();
    set_name("library-font-health");
    set_margin(10);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    titles->append(text("Font health & repair", {"title-2"}));
    titles->append(
        wrapped("Inspect structure and naming, review each proposed fix, then export a repaired "
                "copy or repair a writable user font with a backup.",
                {"dim-label"}));
    titles->set_hexpand(true);
    header->append(*titles);
    spinner_.set_valign(Gtk::Align::CENTER);
    header->append(spinner_);
    scan_.set_valign(Gtk::Align::CENTER);
    inspect_.set_valign(Gtk::Align::CENTER);
    scan_.signal_clicked().connect([this] { scanLibrary(); });
    inspect_.signal_clicked().connect([this] { inspectFile(); });
    header->append(scan_);
    header->append(inspect_);
    append(*header);

    auto* filters = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    // GTK 4.8's search entry takes its placeholder as a property (it is no GtkEntry).
    g_object_set(search_.gobj(), "placeholder-text", "Search results", nullptr);
    search_.set_size_request(320, -1);
    setAccessibleLabel(search_, "Search results");
    // The updating_ test separates the user's edits from update() writing panel_'s values back
    // into the same widgets. Without it a redraw would be taken for input and could schedule a
    // further redraw.
    search_.signal_search_changed().connect([this] {
        if (!updating_) setQuery(search_.get_text());
    });
    userFonts_.signal_toggled().connect([this] {
        if (!updating_) setUserFontsOnly(userFonts_.get_active());
    });
    showClean_.signal_toggled().connect([this] {
        if (!updating_) setShowClean(showClean_.get_active());
    });
    summary_.add_css_class("caption");
    summary_.add_css_class("dim-label");
    filters->append(search_);
    filters->append(userFonts_);
    filters->append(showClean_);
    filters->append(fontHealthSpacer());
    filters->append(summary_);
    append(*filters);
    append(*Gtk::make_managed<Gtk::Separator>());

    list_.set_size_request(260, -1);
    list_.setLabel("Inspected font files");
    list_.set_margin_end(8);
    list_.buildRow = [this](unsigned index) -> Gtk::Widget* {
        if (index >= rows_.size()) return nullptr;
        return resultRow(rows_[index]);
    };
    detailHolder_.set_size_request(450, -1);
    detailHolder_.set_hexpand(true);
    detailHolder_.set_vexpand(true);
    split_.set_start_child(list_);
    split_.set_end_child(detailHolder_);
    split_.set_resize_start_child(false);
    split_.set_shrink_start_child(false);
    split_.set_shrink_end_child(false);
    split_.set_position(310);
    // The list column stays between 260 and 380 points wide.
    split_.property_position().signal_changed().connect([this] {
        // Setting the position emits the same signal again, but with 380, which fails the test, so
        // the handler ends after one extra call. Dragging to 420 thus snaps back to 380. The lower
        // bound needs no handler: the list requests 260 and the pane may not shrink its start
        // child.
        if (split_.get_position() > 380) split_.set_position(380);
    });
    split_.set_vexpand(true);
    append(split_);
    append(*Gtk::make_managed<Gtk::Separator>());

    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    footer->add_css_class("caption");
    footer->append(fontHealthSymbol({"security-high-symbolic", "dim-label"}, 14));
    footer->append(
        wrapped("Original files are never overwritten without a separate confirmation. In-place "
                "repair is unavailable for system fonts and read-only files.",
                {"dim-label", "caption"}));
    footer->append(fontHealthSpacer());
    status_.add_css_class("caption");
    status_.add_css_class("dim-label");
    status_.set_wrap(true);
    // A long status, such as one holding a path, is cut with an ellipsis after two lines, so the
    // footer keeps its height and does not push the split pane up.
    status_.set_lines(2);
    status_.set_ellipsize(Pango::EllipsizeMode::END);
    status_.set_max_width_chars(60);
    status_.set_xalign(1);
    status_.set_name("font-health-status");
    footer->append(status_);
    append(*footer);

    // The requested file is taken each time the panel comes on screen.
    signal_map().connect([this] { consumeRequestedFile(); });
    update();
}

// Asks a running scan to stop; the worker_ member then joins as it is destroyed. The worker looks
// at the stop token between files, so closing the view can wait for the one inspection in
// progress. worker_ is declared last and therefore goes first, while the other members still
// exist.
FontHealthView::~FontHealthView() {
    worker_.request_stop();
}

void FontHealthView::scheduleUpdate() {
    // At idle: the pressed row or checkbox is part of what is rebuilt.
    scheduleIdleUpdate(updatePending_, alive_, [this] { update(); });
}

// Collects the files on the calling thread and inspects them on the worker, which touches neither
// panel_ nor a widget. A call during a scan does nothing, so two scans cannot overlap. The
// update() before the thread starts shows the spinner and disables both buttons.
void FontHealthView::scanLibrary() {
    if (panel_.scanning) return;
    std::vector<std::filesystem::path> files = panel_.beginScan(library_);
    update();
    if (worker_.joinable()) worker_.join();  // the last scan has posted its result already
    // The thread owns its list of files by move and holds alive_ weakly, so a running scan does
    // not keep that token valid after the view is gone.
    worker_ = std::jthread(
        [this, alive = std::weak_ptr<char>(alive_), files = std::move(files)](std::stop_token stop) {
            auto results = std::make_shared<std::vector<FontInspection>>();
            for (const auto& file : files) {
                // A stopped scan returns without posting, so its partial results are dropped and
                // panel_ is not told of a completion. The stop request in this class comes from
                // the destructor, where no one is left to show them.
                if (stop.stop_requested()) return;
                results->push_back(FontRepairEngine::inspect(file));
            }
            // The results are held by shared pointer, so the posted closure can be copied without
            // copying the inspections. It may run after the view has been destroyed, hence the
            // test of alive before panel_ or a widget is touched.
            MainContext::post([this, alive, results] {
                if (alive.expired()) return;
                panel_.completeScan(std::move(*results));
                update();
            });
        });
}

// The chooser answers later through a callback, and inspection starts there. It is not offered
// during a scan, matching the disabled button, so a direct call keeps to the same rule.
void FontHealthView::inspectFile() {
    if (panel_.scanning) return;
    FileChoosers::Request chooser;
    chooser.title = "Inspect Font Files";
    chooser.message = "Choose font files to inspect. Inspection is read-only.";
    chooser.accept = "Inspect";
    chooser.multiple = true;
    auto filter = Gtk::FileFilter::create();
    filter->set_name("Font files");
    for (const char* extension : {"ttf", "otf", "ttc", "otc", "dfont", "woff", "woff2"})
        filter->add_suffix(extension);
    chooser.filters = {filter};
    // Gives null when the view is not inside a Gtk::Window, in which case the chooser is requested
    // without a parent.
    chooser.parent = dynamic_cast<Gtk::Window*>(get_root());
    FileChoosers::chooseFiles(
        chooser, [this, alive = std::weak_ptr<char>(alive_)](std::vector<std::filesystem::path> files) {
            // An empty list, as when nothing was chosen, leaves the present results and selection
            // as they are.
            if (!alive.expired() && !files.empty()) inspectFiles(files);
        });
}

// Runs on the calling thread, unlike a Library scan, so the window does not respond until the last
// file has been inspected. The results are merged into those already held by panel_ rather than
// replacing them here.
void FontHealthView::inspectFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<FontInspection> results;
    for (const auto& file : files) results.push_back(FontRepairEngine::inspect(file));
    panel_.mergeChosen(std::move(results));
    update();
}

// takeRequestedFile() reports whether there was something to show. Without a request, bringing the
// panel on screen costs no rebuild, and the list keeps its widgets.
void FontHealthView::consumeRequestedFile() {
    if (panel_.takeRequestedFile(library_)) update();
}

void FontHealthView::select(const FontInspection& inspection) {
    panel_.select(inspection);
    scheduleUpdate();
}

// The query is applied when update() asks panel_.visible() for the rows, so typing filters the
// results already held and inspects no file again.
void FontHealthView::setQuery(const std::string& query) {
    panel_.query = query;
    scheduleUpdate();
}

void FontHealthView::setShowClean(bool showClean) {
    panel_.showClean = showClean;
    scheduleUpdate();
}

void FontHealthView::setUserFontsOnly(bool userFontsOnly) {
    panel_.userFontsOnly = userFontsOnly;
}

// Refreshes the action row instead of calling update(), because a full redraw would destroy the
// checkbox whose toggled signal is still running. The ticks affect which actions are possible, and
// updateActions() covers exactly that.
void FontHealthView::setFix(FontRepairAction action, bool ticked) {
    panel_.setFix(action, ticked);
    updateActions();
}

// An empty optional means that the original may be repaired; otherwise the text says why not. The
// answer depends on the ticked fixes and the Library's folders as well as on the file, so it has
// to be asked again when those change.
std::optional<std::string> FontHealthView::repairOriginalDisabledReason(
    const FontInspection& inspection) const {
    return FontRepairOriginalEligibility::disabledReason(inspection, panel_.selectedFixes,
                                                         library_.resolvedFolders());
}

// Asks for a destination and hands it to exportCopyTo(). The callback holds its own copy of the
// inspection, since the rows and the selection can be rebuilt while the chooser is open.
void FontHealthView::exportCopy(const FontInspection& inspection) {
    FileChoosers::Request chooser;
    chooser.title = "Export Repaired Copy";
    chooser.message = "Glyphmere writes a new repaired copy and leaves the original untouched.";
    chooser.action = Gtk::FileChooser::Action::SAVE;
    chooser.accept = "Export";
    chooser.currentName = FontHealthRepair::repairedCopyName(inspection.url);
    // The destination is checked whatever folder the chooser starts in. A copy in a watched
    // folder would join the Library beside its original: the chooser then starts in the home
    // folder.
    const std::string original = inspection.url.parent_path().string();
    const std::vector<std::string>& watched = library_.resolvedFolders();
    // Both the folder itself and its descendants count as watched. With /home/u/fonts watched, a
    // font in /home/u/fonts matches by equality and one in /home/u/fonts/serif by containment. The
    // paths are standardized before the equality test, so two spellings of one folder can agree.
    const bool inWatched = std::any_of(watched.begin(), watched.end(), [&](const std::string& root) {
        return FontFolderSnapshot::standardizedPath(original) == FontFolderSnapshot::standardizedPath(root) ||
               FontFolderSnapshot::contains(original, root);
    });
    chooser.folder = inWatched ? Locations::home() : inspection.url.parent_path();
    // extension() includes the dot while the filter wants a bare suffix, so ".ttf" becomes "ttf".
    // The guard matters: for a name without an extension the string is empty and substr(1) would
    // throw.
    if (inspection.url.has_extension()) {
        auto filter = Gtk::FileFilter::create();
        filter->add_suffix(inspection.url.extension().string().substr(1));
        chooser.filters = {filter};
    }
    chooser.parent = dynamic_cast<Gtk::Window*>(get_root());
    FileChoosers::chooseFile(chooser, [this, alive = std::weak_ptr<char>(alive_),
                                       inspection](std::optional<std::filesystem::path> chosen) {
        if (!alive.expired() && chosen) exportCopyTo(inspection, *chosen);
    });
}

// The status is shown whether or not the copy was written, so a failure reaches the user through
// the footer. The file manager opens just for a written copy, as there is nothing to reveal
// otherwise.
void FontHealthView::exportCopyTo(const FontInspection& inspection,
                                  const std::filesystem::path& destination) {
    const FontHealthRepair::ExportOutcome outcome =
        FontHealthRepair::exportCopy(inspection, panel_.selectedFixes, destination);
    panel_.status = outcome.status;
    if (outcome.written) LibraryFilePanels::revealInFileManager(destination);
    update();
}

// Shows the confirmation and passes one answer to reply. alert_ owns the sheet while it is on
// show, and repairOriginal() relies on it being null again afterwards to accept another request.
void FontHealthView::confirmRepair(std::function<void(bool)> reply) {
    auto* window = dynamic_cast<Gtk::Window*>(get_root());
    alert_ =
        std::make_unique<LibrarySheet>("Repair the original font file?", window, LibrarySheet::Kind::alert);
    alert_->addLine(
        "Glyphmere will first keep a backup of the original in " + FontHealthRepair::backupFolder().string() +
        ", then atomically replace the original with the reviewed repair. This can affect every app using "
        "this font.");
    // Shared by the copies of the answer closure held by the two buttons and onDismiss. The first
    // answer wins: if closing the sheet after a confirmation also reports a dismissal, that later
    // false is ignored.
    auto answered = std::make_shared<bool>(false);
    auto answer = [this, reply, answered, alive = std::weak_ptr<char>(alive_)](bool confirmed) {
        if (*answered || alive.expired()) return;
        *answered = true;
        // The sheet goes once its own handler has returned.
        std::shared_ptr<LibrarySheet> sheet(alert_.release());
        // Ownership leaves alert_ before reply runs, so alert() already returns null there. The
        // empty idle callback holds the last reference, which delays the sheet's destruction until
        // the click handler inside it has unwound; destroying it here would free the button that
        // is still emitting.
        if (sheet) {
            sheet->hide();
            Glib::signal_idle().connect_once([sheet] {});
        }
        reply(confirmed);
    };
    alert_->onDismiss = [answer] { answer(false); };
    alert_->addButton(
        "Repair & Keep Backup", [answer] { answer(true); }, true);
    alert_->addButton("Cancel", [answer] { answer(false); });
    alert_->present();
}

// Works in two stages around the question. prepare() runs first, so a file that cannot be repaired
// is refused with a status and the user is not asked in vain. finish() does the replacement after
// a confirmation, and declining changes nothing.
void FontHealthView::repairOriginal(const FontInspection& inspection) {
    // One confirmation at a time: a second request while a sheet is open would replace alert_ and
    // destroy the sheet the user is answering.
    if (alert_) return;
    // The fixes ticked when the button was pressed, for every step.
    FontHealthRepair::Preparation preparation =
        FontHealthRepair::prepare(inspection.url, panel_.selectedFixes, library_.resolvedFolders());
    if (!preparation.prepared) {
        panel_.status = preparation.status;
        update();
        return;
    }
    // The reply is a std::function, which must be copyable. The shared pointer lets its copies
    // refer to one prepared repair, with the fixes fixed at the time of the press even if ticks
    // change meanwhile.
    auto prepared = std::make_shared<FontHealthRepair::PreparedRepair>(std::move(*preparation.prepared));
    confirmRepair([this, prepared](bool confirmed) {
        if (!confirmed) return;
        // The library's roots as they are now, after the confirmation.
        FontHealthRepair::RepairOutcome outcome =
            FontHealthRepair::finish(*prepared, library_.resolvedFolders());
        // Success needs both the repair and a fresh inspection, because the inspection is
        // dereferenced just below to take the old result's place. In other cases the outcome's
        // status is shown and the held result stays.
        if (!outcome.repaired || !outcome.inspection) {
            panel_.status = outcome.status;
            update();
            return;
        }
        panel_.replaceRepaired(std::move(*outcome.inspection), outcome.backup.string());
        // The font on disk has changed, so the Library is reloaded before the redraw. The panel
        // already holds the new inspection by then, and update() reads that one.
        library_.reload(true);
        update();
    });
}

// Builds one list row from a result. Selection is matched by path, not by position, so the
// highlight stays with its file when filtering or sorting moves the row.
Gtk::Widget* FontHealthView::resultRow(const FontInspection& inspection) {
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->add_css_class("library-health-row");
    if (panel_.selectedPath && *panel_.selectedPath == inspection.url.string())
        button->add_css_class("library-health-row-selected");
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    row->append(inspection.needsReview() ? fontHealthSymbol(severitySymbol(inspection.worst()))
                                         : fontHealthSymbol(cleanSymbol));
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    Gtk::Label& title = text(FontHealthPanel::rowTitle(inspection), {"library-health-title"});
    title.set_ellipsize(Pango::EllipsizeMode::END);
    column->append(title);
    // Cut in the middle, so that the beginning and the end of a long subtitle both stay readable;
    // the title above is cut at its end instead.
    Gtk::Label& subtitle = text(FontHealthPanel::rowSubtitle(inspection), {"caption", "dim-label"});
    subtitle.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    column->append(subtitle);
    column->set_hexpand(true);
    row->append(*column);
    if (FontHealthPanel::inspectionOnly(inspection)) {
        Gtk::Image& eye = fontHealthSymbol({"view-reveal-symbolic", "dim-label"});
        eye.set_tooltip_text("Inspection only");
        row->append(eye);
    }
    button->set_child(*row);
    // Captures a copy of the inspection. rows_ is cleared on each redraw, so a reference into it
    // would not outlive the next update().
    button->signal_clicked().connect([this, inspection] { select(inspection); });
    return button;
}

// Fills the detail pane when nothing is selected, so the right side of the split is not blank
// before the first inspection.
Gtk::Widget* FontHealthView::placeholder() {
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    column->set_valign(Gtk::Align::CENTER);
    column->set_halign(Gtk::Align::CENTER);
    column->set_vexpand(true);
    Gtk::Image& image = fontHealthSymbol({"system-search-symbolic", "dim-label"}, 34);
    column->append(image);
    Gtk::Label& heading = text("Select an inspected font", {"heading"});
    heading.set_halign(Gtk::Align::CENTER);
    column->append(heading);
    Gtk::Label& line = text("Glyphmere does not modify files during inspection.", {"dim-label"});
    line.set_halign(Gtk::Align::CENTER);
    column->append(line);
    return column;
}

// Builds the pane for one result and stores pointers to the two action buttons and the reason
// label. Their state is not set here: update() calls updateActions() after appending the pane, and
// setFix() calls it again as ticks change.
Gtk::Widget* FontHealthView::detail(const FontInspection& inspection) {
    auto* pane = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    pane->set_margin_start(18);
    pane->set_margin_top(4);
    pane->set_name("font-health-detail");

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    auto* file = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    file->append(text(inspection.url.filename().string(), {"heading"}));
    // The clamp comes before the cast to unsigned. A count of -1 is shown as 0 bytes; cast
    // directly it would become 18446744073709551615.
    file->append(text(inspection.format + ", " +
                          NumberFormat::byteCount(static_cast<unsigned long long>(
                              std::max<std::int64_t>(inspection.byteCount, 0))),
                      {"caption", "dim-label"}));
    file->set_hexpand(true);
    header->append(*file);
    auto* reveal = Gtk::make_managed<Gtk::Button>("Show in File Manager");
    reveal->set_valign(Gtk::Align::CENTER);
    reveal->signal_clicked().connect([url = inspection.url] { LibraryFilePanels::revealInFileManager(url); });
    header->append(*reveal);
    pane->append(*header);

    auto* names = Gtk::make_managed<Gtk::Grid>();
    names->set_column_spacing(18);
    names->set_row_spacing(5);
    int line = 0;
    // The first entry spells out std::pair, which fixes the element type for the plain braces that
    // follow. line counts the grid rows, one per name, with the label in column 0 and the value in
    // column 1.
    for (const auto& [label, value] : {std::pair{"Family", inspection.names.family},
                                       {"Subfamily", inspection.names.subfamily},
                                       {"Full name", inspection.names.full},
                                       {"PostScript", inspection.names.postScript},
                                       {"Version", inspection.names.version}}) {
        Gtk::Label& name = text(label, {"caption", "dim-label"});
        name.set_xalign(1);
        name.set_size_request(70, -1);
        Gtk::Label& shown = text(value, {"caption"});
        shown.set_selectable(true);
        shown.set_ellipsize(Pango::EllipsizeMode::END);
        names->attach(name, 0, line);
        names->attach(shown, 1, line);
        ++line;
    }
    pane->append(*names);
    pane->append(*Gtk::make_managed<Gtk::Separator>());

    auto* findings = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    findings->set_margin_end(10);
    // Distinguishes two results that need no review: one without issues, and one whose issues are
    // mere notes. The second wording points to the list below, which the loop fills in both cases
    // as well as for results that do need review.
    if (!inspection.needsReview()) {
        auto* clean = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        clean->set_margin_top(10);
        clean->set_margin_bottom(10);
        clean->append(fontHealthSymbol(cleanSymbol));
        clean->append(wrapped(inspection.issues.empty()
                                  ? "No structural or naming problems found by the current checks."
                                  : "No corruption found. Optional compatibility notes appear below."));
        findings->append(*clean);
    }
    for (const FontHealthIssue& issue : inspection.issues) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        Gtk::Image& icon = fontHealthSymbol(severitySymbol(issue.severity));
        icon.set_valign(Gtk::Align::START);
        icon.set_size_request(18, -1);
        row->append(icon);
        auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
        column->append(wrapped(issue.title, {"library-health-title"}));
        column->append(wrapped(issue.detail, {"caption", "dim-label"}));
        column->set_hexpand(true);
        row->append(*column);
        findings->append(*row);
    }
    const FontRepairActions recommended = inspection.recommendedFixes();
    if (!recommended.empty()) {
        findings->append(*Gtk::make_managed<Gtk::Separator>());
        findings->append(text("Proposed fixes", {"caption", "heading", "dim-label"}));
        // Walks the complete list of actions and skips those not recommended, so the boxes appear
        // in the same order for every file, whatever order the recommended set has.
        for (FontRepairAction action : allFontRepairActions) {
            if (!recommended.contains(action)) continue;
            auto* box = Gtk::make_managed<Gtk::CheckButton>();
            auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
            label->append(text(std::string(title(action))));
            label->append(wrapped(std::string(explanation(action)), {"caption", "dim-label"}));
            box->set_child(*label);
            box->set_name(std::string(rawName(action)));
            // Named by its title, as its child box gives it no name of its own.
            setAccessibleLabel(*box, std::string(title(action)));
            // A file that cannot be repaired offers its fixes greyed and unticked, as its buttons are.
            box->set_active(inspection.canRepair && panel_.selectedFixes.contains(action));
            box->set_sensitive(inspection.canRepair);
            // Connected after set_active(), so the initial tick does not come back as a user
            // change through setFix().
            box->signal_toggled().connect([this, box, action] { setFix(action, box->get_active()); });
            findings->append(*box);
        }
    }
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_overlay_scrolling(false);
    scroller->set_vexpand(true);
    scroller->set_child(*findings);
    pane->append(*scroller);

    auto* actions = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    // The click handlers keep their own copy of the inspection, independent of what panel_ holds
    // by the time of the click. The ticked fixes are read from panel_ instead, so they reflect
    // later changes to the boxes.
    exportButton_ = Gtk::make_managed<Gtk::Button>("Export repaired copy\u2026");
    exportButton_->signal_clicked().connect([this, inspection] { exportCopy(inspection); });
    repairButton_ = Gtk::make_managed<Gtk::Button>("Repair original\u2026");
    repairButton_->signal_clicked().connect([this, inspection] { repairOriginal(inspection); });
    actions->append(*exportButton_);
    actions->append(*repairButton_);
    pane->append(*actions);
    // Starts empty; updateActions() writes the reason and hides the label when there is none, so
    // no blank line is left under the buttons.
    reasonLabel_ = &wrapped("", {"caption", "dim-label"});
    reasonLabel_->set_name("font-health-reason");
    pane->append(*reasonLabel_);
    return pane;
}

// Needs a selected result and a built detail pane, and returns quietly when either is absent. The
// pointers are null whenever the placeholder is on show.
void FontHealthView::updateActions() {
    const FontInspection* selected = panel_.selected();
    if (!selected || !exportButton_ || !repairButton_ || !reasonLabel_) return;
    // Exporting needs a repairable file and at least one ticked fix. It does not ask for
    // repairOriginalDisabledReason(), since a copy leaves the original alone: a font that may not
    // be replaced in place can still be exported.
    exportButton_->set_sensitive(selected->canRepair && !panel_.selectedFixes.empty());
    const std::optional<std::string> reason = repairOriginalDisabledReason(*selected);
    // One optional drives the button, its tooltip and the label, so a greyed button comes with its
    // explanation and an enabled one tells where the backup goes.
    repairButton_->set_sensitive(!reason);
    repairButton_->set_tooltip_text(reason ? *reason
                                           : "Keep a backup of this font in " +
                                                 FontHealthRepair::backupFolder().string() +
                                                 ", then atomically replace it after confirmation.");
    reasonLabel_->set_text(reason.value_or(""));
    reasonLabel_->set_visible(reason.has_value());
}

// Redraws in three steps: controls, list, detail pane. It destroys the present rows and the
// present detail pane, so a handler of a widget inside them must go through scheduleUpdate()
// instead of calling it directly.
void FontHealthView::update() {
    updating_ = true;
    scan_.set_sensitive(!panel_.scanning);
    inspect_.set_sensitive(!panel_.scanning);
    spinner_.set_visible(panel_.scanning);
    spinner_.set_spinning(panel_.scanning);
    // Written just when it differs, so a redraw while the user is typing leaves the field and its
    // cursor alone.
    if (std::string(search_.get_text()) != panel_.query) search_.set_text(panel_.query);
    userFonts_.set_active(panel_.userFontsOnly);
    showClean_.set_active(panel_.showClean);
    summary_.set_text(panel_.summary());
    status_.set_text(panel_.status);
    updating_ = false;

    // Copies the visible results, since the list builds rows later, on demand, and the pointers
    // from panel_ need not stay valid until then. The callbacks below check the index against
    // rows_ for the same reason.
    rows_.clear();
    for (const FontInspection* inspection : panel_.visible()) rows_.push_back(*inspection);
    const std::string empty = panel_.emptyListText();
    if (!empty.empty()) {
        // The one line of an empty list stands in its place.
        list_.buildRow = [empty](unsigned) -> Gtk::Widget* {
            Gtk::Label& line = wrapped(empty, {"dim-label"});
            line.set_margin(30);
            return &line;
        };
        list_.rowLabel = [empty](unsigned) { return empty; };
        // The message counts as one row, so it goes through the same list widget and label
        // callback as real results. Both callbacks hold the text by value, as the local string is
        // gone when they run.
        list_.setCount(1);
    } else {
        list_.rowLabel = [this](unsigned index) {
            return index < rows_.size() ? FontHealthPanel::rowTitle(rows_[index]) : std::string();
        };
        list_.buildRow = [this](unsigned index) -> Gtk::Widget* {
            return index < rows_.size() ? resultRow(rows_[index]) : nullptr;
        };
        list_.setCount(static_cast<unsigned>(rows_.size()));
    }

    // Cleared before the old pane is removed. The buttons and the label are managed children of
    // that pane and go with it, so the pointers would dangle; when the placeholder follows, they
    // stay null.
    exportButton_ = repairButton_ = nullptr;
    reasonLabel_ = nullptr;
    while (Gtk::Widget* child = detailHolder_.get_first_child()) detailHolder_.remove(*child);
    if (const FontInspection* selected = panel_.selected()) {
        detailHolder_.append(*detail(*selected));
        // Must follow detail(), which sets the pointers that updateActions() works on.
        updateActions();
    } else {
        detailHolder_.append(*placeholder());
    }
}

}  // namespace glyphmere
