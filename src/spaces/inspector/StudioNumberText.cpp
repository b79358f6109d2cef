#include "spaces/inspector/StudioNumberText.hpp"

#include <clocale>
#include <cstdlib>
#include <memory>

#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/LocaleNumber.hpp"

namespace glyphmere {
namespace {

icu::Locale localeOf(const std::string& locale) {
    return icu::Locale(
        LocaleNumber::icuName(locale.empty() ? StudioNumberText::currentLocale() : locale).c_str());
}

icu::UnicodeString trimmed(const icu::UnicodeString& text) {
    int32_t start = 0, end = text.length();
    while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start && u_isUWhiteSpace(text.char32At(text.moveIndex32(end, -1))))
        end = text.moveIndex32(end, -1);
    return text.tempSubStringBetween(start, end);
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
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(localeOf(locale), status));
    if (U_FAILURE(status) || !format) return std::nullopt;
    const icu::UnicodeString input = trimmed(icu::UnicodeString::fromUTF8(text));
    if (input.isEmpty()) return std::nullopt;
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(input, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status)) return std::nullopt;
    return value;
}

}  // namespace glyphmere
