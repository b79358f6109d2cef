/*
 * Turns a face, its font and its file into short display texts and keeps no state that changes
 * between calls. The overloads that take a font or a path fetch their inputs and pass them to the
 * overload that holds the rule, so the rule can also be run with plain values. Missing data leads
 * to an omitted row or a 0 instead of an error.
 */
#include "library/inspector/FontContext.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "library/catalog/Face.hpp"
#include "platform/Font.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere::FontContext {

std::vector<Row> metadata(const Font& font) {
    return metadata([&font](unsigned id) { return font.name(id); });
}

std::vector<Row> metadata(const std::function<std::string(unsigned nameId)>& name) {
    static const std::pair<const char*, unsigned> entries[] = {
        {"Version", 5},   {"Designer", 9},  {"Manufacturer", 8}, {"Description", 10},
        {"Copyright", 0}, {"Trademark", 7}, {"License", 13},     {"License URL", 14},
    };
    std::vector<Row> rows;
    for (const auto& [label, id] : entries) {
        std::string value = name(id);
        if (!value.empty()) rows.emplace_back(label, std::move(value));
    }
    return rows;
}

std::string scopeLabel(FontRegistration::Scope scope, bool inSystemFolder) {
    switch (scope) {
        case FontRegistration::Scope::process:
            return "Glyphmere only";
        case FontRegistration::Scope::session:
            return "Current login session";
        case FontRegistration::Scope::user:
            // A user-scope font inside a system folder breaks out to the shared fallback, so it
            // reads the same as an unregistered one.
            if (!inSystemFolder) return "Installed";
            break;
        case FontRegistration::Scope::none:
            break;
    }
    return "System or unregistered";
}

std::string scopeLabel(const std::filesystem::path& file) {
    return scopeLabel(FontRegistration::scope(file), TextEngine::isSystemFontPath(file));
}

std::string originalFamilyLine(const Face& face) {
    return "Original family: " + face.originalFamily + ", " + face.style;
}

int unitsPerEm(const Font& font) {
    // The units per em are the 16-bit value at byte 18 of the head table; without the table or the
    // value the result is 0.
    auto head = font.table(fourCharacterTag("head"));
    return head ? OpenType::u16(*head, 18).value_or(0) : 0;
}

std::string factsLine(const Face& face, const Font& font) {
    return NumberFormat::integer(face.facts.glyphCount) + " glyphs, weight " +
           NumberFormat::integer(face.facts.weight) + ", " + NumberFormat::integer(unitsPerEm(font)) +
           " units/em";
}

namespace {

std::string whole(double value) {
    // The finite test has to come before the cast, because converting NaN or infinity to an
    // integer is undefined. Truncation drops the fraction: 718.9 gives 718.
    return NumberFormat::integer(std::isfinite(value) ? static_cast<long long>(std::trunc(value)) : 0);
}

}  // namespace

std::string metricsLine(const Font& font1000) {
    return "At 1000 pt: ascent " + whole(font1000.ascent()) + ", descent " + whole(-font1000.descent()) +
           ", x-height " + whole(font1000.xHeight()) + ", cap height " + whole(font1000.capHeight());
}

std::string fileLine(const std::filesystem::path& file) {
    std::error_code error;
    // On failure file_size returns the largest value of its type, so the error flag, not the
    // number, decides what is shown.
    const auto bytes = std::filesystem::file_size(file, error);
    std::string extension = file.extension().string();
    // The extension comes with its dot: ".ttf" becomes "ttf" here and "TTF" below.
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension + ", " + NumberFormat::byteCount(error ? 0 : bytes) + ", " + scopeLabel(file);
}

std::string scriptCoverage(const Face& face) {
    std::vector<std::string> names;
    for (WritingSystem system : face.writingSystems) names.emplace_back(displayName(system));
    // Sorted after the conversion to names, so the order follows the displayed text and not the
    // order of the enum values.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace glyphmere::FontContext
