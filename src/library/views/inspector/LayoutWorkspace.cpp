/*
 * Sets a headline and a flowed body text in one face on a page of fixed height, next to the
 * controls that change them. The controls write into the public fields of LayoutWorkspace and then
 * call refresh(), which pushes those fields out to the labels, the headline preview, the editor
 * and the body. For the body, bodyLayout() packs the fields into a BodyColumns, and
 * BodyColumnsView::update() turns its flow into new panels and labels. Nothing flows back from the
 * fields into the entry, the sliders or the editor text, so code that assigns a field calls
 * refresh() itself and changes just the page.
 */
#include "library/views/inspector/LayoutWorkspace.hpp"

#include <cmath>

#include "library/preview/FontPreview.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"
#include "ui/NestControls.hpp"

namespace glyphmere {

namespace {

// The sample ends in two line feeds, so that repeated copies are separated by an empty paragraph.
constexpr const char* bodySample =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Sed non risus. Suspendisse lectus tortor, "
    "dignissim "
    "sit amet, adipiscing nec, ultricies sed, dolor. Cras elementum ultrices diam. Maecenas ligula massa, "
    "varius a, "
    "semper congue, euismod non, mi.\n\n";

// The themed fallback is a GTK named colour such as @theme_base_color, which the style sheet
// resolves, so a page without custom colours follows the current theme.
std::string layoutCssColor(const std::optional<Color>& color, const char* themed) {
    return color ? "#" + color->rgbHex() : std::string(themed);
}

// The provider is created and attached on the first call and reloaded on later ones. Loading
// replaces the provider's earlier rules, so repeated refreshes don't pile up providers on the
// widget. The caller has to keep the reference between calls for this to work, as pagePaper_ does.
void setPaper(Gtk::Widget& widget, Glib::RefPtr<Gtk::CssProvider>& provider, const std::string& css) {
    if (!provider) {
        provider = Gtk::CssProvider::create();
        widget.get_style_context()->add_provider(provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    provider->load_from_data(css);
}

// The page colours: the custom ink and paper, or none (the theme's label and text-background).
std::pair<std::optional<Color>, std::optional<Color>> pageColors() {
    Defaults& defaults = Defaults::standard();
    if (!defaults.boolValue("customPreviewColors", false)) return {std::nullopt, std::nullopt};
    return {Color::fromHex(defaults.stringValue("previewInkHex", "EEEEEE")),
            Color::fromHex(defaults.stringValue("previewPaperHex", "202020"))};
}

// Cuts toward zero instead of rounding, so 18.7 reads as 18.
std::string integerPart(double value) {
    return NumberFormat::integer(static_cast<long long>(std::trunc(value)));
}

}  // namespace

BodyColumnsView::BodyColumnsView()
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, static_cast<int>(BodyColumns::gutter)) {
    // Start alignment on both axes keeps the row of columns at its requested size instead of
    // letting the parent stretch it.
    set_halign(Gtk::Align::START);
    set_valign(Gtk::Align::START);
}

// Removing the children destroys the old managed panels and labels, so the pointers in panels_ are
// dropped along with them, and pointers handed out earlier by labels() are invalid from here on.
void BodyColumnsView::update(const BodyColumns& body, const std::optional<Color>& ink,
                             const std::optional<Color>& paper) {
    while (Gtk::Widget* child = get_first_child()) remove(*child);
    panels_.clear();
    // The columns are kept because columns() hands them out. Their start and end are positions in
    // body.text, cut out again as a slice for each panel below.
    columns_ = body.flow();
    const std::string css =
        "box.body-column { background-color: " + layoutCssColor(paper, "@theme_base_color") +
        "; color: " + layoutCssColor(ink, "@theme_text_color") + "; }";
    for (const BodyColumns::Column& column : columns_) {
        auto panel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
        panel->add_css_class("body-column");
        // The size request is a minimum, not a limit. The hidden overflow set below is what cuts
        // off drawing that goes past the panel's edge.
        panel->set_size_request(static_cast<int>(std::lround(column.width)),
                                static_cast<int>(BodyColumns::pageHeight));
        panel->set_overflow(Gtk::Overflow::HIDDEN);
        panel->set_valign(Gtk::Align::START);
        // A provider added to a style context styles that one widget, so each panel gets its own.
        // The local reference may go at the end of the loop body, since the style context holds
        // another.
        Glib::RefPtr<Gtk::CssProvider> provider;
        setPaper(*panel, provider, css);
        // One label per paragraph piece of the slice, the paragraph spacing below each end.
        const std::string slice = body.text.substr(column.start, column.end - column.start);
        std::size_t at = 0;
        // Cuts the slice at line feeds. For "ab\n\ncd" the pieces are "ab" (0 to 2), an empty one
        // at 3, and "cd" (4 to 6). A line feed that ends the slice adds no further empty piece,
        // because at then equals the size and the loop stops.
        while (at < slice.size()) {
            const std::size_t feed = slice.find('\n', at);
            const std::size_t end = feed == std::string::npos ? slice.size() : feed;
            // When the piece holds nothing but spaces and tabs, the search below finds no match
            // and returns npos. Adding 1 wraps that to 0, so the erase empties the whole piece.
            std::string piece = slice.substr(at, end - at);
            // A slice ends where a line of the column broke, after the spaces that line ended
            // with. GTK 4.8 measures a wrapping label that ends in spaces as wide as its whole
            // text for any height, and the column then asks for more width than it has. The
            // spaces show nothing at the end of a column.
            piece.erase(piece.find_last_not_of(" \t") + 1);
            auto label = Gtk::make_managed<Gtk::Label>();
            label->set_font_map(Glib::wrap(TextEngine::fontMap(), true));
            // An empty paragraph is shown as one space, so that its label still takes up a line in
            // the font. The attributes below are asked for with a length of 1 to match that space.
            label->set_text(piece.empty() ? " " : piece);
            PangoAttrList* attributes = body.newAttributes(piece.empty() ? 1 : piece.size(), ink);
            gtk_label_set_attributes(label->gobj(), attributes);
            // The label took its own reference to the list, so the one received from
            // newAttributes() is released here.
            pango_attr_list_unref(attributes);
            label->set_wrap(true);
            label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
            // A wrapping label otherwise asks for a natural width based on its text. A limit of
            // one character keeps that request small, and the fill alignment below then gives the
            // label the width of its column.
            label->set_max_width_chars(1);
            label->set_selectable(true);
            label->set_halign(Gtk::Align::FILL);
            // Two settings work together here: justify places the wrapped lines relative to each
            // other, and xalign places the text as a block inside the label. A short paragraph of
            // one line depends on xalign alone.
            switch (body.alignment) {
                case BodyAlignment::center:
                    label->set_justify(Gtk::Justification::CENTER);
                    label->set_xalign(0.5);
                    break;
                case BodyAlignment::right:
                    label->set_justify(Gtk::Justification::RIGHT);
                    label->set_xalign(1);
                    break;
                case BodyAlignment::justified:
                    label->set_justify(Gtk::Justification::FILL);
                    label->set_xalign(0);
                    break;
                case BodyAlignment::left:
                    label->set_justify(Gtk::Justification::LEFT);
                    label->set_xalign(0);
                    break;
            }
            if (feed != std::string::npos)
                label->set_margin_bottom(static_cast<int>(BodyColumns::paragraphSpacing));
            panel->append(*label);
            at = feed == std::string::npos ? slice.size() : feed + 1;
        }
        append(*panel);
        panels_.push_back(panel);
    }
}

// Reads the labels back from the widget tree. The outer list matches columns() index by index,
// since update() adds one panel per column, and a column with an empty slice gives an empty inner
// list.
std::vector<std::vector<Gtk::Label*>> BodyColumnsView::labels() const {
    std::vector<std::vector<Gtk::Label*>> result;
    for (Gtk::Box* panel : panels_) {
        std::vector<Gtk::Label*> column;
        for (Gtk::Widget* child = panel->get_first_child(); child; child = child->get_next_sibling())
            if (auto* label = dynamic_cast<Gtk::Label*>(child)) column.push_back(label);
        result.push_back(column);
    }
    return result;
}

std::string LayoutWorkspace::defaultCopy() {
    std::string text;
    for (int i = 0; i < 5; ++i) text += bodySample;
    return text;
}

// Builds a "Body 18 pt" style row whose buttons move the value by 1 and clamp it to the limits, so
// 72 stays 72 at a maximum of 72. The address of value is kept in the closures, so it must be a
// field that lives as long as the workspace, never a local. The label has no text until refresh()
// runs the closure stored in stepperLabels_.
Gtk::Box& LayoutWorkspace::stepper(const std::string& title, double& value, double minimum, double maximum,
                                   int width) {
    auto box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    box->set_size_request(width, -1);
    auto label = Gtk::make_managed<Gtk::Label>();
    label->set_hexpand(true);
    label->set_xalign(0);
    auto buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
    buttons->add_css_class("linked");
    auto down = Gtk::make_managed<Gtk::Button>("\u2212");
    auto up = Gtk::make_managed<Gtk::Button>("+");
    setAccessibleLabel(*down, "Decrease " + title);
    setAccessibleLabel(*up, "Increase " + title);
    buttons->append(*down);
    buttons->append(*up);
    box->append(*label);
    box->append(*buttons);
    double* target = &value;
    stepperLabels_.emplace_back(label,
                                [title, target] { return title + " " + integerPart(*target) + " pt"; });
    down->signal_clicked().connect([this, target, minimum] {
        *target = std::max(minimum, *target - 1);
        refresh();
    });
    up->signal_clicked().connect([this, target, maximum] {
        *target = std::min(maximum, *target + 1);
        refresh();
    });
    return *box;
}

// Signals are connected after the starting values are set, because their handlers call refresh(),
// which dereferences headlinePreview_, and that is still null until the page is built. The one
// refresh() at the end fills in the texts and the page.
LayoutWorkspace::LayoutWorkspace(const Face& face, std::map<std::uint32_t, double> axes,
                                 std::map<std::string, int> features)
    : copy(defaultCopy()), face_(face), axes_(std::move(axes)), features_(std::move(features)) {
    // This outer scroller moves vertically and the page has its own for sideways movement, so a
    // wide page doesn't push the controls out of view.
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    column_.set_margin(18);

    auto top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    headlineField_.set_placeholder_text("Headline");
    headlineField_.set_text(headline);
    headlineField_.set_hexpand(true);
    headlineField_.signal_changed().connect([this] {
        headline = headlineField_.get_text();
        refresh();
    });
    edit_.signal_clicked().connect([this] {
        editCopy = !editCopy;
        refresh();
    });
    top->append(headlineField_);
    top->append(edit_);
    column_.append(*top);

    // The editor shares the font map of the body labels, so both resolve the face in the same way.
    // Passing true makes the wrapper take its own reference, which it gives back when it goes.
    editor_.set_font_map(Glib::wrap(TextEngine::fontMap(), true));
    editorFont_ = editor_.get_buffer()->create_tag();
    editor_.get_buffer()->set_text(copy);
    editor_.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    // The refresh re-applies the font tag to the buffer. That doesn't loop, because applying a tag
    // doesn't emit the changed signal.
    editor_.get_buffer()->signal_changed().connect([this] {
        copy = editor_.get_buffer()->get_text();
        refresh();
    });
    auto editorScroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    editorScroller->set_child(editor_);
    editorScroller->set_size_request(-1, 130);
    editorFrame_.set_child(*editorScroller);
    column_.append(editorFrame_);

    auto controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    controls->append(stepper("Body", bodySize, 8, 72, 160));
    controls->append(stepper("Heading", headingSize, 16, 100, 180));
    auto columnsChooser = Gtk::make_managed<NestDropdown<int>>(
        "Columns", NestPopupSelection::Options<int>{{"1", 1}, {"2", 2}, {"3", 3}}, columns,
        [this](const int& value) {
            columns = value;
            refresh();
        });
    columnsChooser->set_size_request(130, -1);
    controls->append(*columnsChooser);
    NestPopupSelection::Options<std::string> alignments;
    for (const char* name : {"Left", "Center", "Right", "Justified"}) alignments.emplace_back(name, name);
    auto alignChooser = Gtk::make_managed<NestDropdown<std::string>>("Align", alignments, alignment,
                                                                     [this](const std::string& value) {
                                                                         alignment = value;
                                                                         refresh();
                                                                     });
    alignChooser->set_size_request(160, -1);
    controls->append(*alignChooser);
    column_.append(*controls);

    auto sliders = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // A step of 0 means a continuous slider, and a width of 0 means one that takes up the free
    // space. The width parameter hides the field of the same name inside this lambda. The handler
    // outlives the lambda, so it captures copies and the address of the field, not the lambda's
    // references.
    auto slider = [&](const char* title, double minimum, double maximum, double step, double& value,
                      int width, Gtk::Label& shown) {
        sliders->append(*Gtk::make_managed<Gtk::Label>(title));
        auto scale = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
        scale->set_range(minimum, maximum);
        if (step > 0) {
            scale->set_increments(step, step);
            scale->set_round_digits(0);
        }
        scale->set_value(value);
        scale->set_draw_value(false);
        setAccessibleLabel(*scale, title);
        if (width > 0)
            scale->set_size_request(width, -1);
        else
            scale->set_hexpand(true);
        double* target = &value;
        scale->signal_value_changed().connect([this, scale, target, step] {
            double v = scale->get_value();
            // Dragging isn't bound to the increments, so the value is snapped here: with a step of
            // 10, 743 becomes 740 and 746 becomes 750.
            if (step > 0) v = std::round(v / step) * step;
            *target = v;
            refresh();
        });
        sliders->append(*scale);
        shown.add_css_class("numeric");
        sliders->append(shown);
    };
    slider("Width", 360, 920, 10, width, 0, widthValue_);
    slider("Leading", 1, 2, 0, lineHeight, 95, leadingValue_);
    slider("Tracking", -1, 6, 0, tracking, 90, trackingValue_);
    column_.append(*sliders);

    // The height is spelled out in this sentence, while the page takes its height from
    // BodyColumns::pageHeight. A change to that constant doesn't reach this text.
    auto caption = Gtk::make_managed<Gtk::Label>(
        "Text flows across columns. Overflow beyond the fixed 520 pt page is clipped; reduce size or edit "
        "the text.");
    caption->add_css_class("caption");
    caption->add_css_class("dim-label");
    caption->set_xalign(0);
    caption->set_wrap(true);
    column_.append(*caption);

    page_.set_margin(0);
    auto pagePadding = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 18);
    page_.add_css_class("body-page");
    page_.set_halign(Gtk::Align::START);
    headlinePreview_ = Gtk::make_managed<FontPreviewWidget>();
    headlinePreview_->set_halign(Gtk::Align::START);
    pagePadding->set_margin(22);
    pagePadding->append(*headlinePreview_);
    pagePadding->append(body_);
    page_.append(*pagePadding);
    // The page scrolls sideways when it is wider than the tab. With no vertical scrolling, the
    // natural height has to be passed on, so that the page shows in full and the outer scroller
    // moves it.
    pageScroller_.set_policy(Gtk::PolicyType::ALWAYS, Gtk::PolicyType::NEVER);
    pageScroller_.set_child(page_);
    pageScroller_.set_propagate_natural_height(true);
    column_.append(pageScroller_);
    set_child(column_);
    refresh();
}

// Built from the current fields on each call, so a field assigned without a refresh() already
// counts here.
BodyColumns LayoutWorkspace::bodyLayout() const {
    BodyColumns body;
    body.text = copy;
    body.font = TextEngine::font(face_.name, bodySize, axes_, features_);
    body.columns = columns;
    body.width = width;
    body.lineHeight = lineHeight;
    body.tracking = tracking;
    body.alignment = bodyAlignment(alignment);
    return body;
}

void LayoutWorkspace::refresh() {
    edit_.set_label(editCopy ? "Hide text editor" : "Edit body text");
    editorFrame_.set_visible(editCopy);
    for (auto& [label, text] : stepperLabels_) label->set_text(text());
    widthValue_.set_text(integerPart(width) + " pt");
    leadingValue_.set_text(NumberFormat::fixed(lineHeight, 2));
    trackingValue_.set_text(NumberFormat::fixed(tracking, 1));

    // The colours are read again on each refresh, so a changed preference shows the next time this
    // runs.
    const auto [ink, paper] = pageColors();
    setPaper(page_, pagePaper_,
             "box.body-page { background-color: " + layoutCssColor(paper, "@theme_base_color") + "; }");

    FontPreview preview;
    preview.text = headline;
    preview.name = face_.name;
    preview.size = headingSize;
    preview.variations = axes_;
    preview.features = features_;
    headlinePreview_->setPreview(preview);
    // The headline gets one and a half times its size as height, so 44 pt asks for 66. The request
    // and the fixed height below use the same formula and must change together.
    headlinePreview_->set_size_request(static_cast<int>(width),
                                       static_cast<int>(std::lround(1.5 * headingSize)));
    headlinePreview_->setFixedHeight(1.5 * headingSize);

    applyEditorFont();
    body_.update(bodyLayout(), ink, paper);
    body_.set_size_request(static_cast<int>(width), static_cast<int>(BodyColumns::pageHeight));
}

// If the face gives no font, the tag keeps its earlier font and features and is still applied to
// the text. The description belongs to this method and is freed once the property has copied it.
void LayoutWorkspace::applyEditorFont() {
    const std::shared_ptr<const Font> font = TextEngine::font(face_.name, bodySize, axes_, features_);
    if (font) {
        PangoFontDescription* description = font->newPangoDescription();
        g_object_set(editorFont_->gobj(), "font-desc", description, nullptr);
        pango_font_description_free(description);
        const std::string features = font->pangoFeatures();
        // Null, not an empty string, clears features left on the tag by an earlier call.
        g_object_set(editorFont_->gobj(), "font-features", features.empty() ? nullptr : features.c_str(),
                     nullptr);
    }
    // Typed text carries no tags, so the tag covers the whole buffer again after each change.
    const Glib::RefPtr<Gtk::TextBuffer> buffer = editor_.get_buffer();
    buffer->apply_tag(editorFont_, buffer->begin(), buffer->end());
}

}  // namespace glyphmere
