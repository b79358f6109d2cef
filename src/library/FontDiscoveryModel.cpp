/*
 * Turns the sheet's state into a rediscovery list, words its rows and empty states, and carries
 * out its two actions. The list is not stored: each results() call queries the Library again with
 * the present scope, system font and seed values, so a changed switch shows at the next call.
 * emptyText() runs the same query with one switch flipped to find the cause. Both actions dismiss
 * the sheet first and leave the Library's change to a later turn of the main context.
 */
#include "library/FontDiscoveryModel.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "library/Library.hpp"
#include "platform/MainContext.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

FontDiscoveryModel::FontDiscoveryModel(std::vector<Family> eligibleFamilies, std::string preview)
    : eligibleFamilies_(std::move(eligibleFamilies)), preview_(std::move(preview)) {}

std::vector<FontDiscoveryResult> FontDiscoveryModel::results(Library& library) const {
    // With the scope on, an empty family list is still passed as a list and matches nothing; only
    // nullopt means the whole catalogue. The second nullopt asks the Library to count the canvases
    // itself, which can open the Spaces document, so the Library is not const here.
    return library.discoveryCandidates(currentScope ? std::optional(eligibleFamilies_) : std::nullopt,
                                       std::nullopt, {}, includeSystemFonts, seed, limit);
}

std::string FontDiscoveryModel::countText(std::size_t count) {
    return NumberFormat::integer(static_cast<long long>(count)) + " local families";
}

std::string FontDiscoveryModel::emptyText(Library& library) const {
    if (!includeSystemFonts && results(library).empty()) {
        // The copy keeps scope and seed, so a difference in the outcome can only come from system
        // fonts, and this model's own switch stays as the user left it.
        FontDiscoveryModel withSystemFonts = *this;
        withSystemFonts.includeSystemFonts = true;
        if (!withSystemFonts.results(library).empty()) return systemFontsText;
    }
    // With system fonts already on, no query runs and the scope switch alone decides the text.
    return currentScope ? "No fonts match the current library filters. Turn off the scope filter to "
                          "rediscover the full local library."
                        : "No eligible local fonts found.";
}

std::string FontDiscoveryModel::usage(const FontDiscoveryResult& result, const char* locale,
                                      const char* timeZone) {
    if (!result.lastAppliedAt) return "Never explicitly applied";
    const std::int64_t count = result.applicationCount;
    return "Last applied " + mediumDateText(*result.lastAppliedAt, locale, timeZone) + " (" +
           NumberFormat::integer(static_cast<long long>(count)) + (count == 1 ? " time)" : " times)");
}

std::string FontDiscoveryModel::canvasLine(const FontDiscoveryResult& result) {
    const std::int64_t count = result.currentCanvasCount;
    if (count == 0) return "Not used in a current canvas";
    return "Used in " + NumberFormat::integer(static_cast<long long>(count)) + " current canvas" +
           (count == 1 ? "" : "es");
}

int FontDiscoveryModel::sheetHeight(std::optional<int> monitorHeight) {
    // A height of 800 gives 700; 1080 would give 980 and is held at 760.
    return monitorHeight ? std::min(*monitorHeight - 100, 760) : 760;
}

// The family is copied into both callbacks because the row it came from may be gone by then. The
// library is held by reference, so it must outlive the delay and the idle turn.
void FontDiscoveryModel::open(Library& library, const Family& family, const std::function<void()>& dismiss) {
    if (dismiss) dismiss();
    // The sheet goes on the view's next idle turn; on a busy machine that can come after the
    // delay, so the inspector waits for it.
    MainContext::postDelayed(std::chrono::milliseconds(150), [&library, family] {
        MainContext::postAfterIdle([&library, family] { library.setDetail(family); });
    });
}

void FontDiscoveryModel::newTypeboard(Library& library, const Face& face,
                                      const std::function<void()>& dismiss) {
    if (dismiss) dismiss();
    // Only the face's name is captured, so the face itself need not survive until the posted call
    // runs.
    MainContext::post(
        [&library, name = face.name] { library.pairSelection({name}, typeboardSource, std::nullopt); });
}

std::string mediumDateText(Date date, const char* locale, const char* timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale ? icu::Locale(locale) : icu::Locale::getDefault();
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(where, status));
    icu::UnicodeString pattern = U_SUCCESS(status)
                                     ? generator->getBestPattern(icu::UnicodeString("yMMMd"), status)
                                     : icu::UnicodeString("MMM d, y");
    if (U_FAILURE(status)) {
        // ICU functions return at once when handed a status that already holds a failure, so
        // without this reset the formatter below would fail too and the fallback pattern would be
        // lost.
        status = U_ZERO_ERROR;
        pattern = icu::UnicodeString("MMM d, y");
    }
    icu::SimpleDateFormat format(pattern, where, status);
    if (U_FAILURE(status)) return "";
    // The formatter takes ownership of the zone, so it is not deleted here. An id ICU doesn't know
    // gives a zone that behaves as GMT, not an error.
    if (timeZone) format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    icu::UnicodeString text;
    // UDate counts milliseconds, so a Unix time of 1.5 seconds becomes 1500.
    format.format(static_cast<UDate>(date.unixTime() * 1000.0), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace glyphmere
