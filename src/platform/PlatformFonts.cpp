#include "platform/PlatformFonts.hpp"

#include <algorithm>

namespace glyphmere::PlatformFonts {

const std::vector<std::pair<std::string_view, std::string_view>>& table() {
    // Nimbus Sans, Nimbus Roman, Nimbus Mono PS, C059, P052, URW Gothic and Z003 come
    // from fonts-urw-base35; DejaVu Sans Mono is the design Menlo was drawn from. The
    // informal, script and display names map to a free face of the same kind: Comic Neue,
    // Humor Sans, Breip, Femke Klaver, Tomson Talks, Dancing Script and Kristi for the
    // handwritten and brush faces, the ADF, Libertine, Cabin, League Spartan, Roboto Slab,
    // Old Standard, GFS Didot and Courier Prime families for the classic ones.
    static const std::vector<std::pair<std::string_view, std::string_view>> entries = [] {
        std::vector<std::pair<std::string_view, std::string_view>> list = {
            {"AppleColorEmoji", "NotoColorEmoji"},
            {"Avenir-Book", "URWGothic-Book"},
            {"Avenir-Medium", "URWGothic-Demi"},
            {"AvenirNext-Bold", "URWGothic-Demi"},
            {"AvenirNext-Medium", "URWGothic-Demi"},
            {"AvenirNext-Regular", "URWGothic-Book"},
            {"Courier", "NimbusMonoPS-Regular"},
            {"Courier-Bold", "NimbusMonoPS-Bold"},
            {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
            {"Courier-Oblique", "NimbusMonoPS-Italic"},
            {"Georgia", "C059-Roman"},
            {"Georgia-Bold", "C059-Bold"},
            {"Georgia-BoldItalic", "C059-BdIta"},
            {"Georgia-Italic", "C059-Italic"},
            {"Helvetica", "NimbusSans-Regular"},
            {"Helvetica-Bold", "NimbusSans-Bold"},
            {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
            {"Helvetica-Oblique", "NimbusSans-Italic"},
            {"HelveticaNeue", "NimbusSans-Regular"},
            {"HelveticaNeue-Bold", "NimbusSans-Bold"},
            {"Menlo-Bold", "DejaVuSansMono-Bold"},
            {"Menlo-Regular", "DejaVuSansMono"},
            {"Palatino-Roman", "P052-Roman"},
            {"Times-Bold", "NimbusRoman-Bold"},
            {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
            {"Times-Italic", "NimbusRoman-Italic"},
            {"Times-Roman", "NimbusRoman-Regular"},
            {"Zapfino", "Z003-MediumItalic"},
            {"AmericanTypewriter", "Courier-Prime"},
            {"Baskerville", "BaskervaldADFStd"},
            {"BodoniSvtyTwoITCTT-Book", "OldStandardTT-Regular"},
            {"BradleyHandITCTT-Bold", "TomsonTalks"},
            {"BrushScriptMT", "Kristi"},
            {"ChalkboardSE-Regular", "HumorSans"},
            {"Chalkduster", "ComicNeue-Bold"},
            {"Cochin", "RomandeADFStd-Regular"},
            {"ComicSansMS", "ComicNeue-Regular"},
            {"Copperplate", "LinLibertineDisplayO"},
            {"Didot", "GFSDidot-Regular"},
            {"Futura-Medium", "LeagueSpartan-Medium"},
            {"GillSans", "GilliusADF-Regular"},
            {"MarkerFelt-Wide", "femkeklaver"},
            {"Noteworthy-Light", "breipfont"},
            {"Optima-Regular", "LinBiolinumO"},
            {"Rockwell-Regular", "RobotoSlab-Regular"},
            {"SnellRoundhand", "DancingScript"},
            {"TrebuchetMS", "Cabin-Regular"},
            {"Verdana", "VeranaSans-Regular"},
        };
        std::sort(list.begin(), list.end());
        return list;
    }();
    return entries;
}

std::optional<std::string> standIn(std::string_view platformName) {
    const auto& entries = table();
    auto it = std::lower_bound(entries.begin(), entries.end(), platformName,
                               [](const auto& entry, std::string_view name) { return entry.first < name; });
    if (it == entries.end() || it->first != platformName) return std::nullopt;
    return std::string(it->second);
}

}  // namespace glyphmere::PlatformFonts
