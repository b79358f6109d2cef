/*
 * Shows that requirements of the settings checks can fail, by giving the suite one faulty source
 * at a time and comparing the error it throws. Sources holds replaceable functions for colours,
 * icons, palette lookup, appearance and folder edits; each case overwrites one and leaves the rest
 * at their defaults. runSettingsSuite reduces a run to the error's domain, its message and the
 * captured output, which the table test compares. A separate test pins the contrast arithmetic to
 * known ratios.
 */
#include "app/checks/GlyphmereSettingsChecks.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace glyphmere {
namespace GlyphmereSettingsChecksTests {

namespace {

namespace fs = std::filesystem;
using Sources = GlyphmereSettingsChecks::Sources;

// Looks only at the direct entries of the temporary folder and matches them by name prefix.
std::vector<fs::path> settingsFixtureFolders() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Locations::temporaryFolder())) {
        if (entry.path().filename().string().starts_with(GlyphmereSettingsChecks::folderPrefix))
            found.push_back(entry.path());
    }
    return found;
}

struct SettingsOutcome {
    std::string domain;
    std::string message;
    std::string out;
};

// Runs the suite; the error it threw (empty when it passed) and what it printed.
SettingsOutcome runSettingsSuite(const Sources& sources) {
    SettingsOutcome outcome;
    // Capture starts before the try block and is read after the handler, so the output is kept
    // whether the suite passes or throws an Error.
    testing::internal::CaptureStdout();
    try {
        GlyphmereSettingsChecks::run(sources);
    } catch (const Error& error) {
        outcome.domain = error.domain();
        outcome.message = error.what();
        // Both error domains used by the suite are expected to carry code 1.
        EXPECT_EQ(error.code(), 1);
    }
    outcome.out = testing::internal::GetCapturedStdout();
    return outcome;
}

// A square icon in one colour, or blank.
std::shared_ptr<const GlyphmereIconImage> flatSettingsIcon(int size, double grey, bool blank = false) {
    // A blank icon has its size but a null surface, and the grey value is not used.
    if (blank) return std::make_shared<GlyphmereIconImage>(size, nullptr);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, grey, grey, grey);
    cairo_paint(cairo);
    // This releases the context and its hold on the surface. The reference from
    // cairo_image_surface_create is not released here; the pointer goes on to the icon image.
    cairo_destroy(cairo);
    return std::make_shared<GlyphmereIconImage>(size, surface);
}

TEST(GlyphmereSettingsChecks, ContrastRatiosFollowTheGuidelines) {
    using namespace GlyphmereSettingsChecks;
    // White has relative luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21,
    // the highest there is.
    EXPECT_NEAR(contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-9);
    const RgbColor accent = Palette::accent(GlyphmerePalette::neutral, false);
    // The tightest fixed surface: the neutral light accent on its own 13 % tint.
    EXPECT_NEAR(contrast(accent, blend(accent, NestPalette::workspaceColor(false), 0.13)), 5.47, 0.01);
    const RgbColor amberDark = Palette::accent(GlyphmerePalette::amber, true);
    // The accent meant for dark mode reaches only 1.70 on the light workspace. The first case of
    // the table below depends on this pair being too weak.
    EXPECT_NEAR(contrast(amberDark, NestPalette::workspaceColor(false)), 1.70, 0.01);
}

