#pragma once
#include <functional>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "spaces/canvas/CanvasPlan.hpp"

namespace glyphmere {

// The canvas of the board editor as far as the shell reaches it: the text elements of a
// laid-out canvas, one row each, and the drop target for fonts, files and plain text.
// A dropped font is handed on with the text element under the pointer.
class CanvasNativeView : public Gtk::Box {
public:
    // Answers whether the font was applied to the element.
    using FontDrop = std::function<bool(const std::string& postScriptName, const CanvasElement& element)>;

    explicit CanvasNativeView(FontDrop onFont);

    void setPlan(CanvasPlan plan);
    const CanvasPlan& plan() const { return plan_; }
    // The text elements shown, in drawing order, as indexes into the plan's elements.
    const std::vector<std::size_t>& textElements() const { return textElements_; }
    Gtk::Widget* row(std::size_t index) const;
    Glib::RefPtr<Gtk::DropTarget> dropTarget() const { return target_; }

    // The text element under a point of this view, if any.
    std::optional<std::size_t> elementAt(double x, double y);
    static std::string targetName(const CanvasElement& element);

private:
    bool drop(const Glib::ValueBase& value, double x, double y);
    void traceEntered();

    FontDrop onFont_;
    CanvasPlan plan_;
    std::vector<std::size_t> textElements_;
    std::vector<Gtk::Widget*> rows_;
    Gtk::Label empty_;
    Gtk::Box list_;
    Gtk::ScrolledWindow scroller_;
    Glib::RefPtr<Gtk::DropTarget> target_;
    bool tracePending_ = false;
};

}  // namespace glyphmere
