#pragma once
#include <optional>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::test {

// A native canvas of a kind and width with the default styles.
inline TypeDirection canvasOf(CanvasKind kind, double width = 960) {
    TypeDirection canvas = TypeDirection::make("Canvas");
    canvas.canvas = kind;
    canvas.width = width;
    return canvas;
}

// The first element with a text id.
inline const CanvasElement* textElement(const CanvasPlan& plan, const std::string& textID) {
    for (const auto& element : plan.elements) {
        if (element.textID == textID) return &element;
    }
    return nullptr;
}

inline std::optional<std::size_t> indexOfText(const CanvasPlan& plan, const std::string& text) {
    for (std::size_t i = 0; i < plan.elements.size(); ++i) {
        if (plan.elements[i].text && plan.elements[i].text->string() == text) return i;
    }
    return std::nullopt;
}

// PNG bytes of a small opaque picture.
Data solidPng(int width, int height);

}  // namespace glyphmere::test
