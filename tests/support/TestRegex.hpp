#pragma once
// Whole-text pattern matches in the tests, through ICU's regular expressions (the program's
// own; libstdc++'s std::regex draws GCC 12's false -Wmaybe-uninitialized reports at -O2).
#include <string>

#include <gtest/gtest.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace glyphmere::test {

inline bool matchesWhole(const std::string& text, const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), 0, status);
    if (U_FAILURE(status)) {
        ADD_FAILURE() << "the pattern does not compile: " << pattern;
        return false;
    }
    const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
    matcher.reset(subject);
    const bool matched = matcher.matches(status);
    return U_SUCCESS(status) && matched;
}

}  // namespace glyphmere::test
