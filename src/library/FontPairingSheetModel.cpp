/*
 * Holds the pairing sheet's mode, preview text and last ranking, and derives its texts, numbers
 * and sizes from them. Ranking happens in refreshSuggestions() alone, which replaces the stored
 * list; setMode() calls it after a real change, while edits of the preview text never reach it.
 * The constructor does not rank, so the owner must call refreshSuggestions() once before there are
 * results to show.
 */
#include "library/FontPairingSheetModel.hpp"

#include <algorithm>
#include <cmath>

#include "library/Library.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

namespace {

// Strips ASCII white space from both ends and keeps what lies between. In "  Ab c " the first kept
// index is 2 and the last is 5, so 5 - 2 + 1 = 4 characters remain: "Ab c".
std::string trimmed(const std::string& text) {
    static const char* space = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(space);
    // Blank text has no first character to keep; substr would throw if given npos as its start.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string lowered(std::string text) {
    // The cast matters: tolower is undefined for negative values, which bytes above 127 become
    // where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The suggestions start empty with the loading flag set, so resultsArea() answers loading, not
// empty, until the first ranking is done.
FontPairingSheetModel::FontPairingSheetModel(Face reference, TypeRole intendedRole,
                                             FontPairingMode initialMode, std::optional<std::string> preview)
    : reference_(std::move(reference)), intendedRole_(intendedRole), mode_(initialMode) {
    previewText_ = preview ? trimmed(*preview) : "";
    if (previewText_.empty()) previewText_ = sample(intendedRole_);
}

void FontPairingSheetModel::refreshSuggestions(const Library& library) {
    loadingSuggestions_ = true;
    suggestions_ = library.pairingSuggestions(reference_, intendedRole_, mode_, limit);
    loadingSuggestions_ = false;
}

bool FontPairingSheetModel::setMode(FontPairingMode mode, const Library& library) {
    if (mode == mode_) return false;
    // Stored before ranking, because refreshSuggestions() reads the mode from the field.
    mode_ = mode;
    refreshSuggestions(library);
    return true;
}

std::string FontPairingSheetModel::effectivePreview() const {
    // Works on a copy, so the field keeps the user's text as typed, blanks included, while the
    // cards fall back to the sample.
    std::string text = trimmed(previewText_);
    return text.empty() ? std::string(sample(intendedRole_)) : text;
}

bool FontPairingSheetModel::useRoleSampleEnabled() const {
    // Compares the untrimmed text: the sample with one extra space at its end still enables the
    // button.
    return previewText_ != sample(intendedRole_);
}

void FontPairingSheetModel::useRoleSample() {
    previewText_ = sample(intendedRole_);
}

FontPairingSheetModel::ResultsArea FontPairingSheetModel::resultsArea(bool libraryLoading) const {
    // Checked before both loading flags, so suggestions already ranked stay visible while the
    // library reloads.
    if (!suggestions_.empty()) return ResultsArea::list;
    if (libraryLoading || loadingSuggestions_) return ResultsArea::loading;
    return ResultsArea::empty;
}

std::string FontPairingSheetModel::startingFrom() const {
    return "Starting from " + reference_.originalFamily + ", " + reference_.style;
}

std::string FontPairingSheetModel::countText() const {
    return NumberFormat::integer(static_cast<long long>(suggestions_.size())) + " suggestions";
}

const char* FontPairingSheetModel::modeDescription(FontPairingMode mode) {
    switch (mode) {
        case FontPairingMode::safe:
            return "Subtle separation, with compatible proportions and coverage doing most of the work.";
        case FontPairingMode::balanced:
            return "A clear change in voice while preserving rhythm, readability, and language support.";
        case FontPairingMode::expressive:
            return "Stronger shifts in category, weight, width, or stroke contrast\u2014with compatibility "
                   "guardrails.";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

std::string FontPairingSheetModel::emptyIcon() const {
    return intendedRole_ == TypeRole::mono ? "utilities-terminal-symbolic" : "font-x-generic-symbolic";
}

std::string FontPairingSheetModel::emptyMessage() const {
    return intendedRole_ == TypeRole::mono
               ? "Glyphmere could not find another monospaced family in the current catalog."
               : "Glyphmere could not find another eligible family in the current catalog.";
}

std::string FontPairingSheetModel::cardSubtitle(const FontPairingResult& result, Category category) {
    return std::string("Suggested for ") + rawName(result.intendedRole) + " (" +
           std::string(rawName(category)) + ")";
}

std::string FontPairingSheetModel::chooseTitle(const FontPairingResult& result) {
    return std::string("Choose for ") + rawName(result.intendedRole);
}

std::string FontPairingSheetModel::rankText(std::size_t index) {
    // The index counts from zero, so the first card reads "#1".
    return "#" + NumberFormat::integer(static_cast<long long>(index + 1));
}

long long FontPairingSheetModel::rounded(double value) {
    return std::llround(value);
}

// The score is rounded as it stands, without the factor of 100 that the metrics get: 72.5 shows as
// 73.
long long FontPairingSheetModel::badgeScore(const FontPairingAssessment& assessment) {
    return rounded(assessment.score);
}

std::string FontPairingSheetModel::badgeTooltip(FontPairingMode mode,
                                                const FontPairingAssessment& assessment) {
    // These three are fractions of one: 0.625 becomes 62.5 and shows as 63.
    auto percent = [](double value) { return NumberFormat::integer(rounded(value * 100)); };
    return "Relative " + lowered(rawName(mode)) + "-mode score. Compatibility " +
           percent(assessment.compatibility) + ", role fit " + percent(assessment.roleFitness) +
           ", contrast " + percent(assessment.contrast) + ".";
}

std::string FontPairingSheetModel::badgeAccessibleLabel(const FontPairingAssessment& assessment) {
    return "Pairing score " + NumberFormat::integer(badgeScore(assessment));
}

std::string FontPairingSheetModel::metricText(double value) {
    return NumberFormat::integer(rounded(value * 100));
}

double FontPairingSheetModel::candidatePreviewSize(TypeRole role) {
    // A role size of 32 gives 20.8 and is raised to 26, 48 gives 31.2 and is kept, and 72 gives
    // 46.8 and is lowered to 38.
    return std::min(std::max(size(role) * 0.65, 26.0), 38.0);
}

double FontPairingSheetModel::previewRowHeight(double size) {
    // Size 26 gives 35.1 and is raised to 38, while 38 gives 51.3; there is no upper limit.
    return std::max(size * 1.35, 38.0);
}

int FontPairingSheetModel::sheetHeight(std::optional<int> monitorHeight) {
    return monitorHeight ? std::min(*monitorHeight - 100, 780) : 780;
}

}  // namespace glyphmere
