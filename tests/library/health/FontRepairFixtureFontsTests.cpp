// Every repairable fixture font (those with an unfixable error, such as Inter Display's
// PostScript name with a space, are not), rebuilt with its proposed fixes and fresh checksums, is
// accepted by the text engine, ots-sanitize and fontTools.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "library/health/FontRepairEngine.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "platform/TextEngine.hpp"
#include "platform/WebFont.hpp"

namespace glyphmere {
namespace FontRepairFixtureFontsTests {

namespace {

namespace fs = std::filesystem;

// Runs the command through the shell and returns its output with a success flag. The output
// matters even on success: callers compare it with an exact text or demand that it be empty, so a
// tool's warnings must not get lost.
std::pair<std::string, bool> run(const std::string& command) {
    std::string output;
    // popen captures standard output alone; the added redirection brings error messages into the
    // same text, so a failed expectation can print them.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"could not start: " + command, false};
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose waits for the command and gives its wait status. A command killed by a signal has no
    // exit code, so WIFEXITED is tested first and such a run counts as failed.
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Reads every table of every file; prints one line per file that fontTools cannot read.
const char* readEveryTable = R"PY(
import sys
from fontTools.ttLib import TTFont
for path in sys.argv[1:]:
    try:
        font = TTFont(path, lazy=False, checkChecksums=2)
        for tag in font.keys():
            font[tag]
        font['name'].names
    except Exception as error:
        print(path, repr(error))
)PY";

// Demands both a zero exit code and exactly the one success line, so a font that passes with a
// printed warning counts as not accepted. The sanitized output goes to ots.out in the folder, the
// same name for each call; nothing here reads it back.
bool otsAccepts(const fs::path& font, const fs::path& folder) {
    auto [output, ok] =
        run("/usr/bin/ots-sanitize '" + font.string() + "' '" + (folder / "ots.out").string() + "'");
    return ok && output == "File sanitized successfully!\n";
}

// Collects the files behind the listed faces. The set drops a path that several faces share and
// sorts the rest, which keeps the order of the test's numbered copies steady. The extension
// comparison is case-sensitive, and faces without a file are passed over.
std::vector<fs::path> fixtureFiles() {
    std::set<fs::path> files;
    for (const ListedFace& face : TextEngine::listFaces()) {
        if (!face.file) continue;
        const std::string extension = face.file->path.extension().string();
        if (extension == ".ttf" || extension == ".otf") files.insert(face.file->path);
    }
    return {files.begin(), files.end()};
}

TEST(FontRepairFixtureFonts, RepairedCopiesPassTheIndependentTools) {
    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-repaired-fixtures-");
    std::string written;
    std::size_t repaired = 0;
    for (const fs::path& file : fixtureFiles()) {
        const FontInspection inspection = FontRepairEngine::inspect(file);
        if (!inspection.canRepair) continue;
        FontRepairActions actions = inspection.recommendedFixes();
        actions.insert(FontRepairAction::rebuildChecksums);
        // `source` and the tables parsed from it are built over this string's bytes, so the string
        // has to stay alive and unchanged until the repaired data exists.
        const std::string text = GlyphmereInputFile::read(file, FontRepairEngine::inspectionLimit);
        const FontRepairEngine::ByteView source(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                text.size());
        // The parse is wanted for its table list alone; the findings it adds here are not looked
        // at.
        std::vector<FontHealthIssue> scratch;
        const std::optional<FontRepairEngine::Parsed> parsed = FontRepairEngine::parse(source, scratch);
        for (const FontRepairEngine::Table& table : parsed->tables) {
            // A signed font without other findings gets no signature finding, yet the rebuild
            // below may still change its bytes. The removal is therefore chosen by the table's
            // presence and not left to the recommended fixes.
            if (table.tag == "DSIG") actions.insert(FontRepairAction::removeDigitalSignature);
        }
        const FontRepairEngine::Bytes result = FontRepairEngine::repairedData(source, actions, true);
        const FontInspection after = FontRepairEngine::inspect(result, file);
        for (const FontHealthIssue& issue : after.issues) {
            // Only findings whose fix was applied must be gone. Findings without a fix, or with
            // one that was not chosen, may remain.
            EXPECT_FALSE(issue.fix && actions.count(*issue.fix)) << file << ": " << issue.title;
        }
        // The adjustment field in head is set so that the 32-bit words of the whole file add up to
        // one fixed value; this checks the sum over the finished bytes.
        EXPECT_EQ(FontRepairEngine::checksum(result), FontRepairEngine::wholeFontChecksum) << file;

        // The running number keeps apart files of equal name from different folders, as in 0-A.ttf
        // and 1-A.ttf, and counts the repaired fonts as well.
        const fs::path copy = folder / (std::to_string(repaired++) + "-" + file.filename().string());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ots-sanitize opens the copy.
        std::ofstream(copy, std::ios::binary)
            .write(reinterpret_cast<const char*>(result.data()), static_cast<std::streamsize>(result.size()));
        // ots-sanitize must accept the copy whenever it accepts the original.
        if (otsAccepts(file, folder)) {
            EXPECT_TRUE(otsAccepts(copy, folder)) << file;
        }
        // Each path is quoted and starts with a space, so the string can be appended to the Python
        // command as it is and one process reads all copies.
        written += " '" + copy.string() + "'";
    }
    // Without this bound the test would pass with nothing checked if no fixture were listed or
    // repairable.
    EXPECT_GT(repaired, 20u);
    std::ofstream(folder / "read.py") << readEveryTable;
    // The script catches each font's error and prints it, and still exits with zero. The exit code
    // thus shows that Python and the import worked, while empty output shows that every copy could
    // be read.
    auto [complaints, ok] = run("/usr/bin/python3 '" + (folder / "read.py").string() + "'" + written);
    EXPECT_TRUE(ok && complaints.empty()) << complaints;
    fs::remove_all(folder);
}

// Writes each TrueType file named after the output folder as a WOFF 2 file there.
const char* writeWoffTwo = R"PY(
import os, sys
from fontTools.ttLib import TTFont
for path in sys.argv[2:]:
    font = TTFont(path)
    font.flavor = "woff2"
    font.save(os.path.join(sys.argv[1], os.path.splitext(os.path.basename(path))[0] + ".woff2"))
)PY";

// WOFF 2 copies of installed TrueType fonts, written by fontTools: healthy files that
// ots-sanitize accepts. Their decoded glyf and loca lie apart, and Font Health finds no fault.
TEST(FontRepairFixtureFonts, WoffTwoCopiesOfInstalledFontsAreHealthy) {
    const fs::path folder = Locations::makeTemporaryFolder("glyphmere-woff2-health-");
    const fs::path fonts = "/usr/share/fonts/truetype";
    std::string sources;
    for (const char* file : {"dejavu/DejaVuSansMono.ttf", "liberation2/LiberationMono-Regular.ttf",
                             "liberation2/LiberationSans-Regular.ttf",
                             "liberation2/LiberationSerif-Regular.ttf", "dejavu/DejaVuSans.ttf"})
        sources += " '" + (fonts / file).string() + "'";
    std::ofstream(folder / "woff2.py") << writeWoffTwo;
    // The fonts get a folder of their own, so the loop below does not meet the script or ots.out,
    // which lie one level up.
    fs::create_directories(folder / "web");
    auto [output, ok] = run("/usr/bin/python3 '" + (folder / "woff2.py").string() + "' '" +
                            (folder / "web").string() + "'" + sources);
    ASSERT_TRUE(ok) << output;
    std::size_t inspected = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "web")) {
        const fs::path& file = entry.path();
        ++inspected;
        EXPECT_TRUE(otsAccepts(file, folder)) << file;
        const std::optional<std::string> decoded = WebFont::decode(file, 0);
        ASSERT_TRUE(decoded) << file;
        const FontRepairEngine::ByteView data(reinterpret_cast<const std::uint8_t*>(decoded->data()),
                                              decoded->size());
        std::vector<FontHealthIssue> found;
        const std::optional<FontRepairEngine::Parsed> parsed = FontRepairEngine::parse(data, found);
        ASSERT_TRUE(parsed) << file;
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> spans;
        for (const FontRepairEngine::Table& table : parsed->tables)
            spans[table.tag] = {table.offset, table.offset + table.length};
        // Checked before the lookups below, because operator[] would insert an empty 0-0 span for
        // an absent table and that span could pass as lying apart.
        ASSERT_TRUE(spans.contains("glyf") && spans.contains("loca")) << file;
        // Spans are half-open, so touching tables count as apart: glyf 100-200 and loca 200-240
        // pass, since 200 <= 200. Either table may come first.
        EXPECT_TRUE(spans["glyf"].second <= spans["loca"].first ||
                    spans["loca"].second <= spans["glyf"].first)
            << file << ": glyf " << spans["glyf"].first << "-" << spans["glyf"].second << ", loca "
            << spans["loca"].first << "-" << spans["loca"].second;
        // This inspects the WOFF 2 file itself, not the decoded bytes above. Notes and warnings
        // are tolerated; an error fails the test.
        const FontInspection inspection = FontRepairEngine::inspect(file);
        for (const FontHealthIssue& issue : inspection.issues)
            EXPECT_NE(issue.severity, FontHealthSeverity::error)
                << file << ": " << issue.title << " \u2014 " << issue.detail;
        EXPECT_EQ(inspection.format, "WOFF2") << file;
    }
    // One file for each of the five sources, so a font that was not written cannot go unnoticed.
    EXPECT_EQ(inspected, 5u);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace FontRepairFixtureFontsTests

}  // namespace glyphmere
