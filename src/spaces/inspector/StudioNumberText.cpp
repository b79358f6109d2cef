#include "spaces/inspector/StudioNumberText.hpp"

#include <clocale>
#include <cstdlib>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "platform/LocaleNumber.hpp"

namespace glyphmere {
namespace {

icu::Locale localeOf(const std::string& locale) {
    return icu::Locale(
        LocaleNumber::icuName(locale.empty() ? StudioNumberText::currentLocale() : locale).c_str());
}

}  // namespace

std::string StudioNumberText::currentLocale() {
    return LocaleNumber::currentLocale();
}

std::string StudioNumberText::format(double value, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::LocalizedNumberFormatter formatter =
        icu::number::NumberFormatter::withLocale(localeOf(locale))
            .precision(icu::number::Precision::minMaxFraction(0, 2));
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    std::string out;
    if (U_FAILURE(status)) return std::to_string(value);
    text.toUTF8String(out);
    return out;
}

std::optional<double> StudioNumberText::parse(const std::string& text, const std::string& locale) {
    return LocaleNumber::parse(text, locale);
}

}  // namespace glyphmere
