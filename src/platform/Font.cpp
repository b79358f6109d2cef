/*
 * Reads one font file through HarfBuzz and answers for its names, traits, variation axes and
 * metrics, and hands the same choice of font to Pango for drawing. The constructor settles the
 * final axis coordinates once. Metrics, drawn names and instance matching then all rest on those
 * coordinates, so they agree with each other. A file that yields no face still makes an object:
 * its queries give empty, zero or absent answers. Pango is given the family, size, requested axes
 * and features as a description and attributes, not the HarfBuzz font.
 */
#include "platform/Font.hpp"

#include <hb-ot.h>
#include <hb.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>

#include "platform/FontTableSource.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

// Takes the bytes from the highest down, so 0x77676874 gives "wght". Short tags keep their padding
// spaces.
std::string tagText(std::uint32_t tag) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>((tag >> (24 - 8 * i)) & 0xFF);
    return text;
}

struct Font::Impl {
    // The face is taken from source, so source must stay declared before face: members are
    // initialised in declaration order.
    explicit Impl(const FontFile& file) : source(file.path, file.faceIndex()), face(source.face()) {}
    // The body runs before the members go, so the font is released while source still holds its
    // face.
    ~Impl() {
        if (font) hb_font_destroy(font);
    }

    FontTableSource source;
    hb_face_t* face = nullptr;  // owned by source
    hb_font_t* font = nullptr;
    // The design coordinates really drawn, after defaults, instance and clamping; empty for a font
    // without axes or one that did not load.
    std::map<std::uint32_t, double> coordinates;
    // Divisor of every conversion to points, so it must never be 0.
    unsigned unitsPerEm = 1000;
};

namespace {

// Font tables are big-endian: bytes 0x01 0x90 give 400. Nothing is checked here, so callers make
// sure that offset + 1 lies inside the table.
std::uint16_t u16At(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>((std::uint8_t(bytes[offset]) << 8) | std::uint8_t(bytes[offset + 1]));
}

std::string hbName(hb_face_t* face, hb_ot_name_id_t id) {
    if (id == HB_OT_NAME_ID_INVALID) return {};
    for (hb_language_t language : {hb_language_from_string("en", -1), HB_LANGUAGE_INVALID}) {
        // Asked without a buffer, HarfBuzz returns just the length, without the terminating NUL.
        // The second call needs room for that NUL and sets size to the bytes written before it.
        unsigned length = hb_ot_name_get_utf8(face, id, language, nullptr, nullptr);
        if (length == 0) continue;
        std::string text(length + 1, '\0');
        unsigned size = length + 1;
        hb_ot_name_get_utf8(face, id, language, &size, text.data());
        text.resize(size);
        return text;
    }
    return {};
}

std::string alphanumeric(std::string_view text) {
    std::string result;
    for (char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) result.push_back(c);
    }
    return result;
}

}  // namespace

// The index packs two numbers: the low 16 bits are the face, the high 16 bits are the instance
// number plus one. 0x00020000 therefore means instance 1 of face 0, and high bits of 0 mean the
// default instance.
std::optional<std::string> variableInstanceName(hb_face_t* face, int index) {
    const unsigned count = hb_ot_var_get_named_instance_count(face);
    const unsigned axisCount = hb_ot_var_get_axis_count(face);
    if (count == 0 || axisCount == 0) return std::nullopt;
    int instance = (index >> 16) - 1;
    if (instance < 0) {
        // The default instance: the named instance at the default coordinates.
        std::vector<hb_ot_var_axis_info_t> axes(axisCount);
        unsigned axesRead = axisCount;
        hb_ot_var_get_axis_infos(face, 0, &axesRead, axes.data());
        // Stops at the first instance whose coordinates all equal the axis defaults. A font need
        // not name its default position; then there is no instance name to give.
        for (unsigned i = 0; i < count && instance < 0; ++i) {
            std::vector<float> coords(axisCount);
            unsigned coordCount = axisCount;
            hb_ot_var_named_instance_get_design_coords(face, i, &coordCount, coords.data());
            bool isDefault = true;
            for (unsigned a = 0; a < axesRead && a < coordCount; ++a)
                isDefault = isDefault && coords[a] == axes[a].default_value;
            if (isDefault) instance = static_cast<int>(i);
        }
        if (instance < 0) return std::nullopt;
    }
    if (static_cast<unsigned>(instance) >= count) return std::nullopt;
    const hb_ot_name_id_t ownId =
        hb_ot_var_named_instance_get_postscript_name_id(face, static_cast<unsigned>(instance));
    // A PostScript name stored for the instance wins. Otherwise one is built from the variations
    // prefix (name 25), the typographic family (16) or the family (1), in that order, plus the
    // style: "My Sans" and "Semi Bold" give "MySans-SemiBold".
    if (std::string own = hbName(face, ownId); !own.empty()) return own;
    std::string prefix = alphanumeric(hbName(face, 25));
    if (prefix.empty()) prefix = alphanumeric(hbName(face, 16));
    if (prefix.empty()) prefix = alphanumeric(hbName(face, 1));
    const std::string subfamily = alphanumeric(
        hbName(face, hb_ot_var_named_instance_get_subfamily_name_id(face, static_cast<unsigned>(instance))));
    // Half a name would be misleading, so both parts are required.
    if (prefix.empty() || subfamily.empty()) return std::nullopt;
    return prefix + "-" + subfamily;
}

