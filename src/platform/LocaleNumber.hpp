#pragma once
#include <optional>
#include <string>

// Numbers shown to the user in their own number format (the LC_NUMERIC locale), unlike the
// fixed en_US_POSIX texts of NumberFormat.
namespace glyphmere::LocaleNumber {

// The ICU name of the user's number locale: "de_DE" for "de_DE.UTF-8"; C and POSIX, and a
// process whose locale was never set with no locale in its environment, give en_US_POSIX.
std::string currentLocale();
// The ICU name of a POSIX locale name: "de_DE.UTF-8@euro" gives "de_DE"; C, POSIX and the
// empty name give en_US_POSIX.
std::string icuName(std::string posixName);
// Exactly fractionDigits decimals with the locale's separators (the current one when
// locale is empty): fixed(0.026, 3) == "0.026", or "0,026" in de_DE.
std::string fixed(double value, int fractionDigits, const std::string& locale = {});
// At most maxFractionDigits decimals, trailing zeros left out, with the locale's separators:
// decimal(12.5, 2) == "12.5", or "12,5" in de_DE.
std::string decimal(double value, int maxFractionDigits, const std::string& locale = {});
// A number typed in the locale's format (the current one when locale is empty), surrounding
// white space allowed: "12,5" gives 12.5 in de_DE. A lone point the locale cannot read as a
// grouping mark is a decimal point: "60.5" gives 60.5 in de_DE too, while "1.000" gives 1000.
// Nullopt unless the whole text is one finite number.
std::optional<double> parse(const std::string& text, const std::string& locale = {});

}  // namespace glyphmere::LocaleNumber
