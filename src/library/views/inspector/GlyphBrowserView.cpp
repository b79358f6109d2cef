/*
 * Draws glyph outlines with Cairo and shows a browser's filtered glyphs in a recycled grid beside
 * a detail pane. User input goes to the shared browser, whose change signal leads back to one
 * refresh that updates the widgets. The grid reads a small GObject list model that borrows the
 * view's own list of entry indices, and each cell turns such an index back into an entry of the
 * browser. The list and the items-changed notice must therefore change together, and the model
 * must be cut off from the list before the view dies.
 */
#include "library/views/inspector/GlyphBrowserView.hpp"

#include <cstdlib>

#include "library/views/FontPreviewWidget.hpp"
#include "platform/Font.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/StyleSheet.hpp"

// The grid's model: the entries the view last announced (its own copy of the filtered ones, so
// the count never changes without an items-changed), handed out one string object (the
// entry's index) at a time as the grid asks for them.
struct GlyphIndexModel {
    // GObject requires the parent instance to come first, since pointers to this struct are cast
    // to GObject and back.
    GObject parent;
    // Borrowed from the view, not owned. It is null until the view sets it and again once the view
    // is being destroyed; the model then counts as empty.
    const std::vector<std::uint32_t>* indices;
};
struct GlyphIndexModelClass {
    GObjectClass parent;
};

static GType glyphIndexModelItemType(GListModel*) {
    return GTK_TYPE_STRING_OBJECT;
}
static guint glyphIndexModelCount(GListModel* model) {
    auto* self = reinterpret_cast<GlyphIndexModel*>(model);
    return self->indices ? static_cast<guint>(self->indices->size()) : 0;
}
// Returns a new reference that the caller owns, and null past the end, as GListModel requires.
// With indices {4, 9}, position 1 gives the string "9": an index into the browser's entries, not a
// position in the grid.
static gpointer glyphIndexModelItem(GListModel* model, guint position) {
    auto* self = reinterpret_cast<GlyphIndexModel*>(model);
    if (!self->indices || position >= self->indices->size()) return nullptr;
    return gtk_string_object_new(std::to_string((*self->indices)[position]).c_str());
}
static void glyphIndexModelInterface(GListModelInterface* iface) {
    iface->get_item_type = glyphIndexModelItemType;
    iface->get_n_items = glyphIndexModelCount;
    iface->get_item = glyphIndexModelItem;
}
static void glyphIndexModelInit(GlyphIndexModel* self) {
    self->indices = nullptr;
}
// Registers the type on the first call and returns the stored id afterwards, because a GType name
// can be registered just once in a process. The interface is added before the id is handed out, so
// every instance can be used as a GListModel.
static GType glyphIndexModelType() {
    static GType type = 0;
    if (!type) {
        type = g_type_register_static_simple(
            G_TYPE_OBJECT, "GlyphmereGlyphIndexModel", sizeof(GlyphIndexModelClass), nullptr,
            sizeof(GlyphIndexModel),
            reinterpret_cast<GInstanceInitFunc>(reinterpret_cast<void (*)()>(glyphIndexModelInit)),
            GTypeFlags(0));
        const GInterfaceInfo info = {
            reinterpret_cast<GInterfaceInitFunc>(reinterpret_cast<void (*)()>(glyphIndexModelInterface)),
            nullptr, nullptr};
        g_type_add_interface_static(type, G_TYPE_LIST_MODEL, &info);
    }
    return type;
}

