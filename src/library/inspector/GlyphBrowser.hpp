#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <sigc++/signal.h>

#include "library/inspector/GlyphCatalog.hpp"
#include "platform/LocalizedCompare.hpp"

namespace glyphmere {

class Font;

// The Glyphs tab of the family inspector without its widgets: the face's catalogue read
// on a worker (restarted, the previous run cancelled and dropped, when the face changes),
// the search and group filter over it, the selection and the copy, export and drag
// payloads. Main thread only; `changed` announces every change of what the tab shows.
class GlyphBrowser {
public:
    static const std::vector<std::string>& groups();  // "All glyphs" first

    GlyphBrowser(std::string faceName, std::map<std::uint32_t, double> axes);
    ~GlyphBrowser();
    GlyphBrowser(const GlyphBrowser&) = delete;
    GlyphBrowser& operator=(const GlyphBrowser&) = delete;

    // A new face restarts the loading (selection cleared; query and group kept).
    void setFace(std::string faceName, std::map<std::uint32_t, double> axes);
    const std::string& faceName() const { return faceName_; }
    // The drawings' font: the face at 100 points with the axes, no features.
    const std::shared_ptr<const Font>& font() const { return font_; }

    bool loading() const { return loading_; }
    const std::vector<GlyphEntry>& entries() const { return entries_; }
    // Indices into entries() of the entries that pass the group and the search.
    const std::vector<std::uint32_t>& filtered() const { return filtered_; }
    const std::string& query() const { return query_; }
    void setQuery(std::string query);
    const std::string& group() const { return group_; }
    void setGroup(std::string group);
    std::optional<std::uint16_t> selected() const { return selected_; }
    void select(std::optional<std::uint16_t> glyph);
    // The selected entry, whether or not the search shows it.
    const GlyphEntry* current() const;
    bool metrics() const { return metrics_; }
    void setMetrics(bool on);
    bool outlines() const { return outlines_; }
    void setOutlines(bool on);
    const std::string& status() const { return status_; }

    // The SVG of a glyph in font(); nothing without an outline.
    std::optional<std::string> svg(std::uint16_t glyph) const;
    bool canExport(const GlyphEntry& entry) const { return svg(entry.glyph).has_value(); }
    // The face's PostScript name made one path component, "-", the glyph number, ".svg".
    std::string proposedExportName(const GlyphEntry& entry) const;
    // Writes the entry's SVG atomically; the status tells the outcome.
    void exportSvg(const GlyphEntry& entry, const std::filesystem::path& path);
    // Answers the character to copy (nothing for an unmapped entry) and says so in status.
    std::optional<std::string> copyCharacter();

    struct DragPayload {
        std::optional<std::string> svg;   // "image/svg+xml"
        std::string suggestedName;        // "glyph-36.svg" with the SVG
        std::optional<std::string> text;  // the character of a mapped glyph
    };
    DragPayload dragPayload(const GlyphEntry& entry) const;

    // The filter rule over prepared search texts (for the benchmark and the tests).
    using SearchText = CaseInsensitiveContainment::Haystack;
    static std::vector<SearchText> searchTexts(const std::vector<GlyphEntry>& entries);
    static std::vector<std::uint32_t> filter(const std::vector<GlyphEntry>& entries,
                                             const std::vector<SearchText>& searchTexts,
                                             const std::string& group, const std::string& query);

    sigc::signal<void()> changed;

private:
    void load();
    void refilter();

    std::string faceName_;
    std::map<std::uint32_t, double> axes_;
    std::shared_ptr<const Font> font_;
    std::vector<GlyphEntry> entries_;
    std::vector<SearchText> searchTexts_;
    std::vector<std::uint32_t> filtered_;
    std::string query_;
    std::string group_ = "All glyphs";
    std::optional<std::uint16_t> selected_;
    bool metrics_ = false;
    bool outlines_ = false;
    bool loading_ = true;
    std::string status_;
    std::uint64_t run_ = 0;
    std::jthread worker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A file name made one path component: "/", NUL and control characters become "-" and
// leading dots are dropped.
std::string singlePathComponent(std::string_view name);

}  // namespace glyphmere
