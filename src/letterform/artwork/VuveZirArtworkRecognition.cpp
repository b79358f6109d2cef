// Character suggestions from Tesseract, through its C interface: the library is opened when the
// first artwork is read. Its headers stay in this file.
#include <tesseract/capi.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Error.hpp"
#include "platform/SharedLibrary.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

// Every Tesseract function in this file is called through this macro, the deleters' included; a
// direct call would need the library at link time.
#define TESSERACT(name) GLYPHMERE_LIBRARY_FUNCTION(tesseract, name)

// The iterator's text is allocated by Tesseract and has to go back to it, not to free or delete.
struct TextDeleter {
    void operator()(char* text) const { TESSERACT(TessDeleteText)(text); }
};
using TesseractText = std::unique_ptr<char, TextDeleter>;
struct ApiDeleter {
    void operator()(TessBaseAPI* api) const { TESSERACT(TessBaseAPIDelete)(api); }
};
struct IteratorDeleter {
    void operator()(TessResultIterator* iterator) const { TESSERACT(TessResultIteratorDelete)(iterator); }
};
struct MonitorDeleter {
    void operator()(ETEXT_DESC* monitor) const { TESSERACT(TessMonitorDelete)(monitor); }
};

// Tesseract polls this during recognition, and true ends the run. stop must point to a token that
// outlives the call; the word count in the second argument is not needed.
bool cancelRequested(void* stop, int) {
    return static_cast<const std::stop_token*>(stop)->stop_requested();
}

// Tesseract's OpenMP loops start teams of threads that spin against each other and the rest
// of a loaded machine: a sheet took 0.3 to 2 s that way and takes 50 ms on the calling thread
// alone. No active parallel level makes every team that one thread (Tesseract is the
// process's only OpenMP user). Looked up in Tesseract's own dependencies, so nothing else
// links the OpenMP runtime.
void recogniseOnThisThreadAlone() {
    using SetLevels = void (*)(int);
    // A Tesseract without an OpenMP runtime lacks this symbol; then there is nothing to limit.
    if (auto* setLevels =
            reinterpret_cast<SetLevels>(SharedLibraries::tesseract().find("omp_set_max_active_levels")))
        setLevels(0);
}

double areaOf(const GraphicsRect& box) {
    return box.width * box.height;
}

double intersectionArea(const GraphicsRect& a, const GraphicsRect& b) {
    const double width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // Needed before multiplying: boxes 10 apart on both axes would give -10 × -10 = 100, a false
    // overlap. Touching edges count as none.
    if (width <= 0 || height <= 0) return 0;
    return width * height;
}

}  // namespace

struct Recogniser::Engine {
    std::unique_ptr<TessBaseAPI, ApiDeleter> api;
};

// Defaulted here, where Engine is complete, because destroying an Engine held by unique_ptr needs
// the full type.
Recogniser::Recogniser() = default;
Recogniser::~Recogniser() = default;

// Loads the engine at most once. A failed start leaves engine_ empty, which recognise reports and
// a later call tries again; engine_ is set only when the engine is fully configured. It locks
// mutex_ itself, so recognise takes the lock after it returns.
void Recogniser::load() {
    const std::lock_guard lock(mutex_);
    if (engine_) return;
    std::unique_ptr<TessBaseAPI, ApiDeleter> api(TESSERACT(TessBaseAPICreate)());
    // No dictionary correction: the dictionaries are not even loaded.
    char systemDictionary[] = "load_system_dawg", frequentWords[] = "load_freq_dawg", off[] = "0";
    // Paired by index with values, and the count 2 in the call must match. The strings are
    // writable arrays because the C interface takes char**.
    char* names[] = {systemDictionary, frequentWords};
    char* values[] = {off, off};
    recogniseOnThisThreadAlone();
    // The dictionary switches go in with the start itself: Tesseract reads them while loading its
    // data, so setting them afterwards would come too late.
    if (TESSERACT(TessBaseAPIInit4)(api.get(), nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, names,
                                    values, 2, false) != 0)
        return;
    // Sparse mode looks for text anywhere without assuming lines or columns. The words come in no
    // promised order, which suits assignCharacters, since it matches by position.
    TESSERACT(TessBaseAPISetPageSegMode)(api.get(), tesseract::PSM_SPARSE_TEXT);
    engine_ = std::make_unique<Engine>(Engine{std::move(api)});
}

