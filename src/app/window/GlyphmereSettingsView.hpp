/*
 * Declares the box that GlyphmereSettingsWindow creates on its first show and then keeps as the
 * window's child. The services and the page selection are held by reference, so both must outlive
 * the view. Fixed controls such as the text field and slider are members, while rows, cards and
 * marks are raw pointers in lists that do not own the widgets.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "app/shell/GlyphmereSettingsRules.hpp"
#include "app/window/GlyphmereSettingsPage.hpp"

namespace glyphmere {

class AppServices;

// The settings window's content: the sidebar of seven pages beside the selected page under
// its heading. Every control writes its stored preference at once; the pages follow changes
// made elsewhere (the Library window binds the same keys).
class GlyphmereSettingsView : public Gtk::Box {
public:
    GlyphmereSettingsView(AppServices& services, GlyphmereSettingsSelection& selection);
    ~GlyphmereSettingsView() override;

    // The content of the page shown (under the heading).
    Gtk::Widget* pageContent() const;
    Gtk::Label& heading() { return heading_; }
    Gtk::Button* sidebarRow(GlyphmereSettingsPage page) const;
    Gtk::Scale& previewSizeSlider() { return sizeSlider_; }
    Gtk::Label& previewSizeLabel() { return sizeLabel_; }
    Gtk::Entry& previewTextField() { return previewField_; }

private:
    void showPage();
    void preferenceChanged(const std::string& key);
    void refreshAppearance();
    void refreshIcons();
    void refreshLibraryPane();
    bool dark() const;
    Gtk::Widget& appearancePane();
    Gtk::Widget& iconPane();
    Gtk::Widget& libraryPane();
    Gtk::Widget& privacyPane();
    Gtk::Widget& aboutPane();
    Gtk::Widget& picker(const std::string& label, std::string_view key, std::string_view fallback,
                        const std::vector<GlyphmereSettingsRules::Option>& options);
    void store(std::string_view key, const std::string& value);

    AppServices& services_;
    // The same object the window's holder changes before it makes the view, so a page requested
    // with the first show is already selected when the constructor runs.
    GlyphmereSettingsSelection& selection_;
    Gtk::Box sidebar_{Gtk::Orientation::VERTICAL, 18};
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
    Gtk::Label heading_;
    Gtk::Stack pages_;
    std::map<GlyphmereSettingsPage, Gtk::Button*> rows_;
    std::map<GlyphmereSettingsPage, Gtk::Image*> rowChecks_;
    // Ties one stored key to its toggle buttons. The key and fallback are owned strings, although
    // picker() takes views, so an entry does not depend on the caller's text staying alive.
    struct Picker {
        std::string key;
        std::string fallback;
        std::vector<std::pair<std::string, Gtk::ToggleButton*>> buttons;
    };
    std::vector<Picker> pickers_;
    std::vector<std::pair<GlyphmerePalette, Gtk::Button*>> paletteRows_;
    std::vector<std::pair<GlyphmerePalette, Gtk::Image*>> paletteMarks_;
    std::vector<std::pair<GlyphmerePalette, Gtk::Button*>> iconCards_;
    std::vector<std::pair<GlyphmerePalette, Gtk::Picture*>> iconImages_;
    std::vector<std::pair<GlyphmerePalette, Gtk::Image*>> iconMarks_;
    Gtk::Picture* aboutIcon_ = nullptr;
    Gtk::Entry previewField_;
    Gtk::Scale sizeSlider_;
    Gtk::Label sizeLabel_;
    Gtk::CheckButton grid_;
    bool refreshing_ = false;
    // A sigc::connection does not disconnect when it is destroyed, so slots recorded here stay
    // connected until disconnect() is called on them.
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
