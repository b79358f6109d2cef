// The import of the earlier product's preference file.
#include <plist/plist.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "library/StoreMigration.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"

namespace glyphmere::StoreMigration {

namespace {

namespace fs = std::filesystem;

// Used for a file of another name and for a property list whose root is not a dictionary. Both are
// refused before the target is touched.
[[noreturn]] void wrongFile() {
    throw Error(errorDomain, std::string("Choose the earlier ") + preferencesFileName + " preferences file.",
                preferencesErrorCode);
}

// Owns the parsed tree and frees it on each way out, including a throw. Copying is deleted because
// two holders of one root would free it twice. Nodes looked up in the tree are borrowed from it
// and must not be freed or kept beyond it.
struct PlistHolder {
    plist_t node = nullptr;
    PlistHolder() = default;
    PlistHolder(const PlistHolder&) = delete;
    PlistHolder& operator=(const PlistHolder&) = delete;
    ~PlistHolder() {
        if (node) plist_free(node);
    }
};

std::optional<std::string> stringValue(plist_t node) {
    if (plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    // The library hands out a heap copy of the text, which the caller must release with free; it
    // is copied into a std::string first.
    char* text = nullptr;
    plist_get_string_val(node, &text);
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

// A number or Boolean as a double. The library's one integer node holds signed values in
// two's complement.
std::optional<double> numberValue(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // The cast through a signed type restores negatives: a stored -1 arrives as
            // 18446744073709551615 and becomes -1.0, not a huge width.
            return static_cast<double>(static_cast<std::int64_t>(value));
        }
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value ? 1.0 : 0.0;
        }
        default:
            return std::nullopt;
    }
}

// Answers the spelling from the list, not the one in the file: "DARK" gives "Dark", "Ocean" gives
// "ocean". Only ASCII letters are folded, so the locale has no influence.
template <std::size_t N>
std::optional<std::string> choice(const std::array<const char*, N>& values, const std::string& text) {
    const auto lowered = [](std::string value) {
        for (char& c : value)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return value;
    };
    const std::string key = lowered(text);
    for (const char* value : values)
        if (lowered(value) == key) return std::string(value);
    return std::nullopt;
}

// Six hexadecimal digits, upper-case and without "#", as the colour panel stores them.
std::optional<std::string> colour(std::string text) {
    // One leading "#" is dropped before the length is tested: "#1a2b3c" gives "1A2B3C", while
    // "#abc" and "##1a2b3c" are refused.
    if (!text.empty() && text.front() == '#') text.erase(0, 1);
    if (text.size() != 6) return std::nullopt;
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return std::nullopt;
    }
    return text;
}

// The value a string preference's control can show, or nothing when it offers none like it.
std::optional<std::string> normalisedText(std::string_view key, const std::string& text) {
    if (key == "appearance") return choice(appearanceValues, text);
    if (key == "glyphmere.iconAppearance") return choice(iconAppearanceValues, text);
    if (key == "glyphmere.palette" || key == "glyphmere.iconPalette") return choice(paletteValues, text);
    if (key == "previewInkHex" || key == "previewPaperHex") return colour(text);
    // The remaining string keys, such as "previewText", have no fixed set of values and pass
    // unchanged, even when empty.
    return text;
}

std::optional<double> normalisedNumber(std::string_view key, double number) {
    // Tested before the clamp, which would turn an infinite size into 160 and let a NaN through. A
    // finite "previewSize" of 200 becomes 160 and one of 8 becomes 16; the other widths are not
    // limited.
    if (!std::isfinite(number)) return std::nullopt;
    if (key == "previewSize") return std::clamp(number, minimumPreviewSize, maximumPreviewSize);
    return number;
}

}  // namespace

int importPreferences(const fs::path& file, Defaults& target) {
    // 1-3. Every check before the first write.
    if (file.filename() != preferencesFileName) wrongFile();
    // The read limit also keeps the size well inside the 32 bits the parser's length argument has.
    const std::string bytes = GlyphmereInputFile::read(file, preferencesReadLimit);
    PlistHolder root;
    // An empty file skips the parser and leaves the root null, so it ends in the same error as
    // bytes that cannot be parsed.
    if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root.node);
    if (!root.node)
        throw Error(propertyListErrorDomain,
                    std::string("The file ") + preferencesFileName + " is not a property list.");
    if (plist_get_node_type(root.node) != PLIST_DICT) wrongFile();

    // 4. The known keys the target does not hold yet, with a value of the accepted kind.
    int imported = 0;
    // The one place that writes and counts. A value that was refused or has the wrong kind is
    // skipped without ending the import, so the answer can be lower than the number of known keys
    // in the file.
    auto import = [&](const char* key, const std::optional<Json>& value) {
        if (!value) return;
        target.set(key, *value);
        ++imported;
    };
    // Null stands both for a key the target already holds and for one the file lacks; the loops
    // below treat them alike.
    auto fileValue = [&](const char* key) -> plist_t {
        if (target.value(key)) return nullptr;
        return plist_dict_get_item(root.node, key);
    };
    for (const char* key : stringPreferences) {
        if (plist_t node = fileValue(key)) {
            std::optional<std::string> text = stringValue(node);
            if (text) text = normalisedText(key, *text);
            import(key, text ? std::optional<Json>(*text) : std::nullopt);
        }
    }
    for (const char* key : boolPreferences) {
        if (plist_t node = fileValue(key)) {
            // Integers and reals are accepted for a Boolean preference as well: 0 gives false, any
            // other number true.
            const std::optional<double> number = numberValue(node);
            import(key, number ? std::optional<Json>(*number != 0) : std::nullopt);
        }
    }
    for (const char* key : numberPreferences) {
        if (plist_t node = fileValue(key)) {
            std::optional<double> number = numberValue(node);
            if (number) number = normalisedNumber(key, *number);
            import(key, number ? std::optional<Json>(*number) : std::nullopt);
        }
    }
    return imported;
}

}  // namespace glyphmere::StoreMigration
