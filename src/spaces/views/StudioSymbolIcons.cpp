/*
 * Translates symbol names into icon theme names through one constant table. Both functions scan
 * the table from the top and compare whole names, so "textformat" and "textformat.size" stay apart
 * whatever their order. A name without an entry gets the placeholder icon from iconName() and
 * false from knows().
 */
#include "spaces/views/StudioSymbolIcons.hpp"

#include <array>
#include <utility>

namespace glyphmere {
namespace {

// The size must equal the number of entries. Too small does not compile; too large leaves pairs
// with an empty name and a null icon, which an empty symbol would then match. Several symbols may
// share an icon, but a symbol listed twice would only ever use its first entry.
constexpr std::array<std::pair<std::string_view, const char*>, 49> symbols{{
    {"exclamationmark.triangle", "dialog-warning-symbolic"},
    {"info.circle", "help-about-symbolic"},
    {"chevron.up.chevron.down", "pan-down-symbolic"},
    {"chevron.up", "pan-up-symbolic"},
    {"chevron.down", "pan-down-symbolic"},
    {"plus", "list-add-symbolic"},
    {"minus", "list-remove-symbolic"},
    {"align.horizontal.left", "format-justify-left-symbolic"},
    {"align.horizontal.center", "format-justify-center-symbolic"},
    {"align.horizontal.right", "format-justify-right-symbolic"},
    {"align.vertical.top", "go-top-symbolic"},
    {"align.vertical.center", "object-flip-vertical-symbolic"},
    {"align.vertical.bottom", "go-bottom-symbolic"},
    {"text.alignleft", "format-justify-left-symbolic"},
    {"text.aligncenter", "format-justify-center-symbolic"},
    {"text.alignright", "format-justify-right-symbolic"},
    {"text.justify", "format-justify-fill-symbolic"},
    {"list.bullet", "view-list-bullet-symbolic"},
    {"list.number", "view-list-ordered-symbolic"},
    {"underline", "format-text-underline-symbolic"},
    {"strikethrough", "format-text-strikethrough-symbolic"},
    {"textformat.size", "format-text-rich-symbolic"},
    {"textformat", "format-text-plaintext-symbolic"},
    {"paintpalette", "color-select-symbolic"},
    {"shuffle", "media-playlist-shuffle-symbolic"},
    {"checkmark", "object-select-symbolic"},
    {"arrow.up.and.down.text.horizontal", "object-flip-vertical-symbolic"},
    {"arrow.left.and.right.text.vertical", "object-flip-horizontal-symbolic"},
    {"paragraphsign", "format-justify-left-symbolic"},
    {"increase.indent", "format-indent-more-symbolic"},
    {"text.word.spacing", "format-text-plaintext-symbolic"},
    {"sidebar.left", "sidebar-show-symbolic"},
    {"rectangle.righthalf.inset.filled", "view-dual-symbolic"},
    {"rectangle", "window-maximize-symbolic"},
    {"macwindow.on.rectangle", "window-new-symbolic"},
    {"square.3.layers.3d", "view-continuous-symbolic"},
    {"chevron.left", "go-previous-symbolic"},
    {"arrow.up.left.and.arrow.down.right", "view-fullscreen-symbolic"},
    {"arrow.down.right.and.arrow.up.left", "view-restore-symbolic"},
    {"rectangle.dashed", "document-page-setup-symbolic"},
    {"rectangle.on.rectangle", "view-paged-symbolic"},
    {"eye", "view-reveal-symbolic"},
    {"arrow.left.arrow.right", "object-flip-horizontal-symbolic"},
    {"xmark.circle.fill", "window-close-symbolic"},
    {"sparkles", "starred-symbolic"},
    {"arrow.left.and.right", "object-flip-horizontal-symbolic"},
    {"arrow.up.and.down", "object-flip-vertical-symbolic"},
    {"rectangle.3.group", "view-grid-symbolic"},
    {"trash", "user-trash-symbolic"},
}};

}  // namespace

// The result points to a string literal, so it is not null, needs no freeing and stays valid for
// the whole run.
const char* StudioSymbolIcons::iconName(std::string_view symbol) {
    for (const auto& [name, icon] : symbols)
        if (name == symbol) return icon;
    return "image-missing-symbolic";
}

// Asking iconName() instead could not tell a missing entry from one mapped to the placeholder,
// which is why the lookup is repeated here.
bool StudioSymbolIcons::knows(std::string_view symbol) {
    for (const auto& entry : symbols)
        if (entry.first == symbol) return true;
    return false;
}

}  // namespace glyphmere
