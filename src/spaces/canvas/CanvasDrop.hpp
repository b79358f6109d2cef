#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {

// What a drag over the canvas carries, as the widget read it: the font name of the font
// payload, the files of a file list (nullopt for a file that is not local), a plain string.
struct CanvasDropOffer {
    std::optional<std::string> fontName;
    std::optional<std::vector<std::optional<std::filesystem::path>>> files;
    std::optional<std::string> plainString;
    bool operator==(const CanvasDropOffer&) const = default;
};

enum class CanvasDropOperation { none, copy, move };

}  // namespace glyphmere
