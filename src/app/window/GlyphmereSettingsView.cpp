/*
 * Builds the settings window's content: a sidebar with a row per page beside a stack that holds
 * every page from the start. Data moves in a loop: a control writes its value to Defaults, the
 * change signal reaches preferenceChanged, and a refresh method copies the stored values back into
 * the widgets, with refreshing_ set so that their handlers do not store again. Page changes go a
 * similar way through the selection object and showPage. The panes must be built before the first
 * refresh, since they fill the lists of pickers, rows and images that it walks.
 */
#include "app/window/GlyphmereSettingsView.hpp"

#include "app/shell/AppServices.hpp"
#include "app/window/GlyphmereHelpStyle.hpp"
#include "app/window/GlyphmereShortcutReference.hpp"
#include "library/Library.hpp"
#include "library/views/WatchedFoldersView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "ui/GlyphmereIcon.hpp"
#include "ui/GlyphmereIconPreview.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace SettingsRules = GlyphmereSettingsRules;

namespace {

Gtk::Label* text(Gtk::Box& box, const std::string& content, std::initializer_list<const char*> styles = {}) {
    auto* label = Gtk::make_managed<Gtk::Label>(content);
    label->set_wrap(true);
    label->set_max_width_chars(100);
    label->set_xalign(0);
    label->set_halign(Gtk::Align::START);
    for (const char* style : styles) label->add_css_class(style);
    box.append(*label);
    return label;
}

// Keeps the look and the accessible state in step: the class selects the CSS rule, the state tells
// assistive technology. Calling it again with the same value changes nothing.
void markSelected(Gtk::Widget& widget, bool selected) {
    if (selected) {
        widget.add_css_class("selected");
    } else {
        widget.remove_css_class("selected");
    }
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
                                selected ? TRUE : FALSE, -1);
}

Gtk::ScrolledWindow* scrolled(Gtk::Widget& pane) {
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    // Never scrolling sideways makes the pane take the width it is given, so its labels wrap and
    // only the height scrolls.
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    scroller->set_hexpand(true);
    pane.set_margin_end(12);
    scroller->set_child(pane);
    return scroller;
}

// A two-column grid of equal cells, one per item.
Gtk::Grid* twoColumns() {
    auto* grid = Gtk::make_managed<Gtk::Grid>();
    grid->set_column_homogeneous(true);
    grid->set_column_spacing(12);
    grid->set_row_spacing(12);
    grid->set_hexpand(true);
    return grid;
}

}  // namespace

