#include "spaces/views/CanvasNativeView.hpp"

#include "ui/FontDragContent.hpp"
#include "ui/FontDragPayload.hpp"

namespace glyphmere {

namespace {

constexpr std::size_t excerptLength = 80;

std::string excerpt(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (g_utf8_strlen(line.c_str(), static_cast<gssize>(line.size())) <= static_cast<glong>(excerptLength))
        return line;
    gchar* end = g_utf8_offset_to_pointer(line.c_str(), excerptLength);
    return line.substr(0, static_cast<std::size_t>(end - line.c_str())) + "\u2026";
}

}  // namespace

CanvasNativeView::CanvasNativeView(FontDrop onFont)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      onFont_(std::move(onFont)),
      list_(Gtk::Orientation::VERTICAL, 8) {
    set_hexpand(true);
    set_vexpand(true);
    set_name("spaces-canvas");
    list_.set_margin(16);
    empty_.set_text("This canvas has no text.");
    empty_.add_css_class("dim-label");
    empty_.set_vexpand(true);
    scroller_.set_child(list_);
    scroller_.set_vexpand(true);
    append(scroller_);
    append(empty_);

    target_ = Gtk::DropTarget::create(G_TYPE_INVALID, Gdk::DragAction::COPY);
    // The font representation first: a drag that carries it is read by it alone.
    target_->set_gtypes({FontDragContent::fontNameType(), G_TYPE_STRING, GDK_TYPE_FILE_LIST});
    target_->set_preload(true);
    target_->signal_enter().connect(
        [this](double, double) {
            tracePending_ = true;
            traceEntered();
            return Gdk::DragAction::COPY;
        },
        false);
    target_->property_value().signal_changed().connect([this] { traceEntered(); });
    target_->signal_leave().connect([this] { tracePending_ = false; });
    target_->signal_drop().connect(sigc::mem_fun(*this, &CanvasNativeView::drop), false);
    add_controller(target_);
    setPlan({});
}

void CanvasNativeView::traceEntered() {
    if (!tracePending_) return;
    const GValue* value = gtk_drop_target_get_value(target_->gobj());
    if (value == nullptr) return;
    tracePending_ = false;
    const auto name = FontDragContent::read(value);
    FontDragPayload::trace("Entered canvas: " + (name ? *name : std::string("no font payload")));
}

void CanvasNativeView::setPlan(CanvasPlan plan) {
    plan_ = std::move(plan);
    for (Gtk::Widget* row : rows_) list_.remove(*row);
    rows_.clear();
    textElements_.clear();
    for (std::size_t i = 0; i < plan_.elements.size(); ++i) {
        const CanvasElement& element = plan_.elements[i];
        if (!element.isText() || element.text->empty()) continue;
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        row->add_css_class("nest-card");
        auto* role = Gtk::make_managed<Gtk::Label>(targetName(element));
        role->add_css_class("caption");
        role->add_css_class("dim-label");
        role->set_halign(Gtk::Align::START);
        auto* text = Gtk::make_managed<Gtk::Label>(excerpt(element.text->string()));
        text->set_halign(Gtk::Align::START);
        text->set_ellipsize(Pango::EllipsizeMode::END);
        row->append(*role);
        row->append(*text);
        if (element.style) {
            auto* font = Gtk::make_managed<Gtk::Label>(element.style->fontName);
            font->add_css_class("caption");
            font->set_halign(Gtk::Align::START);
            row->append(*font);
        }
        list_.append(*row);
        rows_.push_back(row);
        textElements_.push_back(i);
    }
    empty_.set_visible(rows_.empty());
    scroller_.set_visible(!rows_.empty());
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   plan_.accessibilityText.c_str(), -1);
}

Gtk::Widget* CanvasNativeView::row(std::size_t index) const {
    return index < rows_.size() ? rows_[index] : nullptr;
}

std::string CanvasNativeView::targetName(const CanvasElement& element) {
    if (element.role) return rawName(*element.role);
    return element.sectionID.empty() ? std::string("text") : element.sectionID;
}

std::optional<std::size_t> CanvasNativeView::elementAt(double x, double y) {
    Gtk::Widget* picked = pick(x, y);
    for (; picked != nullptr && picked != this; picked = picked->get_parent()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i] == picked) return textElements_[i];
        }
    }
    return std::nullopt;
}

bool CanvasNativeView::drop(const Glib::ValueBase& value, double x, double y) {
    tracePending_ = false;
    const auto name = FontDragContent::read(value.gobj());
    if (!name) return false;
    const auto index = elementAt(x, y);
    if (!index) {
        FontDragPayload::trace("Drop font " + *name + " onto no text");
        return false;
    }
    // A copy: applying the font lays the canvas out again.
    const CanvasElement element = plan_.elements[*index];
    FontDragPayload::trace("Drop font " + *name + " onto " + targetName(element));
    return onFont_ && onFont_(*name, element);
}

}  // namespace glyphmere
