/*
 * Runs the text engine against real Fontconfig and Pango with installed and fixture fonts, and
 * checks that the face asked for by PostScript name is the one drawn. Small helpers lay out a text
 * and read back the face, glyphs, width or pixels, so the tests judge results rather than
 * requests. The font configuration and the registered fonts are state of the whole process. A test
 * that points FONTCONFIG_FILE elsewhere must therefore call TextEngine::reload() after the change
 * and again after restoring it, and a test that registers a file must unregister it.
 */
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Font.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/FontconfigLoad.hpp"
#include "platform/Locations.hpp"
#include "platform/PlatformFonts.hpp"
#include "platform/TextEngine.hpp"
#include "platform/WebFont.hpp"

namespace TextEngineTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// The PostScript name of the face Pango draws the first character of text with, in a map
// (none: the engine's shared one).
std::string drawnFace(const Font& font, const char* text = "Hamburgefonts", PangoFontMap* map = nullptr) {
    // The name comes from the font of the first shaped run, after Pango has matched the
    // description and chosen a face for the characters, so it can differ from the font passed in.
    // It stays empty when there is no run, the font is not a Fontconfig one, or its pattern has no
    // PostScript name.
    PangoContext* context = pango_font_map_create_context(map ? map : TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = font.newPangoDescription();
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text, -1);
    std::string name;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) {
        PangoFont* drawn = run->item->analysis.font;
        if (PANGO_IS_FC_FONT(drawn)) {
            FcChar8* value = nullptr;
            FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(drawn));
            if (FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &value) == FcResultMatch) {
                // Fontconfig hands out a pointer into the pattern, not a copy, so the name is
                // copied before the layout and its fonts are released.
                name = reinterpret_cast<const char*>(value);
            }
        }
    }
    pango_layout_iter_free(iter);
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    return name;
}

TEST(TextEngine, ResolvesEachPostScriptNameToExactlyItsFace) {
    // Both faces share family, weight, slant and width; only the names tell them apart.
    const auto regular = TextEngine::faceFile("GlyphmereTwin-Regular");
    const auto alternate = TextEngine::faceFile("GlyphmereTwin-Alternate");
    // Both results are dereferenced below, so a missing fixture has to end the test here.
    ASSERT_TRUE(regular && alternate);
    // The hidden family listed first does not claim the name; the repeated name keeps its first face.
    EXPECT_EQ(regular->path.filename(), "b-twin-regular.ttf");
    EXPECT_EQ(alternate->path.filename(), "c-twin-alternate.ttf");

    // Two separate answers are compared with the name: the face the engine says it resolved, and
    // the face Pango drew. A correct look-up whose description then matches a sibling in the same
    // family would fail only the second.
    for (const char* name : {"GlyphmereTwin-Regular", "GlyphmereTwin-Alternate", "DejaVuSans-Bold",
                             "DejaVuSansCondensed", "Inter-Bold", "GlyphmerePair-Heavy"}) {
        SCOPED_TRACE(name);
        auto font = TextEngine::font(name, 24);
        EXPECT_EQ(font->postScriptName(), name);
        EXPECT_EQ(drawnFace(*font), name);
    }
}

TEST(TextEngine, NamedInstancesCarryTheirCoordinates) {
    auto bold = TextEngine::font("Inter-Bold", 24);
    ASSERT_TRUE(bold->loaded());
    // Inter-Bold is an instance inside a variable file, not a file of its own, so the resolved
    // file has to carry an instance number. Zero is a valid one.
    EXPECT_GE(bold->file().namedInstance(), 0);
    EXPECT_EQ(bold->variationValues().at(fourCharacterTag("wght")), 700);
    EXPECT_FALSE(bold->variationAxes().empty());
    // Requested axes override the instance and reach Pango's description.
    auto heavier = TextEngine::font("Inter-Bold", 24, {{fourCharacterTag("wght"), 850}});
    // The instance alone gives 700 on this axis; the request for 850 must win. The description
    // text checked next is what carries the value on to Pango.
    EXPECT_EQ(heavier->variationValues().at(fourCharacterTag("wght")), 850);
    PangoFontDescription* description = heavier->newPangoDescription();
    EXPECT_STREQ(pango_font_description_get_variations(description), "wght=850");
    pango_font_description_free(description);
}

