#pragma once
#include <functional>
#include <vector>

#include <gtkmm.h>

#include "platform/Color.hpp"
#include "spaces/canvas/CanvasInlineEditing.hpp"

namespace glyphmere {

// The plain-text editor that opens over a canvas text: the element's font at the zoom, an
// accent border. Escape cancels, Ctrl+Return commits, losing the focus commits; the first
// of them is run on the next idle turn, later ones are ignored. Its own undo serves the edit.
class CanvasInlineTextView : public Gtk::TextView {
public:
    CanvasInlineTextView(const CanvasInlineEditorSetup& setup, const Color& accent);
    // Disconnects its handlers: the toolkit may still send the widget a focus change while it
    // is taken apart (a window destroyed on quit).
    ~CanvasInlineTextView() override;

    std::function<void()>& commit() { return completion_.commit; }
    std::function<void()>& cancel() { return completion_.cancel; }
    // Asks for the commit on the next idle turn, as losing the focus does.
    void requestCommit() { completion_.schedule(CanvasInlineEditing::Completion::commit); }
    std::string text() const;
    const CanvasRect& frame() const { return frame_; }
    void setFrame(const CanvasRect& frame) { frame_ = frame; }
    // The size of the font the text is shown in, in points.
    double fontSize() const { return fontSize_; }

private:
    void applyFont();

    CanvasInlineCompletion completion_;
    std::vector<sigc::connection> connections_;
    Glib::RefPtr<Gtk::TextTag> font_;
    Glib::RefPtr<Gtk::CssProvider> css_;
    CanvasRect frame_;
    double fontSize_ = 14;
};

}  // namespace glyphmere