Font::Font(Description description, double size, std::map<std::uint32_t, double> axes,
           std::map<std::string, int> features)
    : description_(std::move(description)),
      size_(size),
      axes_(std::move(axes)),
      features_(std::move(features)),
      impl_(std::make_unique<Impl>(description_.file)) {
    // Without a face the font pointer stays null, which is what the metric methods test for.
    if (!impl_->face) return;
    impl_->unitsPerEm = std::max(1u, hb_face_get_upem(impl_->face));

    // The font keeps HarfBuzz's default scale, one unit per font unit, so positions come back in
    // font units and toPoints applies the size.
    impl_->font = hb_font_create(impl_->face);
    const unsigned axisCount = hb_ot_var_get_axis_count(impl_->face);
    if (axisCount == 0) return;
    std::vector<hb_ot_var_axis_info_t> infos(axisCount);
    unsigned infoCount = axisCount;
    hb_ot_var_get_axis_infos(impl_->face, 0, &infoCount, infos.data());
    std::vector<float> coords(axisCount);
    // Coordinates are layered: axis defaults first, then the file's named instance, then the
    // requested axes. A later layer replaces an earlier one, so this order decides which wins.
    for (unsigned i = 0; i < infoCount; ++i) coords[i] = infos[i].default_value;
    const int instance = description_.file.namedInstance();
    // An instance number outside the font's range is passed over and the defaults stand.
    if (instance >= 0 && static_cast<unsigned>(instance) < hb_ot_var_get_named_instance_count(impl_->face)) {
        unsigned coordCount = axisCount;
        hb_ot_var_named_instance_get_design_coords(impl_->face, static_cast<unsigned>(instance), &coordCount,
                                                   coords.data());
    }
    for (unsigned i = 0; i < infoCount; ++i) {
        auto requested = axes_.find(infos[i].tag);
        if (requested != axes_.end()) {
            // A request beyond the axis is held at its end: 1200 on an axis from 100 to 900
            // becomes 900. Requested tags the font lacks are never looked up and so have no effect
            // here.
            coords[i] = static_cast<float>(
                std::clamp(requested->second, double(infos[i].min_value), double(infos[i].max_value)));
        }
        impl_->coordinates[infos[i].tag] = coords[i];
    }
    // Must come after the loop, so that HarfBuzz measures with the same values that coordinates
    // records.
    hb_font_set_var_coords_design(impl_->font, coords.data(), infoCount);
}

Font::~Font() = default;

bool Font::loaded() const {
    return impl_->face != nullptr;
}

std::optional<std::string_view> Font::table(std::uint32_t tag) const {
    return impl_->source.table(tag);
}

std::vector<std::uint32_t> Font::tableTags() const {
    return impl_->source.tags();
}

int Font::glyphCount() const {
    return impl_->face ? static_cast<int>(hb_face_get_glyph_count(impl_->face)) : 0;
}

