#pragma once
#include <memory>
#include <string>

#include <gtkmm.h>

#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

// Where the typing was in a bound text editor; kept by whoever rebuilds the editor, so the
// one made after a change takes the keyboard and the cursor back.
struct StudioTextCaret {
    bool focused = false;
    int offset = 0;
};

// A framed multi-line plain-text editor bound to a text: every change of its buffer writes
// the whole text through the binding; the bound text is shown again after a change elsewhere.
class StudioBoundTextView : public Gtk::Frame {
public:
    StudioBoundTextView(StudioBinding<std::string> bound, int height, std::shared_ptr<StudioTextCaret> caret);
    ~StudioBoundTextView() override;

    Gtk::TextView& textView() { return view_; }
    std::string text() const;

private:
    void remember();

    StudioBinding<std::string> text_;
    std::shared_ptr<StudioTextCaret> caret_;
    Gtk::ScrolledWindow scroller_;
    Gtk::TextView view_;
    bool updating_ = false;
    sigc::connection refocus_;
    sigc::connection leaveCheck_;
};

}  // namespace glyphmere
