/*
 * Shows the temporary font activations and turns button presses into calls on the activation
 * manager. An action stores its outcome in the status text and schedules a refresh; changes in the
 * library or the manager's records schedule one as well. The refresh runs at idle and rebuilds
 * labels, button states and rows from the current library and manager, so the widgets hold no
 * separate copy of that state. Both objects are held by reference and must outlive the view.
 */
#include "library/views/ActivationView.hpp"

#include <set>

#include "library/Library.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "platform/Error.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {
namespace {

// Wrapping at words or characters lets a long path without spaces break across lines instead of
// widening the view.
void activationCaption(Gtk::Label& label, bool selectable = false) {
    label.add_css_class("caption");
    label.add_css_class("dim-label");
    label.set_halign(Gtk::Align::START);
    label.set_xalign(0);
    label.set_wrap(true);
    label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label.set_max_width_chars(100);
    label.set_selectable(selectable);
}

std::string count(std::size_t value) {
    return NumberFormat::integer(static_cast<long long>(value));
}

}  // namespace

ActivationView::ActivationView(Library& library, ActivationManager& manager, std::string status)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 16),
      library_(library),
      manager_(manager),
      status_(std::move(status)) {
    installLibraryToolStyle();
    set_name("library-activation");
    set_margin(10);

    auto* top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    headline_.add_css_class("heading");
    headline_.set_halign(Gtk::Align::START);
    top->append(headline_);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    activate_.signal_clicked().connect([this] { activateSelected(); });
    clear_.signal_clicked().connect([this] { clearActivations(); });
    buttons->append(activate_);
    buttons->append(clear_);
    top->append(*buttons);
    append(*top);

    activationCaption(scope_);
    append(scope_);
    activationCaption(warning_);
    append(warning_);
    auto* about = Gtk::make_managed<Gtk::Label>(
        "Fonts are available across apps for this login session. Glyphmere clears its own activations on "
        "normal "
        "quit. If it crashes, they are cleared at the next launch or logout. Installed fonts are not "
        "deactivated.");
    activationCaption(*about);
    append(*about);

    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    scroller->set_child(list_);
    append(*scroller);

    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty property) {
        // These properties can alter the selected faces or the scope text that update() reads;
        // changes to others are ignored here.
        if (property == LibraryProperty::selectedFamilies || property == LibraryProperty::families ||
            property == LibraryProperty::selection || property == LibraryProperty::search)
            scheduleUpdate();
    }));
    connections_.push_back(manager_.signalRecordsChanged().connect([this] { scheduleUpdate(); }));
    // The first fill is direct, so the view has its content before the main loop next becomes
    // idle.
    update();
}

ActivationView::~ActivationView() {
    // The handlers capture this and are not tracked automatically, so a signal sent after
    // destruction would otherwise reach a dead view.
    for (auto& connection : connections_) connection.disconnect();
}

std::vector<std::filesystem::path> ActivationView::selectedFiles() const {
    std::vector<std::filesystem::path> files;
    std::set<std::filesystem::path> seen;
    // Faces without a file are skipped, and a file shared by several faces is listed once: four
    // styles in one collection give one path. The set only detects repeats; the vector keeps the
    // order.
    for (const Face& face : library_.selectedFaces())
        if (face.url && seen.insert(*face.url).second) files.push_back(*face.url);
    return files;
}

void ActivationView::activateSelected() {
    std::vector<std::string> lines;
    for (const std::filesystem::path& file : selectedFiles()) {
        std::string outcome;
        try {
            // Caught per file, so one failure becomes that file's line and the remaining files are
            // still tried.
            outcome = manager_.activate(file);
        } catch (const Error& error) {
            outcome = error.description();
        }
        lines.push_back(file.filename().string() + ": " + outcome);
    }
    // Counts the files tried, not the successes: with three files of which one throws, the text
    // still says 3, and the lines below tell them apart.
    status_ = "Processed " + count(lines.size()) + " font files for " +
              count(library_.selectedFamilies().size()) + " families.\n";
    for (std::size_t i = 0; i < lines.size(); ++i) status_ += (i == 0 ? "" : "\n") + lines[i];
    // Rebuilt at idle: the pressed button may be one of the rows.
    scheduleUpdate();
}

void ActivationView::clearActivations() {
    const std::vector<std::string> failures = manager_.clear(true);
    if (failures.empty()) {
        status_ = "Temporary activations cleared.";
    } else {
        // Must be emptied first: the loop takes an empty status as the sign that no line break is
        // needed yet.
        status_.clear();
        for (const std::string& failure : failures) status_ += (status_.empty() ? "" : "\n") + failure;
    }
    scheduleUpdate();
}

// The path refers to the copy held by the pressed button's handler when called from a row.
// Rebuilding the rows here at once could destroy that button, and the path with it, during the
// call. A success leaves the previous status text in place.
void ActivationView::deactivate(const std::string& path) {
    try {
        manager_.deactivate(path, true);
    } catch (const Error& error) {
        status_ = error.description();
    }
    scheduleUpdate();
}

void ActivationView::scheduleUpdate() {
    // Merges a burst of changes into one rebuild: activating ten files may signal ten times, yet
    // one idle call is queued.
    if (updatePending_) return;
    updatePending_ = true;
    // The idle call is not among the stored connections, so the destructor does not cancel it. The
    // weak pointer expires with the view, and the callback checks it before touching any member.
    std::weak_ptr<char> alive = alive_;
    Glib::signal_idle().connect_once([this, alive] {
        if (!alive.expired()) update();
    });
}

void ActivationView::update() {
    // Cleared before the work starts, so a change reported during the rebuild can queue another
    // pass.
    updatePending_ = false;
    const auto& records = manager_.records();
    headline_.set_text(count(records.size()) + (records.size() == 1 ? " file" : " files") +
                       " temporarily activated");
    const std::size_t files = selectedFiles().size();
    activate_.set_label("Activate " + count(files) + (files == 1 ? " selected file" : " selected files"));
    activate_.set_sensitive(files > 0);
    clear_.set_sensitive(!records.empty());
    const std::size_t faces = library_.selectedFaces().size();
    scope_.set_text(library_.selectedScopeLabel() + " (" + count(faces) +
                    (faces == 1 ? " style" : " styles") + " affected)");
    // Shown only when styles are selected but none has a file. With nothing selected it stays
    // hidden, and the disabled button is the only sign.
    warning_.set_visible(faces > 0 && files == 0);

    while (Gtk::Widget* child = list_.get_first_child()) list_.remove(*child);
    for (const auto& record : records) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        auto* path = Gtk::make_managed<Gtk::Label>(record.path);
        activationCaption(*path, true);
        path->set_hexpand(true);
        row->append(*path);
        auto* button = Gtk::make_managed<Gtk::Button>("Deactivate");
        // The handler owns a copy of the path, because the record may be gone by the time the
        // button is pressed.
        button->signal_clicked().connect([this, file = record.path] { deactivate(file); });
        row->append(*button);
        list_.append(*row);
    }
    // The status is the last child of the list, so it scrolls with the rows and is recreated on
    // each refresh.
    auto* status = Gtk::make_managed<Gtk::Label>(status_);
    activationCaption(*status, true);
    status->set_visible(!status_.empty());
    list_.append(*status);
}

}  // namespace glyphmere