// Style bits come from OS/2 when it is long enough, else from head; later steps may correct the
// slant and add fixed pitch and the family class.
std::uint32_t Font::symbolicTraits() const {
    std::uint32_t traits = 0;
    const auto os2 = table(fourCharacterTag("OS/2"));
    const auto head = table(fourCharacterTag("head"));
    const auto post = table(fourCharacterTag("post"));
    // The selection field fills bytes 62 and 63, hence at least 64 bytes. Bit 0 is italic and bit
    // 5 is bold.
    if (os2 && os2->size() >= 64) {
        const std::uint16_t selection = u16At(*os2, 62);
        if (selection & 0x01) traits |= FontTraits::italic;
        if (selection & 0x20) traits |= FontTraits::bold;
    } else if (head && head->size() >= 46) {
        // Here the low bits are the other way round: bit 0 is bold and bit 1 is italic.
        const std::uint16_t macStyle = u16At(*head, 44);
        if (macStyle & 0x02) traits |= FontTraits::italic;
        if (macStyle & 0x01) traits |= FontTraits::bold;
    }
    // A named instance or requested axes decide the slant themselves.
    auto ital = impl_->coordinates.find(fourCharacterTag("ital"));
    auto slnt = impl_->coordinates.find(fourCharacterTag("slnt"));
    if (ital != impl_->coordinates.end() || slnt != impl_->coordinates.end()) {
        // Either axis can make the font italic: slnt at -10 does, as does ital at 1. With both at
        // 0 the flag is cleared even if the table set it.
        const bool italic = (ital != impl_->coordinates.end() && ital->second >= 0.5) ||
                            (slnt != impl_->coordinates.end() && slnt->second != 0.0);
        traits = italic ? (traits | FontTraits::italic) : (traits & ~FontTraits::italic);
    }
    if (post && post->size() >= 16) {
        // A 32-bit field read as two halves; any value but 0 means fixed pitch.
        const std::uint32_t fixedPitch = (std::uint32_t(u16At(*post, 12)) << 16) | u16At(*post, 14);
        if (fixedPitch != 0) traits |= FontTraits::monospace;
    }
    // Byte 30 is the high byte of the family class, which holds the class itself; the subclass in
    // byte 31 is left out.
    if (os2 && os2->size() >= 32)
        traits |= std::uint32_t(std::uint8_t((*os2)[30]) & 0x0F) << FontTraits::classShift;
    return traits;
}

std::string Font::name(unsigned nameId) const {
    if (!impl_->face) return {};
    for (hb_language_t language : {hb_language_from_string("en", -1), HB_LANGUAGE_INVALID}) {
        unsigned length = hb_ot_name_get_utf8(impl_->face, nameId, language, nullptr, nullptr);
        if (length == 0) continue;
        std::string text(length + 1, '\0');
        unsigned size = length + 1;
        hb_ot_name_get_utf8(impl_->face, nameId, language, &size, text.data());
        text.resize(size);
        return text;
    }
    return {};
}

std::vector<VariationAxis> Font::variationAxes() const {
    std::vector<VariationAxis> axes;
    if (!impl_->face) return axes;
    unsigned count = hb_ot_var_get_axis_count(impl_->face);
    std::vector<hb_ot_var_axis_info_t> infos(count);
    // count goes in as the capacity and comes back as the number filled, which bounds the loop
    // below.
    hb_ot_var_get_axis_infos(impl_->face, 0, &count, infos.data());
    for (unsigned i = 0; i < count; ++i) {
        axes.push_back({infos[i].tag, infos[i].min_value, infos[i].default_value, infos[i].max_value,
                        name(infos[i].name_id)});
    }
    return axes;
}

std::map<std::uint32_t, double> Font::variationValues() const {
    return impl_->coordinates;
}

