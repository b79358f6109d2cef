/*
 * Shows groups of duplicate font files and runs the two jobs behind the list, the scan and the
 * move to the Trash. A scan collects its paths on the main thread, hands them to a worker and
 * takes the result back through the main loop, where update() redraws the view from its fields.
 * The list is not edited in place: after a successful move the library is reloaded and a new scan
 * started. Callbacks that may come late hold a weak reference to alive_ and do nothing to the view
 * once it has expired.
 */
#include "library/views/DuplicateView.hpp"

#include "library/Library.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "platform/MainContext.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {
namespace {

// The label is managed, so the container it is added to owns it, and the returned reference holds
// only as long as the label stays there.
Gtk::Label& duplicateCaption(const std::string& text, bool selectable = false) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_halign(Gtk::Align::START);
    label->set_xalign(0);
    label->set_wrap(true);
    // Lets a long path without spaces break inside a word instead of forcing the window wider.
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label->set_max_width_chars(100);
    label->set_selectable(selectable);
    return *label;
}

// The file chooser and the alert of the trash operation, on the view's window.
DuplicateFinder::TrashPrompts trashPrompts(Gtk::Widget& view, std::unique_ptr<LibrarySheet>& alert) {
    DuplicateFinder::TrashPrompts prompts;
    // Both prompts capture the view by reference, and confirm also the alert pointer, so they may
    // be used only while the view exists.
    prompts.chooseFile = [&view](const std::filesystem::path& folder, const std::string& message,
                                 auto reply) {
        // A folder the chooser cannot open: it starts where it likes, and the check of the chosen
        // path still holds.
        FileChoosers::Request chooser;
        chooser.title = "Select the Duplicate";
        chooser.message = message;
        chooser.accept = "Select";
        chooser.folder = folder;
        // The window is looked up when the prompt opens, not when it is made; outside a window the
        // cast gives null.
        chooser.parent = dynamic_cast<Gtk::Window*>(view.get_root());
        FileChoosers::chooseFile(chooser, reply);
    };
    prompts.confirm = [&view, &alert](const std::string& message, const std::string& detail,
                                      const std::string& confirmLabel, auto reply) {
        auto* window = dynamic_cast<Gtk::Window*>(view.get_root());
        // Kept in the view's own pointer, which is what alert() returns. An earlier alert still
        // held there is destroyed by the assignment.
        alert = std::make_unique<LibrarySheet>(message, window, LibrarySheet::Kind::alert);
        alert->addLine(detail).set_selectable(true);
        // The answer lambda is copied into three handlers, so the flag is shared between the
        // copies. Whichever runs first decides, and a dismissal that follows a pressed button
        // cannot reply a second time.
        auto answered = std::make_shared<bool>(false);
        auto answer = [&alert, reply, answered](bool confirmed) {
            if (*answered) return;
            *answered = true;
            // The sheet goes once its own handler has returned.
            std::shared_ptr<LibrarySheet> sheet(alert.release());
            // The view's pointer is already empty at this point, so a reply that opens another
            // alert does not meet this one.
            if (sheet) {
                sheet->hide();
                // The handler has an empty body; it only holds the last reference, so the sheet is
                // destroyed from the main loop and not in the middle of its own click.
                Glib::signal_idle().connect_once([sheet] {});
            }
            reply(confirmed);
        };
        // Closing the alert without pressing a button counts as a refusal.
        alert->onDismiss = [answer] { answer(false); };
        alert->addButton(
            confirmLabel, [answer] { answer(true); }, true);
        Gtk::Button& cancel = alert->addButton("Cancel", [answer] { answer(false); });
        // The path stays selectable to copy, but the alert opens on Cancel, not on its text selected.
        alert->set_focus(cancel);
        alert->present();
    };
    return prompts;
}

}  // namespace

