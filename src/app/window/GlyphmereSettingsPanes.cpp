// The Library, Privacy & Permissions and About pages of the settings window.
#include <cmath>
#include <memory>

#include "app/shell/AppServices.hpp"
#include "app/shell/GlyphmereTourRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereAbout.hpp"
#include "app/window/GlyphmereSettingsView.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/NotificationHub.hpp"
#include "ui/GlyphmereIcon.hpp"
#include "ui/GlyphmereIconPreview.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace SettingsRules = GlyphmereSettingsRules;

namespace {

// Adds a wrapping, left-aligned label to the box and returns it for further changes. The label is
// managed, so its parent box owns it and the caller must not delete it. The limit of 100
// characters bounds the natural width; longer text wraps onto more lines.
Gtk::Label* line(Gtk::Box& box, const std::string& content, std::initializer_list<const char*> styles = {},
                 bool selectable = false) {
    auto* label = Gtk::make_managed<Gtk::Label>(content);
    label->set_wrap(true);
    label->set_max_width_chars(100);
    label->set_xalign(0);
    label->set_halign(Gtk::Align::START);
    label->set_selectable(selectable);
    for (const char* style : styles) label->add_css_class(style);
    box.append(*label);
    return label;
}

// The action moves into the button's clicked signal and lives as long as the button, so whatever
// it captures has to last that long too.
Gtk::Button* plainButton(Gtk::Box& box, const std::string& label, std::function<void()> action) {
    auto* button = Gtk::make_managed<Gtk::Button>(label);
    button->set_halign(Gtk::Align::START);
    button->signal_clicked().connect(std::move(action));
    box.append(*button);
    return button;
}

Gtk::Box* column(int spacing) {
    auto* pane = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, spacing);
    pane->set_hexpand(true);
    return pane;
}

// A statement of the privacy page: a title over its wrapped body, both selectable.
void section(Gtk::Box& pane, const std::string& title, const std::string& body) {
    auto* block = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    line(*block, title, {"heading"}, true);
    line(*block, body, {"dim-label"}, true);
    pane.append(*block);
}

// The folder that holds the Library's data file.
std::filesystem::path libraryDataFolder(AppServices& services) {
    // saveURL gives the path of the file, so its parent is the folder to show. Without a Library
    // the general data folder stands in.
    if (Library* library = services.library()) return library->saveURL().parent_path();
    return Locations::dataFolder();
}

}  // namespace

