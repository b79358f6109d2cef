#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FontFile.hpp"

// WOFF 1 and WOFF 2 files: the plain font data they decode to. HarfBuzz, and so Pango, read
// only plain sfnt data; FreeType decodes both web formats.
namespace glyphmere::WebFont {

// Whether the file begins with the WOFF 1 or WOFF 2 signature.
bool isWebFont(const std::filesystem::path& path);

// The sfnt data of one face of a WOFF 1 or WOFF 2 file (a face of a WOFF 2 collection alone,
// as a plain font); nothing when the file is not one or cannot be decoded.
std::optional<std::string> decode(const std::filesystem::path& path, int faceIndex);

// The face in a plain font file of the cache folder that holds the decoded face, written when
// missing (the index keeps the named instance). The file is named from the web file's path,
// face, identity, size and modification time, so a changed file gets a new one. Nothing when
// the file is not a web font or cannot be decoded or written.
std::optional<FontFile> decodedFile(const FontFile& file);

}  // namespace glyphmere::WebFont
