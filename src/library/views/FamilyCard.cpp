/*
 * Shows one font family as a card and reuses the same widgets for whichever family it is given
 * next. The constructor builds the widgets and connects the handlers once; configure() then copies
 * in the family, face, metrics and context, and redraws from them. The buttons change the Library
 * rather than the card, so a new state appears with the next configure(). The menu is built late:
 * configure() marks it stale and ensureMenu() rebuilds it when it is needed. A hook in the widget
 * class makes the card itself a focus stop besides its buttons.
 */
#include "library/views/FamilyCard.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/preview/OverlayPreview.hpp"
#include "library/tools/FontExporter.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/ShownText.hpp"
#include "ui/FontDragContent.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestTooltip.hpp"

namespace glyphmere {
namespace {

void setAccessibleValue(Gtk::Widget& widget, const std::string& value) {
    // The call takes pairs of property and value, ended by -1, and each value must have the C type
    // its property expects, here a C string.
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   value.c_str(), -1);
}

void setAccessibleSelected(Gtk::Widget& widget, bool selected) {
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
                                selected ? TRUE : FALSE, -1);
}

// GTK ignores adding a class that is present or removing one that is absent, so configure() can
// call this without tracking the last state.
void setClass(Gtk::Widget& widget, const char* name, bool on) {
    if (on)
        widget.add_css_class(name);
    else
        widget.remove_css_class(name);
}

// A label's font: a size in pixels at the standard 96 dpi, which grows with the desktop's
// text scale (GTK's text resolution), and a weight, as attributes (no style sheet needed).
void setFont(Gtk::Label& label, double pixels, Pango::Weight weight,
             std::optional<Color> color = std::nullopt) {
    Pango::AttrList attributes;
    // Pixels become points at 72/96, then Pango units: 14 px is 10.5 pt, and 10.5 times 1024 is
    // 10752.
    auto size = Pango::Attribute::create_attr_size(static_cast<int>(pixels * 0.75 * PANGO_SCALE));
    auto bold = Pango::Attribute::create_attr_weight(weight);
    attributes.insert(size);
    attributes.insert(bold);
    if (color) {
        // Pango takes 16-bit channels, so 1.0 becomes 65535 and 0.5 becomes 32767. The clamp keeps
        // values outside 0 to 1 from overflowing the type.
        auto channel = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535); };
        auto ink = Pango::Attribute::create_attr_foreground(channel(color->red), channel(color->green),
                                                            channel(color->blue));
        attributes.insert(ink);
    }
    // Replaces the whole list, so a label set without a colour loses an earlier ink and goes back
    // to the theme's.
    label.set_attributes(attributes);
}

}  // namespace

std::string styleCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " style" : " styles");
}

// A failure becomes the library's message, which ContentView shows as a sheet to be closed;
// anything else becomes a result notice.
void reportFontExport(Library& library, const std::string& status) {
    if (FontExporter::isFailureReport(status))
        library.setMessage(status);
    else
        library.setResultNotice(FontExporter::noticeText(status));
}

