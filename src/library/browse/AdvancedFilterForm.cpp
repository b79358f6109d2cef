/*
 * Supplies the values behind the advanced filter form: fixed and tag-derived option lists, number
 * text in a locale, and changes to the Library's filter. Numbers are written by ICU and read back
 * through LocaleNumber, for the locale the caller names. Changes work on a copy that is handed
 * back whole, so the Library sees one new filter and no half-made one.
 */
#include "library/browse/AdvancedFilterForm.hpp"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "library/browse/LibraryBrowse.hpp"
#include "platform/LocaleNumber.hpp"
#include "platform/UnicodeComposition.hpp"

namespace glyphmere::AdvancedFilterForm {
namespace {

Options sameLabels(std::initializer_list<const char*> values) {
    Options options;
    for (const char* value : values) options.emplace_back(value, value);
    return options;
}

icu::Locale localeOf(const std::string& locale) {
    return icu::Locale(LocaleNumber::icuName(locale.empty() ? currentLocale() : locale).c_str());
}

}  // namespace

const Options& formatOptions() {
    // Built on the first call and kept, so the returned reference stays valid. The labels double
    // as the stored values that AdvancedFilter::matches compares.
    static const Options options = sameLabels({"Any", "TTF", "OTF", "TTC", "OTC", "DFONT", "WOFF", "WOFF2"});
    return options;
}

const Options& slantOptions() {
    static const Options options = sameLabels({"Any", "Roman", "Italic"});
    return options;
}

const Options& activationOptions() {
    static const Options options = sameLabels({"Any", "Temporary", "Glyphmere only"});
    return options;
}

Options tagOptions(const std::map<std::string, std::set<std::string>>& tagsByFace) {
    // Canonical form → the first spelling met; UTF-8 byte order is code-point order.
    std::map<std::string, std::string> distinct;
    for (const auto& [face, tags] : tagsByFace) {
        // emplace keeps an existing entry, so for "é" stored both precomposed and as "e" with a
        // combining accent, the first one met in map and set order is offered.
        for (const std::string& tag : tags) distinct.emplace(canonicallyComposed(tag), tag);
    }
    // The label "Any" carries an empty value, which the filter takes as no condition on tags.
    Options options{{"Any", ""}};
    for (const auto& [canonical, spelling] : distinct) options.emplace_back(spelling, spelling);
    return options;
}

std::string currentLocale() {
    return LocaleNumber::currentLocale();
}

std::string numberText(double value, bool whole, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::LocalizedNumberFormatter formatter =
        icu::number::NumberFormatter::withLocale(localeOf(locale))
            .precision(whole ? icu::number::Precision::integer()
                             : icu::number::Precision::minMaxFraction(0, 3));
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    // ICU steps do nothing once the status holds a failure, so one check covers both formatting
    // and conversion. The fallback is plain text with six decimals.
    if (U_FAILURE(status)) return std::to_string(value);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<double> parseNumber(const std::string& text, bool whole, const std::string& locale) {
    const std::optional<double> value = LocaleNumber::parse(text, locale);
    if (!value) return std::nullopt;
    // 3.5 fails against its floor of 3, and 2147483648 lies above the largest 32-bit int. What
    // passes converts to int without loss.
    if (whole && (*value != std::floor(*value) || *value < std::numeric_limits<int>::min() ||
                  *value > std::numeric_limits<int>::max()))
        return std::nullopt;
    return value;
}

void edit(LibraryBrowse& library, const std::function<void(AdvancedFilter&)>& change) {
    // The change works on a copy: if it throws, setAdvanced is not reached and the Library keeps
    // its filter.
    AdvancedFilter filter = library.advanced();
    change(filter);
    library.setAdvanced(std::move(filter));
}

void reset(LibraryBrowse& library) {
    library.setAdvanced(AdvancedFilter{});
}

}  // namespace glyphmere::AdvancedFilterForm
