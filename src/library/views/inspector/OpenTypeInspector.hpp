#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Face.hpp"

namespace glyphmere {

class FontPreviewWidget;

// The inspector's "OpenType" tab: the face's GSUB/GPOS feature tags with a value each, a live
// preview, a search, the feature sample and reset, and the font's AAT feature catalogue.
class OpenTypeInspector : public Gtk::Box {
public:
    using Features = std::map<std::string, std::int64_t>;
    struct FeatureBinding {
        std::function<Features()> get;
        std::function<void(const Features&)> set;
    };
    struct TextBinding {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };

    OpenTypeInspector(const Face& face, FeatureBinding features, TextBinding text,
                      std::map<std::uint32_t, double> axes);

    Gtk::SearchEntry& searchField() { return query_; }
    // The tags of the rows shown, and the value dropdown of one.
    std::vector<std::string> listedTags() const;
    Gtk::DropDown* valueChooser(const std::string& tag) const;
    Gtk::Expander& metadataGroup() { return metadata_; }
    // The face has no GSUB/GPOS tags: the message shows instead of rows.
    bool showsNoTagsMessage() const { return noTags_ != nullptr; }
    // Redraws the preview and the rows from the bindings.
    void refresh();

private:
    void rebuildRows();

    Face face_;
    FeatureBinding features_;
    TextBinding text_;
    std::map<std::uint32_t, double> axes_;
    Gtk::SearchEntry query_;
    FontPreviewWidget* preview_ = nullptr;
    Gtk::Box rows_{Gtk::Orientation::VERTICAL, 8};
    Gtk::Label* noTags_ = nullptr;
    Gtk::Expander metadata_;
    std::vector<std::pair<std::string, Gtk::DropDown*>> choosers_;
};

}  // namespace glyphmere