// Uses a temporary Recogniser, so the engine is loaded for this call and dropped at its end. Keep
// a Recogniser to recognise repeatedly without that cost.
std::vector<RecognisedWord> recognise(const VuveZirInkMask& mask, std::stop_token stop) {
    return Recogniser().recognise(mask, std::move(stop));
}

std::vector<RecognisedWord> Recogniser::recognise(const VuveZirInkMask& mask, std::stop_token stop) {
    // Tested before load, so a request already stopped does not pay for starting the engine.
    if (stop.stop_requested()) throw Cancelled();
    const GreyImage picture = mask.image();
    if (picture.width <= 0 || picture.height <= 0) return {};

    load();
    // Held to the end: the engine has room for one picture and one result, so calls on the same
    // Recogniser must take turns.
    const std::lock_guard lock(mutex_);
    if (!engine_) throw VuveZirArtworkError("The text recognition data could not be loaded.");
    TessBaseAPI* const api = engine_->api.get();
    TESSERACT(TessBaseAPISetImage)
    (api, picture.bytes.data(), picture.width, picture.height, 1, picture.stride);
    // The raw pixels carry no resolution. It belongs to the picture just set, so the call has to
    // stay between setting the image and recognising.
    TESSERACT(TessBaseAPISetSourceResolution)(api, 300);
    // The picture is the caller's: the engine lets go of it however this ends.
    struct Release {
        TessBaseAPI* api;
        // Runs while picture is alive and the lock is held, as both are declared earlier. The
        // iterator and monitor are declared later and so go first; an iterator must not be used
        // once the results are cleared.
        ~Release() { TESSERACT(TessBaseAPIClear)(api); }
    } release{api};

    // Repeated for each recognition, because load returns early once the engine exists and may
    // have run on another thread.
    recogniseOnThisThreadAlone();
    const std::unique_ptr<ETEXT_DESC, MonitorDeleter> monitor(TESSERACT(TessMonitorCreate)());
    TESSERACT(TessMonitorSetCancelFunc)(monitor.get(), cancelRequested);
    // stop is this function's own copy, so its address stays valid for the whole run.
    TESSERACT(TessMonitorSetCancelThis)(monitor.get(), &stop);
    const int status = TESSERACT(TessBaseAPIRecognize)(api, monitor.get());
    // Comes before the status check, so a stopped run is reported as Cancelled whatever status it
    // returned, and its partial results are not read.
    if (stop.stop_requested()) throw Cancelled();
    if (status != 0) throw VuveZirArtworkError("The text recognition failed.");

    std::vector<RecognisedWord> words;
    const std::unique_ptr<TessResultIterator, IteratorDeleter> it(TESSERACT(TessBaseAPIGetIterator)(api));
    if (!it) return words;
    // A view of the same iterator, not a second one: advancing it also moves page, and page must
    // not be deleted separately.
    TessPageIterator* page = TESSERACT(TessResultIteratorGetPageIterator)(it.get());
    TESSERACT(TessPageIteratorBegin)(page);
    do {
        // On continue, the do loop still evaluates its condition, so skipping an element moves on
        // to the next word.
        int left = 0, top = 0, right = 0, bottom = 0;
        // A word without a box is an empty element.
        if (!TESSERACT(TessPageIteratorBoundingBox)(page, tesseract::RIL_WORD, &left, &top, &right, &bottom))
            continue;
        RecognisedWord word;
        // Tesseract gives a percentage: 87 becomes 0.87. It rates the word, and all its characters
        // share it.
        word.confidence = std::clamp(
            TESSERACT(TessResultIteratorConfidence)(it.get(), tesseract::RIL_WORD) / 100.0f, 0.0f, 1.0f);
        do {
            const TesseractText text(
                TESSERACT(TessResultIteratorGetUTF8Text)(it.get(), tesseract::RIL_SYMBOL));
            RecognisedCharacter character;
            if (text) character.text = text.get();
            if (TESSERACT(TessPageIteratorBoundingBox)(page, tesseract::RIL_SYMBOL, &left, &top, &right,
                                                       &bottom))
                character.box =
                    GraphicsRect{double(left), double(top), double(right - left), double(bottom - top)};
            word.characters.push_back(std::move(character));
            // Stops at the word's last symbol; stepping on by symbol would enter the next word and
            // merge the two.
            if (TESSERACT(TessPageIteratorIsAtFinalElement)(page, tesseract::RIL_WORD, tesseract::RIL_SYMBOL))
                break;
        } while (TESSERACT(TessResultIteratorNext)(it.get(), tesseract::RIL_SYMBOL));
        words.push_back(std::move(word));
    } while (TESSERACT(TessResultIteratorNext)(it.get(), tesseract::RIL_WORD));
    return words;
}

