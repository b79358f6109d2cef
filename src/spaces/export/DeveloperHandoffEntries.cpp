/*
 * Turns typeboards into the values the handoff generators print, in three steps that build on each
 * other. entries() flattens boards and canvases into keyed text styles, assets() numbers the
 * distinct fonts of that list, and resolved() joins one entry with its asset. A style finds its
 * asset by font name alone, so the assets must come from the same entries, or resolved() answers
 * none. Nothing is kept between calls.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere::DeveloperHandoff {
namespace {

// An unset alignment counts as left. The return after the switch serves a stored number outside
// the enumeration, which would otherwise run off the end of the function.
std::string alignmentText(const std::optional<TextAlignmentOption>& alignment) {
    if (!alignment) return "left";
    switch (*alignment) {
        case TextAlignmentOption::left:
            return "left";
        case TextAlignmentOption::center:
            return "center";
        case TextAlignmentOption::right:
            return "right";
        case TextAlignmentOption::justified:
            return "justify";
    }
    return "left";
}

// Unset and "original" both give "none", so a style that never chose a casing exports the same
// text as one that chose to keep it.
std::string transformText(const std::optional<TextCaseOption>& casing) {
    if (!casing) return "none";
    switch (*casing) {
        case TextCaseOption::original:
            return "none";
        case TextCaseOption::upper:
            return "uppercase";
        case TextCaseOption::lower:
            return "lowercase";
    }
    return "none";
}

// The order is fixed and the space is added only between two words: both flags give "underline
// line-through", strikethrough alone gives "line-through".
std::string decorationText(const TypeStyle& style) {
    std::string text;
    if (style.underline.value_or(false)) text = "underline";
    if (style.strikethrough.value_or(false)) text += text.empty() ? "line-through" : " line-through";
    return text;
}

}  // namespace

// These words become part of the entry keys, so changing one renames that key in every later
// export. The visible label comes from rawName() instead.
const char* caseName(TypeRole role) {
    switch (role) {
        case TypeRole::display:
            return "display";
        case TypeRole::heading:
            return "heading";
        case TypeRole::subheading:
            return "subheading";
        case TypeRole::body:
            return "body";
        case TypeRole::label:
            return "label";
        case TypeRole::caption:
            return "caption";
        case TypeRole::mono:
            return "mono";
    }
    return "";
}

std::vector<Entry> entries(const CopyOnWriteVector<TypeBoard>& boards) {
    std::vector<Entry> result;
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const TypeBoard& board = boards[b];
        for (std::size_t c = 0; c < board.directions.size(); ++c) {
            const TypeDirection& direction = board.directions[c];
            // Keys count positions from 1, so the second canvas of the first board gives "b1-c2".
            // Moving a board or canvas therefore changes the keys of its styles.
            const std::string prefix = "b" + std::to_string(b + 1) + "-c" + std::to_string(c + 1);
            const std::string canvasName = board.canvasName(direction);
            const CanvasPlan plan = CanvasPlanCache::plan(direction);
            const bool imported = direction.canvas == CanvasKind::imported;
            // Applies the canvas's content scale, so that a role's style can be compared below
            // with the style an element carries in the plan.
            auto roleStyle = [&](TypeRole role) {
                return direction.style(role).scaledForCanvas(plan.contentScale);
            };

            // An imported canvas gets no role entries; its styles come only from the element loop
            // below.
            if (!imported) {
                for (TypeRole role : allTypeRoles) {
                    result.push_back({prefix + "-" + caseName(role), board.name, canvasName, rawName(role),
                                      roleStyle(role)});
                }
            }
            for (std::size_t e = 0; e < plan.elements.size(); ++e) {
                const CanvasElement& element = plan.elements[e];
                // Skipped elements still use up their number: if only the third element has text,
                // its key ends in "-text-3".
                if (!element.text || !element.style) continue;
                const std::string n = std::to_string(e + 1);
                std::string label;
                if (!element.role) {
                    label = "Text layer " + n;
                } else if (imported || *element.style != roleStyle(*element.role)) {
                    label = rawName(*element.role);
                } else {
                    continue;
                }
                result.push_back(
                    {prefix + "-text-" + n, board.name, canvasName, std::move(label), *element.style});
            }
        }
    }
    return result;
}

// The pointer leads into this object's own vector and is valid only as long as that vector is
// neither changed nor destroyed.
const FontAsset* FontAssets::find(std::string_view name) const {
    for (const FontAsset& asset : assets) {
        if (asset.name == name) return &asset;
    }
    return nullptr;
}

FontAssets assets(const std::vector<Entry>& entries, const std::vector<CatalogFamily>& catalog) {
    std::set<std::string> names;  // byte order of UTF-8 is code-point order
    // The set removes duplicates and fixes the numbering whatever the entry order: fonts B, A, B
    // give A number 1 and B number 2. A new font that sorts earlier moves the numbers after it.
    for (const Entry& entry : entries) names.insert(entry.style.fontName);

    FontAssets result;
    std::size_t number = 0;
    for (const std::string& name : names) {
        ++number;
        FontAsset asset;
        asset.name = name;
        asset.alias = "Glyphmere " + std::to_string(number);
        asset.file = "fonts/font_" + std::to_string(number) + ".woff2";
        const CatalogFamily* family = nullptr;
        // The search stops at the first family with a face of this name. The family is remembered
        // because the serif flag belongs to it and not to the face.
        for (const CatalogFamily& candidate : catalog) {
            auto face = std::find_if(candidate.faces.begin(), candidate.faces.end(),
                                     [&](const CatalogFace& f) { return f.name == name; });
            if (face != candidate.faces.end()) {
                family = &candidate;
                asset.face = *face;
                break;
            }
        }
        // Monospace is tested before serif, so a monospaced face in a serif family gets the
        // monospace stack. A font missing from the catalogue has neither face nor family and ends
        // with the sans-serif stack.
        if (asset.face && asset.face->monospace) {
            asset.fallback = monospaceFallback;
        } else if (family && family->serif) {
            asset.fallback = serifFallback;
        } else {
            asset.fallback = sansSerifFallback;
        }
        result.assets.push_back(std::move(asset));
    }
    return result;
}

std::vector<AssetAxis> installedAxes(const FontAsset& asset) {
    if (!asset.face) return {};
    return installedAxes(*TextEngine::font(asset.name, 1000));
}

std::optional<ResolvedStyle> resolved(const Entry& entry, const FontAssets& assets) {
    const FontAsset* asset = assets.find(entry.style.fontName);
    if (!asset) return std::nullopt;
    const TypeStyle& style = entry.style;
    ResolvedStyle result;
    result.asset = *asset;
    result.axes = axes(style);
    result.features = features(style);
    auto weight = result.axes.find("wght");
    // A "wght" setting wins over the face's weight, and 400 stands in when there is neither. Only
    // this value is clamped: a setting of 1200 gives weight 1000 while axes keeps 1200.
    result.weight =
        std::clamp(weight != result.axes.end() ? weight->second : double(asset->weight()), 1.0, 1000.0);
    result.italic = asset->italic();
    result.size = style.size;
    // An explicit line height wins; otherwise size 16 with leading 1.5 gives 24. validValues()
    // checks the same expression, so the two must change together.
    result.lineHeight = style.lineHeight.value_or(style.size * style.leading);
    result.tracking = style.tracking;
    result.alignment = alignmentText(style.alignment);
    result.transform = transformText(style.casing);
    result.decoration = decorationText(style);
    result.kerning = style.effectiveKerning();
    result.wordSpacing = style.wordSpacing.value_or(0);
    result.indent = style.indent.value_or(0);
    result.paragraphSpacing = style.paragraphSpacing.value_or(0);
    result.familyStack = "'" + asset->alias + "', " + asset->fallback;
    return result;
}

}  // namespace glyphmere::DeveloperHandoff
