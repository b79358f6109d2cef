#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"

// The artwork import fixtures and the artwork check suite. The fixtures are test artworks
// of our own drawing (SVG and PNG), review sheets of the practice sets with their starter
// suggestions, a synthetic Procreate document and a README, written into one folder. The
// suite writes them into a fresh private folder, pushes them through the real import
// pipeline, prints its measurements and one "PASS: " line, and throws
// VuveZirStore::SelfTestError at the first failed requirement (errors of the code under
// test pass through unchanged). The folder is removed on every way out.
namespace glyphmere::VuveZirArtworkChecks {

// The capitals A to Z with their path data, drawn in a local box about 100 × 125.
extern const std::array<std::pair<std::string_view, std::string_view>, 26> alphabetPaths;

// The alphabet sheet: 1050 × 640, seven letters to a row, stroked with round caps.
std::string alphabetSVG();

// A filled O whose counter stays open under the nonzero rule.
inline constexpr std::string_view singleSVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"260\">"
    "<path fill=\"black\" d=\"M120 25 C5 25 5 235 120 235 C235 235 235 25 120 25 Z "
    "M120 65 C180 65 180 195 120 195 C60 195 60 65 120 65 Z\"/></svg>";

// i, j and ! with detached dots; the j descends below the others.
inline constexpr std::string_view dottedSVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\" height=\"200\"><g fill=\"black\">"
    "<circle cx=\"50\" cy=\"30\" r=\"10\"/><rect x=\"42\" y=\"65\" width=\"16\" height=\"95\"/>"
    "<circle cx=\"150\" cy=\"30\" r=\"10\"/>"
    "<path d=\"M142 65 H158 V154 Q158 193 120 188 V172 Q142 178 142 153 Z\"/>"
    "<rect x=\"243\" y=\"20\" width=\"16\" height=\"95\"/><circle cx=\"251\" cy=\"151\" r=\"10\"/>"
    "</g></svg>";

// Copies of the practice artworks, made on first use.
const std::string& handwritingSVG();
const std::string& bubbleSVG();

// The practice sets: file stem and letters in reading order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> practiceSets = {{
    {"handwriting-nopij", "nopij"},
    {"bubble-BO", "BO"},
}};

// The letters appended to every review sheet.
inline constexpr std::string_view suggestionLetters = "CDEGQabcdhmu";

// A ZIP archive of the entries in order: stored, or raw-deflated at level 1 when compressed;
// no timestamps, extra fields or comments, so equal input gives equal bytes.
std::string archive(const std::vector<std::pair<std::string, std::string>>& entries, bool compressed = false);

// The binary property list stored as "Document.archive" in the synthetic Procreate document.
std::string documentArchive();

// The review sheet of a practice set: its letters and the suggestion letters in cells of 8
// to a row, drawn artwork dark, suggestions slate, every node a blue dot; empty cells for
// letters neither has.
std::string reviewSheet(const VuveZirProject& project, std::string_view letters,
                        const VuveZirStarterProposal& suggestions);

// The text of "README.txt".
std::string readme();

// Creates the folder (and its parents; an existing one is accepted), writes every fixture
// into it, replacing files of the same names, and prints "Wrote artwork import fixtures to "
// and the folder. Throws the first error met; files already written stay.
void writeFixtures(const std::filesystem::path& folder, std::ostream& out = std::cout);

// The check suite.
void run(std::ostream& out = std::cout);

// Intersection over union of the fitted and the raw glyph's filled contours (nonzero rule),
// sampled on a 160 × 160 grid over the raw glyph's contour box; 1 when neither covers a sample.
double overlapRatio(const VuveZirGlyph& fitted, const VuveZirGlyph& raw);

// Test seam: called by run() with the folder once the fixtures are written. Pass nullptr to
// clear.
using FixtureHook = std::function<void(const std::filesystem::path&)>;
void setFixtureHook(FixtureHook hook);

}  // namespace glyphmere::VuveZirArtworkChecks
