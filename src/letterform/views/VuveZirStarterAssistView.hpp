#pragma once
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/starter/VuveZirStarterReviewModel.hpp"
#include "letterform/views/VuveZirPreviewCanvas.hpp"

namespace glyphmere {

// The "Experimental letter suggestions" sheet, 880 × 620: the letter scope and the active
// master, the progress while the proposal is prepared, then the counts, the list of
// suggested letters with their checkboxes and the letters left empty, the inspection panel
// of the focused letter against its sources, the word preview with the chosen suggestions,
// the failure in orange, "Cancel" (Escape) and "Apply" (Return). Binds to its model; the
// proposal starts when the window is first shown, and hiding the window closes the model.
class VuveZirStarterAssistView : public Gtk::Window {
public:
    VuveZirStarterAssistView(VuveZirProject original, VuveZirStarterReviewModel::ApplyHandler onApply,
                             VuveZirStarterReviewModel::Launcher launch = {});
    ~VuveZirStarterAssistView() override;

    // One suggestion row of the list.
    struct Row {
        Gtk::Box* box = nullptr;
        Gtk::CheckButton* include = nullptr;
        Gtk::Button* review = nullptr;
        Gtk::Image* chevron = nullptr;
    };

    VuveZirStarterReviewModel& model() { return model_; }
    Gtk::ToggleButton& scopeButton(VuveZirStarterReviewModel::LetterScope scope);
    Gtk::Label& masterLabel() { return master_; }
    Gtk::Box& progress() { return progress_; }
    Gtk::Box& prepared() { return prepared_; }
    Gtk::Label& countLabel() { return count_; }
    Gtk::Label& adaptedLabel() { return adapted_; }
    Gtk::Label& templateLabel() { return template_; }
    Gtk::Label& noteLabel() { return note_; }
    Gtk::MenuButton& selectMenu() { return select_; }
    Gtk::Button& selectAllButton() { return selectAll_; }
    Gtk::Button& selectReusedButton() { return selectReused_; }
    Gtk::Button& selectNoneButton() { return selectNone_; }
    const std::map<std::string, Row>& rows() const { return rows_; }
    Gtk::Label& emptyListLabel() { return emptyList_; }
    Gtk::Label& adviceLabel() { return advice_; }
    Gtk::Expander& unavailableGroup() { return unavailable_; }
    Gtk::Box& unavailableLines() { return unavailableLines_; }
    Gtk::Box& emptyPanel() { return emptyPanel_; }
    Gtk::ScrolledWindow& inspectionPanel() { return inspectionScroll_; }
    Gtk::Label& inspectionTitle() { return inspectTitle_; }
    Gtk::Label& badgeLabel() { return badge_; }
    Gtk::Label& anchorsLabel() { return anchors_; }
    Gtk::Box& sourceCard() { return sourceCard_; }
    Gtk::Label& sourceTitle() { return sourceTitle_; }
    VuveZirPreviewCanvas& sourcePreview() { return sourcePreview_; }
    Gtk::Label& suggestionTitle() { return suggestionTitle_; }
    VuveZirPreviewCanvas& suggestionPreview() { return suggestionPreview_; }
    Gtk::Box& hintRow() { return hintRow_; }
    Gtk::Label& hintLabel() { return hint_; }
    VuveZirPreviewCanvas& wordPreview() { return wordPreview_; }
    Gtk::Label& failureLabel() { return failure_; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::Button& applyButton() { return apply_; }

    // Fills the workspace's "starter assist" sheet slot.
    static void install();

private:
    // A key pressed in the sheet, before its focused widget takes it: Escape is "Cancel", Return the default
    // button.
    bool pressKey(guint keyval);

    void buildList();
    void buildInspection();
    void rebuildRows();
    void refresh();
    void refreshInspection();
    void applyClicked();

    VuveZirStarterReviewModel model_;
    Gtk::Box content_;
    std::vector<Gtk::ToggleButton*> scopes_;
    Gtk::Label master_;
    Gtk::Box progress_;
    Gtk::Spinner spinner_;
    Gtk::Box prepared_;
    Gtk::Label count_;
    Gtk::Label adapted_;
    Gtk::Label template_;
    Gtk::Label note_;
    Gtk::Box list_;
    Gtk::MenuButton select_;
    Gtk::Popover selectPopover_;
    Gtk::Button selectAll_;
    Gtk::Button selectReused_;
    Gtk::Button selectNone_;
    Gtk::Box rowsBox_;
    std::map<std::string, Row> rows_;
    std::vector<std::string> rowsShown_;
    bool rowsBuilt_ = false;
    Gtk::Box emptyBox_;
    Gtk::Label emptyList_;
    Gtk::Label advice_;
    Gtk::Expander unavailable_;
    Gtk::Box unavailableLines_;
    Gtk::Box emptyPanel_;
    Gtk::ScrolledWindow inspectionScroll_;
    Gtk::Box inspection_;
    Gtk::Label inspectTitle_;
    Gtk::Image badgeIcon_;
    Gtk::Label badge_;
    Gtk::Label anchors_;
    Gtk::Label method_;
    Gtk::Label explanation_;
    Gtk::Box sourceCard_;
    Gtk::Label sourceTitle_;
    VuveZirPreviewCanvas sourcePreview_;
    Gtk::Box suggestionCard_;
    Gtk::Label suggestionTitle_;
    VuveZirPreviewCanvas suggestionPreview_;
    Gtk::Label cardNote_;
    Gtk::Box hintRow_;
    Gtk::Label hint_;
    VuveZirPreviewCanvas wordPreview_;
    Gtk::Label failure_;
    Gtk::Button cancel_;
    Gtk::Button apply_;
    bool updating_ = false;
};

}  // namespace glyphmere
