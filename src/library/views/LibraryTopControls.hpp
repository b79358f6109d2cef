#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "ui/NestControls.hpp"

namespace glyphmere {

class Library;
class SearchTokenChips;

// The filter row: tag filters, source and variable fonts, then sort and layout, on one line
// while they fit the width and on two lines otherwise. It measures the one-line
// arrangement's natural width and switches on allocation, with hysteresis.
class LibraryFilterRow : public Gtk::Widget {
public:
    LibraryFilterRow(Gtk::Widget& tag, Gtk::Widget& source, Gtk::Widget& variable, Gtk::Widget& sort,
                     Gtk::Widget& layout);
    ~LibraryFilterRow() override;
    bool wide() const { return wide_; }
    // The one-line arrangement's natural width.
    int wideNaturalWidth() const;

protected:
    void measure_vfunc(Gtk::Orientation orientation, int for_size, int& minimum, int& natural,
                       int& minimum_baseline, int& natural_baseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    void arrange(bool wide);
    int narrowMinimumWidth() const;
    std::vector<Gtk::Widget*> first_;
    std::vector<Gtk::Widget*> second_;
    Gtk::Box row1_{Gtk::Orientation::HORIZONTAL, 10};
    Gtk::Box row2_{Gtk::Orientation::HORIZONTAL, 10};
    Gtk::Box spacer1_;
    Gtk::Box spacer2_;
    bool wide_ = true;
    bool switchPending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// What the controls ask of the window that holds them.
struct LibraryControlsActions {
    // A font browser window on a scope ("Shortlist").
    std::function<void(const std::string&)> openBrowser;
};

// The Library's top controls below the header: the notice banner, the search chips, the
// preview row (text, presets, size), the filter row, the characters row with the script chip,
// the coverage filter and the shortlist buttons, and, while they have something to show, the
// overlay reference row and the batch row.
class LibraryTopControls : public Gtk::Box {
public:
    LibraryTopControls(Library& library, LibraryControlsActions actions);
    ~LibraryTopControls() override;

    void update();

    bool showTagFilters() const { return showTagFilters_; }
    void setShowTagFilters(bool show);

    Gtk::Box& noticeBanner() { return notice_; }
    SearchTokenChips& searchChips() { return *chips_; }
    Gtk::Label& noticeLabel() { return noticeText_; }
    Gtk::Button& dismissButton() { return dismiss_; }
    Gtk::Entry& previewField() { return previewField_; }
    Gtk::MenuButton& presetsMenu() { return presets_; }
    Gtk::Scale& sizeSlider() { return size_; }
    Gtk::Label& sizeLabel() { return sizeText_; }
    LibraryFilterRow& filterRow() { return *filterRow_; }
    Gtk::Button& tagFilterButton() { return tagFilter_; }
    Gtk::Popover& tagFilterPopover() { return tagPopover_; }
    NestDropdown<std::string>& sourceDropdown() { return *source_; }
    Gtk::CheckButton& variableCheck() { return variable_; }
    NestDropdown<std::string>& sortDropdown() { return *sort_; }
    Gtk::ToggleButton& listSegment() { return listSegment_; }
    Gtk::ToggleButton& gridSegment() { return gridSegment_; }
    Gtk::Box& charactersRow() { return characters_; }
    Gtk::Button& scriptChip() { return scriptChip_; }
    Gtk::Button& scriptSampleButton() { return scriptSample_; }
    Gtk::CheckButton& coverageCheck() { return coverage_; }
    Gtk::Button& shortlistButton() { return shortlist_; }
    Gtk::Button& shortlistWindowButton() { return shortlistWindow_; }
    Gtk::Button& clearShortlistButton() { return clearShortlist_; }
    Gtk::Box& overlayRow() { return overlay_; }
    Gtk::Label& overlayFamilyLabel() { return overlayFamily_; }
    NestDropdown<std::string>& referenceDropdown() { return *reference_; }
    Gtk::Button& endOverlayButton() { return endOverlay_; }
    Gtk::Box& batchRow() { return batch_; }
    Gtk::Label& scopeLabel() { return scope_; }
    Gtk::Label& stylesAffectedLabel() { return affected_; }
    Gtk::MenuButton& batchMenu() { return batchMenu_; }
    // The batch menu's item titles, in order.
    std::vector<std::string> batchItems() const;
    // Runs a batch item by its index in the menu.
    void runBatchItem(int index);
    Gtk::Button& selectVisibleButton() { return selectVisible_; }
    Gtk::Button& clearSelectionButton() { return clearSelection_; }
    // Runs a preset of the presets menu by its index.
    void choosePreset(int index);

private:
    Gtk::Widget& makePreviewRow();
    // Writes a user preference; a failure is reported through the Library's message.
    void store(const std::function<void()>& write);
    void scheduleUpdate();

    Library& library_;
    LibraryControlsActions actions_;
    bool showTagFilters_ = false;
    bool updating_ = false;
    Glib::RefPtr<Gio::SimpleActionGroup> group_;

    Gtk::Box notice_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Label noticeText_;
    Gtk::Button dismiss_{"Dismiss"};
    SearchTokenChips* chips_ = nullptr;
    Gtk::Box block_{Gtk::Orientation::VERTICAL, 0};

    Gtk::Entry previewField_;
    Gtk::MenuButton presets_;
    Gtk::Scale size_;
    Gtk::Label sizeText_;

    Gtk::Button tagFilter_;
    Gtk::Popover tagPopover_;
    std::unique_ptr<NestDropdown<std::string>> source_;
    Gtk::CheckButton variable_{"Variable fonts"};
    std::unique_ptr<NestDropdown<std::string>> sort_;
    Gtk::Box layout_{Gtk::Orientation::HORIZONTAL, 0};
    Gtk::ToggleButton listSegment_;
    Gtk::ToggleButton gridSegment_;
    LibraryFilterRow* filterRow_ = nullptr;

    Gtk::Box characters_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button scriptChip_;
    Gtk::Label scriptChipLabel_;
    Gtk::Button scriptSample_{"Use script sample"};
    Gtk::CheckButton coverage_{"Contains preview characters"};
    Gtk::Button shortlist_;
    Gtk::Button shortlistWindow_{"Open shortlist window"};
    Gtk::Button clearShortlist_{"Clear shortlist"};

    Gtk::Box overlay_{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Label overlayFamily_;
    std::unique_ptr<NestDropdown<std::string>> reference_;
    Gtk::Button endOverlay_{"End overlay"};

    Gtk::Box batch_{Gtk::Orientation::HORIZONTAL, 10};
    Gtk::Label scope_;
    Gtk::Label affected_;
    Gtk::MenuButton batchMenu_;
    Gtk::Button selectVisible_{"Replace selection with visible"};
    Gtk::Button clearSelection_{"Clear selection"};

    bool updatePending_ = false;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