TEST(GlyphmereSettingsChecks, EachCheckFailsWithItsRequirement) {
    // The name appears in the trace of a failing case, breakIt edits a default Sources, and
    // message is the exact text the suite must throw.
    struct Case {
        const char* name;
        std::function<void(Sources&)> breakIt;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"amber's dark accent on the light workspace",
         [](Sources& s) {
             // Forces the dark variant for amber alone. The other palettes keep their own accents,
             // so the message has to name amber's label, Turmeric.
             s.accent = [](GlyphmerePalette palette, bool dark) {
                 return Palette::accent(palette, dark || palette == GlyphmerePalette::amber);
             };
         },
         "Accent contrast on neutral workspace: Turmeric"},
        {"a dark accent as dark as the dark workspace",
         [](Sources& s) {
             s.accent = [](GlyphmerePalette palette, bool dark) {
                 // Replaces one accent, ocean in dark mode, with a dark grey; its light accent
                 // stays as it was.
                 return palette == GlyphmerePalette::ocean && dark ? RgbColor{0.2, 0.2, 0.2, 1}
                                                                   : Palette::accent(palette, dark);
             };
         },
         "Accent contrast on neutral workspace: Indigo"},
        {"an exclusion colour like its own chip",
         [](Sources& s) { s.exclusion = [](bool dark) { return NestPalette::workspaceColor(dark); }; },
         "Excluded search chip text contrast"},
        {"a pale window background in dark",
         [](Sources& s) {
             s.systemColors = [](bool dark) {
                 NestSystemColors colors = nestSystemColors(dark);
                 // The label colour is left alone, so what fails is the label against the now
                 // white background, and only in dark mode.
                 if (dark) colors.windowBackground = {1, 1, 1, 1};
                 return colors;
             };
         },
         "Selected Settings label with Reduce Transparency: Porcelain"},
        {"a faint label",
         [](Sources& s) {
             s.systemColors = [](bool dark) {
                 NestSystemColors colors = nestSystemColors(dark);
                 // Only the alpha changes. At 0.2 a blended label is one fifth its own colour and
                 // four fifths the surface behind it, which leaves little contrast.
                 colors.label.alpha = 0.2;
                 return colors;
             };
         },
         "Primary label contrast on workspace and opaque controls"},
        {"a blank icon",
         [](Sources& s) {
             s.icon = [](GlyphmerePalette, bool, int size) { return flatSettingsIcon(size, 0, true); };
         },
         GlyphmereSettingsChecks::iconUnreadable},
        {"a light monogram",
         [](Sources& s) {
             // The size is the one asked for, so the icon fails on its pale pixels and not on its
             // dimensions.
             s.icon = [](GlyphmerePalette, bool, int size) { return flatSettingsIcon(size, 0.9); };
         },
         "Serif icon remains visible at 16 pixels"},
        {"an icon of the wrong size",
         [](Sources& s) {
             // A request for 16 pixels gets an image of 17.
             s.icon = [](GlyphmerePalette, bool, int size) { return flatSettingsIcon(size + 1, 0); };
         },
         "Icon raster dimensions"},
        {"two palettes with one design at 32 pixels",
         [](Sources& s) {
             s.icon = [](GlyphmerePalette palette, bool dark, int size) {
                 // Swaps rose for plum at 32 pixels only, so the two palettes share their images
                 // at that size and stay distinct at others.
                 if (size == 32 && palette == GlyphmerePalette::rose) palette = GlyphmerePalette::plum;
                 return GlyphmereIcon::image(palette, dark, size);
             };
         },
         "Icon designs and light/dark variants remain distinct at 32 pixels"},
        {"an unknown palette that is not neutral",
         [](Sources& s) {
             // The argument is ignored, so an unknown name gives rose where the suite expects
             // neutral.
             s.resolve = [](const std::optional<std::string>&) { return GlyphmerePalette::rose; };
         },
         "Unknown palette fallback"},
        {"an automatic icon that ignores the system",
         [](Sources& s) { s.isDark = [](std::string_view mode, bool) { return mode == "Dark"; }; },
         "Automatic icon appearance"},
        {"a library that saves despite the block",
         [](Sources& s) { s.stopWatchingFolder = [](Library&, const std::string&) { return true; }; },
         "Unreadable library cannot persist stop-watching"},
        {"a refusal that leaves the folder list shortened",
         [](Sources& s) {
             // Answers false, as a proper refusal does, but has already emptied the folder list.
             // The case fails only if the suite looks at the library's state and not just at the
             // answer.
             s.stopWatchingFolder = [](Library& library, const std::string&) {
                 SavedLibrary saved = library.saved();
                 saved.folders.clear();
                 library.setSaved(saved);
                 return false;
             };
         },
         "Failed stop-watching must restore selected folders"},
        {"an activation edit that is kept after its refusal",
         [](Sources& s) {
             // The same pattern for activation: the setting is overwritten with an empty set and
             // the edit is then reported as refused.
             s.setFolderActivation = [](Library& library, const std::string&, bool) {
                 SavedLibrary saved = library.saved();
                 saved.autoActivateFolders = std::set<std::string>{};
                 library.setSaved(saved);
                 return false;
             };
         },
         "Failed activation edit must restore setting"},
    };
    // Taken before the first case, so folders that were already there are in both lists and do not
    // count against the suite.
    const auto before = settingsFixtureFolders();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // New for each case, so faults do not add up and each message comes from a single one.
        Sources sources;
        item.breakIt(sources);
        SettingsOutcome outcome = runSettingsSuite(sources);
        // A fault that the suite misses leaves the message empty and shows up here.
        EXPECT_EQ(outcome.message, item.message);
        // A failing run must print nothing, not even lines for the steps that passed before the
        // fault.
        EXPECT_EQ(outcome.out, "");
        // Only the unreadable icon is reported under the icon's domain; the other messages belong
        // to the suite's own.
        EXPECT_EQ(outcome.domain, item.message == GlyphmereSettingsChecks::iconUnreadable
                                      ? GlyphmereSettingsChecks::iconErrorDomain
                                      : GlyphmereSettingsChecks::errorDomain);
    }
    // The folder is gone after every failure of the folder steps too.
    EXPECT_EQ(settingsFixtureFolders(), before);
}

}  // namespace
}  // namespace GlyphmereSettingsChecksTests

}  // namespace glyphmere