namespace glyphmere {

namespace {

// Rises in the cell constructor and falls in the destructor, so it is the number of cells that
// exist now, over all views.
int cellsMade = 0;
class GlyphCell;
// Pointers that own nothing, for cells of every open view; a cell removes itself when destroyed.
// Code that walks the list has to check which browser a cell belongs to.
std::vector<GlyphCell*> liveCellList;

constexpr const char* glyphBrowserStyleSheet = R"CSS(
.glyph-cell { border-radius: 7px; background-color: alpha(currentColor, 0.035); padding: 6px; }
.glyph-cell.selected { background-color: alpha(@theme_selected_bg_color, 0.18); }
.glyph-large { border-radius: 8px; background-color: alpha(currentColor, 0.035); }
)CSS";

void installGlyphBrowserStyle() {
    static bool installed = false;
    installStyleSheet(installed, glyphBrowserStyleSheet);
}

// Appends the outline to the current Cairo path without painting it; the caller decides between
// stroke and fill. The last end point is tracked because the conversion of a quadratic curve needs
// its start.
void addPath(const Cairo::RefPtr<Cairo::Context>& cr, const GlyphOutline& outline) {
    GlyphOutline::Point current;
    for (const auto& e : outline.elements) {
        switch (e.kind) {
            case GlyphOutline::Kind::move:
                cr->move_to(e.points[0].x, e.points[0].y);
                current = e.points[0];
                break;
            case GlyphOutline::Kind::line:
                cr->line_to(e.points[0].x, e.points[0].y);
                current = e.points[0];
                break;
            case GlyphOutline::Kind::quadratic: {
                const auto c = e.points[0], p = e.points[1];
                // Cairo has cubic curves only, so each control point is moved two thirds of the
                // way from an end point towards the quadratic one. From (0,0) with control (30,60)
                // to (60,0), the cubic controls are (20,40) and (40,40), which gives the same
                // curve.
                cr->curve_to(current.x + 2.0 / 3 * (c.x - current.x), current.y + 2.0 / 3 * (c.y - current.y),
                             p.x + 2.0 / 3 * (c.x - p.x), p.y + 2.0 / 3 * (c.y - p.y), p.x, p.y);
                current = p;
                break;
            }
            case GlyphOutline::Kind::cubic:
                cr->curve_to(e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                             e.points[2].y);
                current = e.points[2];
                break;
            case GlyphOutline::Kind::close:
                cr->close_path();
                break;
        }
    }
}

// One cell of the grid: the glyph drawing over its code, as a flat button.
class GlyphCell : public Gtk::Button {
public:
    // Runs when the grid sets up a list item, before any glyph is known. What depends on the glyph
    // is filled in by bind(), which can run many times on the same cell, so the handlers connected
    // here look up browser_ and index_ when they fire.
    GlyphCell() {
        ++cellsMade;
        liveCellList.push_back(this);
        set_has_frame(false);
        add_css_class("glyph-cell");
        box_.set_halign(Gtk::Align::FILL);
        preview_.set_content_height(62);
        preview_.set_content_width(66);
        preview_.set_hexpand(true);
        code_.add_css_class("monospace");
        code_.set_single_line_mode(true);
        code_.set_ellipsize(Pango::EllipsizeMode::END);
        auto attributes = Pango::AttrList();
        // Pango sizes are in units of 1/1024 point, so 9 points are passed as 9216.
        auto size = Pango::Attribute::create_attr_size(9 * PANGO_SCALE);
        attributes.insert(size);
        code_.set_attributes(attributes);
        box_.append(preview_);
        box_.append(code_);
        set_child(box_);
        set_size_request(78, -1);
        auto drag = Gtk::DragSource::create();
        drag->set_actions(Gdk::DragAction::COPY);
        drag->signal_prepare().connect(
            [this](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
                // The index is checked again at drag time because the entries may have changed
                // since the cell was bound. An empty provider keeps the drag from starting.
                if (!browser_ || index_ >= browser_->entries().size()) return {};
                const auto payload = browser_->dragPayload(browser_->entries()[index_]);
                std::vector<Glib::RefPtr<Gdk::ContentProvider>> providers;
                if (payload.svg) {
                    auto bytes = Glib::Bytes::create(payload.svg->data(), payload.svg->size());
                    providers.push_back(Gdk::ContentProvider::create("image/svg+xml", bytes));
                }
                if (payload.text) {
                    Glib::Value<Glib::ustring> value;
                    value.init(value.value_type());
                    value.set(*payload.text);
                    providers.push_back(Gdk::ContentProvider::create(value));
                }
                if (providers.empty()) return {};
                // The union offers the formats side by side, so a drop target can take the SVG
                // image or the plain text, whichever it accepts.
                return Gdk::ContentProvider::create(providers);
            },
            false);
        add_controller(drag);
        signal_clicked().connect([this] {
            if (browser_ && index_ < browser_->entries().size())
                browser_->select(browser_->entries()[index_].glyph);
        });
    }
    ~GlyphCell() override {
        --cellsMade;
        std::erase(liveCellList, this);
    }
    GlyphBrowser* browser() const { return browser_; }

    // The index refers to entries(), not to the filtered list, and must be in range, since it is
    // used here unchecked; the factory's bind handler tests it first. The browser is kept as a
    // plain pointer.
    void bind(GlyphBrowser& browser, std::size_t index) {
        browser_ = &browser;
        index_ = index;
        const GlyphEntry& entry = browser.entries()[index];
        preview_.update(browser.font(), entry.glyph, false, false);
        code_.set_text(entry.code());
        const std::string title = entry.title();
        setLazyTooltip(*this, title);
        setAccessibleLabel(*this, title + " " + entry.code());
        // A recycled cell may still carry the "selected" class of its former glyph, so the mark is
        // set or removed on every bind.
        showSelection();
    }
    // Compares glyph numbers rather than indices, so entries that share a glyph are marked
    // together.
    void showSelection() {
        if (!browser_ || index_ >= browser_->entries().size()) return;
        if (browser_->selected() == browser_->entries()[index_].glyph)
            add_css_class("selected");
        else
            remove_css_class("selected");
    }

private:
    GlyphBrowser* browser_ = nullptr;
    std::size_t index_ = 0;
    Gtk::Box box_{Gtk::Orientation::VERTICAL, 4};
    GlyphPreview preview_;
    Gtk::Label code_;
};

}  // namespace

