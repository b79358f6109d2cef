/*
 * Checks two behaviours through replaceable functions: that a catalogue scan stops when told to,
 * and that a preview asks for a repaint exactly when an input changed. The updates form a sequence
 * on one preview, each judged against the state the previous one left, so their order matters. The
 * first broken rule throws and ends the run before the pass line is printed.
 */
#include "library/inspector/GlyphBrowserChecks.hpp"

#include <iostream>

#include "library/inspector/GlyphNativeView.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::GlyphBrowserChecks {

namespace {

void require(bool condition, const char* sentence) {
    if (!condition) throw Error(domain, sentence, 1);
}

}  // namespace

void run(const Parts& parts, std::ostream& out) {
    const auto font = TextEngine::font("Helvetica", 100);

    int calls = 0;
    // The test answers true on its third call. A count of exactly 3 shows both that the scan polls
    // that often and that it does not poll again after being cancelled.
    const auto result = parts.entries(*font, [&calls] { return ++calls >= 3; });
    require(result.empty() && calls == 3,
            "Glyph scanning must poll cancellation during enumeration and discard partial results");

    // Sets the baseline; its answer depends on the fresh preview and is ignored.
    parts.update(font, 36, false, false);
    for (int i = 0; i < 100; ++i) {
        // Requests the font again with equal properties, so the preview has to compare by value to
        // pass.
        auto copy = TextEngine::font(font->postScriptName(), 100, font->axes(), font->features());
        require(!parts.update(copy, 36, false, false), "Equivalent glyph updates must not trigger repaint");
    }
    require(parts.update(font, 37, false, false), "Changing the glyph must repaint");
    require(parts.update(font, 37, true, false), "Toggling metrics must repaint");
    require(parts.update(font, 37, true, true), "Toggling outlines must repaint");
    auto larger = TextEngine::font(font->postScriptName(), 120, font->axes(), font->features());
    require(parts.update(larger, 37, true, true) && parts.fontSize() == 120,
            "Changing the font must repaint");

    out << passLine << '\n';
    out.flush();
}

void run() {
    // Declared before the parts because their functions hold references to it.
    GlyphNativeView view;
    Parts parts;
    parts.entries = [](const Font& font, const GlyphCatalog::CancellationTest& test) {
        return GlyphCatalog::entries(font, test);
    };
    parts.update = [&view](std::shared_ptr<const Font> font, std::uint16_t glyph, bool metrics,
                           bool outlines) { return view.update(std::move(font), glyph, metrics, outlines); };
    parts.fontSize = [&view] { return view.font ? view.font->size() : 0.0; };
    run(parts, std::cout);
}

}  // namespace glyphmere::GlyphBrowserChecks
