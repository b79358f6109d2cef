/*
 * Draws a small sample of letters with their metric lines, and puts it both in a panel of five
 * sliders and in a guide window that explains the terms. The owner feeds the panel through sync,
 * which stores the project id and the glyph, hands the illustration its values and then has
 * refresh set the sliders. A moved slider goes the other way: it writes through panel_, and
 * refresh then reads the kept values back. The updating_ flag is raised while refresh moves the
 * thumbs, so that those moves are not taken for edits. The guide window takes its metrics and
 * glyph once, on construction, and is made through a factory that install registers.
 */
#include "letterform/views/VuveZirMetricsViews.hpp"

#include <algorithm>
#include <numbers>

#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "platform/CairoPaths.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

// Gives the desktop's font setting, size included, such as "Cantarell 11". "Sans 11" stands in
// when there are no default settings, as without a display, or when the setting is empty.
std::string interfaceFontName() {
    if (auto settings = Gtk::Settings::get_default()) {
        const Glib::ustring font = settings->property_gtk_font_name().get_value();
        if (!font.empty()) return font.raw();
    }
    return "Sans 11";
}

// Keeps the family and style of the interface font but replaces its size and weight. The size is
// absolute, in device units times PANGO_SCALE (1024), so 8 becomes 8192 and the screen's
// resolution does not scale it again. The caller frees the result.
PangoFontDescription* describe(double size, PangoWeight weight) {
    PangoFontDescription* font = pango_font_description_from_string(interfaceFontName().c_str());
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, weight);
    return font;
}

// Returns a new reference that the caller must unref. The layout copies the font description, so
// freeing it straight away is fine.
PangoLayout* layoutOf(PangoContext* context, const std::string& text, double size, PangoWeight weight) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = describe(size, weight);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// The ink height of a letter at 100 points.
double inkHeight(PangoContext* context, const char* letter) {
    // Both values given for the 100 unit size read as percentages of it: an ink height of 72
    // pixels means the letter is 0.72 of the font size. Ink extents are used because the logical
    // height would include the line's ascent and descent.
    PangoLayout* layout = layoutOf(context, letter, 100, PANGO_WEIGHT_NORMAL);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return ink.height;
}

// Built on first use and kept for the life of the process. It is never unreferenced, so the
// advance function that interfaceFont returns can go on using it.
PangoContext* measuringContext() {
    static PangoFontMap* map = pango_cairo_font_map_new();
    static PangoContext* context = pango_font_map_create_context(map);
    return context;
}

// These are starting values; draw replaces the label colour with the widget's own, and the
// background when the theme defines theme_base_color. Orange stays as it is here.
struct Colors {
    Gdk::RGBA background{"white"};
    Gdk::RGBA label{"black"};
    Gdk::RGBA orange{"#ff9500"};
};

// The alpha argument multiplies the colour's own alpha rather than replacing it: a label colour of
// alpha 0.8 drawn with 0.55 comes out at 0.44.
void set(cairo_t* cr, const Gdk::RGBA& color, double alpha = 1) {
    cairo_set_source_rgba(cr, color.get_red(), color.get_green(), color.get_blue(),
                          color.get_alpha() * alpha);
}

// Called from three constructors. The static flag is one for them all and goes to
// installStyleSheet with the rules, so each caller can ask without knowing who came first.
void installMetricsStyle() {
    static bool installed = false;
    installStyleSheet(
        installed,
        ".vuve-zir-metric-example { border-radius: 9px; background-color: @theme_base_color; "
        "box-shadow: inset 0 0 0 1px alpha(currentColor, 0.1); }\n"
        ".vuve-zir-guide-example { border-radius: 14px; background-color: @theme_base_color; "
        "box-shadow: inset 0 0 0 1px alpha(currentColor, 0.12); }\n"
        ".vuve-zir-metrics-panel { border-radius: 14px; }\n"
        ".vuve-zir-definition { border-radius: 10px; background-color: alpha(currentColor, 0.035); "
        "padding: 12px; }\n");
}

}  // namespace

