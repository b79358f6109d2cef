#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Face.hpp"
#include "library/inspector/BodyColumns.hpp"

namespace glyphmere {

class FontPreviewWidget;

// The body of the page: the columns of BodyColumns side by side, each a fixed-height panel
// of paper holding selectable, non-editable labels of its slice of the text.
class BodyColumnsView : public Gtk::Box {
public:
    BodyColumnsView();
    // Rebuilds every column from scratch. No ink or paper: the theme's text colours.
    void update(const BodyColumns& body, const std::optional<Color>& ink, const std::optional<Color>& paper);
    const std::vector<BodyColumns::Column>& columns() const { return columns_; }
    // The labels of each column, in order.
    std::vector<std::vector<Gtk::Label*>> labels() const;

private:
    std::vector<BodyColumns::Column> columns_;
    std::vector<Gtk::Box*> panels_;
};

// The inspector's "Body layout" tab: a headline and a body text set in the face on a page
// of fixed height, with sizes, width, columns, alignment, leading and tracking as view
// state (nothing is stored).
class LayoutWorkspace : public Gtk::ScrolledWindow {
public:
    static std::string defaultCopy();  // the sample paragraph five times

    LayoutWorkspace(const Face& face, std::map<std::uint32_t, double> axes,
                    std::map<std::string, int> features);

    // The settings, as the controls set them.
    std::string headline = "Headline";
    std::string copy;
    double bodySize = 18;
    double headingSize = 44;
    double width = 740;
    double lineHeight = 1.3;
    double tracking = 0;
    int columns = 2;
    std::string alignment = "Left";
    bool editCopy = false;

    // Applies the settings above to the page.
    void refresh();
    BodyColumnsView& body() { return body_; }
    Gtk::Button& editButton() { return edit_; }
    // The body's layout as last shown.
    BodyColumns bodyLayout() const;
    Gtk::TextView& editor() { return editor_; }

private:
    // Sets the whole editor text in the body font at the body size.
    void applyEditorFont();

    Gtk::Box& stepper(const std::string& title, double& value, double minimum, double maximum, int width);

    Face face_;
    std::map<std::uint32_t, double> axes_;
    std::map<std::string, int> features_;
    Gtk::Box column_{Gtk::Orientation::VERTICAL, 14};
    Gtk::Entry headlineField_;
    Gtk::Button edit_;
    Gtk::Frame editorFrame_;
    Gtk::TextView editor_;
    Glib::RefPtr<Gtk::TextTag> editorFont_;
    Gtk::Label widthValue_, leadingValue_, trackingValue_;
    std::vector<std::pair<Gtk::Label*, std::function<std::string()>>> stepperLabels_;
    Gtk::ScrolledWindow pageScroller_;
    Gtk::Box page_{Gtk::Orientation::VERTICAL, 18};
    FontPreviewWidget* headlinePreview_ = nullptr;
    BodyColumnsView body_;
    Glib::RefPtr<Gtk::CssProvider> pagePaper_;
};

}  // namespace glyphmere
