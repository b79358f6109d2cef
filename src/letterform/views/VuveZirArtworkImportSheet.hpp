#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/artwork/VuveZirArtworkImportSheetModel.hpp"
#include "letterform/views/VuveZirArtworkRegionCanvas.hpp"
#include "ui/NestPalette.hpp"

namespace glyphmere {

class Defaults;

// The artwork import sheet: a 1040 × 780 window bound to its sheet model. The header
// chooses a file, the scan controls edit and rescan the settings, the review area shows the
// region canvas beside the list of region rows with the letter-order tools, and the footer
// imports. Escape and the close button are refused while a request runs; "Cancel" always
// closes. Closing stops the running request.
class VuveZirArtworkImportSheet : public Gtk::Window {
public:
    struct Environment {
        Defaults* defaults = nullptr;                      // the ink colour of selected rows
        std::function<NestAccessibility()> accessibility;  // reduced motion, increased contrast
        VuveZirArtworkImportSheetModel::Services services;
    };

    VuveZirArtworkImportSheet(std::optional<VuveZirProject> currentProject, std::string selectedCharacter,
                              VuveZirArtworkImportSheetModel::ImportHandler onImport,
                              Environment environment);
    ~VuveZirArtworkImportSheet() override;

    // Fills the workspace's import slot with this sheet.
    static void install(Environment environment);

    VuveZirArtworkImportSheetModel& model() { return model_; }
    // Binds every widget to the model now (normally done once per main-loop turn).
    void refresh();
    // Opens the file chooser.
    void chooseFile();

    // For UI checks.
    struct RowWidgets {
        Gtk::ListBoxRow* row = nullptr;
        Gtk::CheckButton* include = nullptr;
        Gtk::Button* select = nullptr;
        VuveZirArtworkShapePreview* preview = nullptr;
        Gtk::Label* title = nullptr;
        Gtk::Entry* character = nullptr;
        Gtk::Label* status = nullptr;
        Gtk::Button* remove = nullptr;
        std::string id;
    };
    Gtk::Button& chooseButton() { return choose_; }
    Gtk::Button& rescanButton() { return rescan_; }
    Gtk::Button& clearButton() { return clear_; }
    Gtk::Button& applyOrderButton() { return applyOrder_; }
    Gtk::Button& presetButton(int index) { return *presets_[index]; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::Button& importButton() { return import_; }
    Gtk::CheckButton& reviewedCheck() { return reviewed_; }
    Gtk::CheckButton& replaceCheck() { return replace_; }
    Gtk::CheckButton& lightInkCheck() { return lightInk_; }
    Gtk::DropDown& layoutPicker() { return layout_; }
    Gtk::DropDown& specksPicker() { return specks_; }
    Gtk::DropDown& destinationPicker() { return destination_; }
    Gtk::Scale& thresholdSlider() { return threshold_; }
    Gtk::Label& thresholdLabel() { return thresholdLabel_; }
    Gtk::Label& columnsLabel() { return columnsLabel_; }
    Gtk::Box& gridSteppers() { return steppers_; }
    Gtk::Entry& orderField() { return orderField_; }
    Gtk::Entry& nameField() { return nameField_; }
    Gtk::Label& statusLabel() { return status_; }
    Gtk::Label& failureLabel() { return failure_; }
    Gtk::Label& reviewTitle() { return reviewTitle_; }
    Gtk::Label& conflictNote() { return conflictNote_; }
    Gtk::Box& svgNote() { return svgNote_; }
    Gtk::Box& emptyState() { return empty_; }
    Gtk::Box& content() { return content_; }
    Gtk::Box& controls() { return controls_; }
    Gtk::Label& sourceName() { return sourceName_; }
    Gtk::Label& sourceSize() { return sourceSize_; }
    Gtk::Label& sourcePlace() { return sourcePlace_; }
    Gtk::Spinner& spinner() { return spinner_; }
    Gtk::ScrolledWindow& regionScroller() { return scroller_; }
    VuveZirArtworkRegionCanvas& canvas() { return canvas_; }
    const std::vector<RowWidgets>& rows() const { return rows_; }
    std::size_t shownRows() const { return shownRows_; }

private:
    void build();
    void buildHeader(Gtk::Box& root);
    void buildEmptyState();
    void buildControls();
    void buildReview(Gtk::Box& into);
    void buildDestination(Gtk::Box& into);
    void buildFooter(Gtk::Box& root);
    RowWidgets makeRow();
    // Makes hidden rows ahead, a few per idle turn, while a person chooses the file.
    void prepareRows();
    void bindRow(RowWidgets& row, const VuveZirArtworkRegion& region);
    void scheduleRefresh();
    void centreRow(const std::string& id);
    void updateStyle();
    NestAccessibility accessibility() const;

    Environment environment_;
    VuveZirArtworkImportSheetModel model_;
    bool updating_ = false;
    bool refreshPending_ = false;
    sigc::connection refreshIdle_;
    sigc::connection prepareIdle_;

    Gtk::Box root_{Gtk::Orientation::VERTICAL, 12};
    Gtk::Button choose_;
    Gtk::Box empty_{Gtk::Orientation::VERTICAL, 15};
    Gtk::Box content_{Gtk::Orientation::VERTICAL, 12};

    // Source row.
    Gtk::Label sourceName_, sourceSize_, sourcePlace_;

    // Scan controls.
    Gtk::Box controls_{Gtk::Orientation::HORIZONTAL, 12};
    Gtk::DropDown layout_;
    Gtk::Box steppers_{Gtk::Orientation::HORIZONTAL, 12};
    Gtk::Label columnsLabel_, rowsLabel_;
    Gtk::Button columnsDown_, columnsUp_, rowsDown_, rowsUp_;
    Gtk::CheckButton lightInk_;
    Gtk::Label thresholdLabel_;
    Gtk::Scale threshold_;
    Gtk::DropDown specks_;
    Gtk::Button rescan_;

    // Review.
    Gtk::Button clear_;
    Gtk::Box canvasFrame_;
    VuveZirArtworkRegionCanvas canvas_;
    Gtk::Entry orderField_;
    Gtk::Button applyOrder_;
    std::vector<Gtk::Button*> presets_;
    Gtk::Label reviewTitle_;
    Gtk::ScrolledWindow scroller_;
    Gtk::ListBox list_;
    std::vector<RowWidgets> rows_;
    std::size_t shownRows_ = 0;
    std::string pendingCentre_;
    guint centreTick_ = 0;

    Gtk::Label notices_;
    Gtk::Box svgNote_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::DropDown destination_;
    Glib::RefPtr<Gtk::StringList> destinations_;
    Gtk::CheckButton replace_;
    Gtk::Entry nameField_;
    Gtk::Label conflictNote_;
    Gtk::CheckButton reviewed_;
    Gtk::Label failure_;

    // Footer.
    Gtk::Spinner spinner_;
    Gtk::Label status_;
    Gtk::Button cancel_, import_;

    Glib::RefPtr<Gtk::CssProvider> style_;
    std::string styleText_;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
