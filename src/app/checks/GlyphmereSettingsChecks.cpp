/*
 * Tests the colours, icon, preferences and folder edits reachable through a Sources value, and
 * throws at the first requirement that does not hold. Control runs from pure computation to disk:
 * contrast, icons and preferences come first, then the folder rollback, which works on a Library
 * in a temporary folder that run creates and deletes. The groups share nothing but the Sources
 * they are given, so their order only decides which failure is reported. The colour arithmetic
 * near the end of the namespace serves the contrast group.
 */
#include "app/checks/GlyphmereSettingsChecks.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

#include "library/Library.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::GlyphmereSettingsChecks {

namespace {

namespace fs = std::filesystem;

void require(bool condition, const std::string& message) {
    if (!condition) throw Error(errorDomain, message, 1);
}

[[noreturn]] void iconUnrendered() {
    throw Error(iconErrorDomain, iconUnreadable, 1);
}

// Undoes the sRGB transfer curve for one channel in the range 0 to 1, so that luminance can weigh
// light linearly. Values up to 0.04045 lie on the straight part of the curve; 0.5 lies above it
// and gives about 0.214.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The rendering of an icon, checked to be a bitmap of size × size pixels.
std::shared_ptr<const GlyphmereIconImage> bitmap(const Sources& sources, GlyphmerePalette palette, bool dark,
                                                 int size) {
    auto image = sources.icon(palette, dark, size);
    if (!image || image->blank()) iconUnrendered();
    cairo_surface_t* surface = image->surface();
    // Cairo reports a width and height of 0 for any other surface type, so without this test such
    // an icon would be reported as wrongly sized instead of unreadable.
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) iconUnrendered();
    return image;
}

// Asked separately by the callers because a wrong size means different things to them: the
// visibility loop reports a failed requirement, the design loop an unrendered icon.
bool hasDimensions(const GlyphmereIconImage& image, int size) {
    return cairo_image_surface_get_width(image.surface()) == size &&
           cairo_image_surface_get_height(image.surface()) == size;
}

// Encodes the icon in memory, so that two renderings can be compared as plain strings. An empty
// result means that encoding failed.
std::string pngBytes(const GlyphmereIconImage& image) {
    std::string bytes;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        // Cairo hands over the PNG in several pieces, so each one is appended to the string passed
        // as the closure.
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_flush(image.surface());
    if (cairo_surface_write_to_png_stream(image.surface(), write, &bytes) != CAIRO_STATUS_SUCCESS) return {};
    return bytes;
}

void contrastChecks(const Sources& sources) {
    for (GlyphmerePalette palette : allPalettes) {
        const std::string title(Palette::title(palette));
        for (bool dark : {false, true}) {
            const RgbColor accent = sources.accent(palette, dark);
            const RgbColor workspace = sources.workspace(dark);
            // The card is white laid over the workspace, faintly in dark mode and strongly in
            // light mode. A dark channel of 0.1 becomes 0.025 + 0.975 × 0.1 = 0.1225.
            const RgbColor card = blend({1, 1, 1, 1}, workspace, dark ? 0.025 : 0.8);
            const RgbColor tint = blend(accent, workspace, 0.13);
            // 4.5 is the WCAG AA minimum for text of normal size.
            require(contrast(accent, workspace) >= 4.5, "Accent contrast on neutral workspace: " + title);
            require(contrast(accent, card) >= 4.5, "Accent contrast on Library card: " + title);
            require(contrast(accent, tint) >= 4.5, "Selected Settings label contrast: " + title);
        }
    }
    for (bool dark : {false, true}) {
        const NestSystemColors system = sources.systemColors(dark);
        const RgbColor workspace = sources.workspace(dark);
        const RgbColor exclusion = sources.exclusion(dark);
        require(contrast(exclusion, blend(exclusion, workspace, 0.09)) >= 4.5,
                "Excluded search chip text contrast");
        for (GlyphmerePalette palette : allPalettes) {
            const RgbColor accent = sources.accent(palette, dark);
            require(
                contrast(accent, blend(accent, system.windowBackground, 0.13)) >= 4.5,
                "Selected Settings label with Reduce Transparency: " + std::string(Palette::title(palette)));
        }
        // The label may be translucent and luminance ignores alpha, so the label is first mixed
        // with each background. Black at alpha 0.85 over white, for example, is measured as a grey
        // of 0.15.
        for (const RgbColor& background : {workspace, system.controlBackground}) {
            const RgbColor composite = blend(system.label, background, system.label.alpha);
            require(contrast(composite, background) >= 4.5,
                    "Primary label contrast on workspace and opaque controls");
        }
    }
    require(sources.workspace(false) == Palette::color("F6F7F9"), "Light workspace uses Porcelain surface");
    require(sources.workspace(true) == Palette::color("171A20"), "Dark workspace uses Porcelain surface");
}