// What a variable face draws is named after the named instance its coordinates land on, else
// as OpenType names an arbitrary instance; a static face keeps its own name.
TEST(TextEngine, DrawnInstancesAndNames) {
    const std::uint32_t wght = fourCharacterTag("wght");
    // The face asked for only supplies starting coordinates: Inter-Bold at wght 300 is drawn as
    // Inter-Light. At 320 no instance matches, so `instance` is empty, the nearest one is Light at
    // 300, and the name is built from the family and the value, Inter_320wght. The 687.5 row shows
    // that fractions are kept in that name.
    const struct {
        const char* name;
        std::map<std::uint32_t, double> axes;
        std::optional<std::string> instance;  // the drawn instance's style
        std::string nearest;
        std::string drawnName;
    } cases[] = {
        {"Inter-Bold", {}, "Bold", "Bold", "Inter-Bold"},
        {"Inter-Bold", {{wght, 300}}, "Light", "Light", "Inter-Light"},
        {"Inter-Regular", {{wght, 700}}, "Bold", "Bold", "Inter-Bold"},
        {"Inter-Bold", {{wght, 320}}, std::nullopt, "Light", "Inter_320wght"},
        {"Inter-Bold", {{wght, 687.5}}, std::nullopt, "Bold", "Inter_687.5wght"},
    };
    for (const auto& c : cases) {
        const auto font = TextEngine::font(c.name, 24, c.axes);
        ASSERT_TRUE(font->loaded()) << c.name;
        const std::optional<NamedInstance> drawn = font->drawnInstance();
        // Only the style is compared, and an absent instance has to match an absent expectation,
        // so both sides are made optional strings.
        EXPECT_EQ(drawn ? std::optional<std::string>(drawn->style) : std::nullopt, c.instance) << c.drawnName;
        EXPECT_EQ(font->nearestInstance()->style, c.nearest) << c.drawnName;
        EXPECT_EQ(font->drawnName(), c.drawnName);
    }
    const auto regular = TextEngine::font("Inter-Regular", 24);
    ASSERT_GE(regular->namedInstances().size(), 9u);
    for (const NamedInstance& instance : regular->namedInstances())
        EXPECT_FALSE(instance.postScriptName.empty());
    // A static face has no weight axis, so the requested 300 must neither invent an instance nor
    // alter the name.
    const auto serif = TextEngine::font("DejaVuSerif", 24, {{wght, 300}});
    EXPECT_TRUE(serif->namedInstances().empty());
    EXPECT_FALSE(serif->drawnInstance());
    EXPECT_EQ(serif->drawnName(), "DejaVuSerif");
}

// The local() names of a face lead fontconfig's look-up by PostScript name, else full name,
// back to the face's own file, as browsers resolve them.
TEST(TextEngine, LocalNamesLeadBackToTheFacesFile) {
    // A configuration of the test's own, so that the names are looked up by Fontconfig itself and
    // not by the engine that produced them. It is owned here and destroyed at the end.
    FcConfig* config = FcInitLoadConfigAndFonts();
    ASSERT_TRUE(config);
    // Lists the fonts whose given property equals the name and returns the first as "path:face",
    // or an empty string when none matches. Only the first counts, which is why a name shared by
    // several files cannot lead back to the later ones.
    auto firstFile = [&](const char* object, const std::string& name) -> std::string {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
        FcFontSet* set = FcFontList(config, pattern, objects);
        std::string file;
        FcChar8* value = nullptr;
        int index = 0;
        if (set && set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FILE, 0, &value) == FcResultMatch) {
            FcPatternGetInteger(set->fonts[0], FC_INDEX, 0, &index);
            // The upper 16 bits of a Fontconfig index select a named instance and the lower 16 the
            // face in the file. Masking makes an index such as 2 << 16 count as face 0, so
            // instances of one file compare equal.
            file = reinterpret_cast<const char*>(value) + std::string(":") + std::to_string(index & 0xFFFF);
        }
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return file;
    };
    // Inter's three files share their fontconfig names ("Inter", "Inter_700wght"): a file
    // listed after another that bears a name gets none of those.
    const struct {
        const char* face;
        bool named;
    } faces[] = {
        {"Inter-Bold", false}, {"Inter-Regular", false}, {"DejaVuSerif", true}, {"DejaVuSans-Bold", true}};
    for (const auto& [face, named] : faces) {
        const std::optional<FontFile> file = TextEngine::faceFile(face);
        ASSERT_TRUE(file) << face;
        const std::vector<std::string> names = TextEngine::localNames(*file);
        // Faces marked false are not required to have no names; whatever names they do get must
        // still pass the look-up below.
        if (named) {
            EXPECT_FALSE(names.empty()) << face;
        }
        for (const std::string& name : names) {
            std::string found = firstFile(FC_POSTSCRIPT_NAME, name);
            // The full name is tried only after the PostScript name finds nothing. If both fail,
            // `found` stays empty and cannot equal a path with a face number.
            if (found.empty()) found = firstFile(FC_FULLNAME, name);
            EXPECT_EQ(found, file->path.string() + ":" + std::to_string(file->faceIndex()))
                << face << " " << name;
        }
    }
    // The order matters too: the PostScript name has to come first in the list.
    EXPECT_EQ(TextEngine::localNames(*TextEngine::faceFile("DejaVuSerif")).front(), "DejaVuSerif");
    FcConfigDestroy(config);
}

TEST(TextEngine, PlatformFontsAndUnknownNamesFallBack) {
    EXPECT_EQ(PlatformFonts::standIn("Helvetica"), "NimbusSans-Regular");
    EXPECT_EQ(PlatformFonts::standIn("Times-Roman"), "NimbusRoman-Regular");
    EXPECT_EQ(PlatformFonts::standIn("Courier"), "NimbusMonoPS-Regular");
    EXPECT_FALSE(PlatformFonts::standIn("DejaVuSans"));
    for (const auto& [platform, standIn] : PlatformFonts::table()) {
        SCOPED_TRACE(std::string(platform));
        EXPECT_TRUE(TextEngine::faceFile(std::string(standIn))) << "stand-in missing from the fixture fonts";
        EXPECT_EQ(TextEngine::resolvedName(std::string(platform)), standIn);
    }
    EXPECT_EQ(TextEngine::resolvedName("Georgia"), "C059-Roman");
    EXPECT_EQ(drawnFace(*TextEngine::font("Helvetica", 12)), "NimbusSans-Regular");

    // The default face depends on the configuration, so it is asked for instead of written out. An
    // unknown name has to resolve to it, and the font made from that name must load and report the
    // default's name rather than the one requested.
    const std::string fallback = TextEngine::defaultFaceName();
    EXPECT_FALSE(fallback.empty());
    EXPECT_EQ(TextEngine::resolvedName("No-Such-Face"), fallback);
    auto unknown = TextEngine::font("No-Such-Face", 12);
    EXPECT_TRUE(unknown->loaded());
    EXPECT_EQ(unknown->postScriptName(), fallback);
}

