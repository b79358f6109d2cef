#pragma once
#include <array>
#include <string_view>

#include "letterform/document/VuveZirProject.hpp"

namespace glyphmere {

// Three built-in practice artworks (synthetic SVG letters that exercise the hard cases of
// artwork import) and the import of one of them into a new practice project. No state; any
// thread.
namespace VuveZirExamples {

// Lower-case handwriting, slanted, with detached dots over i and j: "nopij".
inline constexpr std::string_view handwritingSVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"700\" height=\"240\" viewBox=\"0 0 700 240\">\n"
    "<g fill=\"none\" stroke=\"black\" stroke-width=\"13\" stroke-linecap=\"round\" "
    "stroke-linejoin=\"round\">\n"
    "<path d=\"M30 173 Q35 130 45 91 M39 128 C67 67 105 80 92 128 L82 174\"/>\n"
    "<path d=\"M196 89 C142 64 132 171 168 177 C211 188 234 83 196 89 Z\"/>\n"
    "<path d=\"M270 218 L302 91 M294 124 C331 66 363 99 342 150 Q324 186 286 168\"/>\n"
    "<path d=\"M413 172 L438 91\"/>\n"
    "<path d=\"M557 88 L531 180 Q524 215 499 207\"/>\n"
    "</g><g fill=\"black\"><ellipse cx=\"455\" cy=\"54\" rx=\"8\" ry=\"9\"/>"
    "<ellipse cx=\"565\" cy=\"51\" rx=\"9\" ry=\"8\"/></g></svg>";

// Two filled bubble capitals whose counters are even-odd holes: "BO".
inline constexpr std::string_view bubbleSVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"450\" height=\"250\" viewBox=\"0 0 450 250\">\n"
    "<g fill=\"black\" fill-rule=\"evenodd\">\n"
    "<path d=\"M37 217 C10 198 15 63 36 34 C65 9 160 16 177 58 C191 85 174 111 159 119 C205 134 199 198 "
    "169 216 C135 241 60 235 37 217 Z M69 61 C88 47 133 52 132 78 C131 99 89 101 67 94 Z M64 146 C98 127 "
    "145 144 143 171 C140 196 87 200 63 184 Z\"/>\n"
    "<path d=\"M312 24 C225 25 216 214 298 228 C389 244 438 45 348 25 Q329 19 312 24 Z M309 76 C347 54 370 "
    "91 357 140 C345 187 306 194 283 166 C263 141 278 91 309 76 Z\"/>\n"
    "</g></svg>";

// One capital A stroked with round caps and joins, drawn at twice its view box: "A".
inline constexpr std::string_view roundedASVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"260\" viewBox=\"0 0 120 130\">\n"
    "<path d=\"M15 115 L60 15 L105 115 M32 78 H88\" fill=\"none\" stroke=\"black\" stroke-width=\"12\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
    "</svg>";

// The artworks' titles; an index into this list selects the artwork everywhere.
inline constexpr std::array<std::string_view, 3> titles = {
    "Handwriting: slant and detached dots",
    "Bubble letters: irregular counters",
    "Rounded A: simplify a dense trace",
};

// The letters each artwork holds, in scan order.
inline constexpr std::array<std::string_view, 3> expectedLetters = {"nopij", "BO", "A"};

inline constexpr const char* sourceFilename = "Glyphmere practice artwork.svg";
inline constexpr const char* projectNamePrefix = "Practice: ";
inline constexpr const char* separationMessage = "The example could not be separated into letters.";
inline constexpr const char* unknownMessage = "There is no practice artwork with that number.";

// The artwork of index rendered, scanned without character recognition, its regions given
// the expected letters and built into a new project named "Practice: " + title, its curves
// fitted on request. Throws VuveZirArtworkError (the pipeline's own, a scan that does not
// separate into the expected letters, an index outside titles).
VuveZirProject make(std::size_t index, bool fitCurves);

}  // namespace VuveZirExamples
}  // namespace glyphmere