std::vector<NamedInstance> Font::namedInstances() const {
    std::vector<NamedInstance> instances;
    if (!impl_->face) return instances;
    const unsigned count = hb_ot_var_get_named_instance_count(impl_->face);
    unsigned axisCount = hb_ot_var_get_axis_count(impl_->face);
    if (count == 0 || axisCount == 0) return instances;
    std::vector<hb_ot_var_axis_info_t> infos(axisCount);
    // axisCount now holds the number of axes filled in, so the loops below never use an empty
    // entry.
    hb_ot_var_get_axis_infos(impl_->face, 0, &axisCount, infos.data());
    const int faceIndex = description_.file.faceIndex();
    for (unsigned i = 0; i < count; ++i) {
        NamedInstance instance;
        instance.number = static_cast<int>(i);
        std::vector<float> coords(axisCount);
        unsigned coordCount = axisCount;
        hb_ot_var_named_instance_get_design_coords(impl_->face, i, &coordCount, coords.data());
        // Every axis gets a value, the default where the instance gives none, so that
        // drawnInstance can compare whole maps.
        for (unsigned a = 0; a < axisCount; ++a)
            instance.coordinates[infos[a].tag] = a < coordCount ? coords[a] : infos[a].default_value;
        // Packs the number as variableInstanceName unpacks it: instance 0 of face 0 becomes
        // 0x00010000.
        instance.postScriptName =
            variableInstanceName(impl_->face, static_cast<int>((i + 1) << 16) | faceIndex).value_or("");
        instance.style = hbName(impl_->face, hb_ot_var_named_instance_get_subfamily_name_id(impl_->face, i));
        instances.push_back(std::move(instance));
    }
    return instances;
}

// Matches only when every axis agrees; the first of several equal instances is returned. A font
// without axes has no instances and gives none.
std::optional<NamedInstance> Font::drawnInstance() const {
    for (NamedInstance& instance : namedInstances()) {
        // Both sides are the font's own 16.16 coordinates read as floats.
        if (instance.coordinates == impl_->coordinates) return std::move(instance);
    }
    return std::nullopt;
}

// Sums each axis's difference as a share of its range, so that wide axes do not outweigh narrow
// ones. A weight 100 off on 100 to 900 adds 0.125, while a width 25 off on 75 to 100 adds 1. On a
// tie the earlier instance stays.
std::optional<NamedInstance> Font::nearestInstance() const {
    const std::vector<VariationAxis> axes = variationAxes();
    std::optional<NamedInstance> nearest;
    double best = 0;
    for (NamedInstance& instance : namedInstances()) {
        double distance = 0;
        for (const VariationAxis& axis : axes) {
            const double range = axis.maximum - axis.minimum;
            // An axis with no extent cannot tell instances apart, and dividing by its range would
            // spoil the sum.
            if (!(range > 0)) continue;
            const auto drawn = impl_->coordinates.find(axis.tag);
            const auto at = instance.coordinates.find(axis.tag);
            if (drawn == impl_->coordinates.end() || at == instance.coordinates.end()) continue;
            distance += std::abs(drawn->second - at->second) / range;
        }
        if (!nearest || distance < best) {
            best = distance;
            nearest = std::move(instance);
        }
    }
    return nearest;
}

// Tries the plain PostScript name for a font without axes, then the name of the instance drawn,
// then a family prefix followed by each axis that is off its default: "MySans" at weight 450 gives
// "MySans_450wght".
std::string Font::drawnName() const {
    if (impl_->coordinates.empty()) return postScriptName();
    if (std::optional<NamedInstance> instance = drawnInstance();
        instance && !instance->postScriptName.empty())
        return instance->postScriptName;
    std::string name = alphanumeric(this->name(25));
    if (name.empty()) name = alphanumeric(this->name(16));
    if (name.empty()) name = alphanumeric(this->name(1));
    if (name.empty()) return postScriptName();
    for (const VariationAxis& axis : variationAxes()) {
        const auto drawn = impl_->coordinates.find(axis.tag);
        if (drawn == impl_->coordinates.end() || drawn->second == axis.defaultValue) continue;
        // Up to three decimals of the value, then the tag without spaces.
        const std::string value = NumberFormat::decimal(drawn->second, 3);
        std::string tag = tagText(axis.tag);
        tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
        name += "_" + value + tag;
    }
    return name;
}

// Looks up the character map alone, without shaping, so ligatures and other substitutions are not
// seen.
std::optional<std::uint32_t> Font::glyph(char32_t scalar) const {
    hb_codepoint_t glyph = 0;
    if (!impl_->font || !hb_font_get_nominal_glyph(impl_->font, scalar, &glyph)) return std::nullopt;
    return glyph;
}

namespace {
// For example, 512 units of 2048 at size 12 give 3.
double toPoints(double units, unsigned unitsPerEm, double size) {
    return units / unitsPerEm * size;
}
}  // namespace