// The type name and the class hook are bases listed before Gtk::Box, so they are in place when the
// widget is created. The card thus gets a GTK class of its own, and the focus change in classInit
// leaves other boxes alone.
FamilyCard::FamilyCard()
    : Glib::ObjectBase("GlyphmereFamilyCard"),
      Glib::ExtraClassInit(&FamilyCard::classInit),
      Gtk::Box(Gtk::Orientation::VERTICAL, 14) {
    add_css_class("nest-card");
    add_css_class("library-card");
    set_hexpand(true);
    set_valign(Gtk::Align::START);

    selectIcon_.set_pixel_size(16);
    select_.set_child(selectIcon_);
    select_.add_css_class("flat");
    select_.set_has_frame(false);
    select_.set_size_request(28, 28);
    setLazyTooltip(select_, "Select family for batch actions");
    select_.set_valign(Gtk::Align::START);
    name_.set_xalign(0);
    // The limit of two lines works only together with wrapping and ellipsizing, both set below; a
    // longer name ends in an ellipsis.
    name_.set_lines(2);
    name_.set_wrap(true);
    name_.set_ellipsize(Pango::EllipsizeMode::END);
    setFont(name_, 14, Pango::Weight::MEDIUM);
    category_.set_xalign(0);
    category_.add_css_class("dim-label");
    setFont(category_, 11, Pango::Weight::NORMAL);
    titles_.append(name_);
    titles_.append(category_);
    titles_.set_hexpand(true);
    titles_.set_valign(Gtk::Align::START);
    header_.append(select_);
    header_.append(titles_);
    header_.set_size_request(-1, 42);
    header_.set_valign(Gtk::Align::START);

    styles_.add_css_class("library-style-count");
    styles_.set_has_frame(false);
    setLazyTooltip(styles_, "View all styles");
    styles_.set_valign(Gtk::Align::CENTER);
    listStyles_.add_css_class("caption");
    listStyles_.add_css_class("dim-label");
    // Takes the free width of the row and so pushes the buttons after it to the far end.
    spacer_.set_hexpand(true);
    setLazyTooltip(favorite_, "Toggle favorite");
    setLazyTooltip(shortlist_, "Add or remove from shortlist \u2014 open Shortlist in the sidebar");
    favoriteIcon_.set_pixel_size(17);
    favorite_.set_child(favoriteIcon_);
    shortlistIcon_.set_pixel_size(17);
    shortlist_.set_child(shortlistIcon_);
    overlayLabel_.set_text("AB");
    overlay_.set_child(overlayLabel_);
    for (Gtk::Button* button : {&select_, &favorite_, &shortlist_, &overlay_}) {
        button->add_css_class("library-card-action");
    }
    // select_ is missing here because its frame, size and alignment were set above.
    for (Gtk::Button* button : {&favorite_, &shortlist_, &overlay_}) {
        button->add_css_class("flat");
        button->set_has_frame(false);
        button->set_size_request(30, 30);
        button->set_valign(Gtk::Align::CENTER);
    }
    moreIcon_.set_from_icon_name("view-more-horizontal-symbolic");
    moreIcon_.set_pixel_size(17);
    more_.set_child(moreIcon_);
    nestIconMenu(more_);
    more_.add_css_class("library-card-action");
    // Runs just before the button opens its popup, so the menu need not exist until then.
    more_.set_create_popup_func([this] { ensureMenu(); });
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{
             &styles_, &listStyles_, &inspect_, &spacer_, &favorite_, &shortlist_, &overlay_, &more_})
        actionRow_.append(*widget);

    previewStack_.set_can_target(false);  // clicks pass through to the card
    reference_ = Gtk::make_managed<FontPreviewWidget>();
    preview_ = Gtk::make_managed<FontPreviewWidget>();
    // The sample is shown only where the face covers it (else the note): no fallback.
    preview_->textView().setOwnFaceOnly(true);
    // An overlay draws its child first and the added widgets over it in order, so the reference
    // lies beneath the preview and the note on top.
    previewStack_.set_child(*reference_);
    previewStack_.add_overlay(*preview_);
    previewStack_.add_overlay(missing_);
    // Clips glyphs that reach beyond the preview area, which would otherwise be drawn over the
    // rest of the card.
    previewStack_.set_overflow(Gtk::Overflow::HIDDEN);
    previewStack_.set_valign(Gtk::Align::START);

    expand_.set_label("Expand preview\u2026");
    expand_.add_css_class("flat");
    expand_.add_css_class("caption");
    expand_.add_css_class("dim-label");
    expand_.set_halign(Gtk::Align::START);
    setLazyTooltip(expand_, "Open all preview text and font styles");

    append(header_);
    append(actionRow_);
    append(previewStack_);
    append(expand_);

    styles_.signal_clicked().connect([this] { inspect(); });
    inspect_.signal_clicked().connect([this] { inspect(); });
    expand_.signal_clicked().connect([this] { inspect(); });
    select_.signal_clicked().connect([this] {
        if (!context_.library) return;
        auto selected = context_.library->selectedFamilies();
        // erase returns how many names it removed: 0 means the family was not selected, so it is
        // inserted. This works on a copy, which the setter then takes over.
        if (!selected.erase(family_.name)) selected.insert(family_.name);
        context_.library->setSelectedFamilies(std::move(selected));
    });
    favorite_.signal_clicked().connect([this] {
        if (context_.library) context_.library->favorite(family_);
    });
    shortlist_.signal_clicked().connect([this] {
        if (context_.library) context_.library->compare(family_);
    });
    overlay_.signal_clicked().connect([this] {
        if (context_.library) context_.library->toggleOverlay(face_.name);
    });

    // A click anywhere else on the card opens the inspector; a secondary click the menu.
    auto click = Gtk::GestureClick::create();
    // Button 0 makes the gesture listen to every mouse button, where the default is the primary
    // one alone; the handler tells them apart.
    click->set_button(0);
    click->signal_released().connect([this, click](int, double x, double y) {
        if (click->get_current_button() == GDK_BUTTON_SECONDARY) {
            ensureMenu();
            contextMenu_.open(*this, x, y, menu_);
        } else if (click->get_current_button() == GDK_BUTTON_PRIMARY) {
            inspect();
        }
    });
    add_controller(click);

    // The card itself takes the keyboard focus (the grid's arrow keys move it between cards);
    // Return opens the inspector as a click does. Its own buttons keep their keys.
    set_focusable(true);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType) {
            // Keys pressed on a child button bubble up to this controller too, but has_focus() is
            // true only when the card itself has the focus.
            if (!has_focus()) return false;
            if (keyval != GDK_KEY_Return && keyval != GDK_KEY_KP_Enter && keyval != GDK_KEY_ISO_Enter)
                return false;
            inspect();
            return true;
        },
        false);
    add_controller(keys);

    // The face is looked up when the drag starts: it may have changed since the row was built.
    auto drag = Gtk::DragSource::create();
    drag->set_actions(Gdk::DragAction::COPY);
    drag->signal_prepare().connect(
        [this](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
            // An empty provider refuses the drag.
            if (!context_.library) return {};
            const Family* current = context_.library->family(family_.name);
            // A family that has left the catalogue is dragged as the card's own copy.
            return FontDragContent::provider(context_.library->chosenFace(current ? *current : family_).name);
        },
        false);
    add_controller(drag);

    group_ = Gio::SimpleActionGroup::create();
    // The prefix under which the menu finds its actions: the entry "card.favorite" reaches the
    // action "favorite" in this group.
    insert_action_group("card", group_);
}

