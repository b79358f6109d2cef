/*
 * Creates canvases with a font and style for each role, edits their texts and section order, and
 * converts them to and from JSON. Both factories go through made and differ just in the fallback
 * they hand it: a fixed font name, or the installed face that TextEngine finds for that name. The
 * section edits receive the visible order by value, change that copy and store it as the new
 * sectionOrder. Whether a canvas keeps its limits is decided by validityProblem, which nothing
 * here calls.
 */
#include "spaces/document/TypeDirection.hpp"

#include <algorithm>
#include <functional>

#include "platform/TextEngine.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {
namespace {

// Size and sample text come from the role; the remaining fields keep the TypeStyle defaults.
TypeStyle roleStyle(TypeRole role, std::string fontName) {
    TypeStyle style;
    style.fontName = std::move(fontName);
    style.size = size(role);
    style.text = sample(role);
    return style;
}

// Stores a style for every role, which validityProblem later requires. The fallback is a function
// so that it runs just for roles that got no font, sparing the lookup of installed fonts
// otherwise.
TypeDirection made(std::string name, const std::vector<std::string>& fonts,
                   const std::map<std::string, std::string>& roleFonts,
                   const std::function<std::string(TypeRole)>& fallback) {
    TypeDirection direction;
    direction.name = std::move(name);
    for (TypeRole role : allTypeRoles) {
        std::string font;
        // An entry here wins over the font list and is taken as it stands, even when it is an
        // empty string.
        if (auto it = roleFonts.find(rawName(role)); it != roleFonts.end()) {
            font = it->second;
        } else if (!fonts.empty()) {
            font = fonts[TypeDirection::seededFontIndex(role, fonts.size())];
        } else {
            font = fallback(role);
        }
        direction.styles[rawName(role)] = roleStyle(role, std::move(font));
    }
    return direction;
}

}  // namespace

TypeDirection TypeDirection::make(std::string name, const std::vector<std::string>& fonts,
                                  const std::map<std::string, std::string>& roleFonts) {
    return made(std::move(name), fonts, roleFonts, [](TypeRole role) { return fallbackFontName(role); });
}

TypeDirection TypeDirection::makeWithInstalledFallbacks(std::string name,
                                                        const std::vector<std::string>& fonts,
                                                        const std::map<std::string, std::string>& roleFonts) {
    std::map<std::string, std::string> resolved;  // three fallbacks serve seven roles
    return made(std::move(name), fonts, roleFonts, [&](TypeRole role) {
        const std::string given = fallbackFontName(role);
        // fresh is true the first time a name turns up. Display and heading both fall back to
        // Georgia, so the second of them reuses the face found for the first.
        auto [it, fresh] = resolved.try_emplace(given);
        if (fresh) it->second = installedFallbackFontName(role);
        return it->second;
    });
}

std::string TypeDirection::installedFallbackFontName(TypeRole role) {
    const std::string given = fallbackFontName(role);
    std::string installed = TextEngine::resolvedName(given);
    return installed.empty() ? given : installed;  // no font at all: keep the given name
}

// Spreads the roles over the list, sharing fonts when there are few. Two fonts: display, heading
// and subheading take 0, the rest 1. Three fonts: display 0, heading and subheading 1, the rest 2.
// Six fonts: display 0, heading 1, subheading 2, body 3, label and caption 4, mono 5. Mono takes
// the last font at any length, so with eight fonts it gets 7, and 5 and 6 go unused.
std::size_t TypeDirection::seededFontIndex(TypeRole role, std::size_t n) {
    // Also covers an empty list, where n - 1 below would wrap round to a huge index.
    if (n <= 1) return 0;
    switch (role) {
        case TypeRole::display:
            return 0;
        case TypeRole::heading:
            return n == 2 ? 0 : 1;
        case TypeRole::subheading:
            return n == 2 ? 0 : (n < 5 ? 1 : 2);
        case TypeRole::body:
            return n < 3 ? n - 1 : (n >= 5 ? 3 : 2);
        case TypeRole::label:
        case TypeRole::caption:
            return n < 6 ? std::min<std::size_t>(n - 1, 2) : 4;
        case TypeRole::mono:
            return n - 1;
    }
    return 0;
}

const char* TypeDirection::fallbackFontName(TypeRole role) {
    switch (role) {
        case TypeRole::display:
        case TypeRole::heading:
            return "Georgia";
        case TypeRole::mono:
            return "Menlo-Regular";
        default:
            return "Helvetica";
    }
}

TypeStyle TypeDirection::style(TypeRole role) const {
    if (auto it = styles.find(rawName(role)); it != styles.end()) return it->second;
    return roleStyle(role, "Helvetica");
}