// Builds the page around member widgets, so it may run only once per view: a widget cannot be
// appended to a second parent. It loads no stored values; the constructor calls refreshLibraryPane
// afterwards for that.
Gtk::Widget& GlyphmereSettingsView::libraryPane() {
    Gtk::Box* pane = column(22);
    line(*pane, "Font previews", {"heading"});
    previewField_.set_placeholder_text("Default preview text");
    NestAccessible::setLabel(previewField_, "Default preview text");
    previewField_.set_hexpand(true);
    previewField_.signal_changed().connect([this] {
        // Filling the field from the settings also emits changed. Without this check a refresh
        // would write the value straight back, and store the default text as if the user had typed
        // it.
        if (refreshing_) return;
        store(SettingsRules::previewTextKey, previewField_.get_text());
    });
    pane->append(previewField_);

    auto* sizeRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    line(*sizeRow, "Preview size");
    sizeSlider_.set_range(SettingsRules::minimumPreviewSize, SettingsRules::maximumPreviewSize);
    // Arrow keys move by 1 and page steps by 10, and rounding to 0 digits below keeps a dragged
    // value whole, so 23.6 would become 24.
    sizeSlider_.set_increments(1, 10);
    sizeSlider_.set_digits(0);
    sizeSlider_.set_draw_value(false);
    sizeSlider_.set_round_digits(0);
    sizeSlider_.set_hexpand(true);
    sizeSlider_.set_name("glyphmere-preview-size");
    gtk_accessible_update_property(GTK_ACCESSIBLE(sizeSlider_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Preview size", -1);
    sizeSlider_.signal_value_changed().connect([this] {
        if (refreshing_) return;
        // store takes only strings, so the number is written here directly, with the same
        // handling: a failed write becomes a message instead of an exception leaving the signal
        // handler. The text beside the slider is not touched here; it follows when Defaults
        // reports the change and refreshLibraryPane runs.
        try {
            Defaults::standard().set(std::string(SettingsRules::previewSizeKey),
                                     SettingsRules::storedPreviewSize(sizeSlider_.get_value()));
        } catch (const Error& error) {
            services_.setMessage(error.what());
        }
    });
    sizeLabel_.add_css_class("numeric");
    // A minimum width and right alignment help keep the slider from shifting as the number beside
    // it gains or loses a digit.
    sizeLabel_.set_size_request(50, -1);
    sizeLabel_.set_xalign(1);
    sizeRow->append(sizeSlider_);
    sizeRow->append(sizeLabel_);
    pane->append(*sizeRow);

    grid_.set_label("Use a grid for the font library");
    grid_.signal_toggled().connect([this] {
        if (refreshing_) return;
        try {
            Defaults::standard().set(std::string(SettingsRules::gridKey), grid_.get_active());
        } catch (const Error& error) {
            services_.setMessage(error.what());
        }
    });
    pane->append(grid_);
    pane->append(*Gtk::make_managed<Gtk::Separator>());

    line(*pane, "Library backup", {"heading"});
    line(*pane,
         "Export collections, tags, notes, live-folder references, Spaces, and Dizivadevu Vodazi projects. "
         "Font "
         "binaries are not included.",
         {"dim-label"});
    plainButton(*pane, "Export Library Backup\u2026", [this] { services_.exportBackup(); });
    plainButton(*pane, "Import Library Backup\u2026", [this] { services_.restoreBackup(); });
    // The folder is looked up at each click. Going through Gio gives an escaped file URI, in which
    // a space in the path becomes %20.
    plainButton(*pane, "Show Library Data in Your File Manager", [this] {
        openGlyphmereLink(Gio::File::create_for_path(libraryDataFolder(services_).string())->get_uri());
    });
    line(*pane,
         "Your library stays in its existing storage location. Changing appearance does not move or modify "
         "fonts.",
         {"caption", "dim-label"});
    return *pane;
}

// Loads the stored values into the page, at construction and whenever one of its three settings
// changes, including changes made by these very controls.
void GlyphmereSettingsView::refreshLibraryPane() {
    refreshing_ = true;
    const Defaults& defaults = Defaults::standard();
    const std::string preview = defaults.stringValue(std::string(SettingsRules::previewTextKey),
                                                     std::string(SettingsRules::defaultPreviewText));
    // While the user types, each edit is stored and can lead back here. Setting equal text again
    // would reset the cursor, so the field is left alone when it already matches.
    if (std::string(previewField_.get_text()) != preview) previewField_.set_text(preview);
    const double size =
        defaults.doubleValue(std::string(SettingsRules::previewSizeKey), SettingsRules::defaultPreviewSize);
    // A stored NaN or infinity is not given to the slider, which then keeps its previous position.
    if (std::isfinite(size)) sizeSlider_.set_value(size);
    sizeLabel_.set_text(SettingsRules::previewSizeLabel(size));
    const std::string accessible = SettingsRules::previewSizeAccessibleValue(size);
    gtk_accessible_update_property(GTK_ACCESSIBLE(sizeSlider_.gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   accessible.c_str(), -1);
    grid_.set_active(defaults.boolValue(std::string(SettingsRules::gridKey), true));
    // Cleared only after the last widget is set, because GTK runs the handlers inside the setters
    // above.
    refreshing_ = false;
}

Gtk::Widget& GlyphmereSettingsView::privacyPane() {
    Gtk::Box* pane = column(20);
    section(*pane, "Stored on this computer",
            "Your collections, tags, notes, settings, projects, and folder bookmarks are stored locally. "
            "Glyphmere "
            "has no account, advertising, analytics, or tracking. It does not upload fonts, preview text, or "
            "your "
            "library.");
    section(
        *pane, "Live-folder permissions",
        "You grant access through the system folder picker. When Glyphmere runs sandboxed (Flatpak), it "
        "pauses "
        "saved watches that include Desktop, Documents or Downloads when it opens, avoiding repeated "
        "permission prompts. "
        "Resume a paused watch from Live Folders when you need it. Stopping a watch leaves the original font "
        "files in place.");
    // The button changes only the shared selection; showPage, connected to its change signal, then
    // switches the page and marks the sidebar row.
    plainButton(*pane, "Manage Live Folders", [this] { selection_.setPage(GlyphmereSettingsPage::folders); });
    section(
        *pane, "Google Fonts & network access",
        "Browsing Google Fonts contacts Google\u2019s public font repository on GitHub for previews. "
        "Downloads "
        "also retrieve font files and licenses. GitHub receives normal connection information such as your "
        "IP "
        "address and the requested public file path. Preview text is rendered locally and is not sent. "
        "Remote "
        "previews use an ephemeral network session and an in-memory font cache; explicit downloads are saved "
        "locally.");
    section(*pane, "Exports & licensing",
            "Exports are saved where you choose. Figma, Adobe, and developer handoffs refer to fonts by name "
            "and do "
            "not contain font binaries. Adobe scripts are saved for you to run manually. Use or export only "
            "fonts "
            "and artwork you have permission to use; Glyphmere cannot verify redistribution, embedding, or "
            "commercial-use rights.");
    return *pane;
}

Gtk::Widget& GlyphmereSettingsView::aboutPane() {
    Gtk::Box* pane = column(20);
    // Left without an image here: refreshIcons paints it through this pointer, once the
    // constructor has built the pages.
    aboutIcon_ = Gtk::make_managed<Gtk::Picture>();
    aboutIcon_->set_size_request(100, 100);
    aboutIcon_->set_can_shrink(true);
    aboutIcon_->set_halign(Gtk::Align::START);
    pane->append(*aboutIcon_);
    line(*pane, "A place for fonts, typeboards, and your own letterforms.", {"title-3"});
    line(*pane, GlyphmereVersion::current(), {"dim-label"}, true);
    pane->append(*Gtk::make_managed<Gtk::Separator>());
    plainButton(*pane, "Take the Tour", [] {
        // The main window takes the tour only while it is key: it is brought forward first, and
        // when it becomes key only later, the command is posted again then.
        AppDelegate* delegate = AppDelegate::shared();
        Gtk::Window* main = delegate ? delegate->window() : nullptr;
        if (main) delegate->bringMainWindowForward();
        NotificationHub::shared().post("GlyphmereMenu", std::string("tour"));
        // Done when no window exists to wait for, or when it is active already, so the command is
        // not sent twice.
        if (main == nullptr || main->is_active()) return;
        // The handler has to disconnect itself, yet its connection exists only once connect has
        // returned. The shared holder is captured first and filled afterwards.
        auto pending = std::make_shared<sigc::connection>();
        *pending = main->property_is_active().signal_changed().connect([main, pending] {
            // The property also signals when the window stops being active. Only the first change
            // to active posts the command; disconnecting then stops later focus changes from
            // starting the tour again.
            if (!main->is_active()) return;
            pending->disconnect();
            NotificationHub::shared().post("GlyphmereMenu", std::string("tour"));
        });
    });
    plainButton(*pane, "Keyboard Shortcuts",
                [this] { selection_.setPage(GlyphmereSettingsPage::shortcuts); });
    plainButton(*pane, "Privacy & Permissions",
                [this] { selection_.setPage(GlyphmereSettingsPage::privacy); });
    pane->append(*Gtk::make_managed<Gtk::Separator>());
    line(*pane, "Trying the beta? Tell us what worked, what was confusing, or what went wrong.",
         {"dim-label"});
    for (const auto& [label, link] : {std::pair{"Send Feedback", GlyphmereSupportLinks::feedback},
                                      std::pair{"Report a Bug", GlyphmereSupportLinks::bugReport}}) {
        auto* button = Gtk::make_managed<Gtk::LinkButton>(std::string(link), label);
        button->set_halign(Gtk::Align::START);
        const std::string address(link);
        // Connected ahead of the default handler, and returning true ends the emission there, so
        // the link is opened through openGlyphmereLink and not a second time by GTK itself.
        button->signal_activate_link().connect(
            [address] {
                openGlyphmereLink(address);
                return true;
            },
            false);
        pane->append(*button);
    }
    return *pane;
}

}  // namespace glyphmere