Gtk::Widget& FamilyCard::previewArea() {
    return previewStack_;
}

namespace {
// The focus function inherited from GtkBox, which focusCard calls to move among the children. It
// is null until classInit has run.
gboolean (*boxFocus)(GtkWidget*, GtkDirectionType) = nullptr;
}

// GTK runs this once, when the card's class is first set up. The inherited function must be saved
// before it is replaced; in the reverse order focusCard would call itself without end.
void FamilyCard::classInit(void* klass, void*) {
    auto* widgetClass = static_cast<GtkWidgetClass*>(klass);
    boxFocus = widgetClass->focus;
    widgetClass->focus = &FamilyCard::focusCard;
}

// Moving forward visits the card, then its buttons, then leaves; moving backward visits the
// buttons from the last, then the card. TRUE means that the focus found a place, FALSE lets GTK go
// on outside the card. Directions other than backward Tab, arrows included, count as forward.
gboolean FamilyCard::focusCard(GtkWidget* widget, GtkDirectionType direction) {
    const bool backward = direction == GTK_DIR_TAB_BACKWARD;
    // From the card itself, forward enters the buttons and backward leaves.
    if (gtk_widget_has_focus(widget)) return backward ? FALSE : boxFocus(widget, direction);
    // The focus is on a button inside. If no further button takes it, forward leaves the card,
    // while backward stops at the card first.
    if (gtk_widget_get_focus_child(widget)) {
        if (boxFocus(widget, direction)) return TRUE;
        if (!backward) return FALSE;
        return gtk_widget_grab_focus(widget);
    }
    // The focus comes from outside. Backward tries the buttons first, and the card takes it if
    // none of them does.
    if (backward && boxFocus(widget, direction)) return TRUE;
    return gtk_widget_grab_focus(widget);
}

void FamilyCard::inspect() {
    if (context_.library) context_.library->setDetail(family_);
}