// Measures the interface font at size 100. The ink heights of "H" and "x" are taken first and stay
// as the fallback; the font's own table values replace them where they exist and are positive.
// With a null context the shared measuring context is used. The returned advance function keeps
// the raw context pointer without a reference, so it must not be called after a passed context is
// released.
VuveZirMetricIllustration::FontMeasures VuveZirMetricExample::interfaceFont(PangoContext* context) {
    if (context == nullptr) context = measuringContext();
    VuveZirMetricIllustration::FontMeasures measures;
    measures.capHeightAt100 = inkHeight(context, "H");
    measures.xHeightAt100 = inkHeight(context, "x");
    // The font's own cap height and x-height where its tables have them.
    PangoFontDescription* description = describe(100, PANGO_WEIGHT_NORMAL);
    if (PangoFont* font = pango_context_load_font(context, description)) {
        if (hb_font_t* hb = pango_font_get_hb_font(font)) {
            int xScale = 0, yScale = 0;
            hb_font_get_scale(hb, &xScale, &yScale);
            hb_position_t position = 0;
            // Pango scales its HarfBuzz fonts to the size in Pango units.
            const double unit = yScale > 0 ? 100.0 / yScale : 0;
            // The position is in HarfBuzz scale units and has to be brought back to the size of
            // 100. With a scale of 102400 (100 × 1024), a cap height of 71680 gives 71680 × 100 /
            // 102400 = 70.
            if (hb_ot_metrics_get_position(hb, HB_OT_METRICS_TAG_CAP_HEIGHT, &position) && position > 0)
                measures.capHeightAt100 = position * unit;
            if (hb_ot_metrics_get_position(hb, HB_OT_METRICS_TAG_X_HEIGHT, &position) && position > 0)
                measures.xHeightAt100 = position * unit;
        }
        g_object_unref(font);
    }
    pango_font_description_free(description);
    // Letter widths are asked for at the real size, not scaled up from size 100. The layout size
    // is in Pango units, so 20480 becomes 20.0, with fractions kept.
    measures.advance = [context](const std::string& letter, double size) {
        PangoLayout* layout = layoutOf(context, letter, size, PANGO_WEIGHT_NORMAL);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        g_object_unref(layout);
        return static_cast<double>(width) / PANGO_SCALE;
    };
    return measures;
}

VuveZirMetricExample::VuveZirMetricExample() {
    installMetricsStyle();
    set_name("vuve-zir-metric-example");
    // Cuts the drawing off at the rounded corners the style class gives; without it the painted
    // background would fill the corners.
    set_overflow(Gtk::Overflow::HIDDEN);
    set_draw_func(sigc::mem_fun(*this, &VuveZirMetricExample::draw));
}

VuveZirMetricExample::~VuveZirMetricExample() = default;

// Only stores the values and asks for a redraw. The layout is worked out in draw, where the
// widget's actual width and height are known.
void VuveZirMetricExample::update(const VuveZirMetrics& metrics, const VuveZirGlyph& glyph) {
    metrics_ = metrics;
    leftBearing_ = glyph.leftSideBearing;
    rightBearing_ = glyph.rightSideBearing;
    queue_draw();
}

