/*
 * Checks how text typed by a user becomes a single file name that cannot climb folders, hide the
 * file or disguise its type. The tables cover replaced and dropped characters, the fallback name
 * and cutting to a byte limit without splitting a character. The last test covers the related
 * functions for names that are proposed to the user and for finding bidirectional controls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/FileNameComponent.hpp"

namespace FileNameComponentTests {

using namespace glyphmere;

namespace {

struct NameCase {
    const char* what;
    std::string base;
    std::string expected;
};

// Slashes and NUL become hyphens, other control characters vanish, and leading dots and spaces are
// stripped: "../x" turns into "..-x" and then "-x". If nothing is left, the fallback "Space" is
// used. The NUL case passes its length, since a plain literal would end at the NUL. The control
// case is split into several literals because a hex escape would otherwise take the following "d"
// or "e" as another digit.
const NameCase nameCases[] = {
    {"plain", "Brand", "Brand.pdf"},
    {"parent climb", "../x", "-x.pdf"},
    {"leading dot would hide the file", ".hidden", "hidden.pdf"},
    {"leading spaces and dots", " . Brand", "Brand.pdf"},
    {"right-to-left override", "Brand\u202Efdp.exe", "Brandfdp.exe.pdf"},
    {"every bidirectional control",
     "a\u061Cb\u200Ec\u200Fd\u202Ae\u202Bf\u202Cg\u202Dh\u2066i\u2067j\u2068k\u2069l", "abcdefghijkl.pdf"},
    {"only dots and spaces", " ...", "Space.pdf"},
    {"slash alone", "/", "-.pdf"},
    {"absolute path", "/etc/passwd", "-etc-passwd.pdf"},
    {"NUL inside", std::string("a\0b", 3), "a-b.pdf"},
    {"control characters go",
     "a\tb\nc\x7F"
     "d\xC2\x85"
     "e",
     "abcde.pdf"},
    {"empty", "", "Space.pdf"},
    {"dot", ".", "Space.pdf"},
    {"dot dot", "..", "Space.pdf"},
    {"only control characters", "\n\r", "Space.pdf"},
    {"dots inside stay", "a..b", "a..b.pdf"},
    {"board and canvas", "Board \xE2\x80\x94 Canvas", "Board \xE2\x80\x94 Canvas.pdf"},
};

TEST(FileNameComponent, ReducesUserTextToOneComponent) {
    for (const NameCase& c : nameCases) {
        EXPECT_EQ(fileNameComponent(c.base, ".pdf", "Space"), c.expected) << c.what;
    }
}

TEST(FileNameComponent, CutsLongNamesAtCharacterBoundaryKeepingTheExtension) {
    const std::string ext = ".glyphmere.json";
    struct LongCase {
        const char* what;
        std::string base;
        // Size of one repeated character in UTF-8, which is the step by which the base may be
        // shortened.
        std::size_t unitBytes;
    };
    const LongCase cases[] = {
        {"ASCII 10,000", std::string(10'000, 'a'), 1},
        {"two-byte characters",
         [] {
             std::string s;
             for (int i = 0; i < 5'000; ++i) s += "\xC3\xA9";
             return s;
         }(),
         2},
        {"four-byte characters",
         [] {
             std::string s;
             for (int i = 0; i < 2'500; ++i) s += "\xF0\x9F\x98\x80";
             return s;
         }(),
         4},
    };
    for (const LongCase& c : cases) {
        const std::string name = fileNameComponent(c.base, ext, "Space");
        // The limit counts bytes and includes the extension. The second bound shows that no more
        // is cut than needed: with four-byte characters, at most three bytes may stay unused.
        EXPECT_LE(name.size(), maximumSuggestedNameBytes) << c.what;
        EXPECT_GT(name.size(), maximumSuggestedNameBytes - c.unitBytes) << c.what;
        ASSERT_TRUE(name.ends_with(ext)) << c.what;
        const std::size_t baseBytes = name.size() - ext.size();
        // A remainder would mean that the cut fell inside a character.
        EXPECT_EQ(baseBytes % c.unitBytes, 0u) << c.what;
        EXPECT_EQ(name.substr(0, baseBytes), c.base.substr(0, baseBytes)) << c.what;
    }
    // Exactly at the limit nothing is cut.
    const std::string fits(maximumSuggestedNameBytes - 4, 'b');
    // The four bytes taken off leave room for ".pdf", so the name is exactly as long as allowed.
    EXPECT_EQ(fileNameComponent(fits, ".pdf", "Space"), fits + ".pdf");
}

TEST(FileNameComponent, NeverYieldsAPathOrDotName) {
    for (const char* hostile : {"/", "..", ".", "../..", "a/../../b", ""}) {
        // With both extension and fallback empty, nothing but the function itself can keep the
        // result from being empty or a dot name.
        const std::string name = fileNameComponent(hostile, "", "");
        EXPECT_EQ(name.find('/'), std::string::npos) << hostile;
        EXPECT_NE(name, ".") << hostile;
        EXPECT_NE(name, "..") << hostile;
        EXPECT_FALSE(name.empty()) << hostile;
    }
}

}  // namespace

TEST(FileNameComponent, ProposedNamesShowWhatTheyAre) {
    EXPECT_EQ(proposedFileName("Brand fonts"), "Brand fonts");
    // U+202E shows what follows from right to left, so this name would appear as "Brandexe.ttf".
    // Without it the real ending is visible.
    EXPECT_EQ(proposedFileName(" .Brand\u202Eftt.exe"), "Brandftt.exe");
    EXPECT_EQ(proposedFileName("a/b"), "a-b");
    // There is no fallback here, so a name of only dots comes out empty.
    EXPECT_EQ(proposedFileName("..."), "");
    EXPECT_TRUE(holdsBidiControl("exe\u202E.ttf"));
    EXPECT_TRUE(holdsBidiControl("\u2067x"));
    // Right-to-left letters are ordinary text; only the invisible direction controls are reported.
    EXPECT_FALSE(holdsBidiControl("\u05D0\u05D1 Hebrew letters are not controls"));
}

}  // namespace FileNameComponentTests