// Gives each recognised character to at most one region. Several may compete for a region: the
// highest word confidence wins and a tie keeps the earlier one. Regions are neither added nor
// removed.
void assignCharacters(std::vector<VuveZirArtworkRegion>& regions, const std::vector<RecognisedWord>& words) {
    for (const RecognisedWord& word : words) {
        for (const RecognisedCharacter& character : word.characters) {
            if (VuveZirText::trimmed(character.text).empty()) continue;
            if (!character.box || regions.empty()) continue;
            // The region the box overlaps most, not a speck's region that it holds whole.
            std::size_t best = 0;
            // Starting below zero makes the first region a candidate even without overlap; its
            // coverage of 0 then fails the test below.
            double bestOverlap = -1;
            for (std::size_t i = 0; i < regions.size(); ++i) {
                const double overlap = intersectionArea(regions[i].rect, *character.box);
                if (overlap > bestOverlap) {
                    best = i;
                    bestOverlap = overlap;
                }
            }
            VuveZirArtworkRegion& region = regions[best];
            // The share of the region that is covered, not of the character's box: a 20 × 30
            // region overlapped by 360 gives 0.6 and passes, 300 gives 0.5 and fails. The floor of
            // 1 avoids dividing by zero.
            const double coverage = bestOverlap / std::max(areaOf(region.rect), 1.0);
            if (coverage > 0.55 && word.confidence > region.confidence) {
                region.character = character.text;
                region.confidence = word.confidence;
            }
        }
    }
}

void suggestCharacters(std::vector<VuveZirArtworkRegion>& regions, const VuveZirInkMask& mask,
                       std::stop_token stop) {
    assignCharacters(regions, recognise(mask, std::move(stop)));
}

namespace {

// ASCII punctuation and symbols are no letters; every other character may be.
bool isLetter(std::string_view text) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters. The cast matters because isalnum
    // is undefined for negative values.
    return !text.empty() && std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
    });
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: 4, 10,
// 20, 40 yields 20.
double medianArea(std::vector<double> areas) {
    if (areas.empty()) return 0;
    std::nth_element(areas.begin(), areas.begin() + areas.size() / 2, areas.end());
    return areas[areas.size() / 2];
}

}  // namespace

// Picks the marks too small to be letters, measured against the recognised letters. With a median
// letter area of 500 the limit is 20: a 4 × 4 mark may be a speck, a 4 × 5 mark is not.
std::vector<GraphicsRect> specks(const std::vector<GraphicsRect>& marks,
                                 const std::vector<RecognisedWord>& words) {
    std::vector<GraphicsRect> letters;
    for (const RecognisedWord& word : words)
        for (const RecognisedCharacter& character : word.characters)
            if (character.box && isLetter(VuveZirText::trimmed(character.text)))
                letters.push_back(*character.box);
    std::vector<double> areas;
    for (const GraphicsRect& letter : letters) areas.push_back(areaOf(letter));
    const double median = medianArea(areas);
    std::vector<GraphicsRect> found;
    // Without a recognised letter there is no scale to judge by, so no mark is called a speck.
    if (letters.empty()) return found;
    for (const GraphicsRect& mark : marks) {
        if (areaOf(mark) >= median / 25) continue;
        // A small mark centred inside a letter's box, such as the dot of an i, is part of that
        // letter and stays.
        const bool inLetter = std::any_of(letters.begin(), letters.end(), [&](const GraphicsRect& letter) {
            return mark.midX() >= letter.minX() && mark.midX() <= letter.maxX() &&
                   mark.midY() >= letter.minY() && mark.midY() <= letter.maxY();
        });
        if (!inLetter) found.push_back(mark);
    }
    return found;
}

// Run after assignCharacters, since the regions holding a character set the scale. Those are kept
// whatever their size; an empty one goes when its area is below a 25th of their median. With no
// character assigned, nothing is removed.
void removeSpeckRegions(std::vector<VuveZirArtworkRegion>& regions) {
    std::vector<double> areas;
    for (const VuveZirArtworkRegion& region : regions)
        if (!region.character.empty()) areas.push_back(areaOf(region.rect));
    if (areas.empty()) return;
    const double median = medianArea(std::move(areas));
    std::erase_if(regions, [&](const VuveZirArtworkRegion& region) {
        return region.character.empty() && areaOf(region.rect) < median / 25;
    });
}

}  // namespace glyphmere::VuveZirArtworkEngine
