/*
 * Feeds a GTK column view from a copy of the library's filtered faces. The list model holds
 * nothing but row numbers: the column factories take a row's position and look its texts up in
 * faces_, so update() has to change the two together. A library signal leads through
 * scheduleUpdate() to an idle call of update(), which swaps in the new faces and replaces the
 * rows. A click in the file column goes the other way, through openFace() to the library's detail.
 */
#include "library/views/MetadataTable.hpp"

#include "library/Library.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

namespace {

// Zero-based place of the file name both in the constructor's titles and in the vector from
// cells(); the three must move together.
constexpr int fileColumn = 6;

// Changes only ASCII a to z, whatever the locale; digits and the bytes of multi-byte UTF-8
// characters pass through.
std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

}  // namespace

MetadataTable::MetadataTable(Library& library) : library_(library) {
    set_name("library-table");
    set_hexpand(true);
    set_vexpand(true);
    view_.set_model(Gtk::NoSelection::create(rows_));
    view_.set_reorderable(false);
    view_.set_show_column_separators(true);
    view_.set_show_row_separators(true);
    const char* titles[] = {"Family", "Style", "Foundry", "Weight", "Glyphs", "Format", "File"};
    for (int column = 0; column < 7; ++column) addColumn(titles[column], column);
    set_child(view_);
    connection_ = library_.signalChanged().connect([this](LibraryProperty) { scheduleUpdate(); });
    update();
}

MetadataTable::~MetadataTable() {
    connection_.disconnect();
}

std::vector<std::string> MetadataTable::cells(const Face& face) {
    std::string format = "\u2014";
    std::string file = "Unavailable";
    // For a file Foo.otf, extension() gives ".otf", substr(1) drops the dot, and the cells read
    // "OTF" and "Foo.otf". The empty test matters because substr(1) throws on an empty string;
    // such a file gets an empty format, while the dash is kept for a face without a url.
    if (face.url) {
        const std::string extension = face.url->extension().string();
        format = upper(extension.empty() ? "" : extension.substr(1));
        file = face.url->filename().string();
    }
    return {face.originalFamily,
            face.style,
            face.facts.foundry,
            NumberFormat::integer(face.facts.weight),
            NumberFormat::integer(face.facts.glyphCount),
            format,
            file};
}

std::string MetadataTable::fileTooltip(const Face& face) {
    return face.url ? face.url->string() : "";
}

std::vector<std::string> MetadataTable::headers() const {
    std::vector<std::string> titles;
    GListModel* columns = gtk_column_view_get_columns(const_cast<GtkColumnView*>(view_.gobj()));
    for (guint index = 0; index < g_list_model_get_n_items(columns); ++index) {
        // The list model hands out a new reference, released below once the title has been copied.
        auto* column = static_cast<GtkColumnViewColumn*>(g_list_model_get_item(columns, index));
        if (const char* title = gtk_column_view_column_get_title(column)) titles.push_back(title);
        g_object_unref(column);
    }
    return titles;
}

// The first face with this name decides the family; an unknown name changes nothing.
void MetadataTable::openFace(const std::string& postScriptName) {
    for (const Family& family : library_.families()) {
        for (const Face& face : family.faces) {
            if (face.name == postScriptName) {
                library_.setDetail(family);
                return;
            }
        }
    }
}

void MetadataTable::addColumn(const std::string& title, int column) {
    auto factory = Gtk::SignalListItemFactory::create();
    // Setup builds the empty widget of a cell and bind fills it. One widget may serve many rows in
    // turn, so nothing about a face may be stored here.
    factory->signal_setup().connect([this, column](const Glib::RefPtr<Gtk::ListItem>& item) {
        if (column == fileColumn) {
            auto* button = Gtk::make_managed<Gtk::Button>();
            button->set_has_frame(false);
            button->set_halign(Gtk::Align::START);
            // The list item outlives its child; the row is read at the click.
            GtkListItem* raw = item->gobj();
            button->signal_clicked().connect([this, raw] {
                // An item that is in no row reports the largest guint as its position, which the
                // bounds check turns into a click without effect.
                const guint index = gtk_list_item_get_position(raw);
                if (index < faces_.size()) openFace(faces_[index].name);
            });
            item->set_child(*button);
        } else {
            auto* label = Gtk::make_managed<Gtk::Label>();
            label->set_xalign(0);
            label->set_ellipsize(Pango::EllipsizeMode::END);
            item->set_child(*label);
        }
    });
    factory->signal_bind().connect([this, column](const Glib::RefPtr<Gtk::ListItem>& item) {
        const guint index = item->get_position();
        if (index >= faces_.size()) return;
        const Face& face = faces_[index];
        const std::string text = cells(face)[static_cast<std::size_t>(column)];
        if (column == fileColumn) {
            auto* button = dynamic_cast<Gtk::Button*>(item->get_child());
            if (!button) return;
            button->set_label(text);
            button->set_tooltip_text(fileTooltip(face));
        } else if (auto* label = dynamic_cast<Gtk::Label*>(item->get_child())) {
            label->set_text(text);
        }
    });
    auto columnView = Gtk::ColumnViewColumn::create(title, factory);
    columnView->set_resizable(true);
    columnView->set_expand(column == 0 || column == fileColumn);
    view_.append_column(columnView);
}

void MetadataTable::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    // Several signals before the idle turn end in one update. The weak pointer expires with the
    // table, so a callback that is still queued then returns before it touches a member.
    Glib::signal_idle().connect_once([this, alive = std::weak_ptr<char>(alive_)] {
        if (alive.expired()) return;
        update();
    });
}

void MetadataTable::update() {
    updatePending_ = false;
    std::vector<Face> faces = library_.filteredFaces();
    // Equal faces leave the rows alone, which spares the view a rebuild after unrelated library
    // changes.
    if (faces == faces_ && rows_->get_n_items() == faces_.size()) return;
    // Must come before the splice, since binding the new rows reads faces_.
    faces_ = std::move(faces);
    const guint old = rows_->get_n_items();
    std::vector<Glib::ustring> items(faces_.size());
    for (std::size_t index = 0; index < faces_.size(); ++index) items[index] = std::to_string(index);
    // Replaces all old rows even when the count is unchanged, because a row number such as "3" may
    // now stand for another face and its cells have to be bound again.
    rows_->splice(0, old, items);
}

}  // namespace glyphmere
