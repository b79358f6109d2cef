#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/intelligence/LibraryIntelligence.hpp"

namespace glyphmere {

class Library;

// The rules of the "Rediscover your library" sheet: its three state values (each opening
// starts again from the scope on, system fonts off and seed 1), the list they select, the
// texts of its rows and empty states, its height and its actions. The sheet never records use.
class FontDiscoveryModel {
public:
    static constexpr int limit = 16;
    static constexpr int width = 900;
    static constexpr const char* title = "Rediscover your library";
    static constexpr const char* note =
        "Local fonts you have never explicitly applied come first, followed by the least recently "
        "used. Opening or previewing a font never counts as use.";
    static constexpr const char* typeboardSource = "Discovery suggestion";
    static constexpr int previewSize = 31;

    FontDiscoveryModel(std::vector<Family> eligibleFamilies, std::string preview);

    const std::vector<Family>& eligibleFamilies() const { return eligibleFamilies_; }
    const std::string& preview() const { return preview_; }

    bool currentScope = true;         // "Use current library filters"
    bool includeSystemFonts = false;  // "Include system fonts"
    std::uint64_t seed = 1;

    // "Another mix": the next seed, wrapping past the largest value.
    void anotherMix() { ++seed; }

    // At most 16 families in the rediscovery order, over the eligible families while the
    // scope is on, counting the current Spaces canvases.
    std::vector<FontDiscoveryResult> results(Library& library) const;

    // The count line: "N local families".
    static std::string countText(std::size_t count);
    // The empty list's text, naming its cause: system fonts left out while they would fill
    // the list, else the scope's filters, else a library without eligible fonts.
    std::string emptyText(Library& library) const;
    static constexpr const char* systemFontsText =
        "Only system fonts are here: fonts installed with the system, in its font folders such as "
        "/usr/share/fonts. Turn on \"Include system fonts\" to rediscover them.";

    // "Never explicitly applied", or "Last applied <medium date> (N time[s])". The date is
    // ICU's "yMMMd" in the locale and time zone given, the user's when none.
    static std::string usage(const FontDiscoveryResult& result, const char* locale = nullptr,
                             const char* timeZone = nullptr);
    // "Used in N current canvas[es]", or "Not used in a current canvas".
    static std::string canvasLine(const FontDiscoveryResult& result);

    // The monitor's height minus 100, at most 760; 760 without a monitor.
    static int sheetHeight(std::optional<int> monitorHeight);

    // Closes the sheet, then 0.15 s later on the main context opens the family's inspector.
    static void open(Library& library, const Family& family, const std::function<void()>& dismiss);
    // Closes the sheet, then on the main context seeds a typeboard with the face alone.
    static void newTypeboard(Library& library, const Face& face, const std::function<void()>& dismiss);

private:
    std::vector<Family> eligibleFamilies_;
    std::string preview_;
};

// The medium date of a moment ("yMMMd"), without time, in a locale and time zone (the
// user's when none is given).
std::string mediumDateText(Date date, const char* locale = nullptr, const char* timeZone = nullptr);

}  // namespace glyphmere
