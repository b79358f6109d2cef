/*
 * Gives the font health engine its exception type together with the fixed sentences it reports. An
 * error is built through the static factory, which passes the sentence to the base class along
 * with the engine's domain string, so catching the base Error also catches this type. The
 * sentences are plain constants because inspection also puts some of them into findings without
 * throwing.
 */
#pragma once
#include <string>

#include "platform/Error.hpp"

namespace glyphmere {

namespace ErrorDomain {
inline constexpr const char* fontRepair = "Glyphmere.FontRepair";
}  // namespace ErrorDomain

// The font health engine's one failure: a complete user sentence.
class FontRepairError : public Error {
public:
    static FontRepairError invalid(std::string sentence) { return FontRepairError(std::move(sentence)); }

private:
    explicit FontRepairError(std::string sentence) : Error(ErrorDomain::fontRepair, std::move(sentence)) {}
};

namespace FontRepairMessages {
inline constexpr const char* notRegularFile = "This is not a regular font file.";
// The figure is written out in the text, so it must be changed together with
// FontRepairEngine::inspectionLimit (256'000'000 bytes).
inline constexpr const char* tooLarge = "The file is larger than the 256 MB inspection limit.";
inline constexpr const char* noFixSelected = "Select at least one proposed fix.";
inline constexpr const char* cannotRebuild = "This font cannot be rebuilt safely.";
inline constexpr const char* onlyFormatZero =
    "Only format 0 name tables can currently be rebuilt. No file was changed.";
inline constexpr const char* selectInvalidNames =
    "Select the invalid-name-record repair before rebuilding this name table.";
inline constexpr const char* selectSignatureRemoval =
    "Select removal of the invalidated digital signature before repairing this signed font.";
inline constexpr const char* nameTableTooLarge =
    "The repaired name table would exceed the format 0 size limit. No file was changed.";
inline constexpr const char* failedStructuralValidation =
    "The repaired copy failed Glyphmere's structural validation.";
inline constexpr const char* textEngineRejected = "FreeType rejected the repaired copy. No file was written.";
}  // namespace FontRepairMessages

}  // namespace glyphmere
