#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "spaces/document/TypeBoard.hpp"

// The Figma layout import: a layout document ("quillnest-figma", version 1) as the plug-in
// exports it becomes a new typeboard of imported canvases, one per frame. Every value is
// checked against a hard limit first; the first that fails ends the import with its sentence
// (domain "Quillnest", code 1), and nothing partial is returned.
namespace glyphmere::FigmaLayoutImporter {

// The most bytes a layout document may hold.
inline constexpr std::int64_t maximumBytes = 20'000'000;

// An installed face, as the font match reads it.
struct Face {
    std::string name;            // PostScript name
    std::string style;           // style name
    std::string originalFamily;  // family name as the font reports it
    bool operator==(const Face&) const = default;
};

// The typeboard of a layout document's bytes; fonts are matched by family and style
// without regard to case against the faces in their order. A syntax error is the JSON
// reader's error; every other failure is a "Quillnest" error with the user sentence.
TypeBoard board(std::string_view data, const std::vector<Face>& fonts);

// The typeboard of a layout document file, read through the guarded reader with the limit.
TypeBoard boardFromFile(const std::filesystem::path& file, const std::vector<Face>& fonts);

}  // namespace glyphmere::FigmaLayoutImporter
