// The exporter's built-in check: determinism, identity, the drawn-character policy, the
// platform read-back, the verifier, the dense-input budget, the derivative notice, the SVG
// set and two same-named fonts installed side by side.
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <filesystem>

#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"
#include "letterform/export/truetype/HeadTable.hpp"
#include "letterform/export/truetype/Identity.hpp"
#include "letterform/export/truetype/Naming.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Every check of the self-test goes through this: a false condition throws malformedFont with the
// given text, so the first failure ends the run. The text describes what went wrong, not the
// condition that must hold.
void require(bool condition, const char* requirement) {
    if (!condition) throw ExportError::malformedFont(requirement);
}

VuveZirPoint point(double x, double y) {
    VuveZirPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// The id is fixed so that the fixture's drawing does not depend on a generated one.
VuveZirStroke strokeS1() {
    VuveZirStroke s;
    s.id = "A1111111-2222-4333-8444-555555555555";
    s.points = {point(0.12, 0.2), point(0.5, 0.82), point(0.88, 0.2)};
    s.width = 0.05;
    s.nibStyle = VuveZirNibStyle::round;
    return s;
}

// At y 0.46 the centre lines of strokeS1's two legs lie at about x 0.28 and 0.72, so this bar from
// 0.3 to 0.7 spans the gap between them.
VuveZirStroke strokeS2() {
    VuveZirStroke s;
    s.id = "B1111111-2222-4333-8444-555555555555";
    s.points = {point(0.3, 0.46), point(0.7, 0.46)};
    s.width = 0.04;
    s.nibStyle = VuveZirNibStyle::marker;
    return s;
}

// Replaces the strokes of an existing glyph, or creates the glyph when the project has none under
// that key. It does not touch the project's character list, which is how the "Q" fixture below
// becomes an orphan.
void draw(VuveZirProject& project, const std::string& character, std::vector<VuveZirStroke> strokes) {
    VuveZirGlyph& glyph = project.glyphs[character];
    glyph.character = character;
    glyph.strokes = std::move(strokes);
}

const std::string baseName = "Dizivadevu Vodazi Export Test";
// Covers ASCII, an accented letter and a character beyond the BMP. "Z" is listed but baseFixture
// never draws it, so it must end up among the skipped characters.
const std::vector<std::string> baseCharacters = {"A", "x", "\u00E9", "\U0001F600", "Z"};

// Only the id and the name vary between callers; the drawing stays the same. Two fixtures with
// different ids therefore show what the project id alone does to the font's identity.
VuveZirProject baseFixture(const std::string& id = "5F111111-2222-4333-8444-555555555555",
                           const std::string& name = baseName) {
    VuveZirProject project = VuveZirProject::make(id, name, baseCharacters);
    draw(project, "A", {strokeS1(), strokeS2()});
    draw(project, "x", {strokeS1()});
    draw(project, "\u00E9", {strokeS1()});
    VuveZirStroke outline = strokeS1();
    outline.nibStyle = VuveZirNibStyle::outline;
    draw(project, "\U0001F600", {outline});
    return project;
}

bool contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts) {
        if (text.find(part) != std::string::npos) return true;
    }
    return false;
}