DuplicateView::DuplicateView(Library& library, ActivationManager& manager, std::vector<DuplicateGroup> groups,
                             std::vector<std::string> errors, bool busy, bool scanned, bool exact)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14),
      library_(library),
      manager_(manager),
      groups_(std::move(groups)),
      errors_(std::move(errors)),
      busy_(busy),
      scanned_(scanned),
      exact_(exact) {
    installLibraryToolStyle();
    set_name("library-duplicates");
    set_margin(10);

    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    scanButton_.signal_clicked().connect([this] { scan(); });
    row->append(scanButton_);
    // The toggles report whether the same-name side is chosen, the opposite of exact_, hence the
    // negation.
    row->append(linkedTogglePair(identical_, sameName_, "Match", updating_,
                                 [this](bool sameName) { setExact(!sameName); }));
    row->append(spinner_);
    append(*row);

    append(
        duplicateCaption("Same-name matches may be different versions or formats. Identical copies can be "
                         "moved to Trash individually."));
    count_.add_css_class("caption");
    count_.add_css_class("dim-label");
    count_.set_halign(Gtk::Align::START);
    append(count_);

    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    scroller->set_child(list_);
    append(*scroller);
    // Draws the state passed to the constructor, so groups given at the start are on show without
    // a scan.
    update();
}

// Only asks the scan to stop; the thread's own destructor then waits for it. worker_ is declared
// last and so is destroyed first, while the other members still exist. A result already posted
// finds alive_ expired.
DuplicateView::~DuplicateView() {
    worker_.request_stop();
}

// No new scan is needed, since groups_ holds both kinds. An unchanged choice returns early and
// spares the list a rebuild.
void DuplicateView::setExact(bool exact) {
    if (exact == exact_) return;
    exact_ = exact;
    update();
}

// With groups that are exact, same-name and exact, and exact_ true, copies of the first and the
// third come back.
std::vector<DuplicateGroup> DuplicateView::shownGroups() const {
    std::vector<DuplicateGroup> shown;
    for (const DuplicateGroup& group : groups_)
        if (group.exact == exact_) shown.push_back(group);
    return shown;
}

void DuplicateView::scan() {
    if (busy_) return;
    // Set and drawn before the worker starts, so a second request meets the guard above and the
    // button is already insensitive.
    busy_ = true;
    update();
    std::vector<std::filesystem::path> urls;
    // Faces without a file are left out. Several faces may share one file, and the path is then
    // listed once for each of them.
    for (const Face& face : library_.allFaces())
        if (face.url) urls.push_back(*face.url);
    std::vector<std::string> folders = library_.resolvedFolders();
    std::weak_ptr<char> alive = alive_;
    if (worker_.joinable()) worker_.join();  // the last scan has posted its result already
    // The worker owns its paths and folders, so it has no need to read library_ away from the main
    // thread.
    worker_ = std::jthread(
        [this, alive, urls = std::move(urls), folders = std::move(folders)](std::stop_token stop) {
            auto result =
                std::make_shared<DuplicateFinder::ScanResult>(DuplicateFinder::scan(urls, folders, stop));
            // A stop is requested when the view is being destroyed, so the result is dropped.
            if (stop.stop_requested()) return;
            MainContext::post([this, alive, result] {
                // Check and use both run on the main thread, where the view is also destroyed, so
                // it cannot vanish in between.
                if (alive.expired()) return;
                groups_ = std::move(result->groups);
                errors_ = std::move(result->errors);
                busy_ = false;
                scanned_ = true;
                update();
            });
        });
}