// A system without the stand-ins: DejaVu and Liberation with Debian's substitution rules.
TEST(TextEngine, PlatformFontsWithoutStandInsFollowFontconfigSubstitution) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("no-stand-ins-");
    const std::filesystem::path conf = folder / "fonts.conf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Fontconfig is pointed at it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>"
                        << "<dir>/usr/share/fonts/truetype/dejavu</dir>"
                        << "<dir>/usr/share/fonts/truetype/liberation2</dir>"
                        << "<cachedir>" << (folder / "cache").string() << "</cachedir>"
                        << "<include>/usr/share/fontconfig/conf.avail/30-metric-aliases.conf</include>"
                        << "<include>/usr/share/fontconfig/conf.avail/45-latin.conf</include>"
                        << "<include>/usr/share/fontconfig/conf.avail/49-sansserif.conf</include>"
                        << "<include>/usr/share/fontconfig/conf.avail/60-latin.conf</include>"
                        << "</fontconfig>\n";
    // Kept as a copy, because the pointer getenv returns may not survive the setenv that follows.
    // The variable has to be set already, since a string cannot be made from a null pointer.
    const std::string previous = std::getenv("FONTCONFIG_FILE");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // Setting the variable alone does not change a configuration that is already loaded; the
    // reload makes the engine read the new file.
    TextEngine::reload();
    ASSERT_FALSE(TextEngine::faceFile("C059-Roman"));
    ASSERT_EQ(TextEngine::defaultFaceName(), "DejaVuSans");
    const std::pair<const char*, const char*> cases[] = {
        {"Helvetica", "LiberationSans"}, {"Helvetica-Bold", "LiberationSans-Bold"},
        {"Georgia", "DejaVuSerif"},      {"Georgia-Italic", "DejaVuSerif-Italic"},
        {"Courier", "LiberationMono"},   {"Menlo-Regular", "DejaVuSansMono"},
        {"No-Such-Face", "DejaVuSans"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TextEngine::resolvedName(name), expected);
    }
    EXPECT_EQ(drawnFace(*TextEngine::font("Georgia", 12)), "DejaVuSerif");

    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    TextEngine::reload();
    EXPECT_EQ(TextEngine::resolvedName("Georgia"), "C059-Roman");
    std::filesystem::remove_all(folder);
}

// The parallel reader's faces are fontconfig's own, pattern for pattern: a plain font, a
// variable font with named instances, a collection, a Type 1 font, and files that are no font.
TEST(TextEngine, ParallelReaderGivesFontconfigsPatterns) {
    namespace fs = std::filesystem;
    const fs::path root = Locations::makeTemporaryFolder("font-query-");
    std::ofstream(root / "notes.txt") << "not a font";
    // Opening the stream is enough to create a file of zero length.
    std::ofstream(root / "empty.ttf");
    std::string typeOne;
    // Any Type 1 font will do, so the first .pfb in the folder's unspecified order is taken. If
    // there is none, the path stays empty and the count check for the first four files fails.
    for (const auto& entry : fs::directory_iterator("/usr/share/fonts/X11/Type1")) {
        if (entry.path().extension() == ".pfb") {
            typeOne = entry.path().string();
            break;
        }
    }
    // The four real fonts must stay in front, because the check on `i < 4` below relies on their
    // positions. The rest are a text file, an empty file, a path that does not exist and a folder.
    const std::vector<std::string> files = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        typeOne,
        (root / "notes.txt").string(),
        (root / "empty.ttf").string(),
        (root / "missing.ttf").string(),
        root.string(),
    };
    FcConfig* config = FcConfigCreate();
    std::vector<FcFontSet*> sets = FontconfigLoad::queryFiles(config, files);
    // Results are matched to files by position, so the sizes must agree before the loop indexes
    // both lists.
    ASSERT_EQ(sets.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        FcFontSet* expected = FcFontSetCreate();
        // The id -1 asks for every pattern in the file, which covers the faces of a collection and
        // the named instances of a variable font.
        FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(files[i].c_str()), -1, nullptr, nullptr,
                           expected);
        // A file that is no font still gets a set, an empty one, and not a null pointer.
        ASSERT_NE(sets[i], nullptr);
        ASSERT_EQ(sets[i]->nfont, expected->nfont);
        for (int j = 0; j < expected->nfont; ++j) {
            EXPECT_TRUE(FcPatternEqual(sets[i]->fonts[j], expected->fonts[j])) << "pattern " << j;
        }
        // Two empty sets would compare equal, so without this check a missing or unreadable font
        // file would go unnoticed.
        if (i < 4) {
            EXPECT_GT(expected->nfont, 0);
        }
        FcFontSetDestroy(expected);
        // The sets returned by queryFiles belong to the caller and are released one by one.
        FcFontSetDestroy(sets[i]);
    }
    FcConfigDestroy(config);
    fs::remove_all(root);
}

