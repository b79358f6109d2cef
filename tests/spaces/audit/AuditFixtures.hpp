/*
 * Builders that put together the two sides an audit compares. On the page side, auditStyle makes
 * styles, auditCanvas lays them out as text layers and auditBoard holds the canvases. On the font
 * side, webFace and webAsset describe WOFF2 files, while catalogFaceOf and catalogFamilyOf
 * describe the catalogue. A style meets a font when its name equals the face's name, so tests must
 * spell both alike.
 */
#pragma once
// Boards, catalogue entries and WOFF2 records for the web font audit tests.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/CharacterSet.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "support/SpacesFixtures.hpp"

namespace glyphmere::test {

// The folder of the WOFF2 fixtures written by woff2_compress at build time.
inline std::filesystem::path woff2Fixtures() {
    // The build defines this macro; without it the header does not compile.
    return GLYPHMERE_WOFF2_FIXTURES;
}

inline TypeStyle auditStyle(const std::string& font, double size = 16,
                            std::map<std::int64_t, double> axes = {}, const std::string& text = "Sample") {
    TypeStyle style;
    style.fontName = font;
    style.size = size;
    style.axes = std::move(axes);
    style.text = text;
    return style;
}

// An imported canvas with one text layer per style, each 600 points wide, in order.
inline TypeDirection auditCanvas(const std::string& name, const std::vector<TypeStyle>& styles) {
    TypeDirection canvas = TypeDirection::make(name);
    canvas.canvas = CanvasKind::imported;
    canvas.width = 800;
    canvas.importedSource = ImportedLayoutSource::figma;
    ImportedLayout layout;
    layout.width = 800;
    // One 100-point row per style and one spare: two styles give a height of 300, with layers at
    // 20 and 120.
    layout.height = 100.0 * static_cast<double>(styles.size() + 1);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        ImportedLayer text = layer("text-" + std::to_string(i), "Text " + std::to_string(i), 20,
                                   20 + 100.0 * static_cast<double>(i), 600, 60);
        text.color = "222222";
        text.style = styles[i];
        layout.layers.push_back(std::move(text));
    }
    canvas.importedLayout = layout;
    return canvas;
}

inline TypeBoard auditBoard(std::vector<TypeDirection> canvases) {
    TypeBoard board = TypeBoard::make();
    // Replaces whatever canvases make() put on the board, so positions follow the given list.
    board.directions = std::move(canvases);
    return board;
}

inline WebFontAssetFace webFace(const std::string& name, const std::string& family, int weight = 400,
                                bool italic = false, std::map<std::int64_t, WebAxisRange> ranges = {}) {
    WebFontAssetFace face;
    face.postScriptName = name;
    face.familyName = family;
    // Covers letters, digits, space, full stop and comma; a test that needs other coverage
    // overwrites it.
    face.coverage =
        CharacterSet::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,");
    face.glyphCount = 600;
    // A face counts as variable exactly when it is given axis ranges. This has to be read before
    // the ranges are moved away below.
    face.variable = !ranges.empty();
    face.weight = weight;
    face.italic = italic;
    face.axisRanges = std::move(ranges);
    return face;
}

inline WebFontAsset webAsset(const std::string& path, std::int64_t bytes,
                             std::vector<WebFontAssetFace> faces) {
    // Only a record: the path does not have to exist on disk.
    return WebFontAsset{path, bytes, std::move(faces)};
}

inline WebFontCatalogFamily catalogFamilyOf(const std::string& name, std::vector<WebFontCatalogFace> faces,
                                            bool serif = false) {
    return WebFontCatalogFamily{name, serif, std::move(faces)};
}

inline WebFontCatalogFace catalogFaceOf(const std::string& name, const std::string& style,
                                        const std::string& family, int weight = 400) {
    // The url is left unset; tests that need a desktop file assign one. Coverage here is letters
    // only, narrower than webFace's.
    WebFontCatalogFace face;
    face.name = name;
    face.style = style;
    face.originalFamily = family;
    face.weight = weight;
    face.coverage = CharacterSet::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    face.writingSystems = {"Latin"};
    return face;
}

}  // namespace glyphmere::test
