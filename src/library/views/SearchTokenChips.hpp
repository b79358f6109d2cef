#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class Library;

// The tokens of the Library's search as a row of removable chips; pressing one removes every
// whole occurrence of its token from the search. Shows nothing while the search has no token.
class SearchTokenChips : public Gtk::ScrolledWindow {
public:
    explicit SearchTokenChips(Library& library);
    ~SearchTokenChips() override;

    // The raw token texts of the chips, in order.
    const std::vector<std::string>& chips() const { return chips_; }
    Gtk::Button* chip(const std::string& raw) const;

private:
    void scheduleUpdate();
    void update();

    Library& library_;
    Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 6};
    std::vector<std::string> chips_;
    std::vector<Gtk::Button*> buttons_;
    bool updatePending_ = false;
    sigc::connection changed_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