// Follows the coordinates set in the constructor, so a variable font's width can change with its
// weight.
double Font::advance(std::uint32_t glyph) const {
    if (!impl_->font) return 0;
    return toPoints(hb_font_get_glyph_h_advance(impl_->font, glyph), impl_->unitsPerEm, size_);
}

double Font::ascent() const {
    hb_position_t value = 0;
    if (!impl_->font) return 0;
    // The fallback form supplies a value even when the font's tables have none.
    hb_ot_metrics_get_position_with_fallback(impl_->font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value);
    return toPoints(value, impl_->unitsPerEm, size_);
}

// Keeps HarfBuzz's sign, negative below the baseline: -200 of 1000 units at size 10 gives -2.
double Font::descent() const {
    hb_position_t value = 0;
    if (!impl_->font) return 0;
    hb_ot_metrics_get_position_with_fallback(impl_->font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value);
    return toPoints(value, impl_->unitsPerEm, size_);
}

namespace {

// The metric from the OS/2 table, else the top of a reference glyph.
double heightMetric(hb_font_t* font, hb_ot_metrics_tag_t tag, char32_t reference) {
    hb_position_t value = 0;
    // A stored height of 0 counts as missing and falls through to the glyph.
    if (hb_ot_metrics_get_position(font, tag, &value) && value > 0) return value;
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    if (hb_font_get_nominal_glyph(font, reference, &glyph) &&
        hb_font_get_glyph_extents(font, glyph, &extents)) {
        // The bearing is the glyph's top edge above the baseline, in font units like the table's
        // value.
        return extents.y_bearing;
    }
    return 0;
}

}  // namespace

double Font::xHeight() const {
    if (!impl_->font) return 0;
    return toPoints(heightMetric(impl_->font, HB_OT_METRICS_TAG_X_HEIGHT, U'x'), impl_->unitsPerEm, size_);
}

double Font::capHeight() const {
    if (!impl_->font) return 0;
    return toPoints(heightMetric(impl_->font, HB_OT_METRICS_TAG_CAP_HEIGHT, U'H'), impl_->unitsPerEm, size_);
}

// The caller owns the result and frees it with pango_font_description_free.
PangoFontDescription* Font::newPangoDescription() const {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, description_.pangoFamily.c_str());
    // An absolute size is in device units, so Pango does not scale it by the screen resolution.
    // Size 12 is passed as 12 * 1024.
    pango_font_description_set_absolute_size(description, size_ * PANGO_SCALE);
    if (!axes_.empty()) {
        std::string variations;
        // Pango's form is "wdth=90,wght=650", in tag order because the map is sorted. These are
        // the values as requested, not the clamped ones in coordinates.
        for (const auto& [tag, value] : axes_) {
            if (!variations.empty()) variations += ",";
            variations += tagText(tag) + "=" + NumberFormat::shortest(value);
        }
        pango_font_description_set_variations(description, variations.c_str());
    }
    return description;
}

// Joins the settings as "kern=0,liga=1"; no features give an empty string.
std::string Font::pangoFeatures() const {
    std::string text;
    for (const auto& [tag, value] : features_) {
        if (!text.empty()) text += ",";
        text += tag + "=" + std::to_string(value);
    }
    return text;
}

}  // namespace glyphmere

namespace glyphmere {

void Font::applyTo(PangoLayout* layout) const {
    PangoFontDescription* description = newPangoDescription();
    pango_layout_set_font_description(layout, description);
    // The layout keeps its own copy, so this one can go at once.
    pango_font_description_free(description);
    if (features_.empty()) return;
    PangoAttrList* attributes = pango_layout_get_attributes(layout);
    // The list belongs to the layout, so the feature setting goes into a copy. Attributes already
    // on the layout are carried over.
    attributes = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
    PangoAttribute* settings = pango_attr_font_features_new(pangoFeatures().c_str());
    settings->start_index = 0;
    // Covers the text to its end whatever its length, so the setting still holds after the text
    // changes.
    settings->end_index = PANGO_ATTR_INDEX_TO_TEXT_END;
    // The list takes ownership of the attribute, which must not be freed here.
    pango_attr_list_insert(attributes, settings);
    pango_layout_set_attributes(layout, attributes);
    // The layout holds its own reference by now; this drops the one made above.
    pango_attr_list_unref(attributes);
}

}  // namespace glyphmere
