#pragma once
#include <gtkmm.h>

#include "letterform/editing/VuveZirVectorPasteboard.hpp"

namespace glyphmere {

// The contour pasteboard on a GDK clipboard (the display's own unless given), under the
// contours' MIME type alone. Reads answer on the main context once the bytes have arrived,
// stopping at the read limit.
class VuveZirClipboardPasteboard : public VuveZirVectorPasteboard {
public:
    explicit VuveZirClipboardPasteboard(Glib::RefPtr<Gdk::Clipboard> clipboard = {});

    void write(const std::string& bytes) override;
    void read(std::function<void(std::optional<std::string>)> done) override;

private:
    Glib::RefPtr<Gdk::Clipboard> clipboard_;
};

}  // namespace glyphmere
