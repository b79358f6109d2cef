#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/FontDiscoveryModel.hpp"
#include "library/views/LibrarySheet.hpp"

namespace glyphmere {

class Library;
class NestLazyRows;

// The "Rediscover your library" sheet: up to 16 families in the rediscovery order, each with
// its usage, a preview and its use in the current canvases, to inspect, shortlist or start a
// typeboard with; "Another mix" reshuffles ties, the two checkboxes scope the list. The list
// is rebuilt after each of these and whenever the Library publishes a change.
class FontDiscoveryView : public LibrarySheet {
public:
    FontDiscoveryView(Library& library, std::vector<Family> eligibleFamilies, std::string preview,
                      Gtk::Window* parent);
    ~FontDiscoveryView() override;

    FontDiscoveryModel& model() { return model_; }
    const std::vector<FontDiscoveryResult>& results() const { return results_; }
    // Recomputes the list from the model's state.
    void refresh();
    void anotherMix();
    void open(const Family& family);

    Gtk::CheckButton& scopeCheck() { return scope_; }
    Gtk::CheckButton& systemFontsCheck() { return systemFonts_; }
    Gtk::Label& countLabel() { return count_; }
    Gtk::Label& emptyLabel() { return empty_; }

private:
    Gtk::Widget* row(unsigned index);
    void dismiss();

    Library& library_;
    FontDiscoveryModel model_;
    std::vector<FontDiscoveryResult> results_;
    Gtk::Box root_{Gtk::Orientation::VERTICAL, 0};
    Gtk::CheckButton scope_{"Use current library filters"};
    Gtk::CheckButton systemFonts_{"Include system fonts"};
    Gtk::Label count_;
    Gtk::Label empty_;
    NestLazyRows* rows_ = nullptr;
    bool refreshPending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    sigc::connection changed_;
    sigc::connection lookChanged_;
};

}  // namespace glyphmere
