/*
 * Turns a typeboard into a JSON layout and puts it in a new folder together with a copy of the
 * plug-in. The data runs from payload through frame, which lays out a canvas as a CanvasPlan, to
 * element, which writes one text or rectangle; documentText encodes the result.
 * FigmaLayoutImporter reads the same keys back, so a change to a key or its meaning has to be made
 * on both sides. The write functions build everything in a staging folder and commit it as the
 * last step. Nothing is remembered between calls.
 */
#include "spaces/export/FigmaLayoutExporter.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/Font.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/ResourceFolder.hpp"
#include "platform/TypeRole.hpp"
#include "platform/Uuid.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/export/StagedExportFolder.hpp"

namespace glyphmere::FigmaLayoutExporter {
namespace {

using StagedExportFolder::fileError;

Error missingImporter() {
    return Error(errorDomain, missingImporterSentence, errorCode);
}

// The four bytes of a tag, most significant first, or "" when one is not ASCII.
std::string axisKey(std::int64_t tag) {
    std::string key;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Only the low 32 bits are read, from the top down: 0x77676874 gives 0x77, 0x67, 0x68 and
        // 0x74, which is "wght". The importer's axesOf does the reverse.
        const auto byte = static_cast<std::uint8_t>((static_cast<std::uint64_t>(tag) >> shift) & 0xFF);
        if (byte > 0x7F) return {};
        key += static_cast<char>(byte);
    }
    return key;
}

// "BoldOblique" → "Bold Oblique": a space before each capital that follows a small letter.
std::string spacedWords(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character functions of <cctype> are undefined for negative values, which a plain
        // char can hold for a non-ASCII byte. A run of capitals stays together: "PTSans" is
        // unchanged.
        const auto c = static_cast<unsigned char>(text[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(text[i - 1]))) out += ' ';
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

double layoutNumber(double value) {
    if (!std::isfinite(value)) return value;
    // 57.599999999999994 becomes 5760 and then 57.6. A small negative such as -0.004 rounds to -0,
    // which the next line turns into 0.
    const double rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0.0 : rounded;  // never "-0"
}

FontIdentity fontIdentity(const TypeStyle& style, const Font& drawn) {
    if (drawn.postScriptName() == style.fontName) {
        std::string styleName = drawn.styleName();
        // A variable face is named by the named instance its axes draw; off every instance by
        // the nearest, a style Figma can load (the axes travel beside it).
        if (!drawn.variationValues().empty()) {
            std::optional<NamedInstance> instance = drawn.drawnInstance();
            if (!instance) instance = drawn.nearestInstance();
            // An instance without a style name leaves the face's own style name in place.
            if (instance && !instance->style.empty()) styleName = instance->style;
        }
        return {drawn.familyName(), styleName.empty() ? std::string("Regular") : styleName};
    }
    // Not installed here: the family and style its PostScript name spells, never the face
    // that stands in for it on this machine.
    return spelledIdentity(style.fontName);
}

FontIdentity spelledIdentity(std::string_view name) {
    const std::size_t dash = name.find('-');
    // The first dash divides the name, so "A-B-C" gives family "A" and style "B-C". Without a
    // dash, substr takes the whole name as the family.
    const std::string family = spacedWords(name.substr(0, dash));
    const std::string styleName =
        dash == std::string_view::npos ? std::string() : spacedWords(name.substr(dash + 1));
    return {family, styleName.empty() ? std::string("Regular") : styleName};
}

namespace {

std::string sectionTitle(const CanvasPlan& plan, const std::string& sectionID) {
    for (const CanvasSection& section : plan.sections) {
        if (section.id == sectionID) return section.title;
    }
    // The importer refuses a layer without a section text, so an unknown id still yields a title.
    return "Section";
}

}  // namespace

Json element(const CanvasElement& item, const CanvasPlan& plan, const std::string& ink) {
    Json out = Json::object();
    out["x"] = layoutNumber(item.rect.x);
    out["y"] = layoutNumber(item.rect.y);
    out["width"] = layoutNumber(item.rect.width);
    out["height"] = layoutNumber(item.rect.height);
    out["section"] = sectionTitle(plan, item.sectionID);
    // An element needs both a text and a style to be written as text; with either one missing it
    // goes out as a rectangle.
    if (!item.text || !item.style) {
        out["kind"] = "rectangle";
        // The importer requires a color on each layer, so an element without one is written as
        // fully transparent black.
        out["color"] = color(item.color.value_or(Color{0, 0, 0, 0}));
        out["radius"] = layoutNumber(item.radius);
        // The two stroke keys are written together or not at all, because the importer rejects a
        // shape that has just one of them.
        if (item.strokeColor && item.strokeWidth > 0) {
            out["stroke"] = color(*item.strokeColor);
            out["strokeWidth"] = layoutNumber(item.strokeWidth);
        }
        return out;
    }
    const TypeStyle& style = *item.style;
    const std::shared_ptr<const Font> font = style.font();
    // One text element carries one color, so the first character's color stands for the whole
    // text; the canvas ink is used when there are no attributes to read.
    const TextAttributes* first = item.text->empty() ? nullptr : item.text->attributesAt(0);
    out["kind"] = "text";
    out["role"] = item.role ? rawName(*item.role) : "Text";
    out["color"] = color(first ? first->color : Color::fromHex(ink));
    out["text"] = item.text->string();
    const FontIdentity identity = fontIdentity(style, *font);
    out["fontFamily"] = identity.family;
    out["fontStyle"] = identity.style;
    // The unchanged PostScript name lets the importer find the font again, or keep naming it, when
    // the family and style alone match no face.
    out["fontName"] = style.fontName;
    out["fontSize"] = layoutNumber(style.size);
    // Without a line height of its own, the style's size and leading give one: size 16 with
    // leading 1.35 is written as 21.6.
    out["lineHeight"] = layoutNumber(style.lineHeight.value_or(style.size * style.leading));
    out["letterSpacing"] = layoutNumber(style.tracking);
    out["paragraphSpacing"] = layoutNumber(style.paragraphSpacing.value_or(0));
    out["paragraphIndent"] = layoutNumber(style.indent.value_or(0));
    out["wordSpacing"] = layoutNumber(style.wordSpacing.value_or(0));
    // The importer finds the alignment by uppercasing the names of the same options, so both sides
    // must go on deriving the text from rawName.
    std::string alignment = rawName(style.alignment.value_or(TextAlignmentOption::left));
    for (char& c : alignment) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out["alignment"] = alignment;
    out["underline"] = style.underline.value_or(false);
    out["strikethrough"] = style.strikethrough.value_or(false);
    // Kerning travels as its own boolean and is left out of "features", so the document states it
    // in one place.
    out["kerning"] = style.effectiveKerning();
    Json features = Json::object();
    for (const auto& [tag, value] : style.featuresWithoutKerning()) features[tag] = value;
    out["features"] = std::move(features);
    Json axes = Json::object();
    for (const auto& [tag, value] : style.axes) axes[axisKey(tag)] = value;
    out["axes"] = std::move(axes);
    return out;
}

namespace {

Json frame(const TypeDirection& canvas) {
    // The plan must outlive the loop, since element looks up section titles in it.
    const CanvasPlan plan(canvas);
    Json elements = Json::array();
    for (const CanvasElement& item : plan.elements) {
        if (!item.image) elements.push_back(element(item, plan, canvas.ink));
    }
    Json out = Json::object();
    out["name"] = canvas.name;
    out["width"] = layoutNumber(plan.size.width);
    out["height"] = layoutNumber(plan.size.height);
    out["paper"] = color(plan.paper);
    out["elements"] = std::move(elements);
    return out;
}

}  // namespace

Json color(const Color& value) {
    // nlohmann reads a list made up of pairs that start with a string as an object, not as an
    // array of arrays.
    return Json{{"r", value.red}, {"g", value.green}, {"b", value.blue}, {"a", value.alpha}};
}

Json payload(const TypeBoard& board) {
    Json frames = Json::array();
    for (const TypeDirection& canvas : board.directions) frames.push_back(frame(canvas));
    Json root = Json::object();
    // The importer accepts no other format text and no version but 1, so these two values change
    // together with its checks.
    root["format"] = "quillnest-figma";
    root["version"] = 1;
    root["name"] = board.name;
    root["frames"] = std::move(frames);
    // The warning speaks for the whole document, so the first canvas with artwork ends the search.
    // Without artwork the "warnings" key is absent, which the importer allows.
    for (const TypeDirection& canvas : board.directions) {
        if (canvas.artworkLayers && !canvas.artworkLayers->empty()) {
            root["warnings"] = Json::array({artworkWarning});
            break;
        }
    }
    return root;
}

std::string documentText(const TypeBoard& board) {
    return JsonEncoder::encodePrettySortedEscapingSlashes(payload(board));
}

std::filesystem::path write(const TypeBoard& board, const std::filesystem::path& parent) {
    return write(board, parent, ResourceFolder::current());
}

std::filesystem::path write(const TypeBoard& board, const std::filesystem::path& parent,
                            const std::optional<std::filesystem::path>& resourceFolder) {
    if (!resourceFolder) throw missingImporter();
    const std::filesystem::path source = *resourceFolder / pluginFolderName;
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // examined is reported as a missing importer. Both checks run before anything is created in
    // `parent`.
    std::error_code probe;
    if (!std::filesystem::is_regular_file(source / "code.js", probe)) throw missingImporter();

    // O_DIRECTORY makes the open fail on anything but a folder. The descriptor then serves both
    // the creation of the staging folder and the commit.
    const FileDescriptor folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        throw fileError(
            "The folder \"" + parent.filename().string() + "\" could not be opened for the Figma export",
            errno);
    }
    const std::string uuid = makeUuid();
    const std::string staging = ".Glyphmere-Figma-" + uuid;
    const std::string final = "Glyphmere-Figma-" + uuid.substr(0, 8);
    // mkdirat fails if the name exists, so success means the folder is new. It stands outside the
    // try block so that the clean-up cannot remove a folder this call did not create.
    if (::mkdirat(folder.get(), staging.c_str(), 0755) != 0) {
        throw fileError(
            "The Figma export folder could not be created in \"" + parent.filename().string() + "\"", errno);
    }
    const std::filesystem::path stagingPath = parent / staging;
    try {
        std::error_code error;
        // The target already exists as a folder, so the contents of the plug-in folder land
        // directly in it. Symbolic links are copied as links and not followed.
        std::filesystem::copy(
            source, stagingPath,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, error);
        if (error) {
            throw Error(ErrorDomain::file,
                        "The Figma plug-in could not be copied into the export (" + error.message() + ").",
                        error.value());
        }
        AtomicFile::write(stagingPath / documentName, documentText(board));
        // The commit comes last, when the plug-in copy and the layout document are both in place,
        // so the final name never shows a half-built export.
        StagedExportFolder::commit(folder.get(), parent, staging, final, "The Figma export folder");
    } catch (...) {
        // The staging folder has a fresh random name and holds only what this export put there.
        std::error_code ignored;
        // The error code keeps a failed removal from throwing and hiding the error that led here.
        std::filesystem::remove_all(stagingPath, ignored);
        throw;
    }
    return parent / final;
}

}  // namespace glyphmere::FigmaLayoutExporter