// Paints the background, lays out the sample for the current size, then draws the guide lines with
// their badges, the letters and last the bearing captions, so letters lie over the lines. The
// layout counts y upwards from the bottom edge while Cairo counts it downwards from the top, so
// each y passes through flip before it reaches Cairo.
void VuveZirMetricExample::draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height) {
    cairo_t* cr = context->cobj();
    Colors colors;
    auto style = get_style_context();
    Gdk::RGBA found;
    if (style->lookup_color("theme_base_color", found)) colors.background = found;
    colors.label = style->get_color();
    set(cr, colors.background);
    cairo_paint(cr);
    // This reference belongs to draw and must be released on both ways out, the early return
    // included. The lambdas below and the advance function in font use it, so it goes last.
    PangoContext* pango = pango_cairo_create_context(cr);
    // Measured in the context the letters are set in.
    const VuveZirMetricIllustration::FontMeasures font = interfaceFont(pango);
    layout_ = VuveZirMetricIllustration::layout(width, height, metrics_, leftBearing_, rightBearing_, font);
    // When the layout reports nothing to draw, the widget shows just its background.
    if (!layout_.drawn) {
        g_object_unref(pango);
        return;
    }
    const auto& l = layout_;
    auto flip = [height](double y) { return height - y; };

    auto badge = [&](const std::string& text, double x, double y) {
        PangoLayout* layout = layoutOf(pango, text, 8, PANGO_WEIGHT_MEDIUM);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // (x, y) is the text's bottom-left corner in y-up space.
        set(cr, colors.background, 0.88);
        // The plate reaches 3 pixels past the text at the sides and 1 above and below, and is
        // painted first so the text stays readable over a line. With height 118, y = 32 and text
        // 10 high, the text's top is at 118 - 42 = 76, and the plate runs from 75 to 87.
        roundedRectanglePath(cr, x - 3, flip(y + h) - 1, w + 6, h + 2, 3);
        cairo_fill(cr);
        set(cr, colors.label, 0.55);
        cairo_move_to(cr, x, flip(y + h));
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    };
    auto line = [&](double x0, double y0, double x1, double y1, const Gdk::RGBA& color, double alpha,
                    std::vector<double> dash) {
        set(cr, color, alpha);
        cairo_set_line_width(cr, 1);
        // An empty list gives a count of 0, which Cairo takes as a solid line; the baseline uses
        // this. The dash is cleared again after the stroke because it would otherwise stay set on
        // the context for later strokes.
        cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), 0);
        cairo_move_to(cr, x0, flip(y0));
        cairo_line_to(cr, x1, flip(y1));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    line(l.box.minX(), l.baselineY, l.box.maxX(), l.baselineY, colors.orange, 1, {});
    badge("baseline", l.box.minX() + 4, l.baselineY + 2);
    line(l.box.minX(), l.xHeightY, l.box.maxX(), l.xHeightY, colors.label, 0.55, {3, 3});
    badge("x-height", l.box.minX() + 4, l.xHeightY + 2);
    line(l.box.minX(), l.capHeightY, l.box.maxX(), l.capHeightY, colors.label, 0.55, {7, 3});
    badge("cap height", l.box.minX() + 4, l.capHeightY + 2);
    line(l.leftX, l.box.minY(), l.leftX, l.box.maxY(), colors.label, 0.3, {2, 4});
    line(l.rightX, l.box.minY(), l.rightX, l.box.maxY(), colors.label, 0.3, {2, 4});

    for (const auto& letter : l.letters) {
        PangoLayout* layout = layoutOf(pango, letter.text, letter.size, PANGO_WEIGHT_NORMAL);
        // Pango draws a layout from its top-left corner, so the distance from that top to the
        // baseline is taken off to make the letter stand on the line. With the line at 78 from the
        // top and a distance of 50, the layout starts at 28. Letters of different sizes thus share
        // one baseline.
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        set(cr, colors.label);
        cairo_move_to(cr, letter.x, flip(l.baselineY) - baseline);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    // Here (x, y) is the centre of the text, unlike in badge. The origin moves there, turns a
    // quarter counterclockwise so the text reads from bottom to top, and the layout is set back by
    // half its width and height. Save and restore keep the turn from reaching later drawing.
    auto rotated = [&](const std::string& text, double x, double y) {
        PangoLayout* layout = layoutOf(pango, text, 7, PANGO_WEIGHT_MEDIUM);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        cairo_save(cr);
        cairo_translate(cr, x, flip(y));
        cairo_rotate(cr, -std::numbers::pi / 2);
        set(cr, colors.label, 0.3);
        cairo_move_to(cr, -w / 2.0, -h / 2.0);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        g_object_unref(layout);
    };
    rotated("Left bearing", l.leftX + 7, l.box.midY());
    rotated("Right bearing", l.rightX - 7, l.box.midY());
    g_object_unref(pango);
}