void TypeDirection::setCanvasText(const std::string& text, const std::string& textID) {
    // The map is created with the first override, so a canvas whose texts were never edited keeps
    // the field absent and out of its JSON.
    if (!textOverrides) textOverrides.emplace();
    (*textOverrides)[textID] = text;
}

// Added blocks keep their ids in the duplicate, so the section ids stored in sectionOrder and
// hiddenSections still refer to the right blocks.
TypeDirection TypeDirection::copy(const std::optional<std::string>& newName) const {
    TypeDirection duplicate = *this;
    duplicate.id = makeUuid();
    duplicate.boardPosition.reset();
    duplicate.name = newName ? *newName : name + " copy";
    return duplicate;
}

// Moving a after c in a, b, c, d first removes a, leaving b, c, d, then inserts behind c to give
// b, c, a, d.
void TypeDirection::reorder(const std::string& section, const std::string& target, bool before,
                            std::vector<std::string> visible) {
    auto contains = [&](const std::string& id) {
        return std::find(visible.begin(), visible.end(), id) != visible.end();
    };
    // Nothing changes unless both sections are visible and differ. Without this, target could be
    // missing after the erase, and position + 1 would step past the end.
    if (section == target || !contains(section) || !contains(target)) return;
    std::erase(visible, section);
    // Searched after the erase, which shifts the elements and invalidates earlier iterators.
    auto position = std::find(visible.begin(), visible.end(), target);
    visible.insert(before ? position : position + 1, section);
    sectionOrder = std::move(visible);
}

// The section id is the canvas kind's stored name, a colon and the new block's id. With no target,
// or one that is not visible, the section goes last.
std::string TypeDirection::insert(TypeRole role, const std::optional<std::string>& target, bool before,
                                  std::vector<std::string> visible) {
    LayoutBlock block{makeUuid(), role};
    // Built before the block is moved into addedBlocks, since block.id can't be relied on
    // afterwards.
    std::string sectionID = std::string(rawName(canvas)) + ":" + block.id;
    if (!addedBlocks) addedBlocks.emplace();
    addedBlocks->push_back(std::move(block));
    auto position = target ? std::find(visible.begin(), visible.end(), *target) : visible.end();
    if (position == visible.end()) {
        visible.push_back(sectionID);
    } else {
        visible.insert(before ? position : position + 1, sectionID);
    }
    sectionOrder = std::move(visible);
    return sectionID;
}

std::string TypeDirection::canvasDisplayName() const {
    if (canvas != CanvasKind::imported) return rawName(canvas);
    // An imported canvas with no recorded source is shown as Figma, while canvasUnitLabel gives it
    // px.
    return displayName(importedSource.value_or(ImportedLayoutSource::figma));
}

std::string TypeDirection::canvasUnitLabel() const {
    if (canvas == CanvasKind::imported && importedSource) return unitLabel(*importedSource);
    return "px";
}

bool TypeDirection::setImportedText(const std::string& text, const std::string& layerID) {
    if (!importedLayout) return false;
    auto& layers = importedLayout->layers;
    auto layer =
        std::find_if(layers.begin(), layers.end(), [&](const ImportedLayer& l) { return l.id == layerID; });
    // A layer without a style holds no text to replace, so it is refused just like an unknown id.
    // On success the other style fields stay as they were.
    if (layer == layers.end() || !layer->style) return false;
    layer->style->text = text;
    return true;
}

