/*
 * Reads feature tags out of raw layout tables, gives them readable labels, and hands out styled
 * fonts through one process-wide cache. A font request becomes a text key; on a miss the text
 * engine makes the font and the result is stored under that key. One mutex guards the cache's list
 * and index together, and a change in font registration empties both. Fonts are shared pointers,
 * so one still in use outlives its eviction.
 */
#include "platform/OpenType.hpp"

#include <bit>
#include <list>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/Font.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::OpenType {

std::optional<int> u16(std::string_view bytes, long long offset) {
    if (offset < 0 || offset + 1 >= static_cast<long long>(bytes.size())) return std::nullopt;
    const auto at = static_cast<std::size_t>(offset);
    return (std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]);
}

std::vector<std::string> tags(std::string_view table) {
    std::vector<std::string> result;
    if (table.size() < 8) return result;
    // The size check above covers bytes 6 and 7, so this optional holds a value.
    const long long featureList = *u16(table, 6);
    const auto count = u16(table, featureList);
    if (!count) return result;
    // Whole 6-byte records that fit after the 2-byte count: a 30-byte table with its list at 10
    // has room for (30 - 10 - 2) / 6 = 3. A larger count gives no tags at all rather than a
    // partial list.
    const long long room = (static_cast<long long>(table.size()) - featureList - 2) / 6;
    if (room < *count) return result;
    for (long long i = 0; i < *count; ++i) {
        const auto at = static_cast<std::size_t>(featureList + 2 + 6 * i);
        std::string tag(table.substr(at, 4));
        // A tag with a byte outside ASCII is skipped; the records after it are still read.
        if (std::all_of(tag.begin(), tag.end(), [](char c) { return std::uint8_t(c) < 0x80; })) {
            result.push_back(std::move(tag));
        }
    }
    return result;
}

std::vector<std::string> tags(const Font& font) {
    // The set both sorts the tags and merges those found in both tables or repeated within one.
    std::set<std::string> unique;
    for (std::uint32_t tag : {fourCharacterTag("GSUB"), fourCharacterTag("GPOS")}) {
        if (auto table = font.table(tag)) {
            for (std::string& feature : tags(*table)) unique.insert(std::move(feature));
        }
    }
    return {unique.begin(), unique.end()};
}

const std::map<std::string, std::string, std::less<>>& names() {
    static const std::map<std::string, std::string, std::less<>> labels = {
        {"liga", "Standard ligatures"},
        {"dlig", "Discretionary ligatures"},
        {"hlig", "Historical ligatures"},
        {"calt", "Contextual alternates"},
        {"salt", "Stylistic alternates"},
        {"smcp", "Small capitals"},
        {"c2sc", "Capitals to small capitals"},
        {"onum", "Oldstyle figures"},
        {"lnum", "Lining figures"},
        {"tnum", "Tabular figures"},
        {"pnum", "Proportional figures"},
        {"frac", "Fractions"},
        {"ordn", "Ordinals"},
        {"zero", "Slashed zero"},
        {"swsh", "Swashes"},
        {"kern", "Kerning"},
        {"locl", "Localized forms"},
        {"case", "Case-sensitive forms"},
        {"sups", "Superscript"},
        {"subs", "Subscript"},
        {"rvrn", "Required variation alternates"},
        {"rlig", "Required ligatures"},
        {"ccmp", "Glyph composition"},
        {"mark", "Mark positioning"},
        {"mkmk", "Mark-to-mark positioning"},
        {"vert", "Vertical forms"},
        {"vkrn", "Vertical kerning"},
    };
    return labels;
}

namespace {

// The last two characters of a tag (the whole tag when it is shorter).
std::string lastTwo(std::string_view tag) {
    std::size_t start = tag.size();
    int count = 0;
    // Step back over two UTF-8 characters.
    while (start > 0 && count < 2) {
        --start;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the cut never
        // falls inside a well-formed character.
        if ((std::uint8_t(tag[start]) & 0xC0) != 0x80) ++count;
    }
    return std::string(tag.substr(start));
}

}  // namespace