void iconChecks(const Sources& sources) {
    for (int size : {16, 32, 64, 128}) {
        auto image = bitmap(sources, GlyphmerePalette::neutral, false, size);
        require(hasDimensions(*image, size), "Icon raster dimensions");
        int ink = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Ink is a pixel that is both mostly opaque and dark; the alpha test keeps dark
                // but nearly transparent pixels out of the count.
                if (image->alpha(x, y) > 0.7 && image->luminance(x, y) < 0.25) ++ink;
            }
        }
        // The division is on integers: at 16 pixels the limit is 256 / 20 = 12, so at least 13 ink
        // pixels are needed, and at 128 pixels at least 820.
        require(ink > size * size / 20, "Serif icon remains visible at " + std::to_string(size) + " pixels");
    }
    for (int size : {32, 64, 128}) {
        // Each size has its own set, since the same design at two sizes encodes differently and
        // would hide a duplicate.
        std::set<std::string> designs;
        for (GlyphmerePalette palette : allPalettes) {
            for (bool dark : {false, true}) {
                auto image = bitmap(sources, palette, dark, size);
                if (!hasDimensions(*image, size)) iconUnrendered();
                std::string png = pngBytes(*image);
                if (png.empty()) iconUnrendered();
                designs.insert(std::move(png));
            }
        }
        // Identical renderings collapse into one entry, so the set reaches two entries per palette
        // only when no two variants look alike.
        require(
            designs.size() == allPalettes.size() * 2,
            "Icon designs and light/dark variants remain distinct at " + std::to_string(size) + " pixels");
    }
}

void preferenceChecks(const Sources& sources) {
    require(sources.resolve(std::string("unknown")) == GlyphmerePalette::neutral, "Unknown palette fallback");
    // The explicit modes are tried against the opposite system setting, so the check fails if the
    // system setting wins.
    require(sources.isDark("Dark", false), "Explicit dark icon");
    require(!sources.isDark("Light", true), "Explicit light icon");
    require(!sources.isDark("Automatic", false), "Automatic light icon appearance");
    require(sources.isDark("Automatic", true), "Automatic icon appearance");
}

void folderRollback(const Sources& sources, const fs::path& folder) {
    Library library(folder / "library.json");
    const std::string path = (folder / "Original Fonts").string();
    SavedLibrary saved = library.saved();
    saved.folders = {path};
    library.setSaved(saved);
    saved.autoActivateFolders = std::set<std::string>{path};
    library.setSaved(saved);
    // The block comes after both setSaved calls, so the state that the refused edits must restore
    // is already in place.
    library.setLibrarySaveBlocked(true);

    // An empty function in Sources selects the Library's own method.
    auto stopWatching =
        sources.stopWatchingFolder ? sources.stopWatchingFolder : [](Library& model, const std::string& p) {
            return model.stopWatchingFolder(p);
        };
    auto activation = sources.setFolderActivation ? sources.setFolderActivation
                                                  : [](Library& model, const std::string& p, bool enabled) {
                                                        return model.setFolderActivation(p, enabled);
                                                    };
    const std::set<std::string> activated{path};
    require(!stopWatching(library, path), "Unreadable library cannot persist stop-watching");
    require(library.saved().folders == std::vector<std::string>{path} &&
                library.saved().autoActivateFolders == activated,
            "Failed stop-watching must restore selected folders");
    // This edit relies on the rollback checked just above: the folder is still activated, so
    // switching it off is a real change to refuse.
    require(!activation(library, path, false), "Unreadable library cannot change activation");
    require(library.saved().autoActivateFolders == activated, "Failed activation edit must restore setting");
}

}  // namespace

double luminance(const RgbColor& color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

// The lighter colour goes on top whatever the argument order, so the ratio runs from 1 for equal
// colours to 1.05 / 0.05 = 21 for black and white.
double contrast(const RgbColor& first, const RgbColor& second) {
    const double a = luminance(first), b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Mixes the encoded channels directly, not linear light, and returns an opaque colour. The alpha
// of both inputs is ignored, so a caller with a translucent top must pass its alpha as the
// opacity, which is expected to lie between 0 and 1.
RgbColor blend(const RgbColor& top, const RgbColor& bottom, double opacity) {
    auto mix = [&](double t, double b) { return opacity * t + (1 - opacity) * b; };
    return {mix(top.red, bottom.red), mix(top.green, bottom.green), mix(top.blue, bottom.blue), 1};
}

void run() {
    run(Sources{});
}

void run(const Sources& sources) {
    contrastChecks(sources);
    iconChecks(sources);
    preferenceChecks(sources);

    const fs::path folder = Locations::makeTemporaryFolder(folderPrefix);
    auto removeFolder = [&] {
        // The error code overload keeps a failed removal from replacing the exception that is
        // being passed on.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    };
    // The Library is local to folderRollback, so it is destroyed before either removal of its
    // folder.
    try {
        folderRollback(sources, folder);
    } catch (...) {
        removeFolder();
        throw;
    }
    std::cout << passLine << '\n' << std::flush;
    removeFolder();
}

}  // namespace glyphmere::GlyphmereSettingsChecks
