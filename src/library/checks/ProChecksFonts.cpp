// The second half of the Library check suite: text layout in every installed face, family
// merge and split, saved axes and tags, OpenType parsing, duplicates and export, the
// advanced filter and ligature shaping.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/Library.hpp"
#include "library/checks/ProChecks.hpp"
#include "library/duplicates/DuplicateFinder.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "library/tools/FontExporter.hpp"
#include "library/values/AdvancedFilter.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/Utf16Index.hpp"

namespace glyphmere::ProChecks {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> layoutTexts() {
    // Sixty letters without a space give the wrapping no word boundary to use, and at the size and
    // width layoutChecks sets they cannot fit on one line.
    std::string long_word(60, 'W');
    return {
        "",
        "i can feel",
        "\u0905\u0915\u094D\u0937\u0930 \u65E5\u672C\u8A9E \u0627\u0644\u0639\u0631\u0628\u064A\u0629",
        "a\n\nb\r\nc",
        "\U0001F469\U0001F3FD\u200D\U0001F4BB e\u0301 " + long_word,
    };
}

// The pointers lead into the caller's catalogue and hold only while its families and faces stay
// where they are.
std::vector<const Face*> allFaces(const std::vector<Family>& catalog) {
    std::vector<const Face*> faces;
    for (const Family& family : catalog)
        for (const Face& face : family.faces) faces.push_back(&face);
    return faces;
}

bool hasFamily(const Library& library, const std::string& name) {
    for (const Family& family : library.families())
        if (family.name == name) return true;
    return false;
}

// Merges one face from each of two families, splits them again, and follows a collection, a
// favourite, a tag and the comparison through both edits. What it stores stays in the library for
// the groups that run later.
void mergeRows(Library& library, const std::vector<Family>& catalog) {
    const Family* twoFace = nullptr;
    for (const Family& family : catalog) {
        // More than one face is needed so that the family still has a face, and so its name, after
        // one has moved to the merged family.
        if (family.faces.size() > 1) {
            twoFace = &family;
            break;
        }
    }
    require(twoFace != nullptr, "The family checks need a family with more than one face.");
    const Family* partner = nullptr;
    for (const Family& family : catalog) {
        if (family.name != twoFace->name) {
            partner = &family;
            break;
        }
    }
    require(partner != nullptr, "The family checks need a second family.");
    const std::string twoFaceName = twoFace->name;
    const std::string tagged = twoFace->faces.front().name;
    // Faces are chosen by face name, one from each family, which is why the merged family must
    // hold exactly two.
    const std::set<std::string> merge{tagged, partner->faces.front().name};
    const std::string merged = "Test merged family";

    SavedLibrary saved = library.saved();
    saved.collections.set("Portfolio check", {twoFaceName});
    library.setSaved(saved);
    // Read again so the second change starts from what the library now holds, not from the local
    // copy.
    saved = library.saved();
    saved.favorites = {twoFaceName};
    library.setSaved(saved);
    library.setComparison({twoFaceName});
    ProState pro = library.pro();
    pro.tags[tagged] = {"portfolio", "serif"};
    library.setPro(pro);

    library.editFamily(merge, merged);
    const Family* mergedFamily = library.family(merged);
    require(mergedFamily && mergedFamily->faces.size() == 2,
            "Merging faces of different families must make one new family of them.");
    auto collection = library.saved().collections.find("Portfolio check");
    require(collection && collection->count(merged) && collection->count(twoFaceName),
            "A collection that held a merged family must gain the new family and keep the old name.");
    require(library.saved().favorites.count(merged), "Favourites must follow a family into its merge.");
    require(library.tags(*mergedFamily).count("portfolio"),
            "Tags must stay with the face in its new family.");
    bool comparedMerged = false;
    for (const Family& family : library.compared()) comparedMerged = comparedMerged || family.name == merged;
    require(comparedMerged, "The comparison must follow a family into its merge.");

    // The same set of faces with no target name undoes the merge.
    library.editFamily(merge, std::nullopt);
    require(!hasFamily(library, merged), "Clearing the target must split the merged faces back.");
    // The comparison had taken in the merged name, which no longer exists, so each remaining name
    // is looked up among the present families.
    for (const std::string& name : library.comparison())
        require(hasFamily(library, name), "After a split the comparison must hold only existing families.");
    collection = library.saved().collections.find("Portfolio check");
    require(collection && collection->count(twoFaceName),
            "After a split the collection must still hold the original family.");

    // The earlier copy dates from before the merge and the split; writing it back could undo what
    // those edits recorded.
    pro = library.pro();
    pro.axes[tagged] = {{0x77676874, 500}};
    pro.features[tagged] = {{"liga", 1}};
    library.setPro(pro);
    library.savePro();
    // A second Library on the same file has to read the values from storage, so this tests what
    // was saved and not what the first one still has in memory.
    Library reopened(library.saveURL());
    auto axes = reopened.pro().axes.find(tagged);
    auto tags = reopened.pro().tags.find(tagged);
    require(axes != reopened.pro().axes.end() && axes->second.count(0x77676874) &&
                axes->second.at(0x77676874) == 500 && tags != reopened.pro().tags.end() &&
                tags->second == std::set<std::string>{"portfolio", "serif"},
            "Per-face axes and tags must be saved and survive a merge, a split and a reopening.");
}

void openTypeRows() {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; as a plain C string the text would end at the first one,
    // which is its first byte.
    const std::string oneFeature = "\x00\x01\x00\x00\x00\x00\x00\x0A\x00\x00\x00\x01liga\x00\x00"s;
    require(OpenType::tags(oneFeature) == std::vector<std::string>{"liga"},
            "The feature list reader must read a one-feature table.");
    // Input that is too short must give an empty list, not an exception.
    require(OpenType::tags("\x00\x01"s).empty(),
            "The feature list reader must yield nothing for a cut header.");
    require(OpenType::tags("\x00\x01\x00\x00\x00\x00\xFF\xFF"s).empty(),
            "The feature list reader must never read outside the table.");
}

void fileRows(const std::vector<Family>& catalog, const fs::path& root) {
    const Face* fileFace = nullptr;
    for (const Face* face : allFaces(catalog)) {
        // With an error code, a path that cannot be examined counts as absent and the search goes
        // on instead of throwing.
        std::error_code absent;
        if (face->url && fs::exists(*face->url, absent)) {
            fileFace = face;
            break;
        }
    }
    require(fileFace != nullptr, "The file checks need a face whose file exists.");
    const fs::path original = *fileFace->url;
    const std::string extension = original.extension().string();
    const fs::path a = root / ("duplicate-a" + extension);
    const fs::path b = root / ("duplicate-b" + extension);
    // copy_file throws when the target exists, so the root must not yet hold files of these names.
    fs::copy_file(original, a);
    fs::copy_file(original, b);
    require(tryEqualHashes(a, b), "Two copies of one file must have equal digests.");

    const DuplicateFinder::ScanResult scan = DuplicateFinder::scan({a, b}, {});
    bool exact = false, named = false;
    // The same pair must appear in two groups, once for equal content and once for a shared name.
    // Groups of another size are passed over, and the conditional picks which flag is set.
    for (const DuplicateGroup& group : scan.groups) {
        if (group.paths.size() != 2) continue;
        (group.exact ? exact : named) = true;
    }
    require(exact && named,
            "Two copies of one font must be reported as identical files and as a shared name.");

    const fs::path exported = root / "export";
    fs::create_directory(exported);
    // The face is listed twice on purpose: one copied file and no error show that the repeat was
    // dropped quietly.
    const FontExporter::CopyResult first = FontExporter::copy({*fileFace, *fileFace}, exported);
    require(first.copied.size() == 1 && first.errors.empty(), "A face listed twice must be exported once.");
    require(tryEqualHashes(exported / first.copied.front(), original),
            "Export must copy the face's own file byte for byte.");
    // The first export already occupies the name, so this copy must get another one instead of
    // replacing it.
    const FontExporter::CopyResult second = FontExporter::copy({*fileFace}, exported);
    require(second.copied.size() == 1 && second.copied.front() != first.copied.front(),
            "A second export into the same folder must give its copy a new name.");
}

void filterRows(const std::vector<Family>& catalog) {
    const Face* upright = nullptr;
    for (const Face* face : allFaces(catalog)) {
        if (!face->facts.italic) {
            upright = face;
            break;
        }
    }
    require(upright != nullptr, "The filter checks need an upright face.");
    AdvancedFilter italic;
    italic.slant = "Italic";
    require(!italic.matches(*upright, {}), "The italic filter must refuse an upright face.");
    AdvancedFilter tagged;
    tagged.tag = "portfolio";
    require(tagged.matches(*upright, {"portfolio"}),
            "A face must match a tag filter when it carries the tag.");
    require(!tagged.matches(*upright, {"other"}), "A face must not match a tag filter without the tag.");
    // The filter keeps its tag and gains a minimum one above the face's own count: a face with 500
    // glyphs meets a minimum of 501. The tag still matches, so only the minimum can cause the
    // refusal.
    tagged.minimumGlyphs = upright->facts.glyphCount + 1;
    require(!tagged.matches(*upright, {"portfolio"}),
            "A face with fewer glyphs than the minimum must not match, even with its tag.");
}

// Stops at the first face whose glyphs differ. A face that lists the feature but has no ligature
// for the sample text is passed over, so the rule fails only when no face shows a difference,
// which includes a catalogue where none lists it.
void ligatureRows(const std::vector<Family>& catalog) {
    for (const Face* face : allFaces(catalog)) {
        bool liga = false;
        for (const std::string& feature : face->facts.features) liga = liga || feature == "liga";
        if (!liga) continue;
        // Both fonts share face and size and differ only in this feature's value, so a difference
        // in glyphs comes from the feature.
        const auto on = OpenType::font(face->name, 24, {}, {{"liga", 1}});
        const auto off = OpenType::font(face->name, 24, {}, {{"liga", 0}});
        if (glyphs(*on) != glyphs(*off)) return;
    }
    require(false, "Switching \"liga\" must change the shaping of at least one face that has it.");
}

}  // namespace

