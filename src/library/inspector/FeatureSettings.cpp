/*
 * Supplies the values and names for choosing OpenType features, edits a map of chosen values, and
 * describes the features a font file contains. A value of -1 stands for the default and is
 * expressed by the absence of a map entry, which ties the choices to the reading and writing of
 * settings. Names come from the font's own name table where it has them, else from the table of
 * registered tags. The description lists the GSUB and GPOS features first, then the AAT feature
 * types with their selectors.
 */
#include "library/inspector/FeatureSettings.hpp"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include "platform/Font.hpp"
#include "platform/FontFile.hpp"
#include "platform/FontTableSource.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere::FeatureSettings {

// Built once on first use and never changed, so the reference stays valid for the rest of the run.
const std::vector<std::pair<std::string, int>>& choices() {
    static const std::vector<std::pair<std::string, int>> list = [] {
        // The order matters: the short list for plain features is cut from the first three
        // entries.
        std::vector<std::pair<std::string, int>> values = {{"Default", -1}, {"Off", 0}, {"On", 1}};
        // For a feature with several alternates the value picks one by number. The first is
        // already reached by On, so the numbering starts at 2.
        for (int n = 2; n <= 9; ++n) values.emplace_back("Alternate " + std::to_string(n), n);
        return values;
    }();
    return list;
}

// Features that can hold several alternates get the full list, the rest only Default, Off and On.
// For example, salt and cv05 get eleven choices, liga gets three.
const std::vector<std::pair<std::string, int>>& choices(std::string_view tag) {
    static const std::vector<std::pair<std::string, int>> onOff(choices().begin(), choices().begin() + 3);
    // The transparent comparison lets a string_view be looked up without making a string of it.
    static const std::set<std::string, std::less<>> alternates{"aalt", "salt", "swsh", "cswh",
                                                               "nalt", "ornm", "jalt"};
    // The length test comes first so that the third and fourth characters exist: cv01 passes, cv1
    // does not. The casts are needed because isdigit is undefined for negative values.
    const bool variant = tag.size() == 4 && tag.starts_with("cv") &&
                         std::isdigit(static_cast<unsigned char>(tag[2])) &&
                         std::isdigit(static_cast<unsigned char>(tag[3]));
    return alternates.count(tag) || variant ? choices() : onOff;
}

std::string label(std::string_view tag) {
    std::string shown = OpenType::label(tag);
    // The generic text acts as the sign that no specific name was found, so it has to match that
    // text exactly. The registered table then gets its turn.
    return shown == "Font-defined feature" ? registeredName(tag) : shown;
}

std::vector<std::string> listed(const std::vector<std::string>& tags, const std::string& query) {
    // An empty query keeps the whole list. Otherwise a tag stays, in its given order, if the query
    // occurs in the tag or in its label, ignoring case: SS0 finds ss01 by its tag.
    if (query.empty()) return tags;
    const std::string needle = lowerCased(query);
    std::vector<std::string> result;
    for (const std::string& tag : tags) {
        if (lowerCased(tag).find(needle) != std::string::npos ||
            lowerCased(label(tag)).find(needle) != std::string::npos)
            result.push_back(tag);
    }
    return result;
}

// A stored 0 means Off and differs from no entry, which is answered as -1.
int value(const Settings& settings, const std::string& tag) {
    auto found = settings.find(tag);
    return found == settings.end() ? -1 : static_cast<int>(found->second);
}

// Works on its own copy, so the caller's map is unchanged and the returned one has to be kept.
// Choosing Default removes the entry, so no -1 is ever written to the map here.
Settings withValue(Settings settings, const std::string& tag, int value) {
    if (value < 0)
        settings.erase(tag);
    else
        settings[tag] = value;
    return settings;
}