// A folder without a fontconfig cache is read apart from fontconfig, in parallel; the faces
// (with the scan rules applied), their order and the folders must be those of fontconfig's
// own build from the caches it writes.
TEST(TextEngine, FoldersWithoutCachesReadAsFontconfigReadsThem) {
    namespace fs = std::filesystem;
    const fs::path root = Locations::makeTemporaryFolder("cold-folders-");
    const fs::path fonts = root / "fonts";
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
    fs::create_directories(fonts / "b-sub" / "deeper");
    // Copied under names that reverse the order of copying: z.ttf is made first, yet a.ttf must be
    // listed first. The result thus cannot depend on the order in which the files were created.
    fs::copy_file(dejavu / "DejaVuSans.ttf", fonts / "z.ttf");
    fs::copy_file(dejavu / "DejaVuSerif.ttf", fonts / "a.ttf");
    fs::copy_file(dejavu / "DejaVuSansMono.ttf", fonts / "b-sub" / "mono.ttf");
    fs::copy_file(dejavu / "DejaVuSans-Bold.ttf", fonts / "b-sub" / "deeper" / "bold.ttf");
    fs::copy_file(dejavu / "DejaVuSerif-Bold.ttf", fonts / ".hidden.ttf");
    std::ofstream(fonts / "notes.txt") << "not a font";
    // The second folder and its subfolder have their caches before the first build.
    const fs::path cachedFolder = root / "cached";
    fs::create_directories(cachedFolder / "sub");
    fs::copy_file(dejavu / "DejaVuSans-Oblique.ttf", cachedFolder / "oblique.ttf");
    fs::copy_file(dejavu / "DejaVuSans-BoldOblique.ttf", cachedFolder / "sub" / "bold-oblique.ttf");
    const fs::path cache = root / "cache";
    const fs::path conf = root / "fonts.conf";
    // The scan rule renames the style of DejaVu Serif to "Scanned". Fontconfig applies such rules
    // while it reads font files, so a reader working apart from it has to apply them as well for
    // the lists to agree.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>"
                        << "<dir>" << fonts.string() << "</dir>"
                        << "<dir>" << cachedFolder.string() << "</dir>"
                        << "<cachedir>" << cache.string() << "</cachedir>"
                        << "<match target=\"scan\"><test name=\"family\"><string>DejaVu Serif</string></test>"
                        << "<edit name=\"style\" mode=\"assign\"><string>Scanned</string></edit></match>"
                        << "</fontconfig>\n";
    const std::string previous = std::getenv("FONTCONFIG_FILE");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // Loads the configuration without scanning its folders, then adds just the one folder. That
    // makes Fontconfig write caches for it and its subfolder and leaves the other tree without
    // any.
    FcConfig* writer = FcInitLoadConfig();
    FcConfigAppFontAddDir(writer, reinterpret_cast<const FcChar8*>(cachedFolder.c_str()));
    FcConfigDestroy(writer);
    // Counts by the ".cache-" part of the file name, so other files in the cache folder are
    // ignored. The folder must exist by now, as the iterator throws otherwise.
    const auto cacheFiles = [&] {
        return std::count_if(fs::directory_iterator(cache), fs::directory_iterator(), [](const auto& entry) {
            return entry.path().filename().string().find(".cache-") != std::string::npos;
        });
    };
    // One cache for the second folder and one for its subfolder. With any other count the build
    // below would not be the mix of cached and uncached folders under test.
    ASSERT_EQ(cacheFiles(), 2);

    // Flattens faces and folders into lines of text, in the engine's order, so that one comparison
    // covers names, files, coverage and order. The last field is 1 if the face covers "A" and 0 if
    // not.
    const auto summary = [] {
        std::vector<std::string> lines;
        for (const ListedFace& face : TextEngine::listFaces()) {
            lines.push_back(face.postScriptName + " | " + face.family + " | " + face.style + " | " +
                            (face.file ? face.file->path.string() : std::string()) + " | " +
                            std::to_string(face.coverage.contains(U'A')));
        }
        for (const fs::path& folder : TextEngine::fontFolders()) lines.push_back(folder.string());
        return lines;
    };
    TextEngine::reload();
    const std::vector<std::string> cold = summary();
    // Nothing was written for the folders read apart from fontconfig.
    EXPECT_EQ(cacheFiles(), 2);
    // Only the side effect is wanted: a full build by Fontconfig writes the missing caches. The
    // three uncached folders (fonts, b-sub, deeper) join the two from before, which makes five.
    FcConfigDestroy(FcInitLoadConfigAndFonts());
    EXPECT_EQ(cacheFiles(), 5);
    // The engine has to be reloaded, or the second summary would just repeat the faces it already
    // holds and say nothing about the caches.
    TextEngine::reload();
    const std::vector<std::string> warm = summary();
    EXPECT_EQ(cold, warm);
    // Folders go level by level: the two configured ones, then their subfolders, then "deeper".
    // Files within a folder go by name. The hidden font and the text file give no line. Comparing
    // with a fixed list also catches a mistake that the cold and warm builds share.
    const std::vector<std::string> expected = {
        "DejaVuSerif | DejaVu Serif | Scanned | " + (fonts / "a.ttf").string() + " | 1",
        "DejaVuSans | DejaVu Sans | Book | " + (fonts / "z.ttf").string() + " | 1",
        "DejaVuSans-Oblique | DejaVu Sans | Oblique | " + (cachedFolder / "oblique.ttf").string() + " | 1",
        "DejaVuSansMono | DejaVu Sans Mono | Book | " + (fonts / "b-sub" / "mono.ttf").string() + " | 1",
        "DejaVuSans-BoldOblique | DejaVu Sans | Bold Oblique | " +
            (cachedFolder / "sub" / "bold-oblique.ttf").string() + " | 1",
        "DejaVuSans-Bold | DejaVu Sans | Bold | " + (fonts / "b-sub" / "deeper" / "bold.ttf").string() +
            " | 1",
        fonts.string(),
        cachedFolder.string(),
        (fonts / "b-sub").string(),
        (cachedFolder / "sub").string(),
        (fonts / "b-sub" / "deeper").string(),
    };
    EXPECT_EQ(cold, expected);

    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    TextEngine::reload();
    fs::remove_all(root);
}

