#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/FontPairingSheetModel.hpp"
#include "library/views/LibrarySheet.hpp"

namespace glyphmere {

class Library;
class NestLazyRows;

// The "Pair a font" sheet: partners for a reference face in a target role, ranked by the
// pairing engine in the chosen direction, each card showing the pair in the preview text, its
// score, reasons and scoring details; choosing a card hands its face to onChoose once and
// closes the sheet. Closing any other way (Done, Escape) chooses nothing.
class FontPairingSuggestionsSheet : public LibrarySheet {
public:
    using Choose = std::function<void(const Face&)>;

    FontPairingSuggestionsSheet(Library& library, Face reference, TypeRole intendedRole,
                                FontPairingMode initialMode, std::optional<std::string> preview,
                                Choose onChoose, Gtk::Window* parent);
    ~FontPairingSuggestionsSheet() override;

    FontPairingSheetModel& model() { return model_; }
    void setMode(FontPairingMode mode);
    // Opens or closes the scoring details of the card at a position.
    void setShowingDetails(std::size_t index, bool showing);
    // Chooses the card at a position, as its button does; only the first choice counts.
    void choose(std::size_t index);

    Gtk::Entry& previewField() { return previewField_; }
    Gtk::Button& useRoleSampleButton() { return useSample_; }
    Gtk::Label& countLabel() { return count_; }
    const std::string& resultsShown() const { return shown_; }  // "list", "loading", "empty"

private:
    Gtk::Widget& header();
    Gtk::Widget& controls();
    void updateControls();
    void updateResults();
    Gtk::Widget* card(unsigned index);
    Gtk::Widget& pairingRow(const std::string& label, const Face& face, double size);
    void dismiss();

    Library& library_;
    FontPairingSheetModel model_;
    Choose onChoose_;
    std::vector<bool> showingDetails_;
    std::string shown_;
    Gtk::Box root_{Gtk::Orientation::VERTICAL, 0};
    Gtk::Box results_{Gtk::Orientation::VERTICAL, 0};
    std::vector<Gtk::ToggleButton*> modeButtons_;
    Gtk::Label modeName_;
    Gtk::Label modeDescription_;
    Gtk::Label count_;
    Gtk::Entry previewField_;
    Gtk::Button useSample_{"Use role sample"};
    NestLazyRows* rows_ = nullptr;
    bool updating_ = false;
    bool chosen_ = false;  // onChoose runs once
    bool renderPending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    sigc::connection changed_;
    sigc::connection lookChanged_;
};

}  // namespace glyphmere
