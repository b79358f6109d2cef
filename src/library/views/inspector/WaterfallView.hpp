#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class FontPreviewWidget;

// The inspector's "Waterfall" tab: the text in the face at nine sizes, each labelled and
// followed by a divider.
class WaterfallView : public Gtk::ScrolledWindow {
public:
    WaterfallView(const std::string& faceName, const std::string& text,
                  const std::map<std::uint32_t, double>& axes, const std::map<std::string, int>& features);
    const std::vector<FontPreviewWidget*>& previews() const { return previews_; }

private:
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 20};
    std::vector<FontPreviewWidget*> previews_;
};

}  // namespace glyphmere