namespace {

std::string nameText(hb_face_t* face, hb_ot_name_id_t id) {
    if (id == HB_OT_NAME_ID_INVALID) return {};
    // The first call passes no buffer and only asks for the length in bytes, without the
    // terminator. HarfBuzz takes the invalid language as English.
    unsigned length = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
    if (length == 0) return {};
    std::string text(length + 1, '\0');
    // Goes in as the buffer's capacity, including the terminating zero, and comes back as the
    // number of bytes written without it. The resize then cuts the terminator off.
    unsigned size = length + 1;
    hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, text.data());
    text.resize(size);
    return text;
}

// A feature's own name in the name table (the UI name of a stylistic set or character variant).
std::string featureName(hb_face_t* face, hb_tag_t table, unsigned index) {
    hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
    // Fails for a feature without name parameters, which leaves the choice of name to the caller.
    // The null arguments skip the other name ids.
    if (!hb_ot_layout_feature_get_name_ids(face, table, index, &label, nullptr, nullptr, nullptr, nullptr))
        return {};
    return nameText(face, label);
}

// One line per feature tag of the GSUB and GPOS tables, sorted: the tag, ": " and its name.
std::string layoutFeatures(hb_face_t* face) {
    // A feature can occur once per script and language and in both tables; keying by tag merges
    // these and sorts the lines.
    std::map<std::string, std::string> named;
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        // Asked without a buffer, HarfBuzz returns the total, which sizes the array for the second
        // call.
        const unsigned count = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
        std::vector<hb_tag_t> tags(count);
        // Goes in as the array's capacity and comes back as the number of tags filled in, so the
        // loop runs to this and not to the count.
        unsigned read = count;
        hb_ot_layout_table_get_feature_tags(face, table, 0, &read, tags.data());
        for (unsigned i = 0; i < read; ++i) {
            char text[4];
            hb_tag_to_string(tags[i], text);
            // The tag is written as four bytes with no terminator, so the length has to be given.
            const std::string tag(text, 4);
            // Some font editors write a required feature under the pseudo-tag " RQD".
            if (tag.find(' ') != std::string::npos) continue;
            // The tags were fetched from offset 0, so i is also the feature's index in this table.
            std::string name = featureName(face, table, i);
            // Looking up the tag creates its entry even if the name is empty, so an unnamed
            // feature is still listed. Among several occurrences the first name that isn't empty
            // wins, GSUB before GPOS.
            auto& entry = named[tag];
            if (entry.empty()) entry = name;
        }
    }
    std::string text;
    for (const auto& [tag, own] : named) {
        if (!text.empty()) text += "\n";
        // A font's own name replaces the registered one: ss01 without a name reads "ss01:
        // Stylistic Set 1".
        text += tag + ": " + (own.empty() ? registeredName(tag) : own);
    }
    return text;
}

}  // namespace

