/*
 * Finds WOFF2 files through a font catalogue and a list of folders, and describes their faces with
 * FreeType. scan gathers standardised paths, drops repeats through one shared set, reads the files
 * on several threads and sorts the outcome. faces and asset run the same readers on a single
 * input, with a FreeType library that lives for the one call. A file that cannot be read is left
 * out rather than reported as an error.
 */
#include "spaces/audit/WebFontAssetResolver.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <set>
#include <system_error>
#include <thread>

#include "platform/GlyphmereInputFile.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::WebFontAssetResolver {

namespace {

namespace fs = std::filesystem;

// Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters stay as
// they are.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool woff2Name(const fs::path& url) {
    return lowered(url.extension().string()) == ".woff2";
}

// The absolute path with "." and ".." removed and no trailing separator.
fs::path standardized(const fs::path& url) {
    std::error_code error;
    fs::path absolute = url.is_absolute() ? url : fs::absolute(url, error);
    if (error) absolute = url;
    // The clean-up works on the text of the path and does not resolve links. It makes
    // "/a/b/../c.woff2" and "/a/c.woff2" the same string, which the duplicate check in scan relies
    // on.
    std::string text = absolute.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return fs::path(text);
}

// Compares text, so both paths must be standardised first. The separator test keeps
// "/usr/share/fonts-extra/a.woff2" from counting as inside "/usr/share/fonts".
bool inside(const std::string& path, const std::string& root) {
    if (root.empty()) return false;
    if (path == root) return true;
    // This root already ends in its separator, so the general test below would look for a second
    // slash.
    if (root == "/") return !path.empty() && path.front() == '/';
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// Owns one FreeType library. A failed start leaves it null, which readFaces answers with an empty
// list.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library_) FT_Done_FreeType(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// Owns one face opened from memory. FreeType reads from the given bytes without copying them, so
// both the bytes and the library must outlive this object.
class FreeTypeFace {
public:
    FreeTypeFace(FT_Library library, const std::string& bytes, FT_Long index) {
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), index, &face_) != 0)
            face_ = nullptr;
    }
    ~FreeTypeFace() {
        if (face_) FT_Done_Face(face_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    FT_Face get() const { return face_; }

private:
    FT_Face face_ = nullptr;
};

CharacterSet characterMap(FT_Face face) {
    CharacterSet set;
    // Without a Unicode character map the set stays empty, and the face then matches no writing
    // system.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return set;
    FT_UInt glyph = 0;
    FT_ULong code = FT_Get_First_Char(face, &glyph);
    // FreeType signals the end of the map with glyph 0, not with a special code.
    while (glyph != 0) {
        if (code <= 0x10FFFF) set.insert(static_cast<char32_t>(code));
        code = FT_Get_Next_Char(face, code, &glyph);
    }
    return set;
}

int weightClass(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. That case, like a weight outside 1
    // to 1000, falls back to 400, the regular weight.
    if (!os2 || os2->version == 0xFFFF) return 400;
    const int value = os2->usWeightClass;
    return (value == 0 || value > 1000) ? 400 : value;
}

void readAxes(FT_Library library, FT_Face face, WebFontAssetFace& result) {
    if (!FT_HAS_MULTIPLE_MASTERS(face)) return;
    FT_MM_Var* variations = nullptr;
    if (FT_Get_MM_Var(face, &variations) != 0 || !variations) return;
    result.variable = variations->num_axis > 0;
    for (FT_UInt i = 0; i < variations->num_axis; ++i) {
        const FT_Var_Axis& axis = variations->axis[i];
        // Axis limits are 16.16 fixed-point numbers: a raw 6553600 becomes 100.0.
        const double minimum = axis.minimum / 65536.0, maximum = axis.maximum / 65536.0;
        if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum) continue;
        result.axisRanges[static_cast<std::int64_t>(axis.tag)] = {minimum, maximum};
    }
    FT_Done_MM_Var(library, variations);
}

bool supports(const CharacterSet& coverage, const WebWritingSystem& system) {
    // all_of is true for an empty range, so without this test a system with no probe would match
    // every face.
    if (system.probe.empty()) return false;
    return std::all_of(system.probe.begin(), system.probe.end(),
                       [&](char32_t scalar) { return coverage.contains(scalar); });
}