GlyphPreview::GlyphPreview() {
    view_.needsDisplay = [this] { queue_draw(); };
    set_draw_func(sigc::mem_fun(*this, &GlyphPreview::draw));
}

bool GlyphPreview::update(std::shared_ptr<const Font> font, std::uint16_t glyph, bool metrics,
                          bool outlines) {
    return view_.update(std::move(font), glyph, metrics, outlines);
}

// Maps the drawing's units to the widget: the y axis is flipped, then the drawing's own offset and
// scale apply. At a height of 220, y = 0 falls on the bottom edge and y = 220 on the top. The
// order matters, because each Cairo transform acts in the coordinates left by the ones before it.
void GlyphPreview::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
    const GlyphDrawing drawing = view_.drawing(width, height);
    cr->save();
    // The clip is set while coordinates are still widget pixels. It also cuts off the metric
    // lines, which run from -200 to 300 in drawing units whatever the widget's width.
    cr->rectangle(0, 0, width, height);
    cr->clip();
    // The drawing's coordinates go upwards.
    cr->translate(0, height);
    cr->scale(1, -1);
    cr->translate(drawing.translateX, drawing.translateY);
    cr->scale(drawing.scale, drawing.scale);
    if (!drawing.metricLines.empty()) {
        cr->set_source_rgba(0.2, 0.68, 0.9, 0.65);
        // Cairo scales line widths along with everything else, so the width comes from the
        // drawing, in its units, and not as a pixel count.
        cr->set_line_width(drawing.metricLineWidth);
        for (double y : drawing.metricLines) {
            cr->move_to(-200, y);
            cr->line_to(300, y);
            cr->stroke();
        }
    }
    // The ink is the widget's text colour, so glyphs stay readable in light and dark themes.
    const Gdk::RGBA ink = get_style_context()->get_color();
    cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), ink.get_alpha());
    if (drawing.outline) {
        addPath(cr, *drawing.outline);
        if (drawing.stroked) {
            cr->set_line_width(drawing.strokeWidth);
            cr->stroke();
        } else {
            cr->fill();
        }
    }
    cr->restore();
}

int GlyphBrowserView::liveCells() {
    return cellsMade;
}

