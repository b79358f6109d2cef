#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "letterform/artwork/VuveZirArtworkOptions.hpp"
#include "letterform/artwork/VuveZirArtworkRegion.hpp"
#include "letterform/artwork/VuveZirArtworkScan.hpp"
#include "letterform/artwork/VuveZirArtworkSource.hpp"
#include "letterform/artwork/VuveZirInkMask.hpp"
#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

// Turns a decoded artwork source into letters: the scan finds letter boxes by layout,
// traces each one and optionally asks text recognition for their characters; the project
// builder turns a reviewed scan into a project. No state; any thread. Failures throw
// VuveZirArtworkError, cancellation throws Cancelled.
namespace VuveZirArtworkEngine {

// Most letter boxes a scan accepts.
inline constexpr std::size_t maximumLetters = 256;

class Recogniser;

inline constexpr const char* invalidSettingsMessage = "The scan settings are invalid.";
inline constexpr const char* noInkMessage =
    "No ink was found. Try the other ink color or adjust the threshold.";
inline constexpr const char* tooManyLettersMessage =
    "More than 256 letters were detected. Import a smaller sheet, use a grid, or remove background marks.";
inline constexpr const char* recognitionUnavailableNotice =
    "Automatic character recognition was unavailable. Enter the letter order or label the regions manually.";
inline constexpr const char* lowDetailNotice =
    "Some letters have very little image detail. Inspect their outlines before importing.";
inline constexpr const char* edgeNotice =
    "Ink touches the image edges. If this is the background, switch ink color; if letters touch each other, "
    "use "
    "Grid sheet or draw separate regions.";

inline constexpr const char* labelsMessage =
    "Assign one unique character to each included region. Uncheck unwanted marks or duplicate letters.";
inline constexpr const char* tooComplexMessage =
    "A traced outline is too complex. Increase speck removal or import a simpler drawing.";
inline constexpr const char* allPresentMessage =
    "All assigned letters already have artwork. Choose a new project or enable replacement.";
inline constexpr const char* projectInvalidMessage =
    "Enter a project name from 1 to 200 characters and review the selected letters.";

// Scans a source: settings checked, ink mask made and cleaned of specks, characters
// recognised on request (with recogniser, or an engine of its own) and, past the least speck
// setting, the specks beside them removed too, letter boxes found by the layout, each traced
// into a region and given its character, notices added. Recognition failures become a
// notice, never an error.
VuveZirArtworkScan scan(const VuveZirArtworkSource& source, const VuveZirArtworkOptions& options,
                        bool recognize, std::stop_token stop = {}, Recogniser* recogniser = nullptr);

// Mark boxes joined into letter boxes: detached marks (dots, accents) join the body they
// sit over, under or beside; the rest become letters of their own.
std::vector<GraphicsRect> groupDetachedMarks(const std::vector<GraphicsRect>& marks);

// The boxes in reading order: rows by middle, each row left to right.
std::vector<GraphicsRect> readingOrder(const std::vector<GraphicsRect>& boxes);

// A region from a box the user drew, or nothing when it holds no traceable ink.
std::optional<VuveZirArtworkRegion> region(const GraphicsRect& rect, const VuveZirInkMask& mask);

// The closed outlines of the ink inside rect (ink outside it counts as paper), in the unit
// square of the clipped box (y up), simplified. Outer outlines run clockwise on screen, holes
// the other way. Empty for a box without ink or once stop is requested.
std::vector<std::vector<VuveZirPoint>> trace(const VuveZirInkMask& mask, const GraphicsRect& rect,
                                             std::stop_token stop = {});

// A traced ring of a box width × height pixels with its pixel steps eased out for curve
// fitting: points every pixel or closer, averaged with their neighbours except at corners
// between sides of 2.5 pixels or longer, then thinned at a tenth of a pixel. The same unit square.
std::vector<VuveZirPoint> eased(const std::vector<VuveZirPoint>& ring, double width, double height);

// One recognised word: its confidence (0 … 1) and its characters with their boxes in mask
// pixels (origin top left); a character without a box has none.
struct RecognisedCharacter {
    std::string text;
    std::optional<GraphicsRect> box;
};
struct RecognisedWord {
    float confidence = 0;
    std::vector<RecognisedCharacter> characters;
};

// Text recognition (English, fast LSTM, no dictionary correction) with its data loaded once
// and kept for the recognitions after it, which take turns. Any thread.
class Recogniser {
public:
    Recogniser();
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    // Loads the recognition data unless it is loaded; a failure is left for recognise().
    void load();
    // The words over the mask's picture. Throws VuveZirArtworkError when the engine cannot
    // start or recognise, Cancelled once stop is requested.
    std::vector<RecognisedWord> recognise(const VuveZirInkMask& mask, std::stop_token stop = {});

private:
    struct Engine;
    std::mutex mutex_;
    std::unique_ptr<Engine> engine_;
};

// Recognition with an engine of its own.
std::vector<RecognisedWord> recognise(const VuveZirInkMask& mask, std::stop_token stop = {});

// Gives each recognised character to the region its box overlaps most, when it covers more
// than 55 % of that region and its word's confidence beats the region's.
void assignCharacters(std::vector<VuveZirArtworkRegion>& regions, const std::vector<RecognisedWord>& words);

// recognise() and assignCharacters() together.
void suggestCharacters(std::vector<VuveZirArtworkRegion>& regions, const VuveZirInkMask& mask,
                       std::stop_token stop = {});

// The marks that are specks beside the recognised letters: no recognised letter's box holds
// their middle and their box is under a 25th of the letters' median box. None without a
// recognised letter.
std::vector<GraphicsRect> specks(const std::vector<GraphicsRect>& marks,
                                 const std::vector<RecognisedWord>& words);

// Removes the regions without a character whose box is under a 25th of the median box of
// those with one.
void removeSpeckRegions(std::vector<VuveZirArtworkRegion>& regions);

// A reviewed scan as a project: a new one named name, or a copy of existing with the imported
// glyphs added (replacing artwork only with replace). One scale for all letters from their
// heights and the metrics, a baseline per letter from its line mates, curves fitted on request.
VuveZirProject project(const VuveZirArtworkScan& scan, std::string_view name,
                       const std::optional<VuveZirProject>& existing, bool replace, bool fitCurves);

}  // namespace VuveZirArtworkEngine
}  // namespace glyphmere