// Removes the folder on every way out of the scope, including a throw from require. The error_code
// overload reports a failed removal without throwing, because an exception leaving a destructor
// during unwinding would end the process.
struct FolderCleanup {
    std::filesystem::path path;
    ~FolderCleanup() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct ConfigCleanup {
    FcConfig* config;
    ~ConfigCleanup() { FcConfigDestroy(config); }
};

// The empty pattern matches every font of the configuration, and the object set limits the answer
// to PostScript names. A failed listing gives an empty set, which the caller sees as missing
// names.
std::set<std::string> postScriptNames(FcConfig* config) {
    std::set<std::string> names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        // The returned string belongs to the pattern, so it is copied into the set before the font
        // set is destroyed below.
        if (FcPatternGetString(fonts->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch && name) {
            names.insert(reinterpret_cast<const char*>(name));
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return names;
}

// Gives 0 when the head table is missing or its fields cannot be read. That never equals the
// 0x00010000 the caller expects, so an unreadable table fails the check too.
std::uint32_t headRevision(const Bytes& font) {
    std::optional<Bytes> table = tableData("head", font);
    const std::optional<HeadFields> head = table ? readFields<HeadFields>(*table) : std::nullopt;
    return head ? head->fontRevision : 0;
}

}  // namespace

void selfTest() {
    // 1 to 5: determinism, file name, identity and the drawn-character policy.
    VuveZirProject base = baseFixture();
    // Two complete exports of one unchanged project must be equal as whole artifacts, names and
    // warnings included, not just in their font bytes.
    VuveZirTrueTypeArtifact first = artifact(base);
    VuveZirTrueTypeArtifact again = artifact(base);
    require(first == again, "repeated exports were not deterministic");
    const std::string& file = first.suggestedFilename;
    require(file.size() > 4 && file.ends_with(".ttf") && !file.ends_with(".otf"),
            "the TrueType flavor was given a misleading extension");
    // The dashes on both sides require the first group of the project id, here 5F111111, to stand
    // as a separate part of the name.
    require(first.postScriptName.find("-5F111111-") != std::string::npos,
            "the installable font identity is not tied to its project");
    // The space is mapped although the fixture neither lists nor draws it, while the listed but
    // undrawn "Z" is skipped.
    require(first.mappedCharacters == std::vector<std::string>({" ", "A", "x", "\u00E9", "\U0001F600"}) &&
                first.skippedCharacters == std::vector<std::string>({"Z"}),
            "the drawn-character export policy changed");
    VuveZirTrueTypeExportScope scope = exportScope(base);
    // The scope counts artwork only, so it holds four characters where the font maps five; the
    // difference is the space.
    require(scope.mappedArtworkCharacters == std::vector<std::string>({"A", "x", "\u00E9", "\U0001F600"}) &&
                scope.skippedCharacters == first.skippedCharacters &&
                first.exportedArtworkCharacterCount() == scope.mappedArtworkCharacters.size(),
            "the export review scope disagreed with the generated font");

    // 6: an orphan glyph and a two-scalar character are neither mapped nor counted.
    VuveZirProject limited = VuveZirProject::make(std::nullopt, "Limited mapping", {"A", "e\u0301", "Z"});
    draw(limited, "A", {strokeS1()});
    draw(limited, "e\u0301", {strokeS1()});
    draw(limited, "Q", {strokeS1()});
    VuveZirTrueTypeExportScope limitedScope = exportScope(limited);
    // Completion and export differ on purpose here: "A" and the two-scalar character both count as
    // completed, but only "A" can be mapped. "Q" is drawn yet not listed, so it appears in neither
    // count nor list.
    require(limited.completedCount() == 2 &&
                limitedScope.mappedArtworkCharacters == std::vector<std::string>({"A"}) &&
                limitedScope.skippedCharacters == std::vector<std::string>({"e\u0301", "Z"}),
            "the export review counted an orphan or unsupported glyph");

    // 7 and 8: the platform read-back and the byte-level verifier.
    VuveZirFontValidation validation = validate(first);
    // The glyph count also covers glyphs outside mappedCharacters, so 8 stands against five mapped
    // characters.
    require(validation.glyphCount == 8 && validation.verifiedCharacters == first.mappedCharacters,
            "the platform font stack returned unexpected glyph metadata");
    verifyDirectoryAndChecksums(first.data);
    verifyMetricTables(first.data, base);
    verifyRequiredControlGlyphs(first.data);
    verifyNameRecords(first.data, {});

    // 9 to 11: identity follows the project and the drawing, not preview state.
    VuveZirTrueTypeArtifact sameName = artifact(baseFixture("6F111111-2222-4333-8444-555555555555"));
    require(sameName.familyName != first.familyName && sameName.postScriptName != first.postScriptName,
            "two projects with the same display name produced a conflicting install identity");
    VuveZirProject edited = base;
    // A change of 0.001 in one stroke's width must already give new names and new data. The head
    // revision stays at 1.0 (0x00010000) in both fonts, so the names alone tell the two versions
    // apart.
    edited.glyphs["A"].strokes[0].width = 0.051;
    VuveZirTrueTypeArtifact editedFont = artifact(edited);
    require(editedFont.familyName != first.familyName && editedFont.postScriptName != first.postScriptName &&
                editedFont.data != first.data && headRevision(first.data) == 0x00010000 &&
                headRevision(editedFont.data) == 0x00010000,
            "an edited re-export did not receive a distinct content identity");
    VuveZirProject previewOnly = base;
    previewOnly.previewText = "This text is not part of the exported font.";
    require(artifact(previewOnly) == first, "preview-only state changed the installable font identity");

    // 12: a character beyond the BMP in the family name.
    VuveZirTrueTypeArtifact supplementary =
        artifact(baseFixture("9F111111-2222-4333-8444-555555555555", "Font \U0001F600 Lab"));
    // U+1F600 does not fit in one UTF-16 unit and is stored in a name record as the surrogate pair
    // D83D DE00. Writing only 16 bits of it would lose the character.
    verifyNameRecords(supplementary.data, {1, 4});
    require(supplementary.familyName.find("\U0001F600") != std::string::npos,
            "a supplementary character was lost from the family name");

    // 13: dense pen input is thinned to the point budget.
    VuveZirProject dense =
        VuveZirProject::make("7F111111-2222-4333-8444-555555555555", "Dense Outline", {"O"});
    VuveZirStroke wave;
    wave.nibStyle = VuveZirNibStyle::outline;
    wave.width = 0.025;
    for (int i = 0; i < 1050; ++i) {
        // Dividing by 1049, one less than the sample count, makes the last sample land exactly on
        // t = 1. The wave then runs from x 0.05 to 0.95 in four full periods, with y between 0.32
        // and 0.68.
        double t = i / 1049.0;
        wave.points.push_back(point(t * 0.9 + 0.05, std::sin(t * 8 * M_PI) * 0.18 + 0.5));
    }
    draw(dense, "O", {wave});
    VuveZirTrueTypeArtifact denseFont = artifact(dense);
    // 1050 samples of an outline nib: the 1000-sample budget drops 50, and the united outline
    // of the rest fits in one glyph.
    require(contains(denseFont.warnings, "reduced by 50 samples"),
            "dense outline input was not reduced to a safe TrueType point budget");
    verifyMetricTables(denseFont.data, dense);

    // 14: a derivative is marked restricted and says so.
    VuveZirProject derivative = baseFixture("8F111111-2222-4333-8444-555555555555");
    VuveZirRemixProvenance provenance;
    provenance.sourcePostScriptNames = {"Helvetica", "Times-Roman"};
    provenance.blendAmount = 0.5;
    provenance.mode = VuveZirRemixMode::blend;
    provenance.preset = VuveZirStarterPreset::soft;
    // The drawing is the same as in the base fixture, so the provenance is what must bring about
    // the restricted marking and its warning.
    derivative.remixProvenance = provenance;
    VuveZirTrueTypeArtifact derivativeFont = artifact(derivative);
    verifyMetricTables(derivativeFont.data, derivative);
    require(contains(derivativeFont.warnings, "embedding is marked restricted"),
            "a derivative export did not disclose its conservative embedding permission");

    // 15: the SVG set.
    std::vector<VuveZirSVGExportArtifact> svgs = VuveZirSVGCollectionExporter::artifacts(base, std::nullopt);
    std::vector<std::string> svgCharacters;
    std::set<std::string> svgNames;
    bool wellFormed = true;
    for (const VuveZirSVGExportArtifact& svg : svgs) {
        svgCharacters.push_back(svg.character);
        svgNames.insert(svg.suggestedFilename);
        wellFormed = wellFormed && svg.suggestedFilename.ends_with(".svg") && !svg.data.empty();
    }
    // Comparing the set's size with the number of artifacts proves that no two files share a name.
    // The order of the characters is checked as well, and the undrawn "Z" must not produce a file.
    require(svgCharacters == std::vector<std::string>({"A", "x", "\u00E9", "\U0001F600"}) &&
                svgNames.size() == svgs.size() && wellFormed,
            "batch SVG planning was not deterministic");

    // 16: both same-named fonts side by side, in a fresh private folder and a private
    // fontconfig configuration that nothing else in the process uses.
    FolderCleanup folder{Locations::makeTemporaryFolder("Quillnest-TTFExport-")};
    std::filesystem::path basePath = folder.path / first.suggestedFilename;
    std::filesystem::path sameNamePath = folder.path / sameName.suggestedFilename;
    first.write(basePath);
    sameName.write(sameNamePath);
    int faces = 0;
    FcPattern* query =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(basePath.c_str()), 0, nullptr, &faces);
    // The pattern belongs to the caller and is released at once; afterwards the pointer serves
    // only as a sign that the file could be read. Exactly one face is expected, not a collection.
    if (query) FcPatternDestroy(query);
    if (!query || faces != 1) throw ExportError::coreTextRejectedFont();
    {
        ConfigCleanup config{FcConfigCreate()};
        // The chain stops at the first failure, so no file is added to a null configuration and
        // the names are read only when both files were registered.
        bool registered =
            config.config &&
            FcConfigAppFontAddFile(config.config, reinterpret_cast<const FcChar8*>(basePath.c_str())) &&
            FcConfigAppFontAddFile(config.config, reinterpret_cast<const FcChar8*>(sameNamePath.c_str()));
        std::set<std::string> names = registered ? postScriptNames(config.config) : std::set<std::string>();
        require(registered && names.count(first.postScriptName) && names.count(sameName.postScriptName),
                "same-display-name fonts could not be registered and resolved independently");
        // Reached only after every static check has passed.
        variableSelfTest();
    }
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