// May be called again for another family, so each property is set for both outcomes and nothing is
// left over from the last one. context.library must not be null, as it is dereferenced without a
// test. The fields are stored first because rebuildPreview() reads them.
void FamilyCard::configure(const Family& family, const Face& face, const LibraryRowPreviewMetrics& metrics,
                           const LibraryCardContext& context) {
    family_ = family;
    face_ = face;
    metrics_ = metrics;
    context_ = context;
    const Library& library = *context.library;

    // The preview text alone decides this; it tightens the spacing here and hides the expand
    // button further down.
    const bool compact = LibraryGridLayout::compact(context.previewText);
    set_spacing(compact ? 6 : 14);
    const bool selected = library.selectedFamilies().contains(family.name);
    selectIcon_.set_from_icon_name(selected ? "emblem-ok-symbolic" : "radio-symbolic");
    setAccessibleLabel(select_, "Select " + family.name + " for batch actions");
    // The state is otherwise told by an icon alone, so assistive technology gets it in words as
    // well.
    setAccessibleValue(select_, selected ? "Selected" : "Not selected");
    setAccessibleSelected(select_, selected);
    setClass(*this, "selected", selected);

    // The title goes through shownText, while lookups in the library use the name as it is.
    name_.set_text(shownText(family.name));
    setAccessibleLabel(*this, family.name + ", " + styleCountText(family.faces.size()));
    std::string category(rawName(library.category(family)));
    if (family.variable) category += " (variable)";
    category_.set_text(category);

    const std::string count = styleCountText(family.faces.size());
    styles_.set_label(count);
    // The button creates its inner label in set_label, so the font can be set only after that
    // call. The cast gives null if the child is something else.
    if (auto* label = dynamic_cast<Gtk::Label*>(styles_.get_child())) {
        label->set_single_line_mode(true);
        setFont(*label, 12, Pango::Weight::SEMIBOLD);
    }
    setAccessibleLabel(styles_, "Inspect " + family.name + ", " + count);
    listStyles_.set_text(count);
    inspect_.set_label("Inspect " + family.name);
    // The grid shows the style count as a button; the list shows it as plain text next to a
    // separate Inspect button and hides favorite, shortlist and overlay.
    styles_.set_visible(context.grid);
    listStyles_.set_visible(!context.grid);
    inspect_.set_visible(!context.grid);

    const bool favorite = library.saved().favorites.contains(family.name);
    favorite_.set_visible(context.grid);
    favoriteIcon_.set_from_icon_name(favorite ? "starred-symbolic" : "non-starred-symbolic");
    setClass(favorite_, "nest-accent", favorite);  // the design-system ink
    setAccessibleLabel(favorite_, (favorite ? "Remove " : "Add ") + family.name +
                                      (favorite ? " from favorites" : " to favorites"));
    setAccessibleValue(favorite_, favorite ? "Favorite" : "Not favorite");
    setAccessibleSelected(favorite_, favorite);

    const auto& comparison = library.comparison();
    const bool listed = std::find(comparison.begin(), comparison.end(), family.name) != comparison.end();
    shortlist_.set_visible(context.grid);
    shortlistIcon_.set_from_icon_name(listed ? "checkbox-checked-symbolic" : "list-add-symbolic");
    setAccessibleLabel(shortlist_, (listed ? "Remove " : "Add ") + family.name +
                                       (listed ? " from shortlist" : " to shortlist"));
    setAccessibleValue(shortlist_, listed ? "Shortlisted" : "Not shortlisted");
    setAccessibleSelected(shortlist_, listed);

    // Compares face names, so the card counts as the overlay only when the very face it shows is
    // the reference, not another style of the family.
    const bool active = library.overlayName() == face.name;
    overlay_.set_visible(context.grid);
    setFont(overlayLabel_, 13, Pango::Weight::BOLD,
            active ? std::optional<Color>(OverlayPreview::referenceInk()) : std::nullopt);
    setLazyTooltip(overlay_, active ? "Turn off the library overlay"
                                    : "Compare this font over every preview in the library");
    setAccessibleLabel(overlay_, active ? "Turn off " + family.name + " library overlay"
                                        : "Use " + family.name + " as library overlay");
    setAccessibleValue(overlay_, active ? "Active overlay" : "Inactive overlay");
    setAccessibleSelected(overlay_, active);

    setLazyTooltip(more_, "More actions for " + family.name);
    setAccessibleLabel(more_, "More actions for " + family.name);
    expand_.set_visible(context.grid && !compact);
    setAccessibleLabel(expand_, "Expand " + family.name + " preview");

    // Needs the face, metrics and context stored at the top.
    rebuildPreview();
    // Titles such as "Remove favorite" depend on the state just read, so the old menu is out of
    // date. Marking it costs nothing for cards whose menu is not opened.
    menuCurrent_ = false;
}