// System fonts are those of the folders fontconfig reports outside the user's home and the
// runtime folder where the session's activated fonts are linked.
TEST(TextEngine, SystemFoldersLeaveOutTheUsersOwn) {
    const fs::path root = Locations::makeTemporaryFolder("glyphmere-system-folders-");
    const fs::path home = Locations::home() / ".local/share/fonts";
    const fs::path runtime = root / "runtime";
    const fs::path activated = runtime / "glyphmere-activated-fonts";
    const fs::path elsewhere = root / "shared-fonts";
    // Folders that exist are left as they are. The home folder is the user's real one, so it is
    // not removed at the end, while the other two lie under the temporary root.
    for (const fs::path& folder : {home, activated, elsewhere}) fs::create_directories(folder);
    const fs::path conf = root / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>"
                        << "<dir>/usr/share/fonts/truetype/dejavu</dir>"
                        << "<dir>" << home.string() << "</dir>"
                        << "<dir>" << activated.string() << "</dir>"
                        << "<dir>" << elsewhere.string() << "</dir>"
                        << "<cachedir>" << (root / "cache").string() << "</cachedir>"
                        << "</fontconfig>\n";
    const std::string previous = std::getenv("FONTCONFIG_FILE");
    const char* previousRuntime = std::getenv("XDG_RUNTIME_DIR");
    // The text is copied before setenv can overwrite it. The pointer itself is used afterwards
    // only to tell whether the variable was set.
    const std::string runtimeBefore = previousRuntime ? previousRuntime : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // The activated folder counts as the session's own only because it lies in the runtime folder,
    // so this variable must change together with the configuration, before the reload.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    TextEngine::reload();
    std::vector<std::string> system;
    for (const fs::path& folder : TextEngine::systemFontFolders()) system.push_back(folder.string());
    // Both lists are sorted because only the set of folders matters here. The shared folder holds
    // no fonts and is still expected.
    std::sort(system.begin(), system.end());
    std::vector<std::string> expected = {"/usr/share/fonts/truetype/dejavu", elsewhere.string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(system, expected);
    // No such file was created in the activated folder; the path is judged by the folder it lies
    // in.
    EXPECT_FALSE(TextEngine::isSystemFontPath(activated / "Face.ttf"));
    EXPECT_FALSE(TextEngine::isSystemFontPath(home / "Face.ttf"));
    EXPECT_TRUE(TextEngine::isSystemFontPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

    setenv("FONTCONFIG_FILE", previous.c_str(), 1);
    // A variable that was not set before is removed again and not left as an empty string, which
    // programs may treat differently.
    if (previousRuntime)
        setenv("XDG_RUNTIME_DIR", runtimeBefore.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    TextEngine::reload();
    fs::remove_all(root);
}

TEST(TextEngine, ListsFixtureFacesWithCoverageAndFolders) {
    const auto faces = TextEngine::listFaces();
    auto find = [&](const std::string& name) {
        return std::find_if(faces.begin(), faces.end(),
                            [&](const ListedFace& f) { return f.postScriptName == name; });
    };
    // Checked with an assertion before use, since the end iterator must not be dereferenced.
    auto sans = find("DejaVuSans");
    ASSERT_NE(sans, faces.end());
    EXPECT_EQ(sans->family, "DejaVu Sans");
    EXPECT_EQ(sans->style, "Book");
    EXPECT_TRUE(sans->coverage.contains(U'A'));
    // U+0410 is a Cyrillic capital and U+3042 a Hiragana letter. One is present and the other
    // absent, so coverage that claimed everything, or just ASCII, would fail.
    EXPECT_TRUE(sans->coverage.contains(U'\u0410'));
    EXPECT_FALSE(sans->coverage.contains(U'\u3042'));
    // Nothing of the engine's own per-face families is listed.
    for (const ListedFace& face : faces) EXPECT_FALSE(face.family.starts_with("GlyphmereFace-"));

    EXPECT_TRUE(TextEngine::isSystemFontPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_FALSE(TextEngine::isSystemFontPath("/home/someone/fonts/Face.ttf"));
}

TEST(TextEngine, FontMapsArePerThread) {
    PangoFontMap* main = TextEngine::fontMap();
    PangoFontMap* other = nullptr;
    std::string drawn;
    // The join comes before the captured variables are read, so the two threads never touch them
    // at once. The other thread's map is then only compared by address, as it may have gone with
    // its thread.
    std::thread([&] {
        other = TextEngine::fontMap();
        drawn = drawnFace(*TextEngine::font("GlyphmereTwin-Alternate", 18));
    }).join();
    EXPECT_NE(main, other);
    EXPECT_EQ(drawn, "GlyphmereTwin-Alternate");
}

// The face Pango draws text with for a plain description ("DejaVu Sans Bold 20").
std::string drawnFace(const char* description) {
    // The description gives family, weight and size instead of a PostScript name, so this overload
    // follows the ordinary matching by family that plain Pango text goes through. The face is read
    // back from the first run as in the overload for Font.
    PangoContext* context = pango_font_map_create_context(TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(description);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Hamburgefonts", -1);
    std::string name;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        run && PANGO_IS_FC_FONT(run->item->analysis.font)) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font)),
                               FC_POSTSCRIPT_NAME, 0, &value) == FcResultMatch)
            name = reinterpret_cast<const char*>(value);
    }
    pango_layout_iter_free(iter);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    return name;
}

