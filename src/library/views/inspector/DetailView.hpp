#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Family.hpp"
#include "library/inspector/DetailSettings.hpp"
#include "library/views/LibrarySheet.hpp"

namespace glyphmere {

class FontPreviewWidget;
class GlyphBrowser;
class Library;

// The family inspector: a modal window over the main window with the family's name and its
// actions (find similar, export the current face's file, done), the export status line, the
// style row that picks the face under inspection, a segmented bar of nine tabs and the
// selected tab's content, rebuilt whenever the face or the tab changes. Per-face settings
// go through DetailSettings; a failed save presents the "Settings not saved" alert. The
// preview text and size last only as long as the sheet.
class DetailView : public LibrarySheet {
public:
    static const std::vector<std::string>& tabs();
    // 980 × min(820, monitor height − 90); 820 without a monitor.
    static int sheetHeight(std::optional<int> monitorHeight);

    DetailView(Library& library, Family family, std::string preview, double size, Gtk::Window* parent);
    ~DetailView() override;

    DetailSettings& settings() { return settings_; }
    const std::string& tab() const { return tab_; }
    void setTab(const std::string& tab);
    const std::string& chosen() const { return settings_.chosen(); }
    // Picks a face as the style dropdown does.
    void choose(const std::string& postScriptName);
    const std::string& previewText() const { return preview_; }
    void setPreviewText(const std::string& text);
    double previewSize() const { return size_; }
    bool overlayStyles() const { return overlayStyles_; }
    void setOverlayStyles(bool on);
    const std::string& exportStatus() const { return exportStatus_; }
    void setExportStatus(const std::string& status);
    Gtk::Label& exportStatusLabel() { return exportLabel_; }
    Gtk::DropDown& styleChooser() { return styleChooser_; }
    // The bar of tab buttons, one per tab in order.
    Gtk::StackSwitcher& tabBar() { return switcher_; }
    // The content of the selected tab.
    Gtk::Widget* tabContent() const { return content_; }
    // The axis sliders of the preview page, in the font's order (empty elsewhere).
    const std::vector<Gtk::Scale*>& axisSliders() const { return sliders_; }
    // The Glyphs tab's state while that tab is shown (kept across faces).
    GlyphBrowser* glyphBrowser() const { return glyphBrowser_.get(); }
    // The "Settings not saved" alert while it is shown.
    LibrarySheet* settingsAlert() const { return alert_.get(); }

private:
    void rebuildContent();
    Gtk::Widget* buildStylesList();
    Gtk::Widget* buildPreviewPage();
    Gtk::Widget& previewControls();
    void refreshPreviews();
    void updatePagePreviews();
    void reportSettings();
    void exportFont();
    void dismiss();

    Library& library_;
    DetailSettings settings_;
    std::string preview_;
    double size_;
    std::string tab_ = "All styles";
    bool overlayStyles_ = false;
    std::string exportStatus_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Gtk::Box root_{Gtk::Orientation::VERTICAL, 14};
    Gtk::Box exportRow_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Label exportLabel_;
    Gtk::DropDown styleChooser_;
    std::vector<std::string> styleNames_;
    Gtk::Stack stack_;
    Gtk::StackSwitcher switcher_;
    std::vector<Gtk::Box*> pages_;
    Gtk::Widget* content_ = nullptr;
    bool switching_ = false;
    std::unique_ptr<LibrarySheet> alert_;
    std::shared_ptr<GlyphBrowser> glyphBrowser_;
    sigc::connection lookChanged_;

    // Pieces of the shown page that follow the preview text, size and axes.
    Glib::RefPtr<Gtk::StringList> styleList_;
    FontPreviewWidget* bigPreview_ = nullptr;
    FontPreviewWidget* alphabet_ = nullptr;
    Gtk::Box* coverageSlot_ = nullptr;
    Gtk::Label* legend_ = nullptr;
    std::vector<Gtk::Scale*> sliders_;
    std::vector<Gtk::Label*> sliderValues_;
    std::vector<Axis> axes_;
    bool settingSliders_ = false;
};

}  // namespace glyphmere
