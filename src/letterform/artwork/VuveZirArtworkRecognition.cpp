// Character suggestions from Tesseract. Its headers stay in this file.
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Error.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

struct TextDeleter {
    void operator()(char* text) const { delete[] text; }
};
using TesseractText = std::unique_ptr<char, TextDeleter>;

bool cancelRequested(void* stop, int) {
    return static_cast<const std::stop_token*>(stop)->stop_requested();
}

// Tesseract's OpenMP loops ask for a fixed team of threads, which spin against each other on a
// loaded machine; with dynamic teams the runtime sizes them by the free processors. Looked up
// at run time, so nothing links the OpenMP runtime besides Tesseract itself.
void allowDynamicThreadTeams() {
    using SetDynamic = void (*)(int);
    if (auto* setDynamic = reinterpret_cast<SetDynamic>(dlsym(RTLD_DEFAULT, "omp_set_dynamic")))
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

    tesseract::TessBaseAPI api;
    // No dictionary correction: the dictionaries are not even loaded.
    const std::vector<std::string> names{"load_system_dawg", "load_freq_dawg"};
    const std::vector<std::string> values{"0", "0"};
    if (api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0)
        throw VuveZirArtworkError("The text recognition data could not be loaded.");
    api.SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
    api.SetImage(picture.bytes.data(), picture.width, picture.height, 1, picture.stride);
    api.SetSourceResolution(300);

    allowDynamicThreadTeams();
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = cancelRequested;
    monitor.cancel_this = &stop;
    const int status = api.Recognize(&monitor);
    if (stop.stop_requested()) throw Cancelled();
    if (status != 0) throw VuveZirArtworkError("The text recognition failed.");

    std::vector<RecognisedWord> words;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return words;
    it->Begin();
    do {
        if (it->Empty(tesseract::RIL_WORD)) continue;
        RecognisedWord word;
        word.confidence = std::clamp(it->Confidence(tesseract::RIL_WORD) / 100.0f, 0.0f, 1.0f);
        do {
            const TesseractText text(it->GetUTF8Text(tesseract::RIL_SYMBOL));
            RecognisedCharacter character;
            if (text) character.text = text.get();
            int left = 0, top = 0, right = 0, bottom = 0;
            if (it->BoundingBox(tesseract::RIL_SYMBOL, &left, &top, &right, &bottom))
                character.box =
                    GraphicsRect{double(left), double(top), double(right - left), double(bottom - top)};
            word.characters.push_back(std::move(character));
            if (it->IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL)) break;
        } while (it->Next(tesseract::RIL_SYMBOL));
        words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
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
