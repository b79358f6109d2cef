/*
 * Maps each import format to three kinds of text: the raw name stored in JSON, the label for
 * display, and the file name extensions. Raw names go both ways through one table, so writing and
 * reading cannot drift apart. Labels and extensions are one-way lookups by switch.
 */
#include "letterform/document/VuveZirImportFormat.hpp"

#include "letterform/document/VuveZirCoding.hpp"

namespace glyphmere {

namespace {

// These names end up in saved JSON, so changing one makes data written with the old name fail in
// from_json.
constexpr RawNames<VuveZirImportFormat, 6> importFormatNames{{
    {VuveZirImportFormat::svg, "svg"},
    {VuveZirImportFormat::png, "png"},
    {VuveZirImportFormat::jpeg, "jpeg"},
    {VuveZirImportFormat::tiff, "tiff"},
    {VuveZirImportFormat::heic, "heic"},
    {VuveZirImportFormat::procreate, "procreate"},
}};
static_assert(coversCasesInOrder(importFormatNames));

}  // namespace

std::string_view rawName(VuveZirImportFormat format) {
    return rawNameIn(importFormatNames, format);
}

std::string_view displayName(VuveZirImportFormat format) {
    switch (format) {
        case VuveZirImportFormat::svg:
            return "SVG";
        case VuveZirImportFormat::png:
            return "PNG";
        case VuveZirImportFormat::jpeg:
            return "JPEG";
        case VuveZirImportFormat::tiff:
            return "TIFF";
        case VuveZirImportFormat::heic:
            return "HEIC";
        case VuveZirImportFormat::procreate:
            return "Procreate";
    }
    // Reached only by a value outside the enum, such as one made by a cast; it is then treated as
    // svg.
    return "SVG";
}

// The lists are built once, on the first call, and live until the program ends, so callers may
// keep the reference and the views in it.
const std::vector<std::string_view>& filenameExtensions(VuveZirImportFormat format) {
    static const std::vector<std::string_view> svg{"svg"}, png{"png"}, jpeg{"jpg", "jpeg"},
        tiff{"tif", "tiff"}, heic{"heic", "heif"}, procreate{"procreate"};
    switch (format) {
        case VuveZirImportFormat::svg:
            return svg;
        case VuveZirImportFormat::png:
            return png;
        case VuveZirImportFormat::jpeg:
            return jpeg;
        case VuveZirImportFormat::tiff:
            return tiff;
        case VuveZirImportFormat::heic:
            return heic;
        case VuveZirImportFormat::procreate:
            return procreate;
    }
    return svg;
}

template <>
std::optional<VuveZirImportFormat> fromRawName<VuveZirImportFormat>(std::string_view text) {
    return fromRawNameIn(importFormatNames, text);
}

void to_json(Json& json, VuveZirImportFormat format) {
    json = std::string(rawName(format));
}

// Takes raw names and not extensions: "jpeg" is read, while "jpg" has no row in the table and
// fails. The dereference at the end relies on fail() not returning.
void from_json(const Json& json, VuveZirImportFormat& format) {
    std::string name = VuveZirCoding::text(json, "importFormat");
    auto parsed = fromRawName<VuveZirImportFormat>(name);
    if (!parsed) VuveZirCoding::fail("The import format \"" + name + "\" is not known.");
    format = *parsed;
}

}  // namespace glyphmere
