#pragma once
#include <functional>
#include <string>

#include <gtkmm.h>

namespace glyphmere {

// Opens a web link in the default browser; a replacement (tests) receives the links instead.
void openGlyphmereLink(const std::string& link);
void setGlyphmereLinkOpener(std::function<void(const std::string&)> opener);

// The About sheet, 610 × 480: the name, the version line, the icon, the privacy and rights
// statements, the feedback links and the ways to the tour and the shortcut reference.
class GlyphmereAbout : public Gtk::Box {
public:
    GlyphmereAbout(std::function<void()> dismiss, std::function<void()> showTour,
                   std::function<void()> showShortcuts);

    const std::string& versionLine() const { return version_; }
    void activateDefault();

private:
    std::function<void()> dismiss_;
    std::function<void()> showTour_;
    std::function<void()> showShortcuts_;
    std::string version_;
};

}  // namespace glyphmere
