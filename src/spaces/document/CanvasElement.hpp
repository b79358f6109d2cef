#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Color.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/CanvasGeometry.hpp"
#include "spaces/document/CanvasImage.hpp"
#include "spaces/document/TypeRole.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {

enum class CanvasTextKind { text, buttonLabel };

// One drawn item of a plan: a text (with `text`), an artwork picture (with `image`) or a
// shape (filled with `color`, outlined with `strokeColor`).
struct CanvasElement {
    CanvasRect rect;
    std::optional<AttributedText> text;
    std::optional<Color> color;
    std::shared_ptr<const CanvasImage> image;
    double imageOpacity = 1;
    bool artworkInFront = false;
    double radius = 0;
    std::optional<Color> strokeColor;
    double strokeWidth = 0;
    std::string sectionID;
    std::optional<TypeStyle> style;  // with the shown text as its text
    std::optional<TypeRole> role;
    std::optional<std::string> textID;
    CanvasTextKind textKind = CanvasTextKind::text;

    bool isText() const { return text.has_value(); }
    bool isArtwork() const { return !text && image; }
    bool operator==(const CanvasElement&) const = default;
};

}  // namespace glyphmere