std::vector<WebFontAssetFace> readFaces(FT_Library library, const std::string& bytes,
                                        const std::vector<WebWritingSystem>& writingSystems) {
    std::vector<WebFontAssetFace> result;
    if (!library || bytes.empty()) return result;
    // The number of faces is known only once face 0 is open, so the loop starts with one and
    // widens. If face 0 fails the data is given up; a later failure skips that face alone, so
    // three faces with a broken second one yield the first and third.
    FT_Long count = 1;
    for (FT_Long index = 0; index < count; ++index) {
        FreeTypeFace face(library, bytes, index);
        if (!face.get()) {
            if (index == 0) break;
            continue;
        }
        if (index == 0) count = std::max<FT_Long>(face.get()->num_faces, 1);
        const char* postScriptName = FT_Get_Postscript_Name(face.get());
        // A face without a PostScript name is left out, so the result can hold fewer faces than
        // the file.
        if (!postScriptName || !*postScriptName) continue;
        WebFontAssetFace entry;
        entry.postScriptName = postScriptName;
        entry.familyName = face.get()->family_name ? face.get()->family_name : "";
        entry.coverage = characterMap(face.get());
        for (const WebWritingSystem& system : writingSystems)
            if (supports(entry.coverage, system)) entry.writingSystems.insert(system.displayName);
        entry.glyphCount = static_cast<int>(face.get()->num_glyphs);
        entry.weight = weightClass(face.get());
        entry.italic = (face.get()->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        readAxes(library, face.get(), entry);
        result.push_back(std::move(entry));
    }
    return result;
}

std::optional<WebFontAsset> readAsset(FT_Library library, const fs::path& url,
                                      const std::vector<WebWritingSystem>& writingSystems) {
    if (!woff2Name(url)) return std::nullopt;
    std::string bytes;
    try {
        bytes = GlyphmereInputFile::read(url, maximumFileBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (bytes.empty()) return std::nullopt;
    WebFontAsset result;
    result.url = url;
    result.byteCount = static_cast<std::int64_t>(bytes.size());
    // The list may be empty: a file that was read but that FreeType cannot open still gives an
    // asset, with its size and no faces.
    result.faces = readFaces(library, bytes, writingSystems);
    return result;
}

// Adds the WOFF2-named entries under a folder, depth first; hidden entries are skipped,
// links to folders are not followed and unreadable folders add nothing.
void collect(const fs::path& folder, std::set<std::string>& seen, std::vector<fs::path>& found) {
    // An explicit stack replaces recursion, so deep folder trees do not use up the call stack.
    std::vector<fs::path> pending{folder};
    while (!pending.empty()) {
        const fs::path current = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        fs::directory_iterator entries(current, fs::directory_options::skip_permission_denied, error);
        if (error) continue;
        for (const fs::directory_iterator end; entries != end; entries.increment(error)) {
            if (error) break;
            const fs::directory_entry& entry = *entries;
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.front() == '.') continue;
            std::error_code typeError;
            // is_directory follows links, hence the separate link test; without it a link to a
            // parent folder could make the walk go round in circles.
            if (entry.is_directory(typeError) && !entry.is_symlink(typeError))
                pending.push_back(entry.path());
            if (woff2Name(entry.path())) {
                fs::path path = standardized(entry.path());
                if (seen.insert(path.generic_string()).second) found.push_back(std::move(path));
            }
        }
    }
}

}  // namespace

std::vector<WebFontAssetFace> faces(const std::string& bytes,
                                    const std::vector<WebWritingSystem>& writingSystems) {
    FreeTypeLibrary library;
    return readFaces(library.get(), bytes, writingSystems);
}

std::optional<WebFontAsset> asset(const fs::path& url, const std::vector<WebWritingSystem>& writingSystems) {
    FreeTypeLibrary library;
    return readAsset(library.get(), url, writingSystems);
}

// Decides from the path's location alone, without opening the file. scan asks this for catalogue
// faces; entries found under the requested folders do not pass through it.
bool automaticallyReadable(const fs::path& url) {
    const std::string path = standardized(url).generic_string();
    const fs::path home = standardized(Locations::home());
    std::vector<fs::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
    for (const fs::path& folder : TextEngine::systemFontFolders()) roots.push_back(folder);
    roots.push_back(Locations::applicationSupport() / "fonts");
    roots.push_back(home / ".fonts");
    roots.push_back(Locations::dataFolder());
    return std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) {
        return inside(path, standardized(root).generic_string());
    });
}

std::vector<WebFontAsset> scan(const std::vector<std::string>& folders,
                               const std::vector<WebFontCatalogFamily>& catalog,
                               const std::vector<WebWritingSystem>& writingSystems) {
    // Shared by the catalogue pass and the folder pass, so a file named by both is read once.
    std::set<std::string> seen;
    std::vector<fs::path> urls;
    for (const WebFontCatalogFamily& family : catalog) {
        for (const WebFontCatalogFace& face : family.faces) {
            if (!face.url) continue;
            fs::path url = standardized(*face.url);
            if (!woff2Name(url) || !automaticallyReadable(url)) continue;
            if (seen.insert(url.generic_string()).second) urls.push_back(std::move(url));
        }
    }
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        collect(standardized(fs::path(folder)), seen, urls);
    }

    // Files are read in parallel, each worker with its own FreeType library.
    std::vector<std::optional<WebFontAsset>> read(urls.size());
    // Workers claim indices from this counter, and each index goes to exactly one of them. Results
    // land in separate slots of a vector that is not resized, so no lock is needed and the order
    // does not depend on timing.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // A FreeType library must not be used by several threads at once without locking.
        FreeTypeLibrary library;
        for (std::size_t i = next++; i < urls.size(); i = next++)
            read[i] = readAsset(library.get(), urls[i], writingSystems);
    };
    // hardware_concurrency may return 0, which counts as 1 here. With 16 cores and 3 files,
    // min(16, 8) gives 8 and then 3 workers; with no files work() runs once on this thread and
    // finds nothing to do.
    const std::size_t workers =
        std::min<std::size_t>(urls.size(), std::max(1u, std::min(std::thread::hardware_concurrency(), 8u)));
    if (workers <= 1) {
        work();
    } else {
        // The jthreads join when this vector goes out of scope, so the slots are complete before
        // they are collected below.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    }

    std::vector<WebFontAsset> result;
    for (auto& entry : read)
        if (entry) result.push_back(std::move(*entry));
    // Equal file names from different folders are ordered by id, which keeps the list steady
    // between scans.
    std::stable_sort(result.begin(), result.end(), [](const WebFontAsset& a, const WebFontAsset& b) {
        const int order = localizedStandardCompare(a.fileName(), b.fileName());
        if (order != 0) return order < 0;
        return a.id() < b.id();
    });
    return result;
}

}  // namespace glyphmere::WebFontAssetResolver