// An exact name wins over the prefixes, and a prefix match keeps the tag's ending: "ss05" becomes
// "Stylistic set 05".
std::string label(std::string_view tag) {
    const auto& labels = names();
    if (auto it = labels.find(tag); it != labels.end()) return it->second;
    if (tag.starts_with("ss")) return "Stylistic set " + lastTwo(tag);
    if (tag.starts_with("cv")) return "Character variant " + lastTwo(tag);
    return "Font-defined feature";
}

// Doubles enter as their bit patterns, so sizes that differ by the last bit get separate keys, as
// do 0.0 and -0.0. The maps iterate in key order, which gives equal requests equal text: "F" at
// size 12 with liga on is "F|4622945017495814144||liga=1".
std::string cacheKey(const std::string& name, double size, const std::map<std::uint32_t, double>& axes,
                     const std::map<std::string, int>& features) {
    std::string key = name + "|" + std::to_string(std::bit_cast<std::uint64_t>(size)) + "|";
    bool first = true;
    for (const auto& [tag, value] : axes) {
        if (!first) key += ",";
        first = false;
        key += std::to_string(tag) + "=" + std::to_string(std::bit_cast<std::uint64_t>(value));
    }
    key += "|";
    first = true;
    for (const auto& [tag, value] : features) {
        if (!first) key += ",";
        first = false;
        key += tag + "=" + std::to_string(value);
    }
    return key;
}

namespace {

// A count-limited cache; the least recently used entry goes first.
class FontCache {
public:
    std::shared_ptr<const Font> find(const std::string& key) {
        std::lock_guard guard(mutex_);
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        // Splicing moves the node to the front without invalidating iterators, so the index needs
        // no update.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->second;
    }

    void store(const std::string& key, std::shared_ptr<const Font> font) {
        std::lock_guard guard(mutex_);
        // Two threads can miss on the same key and both store it; the later font replaces the
        // earlier one instead of adding a second node.
        if (auto it = index_.find(key); it != index_.end()) {
            it->second->second = std::move(font);
            order_.splice(order_.begin(), order_, it->second);
            return;
        }
        order_.emplace_front(key, std::move(font));
        index_.emplace(key, order_.begin());
        while (order_.size() > fontCacheLimit) {
            // The index entry goes first because its key is read from the list node that is then
            // destroyed.
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

    void clear() {
        std::lock_guard guard(mutex_);
        index_.clear();
        order_.clear();
    }

    std::size_t count() {
        std::lock_guard guard(mutex_);
        return order_.size();
    }

private:
    std::mutex mutex_;
    // Most recently used at the front. Each node keeps its key so that eviction can find the index
    // entry.
    std::list<std::pair<std::string, std::shared_ptr<const Font>>> order_;
    // Points into order_; both hold the same keys whenever the mutex is free.
    std::unordered_map<std::string, std::list<std::pair<std::string, std::shared_ptr<const Font>>>::iterator>
        index_;
};

FontCache& fontCache() {
    static FontCache cache;
    // Fonts registered or activated, or registrations removed: the cached fonts belong to
    // the previous configuration.
    static const int registrationHandler = FontRegistration::addChangeHandler([] { cache.clear(); });
    (void)registrationHandler;
    return cache;
}

}  // namespace

std::shared_ptr<const Font> font(const std::string& name, double size,
                                 const std::map<std::uint32_t, double>& axes,
                                 const std::map<std::string, int>& features) {
    const std::string key = cacheKey(name, size, axes, features);
    if (auto cached = fontCache().find(key)) return cached;
    // Made without holding the cache's lock, so a slow font does not block lookups of others. A
    // null result would be read as a miss and tried again at the next request.
    auto made = TextEngine::font(name, size, axes, features);
    fontCache().store(key, made);
    return made;
}

void clearFontCache() {
    fontCache().clear();
}

std::size_t fontCacheCount() {
    return fontCache().count();
}

}  // namespace glyphmere::OpenType