// Both references are kept, and signal handlers and buttons use them later, so the services and
// the selection have to outlive the view. The selection and settings signals are connected only
// after the pages exist, so that their handlers do not meet a half-built view.
GlyphmereSettingsView::GlyphmereSettingsView(AppServices& services, GlyphmereSettingsSelection& selection)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0), services_(services), selection_(selection) {
    installGlyphmereHelpStyle();
    set_name("glyphmere-settings");
    add_css_class("nest-canvas");
    add_css_class("nest-tinted");

    // The sidebar column: "Settings", one row per page, and the product's name at the foot.
    sidebar_.set_size_request(216, -1);
    // Its rows expand within it, never the column itself.
    sidebar_.set_hexpand(false);
    sidebar_.add_css_class("nest-sidebar-glass");
    sidebar_.add_css_class("glyphmere-settings-sidebar");
    sidebar_.set_margin(8);
    auto* title = text(sidebar_, "Settings", {"heading", "dim-label"});
    title->set_margin_start(12);
    title->set_margin_end(12);
    title->set_margin_top(12);
    auto* rowsBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    for (GlyphmereSettingsPage page : allSettingsPages) {
        auto* row = Gtk::make_managed<Gtk::Button>();
        row->add_css_class("glyphmere-settings-row");
        row->set_name("glyphmere-settings-" + std::string(rawName(page)));
        // The button's child is a box with two images and a label, so the row's accessible name is
        // given explicitly.
        gtk_accessible_update_property(GTK_ACCESSIBLE(row->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       std::string(rawName(page)).c_str(), -1);
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(std::string(SettingsRules::pageIcon(page)));
        icon->set_size_request(20, -1);
        auto* label = Gtk::make_managed<Gtk::Label>(std::string(rawName(page)));
        label->set_wrap(true);
        label->set_lines(2);
        // The column keeps its width whatever the page beside it asks for.
        label->set_max_width_chars(14);
        label->set_xalign(0);
        label->set_hexpand(true);
        auto* check = Gtk::make_managed<Gtk::Image>();
        check->set_from_icon_name("object-select-symbolic");
        // Hidden from assistive technology because the row's own selected state already says the
        // same.
        gtk_accessible_update_state(GTK_ACCESSIBLE(check->gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
        content->append(*icon);
        content->append(*label);
        content->append(*check);
        row->set_child(*content);
        row->signal_clicked().connect([this, page] { selection_.setPage(page); });
        rowsBox->append(*row);
        // The two maps are filled together, and showPage counts on every row having its check
        // mark.
        rows_[page] = row;
        rowChecks_[page] = check;
    }
    sidebar_.append(*rowsBox);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_vexpand(true);
    sidebar_.append(*spacer);
    auto* brand = text(sidebar_, "Glyphmere", {"heading", "dim-label"});
    brand->set_margin(12);
    append(sidebar_);
    append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL));

    // The content column: the heading and the page.
    column_.set_margin(28);
    column_.set_hexpand(true);
    column_.set_vexpand(true);
    heading_.add_css_class("glyphmere-page-title");
    heading_.set_halign(Gtk::Align::START);
    heading_.set_margin_top(6);
    column_.append(heading_);
    pages_.set_vexpand(true);
    pages_.set_hexpand(true);
    pages_.set_transition_type(Gtk::StackTransitionType::NONE);
    for (GlyphmereSettingsPage page : allSettingsPages) {
        // Each case must set content, which is dereferenced after the switch. A page listed in
        // allSettingsPages without a case here would leave it null.
        Gtk::Widget* content = nullptr;
        switch (page) {
            case GlyphmereSettingsPage::appearance:
                content = scrolled(appearancePane());
                break;
            case GlyphmereSettingsPage::icon:
                content = scrolled(iconPane());
                break;
            case GlyphmereSettingsPage::folders:
                // Decided once, at construction: the page does not change if a Library becomes
                // available later.
                if (Library* library = services_.library()) {
                    content = Gtk::make_managed<WatchedFoldersView>(*library);
                } else {
                    auto* none = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
                    text(*none, "Live folders need the Library, which this build runs without.",
                         {"dim-label"});
                    content = none;
                }
                break;
            case GlyphmereSettingsPage::library:
                content = scrolled(libraryPane());
                break;
            case GlyphmereSettingsPage::shortcuts:
                content = Gtk::make_managed<GlyphmereShortcutReference>([] {}, true);
                break;
            case GlyphmereSettingsPage::privacy:
                content = scrolled(privacyPane());
                break;
            case GlyphmereSettingsPage::about:
                content = scrolled(aboutPane());
                break;
        }
        // The stack child is named by the page's raw name, the same string showPage uses to find
        // it.
        pages_.add(*content, std::string(rawName(page)));
    }
    column_.append(pages_);
    append(column_);

    connections_.push_back(selection_.signalChanged().connect([this] { showPage(); }));
    connections_.push_back(Defaults::standard().signalChanged().connect(
        [this](const std::string& key) { preferenceChanged(key); }));
    // There are no default settings without a display, hence the check. When the dark preference
    // flips, swatches and icons may need new colours although no stored value has changed.
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(
                [this] { refreshAppearance(); }));
    }
    // The signals report later changes only, so the first values and the first page are loaded by
    // direct calls.
    refreshAppearance();
    refreshLibraryPane();
    showPage();
}

GlyphmereSettingsView::~GlyphmereSettingsView() {
    // The handlers capture this, and their signals belong to objects that can outlive the view.
    // Left connected, the next change would call into a destroyed object.
    for (sigc::connection& connection : connections_) connection.disconnect();
}

