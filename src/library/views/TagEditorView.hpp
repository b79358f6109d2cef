#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "ui/NestLazyRows.hpp"

namespace glyphmere {

class Library;

// The "Tags" tool: adds the tags of its field to, or removes them from, every style of the
// families selected in the Library, lists those families with their tags, and exports or
// imports all tags as one tag backup file. The rules are TagEditorRules'.
class TagEditorView : public Gtk::Box {
public:
    TagEditorView(Library& library, std::string input = "", std::string status = "");
    ~TagEditorView() override;

    const std::string& status() const { return status_; }
    void setInput(const std::string& input);

    void apply(bool remove);
    // The save panel, then exportTo.
    void backup();
    void exportTo(const std::filesystem::path& file);
    // The open panel, then importFrom.
    void restore();
    void importFrom(const std::filesystem::path& file);

private:
    void scheduleUpdate();
    void update();

    Library& library_;
    std::string input_;
    std::string status_;

    Gtk::Label scope_;
    Gtk::Entry field_;
    Gtk::Button add_;
    Gtk::Button remove_;
    Gtk::Label statusLabel_;
    NestLazyRows rows_{10};
    std::vector<std::pair<std::string, std::string>> shown_;
    bool updating_ = false;
    bool updatePending_ = false;
    std::vector<sigc::connection> connections_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
