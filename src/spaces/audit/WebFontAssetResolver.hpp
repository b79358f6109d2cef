#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "spaces/audit/WebFontAuditRecords.hpp"

// Finds the WOFF2 files a web page would load and reads each into a WebFontAsset. Files are
// read whole through GlyphmereInputFile (regular files only: a symbolic link, a folder, a
// pipe or a device named ".woff2" is left out) and parsed by FreeType from memory. Blocks on
// the file system: never call it on the main thread.
namespace glyphmere::WebFontAssetResolver {

// The largest WOFF2 file read.
inline constexpr std::int64_t maximumFileBytes = 67'108'864;

// The WOFF2 files of the folders (searched recursively, hidden entries skipped, links to
// folders not followed) and the catalogue's WOFF2 faces in automatically readable places,
// each file once, ascending by file name in natural order. Never fails: what cannot be read
// is left out.
std::vector<WebFontAsset> scan(const std::vector<std::string>& folders,
                               const std::vector<WebFontCatalogFamily>& catalog,
                               const std::vector<WebWritingSystem>& writingSystems);

// One file: none when its name does not end in ".woff2" (any case), it cannot be read as a
// regular file of at most maximumFileBytes bytes, or it is empty. A file FreeType cannot
// parse is an asset without faces.
std::optional<WebFontAsset> asset(const std::filesystem::path& url,
                                  const std::vector<WebWritingSystem>& writingSystems);

// The faces of a font file's bytes, in face-index order; faces without a PostScript name are
// left out.
std::vector<WebFontAssetFace> faces(const std::string& bytes,
                                    const std::vector<WebWritingSystem>& writingSystems);

// Whether the file lies in a place the program reads without a granted folder: the system's
// font folders, /usr/local/share/fonts, $XDG_DATA_HOME/fonts, ~/.fonts or the data folder.
bool automaticallyReadable(const std::filesystem::path& url);

}  // namespace glyphmere::WebFontAssetResolver
