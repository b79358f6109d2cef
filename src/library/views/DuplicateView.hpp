#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtkmm.h>

#include "library/duplicates/DuplicateFinder.hpp"

namespace glyphmere {

class ActivationManager;
class Library;
class LibrarySheet;

// The "Duplicates" tool: scans the Library's font files and watched folders in the
// background, shows the groups of identical files or of files sharing a PostScript name,
// reveals a file in the file manager, moves a verified identical copy to the Trash and
// lists the problems met. Nothing is scanned until the scan button is pressed.
class DuplicateView : public Gtk::Box {
public:
    DuplicateView(Library& library, ActivationManager& manager, std::vector<DuplicateGroup> groups = {},
                  std::vector<std::string> errors = {}, bool busy = false, bool scanned = false,
                  bool exact = true);
    ~DuplicateView() override;

    // Starts a scan on a worker thread; its result replaces groups and errors on the main
    // thread. Ignored while one runs.
    void scan();
    // Moves one path of an exact group to the Trash (the chooser and the alert first);
    // messages join errors.
    void trash(const std::string& path, const DuplicateGroup& group);

    bool busy() const { return busy_; }
    bool scanned() const { return scanned_; }
    bool exact() const { return exact_; }
    void setExact(bool exact);
    const std::vector<DuplicateGroup>& groups() const { return groups_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // The groups on show: those of the chosen kind, in order.
    std::vector<DuplicateGroup> shownGroups() const;
    // The confirmation of a trash on show, if any.
    LibrarySheet* alert() const { return alert_.get(); }

private:
    void update();

    Library& library_;
    ActivationManager& manager_;
    std::vector<DuplicateGroup> groups_;
    std::vector<std::string> errors_;
    bool busy_;
    bool scanned_;
    bool exact_;

    Gtk::Button scanButton_;
    Gtk::ToggleButton identical_{"Identical file contents"};
    Gtk::ToggleButton sameName_{"Same PostScript name"};
    Gtk::Spinner spinner_;
    Gtk::Label count_;
    Gtk::Box list_{Gtk::Orientation::VERTICAL, 15};
    std::unique_ptr<LibrarySheet> alert_;
    bool updating_ = false;
    // Work posted back to the main thread runs only while the view exists.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::jthread worker_;
};

}  // namespace glyphmere
