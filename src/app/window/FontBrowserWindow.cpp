/*
 * Lists the font families that the model picks by scope, search text and preview text. The scope,
 * search and preview controls write their value into the model and call refresh, which asks the
 * model for the families again and replaces the names in the list model; GTK then binds rows by
 * position. A row's shortlist button and style menu act on the library or the model and end in
 * refresh too. shown_ and names_ must stay parallel, because bindRow uses a list position as an
 * index into shown_.
 */
#include "app/window/FontBrowserWindow.hpp"

#include "library/preview/FontPreview.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "ui/FontDragContent.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

// One family row; rebound as the list scrolls.
class FamilyRow : public Gtk::Box {
public:
    FamilyRow() : Gtk::Box(Gtk::Orientation::VERTICAL, 8), header_(Gtk::Orientation::HORIZONTAL, 8) {
        set_margin(0);
        add_css_class("nest-browser-row");
        name_.add_css_class("heading");
        name_.set_hexpand(true);
        name_.set_halign(Gtk::Align::START);
        shortlist_.set_has_frame(false);
        shortlist_.set_tooltip_text("Toggle shortlist");
        setAccessibleLabel(shortlist_, "Toggle shortlist");
        NestAccessible::setLabel(style_, "Style");
        header_.append(name_);
        header_.append(shortlist_);
        preview_.set_hexpand(true);
        preview_.set_overflow(Gtk::Overflow::HIDDEN);
        preview_.set_tooltip_text("Drag this font onto text in a Space");
        auto inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
        inner->set_margin(12);
        inner->append(header_);
        inner->append(style_);
        inner->append(preview_);
        append(*inner);
        // The drag starts from the preview alone, so the button and the style menu keep their own
        // pointer handling.
        auto drag = Gtk::DragSource::create();
        drag->set_actions(Gdk::DragAction::COPY);
        // The name is read when a drag begins, so a reused row offers the face it shows now.
        // Returning an empty provider cancels the drag. The false connects the handler ahead of
        // the default one, which lets its result count.
        drag->signal_prepare().connect(
            [this](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
                if (postScriptName_.empty()) return {};
                return FontDragContent::provider(postScriptName_);
            },
            false);
        preview_.add_controller(drag);
        shortlist_.signal_clicked().connect([this] {
            if (onShortlist) onShortlist();
        });
        // Changing the drop-down's model or selection in bind fires this signal as well, so
        // binding_ separates those changes from a choice by the user.
        style_.property_selected().signal_changed().connect([this] {
            if (!binding_ && onStyle) onStyle(style_.get_selected());
        });
    }

    // Refills widgets that may have shown another family before, so every visible value is set
    // again. The two callbacks are not touched here; bindRow replaces them after this call.
    void bind(FontBrowserModel& model, const Family& family) {
        binding_ = true;
        name_.set_text(family.name);
        shortlist_.set_icon_name(model.inShortlist(family.name) ? "emblem-ok-symbolic" : "list-add-symbolic");
        std::vector<Glib::ustring> styles;
        guint selected = 0;
        const Face* shown = model.shownFace(family);
        for (std::size_t i = 0; i < family.faces.size(); ++i) {
            styles.emplace_back(family.faces[i].style);
            // Faces are matched by address, so shown must point into this family's own faces. If
            // shown is the third face, selected becomes 2; if it is null, selected stays 0.
            if (shown == &family.faces[i]) selected = static_cast<guint>(i);
        }
        style_.set_model(Gtk::StringList::create(styles));
        // The index refers to the new list of styles, so it is set after that list is in place.
        style_.set_selected(selected);
        // Without a shown face this is empty, which stops drags from the row, while the preview
        // below falls back to the family name.
        postScriptName_ = shown ? shown->name : std::string();
        // Set in the shown face itself, by its PostScript name.
        FontPreview preview;
        preview.text = model.previewText(family);
        preview.name = shown ? shown->name : family.name;
        preview.size = 36;
        preview.maximumLines = 1;
        preview_.setPreview(preview);
        binding_ = false;
    }

    const std::string& postScriptName() const { return postScriptName_; }
    std::function<void()> onShortlist;
    std::function<void(guint)> onStyle;

private:
    Gtk::Box header_;
    Gtk::Label name_;
    Gtk::Button shortlist_;
    Gtk::DropDown style_;
    FontPreviewWidget preview_;
    std::string postScriptName_;
    bool binding_ = false;
};

}  // namespace