bool GlyphmereSettingsView::dark() const {
    return GlyphmereIconPreview::programIsDark();
}

// Brings heading, stack and sidebar in line with the selection. It reads the page from the
// selection and takes no argument, so running it again for the same page gives the same result.
void GlyphmereSettingsView::showPage() {
    const GlyphmereSettingsPage page = selection_.page();
    heading_.set_text(std::string(rawName(page)));
    heading_.set_visible(SettingsRules::showsHeading(page));
    NestAccessible::showStackPage(pages_, std::string(rawName(page)));
    for (const auto& [each, row] : rows_) {
        markSelected(*row, each == page);
        rowChecks_[each]->set_visible(each == page);
    }
}

Gtk::Widget* GlyphmereSettingsView::pageContent() const {
    // The const overload returns a pointer to const, while callers here get a widget they may
    // change, hence the cast. For pages built with scrolled, the result is the scroller and not
    // the pane inside it.
    return const_cast<Gtk::Stack&>(pages_).get_visible_child();
}

Gtk::Button* GlyphmereSettingsView::sidebarRow(GlyphmereSettingsPage page) const {
    auto found = rows_.find(page);
    return found != rows_.end() ? found->second : nullptr;
}

// Writes one text setting. An Error becomes a message, so the handlers that call this need no
// error handling of their own.
void GlyphmereSettingsView::store(std::string_view key, const std::string& value) {
    try {
        Defaults::standard().set(std::string(key), value);
    } catch (const Error& error) {
        services_.setMessage(error.what());
    }
}

// Picks the refresh from the key that changed; other keys are ignored. A new control whose key is
// not listed here would show its first value but not follow changes made elsewhere.
void GlyphmereSettingsView::preferenceChanged(const std::string& key) {
    if (key == SettingsRules::appearanceKey || key == SettingsRules::paletteKey ||
        key == GlyphmereIcon::paletteKey || key == GlyphmereIcon::appearanceKey) {
        refreshAppearance();
    }
    if (key == SettingsRules::previewTextKey || key == SettingsRules::previewSizeKey ||
        key == SettingsRules::gridKey)
        refreshLibraryPane();
}

// Builds a row of linked toggle buttons of which at most one is down, and records it in pickers_
// so that refreshAppearance can set it. The fallback counts as the choice while the key has no
// stored value. No button is down on return.
Gtk::Widget& GlyphmereSettingsView::picker(const std::string& label, std::string_view key,
                                           std::string_view fallback,
                                           const std::vector<SettingsRules::Option>& options) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    box->add_css_class("linked");
    box->set_halign(Gtk::Align::START);
    gtk_accessible_update_property(GTK_ACCESSIBLE(box->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(),
                                   -1);
    Picker picker{std::string(key), std::string(fallback), {}};
    // Later buttons join the first one's group, which is how GTK releases the old button when
    // another is pressed.
    Gtk::ToggleButton* first = nullptr;
    for (const SettingsRules::Option& option : options) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>(std::string(option.label));
        if (first) {
            button->set_group(*first);
        } else {
            first = button;
        }
        // An owned copy, since the handler runs long after the options passed as arguments may be
        // gone.
        const std::string stored(option.stored);
        button->signal_toggled().connect([this, button, key = std::string(key), stored] {
            // Choosing another option emits toggled twice, from the button released and from the
            // one pressed. Only the pressed one may store, or the old value could be written as
            // well. The first test skips changes made by refreshAppearance.
            if (refreshing_ || !button->get_active()) return;
            store(key, stored);
        });
        box->append(*button);
        picker.buttons.emplace_back(stored, button);
    }
    // The buttons are kept as plain pointers owned by the box, so the entry is valid only as long
    // as the page exists.
    pickers_.push_back(std::move(picker));
    return *box;
}

