/*
 * Shows the Library's watched folders with their state, and the files in them that could not be
 * read. Controls that change a folder call the Library rather than edit the rows; the display
 * follows from its change signal, which leads to scheduleUpdate() and, once the main loop is idle,
 * to update(). Each update rebuilds the folder rows from the Library's current data, while the
 * list of unreadable files is rebuilt only when it differs from the one last shown.
 */
#include "library/views/WatchedFoldersView.hpp"

#include <algorithm>
#include <filesystem>

#include "library/Library.hpp"
#include "library/views/LibraryToolStyle.hpp"

namespace glyphmere {

namespace {

// The label is managed: the caller must put it in a container, which then owns it. halign places
// the label in its parent, xalign the text within the label.
Gtk::Label& watchedFoldersCaption(const std::string& text) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_halign(Gtk::Align::START);
    label->set_wrap(true);
    label->set_xalign(0);
    return *label;
}

// Managed like the caption above. The action is stored in the button's signal and goes when the
// button does, so what it captures by value lives that long.
Gtk::Button& button(const std::string& title, std::function<void()> action) {
    auto* result = Gtk::make_managed<Gtk::Button>(title);
    result->signal_clicked().connect(std::move(action));
    return *result;
}

}  // namespace

WatchedFoldersView::WatchedFoldersView(Library& library)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 16), library_(library) {
    installLibraryToolStyle();
    set_name("library-watched-folders");
    set_margin(12);
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* title = Gtk::make_managed<Gtk::Label>("Watched folders");
    title->add_css_class("heading");
    title->set_hexpand(true);
    title->set_halign(Gtk::Align::START);
    header->append(*title);
    header->append(button("Add folder…", [this] { library_.addFolder(); }));
    // Kept in a member because update() turns it off while the Library is loading.
    refresh_ = &button("Refresh now", [this] { library_.reload(true); });
    header->append(*refresh_);
    append(*header);
    append(watchedFoldersCaption(
        "Folders and subfolders are checked every three seconds while Glyphmere is open."));
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    rows_ = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    scroller->set_child(*rows_);
    append(*scroller);
    append(watchedFoldersCaption(
        "Activation uses the original files. Activated fonts are cleared when Glyphmere quits "
        "normally or you log out. Stopping a watch keeps your font files."));
    // Starts empty; the first update() at the end of the constructor fills it.
    status_ = &watchedFoldersCaption("");
    status_->set_selectable(true);
    // A status of many lines (a file each that could not be read) scrolls rather than growing the
    // window past the screen.
    statusScroller_ = Gtk::make_managed<Gtk::ScrolledWindow>();
    statusScroller_->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    statusScroller_->set_propagate_natural_height(true);
    statusScroller_->set_max_content_height(160);
    statusScroller_->set_child(*status_);
    append(*statusScroller_);

    // The files of the watched folders that could not be read, under a heading with their count.
    auto* heading = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* headingTitle = Gtk::make_managed<Gtk::Label>("Files that could not be read");
    headingTitle->add_css_class("heading");
    headingTitle->set_halign(Gtk::Align::START);
    heading->append(*headingTitle);
    unreadableCount_.add_css_class("dim-label");
    heading->append(unreadableCount_);
    unreadable_.append(*heading);
    auto* linesScroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    linesScroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    linesScroller->set_propagate_natural_height(true);
    linesScroller->set_max_content_height(160);
    linesScroller->set_child(unreadableLines_);
    unreadable_.append(*linesScroller);
    unreadable_.set_name("library-unreadable-files");
    append(unreadable_);
    // A change of any property leads to a redraw, so the argument is ignored. sigc does not track
    // a lambda that captures this, hence the connection is kept for the destructor.
    changed_ = library_.signalChanged().connect([this](LibraryProperty) { scheduleUpdate(); });
    // Called directly so that the rows exist as soon as the view does, and last because update()
    // uses refresh_, rows_, status_ and statusScroller_, which are null until set above.
    update();
}

WatchedFoldersView::~WatchedFoldersView() {
    // The Library is only referenced and may go on signalling; from here on it no longer calls
    // into a view that is being destroyed.
    changed_.disconnect();
}

// Folds a burst of changes into one redraw: three signals before the main loop is idle queue a
// single update(). The delay also matters for clicks: a row's own button can cause the change, and
// rebuilding at once would remove that button while its handler still runs.
void WatchedFoldersView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    // Unlike the lambda in the constructor, sigc::mem_fun on a widget is tracked, so an update
    // still queued when the view is destroyed does nothing.
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &WatchedFoldersView::update));
}

void WatchedFoldersView::update() {
    // Cleared first, so a change signalled during the redraw queues another one instead of being
    // lost.
    updatePending_ = false;
    refresh_->set_sensitive(!library_.loading());
    updateUnreadable();
    while (Gtk::Widget* child = rows_->get_first_child()) rows_->remove(*child);
    // A copy that also answers shownFolders(), so that list matches the rows until the next update
    // even if the Library's folders change meanwhile.
    shown_ = library_.saved().folders;
    if (shown_.empty()) {
        auto* empty = Gtk::make_managed<Gtk::Label>("No watched folders");
        empty->add_css_class("dim-label");
        empty->set_margin(25);
        rows_->append(*empty);
    }
    for (const std::string& path : shown_) rows_->append(makeRow(path));
}

