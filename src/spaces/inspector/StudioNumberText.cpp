#include "spaces/inspector/StudioNumberText.hpp"

#include <clocale>
#include <cstdlib>
#include <map>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "platform/LocaleNumber.hpp"

namespace glyphmere {
namespace {

// The formatter of a locale, made once per thread: making one costs far more than a format.
const icu::number::LocalizedNumberFormatter& formatterOf(const std::string& locale) {
    thread_local std::map<std::string, icu::number::LocalizedNumberFormatter> formatters;
    const std::string name =
        LocaleNumber::icuName(locale.empty() ? StudioNumberText::currentLocale() : locale);
    auto found = formatters.find(name);
    if (found == formatters.end())
        found = formatters
                    .emplace(name, icu::number::NumberFormatter::withLocale(icu::Locale(name.c_str()))
                                       .precision(icu::number::Precision::minMaxFraction(0, 2)))
                    .first;
    return found->second;
}

}  // namespace

std::string StudioNumberText::currentLocale() {
    return LocaleNumber::currentLocale();
}

std::string StudioNumberText::format(double value, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatterOf(locale).formatDouble(value, status).toString(status);
    std::string out;
    if (U_FAILURE(status)) return std::to_string(value);
    text.toUTF8String(out);
    return out;
}

std::optional<double> StudioNumberText::parse(const std::string& text, const std::string& locale) {
    return LocaleNumber::parse(text, locale);
}

}  // namespace glyphmere
