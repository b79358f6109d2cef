#include "library/catalog/Family.hpp"

#include <array>
#include <string_view>

#include "platform/TextEngine.hpp"

namespace glyphmere {

std::size_t representativeIndex(const std::vector<Face>& faces) {
    static constexpr std::array<std::string_view, 4> styles = {"Regular", "Book", "Roman", "Normal"};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        for (std::string_view style : styles) {
            if (faces[i].style == style) return i;
        }
    }
    return 0;
}

const Face& Family::representative() const {
    return faces.at(representativeIndex(faces));
}

bool Family::userFont() const {
    // The other platform's "/System/" and "/Library/Apple/" folders are, here, the font
    // folders fontconfig reports outside the user's home (/usr/share/fonts, …).
    for (const Face& face : faces) {
        if (face.url && !TextEngine::isSystemFontPath(*face.url)) return true;
    }
    return false;
}

}  // namespace glyphmere
