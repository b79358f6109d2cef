#pragma once
#include <functional>

#include <gtkmm.h>

#include "letterform/artwork/VuveZirSmoothingSheetModel.hpp"
#include "letterform/views/VuveZirPreviewCanvas.hpp"

namespace glyphmere {

// The "Simplify outline" sheet: the tolerance picker and "Preview", the original and the
// fitted glyph side by side with their node counts, the status line, "Cancel" (Escape) and
// "Apply simplified outline" (Return). Binds to its model; the fit starts when the window
// is first shown, and hiding the window closes the model.
class VuveZirSmoothingView : public Gtk::Window {
public:
    VuveZirSmoothingView(const VuveZirGlyph& original, const VuveZirMetrics& metrics,
                         VuveZirSmoothingSheetModel::ApplyHandler onApply,
                         VuveZirSmoothingSheetModel::Services services = {});
    ~VuveZirSmoothingView() override;

    VuveZirSmoothingSheetModel& model() { return model_; }
    Gtk::DropDown& tolerancePicker() { return picker_; }
    Gtk::Button& previewButton() { return preview_; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::Button& applyButton() { return apply_; }
    Gtk::Spinner& spinner() { return spinner_; }
    Gtk::Label& titleLabel() { return title_; }
    Gtk::Label& statusLabel() { return status_; }
    Gtk::Label& originalCount() { return originalCount_; }
    Gtk::Label& smoothedCount() { return smoothedCount_; }
    VuveZirPreviewCanvas& originalPreview() { return originalPreview_; }
    VuveZirPreviewCanvas& smoothedPreview() { return smoothedPreview_; }

    // Fills the workspace's "simplify" sheet slot.
    static void install();

private:
    // A key pressed in the sheet, before its focused widget takes it: Escape is "Cancel", Return the default
    // button.
    bool pressKey(guint keyval);

    Gtk::Box& panel(const char* title, VuveZirPreviewCanvas& canvas, Gtk::Label& count);
    void refresh();
    void applyClicked();

    VuveZirSmoothingSheetModel model_;
    Gtk::Box content_;
    Gtk::Label title_;
    Gtk::DropDown picker_;
    Gtk::Button preview_;
    Gtk::Spinner spinner_;
    VuveZirPreviewCanvas originalPreview_;
    VuveZirPreviewCanvas smoothedPreview_;
    Gtk::Label originalCount_;
    Gtk::Label smoothedCount_;
    Gtk::Label status_;
    Gtk::Button cancel_;
    Gtk::Button apply_;
    bool updating_ = false;
};

}  // namespace glyphmere
