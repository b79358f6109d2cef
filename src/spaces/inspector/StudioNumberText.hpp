#pragma once
#include <optional>
#include <string>

// Numbers of the inspector's number fields as the user reads and types them: in the user's
// locale, with 0 to 2 fraction digits. The only numbers of the program that follow the locale.
namespace glyphmere::StudioNumberText {

// The ICU name of the user's numeric locale, read afresh on each call (LC_NUMERIC as the
// process set it, else the environment); "en_US_POSIX" for the C and POSIX locales.
std::string currentLocale();

// The number with at least 0 and at most 2 fraction digits in the locale (current when empty).
std::string format(double value, const std::string& locale = {});
// The whole text (white space at the ends ignored) read as a decimal number of the locale;
// nullopt when it is no number.
std::optional<double> parse(const std::string& text, const std::string& locale = {});

}  // namespace glyphmere::StudioNumberText