// Builds both forms of the panel: a side column of set width, or an expanded one that takes the
// width it is given. The sliders are created without values; sync must run before they show a
// project.
VuveZirMetricsPanelView::VuveZirMetricsPanelView(VuveZirWorkspaceRoot& root, bool expanded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14),
      root_(root),
      panel_(root.store(), root.controller()),
      expanded_(expanded),
      header_(Gtk::Orientation::HORIZONTAL, 6),
      illustrationBox_(Gtk::Orientation::VERTICAL, 8),
      vertical_(Gtk::Orientation::VERTICAL, 14),
      divider_(Gtk::Orientation::HORIZONTAL),
      bearings_(Gtk::Orientation::VERTICAL, 14) {
    installMetricsStyle();
    set_name(expanded ? "vuve-zir-expanded-metrics" : "vuve-zir-side-metrics");
    add_css_class("nest-glass");
    add_css_class("vuve-zir-metrics-panel");
    set_overflow(Gtk::Overflow::HIDDEN);
    set_margin(0);
    set_valign(Gtk::Align::START);
    auto* inner = this;
    inner->set_spacing(14);
    // A width of -1 leaves the expanded panel's size to its content and container; the side panel
    // asks for at least sideWidth.
    set_size_request(expanded ? -1 : static_cast<int>(VuveZirMetricsPanel::sideWidth), -1);
    if (expanded) set_hexpand(true);

    auto* title = Gtk::make_managed<Gtk::Label>("Metrics");
    title->add_css_class("caption-heading");
    title->add_css_class("dim-label");
    title->set_xalign(0);
    title->set_hexpand(true);
    header_.append(*title);
    auto* guideContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* guideIcon = Gtk::make_managed<Gtk::Image>();
    guideIcon->set_from_icon_name("help-about-symbolic");
    guideContent->append(*guideIcon);
    auto* guideLabel = Gtk::make_managed<Gtk::Label>("Guide");
    guideLabel->add_css_class("caption");
    guideContent->append(*guideLabel);
    guide_.set_child(*guideContent);
    guide_.set_has_frame(false);
    guide_.set_tooltip_text("Learn what each type metric controls");
    guide_.signal_clicked().connect([this] { root_.setPresented(VuveZirPresentation::metricsGuide, true); });
    header_.append(guide_);
    header_.set_margin_start(16);
    header_.set_margin_end(16);
    header_.set_margin_top(16);
    append(header_);

    example_.set_size_request(-1, 118);
    example_.add_css_class("vuve-zir-metric-example");
    illustrationBox_.append(example_);
    auto* caption = Gtk::make_managed<Gtk::Label>(VuveZirMetricsPanel::illustrationCaption);
    caption->add_css_class("caption");
    caption->add_css_class("dim-label");
    caption->set_wrap(true);
    caption->set_xalign(0);
    // With wrapping on, this keeps the caption's natural width tiny, so a long sentence breaks to
    // fit the panel instead of widening it. The other wrapped captions do the same.
    caption->set_max_width_chars(1);
    illustrationBox_.append(*caption);

    using K = VuveZirMetricsPanel::MetricKind;
    const K kinds[] = {K::baseline, K::xHeight, K::capHeight};
    for (std::size_t index = 0; index < 3; ++index) {
        const K kind = kinds[index];
        const auto range = VuveZirMetricsPanel::range(kind);
        // The slots are filled as baseline, x-height, cap height, left bearing, right bearing, and
        // refresh relies on that order. The callback keeps its own copy of kind but reads
        // projectID_ when the slider moves, so it follows the project of the latest sync.
        sliders_[index] = makeSlider(VuveZirMetricsPanel::title(kind), range.lower, range.upper,
                                     [this, kind](double v) { panel_.setMetric(projectID_, kind, v); });
        vertical_.append(*sliders_[index].box);
    }
    // Bearings belong to the glyph rather than the project's metrics, so these callbacks pass
    // glyph_ as well, again as it stands when the slider moves.
    for (std::size_t index = 3; index < 5; ++index) {
        const bool left = index == 3;
        sliders_[index] = makeSlider(left ? "Left bearing" : "Right bearing", 0, 0.4, [this, left](double v) {
            panel_.setBearing(glyph_, projectID_, left, v);
        });
        bearings_.append(*sliders_[index].box);
    }
    auto* bearingsCaption = Gtk::make_managed<Gtk::Label>(VuveZirMetricsPanel::bearingsCaption);
    bearingsCaption->add_css_class("caption");
    bearingsCaption->add_css_class("dim-label");
    bearingsCaption->set_wrap(true);
    bearingsCaption->set_xalign(0);
    bearingsCaption->set_max_width_chars(1);
    bearings_.append(*bearingsCaption);

    grid_.set_row_spacing(16);
    grid_.set_column_spacing(20);
    grid_.set_column_homogeneous(true);
    grid_.set_margin_start(16);
    grid_.set_margin_end(16);
    grid_.set_margin_bottom(16);
    append(grid_);
    // The side panel is arranged here once; the expanded one starts with three columns and may be
    // rearranged by sync.
    arrange(expanded ? 3 : 1);
}

