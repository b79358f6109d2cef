#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.hpp"

typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoLayout PangoLayout;

namespace glyphmere {

class Font;

enum class BodyAlignment { left, center, right, justified };
// "Center", "Right", "Justified" by exact equality; anything else is left.
BodyAlignment bodyAlignment(std::string_view name);

// The body of the body layout tab: one text flowed through a row of fixed columns, each
// filled from the top with the whole lines that fit before the next one begins.
struct BodyColumns {
    static constexpr double pageHeight = 520;
    static constexpr double gutter = 24;
    static constexpr double paragraphSpacing = 14;

    std::string text;
    std::shared_ptr<const Font> font;
    int columns = 2;
    double width = 740;
    double lineHeight = 1.3;
    double tracking = 0;
    BodyAlignment alignment = BodyAlignment::left;

    struct Column {
        double x = 0, width = 0;
        std::size_t start = 0, end = 0;  // the byte range of the text shown in this column
        bool operator==(const Column&) const = default;
    };

    // (width − (columns − 1) × 24) / columns, with at least one column.
    static double columnWidth(int columns, double width);
    // The columns in order; text past the last column's bottom is in none of them.
    std::vector<Column> flow() const;

    // The character and paragraph attributes over a text of `length` bytes: font, features,
    // ink (when given), kerning and line-height multiple (caller unrefs).
    PangoAttrList* newAttributes(std::size_t length, const std::optional<Color>& ink) const;
    // Sets a layout for one paragraph (no line feed) at the column width.
    void setUp(PangoLayout* layout, std::string_view paragraph, double columnWidth) const;
};

}  // namespace glyphmere
