/*
 * Shows one Library tool at a time in a window, with a menu to move between them. Control runs in
 * one direction: a menu choice writes the identifier to the library, the library's change signal
 * calls rebuild(), and rebuild() reads the identifier back and sets the title, menu mark, hosted
 * tool and size from it. A change of tab made elsewhere therefore takes the same path as a menu
 * choice. Dismissing the sheet likewise only clears a flag in the library.
 */
#include "library/views/LibraryToolsView.hpp"

#include "library/Library.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/views/ActivationView.hpp"
#include "library/views/DuplicateView.hpp"
#include "library/views/FamilyEditorView.hpp"
#include "library/views/FontHealthView.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/GoogleFontsView.hpp"
#include "library/views/TagEditorView.hpp"
#include "library/views/WatchedFoldersView.hpp"
#include "ui/MonitorArea.hpp"

namespace glyphmere {

namespace {

// Does not return null: an identifier that matches no tool gives a label naming it, so rebuild()
// can use the result unchecked. The widgets are managed, so the container they are put in takes
// ownership.
Gtk::Widget* buildTool(Library& library, const std::string& identifier) {
    if (identifier == "Tags") return Gtk::make_managed<TagEditorView>(library);
    if (identifier == "Families") return Gtk::make_managed<FamilyEditorView>(library);
    if (identifier == "Duplicates")
        return Gtk::make_managed<DuplicateView>(library, ActivationManager::shared());
    if (identifier == "Font Health") return Gtk::make_managed<FontHealthView>(library);
    if (identifier == "Google Fonts") return Gtk::make_managed<GoogleFontsView>(library);
    if (identifier == "Activation")
        return Gtk::make_managed<ActivationView>(library, ActivationManager::shared());
    if (identifier == "Folders") return Gtk::make_managed<WatchedFoldersView>(library);
    auto* unknown = Gtk::make_managed<Gtk::Label>("No Library tool is named \u201C" + identifier +
                                                  "\u201D. Choose one from the Library task menu.");
    unknown->set_wrap(true);
    unknown->add_css_class("dim-label");
    return unknown;
}

}  // namespace

LibraryToolsView::LibraryToolsView(Library& library, Gtk::Window* parent)
    : LibrarySheet("Library Tools", parent, Kind::toolWindow), library_(library), parent_(parent) {
    set_name("library-tools");
    stack_.set_margin(22);
    stack_.set_halign(Gtk::Align::CENTER);
    stack_.set_valign(Gtk::Align::CENTER);

    title_.add_css_class("title-2");
    title_.set_halign(Gtk::Align::START);
    title_.set_hexpand(true);
    title_.set_ellipsize(Pango::EllipsizeMode::END);
    header_.append(title_);

    auto menu = Gio::Menu::create();
    for (const std::string& section : LibraryToolsRules::sections()) {
        auto items = Gio::Menu::create();
        for (const LibraryToolsRules::Tool& tool : LibraryToolsRules::tools()) {
            // A tool is listed only under the section that equals its own; one whose section is
            // not in sections() gets no menu item.
            if (section != tool.section) continue;
            auto item = Gio::MenuItem::create(tool.identifier, "");
            item->set_action_and_target("tools.select",
                                        Glib::Variant<Glib::ustring>::create(tool.identifier));
            items->append_item(item);
        }
        menu->append_section(section, items);
    }
    // With a handler connected to activate, GIO leaves the state alone, so the radio mark moves
    // only when rebuild() sets it.
    select_ = Gio::SimpleAction::create_radio_string("select", library_.toolsTab());
    select_->signal_activate().connect([this](const Glib::VariantBase& value) {
        choose(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get());
    });
    actions_->add_action(select_);
    insert_action_group("tools", actions_);
    menu_.set_menu_model(menu);
    menu_.set_size_request(185, -1);
    menu_.set_valign(Gtk::Align::CENTER);
    menu_.set_tooltip_text("Library task");
    setAccessibleLabel(menu_, "Library task");
    header_.append(menu_);

    done_.set_valign(Gtk::Align::CENTER);
    done_.signal_clicked().connect([this] {
        if (onDismiss) onDismiss();
    });
    header_.append(done_);
    stack_.append(header_);

    // The tools scroll their own lists, which stay lazy only under a bounded height. A tool
    // whose controls need more room than the size rule gives (a health report's findings and
    // fixes, a small screen) scrolls rather than growing the sheet past the screen or changing
    // its width from tool to tool.
    host_.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::AUTOMATIC);
    host_.set_hexpand(true);
    host_.set_vexpand(true);
    host_.set_has_frame(false);
    stack_.append(host_);
    setContent(stack_);

    onDismiss = [this] { library_.setShowTools(false); };
    changed_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::toolsTab) rebuild();
    });
    rebuild();
}

// The handler captures this, and the library is only referenced, so the connection is cut before
// the sheet goes.
LibraryToolsView::~LibraryToolsView() {
    changed_.disconnect();
}

void LibraryToolsView::choose(const std::string& identifier) {
    library_.setToolsTab(identifier);
}

std::optional<LibraryToolsRules::Size> LibraryToolsView::screenSize(Gtk::Window* window) {
    const auto area = monitorArea(window);
    if (!area) return std::nullopt;
    return LibraryToolsRules::Size{static_cast<double>(area->get_width()),
                                   static_cast<double>(area->get_height())};
}

void LibraryToolsView::rebuild() {
    shown_ = library_.toolsTab();
    title_.set_text(shown_);
    menu_.set_label(shown_);
    // Setting the state does not activate the action, so this does not lead back into choose().
    select_->set_state(Glib::Variant<Glib::ustring>::create(shown_));

    // Every showing starts the tool afresh.
    host_.unset_child();
    tool_ = buildTool(library_, shown_);
    tool_->set_hexpand(true);
    tool_->set_vexpand(true);
    host_.set_child(*tool_);

    // The parent's monitor decides the room; only without a parent is the sheet's own used. An
    // unknown monitor reaches sheetSize() as an empty optional.
    size_ = LibraryToolsRules::sheetSize(shown_, screenSize(parent_ ? parent_ : this));
    // 44 is twice the margin of 22 set on stack_ in the constructor: a sheet 800 wide leaves 756
    // for the content. The two numbers have to change together.
    stack_.set_size_request(static_cast<int>(size_.width) - 44, static_cast<int>(size_.height) - 44);
    set_default_size(static_cast<int>(size_.width), static_cast<int>(size_.height));
}

}  // namespace glyphmere
