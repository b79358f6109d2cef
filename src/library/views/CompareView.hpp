#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/browse/ShortlistComparison.hpp"
#include "library/views/LibrarySheet.hpp"

namespace glyphmere {

class CoverageView;
struct Family;
class Library;

// The shortlist comparison sheet: every shortlisted family as a card with a tick box, a style
// dropdown, a remove button, the preview text in the face picked for it (by name, without
// stored axes or features, in the default colours), its coverage badge and a font drag.
// "Create typeboard" starts a typeboard from the ticked families' faces once the sheet has
// closed; "Open in window" opens the shortlist in a font browser window. Its preview text,
// size, styles and ticks are its own and end with it; it follows the Library's shortlist.
class CompareView : public LibrarySheet {
public:
    CompareView(Library& library, std::string preview, double size, Gtk::Window* parent,
                ShortlistComparison::Styles styles = {}, std::set<std::string> selected = {});
    ~CompareView() override;

    // A font browser window on a scope, installed by the view that presents the sheet.
    std::function<void(const std::string&)> openBrowser;

    std::vector<std::string> selectedFonts() const;
    const std::set<std::string>& selected() const { return selected_; }
    const ShortlistComparison::Styles& styles() const { return styles_; }

    // What the checks look at and drive. Cards are listed in shortlist order.
    struct Card {
        std::string family;
        Gtk::CheckButton* tick = nullptr;
        Gtk::DropDown* style = nullptr;
        Gtk::Button* remove = nullptr;
        Gtk::Label* preview = nullptr;
        CoverageView* coverage = nullptr;
        std::string face;  // the resolved face's PostScript name, which the drag carries
    };
    const std::vector<Card>& cards() const { return cards_; }
    Gtk::Label& countLabel() { return count_; }
    Gtk::Label& emptyLabel() { return empty_; }
    Gtk::Button& createButton() { return create_; }
    Gtk::Button& openInWindowButton() { return openInWindow_; }
    Gtk::Button& doneButton() { return done_; }
    Gtk::Entry& previewField() { return previewField_; }
    Gtk::Scale& sizeSlider() { return size_; }
    Gtk::Label& sizeLabel() { return sizeText_; }
    // Picks a face for a family, as its dropdown does.
    void pickStyle(const std::string& family, const std::string& postScriptName);
    // Rebuilds the cards now instead of at the next idle turn.
    void rebuild();

private:
    Gtk::Widget& makeCard(const Family& family);
    void updateCounts();
    void scheduleRebuild();
    void dismiss();

    Library& library_;
    std::string preview_;
    double sizeValue_;
    ShortlistComparison::Styles styles_;
    std::set<std::string> selected_;
    bool filled_ = false;
    bool rebuildPending_ = false;

    Gtk::Box root_{Gtk::Orientation::VERTICAL, 16};
    Gtk::Label count_;
    Gtk::Button openInWindow_{"Open in window"};
    Gtk::Button create_{"Create typeboard"};
    Gtk::Button done_{"Done"};
    Gtk::Entry previewField_;
    Gtk::Scale size_;
    Gtk::Label sizeText_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
    Gtk::Label empty_;
    std::vector<Card> cards_;
    sigc::connection changed_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
