/*
 * Builds the sheet that gives each type role of a typeboard request a font, and hands the result
 * to the Library. The map roles_ holds the choices: choose() and resetSuggestions() change it and
 * then call updateRow(), which reads it back through choice() and refreshes the row's dropdown and
 * preview. The font options are computed once from the draft and shared by the rows. create() and
 * cancel() both end the request by clearing the Library's pending draft; neither closes the window
 * itself.
 */
#include "library/views/TypeboardRoleMapper.hpp"

#include "library/Library.hpp"
#include "library/preview/TypeboardRoleMapperRules.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

constexpr const char* typeboardRoleMapperStyleSheet = R"css(
.typeboard-role-row { background-color: alpha(@theme_fg_color, 0.035); border-radius: 9px; }
)css";

// The content asks for this width less the padding on both sides: 860 - 2 * 24 = 812.
constexpr int sheetWidth = 860;
constexpr int padding = 24;
constexpr int dropdownWidth = 300;

// Rows of a string list's items: the chosen one on the button cut in the middle to the
// button's width (a long generated family name keeps its start and its style), the whole
// names in the open list.
Glib::RefPtr<Gtk::SignalListItemFactory> choiceFactory(bool bounded) {
    auto factory = Gtk::SignalListItemFactory::create();
    // Setup runs once per label and bind each time a label is given an item, so the styling
    // belongs here and the text in bind: an open list reuses its labels as it scrolls.
    factory->signal_setup().connect([bounded](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->set_xalign(0);
        if (bounded) {
            label->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
            label->set_max_width_chars(1);  // takes the width it is given, no more
            label->set_hexpand(true);
        }
        item->set_child(*label);
    });
    factory->signal_bind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* label = dynamic_cast<Gtk::Label*>(item->get_child());
        auto text = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
        // Both casts give null on a mismatch, for instance an item that is not a
        // Gtk::StringObject, and the label is then left as it was.
        if (label && text) {
            label->set_text(text->get_string());
            label->set_tooltip_text(text->get_string());
        }
    });
    return factory;
}

}  // namespace