VuveZirMetricsPanelView::~VuveZirMetricsPanelView() = default;

// Builds a title and value label above a scale and wires the scale to changed. The widgets are
// managed, so their containers own them and the returned Slider just points at them. The range is
// set before the handler is connected, so setting it cannot trigger an edit.
VuveZirMetricsPanelView::Slider VuveZirMetricsPanelView::makeSlider(const std::string& title, double lower,
                                                                    double upper,
                                                                    std::function<void(double)> changed) {
    Slider slider;
    slider.box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* name = Gtk::make_managed<Gtk::Label>(title);
    name->add_css_class("caption");
    name->set_xalign(0);
    name->set_hexpand(true);
    row->append(*name);
    slider.value = Gtk::make_managed<Gtk::Label>();
    slider.value->add_css_class("caption");
    slider.value->add_css_class("numeric");
    slider.value->add_css_class("dim-label");
    row->append(*slider.value);
    slider.box->append(*row);
    slider.scale = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
    slider.scale->set_range(lower, upper);
    slider.scale->set_draw_value(false);
    slider.scale->set_hexpand(true);
    slider.scale->set_tooltip_text(title);
    slider.scale->signal_value_changed().connect([this, scale = slider.scale, changed = std::move(changed)] {
        // refresh sets values on the scale too, which raises this same signal. Without the check,
        // each sync would write back to the store, and the refresh below would call itself again
        // through the handler.
        if (updating_) return;
        changed(scale->get_value());
        // The thumb shows what the store kept.
        refresh();
    });
    // Taking and letting go of the thumb: seen before the scale's own gestures claim the events.
    GtkEventController* release = gtk_event_controller_legacy_new();
    // In the capture phase the press arrives before the scale acts on it, so beginDrag comes ahead
    // of the first value change of the drag.
    gtk_event_controller_set_propagation_phase(release, GTK_PHASE_CAPTURE);
    g_signal_connect(release, "event",
                     G_CALLBACK(+[](GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
                         const GdkEventType type = gdk_event_get_event_type(event);
                         if (type == GDK_BUTTON_PRESS || type == GDK_TOUCH_BEGIN)
                             static_cast<VuveZirMetricsPanelView*>(data)->pressed();
                         if (type == GDK_BUTTON_RELEASE || type == GDK_TOUCH_END)
                             static_cast<VuveZirMetricsPanelView*>(data)->released();
                         // FALSE lets the event go on to the scale; TRUE would stop it and the
                         // thumb could not be dragged.
                         return FALSE;
                     }),
                     this);
    // The widget takes ownership of the controller, so it is not unreferenced here.
    gtk_widget_add_controller(GTK_WIDGET(slider.scale->gobj()), release);
    slider.box->append(*slider.scale);
    return slider;
}

