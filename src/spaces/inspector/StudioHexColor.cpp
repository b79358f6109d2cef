/*
 * Turns typed colour text into six digits and runs the draft of a hex colour field over a binding.
 * The binding holds the digits without "#", the draft shows them with it. Typing changes only the
 * draft; commit then parses it and either writes the binding or raises the error flag and keeps
 * the draft as typed. Either half of the binding may be empty, so get and set are tested before
 * each call.
 */
#include "spaces/inspector/StudioHexColor.hpp"

#include <utility>

namespace glyphmere {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char upper(char c) {
    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Unicode white space at the ends (the no-break and other spaces a paste may bring).
std::string_view trimmed(std::string_view text) {
    static constexpr std::string_view wide[] = {
        "\u00A0", "\u2028", "\u2029", "\u3000", "\u202F", "\u205F", "\u0085", "\u2000", "\u2001", "\u2002",
        "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u1680"};
    bool changed = true;
    // Repeats until a whole pass removes nothing, because ASCII blanks and wide spaces can
    // alternate: tab, U+00A0, tab in front of the digits needs a second pass for the last tab.
    while (changed && !text.empty()) {
        changed = false;
        if (isBlank(text.front())) {
            text.remove_prefix(1);
            changed = true;
        } else if (isBlank(text.back())) {
            text.remove_suffix(1);
            changed = true;
        }
        // Wide spaces take several bytes in UTF-8 and are matched and removed as whole sequences.
        for (std::string_view space : wide) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                changed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                changed = true;
            }
        }
    }
    return text;
}

}  // namespace

std::optional<std::string> StudioHexColor::parse(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('#')) text.remove_prefix(1);
    // Just one "#" has been dropped, so "##FFF" fails here, as does a blank between the sign and
    // the digits.
    for (char c : text)
        if (!isHexDigit(c)) return std::nullopt;
    std::string digits;
    if (text.size() == 3) {
        // Short form doubles each digit: "1af" becomes "11AAFF".
        for (char c : text) digits.append(2, upper(c));
    } else if (text.size() == 6) {
        for (char c : text) digits.push_back(upper(c));
    } else {
        // Empty text passes the digit check above and is refused here by its length.
        return std::nullopt;
    }
    return digits;
}

StudioHexColorField::StudioHexColorField(StudioBinding<std::string> hex) : hex_(std::move(hex)) {
    refreshDraft();
}

void StudioHexColorField::refreshDraft() {
    std::string digits = hex_.get ? hex_.get() : std::string();
    for (char& c : digits) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    draft_ = "#" + digits;
    invalid_ = false;
}

void StudioHexColorField::edit(std::string text) {
    draft_ = std::move(text);
    invalid_ = false;
}

bool StudioHexColorField::commit() {
    const std::optional<std::string> digits = StudioHexColor::parse(draft_);
    if (!digits) {
        invalid_ = true;
        return false;
    }
    invalid_ = false;
    draft_ = "#" + *digits;
    // Without a getter there is nothing to compare with, so the digits are written anyway. The
    // comparison is exact: stored "ff0000" differs from "FF0000" and is rewritten.
    if (hex_.set && (!hex_.get || hex_.get() != *digits)) hex_.set(*digits);
    return true;
}

void StudioHexColorField::pick(const std::string& digits) {
    if (hex_.set && (!hex_.get || hex_.get() != digits)) hex_.set(digits);
    refreshDraft();
}

}  // namespace glyphmere
