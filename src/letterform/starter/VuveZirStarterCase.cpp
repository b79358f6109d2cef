/*
 * Upper-cases the whole string under ICU's root locale, so the answer does not change with the
 * user's language settings.
 */
#include "letterform/starter/VuveZirStarterCase.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace glyphmere {

bool vuveZirStarterIsCapital(const std::string& character) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(character);
    icu::UnicodeString upper = text;
    upper.toUpper(icu::Locale::getRoot());
    return upper == text;
}

}  // namespace glyphmere
