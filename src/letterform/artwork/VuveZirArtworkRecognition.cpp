// Character suggestions from Tesseract, through its C interface: the library is opened when the
// first artwork is read. Its headers stay in this file.
#include <tesseract/capi.h>

#include <algorithm>
#include <memory>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Error.hpp"
#include "platform/SharedLibrary.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

#define TESSERACT(name) GLYPHMERE_LIBRARY_FUNCTION(tesseract, name)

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

bool cancelRequested(void* stop, int) {
    return static_cast<const std::stop_token*>(stop)->stop_requested();
}

// Tesseract's OpenMP loops ask for a fixed team of threads, which spin against each other on a
// loaded machine; with dynamic teams the runtime sizes them by the free processors. Looked up
// in Tesseract's own dependencies, so nothing else links the OpenMP runtime.
void allowDynamicThreadTeams() {
    using SetDynamic = void (*)(int);
    if (auto* setDynamic = reinterpret_cast<SetDynamic>(SharedLibraries::tesseract().find("omp_set_dynamic")))
        setDynamic(1);
}

double intersectionArea(const GraphicsRect& a, const GraphicsRect& b) {
    const double width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    if (width <= 0 || height <= 0) return 0;
    return width * height;
}

}  // namespace

std::vector<RecognisedWord> recognise(const VuveZirInkMask& mask, std::stop_token stop) {
    if (stop.stop_requested()) throw Cancelled();
    const GreyImage picture = mask.image();
    if (picture.width <= 0 || picture.height <= 0) return {};

    const std::unique_ptr<TessBaseAPI, ApiDeleter> api(TESSERACT(TessBaseAPICreate)());
    // No dictionary correction: the dictionaries are not even loaded.
    char systemDictionary[] = "load_system_dawg", frequentWords[] = "load_freq_dawg", off[] = "0";
    char* names[] = {systemDictionary, frequentWords};
    char* values[] = {off, off};
    if (TESSERACT(TessBaseAPIInit4)(api.get(), nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, names, values,
                                    2, false) != 0)
        throw VuveZirArtworkError("The text recognition data could not be loaded.");
    TESSERACT(TessBaseAPISetPageSegMode)(api.get(), tesseract::PSM_SPARSE_TEXT);
    TESSERACT(TessBaseAPISetImage)(api.get(), picture.bytes.data(), picture.width, picture.height, 1,
                                   picture.stride);
    TESSERACT(TessBaseAPISetSourceResolution)(api.get(), 300);

    allowDynamicThreadTeams();
    const std::unique_ptr<ETEXT_DESC, MonitorDeleter> monitor(TESSERACT(TessMonitorCreate)());
    TESSERACT(TessMonitorSetCancelFunc)(monitor.get(), cancelRequested);
    TESSERACT(TessMonitorSetCancelThis)(monitor.get(), &stop);
    const int status = TESSERACT(TessBaseAPIRecognize)(api.get(), monitor.get());
    if (stop.stop_requested()) throw Cancelled();
    if (status != 0) throw VuveZirArtworkError("The text recognition failed.");

    std::vector<RecognisedWord> words;
    const std::unique_ptr<TessResultIterator, IteratorDeleter> it(TESSERACT(TessBaseAPIGetIterator)(api.get()));
    if (!it) return words;
    TessPageIterator* page = TESSERACT(TessResultIteratorGetPageIterator)(it.get());
    TESSERACT(TessPageIteratorBegin)(page);
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        // A word without a box is an empty element.
        if (!TESSERACT(TessPageIteratorBoundingBox)(page, tesseract::RIL_WORD, &left, &top, &right, &bottom))
            continue;
        RecognisedWord word;
        word.confidence =
            std::clamp(TESSERACT(TessResultIteratorConfidence)(it.get(), tesseract::RIL_WORD) / 100.0f, 0.0f, 1.0f);
        do {
            const TesseractText text(TESSERACT(TessResultIteratorGetUTF8Text)(it.get(), tesseract::RIL_SYMBOL));
            RecognisedCharacter character;
            if (text) character.text = text.get();
            if (TESSERACT(TessPageIteratorBoundingBox)(page, tesseract::RIL_SYMBOL, &left, &top, &right, &bottom))
                character.box =
                    GraphicsRect{double(left), double(top), double(right - left), double(bottom - top)};
            word.characters.push_back(std::move(character));
            if (TESSERACT(TessPageIteratorIsAtFinalElement)(page, tesseract::RIL_WORD, tesseract::RIL_SYMBOL)) break;
        } while (TESSERACT(TessResultIteratorNext)(it.get(), tesseract::RIL_SYMBOL));
        words.push_back(std::move(word));
    } while (TESSERACT(TessResultIteratorNext)(it.get(), tesseract::RIL_WORD));
    return words;
}

void assignCharacters(std::vector<VuveZirArtworkRegion>& regions, const std::vector<RecognisedWord>& words) {
    for (const RecognisedWord& word : words) {
        for (const RecognisedCharacter& character : word.characters) {
            if (VuveZirText::trimmed(character.text).empty()) continue;
            if (!character.box || regions.empty()) continue;
            std::size_t best = 0;
            double bestCoverage = -1;
            for (std::size_t i = 0; i < regions.size(); ++i) {
                const GraphicsRect& rect = regions[i].rect;
                const double coverage =
                    intersectionArea(rect, *character.box) / std::max(rect.width * rect.height, 1.0);
                if (coverage > bestCoverage) {
                    best = i;
                    bestCoverage = coverage;
                }
            }
            VuveZirArtworkRegion& region = regions[best];
            if (bestCoverage > 0.55 && word.confidence > region.confidence) {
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

}  // namespace glyphmere::VuveZirArtworkEngine