// The program reads the configuration and makes its first font map on a thread of its own
// while the window is built; whichever thread then draws gets exactly the faces asked for,
// by PostScript name and by family.
TEST(TextEngine, AMapMadeAheadDrawsTheSameFaces) {
    // The reload puts the engine in a known state, and joining the thread ensures that the
    // preparation has finished before a face is drawn.
    TextEngine::reload();
    std::thread([] { TextEngine::prepare(); }).join();
    auto check = [] {
        for (const char* name :
             {"GlyphmereTwin-Regular", "GlyphmereTwin-Alternate", "DejaVuSans-Bold", "Inter-Bold"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(drawnFace(*TextEngine::font(name, 24)), name);
        }
        EXPECT_EQ(drawnFace("DejaVu Sans Bold 20"), "DejaVuSans-Bold");
    };
    // The check runs here and then on a new thread. Neither is the thread that prepared the map,
    // so both ways of coming to it later are covered.
    check();
    std::thread(check).join();
}

}  // namespace

namespace {

TEST(TextEngine, FollowsTheProcessRegistrations) {
    const std::filesystem::path extra =
        std::filesystem::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf";
    // The face must be unknown at first, or finding it after the registration would prove nothing.
    ASSERT_FALSE(TextEngine::faceFile("GlyphmereExtra-Regular"));
    const auto before = TextEngine::generation();
    FontRegistration::registerFont(extra, FontRegistration::Scope::process);
    const auto file = TextEngine::faceFile("GlyphmereExtra-Regular");
    // The generation is compared after a look-up, so the check holds whether the registration is
    // taken in at once or at the next use.
    EXPECT_GT(TextEngine::generation(), before);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, extra);
    // The list is compared exactly. A file left registered by an earlier test in the same process
    // would make this fail.
    EXPECT_EQ(TextEngine::registeredFiles(), std::vector<std::filesystem::path>{extra});
    EXPECT_EQ(drawnFace(*TextEngine::font("GlyphmereExtra-Regular", 20)), "GlyphmereExtra-Regular");
    // Registered faces come after the system's, with their own alias families.
    const auto faces = TextEngine::listFaces();
    EXPECT_EQ(faces.back().postScriptName, "GlyphmereExtra-Regular");

    FontRegistration::unregisterFont(extra, FontRegistration::Scope::process);
    EXPECT_FALSE(TextEngine::faceFile("GlyphmereExtra-Regular"));
    // After it is unregistered, the name is treated like any unknown one and leads to the default
    // face.
    EXPECT_EQ(TextEngine::resolvedName("GlyphmereExtra-Regular"), TextEngine::defaultFaceName());
}

}  // namespace

namespace {

int glyphCount(const Font& font, const char* text) {
    PangoContext* context = pango_font_map_create_context(TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text, -1);
    font.applyTo(layout);
    int glyphs = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // The iterator starts on the first run, so the body comes before the advance. A line ends with
    // a null run, which is skipped and adds no glyphs.
    do {
        if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) glyphs += run->glyphs->num_glyphs;
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    g_object_unref(context);
    return glyphs;
}

TEST(TextEngine, FeatureSettingsReachTheShaper) {
    // By default the ligature joins "fi" into one glyph; with liga set to 0 the letters stay two.
    // The count therefore shows whether the setting got through to shaping.
    EXPECT_EQ(glyphCount(*TextEngine::font("DejaVuSans", 20), "fi"), 1);
    EXPECT_EQ(glyphCount(*TextEngine::font("DejaVuSans", 20, {}, {{"liga", 0}}), "fi"), 2);
}

// The glyphs the font's layout of the text draws, in order.
std::vector<unsigned> drawnGlyphs(const Font& font, const char* text) {
    // Glyph numbers have a meaning only within one face, so two results can be compared only if
    // both fonts resolve to the same one.
    PangoContext* context = pango_font_map_create_context(TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text, -1);
    font.applyTo(layout);
    std::vector<unsigned> glyphs;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter))
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) glyphs.push_back(run->glyphs->glyphs[i].glyph);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    g_object_unref(context);
    return glyphs;
}

// Feature settings are chosen for one face: a face drawn in its place (an unknown name's
// default face, a platform font's stand-in) draws plain text, with only the kerning choice.
TEST(TextEngine, FeatureSettingsStayWithTheFaceTheyWereChosenFor) {
    // The kerning choice is 0, the opposite of the usual default, so that its survival can be told
    // apart from a setting that was simply dropped.
    const std::map<std::string, int> chosen{{"aalt", 1}, {"liga", 0}, {"smcp", 1}, {"kern", 0}};
    const char* text = "SMALL-BATCH PIECES fi";
    for (const char* missing : {"No-Such-Face", "Helvetica"}) {
        SCOPED_TRACE(missing);
        const auto fallback = TextEngine::font(missing, 20, {}, chosen);
        // Makes sure that another face really took over, since otherwise all four settings would
        // rightly be kept.
        EXPECT_NE(fallback->postScriptName(), missing);
        EXPECT_EQ(fallback->features(), (std::map<std::string, int>{{"kern", 0}}));
        // The same face asked for by its own name, with just the kerning choice, gives the
        // reference. Equal glyphs show that none of the dropped features reached the shaper.
        EXPECT_EQ(drawnGlyphs(*fallback, text),
                  drawnGlyphs(*TextEngine::font(fallback->postScriptName(), 20, {}, {{"kern", 0}}), text));
    }
    // The counterpart: a face found under its own name keeps all four settings.
    EXPECT_EQ(TextEngine::font("DejaVuSans", 20, {}, chosen)->features(), chosen);
}

}  // namespace

