#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <gtkmm.h>
#include <pango/pango.h>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/workspace/VuveZirMetricsPanel.hpp"

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The small drawing of the metrics on the letters H, x and p, in the interface font, with
// the glyph's two side bearings; it only shows values.
class VuveZirMetricExample : public Gtk::DrawingArea {
public:
    VuveZirMetricExample();
    ~VuveZirMetricExample() override;
    void update(const VuveZirMetrics& metrics, const VuveZirGlyph& glyph);
    const VuveZirMetricIllustration::Layout& lastLayout() const { return layout_; }
    // The interface font's cap height and x-height at 100 points, and its letter advances.
    // Measured in the given Pango context, or a context of its own.
    static VuveZirMetricIllustration::FontMeasures interfaceFont(PangoContext* context = nullptr);

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);

    VuveZirMetrics metrics_;
    double leftBearing_ = 0.08;
    double rightBearing_ = 0.08;
    VuveZirMetricIllustration::Layout layout_;
};

// The metrics panel: vertical metrics of the project and the side bearings of the edited
// glyph on sliders, the illustration and the "Guide" button. Side form: one column 232
// points wide; expanded form: a grid of the given number of columns.
class VuveZirMetricsPanelView : public Gtk::Box {
public:
    VuveZirMetricsPanelView(VuveZirWorkspaceRoot& root, bool expanded);
    ~VuveZirMetricsPanelView() override;

    void sync(const VuveZirProject& project, const VuveZirGlyph& glyph, int columns);
    // The five sliders: baseline, x-height, cap height, left and right bearing.
    Gtk::Scale& slider(std::size_t index) { return *sliders_[index].scale; }
    Gtk::Label& valueLabel(std::size_t index) { return *sliders_[index].value; }
    Gtk::Button& guideButton() { return guide_; }
    VuveZirMetricExample& illustration() { return example_; }
    VuveZirMetricsPanel& model() { return panel_; }
    int columns() const { return columns_; }
    // A slider was taken.
    void pressed();
    // A slider was let go.
    void released();

private:
    struct Slider {
        Gtk::Box* box = nullptr;
        Gtk::Scale* scale = nullptr;
        Gtk::Label* value = nullptr;
    };
    Slider makeSlider(const std::string& title, double lower, double upper,
                      std::function<void(double)> changed);
    void arrange(int columns);
    void refresh();

    VuveZirWorkspaceRoot& root_;
    VuveZirMetricsPanel panel_;
    bool expanded_;
    int columns_ = 0;
    std::string projectID_;
    VuveZirGlyph glyph_;
    bool updating_ = false;
    Gtk::Box header_;
    Gtk::Button guide_;
    Gtk::Grid grid_;
    Gtk::Box illustrationBox_;
    VuveZirMetricExample example_;
    Gtk::Box vertical_;
    Gtk::Separator divider_;
    Gtk::Box bearings_;
    std::array<Slider, 5> sliders_;
};

// "A quick guide to type metrics": the illustration, four definitions and a tip.
class VuveZirMetricsGuideSheet : public Gtk::Window {
public:
    VuveZirMetricsGuideSheet(const VuveZirMetrics& metrics, const VuveZirGlyph& glyph);
    ~VuveZirMetricsGuideSheet() override;
    Gtk::Button& doneButton() { return done_; }
    VuveZirMetricExample& illustration() { return example_; }
    // Fills the workspace's sheet slot.
    static void install();

private:
    Gtk::Box content_;
    Gtk::Button done_;
    VuveZirMetricExample example_;
};

}  // namespace glyphmere
