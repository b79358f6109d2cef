/*
 * Passes the inspector's numbers to LocaleNumber, fixing two as the most fraction digits when
 * formatting; parsing hands over no such limit.
 */
#include "spaces/inspector/StudioNumberText.hpp"

#include "platform/LocaleNumber.hpp"

namespace glyphmere {

std::string StudioNumberText::currentLocale() {
    return LocaleNumber::currentLocale();
}

std::string StudioNumberText::format(double value, const std::string& locale) {
    return LocaleNumber::decimal(value, 2, locale);
}

std::optional<double> StudioNumberText::parse(const std::string& text, const std::string& locale) {
    return LocaleNumber::parse(text, locale);
}

}  // namespace glyphmere
