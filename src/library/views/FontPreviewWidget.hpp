#pragma once
#include <optional>

#include <gtkmm.h>

#include "library/preview/BaselineTextView.hpp"
#include "library/preview/FontPreview.hpp"

namespace glyphmere {

// Sets a widget's accessible label.
void setAccessibleLabel(Gtk::Widget& widget, const std::string& label);

// Hosts one BaselineTextView: height for width from its layout, drawn through Cairo. A new
// preview value is applied only when its snapshot differs from the last one applied.
class FontPreviewWidget : public Gtk::Widget {
public:
    FontPreviewWidget();
    void setPreview(const FontPreview& preview);
    // A fixed height (the row's shared preview height); nothing: the typeset height.
    void setFixedHeight(std::optional<double> height);
    BaselineTextView& textView() { return view_; }
    static FontPreview::Environment environment();

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    mutable BaselineTextView view_;
    FontPreview::Coordinator coordinator_;
    std::optional<double> fixedHeight_;
};

}  // namespace glyphmere