// Members are initialised in the order the class declares them, so draft_ is filled before roles_
// copies its suggestions; declaring roles_ above draft_ would break that. destination is called
// during construction and not kept, and it may be empty.
TypeboardRoleMapper::TypeboardRoleMapper(
    Library& library, TypeboardSeedDraft draft,
    const std::function<std::string(const std::optional<std::string>&)>& destination, Gtk::Window* parent)
    : LibrarySheet(TypeboardRoleMapperRules::title, parent),
      library_(library),
      draft_(std::move(draft)),
      roles_(draft_.suggested) {
    // Static, so one flag serves all sheets built in this process.
    static bool installed = false;
    installStyleSheet(installed, typeboardRoleMapperStyleSheet);
    set_name("typeboard-role-mapper");
    set_default_size(sheetWidth, -1);
    // Must come before the rows, whose dropdowns take options_ when they are made and again in
    // updateRow(). The lambda lets the rules look up a face by name.
    options_ = TypeboardRoleMapperRules::options(
        draft_, [&](const std::string& name) { return library_.face(name); });

    content_.set_margin(padding);
    content_.set_size_request(sheetWidth - 2 * padding, -1);

    // Header: title and explanation, then "Cancel".
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    titles->set_hexpand(true);
    auto* heading = Gtk::make_managed<Gtk::Label>(TypeboardRoleMapperRules::title);
    heading->add_css_class("title-2");
    heading->set_halign(Gtk::Align::START);
    titles->append(*heading);
    auto* explanation = Gtk::make_managed<Gtk::Label>(TypeboardRoleMapperRules::explanation);
    explanation->add_css_class("dim-label");
    explanation->set_wrap(true);
    explanation->set_xalign(0);
    titles->append(*explanation);
    header->append(*titles);
    cancel_.set_label("Cancel");
    cancel_.set_valign(Gtk::Align::START);
    cancel_.signal_clicked().connect([this] { cancel(); });
    header->append(cancel_);
    content_.append(*header);

    // Where the fonts came from, how many and where the typeboard goes.
    auto* info = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    info->add_css_class("caption");
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("format-text-plaintext-symbolic");
    info->append(*icon);
    auto* source = Gtk::make_managed<Gtk::Label>(draft_.source);
    source->set_hexpand(true);
    source->set_halign(Gtk::Align::START);
    info->append(*source);
    // An empty destination falls back to the default space name, since calling an empty
    // std::function throws. The text is set once and does not follow later changes to the space.
    count_.set_text(TypeboardRoleMapperRules::countText(
        draft_,
        destination ? destination(draft_.spaceID) : std::string(TypeboardRoleMapperRules::defaultSpaceName)));
    count_.add_css_class("dim-label");
    info->append(count_);
    content_.append(*info);

    // One row per role.
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    // With horizontal scrolling off, the rows' width counts towards the sheet's. The height
    // follows the rows between 390 and 520, and beyond that the list scrolls.
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_min_content_height(390);
    scroller->set_max_content_height(520);
    scroller->set_propagate_natural_height(true);
    auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    for (TypeRole role : allTypeRoles) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
        row->add_css_class("typeboard-role-row");
        row->set_name(std::string("typeboard-role-") + rawName(role));
        auto* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
        inner->set_margin(12);
        inner->set_hexpand(true);
        auto* names = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
        names->set_size_request(210, -1);
        auto* name = Gtk::make_managed<Gtk::Label>(rawName(role));
        name->add_css_class("heading");
        name->set_halign(Gtk::Align::START);
        names->append(*name);
        // The qualifier is needed: a plain sample here would name the local variable being
        // declared.
        auto* sample = Gtk::make_managed<Gtk::Label>(glyphmere::sample(role));
        sample->add_css_class("caption");
        sample->add_css_class("dim-label");
        sample->set_halign(Gtk::Align::START);
        sample->set_single_line_mode(true);
        sample->set_ellipsize(Pango::EllipsizeMode::END);
        sample->set_max_width_chars(28);
        names->append(*sample);
        inner->append(*names);
        // The callback captures the role by value, as the loop variable is gone by the time a font
        // is picked.
        auto* dropdown = Gtk::make_managed<NestDropdown<std::string>>(
            rawName(role), options_, choice(role),
            [this, role](const std::string& value) { choose(role, value); });
        dropdown->set_size_request(dropdownWidth, -1);
        dropdown->popup().set_hexpand(true);
        dropdown->set_hexpand(false);  // the preview takes the room left
        // A GtkDropDown uses its main factory for the open list too unless a list factory is set,
        // so without the second call the open list would cut the names as well.
        dropdown->popup().set_factory(choiceFactory(true));
        dropdown->popup().set_list_factory(choiceFactory(false));
        inner->append(*dropdown);
        auto* preview = Gtk::make_managed<FontPreviewWidget>();
        // At the 812 content width, taking off the inner margins (2 * 12), two gaps of 14, the
        // names at their 210 minimum and the dropdown's 300 leaves about 250 for the preview.
        preview->set_hexpand(true);
        preview->set_valign(Gtk::Align::CENTER);
        preview->set_overflow(Gtk::Overflow::HIDDEN);
        inner->append(*preview);
        row->append(*inner);
        list->append(*row);
        // The row keeps plain pointers; the widgets are managed and belong to their parent boxes.
        rows_.push_back({role, dropdown, preview});
    }
    // The dropdowns were made with their choice, but the previews have been given nothing to show
    // until this first update.
    for (Row& row : rows_) updateRow(row);
    scroller->set_child(*list);
    content_.append(*scroller);

    // "Reset suggestions", then "Create typeboard".
    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    reset_.set_label("Reset suggestions");
    reset_.signal_clicked().connect([this] { resetSuggestions(); });
    footer->append(reset_);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    footer->append(*spacer);
    create_.set_label("Create typeboard");
    create_.add_css_class("suggested-action");
    create_.signal_clicked().connect([this] { create(); });
    footer->append(create_);
    content_.append(*footer);
    setContent(content_);
    set_default_widget(create_);

    // Return is "Create typeboard" wherever the focus is; Escape is "Cancel" (the sheet's own).
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the window sees the key before the focused widget does; otherwise
    // Return on a focused "Cancel" would press that button.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            // Only Control and Alt are tested, so Shift+Return still creates, while Control+Return
            // is passed on to the focused widget.
            if ((key != GDK_KEY_Return && key != GDK_KEY_KP_Enter) ||
                (state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK)) !=
                    Gdk::ModifierType{})
                return false;
            create();
            return true;
        },
        false);
    add_controller(keys);
}