// Opens a drag for the whole press, so the many value changes of one pull lie between beginDrag
// and endDrag. Changes made from the keyboard come without this pair.
void VuveZirMetricsPanelView::pressed() {
    panel_.beginDrag();
}

void VuveZirMetricsPanelView::released() {
    panel_.endDrag();
}

// Places the parts in the grid for the given number of columns. The expanded form fills rows from
// left to right: with two columns the illustration is at (0, 0), the metrics at (1, 0) and the
// bearings at (0, 1).
void VuveZirMetricsPanelView::arrange(int columns) {
    // Zero or a negative count becomes 1, as the expanded form divides by it below.
    columns = std::max(columns, 1);
    // sync calls this each time, so an unchanged count leaves the widgets in place instead of
    // taking them out and putting them back.
    if (columns == columns_) return;
    columns_ = columns;
    for (Gtk::Widget* child :
         {static_cast<Gtk::Widget*>(&illustrationBox_), static_cast<Gtk::Widget*>(&vertical_),
          static_cast<Gtk::Widget*>(&divider_), static_cast<Gtk::Widget*>(&bearings_)}) {
        // On the first run nothing is in the grid yet, and in the expanded form the divider never
        // is, so the parent is checked before removal.
        if (child->get_parent()) grid_.remove(*child);
    }
    if (!expanded_) {
        // One column with a divider between the metrics and the bearings.
        grid_.attach(illustrationBox_, 0, 0);
        grid_.attach(vertical_, 0, 1);
        grid_.attach(divider_, 0, 2);
        grid_.attach(bearings_, 0, 3);
        grid_.set_row_spacing(14);
        return;
    }
    Gtk::Widget* items[] = {&illustrationBox_, &vertical_, &bearings_};
    for (int index = 0; index < 3; ++index) {
        items[index]->set_valign(Gtk::Align::START);
        grid_.attach(*items[index], index % columns, index / columns);
    }
}

// The id and the glyph must be stored before refresh, which looks its values up by them. The
// column count matters only to the expanded form.
void VuveZirMetricsPanelView::sync(const VuveZirProject& project, const VuveZirGlyph& glyph, int columns) {
    projectID_ = project.id;
    glyph_ = glyph;
    if (expanded_) arrange(columns);
    example_.update(project.metrics, glyph);
    const bool blocked = root_.store().readBlocked();
    // While the store reports that reading is blocked, the sliders stay visible with their values
    // but cannot be moved.
    for (auto& slider : sliders_) slider.scale->set_sensitive(!blocked);
    refresh();
}

// Reads the five values back through panel_ and shows them. The illustration is not touched here;
// it changes with the next sync.
void VuveZirMetricsPanelView::refresh() {
    using K = VuveZirMetricsPanel::MetricKind;
    const double values[] = {panel_.metric(projectID_, K::baseline), panel_.metric(projectID_, K::xHeight),
                             panel_.metric(projectID_, K::capHeight),
                             panel_.bearing(glyph_, projectID_, true),
                             panel_.bearing(glyph_, projectID_, false)};
    updating_ = true;
    for (std::size_t index = 0; index < sliders_.size(); ++index) {
        // The scale holds its value within its range, while the label is made from the stored one.
        // A bearing of 0.5 on the 0 to 0.4 scale puts the thumb at 0.4, yet the text comes from
        // 0.5.
        if (sliders_[index].scale->get_value() != values[index])
            sliders_[index].scale->set_value(values[index]);
        sliders_[index].value->set_text(VuveZirMetricsPanel::valueText(values[index]));
    }
    updating_ = false;
}