Gtk::Widget& GlyphmereSettingsView::appearancePane() {
    auto* pane = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 24);
    pane->set_hexpand(true);
    text(*pane, "Choose a light or dark workspace. Font previews and saved typeboards keep their own colors.",
         {"dim-label"});
    pane->append(picker("Appearance", SettingsRules::appearanceKey, SettingsRules::defaultAppearance,
                        SettingsRules::appearanceOptions()));
    text(*pane, "Accent color", {"heading"});
    Gtk::Grid* grid = twoColumns();
    int index = 0;
    for (GlyphmerePalette palette : allPalettes) {
        auto* row = Gtk::make_managed<Gtk::Button>();
        row->add_css_class("glyphmere-palette-row");
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
        auto* swatch = Gtk::make_managed<Gtk::DrawingArea>();
        swatch->set_content_width(26);
        swatch->set_content_height(26);
        // The palette is captured by value, but light or dark is asked at each drawing, so a
        // redraw picks up the current state.
        swatch->set_draw_func([palette](const Cairo::RefPtr<Cairo::Context>& cairo, int width, int height) {
            const RgbColor color = Palette::swatch(palette, GlyphmereIconPreview::programIsDark());
            // In a 26 by 26 area this is a full circle around (13, 13) with radius 13. Taking the
            // smaller side keeps it inside an area that is not square.
            cairo->arc(width / 2.0, height / 2.0, std::min(width, height) / 2.0, 0, 2 * G_PI);
            cairo->set_source_rgba(color.red, color.green, color.blue, color.alpha);
            cairo->fill();
        });
        auto* name = Gtk::make_managed<Gtk::Label>(std::string(Palette::title(palette)));
        name->set_hexpand(true);
        name->set_xalign(0);
        auto* mark = Gtk::make_managed<Gtk::Image>();
        mark->add_css_class("dim-label");
        content->append(*swatch);
        content->append(*name);
        content->append(*mark);
        row->set_child(*content);
        gtk_accessible_update_property(GTK_ACCESSIBLE(row->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       (std::string(Palette::title(palette)) + " accent color").c_str(), -1);
        row->signal_clicked().connect(
            [this, palette] { store(SettingsRules::paletteKey, std::string(rawName(palette))); });
        // Fills the grid row by row: indexes 0 and 1 make the first row, and index 3 goes to
        // column 3 % 2 = 1 and row 3 / 2 = 1.
        grid->attach(*row, index % 2, index / 2);
        paletteRows_.emplace_back(palette, row);
        paletteMarks_.emplace_back(palette, mark);
        ++index;
    }
    pane->append(*grid);
    auto* note = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* brush = Gtk::make_managed<Gtk::Image>();
    brush->set_from_icon_name("applications-graphics-symbolic");
    brush->add_css_class("dim-label");
    note->append(*brush);
    text(*note, "Accent colors highlight selections and controls. The workspace stays neutral.",
         {"dim-label"});
    pane->append(*note);
    text(*pane, "Motion and transparency follow your desktop\u2019s accessibility settings.",
         {"caption", "dim-label"});
    return *pane;
}