void DuplicateView::trash(const std::string& path, const DuplicateGroup& group) {
    std::weak_ptr<char> alive = alive_;
    // A panel that answers after the view has gone leads nowhere.
    DuplicateFinder::TrashPrompts prompts = trashPrompts(*this, alert_);
    // The wrapper captures the original prompt before the assignment replaces it; reading
    // prompts.chooseFile inside the body instead would make it call itself.
    prompts.chooseFile = [alive, choose = prompts.chooseFile](const auto& folder, const auto& message,
                                                              auto reply) {
        choose(folder, message, [alive, reply](auto chosen) {
            if (!alive.expired()) reply(chosen);
        });
    };
    prompts.confirm = [alive, confirm = prompts.confirm](const auto& message, const auto& detail,
                                                         const auto& label, auto reply) {
        // Checked before asking as well as before the reply, because the inner prompt uses the
        // view by reference.
        if (alive.expired()) return;
        confirm(message, detail, label, [alive, reply](bool confirmed) {
            if (!alive.expired()) reply(confirmed);
        });
    };
    DuplicateFinder::trash(path, group, manager_, std::move(prompts),
                           [this, alive](DuplicateFinder::TrashResult result) {
                               // At idle: the pressed "Trash…" button is part of the list rebuilt.
                               Glib::signal_idle().connect_once([this, alive, result] {
                                   if (alive.expired()) return;
                                   if (result.error) {
                                       // The message stays in the list until a finished scan
                                       // replaces errors_.
                                       errors_.push_back(*result.error);
                                       update();
                                   }
                                   if (!result.moved) return;
                                   // The reload comes first because scan() takes its paths from
                                   // the library, which would otherwise still offer the file just
                                   // moved.
                                   library_.reload(true);
                                   scan();
                               });
                           });
}

// Removes and rebuilds the whole list, buttons included, so it must not run inside the click
// handler of one of those buttons.
void DuplicateView::update() {
    // set_active emits the toggled signal just as a click does. The flag marks the changes made
    // here, and the toggle pair was given it in the constructor.
    updating_ = true;
    scanButton_.set_label(busy_ ? "Scanning…" : "Scan font files");
    scanButton_.set_sensitive(!busy_);
    identical_.set_active(exact_);
    sameName_.set_active(!exact_);
    spinner_.set_visible(busy_);
    spinner_.set_spinning(busy_);
    updating_ = false;

    const std::vector<DuplicateGroup> shown = shownGroups();
    // Hidden until a scan has finished, since a count of zero before that would read as a result.
    count_.set_visible(scanned_);
    const auto groupCount = static_cast<long long>(shown.size());
    count_.set_text(NumberFormat::integer(groupCount) + (groupCount == 1 ? " group; " : " groups; ") +
                    NumberFormat::integer(static_cast<long long>(errors_.size())) +
                    " unreadable files or folders");

    while (Gtk::Widget* child = list_.get_first_child()) list_.remove(*child);
    for (const DuplicateGroup& group : shown) {
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        box->add_css_class("library-tool-box");
        auto* title = Gtk::make_managed<Gtk::Label>(group.title);
        title->add_css_class("heading");
        title->set_halign(Gtk::Align::START);
        box->append(*title);
        for (const std::string& path : group.paths) {
            auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
            auto& text = duplicateCaption(path, true);
            text.set_hexpand(true);
            line->append(text);
            auto* reveal = Gtk::make_managed<Gtk::Button>("Show in your file manager");
            reveal->signal_clicked().connect([path] { LibraryFilePanels::revealInFileManager(path); });
            line->append(*reveal);
            // Files that merely share a name may differ in content, so only exact groups offer the
            // Trash, and system fonts never do.
            if (group.exact && !TextEngine::isSystemFontPath(path)) {
                auto* trashButton = Gtk::make_managed<Gtk::Button>("Trash…");
                // Path and group are captured by copy, because the shown groups are local and end
                // with this call.
                trashButton->signal_clicked().connect([this, path, group] { trash(path, group); });
                line->append(*trashButton);
            }
            box->append(*line);
        }
        list_.append(*box);
    }
    // Before the first scan an empty list stays blank rather than claim that there are no matches.
    if (scanned_ && shown.empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>("No matches found.");
        none->add_css_class("dim-label");
        none->set_halign(Gtk::Align::START);
        list_.append(*none);
    }
    // Does not depend on scanned_, so a message from a failed move is listed too.
    if (!errors_.empty()) {
        auto* expander = Gtk::make_managed<Gtk::Expander>("Scan errors");
        NestAccessible::setLabel(*expander, "Scan errors");
        std::string joined;
        for (const std::string& error : errors_) joined += (joined.empty() ? "" : "\n") + error;
        expander->set_child(duplicateCaption(joined, true));
        list_.append(*expander);
    }
}

}  // namespace glyphmere
