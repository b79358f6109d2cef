#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "spaces/editor/StudioBinding.hpp"

namespace glyphmere {

namespace StudioHexColor {

// What a user typed as a colour ("#RGB" or "#RRGGBB", "#" optional, white space around it
// ignored) as six upper-case hexadecimal digits, or nullopt when it is not a colour.
std::optional<std::string> parse(std::string_view text);

}  // namespace StudioHexColor

// The editing rules of a hex colour field bound to one stored colour: the field's draft and
// its error flag. The binding is written only with six upper-case digits that differ from
// the stored ones. Main thread only.
class StudioHexColorField {
public:
    explicit StudioHexColorField(StudioBinding<std::string> hex);

    const std::string& draft() const { return draft_; }
    bool invalid() const { return invalid_; }

    // "#" and the stored digits, without an error: on showing and on a change of the colour.
    void refreshDraft();
    // The user changed the text: the error line goes.
    void edit(std::string text);
    // Return or loss of focus: parses the draft; false when it is not a colour.
    bool commit();
    // Escape: the stored colour again.
    void escape() { refreshDraft(); }
    // A colour chosen in the well, as six digits.
    void pick(const std::string& digits);

private:
    StudioBinding<std::string> hex_;
    std::string draft_;
    bool invalid_ = false;
};

}  // namespace glyphmere
