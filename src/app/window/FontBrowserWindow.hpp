#pragma once
#include <gtkmm.h>

#include "app/shell/FontBrowserModel.hpp"

namespace glyphmere {

// The content of a font browser window: scope, search and preview fields over a lazily
// built list of family rows, each previewing its face and dragging its font name.
class FontBrowserWindow : public Gtk::Box {
public:
    FontBrowserWindow(FontBrowserLibrary& library, const std::string& initialScope);
    ~FontBrowserWindow() override;

    FontBrowserModel& model() { return model_; }
    // The families listed now, in order.
    const std::vector<const Family*>& shown() const { return shown_; }
    Gtk::DropDown& scopePicker() { return scopes_; }
    Gtk::Entry& searchField() { return search_; }
    Gtk::Entry& previewField() { return preview_; }
    void refresh();

private:
    void rebuildScopes();
    void setupRow(const Glib::RefPtr<Gtk::ListItem>& item);
    void bindRow(const Glib::RefPtr<Gtk::ListItem>& item);

    FontBrowserModel model_;
    std::vector<const Family*> shown_;
    std::vector<FontBrowserModel::ScopeOption> options_;
    Gtk::DropDown scopes_;
    Gtk::Entry search_;
    Gtk::Entry preview_;
    Gtk::Label caption_;
    Gtk::Label empty_;
    Gtk::ScrolledWindow scroller_;
    Gtk::ListView list_;
    Glib::RefPtr<Gtk::StringList> names_;
    bool updatingScopes_ = false;
    sigc::connection libraryChanged_;
};

}  // namespace glyphmere
