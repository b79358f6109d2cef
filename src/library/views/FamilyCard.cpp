#include "library/views/FamilyCard.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/preview/OverlayPreview.hpp"
#include "library/views/FontPreviewWidget.hpp"

namespace glyphmere {

const Face& chosenFace(const Library& library, const Family& family) {
    if (auto found = library.pro().mainPreviews.find(family.name); found != library.pro().mainPreviews.end())
        for (const Face& face : family.faces)
            if (face.name == found->second) return face;
    return family.representative();
}

std::string styleCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " style" : " styles");
}

FamilyCard::FamilyCard() : Gtk::Box(Gtk::Orientation::VERTICAL, 14) {
    add_css_class("library-card");
    set_hexpand(true);
    set_valign(Gtk::Align::START);

    select_.set_icon_name("object-select-symbolic");
    select_.add_css_class("flat");
    select_.add_css_class("circular");
    select_.set_size_request(28, 28);
    select_.set_tooltip_text("Select family for batch actions");
    select_.set_valign(Gtk::Align::START);
    name_.set_xalign(0);
    name_.set_lines(2);
    name_.set_wrap(true);
    name_.set_ellipsize(Pango::EllipsizeMode::END);
    name_.add_css_class("library-card-name");
    category_.set_xalign(0);
    category_.add_css_class("library-card-category");
    titles_.append(name_);
    titles_.append(category_);
    titles_.set_hexpand(true);
    header_.append(select_);
    header_.append(titles_);
    header_.set_size_request(-1, 42);
    header_.set_valign(Gtk::Align::START);

    styles_.add_css_class("library-style-count");
    styles_.set_tooltip_text("View all styles");
    listStyles_.add_css_class("caption");
    listStyles_.add_css_class("dim-label");
    spacer_.set_hexpand(true);
    favorite_.set_tooltip_text("Toggle favorite");
    shortlist_.set_tooltip_text("Add or remove from shortlist — open Shortlist in the sidebar");
    overlay_.set_label("AB");
    overlay_.add_css_class("library-overlay-button");
    for (Gtk::ToggleButton* button : {&favorite_, &shortlist_, &overlay_}) {
        button->add_css_class("flat");
        button->set_size_request(30, 30);
    }
    more_.set_icon_name("view-more-symbolic");
    more_.add_css_class("flat");
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{&styles_, &listStyles_, &inspect_, &spacer_,
                                                                   &favorite_, &shortlist_, &overlay_, &more_})
        actionRow_.append(*widget);

    previewStack_.set_can_target(false);
    reference_ = Gtk::make_managed<FontPreviewWidget>();
    preview_ = Gtk::make_managed<FontPreviewWidget>();
    previewStack_.set_child(*reference_);
    previewStack_.add_overlay(*preview_);
    previewStack_.set_overflow(Gtk::Overflow::HIDDEN);

    expand_.set_label("Expand preview…");
    expand_.add_css_class("flat");
    expand_.add_css_class("caption");
    expand_.set_halign(Gtk::Align::START);
    expand_.set_tooltip_text("Open all preview text and font styles");

    append(header_);
    append(actionRow_);
    append(previewStack_);
    append(expand_);

    auto inspect = [this] {
        if (context_.library) context_.library->setDetail(family_);
    };
    styles_.signal_clicked().connect(inspect);
    inspect_.signal_clicked().connect(inspect);
    expand_.signal_clicked().connect(inspect);
    select_.signal_toggled().connect([this] {
        if (updating_ || !context_.library) return;
        auto selected = context_.library->selectedFamilies();
        if (!selected.erase(family_.name)) selected.insert(family_.name);
        context_.library->setSelectedFamilies(std::move(selected));
    });
    favorite_.signal_toggled().connect([this] {
        if (!updating_ && context_.actions) context_.actions->favorite(family_.name);
    });
    shortlist_.signal_toggled().connect([this] {
        if (!updating_ && context_.actions) context_.actions->compare(family_.name);
    });
    overlay_.signal_toggled().connect([this] {
        if (updating_ || !context_.library) return;
        context_.library->setOverlayName(context_.library->overlayName() == face_.name ? "" : face_.name);
    });

    // A click anywhere else on the card opens the inspector; a secondary click the menu.
    auto click = Gtk::GestureClick::create();
    click->set_button(0);
    click->signal_released().connect([this, click, inspect](int, double x, double y) {
        if (click->get_current_button() == GDK_BUTTON_SECONDARY) {
            Gdk::Rectangle where(static_cast<int>(x), static_cast<int>(y), 1, 1);
            auto popover = Gtk::make_managed<Gtk::PopoverMenu>(menu_);
            popover->set_parent(*this);
            popover->set_pointing_to(where);
            popover->signal_closed().connect([popover] { popover->unparent(); });
            popover->popup();
        } else if (click->get_current_button() == GDK_BUTTON_PRIMARY) {
            inspect();
        }
    });
    add_controller(click);

    auto drag = Gtk::DragSource::create();
    drag->signal_prepare().connect(
        [this](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
            if (!context_.library) return {};
            const std::string face = chosenFace(*context_.library, family_).name;
            Glib::Value<Glib::ustring> value;
            value.init(Glib::Value<Glib::ustring>::value_type());
            value.set("glyphmere-font:" + face);
            return Gdk::ContentProvider::create(value);
        },
        false);
    add_controller(drag);

    group_ = Gio::SimpleActionGroup::create();
    insert_action_group("card", group_);
}

