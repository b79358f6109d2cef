#pragma once
#include <string>
#include <string_view>

namespace glyphmere {

// The order a file browser uses, in the user's current locale: case ignored, runs of
// digits compared by value ("Style 9" before "Style 10"). Returns <0, 0 or >0.
// Safe on any thread.
int localizedStandardCompare(std::string_view a, std::string_view b);

inline bool localizedStandardLess(std::string_view a, std::string_view b) {
    return localizedStandardCompare(a, b) < 0;
}

// Bytes that compare (as std::string does) the way localizedStandardCompare compares their
// texts, for sorting many texts: each is prepared once instead of at every comparison.
std::string localizedStandardSortKey(std::string_view text);

// Finds a text inside others ignoring case, with canonically equivalent characters treated
// alike; accents count (a plain "e" does not find "é", composed or not). The needle is
// prepared once; foundIn() may be called for many texts. Safe on any thread.
class CaseInsensitiveContainment {
public:
    // A text to be searched many times, folded once; foundIn() answers for it exactly as
    // for the text itself.
    class Haystack {
    public:
        Haystack() = default;
        explicit Haystack(std::string_view text);

    private:
        friend class CaseInsensitiveContainment;
        bool ascii_ = true;
        std::string asciiLower_;  // ASCII text lower-cased
        std::u16string folded_;   // other text in its caseless form
    };

    explicit CaseInsensitiveContainment(std::string_view needle);
    bool foundIn(std::string_view haystack) const;
    bool foundIn(const Haystack& haystack) const;
    bool empty() const { return folded_.empty(); }

private:
    bool foundInFolded(const std::u16string& text) const;

    std::u16string folded_;  // NFC of the case-folded NFD of the needle
    std::string asciiLower_;
    bool ascii_ = false;
};

inline bool localizedCaseInsensitiveContains(std::string_view haystack, std::string_view needle) {
    return CaseInsensitiveContainment(needle).foundIn(haystack);
}

}  // namespace glyphmere
