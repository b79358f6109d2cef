#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/design/VuveZirDesignSheetModel.hpp"

namespace glyphmere {

class VuveZirPreviewCanvas;

// The "Font design" sheet: an 800 × 650 window bound to its sheet model. Linked toggle
// buttons choose one of four tabs of a stack inside a scrolling area; the message line,
// the invalid notice and the footer with "Cancel" (Escape) and "Apply" (Return) follow.
// The window hides itself once the model closes.
class VuveZirDesignView : public Gtk::Window {
public:
    // A number control built for a field of the sheet, and how to show its value again.
    struct NumberField {
        Gtk::Widget* widget = nullptr;  // managed
        std::function<void()> refresh;
    };
    struct Environment {
        // Builds the offset, scale and adjustment controls; a plain spin button when empty.
        std::function<NumberField(const VuveZirNumberFieldSpec&)> numberField;
    };

    VuveZirDesignView(VuveZirProject project, std::string character,
                      VuveZirDesignSheetModel::ApplyHandler onApply, Environment environment = {});
    ~VuveZirDesignView() override;

    // Fills the workspace's "design" slot with this sheet.
    static void install(Environment environment);

    VuveZirDesignSheetModel& model() { return model_; }
    // Binds every widget to the model now (normally done once per main-loop turn).
    void refresh();

    // For UI checks.
    Gtk::ToggleButton& tabButton(std::size_t index) { return *tabButtons_[index]; }
    Gtk::Stack& stack() { return stack_; }
    Gtk::Label& titleLabel() { return title_; }
    Gtk::Label& messageLabel() { return message_; }
    Gtk::Label& invalidLabel() { return invalid_; }
    Gtk::Button& applyButton() { return apply_; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::Label& currentDesignLabel() { return currentDesign_; }
    // The active master notes of the Components and Kerning tabs.
    Gtk::Label& componentsMasterLabel() { return componentsMaster_; }
    Gtk::Label& kerningMasterLabel() { return kerningMaster_; }
    Gtk::Entry& newMasterNameEntry() { return newMasterName_; }
    Gtk::Entry& newMasterWeightEntry() { return newMasterWeight_; }
    Gtk::Button& duplicateButton() { return duplicate_; }
    struct MasterRowWidgets {
        std::string id;
        Gtk::Entry* name = nullptr;
        Gtk::Entry* weight = nullptr;
        Gtk::Label* drawn = nullptr;
        Gtk::Button* button = nullptr;
    };
    const std::vector<MasterRowWidgets>& masterRows() const { return masterRows_; }
    Gtk::DropDown& sourcePicker() { return sourcePicker_; }
    Gtk::Button& insertButton() { return insert_; }
    struct CardWidgets {
        std::string id;
        Gtk::Label* title = nullptr;
        Gtk::Button* openSource = nullptr;
        Gtk::Button* decompose = nullptr;
        Gtk::Button* remove = nullptr;
        std::array<NumberField, 3> fields;
    };
    const std::vector<CardWidgets>& cards() const { return cards_; }
    Gtk::DropDown& firstPicker() { return firstPicker_; }
    Gtk::DropDown& secondPicker() { return secondPicker_; }
    Gtk::Button& setPairButton() { return setPair_; }
    const NumberField& kerningField() const { return kern_; }
    Gtk::Entry& groupNameEntry() { return groupName_; }
    Gtk::Entry& groupMembersEntry() { return groupMembers_; }
    Gtk::Button& addGroupButton() { return addGroup_; }
    Gtk::Box& pairRows() { return pairRows_; }
    Gtk::Box& groupRows() { return groupRows_; }
    Gtk::Entry& newCharactersEntry() { return newCharacters_; }
    Gtk::Button& addCharactersButton() { return addCharacters_; }
    Gtk::Label& characterCountLabel() { return characterCount_; }
    VuveZirPreviewCanvas& preview(std::size_t tab) { return *previews_[tab]; }

private:
    void build();
    Gtk::Box* buildMasters();
    Gtk::Box* buildComponents();
    Gtk::Box* buildKerning();
    Gtk::Box* buildGlyphSet();
    void scheduleRefresh();
    void refreshMasters();
    void refreshComponents();
    void refreshKerning();
    void refreshPreviews();
    NumberField numberField(const VuveZirNumberFieldSpec& spec);
    void commitWeight(Gtk::Entry& entry, const std::function<void(double)>& write,
                      const std::function<double()>& read);

    VuveZirDesignSheetModel model_;
    Environment environment_;
    Glib::RefPtr<Gtk::CssProvider> style_;
    std::vector<sigc::connection> connections_;
    sigc::connection refreshIdle_;
    bool syncing_ = false;

    Gtk::Box root_{Gtk::Orientation::VERTICAL, 14};
    Gtk::Label title_;
    Gtk::Label editing_;
    std::array<Gtk::ToggleButton*, 4> tabButtons_{};
    Gtk::ScrolledWindow scroller_;
    Gtk::Stack stack_;
    Gtk::Label message_;
    Gtk::Label invalid_;
    Gtk::Button cancel_{"Cancel"};
    Gtk::Button apply_{"Apply"};
    std::array<VuveZirPreviewCanvas*, 3> previews_{};  // masters, components, kerning
    std::array<std::string, 3> previewTexts_;
    std::uint64_t previewRevision_ = ~std::uint64_t{0};

    // Masters.
    Gtk::Label currentDesign_;
    Gtk::Box masterList_{Gtk::Orientation::VERTICAL, 8};
    std::vector<MasterRowWidgets> masterRows_;
    std::vector<std::string> masterSignature_;
    Gtk::Entry newMasterName_;
    Gtk::Entry newMasterWeight_;
    Gtk::Button duplicate_{"Duplicate current as master"};

    // Components.
    Gtk::DropDown sourcePicker_;
    std::vector<std::string> sourceChoices_;
    bool sourceChoicesBuilt_ = false;
    Gtk::Button insert_{"Insert component"};
    Gtk::Box cardList_{Gtk::Orientation::VERTICAL, 12};
    std::vector<CardWidgets> cards_;
    std::vector<std::string> cardSignature_;
    Gtk::Label componentIntro_;
    Gtk::Label componentsMaster_;

    // Kerning.
    Gtk::DropDown firstPicker_;
    Gtk::DropDown secondPicker_;
    std::vector<VuveZirDesignSheetModel::EndpointChoice> firstChoices_;
    std::vector<VuveZirDesignSheetModel::EndpointChoice> secondChoices_;
    bool endpointChoicesBuilt_ = false;
    NumberField kern_;
    Gtk::Button setPair_{"Set pair"};
    Gtk::Box pairRows_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Entry groupName_;
    Gtk::DropDown groupSide_;
    Gtk::Entry groupMembers_;
    Gtk::Button addGroup_{"Add group"};
    Gtk::Box groupRows_{Gtk::Orientation::VERTICAL, 6};
    std::optional<std::vector<VuveZirKerningPair>> shownPairs_;
    std::optional<std::vector<VuveZirKerningGroup>> shownGroups_;
    bool kerningRowsBuilt_ = false;
    Gtk::Label kerningMaster_;

    // Glyph set.
    Gtk::Entry newCharacters_;
    Gtk::Button addCharacters_{"Add to glyph set"};
    Gtk::Label characterCount_;
};

}  // namespace glyphmere
