/*
 * Turns a free-form title into a file name stem and builds the export errors with their sentences.
 * The title is composed, filtered scalar by scalar, trimmed, collapsed and cut to length, and a
 * fixed name replaces a result that is empty or reserved. The script and document names both start
 * from that stem and add their own endings.
 */
#include <cctype>
#include <string>

#include "platform/UnicodeComposition.hpp"
#include "platform/Utf8Walk.hpp"
#include "spaces/document/SpacesText.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/ExportText.hpp"

namespace glyphmere::AdobeTypeSystemExporter {
namespace {

constexpr const char* fallbackName = "Glyphmere-Type-System";
constexpr std::string_view trimmedCharacters = " .-_";
constexpr std::size_t maximumCharacters = 80;

bool allowed(char32_t scalar) {
    if (scalar == U' ' || scalar == U'-' || scalar == U'_' || scalar == U'(' || scalar == U')' ||
        scalar == U'.') {
        return true;
    }
    return ExportText::isLetterMarkOrNumber(scalar);
}

// Once a first kept character is found, a last one must exist too, so the length below cannot
// underflow.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(trimmedCharacters);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(trimmedCharacters) - first + 1);
}

void collapse(std::string& text, std::string_view pair, std::string_view single) {
    // The search resumes at the replacement itself, not after it, so longer runs shrink fully:
    // "---" becomes "--" and then "-".
    for (std::size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at)) {
        text.replace(at, pair.size(), single);
    }
}

// Windows keeps these device names for itself whatever their case. "COM1" to "COM9" match, while
// "COM10" fails the length test and passes through.
bool reserved(const std::string& name) {
    if (name == "." || name == "..") return true;
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul") return true;
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
           lower[3] <= '9';
}

}  // namespace

ExportError::ExportError(Kind kind, std::string sentence)
    : Error(errorDomain, std::move(sentence), static_cast<int>(kind)), kind_(kind) {}

ExportError ExportError::invalidCanvas(const std::string& canvasName) {
    return {Kind::invalidCanvas,
            "The canvas " + canvasName + " contains invalid or out-of-range layout data."};
}

ExportError ExportError::emptySelection() {
    return {Kind::emptySelection, "Select at least one canvas to export."};
}

// The 100 in this sentence is written out by hand and has to follow maximumCanvases in the
// manifest builder.
ExportError ExportError::tooManyCanvases() {
    return {Kind::tooManyCanvases, "Adobe export supports up to 100 canvases at a time."};
}

ExportError ExportError::tooMuchContent() {
    return {Kind::tooMuchContent,
            "The selected canvases contain too much text or too many layers for one Adobe export."};
}

ExportError ExportError::encodingFailed() {
    return {Kind::encodingFailed, "Glyphmere could not encode the Adobe builder script."};
}

std::string safeBaseName(std::string_view title) {
    const std::string composed = canonicallyComposed(title);
    std::string out;
    bool pendingSeparator = false;
    for (std::size_t at = 0; at < composed.size();) {
        const Utf8Walk::Step step = Utf8Walk::next(composed, at);
        at += step.bytes;
        // Malformed UTF-8 yields no scalar and is handled like a forbidden character.
        if (!step.scalar || !allowed(*step.scalar)) {
            pendingSeparator = true;
            continue;
        }
        // A dash is written only once another allowed character follows, so a run of forbidden
        // ones gives one dash and those at either end give none: "a:*?b" becomes "a-b".
        if (pendingSeparator && !out.empty() && out.back() != '-') out += '-';
        Utf8Walk::append(out, *step.scalar);
        pendingSeparator = false;
    }
    std::string name = trimmed(out);
    collapse(name, "  ", " ");
    collapse(name, "--", "-");
    if (SpacesText::characterCount(name) > maximumCharacters) {
        // The cut can leave a space or dash at the end, so the name is trimmed again.
        name = trimmed(ExportText::characterPrefix(name, maximumCharacters));
    }
    if (name.empty() || reserved(name)) return fallbackName;
    return name;
}

// The length limit covers the stem alone; the target name and extension come on top of it.
std::string suggestedScriptFilename(std::string_view title, AdobeTypeSystemTarget target) {
    return safeBaseName(title) + "-" + displayName(target) + "." + scriptExtension(target);
}

std::string suggestedDocumentFilename(std::string_view title, AdobeTypeSystemTarget target) {
    return safeBaseName(title) + "." + documentExtension(target);
}

}  // namespace glyphmere::AdobeTypeSystemExporter