// An absent optional gets no key, while a present but empty one is written as an empty array or
// object. The two compare as different canvases, so the JSON has to keep them apart.
void to_json(Json& out, const TypeDirection& direction) {
    using SpacesCoding::finite;
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["id"] = SpacesCoding::uuidText(direction.id, "id");
    json["name"] = direction.name;
    json["canvas"] = direction.canvas;
    // JSON has no form for NaN or infinity, so the canvas's own numbers go through finite, with
    // the key passed along as a label.
    json["width"] = finite(direction.width, "width");
    if (direction.boardPosition) json["boardPosition"] = *direction.boardPosition;
    if (direction.canvasScale) json["canvasScale"] = finite(*direction.canvasScale, "canvasScale");
    if (direction.canvasWidth) json["canvasWidth"] = finite(*direction.canvasWidth, "canvasWidth");
    if (direction.canvasHeight) json["canvasHeight"] = finite(*direction.canvasHeight, "canvasHeight");
    json["ink"] = direction.ink;
    json["paper"] = direction.paper;
    json["accent"] = direction.accent;
    // Starting from an object makes an empty map come out as {}, the kind of value from_json
    // requires here.
    Json styles = Json::object();
    for (const auto& [key, style] : direction.styles) styles[key] = style;
    json["styles"] = std::move(styles);
    json["notes"] = direction.notes;
    if (direction.blocks) json["blocks"] = *direction.blocks;
    if (direction.addedBlocks) json["addedBlocks"] = *direction.addedBlocks;
    if (direction.sectionOrder) json["sectionOrder"] = *direction.sectionOrder;
    if (direction.hiddenSections) json["hiddenSections"] = *direction.hiddenSections;
    if (direction.importedLayout) json["importedLayout"] = *direction.importedLayout;
    if (direction.artworkLayers) json["artworkLayers"] = *direction.artworkLayers;
    if (direction.importedSource) json["importedSource"] = *direction.importedSource;
    if (direction.importWarnings) json["importWarnings"] = *direction.importWarnings;
    if (direction.textOverrides) {
        Json overrides = Json::object();
        for (const auto& [key, text] : *direction.textOverrides) overrides[key] = text;
        json["textOverrides"] = std::move(overrides);
    }
    if (direction.textPositions) {
        Json positions = Json::object();
        for (const auto& [key, position] : *direction.textPositions) positions[key] = position;
        json["textPositions"] = std::move(positions);
    }
    out = std::move(json);
}

// Fills a fresh canvas and assigns it in the last step, so a value that throws halfway leaves the
// caller's canvas as it was.
void from_json(const Json& json, TypeDirection& direction) {
    using namespace SpacesCoding;
    requireObject(json, "A canvas");
    TypeDirection result;
    result.id = uuid(json, "id");
    result.name = text(json, "name");
    result.canvas = requiredMember(json, "canvas").get<CanvasKind>();
    result.width = number(json, "width");
    // A null leaves the field absent, here and for the other optional members below.
    if (const Json& value = member(json, "boardPosition"); !value.is_null()) {
        result.boardPosition = value.get<CanvasBoardPosition>();
    }
    result.canvasScale = optionalNumber(json, "canvasScale");
    result.canvasWidth = optionalNumber(json, "canvasWidth");
    result.canvasHeight = optionalNumber(json, "canvasHeight");
    result.ink = text(json, "ink");
    result.paper = text(json, "paper");
    result.accent = text(json, "accent");
    // Keys are kept as they come, without a check against the role names. A role missing from the
    // object passes here and is reported by validityProblem.
    for (const auto& [key, value] : requiredObject(json, "styles").items())
        result.styles[key] = value.get<TypeStyle>();
    result.notes = text(json, "notes");
    if (const Json& value = optionalArray(json, "blocks"); !value.is_null())
        result.blocks = records<TypeRole>(value);
    if (const Json& value = optionalArray(json, "addedBlocks"); !value.is_null()) {
        result.addedBlocks = records<LayoutBlock>(value);
    }
    if (const Json& value = optionalArray(json, "sectionOrder"); !value.is_null()) {
        result.sectionOrder = texts(value, "sectionOrder");
    }
    if (const Json& value = optionalArray(json, "hiddenSections"); !value.is_null()) {
        auto list = texts(value, "hiddenSections");
        // The set drops repeats and sorts: "b", "a", "b" becomes a, b, and is written back in that
        // order.
        result.hiddenSections = std::set<std::string>(list.begin(), list.end());
    }
    if (const Json& value = member(json, "importedLayout"); !value.is_null()) {
        result.importedLayout = value.get<ImportedLayout>();
    }
    if (const Json& value = optionalArray(json, "artworkLayers"); !value.is_null()) {
        result.artworkLayers = records<ImportedLayer>(value);
    }
    if (const Json& value = member(json, "importedSource"); !value.is_null()) {
        result.importedSource = value.get<ImportedLayoutSource>();
    }
    if (const Json& value = optionalArray(json, "importWarnings"); !value.is_null()) {
        result.importWarnings = texts(value, "importWarnings");
    }
    if (const Json& value = optionalObject(json, "textOverrides"); !value.is_null()) {
        // Created before the loop, so an empty object reads back as a present, empty map and not
        // as absent.
        auto& overrides = result.textOverrides.emplace();
        for (const auto& [key, text] : value.items()) overrides[key] = textValue(text, "an edited text");
    }
    if (const Json& value = optionalObject(json, "textPositions"); !value.is_null()) {
        auto& positions = result.textPositions.emplace();
        for (const auto& [key, position] : value.items()) positions[key] = position.get<CanvasTextPosition>();
    }
    direction = std::move(result);
}

}  // namespace glyphmere