Gtk::Widget& FamilyCard::previewArea() { return previewStack_; }

void FamilyCard::configure(const Family& family, const Face& face, const LibraryRowPreviewMetrics& metrics,
                           const LibraryCardContext& context) {
    family_ = family;
    face_ = face;
    metrics_ = metrics;
    context_ = context;
    const Library& library = *context.library;
    updating_ = true;

    const bool compact = LibraryGridLayout::compact(context.previewText);
    set_spacing(compact ? 6 : 14);
    const bool selected = library.selectedFamilies().count(family.name) > 0;
    select_.set_active(selected);
    select_.set_icon_name(selected ? "object-select-symbolic" : "radio-symbolic");
    setAccessibleLabel(select_, ("Select " + family.name + " for batch actions"));
    if (selected)
        add_css_class("selected");
    else
        remove_css_class("selected");

    name_.set_text(family.name);
    auto override_ = library.saved().overrides.find(family.name);
    std::string category(rawName(override_ != library.saved().overrides.end() ? override_->second
                                                                               : family.automaticCategory));
    if (family.variable) category += " (variable)";
    category_.set_text(category);

    const std::string count = styleCountText(family.faces.size());
    styles_.set_label(count);
    setAccessibleLabel(styles_, ("Inspect " + family.name + ", " + count));
    listStyles_.set_text(count);
    inspect_.set_label("Inspect " + family.name);
    styles_.set_visible(context.grid);
    listStyles_.set_visible(!context.grid);
    inspect_.set_visible(!context.grid);

    const bool favorite = library.saved().favorites.count(family.name) > 0;
    favorite_.set_visible(context.grid);
    favorite_.set_active(favorite);
    favorite_.set_icon_name(favorite ? "starred-symbolic" : "non-starred-symbolic");
    setAccessibleLabel(favorite_, ((favorite ? "Remove " : "Add ") + family.name +
                                            (favorite ? " from favorites" : " to favorites")));
    const auto& comparison = library.comparison();
    const bool listed = std::find(comparison.begin(), comparison.end(), family.name) != comparison.end();
    shortlist_.set_visible(context.grid);
    shortlist_.set_active(listed);
    shortlist_.set_icon_name(listed ? "checkbox-checked-symbolic" : "list-add-symbolic");
    setAccessibleLabel(shortlist_, ((listed ? "Remove " : "Add ") + family.name +
                                             (listed ? " from shortlist" : " to shortlist")));
    const bool active = library.overlayName() == face.name;
    overlay_.set_visible(context.grid);
    overlay_.set_active(active);
    if (active)
        overlay_.add_css_class("library-overlay-active");
    else
        overlay_.remove_css_class("library-overlay-active");
    overlay_.set_tooltip_text(active ? "Turn off the library overlay"
                                     : "Compare this font over every preview in the library");
    setAccessibleLabel(overlay_, (active ? "Turn off " + family.name + " library overlay"
                                                  : "Use " + family.name + " as library overlay"));
    more_.set_tooltip_text("More actions for " + family.name);
    setAccessibleLabel(more_, ("More actions for " + family.name));
    expand_.set_visible(context.grid && !compact);
    setAccessibleLabel(expand_, ("Expand " + family.name + " preview"));

    rebuildPreview();
    buildMenu();
    updating_ = false;
}