void FamilyCard::rebuildPreview() {
    const Library& library = *context_.library;
    const std::string text = LibraryGridLayout::sample(context_.previewText, family_.name);
    // The reference layer is hidden outside overlay mode, so the area gets its height from this
    // request and not from its child. The cast drops a fraction of a pixel.
    previewStack_.set_size_request(-1, static_cast<int>(metrics_.height));
    preview_->setFixedHeight(metrics_.height);
    reference_->setFixedHeight(metrics_.height);
    // A face that cannot draw the sample says so rather than show it in a fallback face.
    preview_->set_visible(!missing_.follow(text, face_.coverage));
    if (!library.overlayName().empty()) {
        // Both layers come from one description with the same text, size and baseline, so that the
        // two faces can be compared in place.
        OverlayPreview overlay{
            text, face_.name, library.overlayName(), context_.size, &library.pro(), metrics_.baseline, 3};
        reference_->set_visible(true);
        reference_->setPreview(overlay.referenceLayer());
        preview_->setPreview(overlay.candidateLayer());
        preview_->set_opacity(OverlayPreview::candidateOpacity);
        return;
    }
    FontPreview preview;
    preview.text = text;
    preview.name = face_.name;
    preview.size = context_.size;
    preview.wraps = true;
    preview.variations = storedAxes(library.pro(), face_.name);
    preview.features = storedFeatures(library.pro(), face_.name);
    preview.baseline = metrics_.baseline;
    preview.maximumLines = 3;
    // Without an overlay only the upper widget draws; the reference may still hold a layer from
    // before, so it is hidden.
    reference_->set_visible(false);
    preview_->setPreview(preview);
    // Undoes the candidate opacity that an earlier overlay may have left on the reused widget.
    preview_->set_opacity(1);
}

Glib::RefPtr<Gio::Menu> FamilyCard::menuModel() {
    ensureMenu();
    return menu_;
}

// Shared by the menu button, the secondary click, menuModel() and activateMenuAction(). Further
// calls cost one test until configure() marks the menu stale again.
void FamilyCard::ensureMenu() {
    if (menuCurrent_) return;
    buildMenu();
    menuCurrent_ = true;
}

void FamilyCard::activateMenuAction(const std::string& name, const Glib::VariantBase& parameter) {
    // The actions are registered while the menu is built, so without this there might be nothing
    // to activate.
    ensureMenu();
    // A default-made variant wraps no object and stands for no parameter, which is what the plain
    // entries expect.
    if (parameter.gobj())
        group_->activate_action(name, parameter);
    else
        group_->activate_action(name);
}