std::string registeredName(std::string_view tag) {
    // The map sorts itself, so entries may be added anywhere. For a repeated tag the first entry
    // would hold.
    static const std::map<std::string, std::string, std::less<>> registered = {
        {"aalt", "Access All Alternates"},
        {"abvf", "Above-base Forms"},
        {"abvm", "Above-base Mark Positioning"},
        {"abvs", "Above-base Substitutions"},
        {"afrc", "Alternative Fractions"},
        {"akhn", "Akhand"},
        {"apkn", "Kerning for Alternate Proportional Widths"},
        {"blwf", "Below-base Forms"},
        {"blwm", "Below-base Mark Positioning"},
        {"blws", "Below-base Substitutions"},
        {"c2pc", "Petite Capitals From Capitals"},
        {"c2sc", "Small Capitals From Capitals"},
        {"calt", "Contextual Alternates"},
        {"case", "Case-Sensitive Forms"},
        {"ccmp", "Glyph Composition / Decomposition"},
        {"cfar", "Conjunct Form After Ro"},
        {"chws", "Contextual Half-width Spacing"},
        {"cjct", "Conjunct Forms"},
        {"clig", "Contextual Ligatures"},
        {"cpct", "Centered CJK Punctuation"},
        {"cpsp", "Capital Spacing"},
        {"cswh", "Contextual Swash"},
        {"curs", "Cursive Positioning"},
        {"dist", "Distances"},
        {"dlig", "Discretionary Ligatures"},
        {"dnom", "Denominators"},
        {"dtls", "Dotless Forms"},
        {"expt", "Expert Forms"},
        {"falt", "Final Glyph on Line Alternates"},
        {"fin2", "Terminal Forms #2"},
        {"fin3", "Terminal Forms #3"},
        {"fina", "Terminal Forms"},
        {"flac", "Flattened Accent Forms"},
        {"frac", "Fractions"},
        {"fwid", "Full Widths"},
        {"half", "Half Forms"},
        {"haln", "Halant Forms"},
        {"halt", "Alternate Half Widths"},
        {"hist", "Historical Forms"},
        {"hkna", "Horizontal Kana Alternates"},
        {"hlig", "Historical Ligatures"},
        {"hngl", "Hangul"},
        {"hojo", "Hojo Kanji Forms"},
        {"hwid", "Half Widths"},
        {"init", "Initial Forms"},
        {"isol", "Isolated Forms"},
        {"ital", "Italics"},
        {"jalt", "Justification Alternates"},
        {"jp04", "JIS2004 Forms"},
        {"jp78", "JIS78 Forms"},
        {"jp83", "JIS83 Forms"},
        {"jp90", "JIS90 Forms"},
        {"kern", "Kerning"},
        {"lfbd", "Left Bounds"},
        {"liga", "Standard Ligatures"},
        {"ljmo", "Leading Jamo Forms"},
        {"lnum", "Lining Figures"},
        {"locl", "Localized Forms"},
        {"ltra", "Left-to-right Alternates"},
        {"ltrm", "Left-to-right Mirrored Forms"},
        {"mark", "Mark Positioning"},
        {"med2", "Medial Forms #2"},
        {"medi", "Medial Forms"},
        {"mgrk", "Mathematical Greek"},
        {"mkmk", "Mark to Mark Positioning"},
        {"mset", "Mark Positioning via Substitution"},
        {"nalt", "Alternate Annotation Forms"},
        {"nlck", "NLC Kanji Forms"},
        {"nukt", "Nukta Forms"},
        {"numr", "Numerators"},
        {"onum", "Oldstyle Figures"},
        {"opbd", "Optical Bounds"},
        {"ordn", "Ordinals"},
        {"ornm", "Ornaments"},
        {"palt", "Proportional Alternate Widths"},
        {"pcap", "Petite Capitals"},
        {"pkna", "Proportional Kana"},
        {"pnum", "Proportional Figures"},
        {"pref", "Pre-base Forms"},
        {"pres", "Pre-base Substitutions"},
        {"pstf", "Post-base Forms"},
        {"psts", "Post-base Substitutions"},
        {"pwid", "Proportional Widths"},
        {"qwid", "Quarter Widths"},
        {"rand", "Randomize"},
        {"rclt", "Required Contextual Alternates"},
        {"rkrf", "Rakar Forms"},
        {"rlig", "Required Ligatures"},
        {"rphf", "Reph Form"},
        {"rtbd", "Right Bounds"},
        {"rtla", "Right-to-left Alternates"},
        {"rtlm", "Right-to-left Mirrored Forms"},
        {"ruby", "Ruby Notation Forms"},
        {"rvrn", "Required Variation Alternates"},
        {"salt", "Stylistic Alternates"},
        {"sinf", "Scientific Inferiors"},
        {"size", "Optical Size"},
        {"smcp", "Small Capitals"},
        {"smpl", "Simplified Forms"},
        {"ssty", "Math Script-style Alternates"},
        {"stch", "Stretching Glyph Decomposition"},
        {"subs", "Subscript"},
        {"sups", "Superscript"},
        {"swsh", "Swash"},
        {"titl", "Titling"},
        {"tjmo", "Trailing Jamo Forms"},
        {"tnam", "Traditional Name Forms"},
        {"tnum", "Tabular Figures"},
        {"trad", "Traditional Forms"},
        {"twid", "Third Widths"},
        {"unic", "Unicase"},
        {"valt", "Alternate Vertical Metrics"},
        {"vapk", "Kerning for Alternate Proportional Vertical Metrics"},
        {"vatu", "Vattu Variants"},
        {"vchw", "Vertical Contextual Half-width Spacing"},
        {"vert", "Vertical Alternates"},
        {"vhal", "Alternate Vertical Half Metrics"},
        {"vjmo", "Vowel Jamo Forms"},
        {"vkna", "Vertical Kana Alternates"},
        {"vkrn", "Vertical Kerning"},
        {"vpal", "Proportional Alternate Vertical Metrics"},
        {"vrt2", "Vertical Alternates and Rotation"},
        {"vrtr", "Vertical Alternates for Rotation"},
        {"zero", "Slashed Zero"},
    };
    if (auto found = registered.find(tag); found != registered.end()) return found->second;
    // Drops the leading zero, so ss07 gives 7. It may run only after the digit test below has
    // passed, since stoi throws on text without a number.
    auto number = [&] {
        const std::string digits(tag.substr(2));
        return std::to_string(std::stoi(digits));
    };
    // The length is tested before the third and fourth characters are read.
    const bool numbered = tag.size() == 4 && std::isdigit(static_cast<unsigned char>(tag[2])) &&
                          std::isdigit(static_cast<unsigned char>(tag[3]));
    // Numbering starts at 1, so ss00 and cv00 fall through to the generic text.
    if (numbered && tag.starts_with("ss") && tag != "ss00") return "Stylistic Set " + number();
    if (numbered && tag.starts_with("cv") && tag != "cv00") return "Character Variant " + number();
    // label() compares against this exact text, so the two have to change together.
    return "Font-defined feature";
}