void WatchedFoldersView::updateUnreadable() {
    const std::vector<std::string>& unreadable = library_.unreadableFiles();
    // The status names the unreadable files too: they are listed below it instead.
    std::string status;
    std::size_t start = 0;
    const std::string& text = library_.folderStatus();
    // The <= lets an empty text through once, as one empty line that leaves the status empty.
    // After the last line start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // Only a line equal to a whole unreadable entry is dropped: of the lines "2 folders" and
        // "A.otf: bad", with "A.otf: bad" unreadable, "2 folders" remains. The separator is added
        // only after earlier text, so a dropped first line leaves no blank line on top.
        if (std::find(unreadable.begin(), unreadable.end(), line) == unreadable.end())
            status += (status.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    status_->set_text(status);
    statusScroller_->set_visible(!status.empty());

    unreadable_.set_visible(!unreadable.empty());
    // An unchanged list keeps its widgets, and with them the scroll position and any selected
    // text. The visibility is set before this return so that it is right either way.
    if (unreadable == shownUnreadable_) return;
    shownUnreadable_ = unreadable;
    unreadableCount_.set_text(std::to_string(unreadable.size()) +
                              (unreadable.size() == 1 ? " file" : " files"));
    while (Gtk::Widget* child = unreadableLines_.get_first_child()) unreadableLines_.remove(*child);
    for (const std::string& line : unreadable) {
        // "path: reason": the file's name and why, the whole path beneath.
        const std::size_t colon = line.rfind(": ");
        // For "/f/A.otf: bad table" the colon is at 8, so the path is "/f/A.otf" and the reason
        // starts at 10; the entry reads "A.otf — bad table" with "/f" beneath. Without a ": " the
        // whole line is the path and the reason is empty.
        const std::filesystem::path path = line.substr(0, colon);
        const std::string reason = colon == std::string::npos ? "" : line.substr(colon + 2);
        auto& entry =
            watchedFoldersCaption(path.filename().string() + (reason.empty() ? "" : " \u2014 " + reason));
        // Undimmed, so the name and reason stand out from the folder line beneath.
        entry.remove_css_class("dim-label");
        entry.set_tooltip_text(path.string());
        unreadableLines_.append(entry);
        auto& where = watchedFoldersCaption(path.parent_path().string());
        where.set_selectable(true);
        where.set_margin_bottom(4);
        unreadableLines_.append(where);
    }
}

// Builds a row for the state at this moment; a later change replaces the row instead of editing
// it. The handlers copy path because the reference points into shown_, which the next update
// overwrites.
Gtk::Widget& WatchedFoldersView::makeRow(const std::string& path) {
    const bool loading = library_.loading();
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    row->add_css_class("library-folder-row");
    row->set_margin_end(2);

    auto* top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("folder-symbolic");
    top->append(*icon);
    auto* name = Gtk::make_managed<Gtk::Label>(std::filesystem::path(path).filename().string());
    name->add_css_class("heading");
    name->set_hexpand(true);
    name->set_halign(Gtk::Align::START);
    top->append(*name);
    auto& stop = button("Stop watching", [this, path] { library_.stopWatchingFolder(path); });
    stop.set_sensitive(!loading);
    top->append(stop);
    row->append(*top);

    auto& full = watchedFoldersCaption(path);
    full.set_selectable(true);
    row->append(full);

    auto* actions = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    actions->append(button("Show in your file manager", [this, path] {
        // Looked up at the click, since the first rows are built in the constructor, before the
        // view is in a window. gtk_show_uri accepts null as no parent window.
        auto* root = dynamic_cast<Gtk::Window*>(get_root());
        // filename_to_uri needs an absolute path and throws Glib::ConvertError for a relative one;
        // it also escapes characters such as spaces.
        gtk_show_uri(root ? root->gobj() : nullptr, Glib::filename_to_uri(path).c_str(), GDK_CURRENT_TIME);
    }));
    const auto& resolved = library_.resolvedFolders();
    // At most one notice appears. Paused is tested first, so a folder that is both paused and
    // unresolved offers "Resume watching…" and not "Choose Folder Again…"; a resolved folder that
    // is not paused shows neither. Both buttons call addFolder() with the stored path.
    if (library_.pausedFolders().contains(path)) {
        auto* paused = Gtk::make_managed<Gtk::Image>();
        paused->set_from_icon_name("media-playback-pause-symbolic");
        paused->add_css_class("dim-label");
        actions->append(*paused);
        actions->append(watchedFoldersCaption("Paused to avoid the system permission prompts"));
        actions->append(button("Resume watching…", [this, path] { library_.addFolder(path); }));
    } else if (std::find(resolved.begin(), resolved.end(), path) == resolved.end()) {
        auto* warning = Gtk::make_managed<Gtk::Image>();
        warning->set_from_icon_name("dialog-warning-symbolic");
        warning->add_css_class("library-attention");
        actions->append(*warning);
        auto& attention = watchedFoldersCaption("Access needs attention");
        attention.remove_css_class("dim-label");
        attention.add_css_class("library-attention");
        actions->append(attention);
        actions->append(button("Choose Folder Again…", [this, path] { library_.addFolder(path); }));
    }
    row->append(*actions);

    auto* activate = Gtk::make_managed<Gtk::CheckButton>("Activate fonts for other apps");
    const auto& activated = library_.saved().autoActivateFolders;
    // An unset autoActivateFolders counts as no folder activated. The state is set before the
    // handler below is connected, or showing the saved value would itself call
    // setFolderActivation().
    activate->set_active(activated && activated->contains(path));
    activate->set_sensitive(!loading);
    activate->signal_toggled().connect([this, activate, path] {
        // On a refusal the box has already flipped, so a redraw from the saved settings puts it
        // back. It is deferred because it removes this very check button.
        if (!library_.setFolderActivation(path, activate->get_active())) scheduleUpdate();
    });
    row->append(*activate);
    return *row;
}

}  // namespace glyphmere
