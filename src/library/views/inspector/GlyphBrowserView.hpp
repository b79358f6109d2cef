#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/inspector/GlyphBrowser.hpp"
#include "library/inspector/GlyphNativeView.hpp"

namespace glyphmere {

// One glyph drawn in its box; repaints only when GlyphNativeView::update says so.
class GlyphPreview : public Gtk::DrawingArea {
public:
    GlyphPreview();
    bool update(std::shared_ptr<const Font> font, std::uint16_t glyph, bool metrics, bool outlines);
    const GlyphNativeView& view() const { return view_; }

private:
    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    GlyphNativeView view_;
};

// The inspector's "Glyphs" tab over a GlyphBrowser: search field, group dropdown and count,
// the lazy grid of glyph cells, and the detail pane of the selected glyph. The view shares the
// browser: GTK may finalize a removed view after its sheet let go of the browser.
class GlyphBrowserView : public Gtk::Box {
public:
    explicit GlyphBrowserView(std::shared_ptr<GlyphBrowser> browser);
    ~GlyphBrowserView() override;

    GlyphBrowser& browser() { return browser_; }
    Gtk::Entry& searchField() { return search_; }
    Gtk::GridView& grid() { return *grid_; }
    Gtk::ScrolledWindow& gridScroller() { return scroller_; }
    Gtk::Button& copyButton() { return copy_; }
    Gtk::Button& exportButton() { return export_; }
    const Gtk::Label& countLabel() const { return count_; }
    const Gtk::Label& titleLabel() const { return title_; }
    const Gtk::Label& statusLabel() const { return status_; }
    bool showsProgress() const;
    // Glyph cells made so far (the grid recycles them).
    static int liveCells();

private:
    void refresh();
    void exportEntry(const GlyphEntry& entry);

    std::shared_ptr<GlyphBrowser> owned_;
    GlyphBrowser& browser_;
    sigc::connection changed_;
    // The entries the grid was told of: its model answers from these alone.
    std::vector<std::uint32_t> shown_;
    bool shownLoading_ = true;
    std::string shownQueryGroup_;

    Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Entry search_;
    Gtk::Label count_;
    Gtk::Box progress_{Gtk::Orientation::VERTICAL, 8};
    Gtk::Spinner spinner_;
    Gtk::Box body_{Gtk::Orientation::HORIZONTAL, 20};
    Gtk::Box gridColumn_{Gtk::Orientation::VERTICAL, 0};
    Gtk::ScrolledWindow scroller_;
    Gtk::GridView* grid_ = nullptr;
    Gtk::Label empty_;
    Gtk::Box detail_{Gtk::Orientation::VERTICAL, 12};
    Gtk::Box currentBox_{Gtk::Orientation::VERTICAL, 12};
    GlyphPreview large_;
    Gtk::Label title_, code_, metricsCaption_, dragCaption_, none_, status_;
    Gtk::CheckButton metrics_{"Metrics"}, outlines_{"Outline"};
    Gtk::Button copy_{"Copy character"}, export_{"Export SVG\u2026"};
    GObject* model_ = nullptr;  // the grid's list model over the filtered entries
    bool updating_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glyphmere