namespace {

int layoutWidth(const Font& font, PangoFontMap* map = nullptr) {
    // The width is in Pango units, 1024 to the device unit, and serves only for comparison with
    // other widths from here.
    PangoContext* context = pango_font_map_create_context(map ? map : TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, "Hamburgefonts", -1);
    font.applyTo(layout);
    int width = 0;
    pango_layout_get_size(layout, &width, nullptr);
    g_object_unref(layout);
    g_object_unref(context);
    return width;
}

TEST(TextEngine, VariationValuesReachTheDrawnFont) {
    const std::uint32_t wght = fourCharacterTag("wght");
    // The letters grow wider with weight in this font, so the width reveals which weight was
    // drawn. If the axis value were lost, all three widths would be equal. The named instance must
    // match the explicit 900 exactly.
    const int thin = layoutWidth(*TextEngine::font("Inter-Regular", 40, {{wght, 100}}));
    const int regular = layoutWidth(*TextEngine::font("Inter-Regular", 40));
    const int black = layoutWidth(*TextEngine::font("Inter-Regular", 40, {{wght, 900}}));
    EXPECT_LT(thin, regular);
    EXPECT_LT(regular, black);
    EXPECT_EQ(layoutWidth(*TextEngine::font("Inter-Black", 40)), black);
}

}  // namespace

namespace {

// The pixels Pango draws text with a font in: black on a white 400×80 surface.
std::vector<unsigned char> drawnPixels(const Font& font, const char* text = "Hamburg",
                                       PangoFontMap* map = nullptr) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 80);
    cairo_t* cairo = cairo_create(surface);
    // A new image surface is filled with zeros, which is black in this format, so it has to be
    // painted white before black text can show.
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    PangoContext* context = pango_font_map_create_context(map ? map : TextEngine::fontMap());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text, -1);
    font.applyTo(layout);
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
    g_object_unref(context);
    cairo_destroy(cairo);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are copied whole by their stride: 400 pixels of 4 bytes make 1600 bytes, and 80 rows
    // 128000. The copy is needed because destroying the surface frees its data.
    std::vector<unsigned char> pixels(data, data + cairo_image_surface_get_stride(surface) * 80);
    cairo_surface_destroy(surface);
    return pixels;
}

// Pixels drawn darker than mid-grey (the blue byte of each 32-bit pixel).
std::size_t darkPixels(const std::vector<unsigned char>& pixels) {
    std::size_t dark = 0;
    // The comparison counts as 0 or 1. The bound on i + 3 skips an incomplete pixel at the end.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) dark += pixels[i] < 128;
    return dark;
}

const std::filesystem::path unlisted = GLYPHMERE_UNLISTED_FONTS;

// One serif subset as TrueType, WOFF and WOFF 2, each under its own name.
TEST(TextEngine, WebFontsAreDrawnFromTheirDecodedData) {
    const std::vector<std::filesystem::path> files = {unlisted / "GlyphmereWeb-Regular.ttf",
                                                      unlisted / "GlyphmereWebOne-Regular.woff",
                                                      unlisted / "GlyphmereWebTwo-Regular.woff2"};
    for (const auto& file : files) FontRegistration::registerFont(file, FontRegistration::Scope::process);
    const auto plain = drawnPixels(*TextEngine::font("GlyphmereWeb-Regular", 40));
    // Guards the comparisons below: two blank surfaces would be equal too, so the reference must
    // hold a fair amount of ink.
    EXPECT_GT(darkPixels(plain), 200u);
    // The serif differs from the default face that would stand in for a face not drawn.
    EXPECT_NE(plain, drawnPixels(*TextEngine::font(TextEngine::defaultFaceName(), 40)));
    for (const char* name : {"GlyphmereWebOne-Regular", "GlyphmereWebTwo-Regular"}) {
        SCOPED_TRACE(name);
        const auto font = TextEngine::font(name, 40);
        EXPECT_EQ(drawnFace(*font), name);
        // The three files hold the same outlines, so the web fonts must give the very same pixels
        // as the plain file, not just similar ones.
        EXPECT_EQ(drawnPixels(*font), plain);
        EXPECT_EQ(layoutWidth(*font), layoutWidth(*TextEngine::font("GlyphmereWeb-Regular", 40)));
        // The face stays the web file; the tables read are the decoded ones.
        ASSERT_TRUE(TextEngine::faceFile(name));
        EXPECT_NE(TextEngine::faceFile(name)->path.extension(), ".ttf");
        EXPECT_TRUE(font->loaded());
        EXPECT_EQ(font->glyphCount(), TextEngine::font("GlyphmereWeb-Regular", 40)->glyphCount());
    }
    const auto faces = TextEngine::listFaces();
    for (const ListedFace& face : faces) {
        if (face.postScriptName.starts_with("GlyphmereWeb")) {
            EXPECT_TRUE(face.drawable) << face.postScriptName;
            // Only the WOFF and WOFF 2 faces are marked as decoded; the TrueType file is drawn as
            // it is.
            EXPECT_EQ(face.decoded, face.postScriptName != "GlyphmereWeb-Regular") << face.postScriptName;
        }
    }
    for (const auto& file : files) FontRegistration::unregisterFont(file, FontRegistration::Scope::process);
}