TypeboardRoleMapper::~TypeboardRoleMapper() {
    // The default button is a member and goes before the window: the window must not reach
    // back to it while it is destroyed.
    unset_default_widget();
    // The content is let go for the same reason: content_ is a member and is destroyed before the
    // base-class window.
    unset_child();
}

// The lookup adds nothing to roles_: where the rules fall back to the first font no entry is
// written, and create() passes the map as it stands.
std::string TypeboardRoleMapper::choice(TypeRole role) const {
    return TypeboardRoleMapperRules::choice(draft_, roles_, role);
}

void TypeboardRoleMapper::choose(TypeRole role, const std::string& postScriptName) {
    // The map is written first because updateRow() reads the choice back from it. An earlier
    // choice for the role is replaced.
    roles_[rawName(role)] = postScriptName;
    for (Row& row : rows_)
        if (row.role == role) updateRow(row);
}

void TypeboardRoleMapper::resetSuggestions() {
    // Replaces the whole map rather than merging: if one role was suggested and the user chose a
    // font for a second, that second entry goes and its row returns to the fallback.
    roles_ = draft_.suggested;
    for (Row& row : rows_) updateRow(row);
}

void TypeboardRoleMapper::updateRow(Row& row) {
    // One lookup feeds both the dropdown and the preview, so the two are given the same font.
    const std::string chosen = choice(row.role);
    row.dropdown->popup().update(options_, chosen);
    FontPreview preview;
    preview.text = glyphmere::sample(row.role);
    preview.name = chosen;
    preview.size = TypeboardRoleMapperRules::previewSize(row.role);
    // One unwrapped line keeps the rows even in height; the preview's hidden overflow clips a
    // sample wider than the space left.
    preview.wraps = false;
    preview.maximumLines = 1;
    row.preview->setPreview(preview);
}

// A role without a row gets the first row's dropdown, so rows_ must not be empty. The constructor
// adds a row for each of allTypeRoles, so the fallback does not arise for those.
NestDropdown<std::string>& TypeboardRoleMapper::dropdown(TypeRole role) {
    for (Row& row : rows_)
        if (row.role == role) return *row.dropdown;
    return *rows_.front().dropdown;
}

// Same lookup, fallback and precondition as dropdown().
FontPreviewWidget& TypeboardRoleMapper::preview(TypeRole role) {
    for (Row& row : rows_)
        if (row.role == role) return *row.preview;
    return *rows_.front().preview;
}

void TypeboardRoleMapper::create() {
    // The sheet closes after the call whatever its outcome; a refusal is the Library's message.
    library_.createTypeboard(draft_, roles_);
    // The pending draft may have been cleared or replaced by now. Comparing ids clears it only
    // while it is still this sheet's request, so a different request stays pending.
    if (library_.typeboardDraft() && library_.typeboardDraft()->id == draft_.id)
        library_.setTypeboardDraft(std::nullopt);
}

void TypeboardRoleMapper::cancel() {
    // Clears whatever draft is pending, without the id check of create(); the choices in roles_
    // are not passed on.
    library_.setTypeboardDraft(std::nullopt);
}

}  // namespace glyphmere