void FamilyCard::rebuildPreview() {
    const Library& library = *context_.library;
    const std::string text = LibraryGridLayout::sample(context_.previewText, family_.name);
    previewStack_.set_size_request(-1, static_cast<int>(metrics_.height));
    preview_->setFixedHeight(metrics_.height);
    reference_->setFixedHeight(metrics_.height);
    if (!library.overlayName().empty()) {
        OverlayPreview overlay{text, face_.name, library.overlayName(), context_.size, &library.pro(),
                               metrics_.baseline, 3};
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
    reference_->set_visible(false);
    preview_->setPreview(preview);
    preview_->set_opacity(1);
}

void FamilyCard::activateMenuAction(const std::string& name, const Glib::VariantBase& parameter) {
    group_->activate_action(name, parameter);
}

void FamilyCard::buildMenu() {
    for (const auto& name : group_->list_actions()) group_->remove_action(name);
    const Library& library = *context_.library;
    Library* model = context_.library;
    LibraryCardActions* actions = context_.actions;
    const std::string family = family_.name;
    menu_ = Gio::Menu::create();
    auto add = [&](const std::string& title, const std::string& action, std::function<void()> run) {
        group_->add_action(action, [run] { run(); });
        menu_->append(title, "card." + action);
    };
    add("New typeboard with this font", "typeboard",
        [=, this] { actions->newTypeboard(chosenFace(*model, family_).name, family); });
    const auto& comparison = library.comparison();
    const bool listed = std::find(comparison.begin(), comparison.end(), family) != comparison.end();
    add(listed ? "Remove from comparison" : "Add to comparison", "compare", [=] { actions->compare(family); });
    add("Use as overlay reference", "overlay", [=, this] { model->setOverlayName(chosenFace(*model, family_).name); });
    add("View all styles", "inspect", [=, this] { model->setDetail(family_); });
    add(library.saved().favorites.count(family) ? "Remove favorite" : "Add favorite", "favorite",
        [=] { actions->favorite(family); });

    auto categories = Gio::Menu::create();
    group_->add_action_with_parameter("category", Glib::Variant<Glib::ustring>::variant_type(),
                                      [=](const Glib::VariantBase& value) {
                                          const auto raw = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
                                          std::optional<Category> category;
                                          for (Category c : CategoryInfo::allCases)
                                              if (rawName(c) == raw.raw()) category = c;
                                          actions->setCategory(family, category);
                                      });
    auto categoryItem = [&](const std::string& title, const std::string& raw) {
        auto item = Gio::MenuItem::create(title, "");
        item->set_action_and_target("card.category", Glib::Variant<Glib::ustring>::create(raw));
        categories->append_item(item);
    };
    categoryItem("Automatic (" + std::string(rawName(family_.automaticCategory)) + ")", "");
    for (Category c : CategoryInfo::allCases) categoryItem(std::string(rawName(c)), std::string(rawName(c)));
    menu_->append_submenu("Set category", categories);

    auto collections = Gio::Menu::create();
    if (library.saved().collections.empty()) {
        group_->add_action("create-collection", [=] { actions->createCollection(); });
        collections->append("Create a collection…", "card.create-collection");
    }
    group_->add_action_with_parameter("collection", Glib::Variant<Glib::ustring>::variant_type(),
                                      [=](const Glib::VariantBase& value) {
                                          actions->toggleCollection(
                                              family, Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get());
                                      });
    for (const auto& [name, members] : library.saved().collections) {  // std::map: sorted by name
        auto item = Gio::MenuItem::create((members.count(family) ? "\u2713 " : "") + name, "");
        item->set_action_and_target("card.collection", Glib::Variant<Glib::ustring>::create(name));
        collections->append_item(item);
    }
    menu_->append_submenu("Collections", collections);

    add("Export font family…", "export", [=, this] { actions->exportFamily(family_); });
    add("Edit tags…", "edit-tags", [=] {
        model->setSelectedFamilies({family});
        actions->openTools("Tags");
    });
    add("Edit family…", "edit-family", [=] {
        model->setSelectedFamilies({family});
        actions->openTools("Families");
    });
    const auto& url = family_.representative().url;
    if (url)
        add("Inspect font file…", "inspect-file", [=] {
            model->setRepairURL(*url);
            actions->openTools("Font Health");
        });
    add("Copy family name", "copy-name", [=, this] { get_clipboard()->set_text(family); });
    if (url)
        add("Show font file in Finder", "show-file", [=] {
            Gio::AppInfo::launch_default_for_uri(Glib::filename_to_uri(url->parent_path().string()));
        });
    more_.set_menu_model(menu_);
}

}  // namespace glyphmere