// browser_ refers to the object held by owned_, which is declared first and so initialised first;
// swapping the two members would bind the reference through an empty pointer. The browser passed
// in must not be null.
GlyphBrowserView::GlyphBrowserView(std::shared_ptr<GlyphBrowser> browser)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12), owned_(std::move(browser)), browser_(*owned_) {
    installGlyphBrowserStyle();
    set_margin(18);

    search_.set_placeholder_text("Character, Unicode name, U+code, or glyph name");
    search_.set_hexpand(true);
    // The text is set before the handler is connected, so showing the existing query doesn't send
    // it back to the browser as a new one.
    search_.set_text(browser_.query());
    search_.signal_changed().connect([this] {
        if (!updating_) browser_.setQuery(search_.get_text());
    });
    header_.append(search_);
    NestPopupSelection::Options<std::string> options;
    for (const std::string& group : GlyphBrowser::groups()) options.emplace_back(group, group);
    auto groupChooser = Gtk::make_managed<NestDropdown<std::string>>(
        "Group", options, browser_.group(), [this](const std::string& group) { browser_.setGroup(group); });
    groupChooser->set_size_request(210, -1);
    header_.append(*groupChooser);
    count_.add_css_class("dim-label");
    count_.add_css_class("numeric");
    header_.append(count_);
    append(header_);

    spinner_.set_size_request(32, 32);
    progress_.append(spinner_);
    auto reading = Gtk::make_managed<Gtk::Label>("Reading glyphs\u2026");
    progress_.append(*reading);
    progress_.set_valign(Gtk::Align::CENTER);
    progress_.set_halign(Gtk::Align::CENTER);
    progress_.set_vexpand(true);
    progress_.set_hexpand(true);
    append(progress_);

    // The view keeps the reference made here and releases it in its destructor.
    model_ = static_cast<GObject*>(g_object_new(glyphIndexModelType(), nullptr));
    reinterpret_cast<GlyphIndexModel*>(model_)->indices = &shown_;
    // gtk_no_selection_new takes over the reference it is given, so an extra one is passed.
    // Without it the view and the selection would both release the same reference.
    GtkNoSelection* selection = gtk_no_selection_new(G_LIST_MODEL(g_object_ref(model_)));
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect(
        [](const Glib::RefPtr<Gtk::ListItem>& item) { item->set_child(*Gtk::make_managed<GlyphCell>()); });
    // Reads the entry index back from the string object's decimal text. An index beyond the
    // present entries is skipped, leaving the cell as it was.
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* cell = dynamic_cast<GlyphCell*>(item->get_child());
        auto object = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
        if (!cell || !object) return;
        const std::size_t index = std::strtoul(object->get_string().c_str(), nullptr, 10);
        if (index < browser_.entries().size()) cell->bind(browser_, index);
    });
    grid_ = Gtk::make_managed<Gtk::GridView>(Glib::wrap(selection), factory);
    // The grid keeps widgets for about 30 rows of its most columns: the sheet never fits more than 10.
    grid_->set_max_columns(10);
    grid_->set_min_columns(1);
    grid_->set_valign(Gtk::Align::START);
    // With horizontal scrolling off, the grid must fit the width it gets and changes its number of
    // columns instead. The vertical bar is always shown, so its appearance can't alter that width.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    scroller_.set_child(*grid_);
    scroller_.set_vexpand(true);
    scroller_.set_hexpand(true);
    gridColumn_.append(scroller_);
    empty_.set_text("No matching glyphs");
    empty_.add_css_class("dim-label");
    empty_.set_margin(30);
    gridColumn_.append(empty_);
    gridColumn_.set_hexpand(true);
    body_.append(gridColumn_);

    detail_.set_size_request(230, -1);
    large_.set_content_width(230);
    large_.set_content_height(220);
    large_.add_css_class("glyph-large");
    title_.add_css_class("heading");
    title_.set_selectable(true);
    title_.set_xalign(0);
    title_.set_wrap(true);
    code_.add_css_class("caption");
    code_.add_css_class("monospace");
    code_.set_selectable(true);
    code_.set_xalign(0);
    code_.set_wrap(true);
    metricsCaption_.set_text("Baseline, x-height, cap height");
    metricsCaption_.add_css_class("dim-label");
    metricsCaption_.set_xalign(0);
    dragCaption_.set_text("Drag a glyph to export its vector outline.");
    dragCaption_.add_css_class("caption");
    dragCaption_.add_css_class("dim-label");
    dragCaption_.set_xalign(0);
    dragCaption_.set_wrap(true);
    copy_.set_halign(Gtk::Align::START);
    export_.set_halign(Gtk::Align::START);
    // The order of this list is the order in the pane, top to bottom.
    for (Gtk::Widget* widget :
         std::initializer_list<Gtk::Widget*>{&large_, &title_, &code_, &metrics_, &outlines_,
                                             &metricsCaption_, &copy_, &export_, &dragCaption_})
        currentBox_.append(*widget);
    none_.set_text("Select a glyph");
    none_.add_css_class("dim-label");
    none_.set_xalign(0);
    status_.add_css_class("caption");
    status_.add_css_class("dim-label");
    status_.set_xalign(0);
    status_.set_wrap(true);
    detail_.append(currentBox_);
    detail_.append(none_);
    detail_.append(status_);
    body_.append(detail_);
    append(body_);

    // Toggle signals also fire when refresh() sets the check buttons, and updating_ tells those
    // apart from the user's clicks.
    metrics_.signal_toggled().connect([this] {
        if (!updating_) browser_.setMetrics(metrics_.get_active());
    });
    outlines_.signal_toggled().connect([this] {
        if (!updating_) browser_.setOutlines(outlines_.get_active());
    });
    copy_.signal_clicked().connect([this] {
        if (auto character = browser_.copyCharacter()) get_clipboard()->set_text(*character);
    });
    export_.signal_clicked().connect([this] {
        if (const GlyphEntry* entry = browser_.current()) exportEntry(*entry);
    });

    // The signal reports later changes only, so refresh() is called once by hand to show the
    // browser's present state.
    changed_ = browser_.changed.connect([this] { refresh(); });
    refresh();
}

// The browser is shared and may outlive the view, so its signal is disconnected first.
GlyphBrowserView::~GlyphBrowserView() {
    changed_.disconnect();
    // The grid lets go of its items while the model still answers for them.
    if (grid_) gtk_grid_view_set_model(grid_->gobj(), nullptr);
    if (model_) {
        // Something else may still hold the model after this release, while shown_ goes away with
        // the view. A null pointer makes the model answer as empty instead of reading a destroyed
        // vector.
        reinterpret_cast<GlyphIndexModel*>(model_)->indices = nullptr;
        g_object_unref(model_);
    }
}

