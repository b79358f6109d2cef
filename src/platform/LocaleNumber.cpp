#include "platform/LocaleNumber.hpp"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include "platform/NumberFormat.hpp"
#include "platform/UnicodeTrim.hpp"

namespace glyphmere::LocaleNumber {
namespace {

// The parser of an ICU locale, made once per thread (none when ICU cannot make it): making
// one costs far more than a parse.
const icu::NumberFormat* parserOf(const std::string& name) {
    thread_local std::map<std::string, std::unique_ptr<icu::NumberFormat>> parsers;
    auto found = parsers.find(name);
    if (found == parsers.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> made(
            icu::NumberFormat::createInstance(icu::Locale(name.c_str()), status));
        if (U_FAILURE(status)) made.reset();
        found = parsers.emplace(name, std::move(made)).first;
    }
    return found->second.get();
}

// The formatter of an ICU locale for a fraction range, made once per thread: making one costs
// far more than a format.
const icu::number::LocalizedNumberFormatter& formatterOf(const std::string& name, int minFraction,
                                                         int maxFraction) {
    thread_local std::map<std::tuple<std::string, int, int>, icu::number::LocalizedNumberFormatter>
        formatters;
    const std::tuple<std::string, int, int> key{name, minFraction, maxFraction};
    auto found = formatters.find(key);
    if (found == formatters.end())
        found = formatters
                    .emplace(key,
                             icu::number::NumberFormatter::withLocale(icu::Locale(name.c_str()))
                                 .precision(icu::number::Precision::minMaxFraction(minFraction, maxFraction)))
                    .first;
    return found->second;
}

// The value with minFraction to maxFraction decimals in the locale; the locale-free text of
// `fallback` when ICU fails.
std::string formatted(double value, int minFraction, int maxFraction, const std::string& locale,
                      std::string (*fallback)(double, int)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        formatterOf(icuName(locale.empty() ? currentLocale() : locale), minFraction, maxFraction)
            .formatDouble(value, status)
            .toString(status);
    if (U_FAILURE(status)) return fallback(value, maxFraction);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string icuName(std::string name) {
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string::npos) name.resize(cut);
    if (name.empty() || name == "C" || name == "POSIX") return "en_US_POSIX";
    return name;
}

std::string currentLocale() {
    const char* set = std::setlocale(LC_NUMERIC, nullptr);
    std::string name = set ? set : "";
    if (name.empty() || name == "C" || name == "POSIX") {
        // A process that never called setlocale still follows the user's environment.
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value) {
                name = value;
                break;
            }
        }
    }
    return icuName(name);
}

std::string fixed(double value, int fractionDigits, const std::string& locale) {
    return formatted(value, fractionDigits, fractionDigits, locale, NumberFormat::fixed);
}

std::string decimal(double value, int maxFractionDigits, const std::string& locale) {
    return formatted(value, 0, maxFractionDigits, locale, NumberFormat::decimal);
}

namespace {

std::optional<double> parsedBy(const icu::NumberFormat& format, const icu::UnicodeString& input) {
    icu::Formattable result;
    icu::ParsePosition position(0);
    format.parse(input, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status) || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parse(const std::string& text, const std::string& locale) {
    const icu::NumberFormat* format = parserOf(icuName(locale.empty() ? currentLocale() : locale));
    if (!format) return std::nullopt;
    const icu::UnicodeString input = trimmedUnicode(icu::UnicodeString::fromUTF8(text));
    if (input.isEmpty()) return std::nullopt;
    if (auto value = parsedBy(*format, input)) return value;
    // A point the locale does not read ("60.5" where the decimal mark is a comma and the point
    // groups thousands) is taken for the decimal mark when it stands alone: the locale's parse
    // has already refused it as a grouping mark.
    const auto* decimalFormat = dynamic_cast<const icu::DecimalFormat*>(format);
    if (!decimalFormat) return std::nullopt;
    const icu::UnicodeString mark = decimalFormat->getDecimalFormatSymbols()->getConstSymbol(
        icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    const int32_t point = input.indexOf(u'.');
    if (mark == u"." || point < 0 || input.indexOf(u'.', point + 1) >= 0 || input.indexOf(mark) >= 0)
        return std::nullopt;
    icu::UnicodeString withMark(input);
    withMark.replace(point, 1, mark);
    return parsedBy(*format, withMark);
}

}  // namespace glyphmere::LocaleNumber
