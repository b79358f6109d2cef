#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/Json.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/TextAlignmentOption.hpp"

namespace glyphmere::StudioChecks {

using FeatureMap = std::map<std::string, std::int64_t>;

// What the legacy style and kerning group records: a style saved before the optional
// paragraph fields and the kerning switch existed, changed step by step, and the styled
// Body text of Direction B.
struct LegacyStyleValues {
    // The seven-key style as decoded.
    std::optional<TextAlignmentOption> decodedAlignment;
    std::optional<double> decodedLineHeight;
    // With the features {"kern": 0, "liga": 1}.
    std::optional<bool> kerningSwitch;
    bool effectiveKerning = true;
    FeatureMap canonicalFeatures;
    FeatureMap handoffFeatures;
    bool roundTripEffectiveKerning = true;
    FeatureMap roundTripFeatures;
    bool renderedHasAttributes = false;  // "AV" has attributes at index 0
    std::optional<double> renderedKern;
    Json figmaKerning;   // the Body element's "kerning" (null when missing)
    Json figmaFeatures;  // its "features" (null when missing)
    // With "kern": 1 and no switch.
    bool enabledEffectiveKerning = false;
    // With "kern": 0 and the switch on.
    bool overrideEffectiveKerning = false;
    FeatureMap overrideCanonicalFeatures;
    // After setKerning(false).
    std::optional<bool> switchAfterSet;
    FeatureMap featuresAfterSet;
    bool effectiveAfterSet = true;
    // Direction B's Body on "One Two" LF "Three".
    std::string styledString;
    std::optional<ParagraphStyle> styledParagraph;  // at index 0
    std::optional<double> spaceKern;                // at index 3
};

const Rows<LegacyStyleValues>& legacyStyleRows();

// Checks 759 to 787 on the legacy style and Direction B (carried).
void legacyStyleGroup(Run& run);

// What the list formatting group records: each format applied to its fixture text.
struct ListFormatValues {
    std::string bulleted;  // bullets on "One" LF "Two" LF LF "Three"
    std::string numbered;  // numbered on the bulleted paragraphs
    std::string unmarked;  // none on the mixed markers
    std::string once;      // bullets on "First" LF "Second"
    std::string twice;     // bullets on once
};

const Rows<ListFormatValues>& listFormatRows();

// Checks 789 to 793 on plain strings.
void listFormatGroup(Run& run);

}  // namespace glyphmere::StudioChecks