TEST(TextEngine, WebFontDecoding) {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-web-");
    // Copies a fixture into the temporary folder, optionally cut to its first `keep` bytes and
    // under another name. The default npos is larger than any size and so keeps the whole file.
    // The stream is closed before the path is returned.
    const auto copy = [&](const char* name, std::size_t keep = std::string::npos, const char* as = nullptr) {
        std::ifstream in(unlisted / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (keep < bytes.size()) bytes.resize(keep);
        const auto target = folder / (as ? as : name);
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    };
    const auto two = copy("GlyphmereWebTwo-Regular.woff2");
    const auto decoded = WebFont::decode(two, 0);
    ASSERT_TRUE(decoded);
    // The length 4 is given because the bytes contain zeros that would end a plain literal. They
    // are the version tag that opens an OpenType file with TrueType outlines.
    EXPECT_TRUE(decoded->starts_with(std::string("\0\1\0\0", 4)));
    EXPECT_TRUE(WebFont::decode(copy("GlyphmereWebOne-Regular.woff"), 0));
    // A plain font, a cut web font and a missing file decode to nothing.
    EXPECT_FALSE(WebFont::decode(copy("GlyphmereWeb-Regular.ttf"), 0));
    const auto cut = copy("GlyphmereWebTwo-Regular.woff2", 2000, "cut.woff2");
    EXPECT_FALSE(WebFont::decode(cut, 0));
    // The cut file must fail here as well: a failed decoding gives no path instead of one to a
    // partial copy.
    EXPECT_FALSE(WebFont::decodedFile(FontFile{cut, 0}));
    EXPECT_FALSE(WebFont::decode(folder / "missing.woff2", 0));

    // The decoded copy lies in the cache folder and holds the decoded data; a changed file
    // gets a copy of its own; the named instance stays in the index.
    const auto first = WebFont::decodedFile(FontFile{two, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path.parent_path(), Locations::cacheFolder() / "decoded-web-fonts");
    std::ifstream in(first->path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), *decoded);
    // Asking again for an unchanged file has to give the same copy.
    EXPECT_EQ(WebFont::decodedFile(FontFile{two, 0}), first);
    // The value 2 << 16 is 131072: face 0 in the lower 16 bits, an instance in the upper ones.
    // Decoding replaces the path but must hand this index on, or the instance would be lost.
    EXPECT_EQ(WebFont::decodedFile(FontFile{two, 2 << 16})->index, 2 << 16);
    // The rename replaces the file under the same path with other contents. These are WOFF data
    // under a .woff2 name, so the decoding that follows cannot go by the extension.
    std::filesystem::rename(copy("GlyphmereWebOne-Regular.woff", std::string::npos, "next.woff"), two);
    const auto second = WebFont::decodedFile(FontFile{two, 0});
    ASSERT_TRUE(second);
    EXPECT_NE(second->path, first->path);
    std::filesystem::remove_all(folder);
}

TEST(TextEngine, AFacesOwnMapDrawsThatFaceAloneAsTheSharedMapDoes) {
    const std::uint32_t wght = fourCharacterTag("wght");
    for (const char* name : {"GlyphmereTwin-Regular", "GlyphmereTwin-Alternate", "DejaVuSans-Bold",
                             "Inter-Bold", "GlyphmerePacked-Regular"}) {
        SCOPED_TRACE(name);
        const auto font = TextEngine::font(name, 40);
        PangoFontMap* own = TextEngine::faceFontMap(*font);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, TextEngine::fontMap());
        // The map belongs to the face, not to the size: the same name at 12 and at 40 must give
        // the same pointer. The map is borrowed from the engine and is not released here.
        EXPECT_EQ(TextEngine::faceFontMap(*TextEngine::font(name, 12)), own);
        EXPECT_EQ(drawnFace(*font, "Hamburgefonts", own), name);
        // Same name is not enough; the face's own map must also draw the same pixels as the shared
        // one, rendering settings included.
        EXPECT_EQ(drawnPixels(*font, "Hamburg", own), drawnPixels(*font));
    }
    // Variation values and named instances as in the shared map.
    for (const auto& font :
         {TextEngine::font("Inter-Regular", 40, {{wght, 100}}), TextEngine::font("Inter-Black", 40),
          TextEngine::font("Inter-Regular", 40, {{wght, 900}})}) {
        EXPECT_EQ(layoutWidth(*font, TextEngine::faceFontMap(*font)), layoutWidth(*font));
    }
    // A character the face lacks is not drawn in another face, as the shared map draws it.
    const auto twin = TextEngine::font("GlyphmereTwin-Regular", 40);
    // The fixture face has no "é". In the shared map Pango turns to another font for it, while the
    // face's own map holds no other and so stays with this face.
    EXPECT_NE(drawnFace(*twin, "\u00E9"), "GlyphmereTwin-Regular");
    EXPECT_EQ(drawnFace(*twin, "\u00E9", TextEngine::faceFontMap(*twin)), "GlyphmereTwin-Regular");
}

}  // namespace

}  // namespace TextEngineTests
