#pragma once
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class Library;

// The watched font folders of the Library: one row per saved folder with its state, and
// the buttons that add, refresh, stop, reveal, resume or choose a folder again. It keeps no
// state of its own and redraws from the Library whenever the Library changes.
class WatchedFoldersView : public Gtk::Box {
public:
    explicit WatchedFoldersView(Library& library);
    ~WatchedFoldersView() override;

    // The paths of the rows shown, in order.
    std::vector<std::string> shownFolders() const { return shown_; }
    // The list of the font files that could not be read: its heading, its count ("2 files") and
    // one line per file, shown while there is any.
    Gtk::Box& unreadableList() { return unreadable_; }
    Gtk::Label& unreadableCount() { return unreadableCount_; }
    const std::vector<std::string>& shownUnreadable() const { return shownUnreadable_; }

private:
    void scheduleUpdate();
    void update();
    void updateUnreadable();
    Gtk::Widget& makeRow(const std::string& path);

    Library& library_;
    Gtk::Button* refresh_ = nullptr;
    Gtk::Box* rows_ = nullptr;
    Gtk::Label* status_ = nullptr;
    Gtk::ScrolledWindow* statusScroller_ = nullptr;
    Gtk::Box unreadable_{Gtk::Orientation::VERTICAL, 6};
    Gtk::Label unreadableCount_;
    Gtk::Box unreadableLines_{Gtk::Orientation::VERTICAL, 2};
    std::vector<std::string> shown_;
    std::vector<std::string> shownUnreadable_;
    bool updatePending_ = false;
    sigc::connection changed_;
};

}  // namespace glyphmere