// The example is filled once from the arguments, so later edits to the project do not show in a
// window that is already open.
VuveZirMetricsGuideSheet::VuveZirMetricsGuideSheet(const VuveZirMetrics& metrics, const VuveZirGlyph& glyph)
    : content_(Gtk::Orientation::VERTICAL, 18), done_("Done") {
    installMetricsStyle();
    set_title(VuveZirMetricsGuide::title);
    set_name("vuve-zir-metrics-guide");
    set_default_size(660, 570);
    set_resizable(false);
    content_.set_margin(24);

    auto* top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    auto* title = Gtk::make_managed<Gtk::Label>(VuveZirMetricsGuide::title);
    title->add_css_class("title-2");
    title->set_xalign(0);
    titles->append(*title);
    auto* subtitle = Gtk::make_managed<Gtk::Label>(VuveZirMetricsGuide::subtitle);
    subtitle->add_css_class("dim-label");
    subtitle->set_xalign(0);
    subtitle->set_wrap(true);
    titles->append(*subtitle);
    titles->set_hexpand(true);
    top->append(*titles);
    done_.add_css_class("suggested-action");
    done_.set_valign(Gtk::Align::START);
    // Done hides the window and does not destroy it; its lifetime stays with whoever holds the
    // pointer from the factory.
    done_.signal_clicked().connect([this] { set_visible(false); });
    top->append(done_);
    content_.append(*top);

    example_.set_size_request(-1, 220);
    example_.add_css_class("vuve-zir-guide-example");
    example_.update(metrics, glyph);
    content_.append(example_);

    auto* grid = Gtk::make_managed<Gtk::Grid>();
    grid->set_row_spacing(13);
    grid->set_column_spacing(12);
    grid->set_column_homogeneous(true);
    int index = 0;
    for (const auto& definition : VuveZirMetricsGuide::definitions) {
        auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
        card->add_css_class("vuve-zir-definition");
        card->set_hexpand(true);
        auto* name = Gtk::make_managed<Gtk::Label>(definition.title);
        name->add_css_class("heading");
        name->set_xalign(0);
        card->append(*name);
        auto* text = Gtk::make_managed<Gtk::Label>(definition.text);
        text->add_css_class("caption");
        text->add_css_class("dim-label");
        text->set_wrap(true);
        text->set_xalign(0);
        text->set_max_width_chars(1);
        text->set_hexpand(true);
        card->append(*text);
        // Two cards to a row, filled from the left: index 3 goes to column 1 of row 1, and index 4
        // starts row 2.
        grid->attach(*card, index % 2, index / 2);
        ++index;
    }
    content_.append(*grid);
    auto* tip = Gtk::make_managed<Gtk::Label>(VuveZirMetricsGuide::tip);
    tip->add_css_class("dim-label");
    tip->set_wrap(true);
    tip->set_xalign(0);
    tip->set_max_width_chars(1);
    content_.append(*tip);
    set_child(content_);
    // Return is "Done".
    set_default_widget(done_);
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType) {
            // Escape closes the window as well as Return and the keypad's Enter. Other keys return
            // false and go on to be handled as usual.
            if (keyval != GDK_KEY_Return && keyval != GDK_KEY_KP_Enter && keyval != GDK_KEY_Escape)
                return false;
            set_visible(false);
            return true;
        },
        false);
    add_controller(keys);
}

VuveZirMetricsGuideSheet::~VuveZirMetricsGuideSheet() = default;

// Does nothing when a factory is already set, so calling it again is harmless and an earlier
// factory stays. Callers get the sheet as a plain Gtk::Window that they own.
void VuveZirMetricsGuideSheet::install() {
    auto& factories = VuveZirSheetFactories::shared();
    if (factories.metricsGuide) return;
    factories.metricsGuide = [](const VuveZirMetrics& metrics, const VuveZirGlyph& glyph) {
        return std::unique_ptr<Gtk::Window>(new VuveZirMetricsGuideSheet(metrics, glyph));
    };
}

}  // namespace glyphmere
