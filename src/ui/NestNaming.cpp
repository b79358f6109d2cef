/*
 * Cleans and checks typed names, and keeps the state of an inline rename. Once a rename has
 * started, commit either ends it or records a refusal and leaves the draft open for editing. While
 * a refusal stands, losing the focus commits nothing.
 */
#include "ui/NestNaming.hpp"

#include <glib.h>

namespace glyphmere {

namespace NestNaming {

std::string trimmed(std::string_view text) {
    // Unicode white space and line breaks (no-break space, line separator …) count too.
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The GLib calls below need valid UTF-8, so other text, including text with a NUL byte, comes
    // back untrimmed.
    if (!g_utf8_validate(begin, static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    while (begin < end && g_unichar_isspace(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
    while (end > begin) {
        // Steps back by whole characters, so a trailing line separator loses all three of its
        // bytes together.
        const char* previous = g_utf8_find_prev_char(begin, end);
        if (previous == nullptr || !g_unichar_isspace(g_utf8_get_char(previous))) break;
        end = previous;
    }
    return std::string(begin, end);
}

PromptAnswer confirm(std::string_view typed, const Validator& validate, std::string_view emptyMessage) {
    std::string name = trimmed(typed);
    // Checked after trimming and before the validator: a name of spaces alone gets the empty
    // message.
    if (name.empty()) return {std::nullopt, std::string(emptyMessage)};
    if (validate) {
        if (auto message = validate(name)) return {std::nullopt, *message};
    }
    return {std::move(name), {}};
}

std::string collectionInformativeText(int count, std::string_view source, int unavailable) {
    std::string text = "Save " + std::to_string(count) + " font " + (count == 1 ? "family" : "families") +
                       " used in " + std::string(source) + " as a Library collection.";
    if (unavailable > 0) {
        text += " " + std::to_string(unavailable) + " unavailable font " +
                (unavailable == 1 ? "is" : "styles are") +
                " not currently in the Library and will be skipped.";
    }
    return text;
}

}  // namespace NestNaming

std::string_view NestEditableNameModel::helpText(bool selected) {
    return selected ? "Click to rename" : "Click to select; double-click to rename";
}

void NestEditableNameModel::startRename(const std::string& name) {
    draft_ = name;
    editing_ = true;
    invalid_ = false;
}

void NestEditableNameModel::click(bool selected, const std::string& name) {
    // A click during a rename must not overwrite the draft with the stored name.
    if (editing_) return;
    if (selected) {
        startRename(name);
    } else if (onSelect_) {
        onSelect_();
    }
}

void NestEditableNameModel::doubleClick(const std::string& name) {
    if (!editing_) startRename(name);
}

void NestEditableNameModel::commit() {
    if (!editing_) return;
    const std::string name = NestNaming::trimmed(draft_);
    std::optional<std::string> refusal;
    if (name.empty()) {
        refusal = std::string(refusalMessage);
    } else if (onRename_) {
        refusal = onRename_(name);
        // An empty string is still a refusal, with the general sentence as its message; only
        // nullopt accepts the name. Without a handler every non-empty name is accepted.
        if (refusal && refusal->empty()) refusal = std::string(refusalMessage);
    }
    if (!refusal) {
        editing_ = false;
        invalid_ = false;
        return;
    }
    // editing_ and draft_ stay as they are, so the user goes on from the text as typed, not the
    // trimmed name.
    alertMessage_ = *refusal;
    invalid_ = true;
}

void NestEditableNameModel::focusLost() {
    // Without the invalid_ check, a field losing the focus to the alert would submit the refused
    // name again.
    if (editing_ && !invalid_) commit();
}

void NestEditableNameModel::cancel() {
    editing_ = false;
    invalid_ = false;
    draft_.clear();
}

}  // namespace glyphmere
