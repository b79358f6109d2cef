/*
 * Builds the shortlist sheet's widgets once in the constructor and afterwards replaces only the
 * column of cards. Edits to the preview text, size or style change the sheet's own state and call
 * scheduleRebuild, as do the Library changes it listens for; rebuild then throws the cards away
 * and makes them anew from library_.compared(). Ticking is the exception: it changes selected_ and
 * refreshes just the count and the "Create typeboard" button. Families are tracked by name
 * throughout, so ticks and picked styles survive the rebuilt widgets.
 */
#include "library/views/CompareView.hpp"

#include "library/Library.hpp"
#include "library/views/IntelligenceStyle.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "library/views/inspector/CoverageView.hpp"
#include "platform/MainContext.hpp"
#include "platform/TextEngine.hpp"
#include "ui/FontDragContent.hpp"
#include "ui/NestControls.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

namespace Rules = ShortlistComparison;

void installCompareStyle() {
    // The flag is static so that all sheets of the process share it instead of each starting with
    // a fresh one.
    static bool installed = false;
    installStyleSheet(installed,
                      ".library-compare-card { border-radius: 8px; padding: 16px; "
                      "background-color: alpha(@theme_fg_color, 0.035); }\n");
}

}  // namespace

CompareView::CompareView(Library& library, std::string preview, double size, Gtk::Window* parent,
                         ShortlistComparison::Styles styles, std::set<std::string> selected)
    : LibrarySheet("Shortlist", parent),
      library_(library),
      preview_(std::move(preview)),
      sizeValue_(size),
      styles_(std::move(styles)),
      selected_(std::move(selected)) {
    installCompareStyle();
    set_name("library-compare");
    const int height = Rules::sheetHeight(windowMonitorHeight(parent));
    set_default_size(Rules::sheetWidth, height);
    root_.set_margin(24);
    // 48 is the 24 pixel margin counted on both sides, so content and margins together fill the
    // default size.
    root_.set_size_request(Rules::sheetWidth - 48, height - 48);

    // The header row.
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    auto* title = Gtk::make_managed<Gtk::Label>("Shortlist");
    title->add_css_class("title-2");
    header->append(*title);
    openInWindow_.signal_clicked().connect([this] {
        // The callback is copied first because dismiss() hands over to onDismiss, which may
        // destroy the sheet and this member with it. Nothing after dismiss() may touch a member.
        auto open = openBrowser;
        dismiss();
        if (open) open("Shortlist");
    });
    header->append(openInWindow_);
    header->append(flexibleSpace());
    count_.add_css_class("dim-label");
    header->append(count_);
    create_.add_css_class("suggested-action");
    create_.signal_clicked().connect([this] {
        const std::vector<std::string> fonts = selectedFonts();
        if (fonts.empty()) return;
        // The font names and the Library reference are taken out before dismiss(), and the posted
        // call captures both without the sheet. It can therefore run after the sheet is gone, but
        // the Library must still exist by then.
        Library& library = library_;
        dismiss();
        MainContext::post(
            [&library, fonts] { library.pairSelection(fonts, Rules::typeboardSource, std::nullopt); });
    });
    header->append(create_);
    done_.signal_clicked().connect([this] { dismiss(); });
    header->append(done_);
    root_.append(*header);

    // The controls row.
    auto* controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    previewField_.set_placeholder_text("Preview text");
    gtk_accessible_update_property(GTK_ACCESSIBLE(previewField_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Preview text", -1);
    // The text is set before the handler is connected, so the initial fill schedules no rebuild.
    // The slider below follows the same order.
    previewField_.set_text(preview_);
    previewField_.set_hexpand(true);
    previewField_.signal_changed().connect([this] {
        preview_ = previewField_.get_text();
        scheduleRebuild();
    });
    controls->append(previewField_);
    // The range has to come before the value, because a GTK range clamps its value to the limits
    // in force at that moment.
    size_.set_range(Rules::minimumSize, Rules::maximumSize);
    size_.set_draw_value(false);
    size_.set_size_request(140, -1);
    size_.set_value(sizeValue_);
    gtk_accessible_update_property(GTK_ACCESSIBLE(size_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Preview size", -1);
    size_.signal_value_changed().connect([this] {
        sizeValue_ = size_.get_value();
        sizeText_.set_text(Rules::sizeLabel(sizeValue_));
        scheduleRebuild();
    });
    controls->append(size_);
    sizeText_.set_size_request(45, -1);
    sizeText_.set_xalign(0);
    sizeText_.set_text(Rules::sizeLabel(sizeValue_));
    controls->append(sizeText_);
    root_.append(*controls);

    // The cards.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_overlay_scrolling(false);
    scroller_.set_vexpand(true);
    column_.set_halign(Gtk::Align::FILL);
    scroller_.set_child(column_);
    root_.append(scroller_);
    empty_.set_text(Rules::emptyHint);
    empty_.add_css_class("dim-label");
    empty_.set_margin(30);

    setContent(root_);
    // Every shortlisted family starts ticked.
    signal_show().connect([this] {
        // The sheet can be shown more than once, and only the first time ticks everything; later
        // shows keep what the user unticked. A family shortlisted after that starts unticked
        // unless selected_ already names it.
        if (filled_) return;
        filled_ = true;
        for (const std::string& name : library_.comparison()) selected_.insert(name);
        rebuild();
    });
    // The connection is kept because sigc++ does not disconnect a lambda holding a plain this by
    // itself; the destructor has to do it.
    changed_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::comparison || property == LibraryProperty::families ||
            property == LibraryProperty::pro)
            scheduleRebuild();
    });
    rebuild();
}

CompareView::~CompareView() {
    changed_.disconnect();
}

std::vector<std::string> CompareView::selectedFonts() const {
    // The callback spells out its reference return type. Without it the lambda would return a copy
    // of the Face, and a reference kept to that copy would dangle.
    return Rules::selectedFonts(
        library_.compared(), selected_, styles_,
        [this](const Family& family) -> const Face& { return library_.chosenFace(family); });
}

void CompareView::dismiss() {
    // An installed onDismiss replaces hiding altogether, so its owner decides whether the sheet is
    // hidden or destroyed.
    if (onDismiss)
        onDismiss();
    else
        hide();
}

void CompareView::pickStyle(const std::string& family, const std::string& postScriptName) {
    // The rebuild is deferred because the call can come from a card's own dropdown, which
    // rebuilding destroys.
    styles_[family] = postScriptName;
    scheduleRebuild();
}

void CompareView::scheduleRebuild() {
    // rebuildPending_ marks a waiting rebuild and alive_ stands for the sheet's lifetime, as it is
    // released together with the sheet.
    scheduleIdleUpdate(rebuildPending_, alive_, [this] { rebuild(); });
}

void CompareView::updateCounts() {
    const std::vector<std::string> fonts = selectedFonts();
    count_.set_text(Rules::countLine(fonts.size(), library_.compared().size()));
    create_.set_sensitive(!fonts.empty());
}

void CompareView::rebuild() {
    // Cleared first, so a change arriving from here on can schedule another rebuild.
    rebuildPending_ = false;
    while (Gtk::Widget* child = column_.get_first_child()) column_.remove(*child);
    // Removing a card from the column destroys its managed widgets, so the pointers held in cards_
    // must go too. empty_ is a member rather than a managed widget and survives removal, ready to
    // be appended again.
    cards_.clear();
    const std::vector<Family> families = library_.compared();
    if (families.empty()) column_.append(empty_);
    for (const Family& family : families) column_.append(makeCard(family));
    updateCounts();
}

Gtk::Widget& CompareView::makeCard(const Family& family) {
    const Face& face = Rules::resolvedFace(
        family, styles_, [this](const Family& f) -> const Face& { return library_.chosenFace(f); });
    Card card;
    card.family = family.name;
    card.face = face.name;

    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    box->add_css_class("library-compare-card");
    box->set_name("compare-card");

    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    auto* tick = Gtk::make_managed<Gtk::CheckButton>();
    auto* name = Gtk::make_managed<Gtk::Label>(family.name);
    name->add_css_class("heading");
    tick->set_child(*name);
    // Set before the handler is connected, so restoring a tick does not run it. The handlers copy
    // the family's name because the Family belongs to a local list in rebuild.
    tick->set_active(selected_.contains(family.name));
    tick->signal_toggled().connect([this, tick, familyName = family.name] {
        if (tick->get_active())
            selected_.insert(familyName);
        else
            selected_.erase(familyName);
        updateCounts();
    });
    row->append(*tick);
    row->append(flexibleSpace());
    NestPopupSelection::Options<std::string> options;
    // Each option pairs the style name to show with the face name that pickStyle stores.
    for (const Face& each : family.faces) options.emplace_back(each.style, each.name);
    auto* style = Gtk::make_managed<NestDropdown<std::string>>(
        "Style", options, face.name,
        [this, familyName = family.name](const std::string& picked) { pickStyle(familyName, picked); });
    style->popup().set_size_request(230 - 12, -1);
    row->append(*style);
    auto* remove = Gtk::make_managed<Gtk::Button>();
    remove->set_icon_name("window-close-symbolic");
    remove->set_has_frame(false);
    remove->set_tooltip_text("Remove from shortlist");
    gtk_accessible_update_property(GTK_ACCESSIBLE(remove->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Remove from shortlist", -1);
    remove->signal_clicked().connect([this, familyName = family.name] {
        // The tick is dropped along with the family, so shortlisting it again later does not bring
        // it back ticked.
        selected_.erase(familyName);
        if (const Family* current = library_.family(familyName)) {
            library_.compare(*current);
        } else {
            // A family the Library no longer finds by name is looked up in the shortlist itself.
            for (const Family& shortlisted : library_.compared())
                if (shortlisted.name == familyName) library_.compare(shortlisted);
        }
        scheduleRebuild();
    });
    row->append(*remove);
    box->append(*row);

    // The same text goes to the label and the coverage view, so the badge describes exactly what
    // is shown.
    const std::string text = Rules::previewText(preview_, family.name);
    auto* preview = Gtk::make_managed<Gtk::Label>(text);
    // The engine's font map knows the name that selects exactly this face.
    preview->set_font_map(Glib::wrap(TextEngine::fontMap(), true));
    Pango::FontDescription font;
    font.set_family(TextEngine::pangoFamily(face.name));
    // Pango counts sizes in 1/1024 of a point: a slider value of 24 becomes 24576.
    font.set_size(static_cast<int>(sizeValue_ * PANGO_SCALE));
    Pango::AttrList attributes;
    auto attribute = Pango::Attribute::create_attr_font_desc(font);
    attributes.insert(attribute);
    preview->set_attributes(attributes);
    preview->set_wrap(true);
    // Breaking inside words keeps a long unbroken preview from widening the card.
    preview->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    preview->set_xalign(0);
    preview->set_halign(Gtk::Align::FILL);
    preview->set_hexpand(true);
    preview->set_selectable(true);
    box->append(*preview);
    auto* coverage = Gtk::make_managed<CoverageView>(text, face.coverage);
    box->append(*coverage);

    auto drag = Gtk::DragSource::create();
    drag->set_actions(Gdk::DragAction::COPY);
    drag->signal_prepare().connect(
        [faceName = face.name](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
            return FontDragContent::provider(faceName);
        },
        false);
    box->add_controller(drag);

    card.tick = tick;
    card.style = &style->popup();
    card.remove = remove;
    card.preview = preview;
    card.coverage = coverage;
    // The card's pointers own nothing and hold only until the next rebuild.
    cards_.push_back(card);
    return *box;
}

}  // namespace glyphmere