void layoutChecks(const std::vector<Family>& catalog) {
    const std::vector<std::string> texts = layoutTexts();
    std::size_t layouts = 0;
    for (const Face* face : allFaces(catalog)) {
        // One view serves all texts of a face, so each layout also follows a change of text in a
        // view already used.
        BaselineTextView view;
        view.setFont(OpenType::font(face->name, 131));
        view.setWraps(true);
        for (const std::string& text : texts) {
            view.setText(text);
            const BaselineTextView::Lines& lines = view.layout(240);
            // Lengths are counted in UTF-16 units and must include the line breaks: "a\n\nb\r\nc"
            // has to add up to 7, and an emoji beyond the basic plane counts as 2.
            std::size_t covered = 0;
            for (const BaselineTextView::Line& line : lines.lines) covered += line.length;
            // Infinity would pass the comparison with zero, hence the separate test. The empty
            // text must have a height too, although it covers 0 units.
            require(std::isfinite(lines.height) && lines.height > 0,
                    "Every layout must have a finite, positive height (" + face->name + ").");
            require(covered == Utf16Index::length(text),
                    "The lines of a layout must cover the whole text (" + face->name + ").");
            // Counts each pair of face and text, so 40 faces with the five texts give 200.
            ++layouts;
        }
    }
    std::printf(
        "PASS: %zu font layouts including Indic, CJK, Arabic, emoji, combining marks, newlines and long "
        "words.\n",
        layouts);
    std::fflush(stdout);
}

// Only mergeRows changes the library; the other groups work on the catalogue, on fixed bytes or on
// files under root.
void familyFontFilterChecks(Library& library, const std::vector<Family>& catalog, const fs::path& root) {
    mergeRows(library, catalog);
    openTypeRows();
    fileRows(catalog, root);
    filterRows(catalog);
    ligatureRows(catalog);
}

}  // namespace glyphmere::ProChecks