// The pictures stay empty here. refreshIcons gives them their textures, since these depend on the
// stored icon appearance and on the program's light or dark state.
Gtk::Widget& GlyphmereSettingsView::iconPane() {
    auto* pane = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 20);
    pane->set_hexpand(true);
    text(*pane, "Choose a Glyphmere icon for the window icon.", {"dim-label"});
    // This fallback has to match the one in refreshIcons. Otherwise, with nothing stored, the
    // picker and the pictures could show different appearances.
    pane->append(picker("Icon appearance", GlyphmereIcon::appearanceKey, "Automatic",
                        SettingsRules::iconAppearanceOptions()));
    text(*pane,
         "Follow app matches Glyphmere\u2019s appearance. Light and Dark stay fixed when the app or the "
         "desktop "
         "changes.",
         {"caption", "dim-label"});
    text(*pane, "Icon design", {"heading"});
    Gtk::Grid* grid = twoColumns();
    int index = 0;
    for (GlyphmerePalette palette : allPalettes) {
        const SettingsRules::IconDesign design = SettingsRules::iconDesign(palette);
        auto* card = Gtk::make_managed<Gtk::Button>();
        card->add_css_class("glyphmere-icon-card");
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
        auto* image = Gtk::make_managed<Gtk::Picture>();
        image->set_size_request(64, 64);
        image->set_can_shrink(true);
        auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
        names->set_valign(Gtk::Align::CENTER);
        names->set_hexpand(true);
        text(*names, std::string(design.name), {"heading"});
        text(*names, std::string(design.description), {"caption", "dim-label"});
        auto* mark = Gtk::make_managed<Gtk::Image>();
        mark->set_from_icon_name("emblem-ok-symbolic");
        mark->add_css_class("glyphmere-accent-text");
        content->append(*image);
        content->append(*names);
        content->append(*mark);
        card->set_child(*content);
        gtk_accessible_update_property(GTK_ACCESSIBLE(card->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       SettingsRules::iconCardLabel(palette).c_str(), -1);
        card->signal_clicked().connect(
            [this, palette] { store(GlyphmereIcon::paletteKey, std::string(rawName(palette))); });
        grid->attach(*card, index % 2, index / 2);
        iconCards_.emplace_back(palette, card);
        iconImages_.emplace_back(palette, image);
        iconMarks_.emplace_back(palette, mark);
        ++index;
    }
    pane->append(*grid);
    text(*pane,
         "Changes apply to the window icon while Glyphmere is running and are restored on launch. Your file "
         "manager and the app\u2019s closed-state icon use the standard Porcelain artwork.",
         {"caption", "dim-label"});
    return *pane;
}

// Copies the stored choices into the pickers, palette rows and icon cards. The flag is needed
// because set_active emits toggled, whose handler would otherwise store the value being loaded.
void GlyphmereSettingsView::refreshAppearance() {
    refreshing_ = true;
    const Defaults& defaults = Defaults::standard();
    for (Picker& picker : pickers_) {
        const std::string stored = defaults.stringValue(picker.key, picker.fallback);
        bool any = false;
        for (auto& [value, button] : picker.buttons) {
            const bool chosen = value == stored;
            any = any || chosen;
            button->set_active(chosen);
        }
        // A value no option stores chooses none.
        if (!any)
            for (auto& [value, button] : picker.buttons) button->set_active(false);
    }
    const std::string palette = defaults.stringValue(std::string(SettingsRules::paletteKey), "neutral");
    for (auto& [each, row] : paletteRows_) markSelected(*row, SettingsRules::paletteChosen(each, palette));
    for (auto& [each, mark] : paletteMarks_)
        mark->set_from_icon_name(SettingsRules::paletteChosen(each, palette) ? "emblem-ok-symbolic"
                                                                             : "radio-symbolic");
    for (auto& [each, row] : paletteRows_) row->queue_draw();
    refreshIcons();
    refreshing_ = false;
}

// Renews the icon pictures: all cards share one light or dark state, and only the chosen card
// shows its mark. It sets pictures, classes and visibility, not toggles, so it does not need
// refreshing_ itself.
void GlyphmereSettingsView::refreshIcons() {
    const Defaults& defaults = Defaults::standard();
    const std::string chosen = defaults.stringValue(std::string(GlyphmereIcon::paletteKey), "neutral");
    const bool iconDark = GlyphmereIcon::isDark(
        defaults.stringValue(std::string(GlyphmereIcon::appearanceKey), "Automatic"), dark());
    for (auto& [palette, image] : iconImages_)
        image->set_paintable(GlyphmereIconPreview::texture(palette, iconDark, 128));
    for (auto& [palette, card] : iconCards_)
        markSelected(*card, SettingsRules::paletteChosen(palette, chosen));
    for (auto& [palette, mark] : iconMarks_) mark->set_visible(SettingsRules::paletteChosen(palette, chosen));
    // Set only by aboutPane, so the pointer is null until that page is built.
    if (aboutIcon_) {
        const auto choice = GlyphmereIcon::storedChoice(dark());
        aboutIcon_->set_paintable(GlyphmereIconPreview::texture(choice.palette, choice.dark, 512));
    }
}

}  // namespace glyphmere
