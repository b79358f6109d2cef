#pragma once
#include <gtkmm.h>

#include "letterform/artwork/VuveZirExamplesSheetModel.hpp"
#include "letterform/views/VuveZirPreviewCanvas.hpp"

namespace glyphmere {

// The "Letterform examples" sheet: the practice artwork picker, the import's progress or
// its headline and preview, the failure in red, "Close" (Escape) and "Open editable
// example" (Return). Binds to its model; the import starts when the window is first
// shown, and hiding the window closes the model.
class VuveZirExamplesView : public Gtk::Window {
public:
    explicit VuveZirExamplesView(VuveZirExamplesSheetModel::OpenHandler onOpen,
                                 VuveZirExamplesSheetModel::Services services = {});
    ~VuveZirExamplesView() override;

    VuveZirExamplesSheetModel& model() { return model_; }
    Gtk::DropDown& examplePicker() { return picker_; }
    Gtk::Box& progress() { return progress_; }
    Gtk::Box& result() { return result_; }
    Gtk::Label& headline() { return headline_; }
    VuveZirPreviewCanvas& preview() { return preview_; }
    Gtk::Label& errorLabel() { return error_; }
    Gtk::Button& closeButton() { return close_; }
    Gtk::Button& openButton() { return open_; }

    // Fills the workspace's "examples" sheet slot.
    static void install();

private:
    // A key pressed in the sheet, before its focused widget takes it: Escape is "Close", Return the default
    // button.
    bool pressKey(guint keyval);

    void refresh();
    void openClicked();

    VuveZirExamplesSheetModel model_;
    Gtk::Box content_;
    Gtk::DropDown picker_;
    Gtk::Box progress_;
    Gtk::Spinner spinner_;
    Gtk::Box result_;
    Gtk::Label headline_;
    VuveZirPreviewCanvas preview_;
    Gtk::Label error_;
    Gtk::Button close_;
    Gtk::Button open_;
    bool updating_ = false;
};

}  // namespace glyphmere
