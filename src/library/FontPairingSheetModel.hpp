#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/intelligence/FontPairingEngine.hpp"

namespace glyphmere {

class Library;

// The rules of the "Pair a font" sheet: its mode, preview text and ranked suggestions, when it
// ranks again, what the results area shows, and the texts and sizes of its cards. Ranking runs
// when the sheet is first shown, when the mode changes and after every catalogue reload, never
// on edits of the preview text.
class FontPairingSheetModel {
public:
    static constexpr int limit = 16;
    static constexpr int width = 940;
    static constexpr double referencePreviewSize = 22;
    static constexpr const char* note =
        "Suggestions use only fonts in your local Glyphmere catalog. Scores order this list; they are "
        "not match percentages or a substitute for trying the pair in context.";
    static constexpr const char* loadingText = "Loading the local font catalog\u2026";
    static constexpr const char* emptyTitle = "No local pairing candidates";
    static constexpr const char* detailsNote = "Relative signals for this request\u2014not percentages.";

    // preview: the role's text on the current canvas; trimmed, or the role's sample when
    // absent or blank.
    FontPairingSheetModel(Face reference, TypeRole intendedRole, FontPairingMode initialMode,
                          std::optional<std::string> preview);

    const Face& reference() const { return reference_; }
    TypeRole intendedRole() const { return intendedRole_; }
    FontPairingMode mode() const { return mode_; }
    const std::vector<FontPairingResult>& suggestions() const { return suggestions_; }
    bool loadingSuggestions() const { return loadingSuggestions_; }

    // Ranks again with the library's current catalogue.
    void refreshSuggestions(const Library& library);
    // A new mode ranks again; the mode already selected does nothing. Answers whether it ranked.
    bool setMode(FontPairingMode mode, const Library& library);

    const std::string& previewText() const { return previewText_; }
    void setPreviewText(std::string text) { previewText_ = std::move(text); }
    // The trimmed preview text, or the role's sample when that is empty.
    std::string effectivePreview() const;
    // "Use role sample" is disabled while the field holds exactly the sample.
    bool useRoleSampleEnabled() const;
    void useRoleSample();

    enum class ResultsArea { list, loading, empty };
    ResultsArea resultsArea(bool libraryLoading) const;

    // Header and controls.
    std::string startingFrom() const;  // "Starting from <original family>, <style>"
    std::string countText() const;     // "N suggestions"
    static const char* modeDescription(FontPairingMode mode);
    // The empty view's icon and message: the monospaced ones for the mono role.
    std::string emptyIcon() const;
    std::string emptyMessage() const;

    // Cards.
    static std::string cardSubtitle(const FontPairingResult& result, Category category);
    static std::string chooseTitle(const FontPairingResult& result);
    static std::string rankText(std::size_t index);  // "#" + index + 1
    // To the nearest whole number, halves away from zero.
    static long long rounded(double value);
    static long long badgeScore(const FontPairingAssessment& assessment);
    static std::string badgeTooltip(FontPairingMode mode, const FontPairingAssessment& assessment);
    static std::string badgeAccessibleLabel(const FontPairingAssessment& assessment);
    // A metric's number: value × 100, rounded, no percent sign.
    static std::string metricText(double value);
    // min(max(role size × 0.65, 26), 38).
    static double candidatePreviewSize(TypeRole role);
    // max(size × 1.35, 38).
    static double previewRowHeight(double size);
    // The monitor's height minus 100, at most 780; 780 without a monitor.
    static int sheetHeight(std::optional<int> monitorHeight);

private:
    Face reference_;
    TypeRole intendedRole_;
    FontPairingMode mode_;
    std::string previewText_;
    std::vector<FontPairingResult> suggestions_;
    bool loadingSuggestions_ = true;
};

}  // namespace glyphmere
