#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmere::VuveZirTrueTypeExporter {

// 64-bit FNV-1a over bytes, and its 16 upper-case hexadecimal digits.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull);
std::string fingerprintText(std::uint64_t hash);

// The extended grapheme clusters of a UTF-8 text.
std::vector<std::string> characters(std::string_view text);

// Control characters (Cc, Cf) removed, white space trimmed, "Glyphmere Lab" when empty,
// at most 63 characters.
std::string sanitizedFamilyName(const std::string& name);
// The cleaned name cut so that " " + 8 id characters + "-" + fingerprint still fit 63.
std::string uniqueFamilyName(const std::string& name, const std::string& projectID,
                             const std::string& fingerprint);
// Spaces become "-", only ASCII letters, digits and "-" stay; "Glyphmere-Lab" when empty.
std::string sanitizedPostScriptName(const std::string& familyName);
// A file-name stem: split at / : \ ? % * | " < >, newlines and control characters, the
// pieces joined with "-", cut to 80 characters; the fallback when nothing is left.
std::string safeFilename(const std::string& name, const std::string& fallback = "Glyphmere-Lab");

}  // namespace glyphmere::VuveZirTrueTypeExporter