bool GlyphBrowserView::showsProgress() const {
    return progress_.get_visible();
}

// Brings every widget in line with the browser. updating_ is set throughout, so handlers fired by
// these writes don't pass the values back to the browser.
void GlyphBrowserView::refresh() {
    updating_ = true;
    const bool loading = browser_.loading();
    progress_.set_visible(loading);
    spinner_.set_spinning(loading);
    body_.set_visible(!loading);
    count_.set_text(std::to_string(browser_.filtered().size()));

    // The grid's items change with the filter and the catalogue; the cells on screen are
    // re-bound (selection, font) on every other change.
    const std::size_t count = loading ? 0 : browser_.filtered().size();
    // Catches changes that leave the count alone. If one query matches 12 glyphs and the next
    // matches 12 others, the sizes agree but the key differs, so the grid is still told. A change
    // of selection alone leaves the key as it is and the grid's items in place.
    const std::string key = browser_.faceName() + '\n' + browser_.query() + '\n' + browser_.group() + '\n' +
                            std::to_string(browser_.entries().size());
    if (count != shown_.size() || loading != shownLoading_ || key != shownQueryGroup_) {
        // The old size has to be read before shown_ is replaced, and the notice sent after,
        // because listeners query the model at once. Going from 200 entries to 12 is reported as
        // 200 removed and 12 added at position 0.
        const guint removed = static_cast<guint>(shown_.size());
        if (loading)
            shown_.clear();
        else
            shown_ = browser_.filtered();
        shownLoading_ = loading;
        shownQueryGroup_ = key;
        g_list_model_items_changed(G_LIST_MODEL(model_), 0, removed, static_cast<guint>(shown_.size()));
    }
    empty_.set_visible(!loading && count == 0);
    // Items that didn't change are not bound again, so the selection mark is updated on the cells
    // directly. The list covers all views, hence the test for this browser.
    for (GlyphCell* cell : liveCellList)
        if (cell->browser() == &browser_) cell->showSelection();

    // Null when there is no current glyph; the pane then shows the hint in place of the details.
    const GlyphEntry* entry = browser_.current();
    currentBox_.set_visible(entry != nullptr);
    none_.set_visible(entry == nullptr);
    if (entry) {
        large_.update(browser_.font(), entry->glyph, browser_.metrics(), browser_.outlines());
        title_.set_text(entry->title());
        code_.set_text(entry->code() + ": " + entry->glyphName);
        // An entry without a character has nothing to put on the clipboard as text.
        copy_.set_sensitive(entry->scalar.has_value());
        export_.set_sensitive(browser_.canExport(*entry));
    }
    metrics_.set_active(browser_.metrics());
    outlines_.set_active(browser_.outlines());
    metricsCaption_.set_visible(browser_.metrics());
    status_.set_text(browser_.status());
    // Setting the text moves the cursor, which would disturb typing, so the field is written only
    // when it differs from the query.
    if (std::string(search_.get_text()) != browser_.query()) search_.set_text(browser_.query());
    updating_ = false;
}

// Stops at once for an entry the browser can't export, so no chooser opens for it.
void GlyphBrowserView::exportEntry(const GlyphEntry& entry) {
    if (!browser_.canExport(entry)) return;
    FileChoosers::Request chooser;
    chooser.title = "Export SVG";
    chooser.action = Gtk::FileChooser::Action::SAVE;
    chooser.accept = "Save";
    chooser.currentName = browser_.proposedExportName(entry);
    auto filter = Gtk::FileFilter::create();
    filter->set_name("SVG image");
    filter->add_mime_type("image/svg+xml");
    filter->add_suffix("svg");
    chooser.filters = {filter};
    chooser.parent = dynamic_cast<Gtk::Window*>(get_root());
    // Only the glyph number is captured, because the entry reference may no longer be valid when
    // the user answers. The entry is looked up again by that number, the first match is exported,
    // and nothing is written if the glyph is no longer listed.
    FileChoosers::chooseFile(chooser, [this, alive = std::weak_ptr<char>(alive_),
                                       glyph = entry.glyph](std::optional<std::filesystem::path> file) {
        if (alive.expired() || !file) return;
        for (const GlyphEntry& each : browser_.entries())
            if (each.glyph == glyph) {
                browser_.exportSvg(each, *file);
                break;
            }
    });
}

}  // namespace glyphmere
