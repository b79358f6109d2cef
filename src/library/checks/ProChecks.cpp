/*
 * Runs the check groups in a fixed order on one temporary folder and one Library, and supplies the
 * helpers the groups share. run() makes the folder, checks the store migration in it, then opens a
 * Library there that passes through the library, filter and intelligence groups, so later groups
 * see what earlier ones left in it. A rule that does not hold throws from require(), which skips
 * the remaining groups while unwinding removes the folder.
 */
#include "library/checks/ProChecks.hpp"

#include <pango/pango.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "library/Library.hpp"
#include "library/duplicates/DuplicateFinder.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::ProChecks {

namespace {

namespace fs = std::filesystem;

// The fixture folder, made fresh (mode 0700, never an existing one) and removed on every
// way out; a failed removal is ignored.
class Root {
public:
    Root() : path_(Locations::temporaryFolder() / (std::string(rootPrefix) + makeUuid())) {
        fs::create_directories(path_.parent_path());
        // Unlike create_directories, mkdir fails when the folder exists, and it sets the mode at
        // creation, leaving no moment with wider access.
        if (::mkdir(path_.c_str(), 0700) != 0) {
            // Kept at once, since building the message may change errno.
            const int code = errno;
            throw Error("POSIX",
                        "The check folder \"" + path_.string() +
                            "\" could not be created: " + std::generic_category().message(code) + ".",
                        code);
        }
    }
    ~Root() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would make two destructors remove the same folder.
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

void require(bool condition, const std::string& rule) {
    if (!condition) throw Error(errorDomain, rule, 1);
}

bool tryEqualHashes(const fs::path& first, const fs::path& second) {
    auto digest = [](const fs::path& file) -> std::string {
        try {
            return DuplicateFinder::hash(file);
        } catch (const std::exception&) {
            // The empty text marks a file that could not be hashed; the test below refuses it, so
            // two unreadable files do not count as equal.
            return {};
        }
    };
    const std::string a = digest(first);
    return !a.empty() && a == digest(second);
}

std::vector<std::uint16_t> glyphs(const Font& font) {
    static constexpr const char* sample = "office affine fi fl ffi";
    std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
        pango_font_map_create_context(TextEngine::fontMap()), g_object_unref);
    // Declared after the context, so it is released first.
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(pango_layout_new(context.get()),
                                                                   g_object_unref);
    pango_layout_set_text(layout.get(), sample, -1);
    font.applyTo(layout.get());
    std::vector<std::uint16_t> result;
    // The line belongs to the layout, so its glyph numbers are copied out before the layout goes.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), 0);
    if (!line) return result;
    for (GSList* run = line->runs; run; run = run->next) {
        const auto* item = static_cast<const PangoGlyphItem*>(run->data);
        // Only the low 16 bits are kept: 0x10041 becomes 0x0041.
        for (int i = 0; i < item->glyphs->num_glyphs; ++i)
            result.push_back(static_cast<std::uint16_t>(item->glyphs->glyphs[i].glyph & 0xFFFF));
    }
    return result;
}

void run(const std::vector<Family>& catalog) {
    // Declared before the library, so the folder is removed only after the library is destroyed.
    Root root;
    checkStoreMigration(root.path());

    Library library(root.path() / "library.json");
    libraryChecks(library, catalog, root.path());
    std::fputs(
        "PASS: empty refresh and corrupt library, activation journal, and folder-permission protection.\n",
        stdout);
    std::fflush(stdout);

    layoutChecks(catalog);
    familyFontFilterChecks(library, catalog, root.path());
    intelligenceChecks(library, catalog);
    std::fputs(
        "PASS: family merge/split with collection preservation, stable tags, saved axes/features, OpenType "
        "parsing, duplicate hashes/name collisions, original-file export and advanced filters.\n",
        stdout);
    std::fflush(stdout);
}

}  // namespace glyphmere::ProChecks