std::string metadata(const Font& font) {
    return metadata(font.file());
}

// An empty answer covers three cases: no path, a file whose face can't be read, and a font with
// nothing to list.
std::string metadata(const FontFile& file) {
    if (file.path.empty()) return {};
    // The table reader opens WOFF 1 and WOFF 2 files too.
    FontTableSource source(file.path, file.faceIndex());
    if (!source.face()) return {};
    // Takes a reference of its own, which the pointer gives back on every way out of the function.
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(hb_face_reference(source.face()),
                                                                hb_face_destroy);
    std::string text = layoutFeatures(face.get());
    // AAT features are counted and fetched in the same two steps as the layout tags. A font
    // without them gives 0 and adds no lines.
    const unsigned count = hb_aat_layout_get_feature_types(face.get(), 0, nullptr, nullptr);
    std::vector<hb_aat_layout_feature_type_t> types(count);
    unsigned read = count;
    hb_aat_layout_get_feature_types(face.get(), 0, &read, types.data());
    for (unsigned i = 0; i < read; ++i) {
        // The name id leads into the font's name table; a type whose name is missing there still
        // gets a line under a general word.
        std::string name = nameText(face.get(), hb_aat_layout_feature_type_get_name_id(face.get(), types[i]));
        if (name.empty()) name = "Feature";
        const unsigned selectorCount =
            hb_aat_layout_feature_type_get_selector_infos(face.get(), types[i], 0, nullptr, nullptr, nullptr);
        std::vector<hb_aat_layout_feature_selector_info_t> selectors(selectorCount);
        // Capacity in, number filled in out, as with the types above.
        unsigned selectorsRead = selectorCount;
        hb_aat_layout_feature_type_get_selector_infos(face.get(), types[i], 0, &selectorsRead,
                                                      selectors.data(), nullptr);
        std::string line = name + ": ";
        // A flag is used instead of the index because unnamed selectors are skipped: if the first
        // has no name, testing the index would put a comma before the second. Selectors A, unnamed
        // and C give "A, C".
        bool first = true;
        for (unsigned s = 0; s < selectorsRead; ++s) {
            const std::string selector = nameText(face.get(), selectors[s].name_id);
            if (selector.empty()) continue;
            line += (first ? "" : ", ") + selector;
            first = false;
        }
        // The break goes before a line and only if there is text already, so the result neither
        // starts nor ends with one.
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

}  // namespace glyphmere::FeatureSettings
