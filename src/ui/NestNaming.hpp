#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmere {

// The rules the rename prompts and the inline name editor share, without any widget.
namespace NestNaming {

// Answers a message when a trimmed, non-empty name cannot be used; nothing when it can.
using Validator = std::function<std::optional<std::string>(const std::string&)>;

// White space and line breaks removed from both ends.
std::string trimmed(std::string_view text);

// What pressing the confirming button of a prompt leads to: the accepted name, or the
// message that replaces the prompt's informative text while it stays open.
struct PromptAnswer {
    std::optional<std::string> accepted;
    std::string message;
    bool operator==(const PromptAnswer&) const = default;
};
PromptAnswer confirm(std::string_view typed, const Validator& validate, std::string_view emptyMessage);

inline constexpr std::string_view renameInformativeText =
    "Choose a name. Existing contents will stay unchanged.";
inline constexpr std::string_view renameEmptyMessage = "Please enter a name.";
inline constexpr std::string_view collectionEmptyMessage = "Enter a collection name.";

// "Save 3 font families used in <source> as a Library collection." and, when some styles
// are skipped, the sentence saying how many.
std::string collectionInformativeText(int count, std::string_view source, int unavailable);

}  // namespace NestNaming

// The inline name editor's state: showing the label, or editing a draft.
class NestEditableNameModel {
public:
    // Receives the trimmed, non-empty name; answers nothing when it was accepted and
    // stored, or the reason it was refused (empty for the general sentence).
    using RenameHandler = std::function<std::optional<std::string>(const std::string&)>;

    static constexpr std::string_view refusalTitle = "Choose another name";
    static constexpr std::string_view refusalMessage =
        "Enter a nonempty name. Collection names must also be unique.";

    NestEditableNameModel(std::function<void()> onSelect, RenameHandler onRename)
        : onSelect_(std::move(onSelect)), onRename_(std::move(onRename)) {}

    bool editing() const { return editing_; }
    const std::string& draft() const { return draft_; }
    bool invalid() const { return invalid_; }
    // The refusal alert's message while invalid() is true.
    const std::string& alertMessage() const { return alertMessage_; }

    static std::string_view helpText(bool selected);

    void click(bool selected, const std::string& name);
    void doubleClick(const std::string& name);
    void startRename(const std::string& name);
    void setDraft(std::string draft) { draft_ = std::move(draft); }
    // Return, or the field losing focus (which commits only while no alert is shown).
    void commit();
    void focusLost();
    void cancel();
    // "OK" on the refusal alert: editing goes on with the typed text.
    void dismissAlert() { invalid_ = false; }

private:
    std::function<void()> onSelect_;
    RenameHandler onRename_;
    bool editing_ = false;
    bool invalid_ = false;
    std::string draft_;
    std::string alertMessage_;
};

}  // namespace glyphmere
