/*
 * Runs the repair code end to end on a small font built in memory, then on installed fonts from
 * the catalog. The fixture is written to a temporary watched folder, inspected, tested against the
 * in-place rules, repaired and inspected again. Each failed expectation throws, which ends the run
 * at that point. The pass line is printed only after the fixture checks have held and one
 * installed font has been rebuilt and accepted.
 */
#include "library/health/FontRepairChecks.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <set>

#include "library/folders/FontFolderSnapshot.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "library/health/FontRepairOriginalEligibility.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::FontRepairChecks {

namespace {

namespace fs = std::filesystem;
using FontRepairEngine::Bytes;
using FontRepairEngine::NameRecord;

// The requirement text becomes part of the error, so it names the expectation that failed.
void require(bool condition, const std::string& requirement) {
    if (!condition) throw FontRepairError::invalid("Font repair check failed: " + requirement);
}

// Platform 3, encoding 1 and language 1033 mean Windows, Unicode and US English. The text must be
// one that encode can convert, because its result is dereferenced directly.
NameRecord windowsName(std::uint16_t nameID, const std::string& text) {
    return {3, 1, 1033, nameID, *FontRepairEngine::encode(text, 3)};
}

// Removes the check's temporary items on every exit.
struct Scratch {
    fs::path root = Locations::makeTemporaryFolder("glyphmere-repair-check-");
    // Uses the error code form because an exception leaving a destructor would end the program. It
    // also runs when require throws, since run holds the object as a local.
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

void writeFile(const fs::path& path, const Bytes& bytes) {
    AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The leading :: selects the system call; without it the function would call itself. The target is
// stored as given, so a relative one would be resolved from the link's folder.
void symlink(const fs::path& target, const fs::path& link) {
    if (::symlink(target.c_str(), link.c_str()) != 0) throw GlyphmereInputFile::posixError(errno);
}

Bytes readFile(const fs::path& path) {
    std::string bytes = GlyphmereInputFile::read(path, FontRepairEngine::inspectionLimit);
    return Bytes(bytes.begin(), bytes.end());
}

// Rebuilds one installed file with the text engine's acceptance; false on any refusal.
bool rebuildsAndIsAccepted(const fs::path& file) {
    FontInspection inspection = FontRepairEngine::inspect(file);
    if (!inspection.canRepair) return false;
    // Names are left alone: only the checksums are rebuilt, and the signature is removed when the
    // inspection proposes it.
    FontRepairActions actions{FontRepairAction::rebuildChecksums};
    if (inspection.recommendedFixes().count(FontRepairAction::removeDigitalSignature))
        actions.insert(FontRepairAction::removeDigitalSignature);
    try {
        FontRepairEngine::repairedData(readFile(file), actions, true);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

// Each naming fix has a record that calls for it: ID 7 is empty, ID 4 appears twice with the same
// bytes, "Medium" is not one of the four legacy styles, and "1.0" lacks the "Version 1.000" form.
// Changing a record can break the expectations in run.
Bytes fixtureFont() {
    std::vector<NameRecord> names{
        windowsName(1, "BudNull"),       windowsName(2, "Medium"),  windowsName(4, "BudNull Medium"),
        windowsName(6, "BudNullMedium"), windowsName(5, "1.0"),     {3, 1, 1033, 7, {}},
        windowsName(16, "BudNull"),      windowsName(17, "Medium"), windowsName(4, "BudNull Medium"),
    };
    Bytes head(54, 0);
    // Bytes 12 to 15 hold the magic number that the head table format requires.
    head[12] = 0x5F;
    head[13] = 0x0F;
    head[14] = 0x3C;
    head[15] = 0xF5;
    Bytes os2(64, 0);
    // Sets bit 6 of fsSelection, the Regular flag, in line with the "Regular" subfamily that run
    // expects after the repair.
    os2[63] = 0x40;
    Bytes post(32, 0);
    post[1] = 3;  // version 3.0: no glyph names
    return FontRepairEngine::buildSFNT(0x00010000, {{"head", head},
                                                    {"name", FontRepairEngine::buildName(names)},
                                                    {"cmap", Bytes(4, 0)},
                                                    {"maxp", Bytes(6, 0)},
                                                    {"OS/2", os2},
                                                    {"post", post}});
}

void run(const std::vector<Family>& catalog) {
    Scratch scratch;
    const std::string uuid = makeUuid();
    const fs::path folder = scratch.root / ("Glyphmere-repair-check-" + uuid);
    const fs::path folderLink = scratch.root / ("Glyphmere-repair-link-" + uuid);
    const fs::path outside = scratch.root / ("Glyphmere-repair-outside-" + uuid + ".ttf");
    const Bytes fixture = fixtureFont();
    fs::create_directories(folder);

    const fs::path fixturePath = folder / "BudNull.ttf";
    writeFile(fixturePath, fixture);
    const FontInspection inspection = FontRepairEngine::inspect(fixturePath);
    require(inspection.canRepair, "Fixture should be repairable");
    const FontRepairActions fixes = inspection.recommendedFixes();
    const std::vector<std::string> roots{folder.string()};
    // This call and the next two change one input at a time: everything valid, then no fixes, then
    // no watched roots. A refusal can thus be traced to the input that was left out.
    require(!FontRepairOriginalEligibility::disabledReason(inspection, fixes, roots),
            "Writable watched fixture should allow original repair");
    require(FontRepairOriginalEligibility::disabledReason(inspection, {}, roots).has_value(),
            "Original repair should explain an empty fix selection");
    require(FontRepairOriginalEligibility::disabledReason(inspection, fixes, {}).has_value(),
            "Unwatched fixture should explain its scope");

    const fs::path alias = folder / "BudNull-alias.ttf";
    symlink(fixturePath, alias);
    // Inspects the fixture's bytes under the link's path, so the content is the same as before and
    // only the path differs.
    const FontInspection aliasInspection = FontRepairEngine::inspect(fixture, alias);
    require(FontRepairOriginalEligibility::disabledReason(aliasInspection, aliasInspection.recommendedFixes(),
                                                          roots)
                .has_value(),
            "A font symlink cannot be repaired in place");

    symlink(folder, folderLink);
    require(FontFolderSnapshot::contains(fixturePath.string(), folderLink.string()),
            "Watched symlink root should contain its real font path");
    // One byte is enough, because this file is used only for the path comparison and is never
    // inspected.
    writeFile(outside, Bytes(1, 0));
    const fs::path linkedOutside = folder / "linked-outside.ttf";
    symlink(outside, linkedOutside);
    require(!FontFolderSnapshot::contains(linkedOutside.string(), folder.string()),
            "A link outside a watched folder must not be treated as in scope");

    // Checked before the repair, since a fix missing from this set would not be applied and the
    // later naming checks would fail for a less obvious reason.
    require(fixes.count(FontRepairAction::removeInvalidNames) &&
                fixes.count(FontRepairAction::removeDuplicateNames) &&
                fixes.count(FontRepairAction::normalizeLegacySubfamily) &&
                fixes.count(FontRepairAction::normalizeVersion),
            "Expected name-table proposals");

    const Bytes fromFile = FontRepairEngine::repairedData(readFile(fixturePath), fixes, false);
    const Bytes fromMemory = FontRepairEngine::repairedData(fixture, fixes, false);
    // Repairing must depend on the bytes alone: the copy read from disk and the one in memory have
    // to give identical output.
    require(fromFile == fromMemory, "Confirmed source bytes should produce the same repair");
    // The adjustment in the head table is chosen so that the sum over the finished file equals a
    // fixed constant; a byte changed afterwards would normally break the sum.
    require(FontRepairEngine::checksum(fromFile) == FontRepairEngine::wholeFontChecksum,
            "Whole-font checksum adjustment");

    const fs::path repairedPath = folder / "BudNull-repaired.ttf";
    writeFile(repairedPath, fromFile);
    const FontInspection repaired = FontRepairEngine::inspect(repairedPath);
    require(repaired.names.subfamily == "Regular" && repaired.names.version == "Version 1.000",
            "Repaired naming preview");
    require(std::all_of(repaired.issues.begin(), repaired.issues.end(),
                        [](const FontHealthIssue& issue) {
                            // Findings without a fix may remain, and so may a proposal to remove
                            // the signature. A leftover finding with another fix means the repair
                            // did not settle it.
                            return !issue.fix || *issue.fix == FontRepairAction::removeDigitalSignature;
                        }),
            "Selected findings should be resolved");

    std::vector<fs::path> files;
    std::set<fs::path> seen;
    for (const Family& family : catalog) {
        for (const Face& face : family.faces) {
            if (!face.url) continue;
            std::string extension = face.url->extension().string();
            // Lower-casing lets ".TTF" through as well. The unsigned char parameter matters
            // because tolower is undefined for negative values.
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The extension is tested first, so only font files enter the set. insert reports true
            // the first time a path is seen, which lists a file shared by several faces once, in
            // catalog order.
            if ((extension == ".ttf" || extension == ".otf") && seen.insert(*face.url).second)
                files.push_back(*face.url);
        }
    }
    // Bounds the work on large collections; resize is called only to shrink the list.
    if (files.size() > 100) files.resize(100);
    for (const fs::path& file : files) {
        // One accepted font is enough, so refused files are passed over and the loop stops at the
        // first success.
        if (rebuildsAndIsAccepted(file)) {
            std::fputs((std::string(passLine) + "\n").c_str(), stdout);
            std::fflush(stdout);
            return;
        }
    }
    // Reached when no candidate was accepted, which includes a catalog without .ttf or .otf files.
    require(false, "A rebuilt local font should pass FreeType validation");
}

}  // namespace glyphmere::FontRepairChecks