// Builds the menu and its actions together from the family and the library's present state. The
// handlers keep the library pointer, so the library must outlive them.
void FamilyCard::buildMenu() {
    // Some actions are added only under a condition, such as "inspect-file". Without this sweep
    // one belonging to the previous family would remain.
    for (const auto& name : group_->list_actions()) group_->remove_action(name);
    Library* library = context_.library;
    LibraryCardActions* actions = context_.actions;
    // A copy, so that handlers go on naming the family the menu was built for even after the card
    // has been given another.
    const Family family = family_;
    const std::string name = family.name;
    menu_ = Gio::Menu::create();
    // Registers the action and appends its entry under one name, "compare" becoming
    // "card.compare". The references are used only during this call; the stored handler holds its
    // own copy of run.
    auto add = [&](const std::string& title, const std::string& action, std::function<void()> run) {
        group_->add_action(action, [run] { run(); });
        menu_->append(title, "card." + action);
    };
    // Each entry acts on the family as the catalogue has it when chosen.
    auto current = [library, family]() -> Family {
        const Family* found = library->family(family.name);
        // If the family has left the catalogue, the copy taken when the menu was built stands in.
        return found ? *found : family;
    };

    add("New typeboard with this font", "typeboard", [library, current, name] {
        library->pairSelection({library->chosenFace(current()).name}, name, std::nullopt);
    });
    const auto& comparison = library->comparison();
    const bool listed = std::find(comparison.begin(), comparison.end(), name) != comparison.end();
    // Only the title differs; both cases run the same call.
    add(listed ? "Remove from comparison" : "Add to comparison", "compare",
        [library, current] { library->compare(current()); });
    add("Use as overlay reference", "overlay",
        [library, current] { library->setOverlayName(library->chosenFace(current()).name); });
    add("View all styles", "inspect", [library, current] { library->setDetail(current()); });
    add(library->saved().favorites.contains(name) ? "Remove favorite" : "Add favorite", "favorite",
        [library, current] { library->favorite(current()); });

    auto categories = Gio::Menu::create();
    // One action serves all the category entries, each of which sends its raw name as the
    // parameter.
    group_->add_action_with_parameter(
        "category", Glib::Variant<Glib::ustring>::variant_type(),
        [library, name](const Glib::VariantBase& value) {
            // The cast throws on another type, but the action was declared with a string
            // parameter.
            const auto raw = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
            library->setCategory(categoryFromRawName(raw.raw()), name);
        });
    auto categoryItem = [&](const std::string& title, const std::string& raw) {
        auto item = Gio::MenuItem::create(title, "");
        // Setting the target as a separate value keeps names with special characters from being
        // parsed as part of an action string.
        item->set_action_and_target("card.category", Glib::Variant<Glib::ustring>::create(raw));
        categories->append_item(item);
    };
    categoryItem("Automatic (" + std::string(rawName(family.automaticCategory)) + ")", "");
    for (Category category : CategoryInfo::allCases)
        categoryItem(std::string(rawName(category)), std::string(rawName(category)));
    menu_->append_submenu("Set category", categories);

    auto collections = Gio::Menu::create();
    // The entry for creating a collection appears only while there is none.
    if (library->saved().collections.empty()) {
        group_->add_action("create-collection", [actions] {
            // Both the pointer and the function behind it may be unset, and the entry then does
            // nothing.
            if (actions && actions->createCollection) actions->createCollection();
        });
        collections->append("Create a collection\u2026", "card.create-collection");
    }
    group_->add_action_with_parameter(
        "collection", Glib::Variant<Glib::ustring>::variant_type(),
        [library, name](const Glib::VariantBase& value) {
            library->toggleCollectionMembership(
                name, Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get().raw());
        });
    for (const auto& [collection, members] : library->saved().collections) {  // sorted by plain comparison
        const std::string title(collection);
        // A check mark precedes the collections that hold this family.
        auto item = Gio::MenuItem::create((members.contains(name) ? "\u2713 " : "") + title, "");
        // The target is the bare title, so the check mark does not get into the name passed to the
        // library.
        item->set_action_and_target("card.collection", Glib::Variant<Glib::ustring>::create(title));
        collections->append_item(item);
    }
    menu_->append_submenu("Collections", collections);

    add("Export font family\u2026", "export", [library, current] {
        LibraryFilePanels::installFontExportPanels();
        FontExporter::exportFaces(current().faces, [library](std::optional<std::string> status) {
            // The status is optional; without one nothing is reported.
            if (status) reportFontExport(*library, *status);
        });
    });
    add("Edit tags\u2026", "edit-tags", [library, name] {
        // Replaces a selection of several families with this one before the tools open.
        library->setSelectedFamilies({name});
        library->openTools("Tags");
    });
    add("Edit family\u2026", "edit-family", [library, name] {
        library->setSelectedFamilies({name});
        library->openTools("Families");
    });
    // The entries for inspecting and showing the file exist only if the representative face has
    // one. Their handlers keep a copy of the path.
    const auto& url = family.representative().url;
    if (url)
        add("Inspect font file\u2026", "inspect-file", [library, file = *url] {
            library->setRepairURL(file);
            library->openTools("Font Health");
        });
    // The clipboard is reached through the widget, so unlike the other handlers this one holds the
    // card itself.
    add("Copy family name", "copy-name", [this, name] { get_clipboard()->set_text(name); });
    if (url)
        add("Show font file in your file manager", "show-file",
            [file = *url] { LibraryFilePanels::revealInFileManager(file); });
    // menu_ is a new object after each build, so the button has to be given it again or it would
    // go on showing the old one.
    more_.set_menu_model(menu_);
}

}  // namespace glyphmere