FontBrowserWindow::FontBrowserWindow(FontBrowserLibrary& library, const std::string& initialScope)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12), model_(library, initialScope) {
    // Padded inside, so the canvas colour reaches every edge of the window.
    add_css_class("nest-canvas");
    add_css_class("nest-browser");
    NestAccessible::setLabel(scopes_, "Fonts");
    search_.set_placeholder_text("Find fonts");
    NestAccessible::setLabel(search_, "Find fonts");
    preview_.set_placeholder_text("Preview text");
    NestAccessible::setLabel(preview_, "Preview text");
    // Set before the changed handler is connected further down, so filling in the starting text
    // causes no refresh.
    preview_.set_text(model_.preview);
    caption_.set_text("Drag a preview onto text in a Space to change its font.");
    caption_.add_css_class("caption");
    caption_.add_css_class("dim-label");
    caption_.set_halign(Gtk::Align::START);
    empty_.set_text("No fonts match this view.");
    empty_.add_css_class("dim-label");
    empty_.set_margin(8);
    append(scopes_);
    append(search_);
    append(preview_);
    append(caption_);

    names_ = Gtk::StringList::create({});
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect(sigc::mem_fun(*this, &FontBrowserWindow::setupRow));
    factory->signal_bind().connect(sigc::mem_fun(*this, &FontBrowserWindow::bindRow));
    list_.set_model(Gtk::NoSelection::create(names_));
    list_.set_factory(factory);
    NestAccessible::setLabel(list_, "Font families");
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_vexpand(true);
    scroller_.set_child(list_);
    append(scroller_);
    append(empty_);

    // The index is valid only against options_, which rebuildScopes fills in the same order as the
    // labels. With no selection GTK reports GTK_INVALID_LIST_POSITION, which fails the size check
    // and leaves the model's scope alone.
    scopes_.property_selected().signal_changed().connect([this] {
        if (updatingScopes_) return;
        const guint index = scopes_.get_selected();
        if (index < options_.size()) {
            model_.scope = options_[index].scope;
            refresh();
        }
    });
    search_.signal_changed().connect([this] {
        model_.search = search_.get_text();
        refresh();
    });
    preview_.signal_changed().connect([this] {
        model_.preview = preview_.get_text();
        refresh();
    });
    libraryChanged_ = library.signalChanged().connect([this] {
        rebuildScopes();
        refresh();
    });
    rebuildScopes();
    refresh();
}

// The handler is a lambda holding a plain this, which sigc++ cannot track, so the connection must
// be cut before the members go.
FontBrowserWindow::~FontBrowserWindow() {
    libraryChanged_.disconnect();
}

// Replaces the scope menu while keeping the model's scope. If the second of three options matches,
// selected is 1; if none matches, the menu shows no selection and model_.scope stays as it was.
// updatingScopes_ keeps these changes from being taken for a user's choice.
void FontBrowserWindow::rebuildScopes() {
    updatingScopes_ = true;
    options_ = model_.scopeOptions();
    std::vector<Glib::ustring> labels;
    guint selected = GTK_INVALID_LIST_POSITION;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        labels.emplace_back(options_[i].label);
        if (options_[i].scope == model_.scope) selected = static_cast<guint>(i);
    }
    scopes_.set_model(Gtk::StringList::create(labels));
    scopes_.set_selected(selected);
    updatingScopes_ = false;
}

void FontBrowserWindow::refresh() {
    // shown_ is replaced before names_, because the splice can make GTK bind rows at once, and
    // bindRow looks them up in shown_.
    shown_ = model_.families();
    std::vector<Glib::ustring> names;
    for (const Family* family : shown_) names.emplace_back(family->name);
    // Every name is replaced, even when the families are the same, so that visible rows are bound
    // again and pick up a new preview text, style or shortlist icon. Going from five families to
    // two removes five entries and adds two.
    names_->splice(0, names_->get_n_items(), names);
    // Exactly one of the message and the list is visible.
    empty_.set_visible(shown_.empty());
    scroller_.set_visible(!shown_.empty());
}

// Makes an empty row that GTK reuses for different families; anything that depends on the family
// belongs in bindRow.
void FontBrowserWindow::setupRow(const Glib::RefPtr<Gtk::ListItem>& item) {
    auto row = Gtk::make_managed<FamilyRow>();
    row->set_margin_bottom(12);
    item->set_child(*row);
}

void FontBrowserWindow::bindRow(const Glib::RefPtr<Gtk::ListItem>& item) {
    auto* row = dynamic_cast<FamilyRow*>(item->get_child());
    const guint position = item->get_position();
    if (row == nullptr || position >= shown_.size()) return;
    const Family& family = *shown_[position];
    row->bind(model_, family);
    NestAccessible::setRowLabel(*row, family.name);
    const std::string name = family.name;
    row->onShortlist = [this, name] {
        model_.library().compare(name);
        refresh();
    };
    // The rows are bound again once the drop-down has finished its choice: binding gives the
    // chosen row's drop-down a new model, which would free the selection GTK is still setting.
    row->onStyle = [this, &family, name](guint index) {
        // The index counts in the order of family.faces, as bind lists the styles, so index 2
        // stores the name of faces[2]. The bound also rejects the value GTK gives for no
        // selection.
        if (index < family.faces.size()) {
            model_.styles[name] = family.faces[index].name;
            Glib::signal_idle().connect_once(sigc::mem_fun(*this, &FontBrowserWindow::refresh));
        }
    };
}

}  // namespace glyphmere
