/*
 * Keeps scan results in one binary file and answers look-ups from it. Writing sorts the entries by
 * path and index, drops repeated ones and puts a list of offsets before the encoded bodies.
 * Reading checks the magic, the offsets, the entries and their order before it hands out a filled
 * Table, so a look-up can search by halves and decode a single entry in full. The encoding and
 * decoding functions must agree on the order of fields, their widths and the flag bits; a change
 * to one needs the same change in the others and a new magic.
 */
#include "library/catalog/FontFactsCache.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::FontFactsCache {

namespace {

// Raised whenever the layout or the rules behind the facts or the category change: a file of
// another version is then read as empty and rewritten by the next scan.
constexpr std::string_view magic = "Glyphmere font facts 3\n";
constexpr std::int64_t largestFile = 256'000'000;

// The layout after the magic: the number of entries, where each begins (32-bit offsets from
// the first, in the order of their files and indexes), then the entries.

class Encoder {
public:
    explicit Encoder(std::string& out) : out_(out) {}
    template <class T>
    void number(T value) {
        // The bytes go out as they lie in memory, so the width of T and the machine's byte order
        // are part of the layout. Callers therefore name a fixed-width type where the field is an
        // int or a size.
        static_assert(std::is_arithmetic_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
    }
    // A 32-bit length, then the bytes without a terminator: "abc" takes seven bytes, an empty text
    // four.
    void text(std::string_view value) {
        number(static_cast<std::uint32_t>(value.size()));
        out_.append(value);
    }

private:
    // Borrowed: the string must outlive the encoder, and its owner sees it grow, which write()
    // uses to learn where the next entry begins.
    std::string& out_;
};

// Bounds-checked reads; the first read that does not fit leaves the decoder failed.
class Decoder {
public:
    explicit Decoder(std::string_view in) : in_(in) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return in_.empty(); }
    std::string_view rest() const { return in_; }
    template <class T>
    T number() {
        T value{};
        // A read that does not fit gives zero and consumes nothing. A smaller one after it may
        // still succeed, but the flag stays set, so a caller can decode a whole run of fields and
        // ask failed() once at the end.
        if (in_.size() < sizeof(T)) {
            failed_ = true;
            return value;
        }
        std::memcpy(&value, in_.data(), sizeof(T));
        in_.remove_prefix(sizeof(T));
        return value;
    }
    // Valid while the decoded bytes are.
    std::string_view text() {
        const auto size = number<std::uint32_t>();
        // The length is compared with what is left and not added to a position, so even the
        // largest 32-bit value cannot overflow the check.
        if (failed_ || in_.size() < size) {
            failed_ = true;
            return {};
        }
        const std::string_view value = in_.substr(0, size);
        in_.remove_prefix(size);
        return value;
    }

private:
    std::string_view in_;
    bool failed_ = false;
};

// Orders by path, then by index: index 2 of "a.ttf" comes before index 0 of "b.ttf". Sorting in
// write(), the order check in read() and the search in find() all rest on this one comparison. The
// path is only a view, so its text must outlive the key.
struct Key {
    std::string_view path;
    int index = 0;
    auto operator<=>(const Key&) const = default;
};

// An entry as it lies in the file: numbers decoded, texts left in place.
struct Parsed {
    Key key;
    Stamp stamp;
    std::int32_t weight = 0, glyphCount = 0, widthClass = 0;
    std::string_view foundry;
    std::uint32_t featureCount = 0;
    std::string_view features;  // featureCount texts, one after the other
    // In the order encode() writes them: x-height, capital height, ascender, descender, average
    // advance.
    double ratios[5] = {};
    std::string_view panose;
    std::uint8_t flags = 0;
    Category category = Category::other;
};

void encode(Encoder& out, const Source& entry) {
    out.text(entry.path);
    out.number<std::int32_t>(entry.index);
    out.number(entry.stamp.device);
    out.number(entry.stamp.inode);
    out.number(entry.stamp.size);
    out.number(entry.stamp.modified);
    out.number(entry.stamp.changed);
    // The source must point to facts; a null pointer is not checked for here.
    const FontFacts& facts = *entry.facts;
    out.number<std::int32_t>(facts.weight);
    out.number<std::int32_t>(facts.glyphCount);
    out.number<std::int32_t>(facts.widthClass);
    out.text(facts.foundry);
    out.number(static_cast<std::uint32_t>(facts.features.size()));
    for (const std::string& feature : facts.features) out.text(feature);
    for (double ratio : {facts.xHeightRatio, facts.capHeightRatio, facts.ascenderRatio, facts.descenderRatio,
                         facts.averageAdvanceRatio})
        out.number(ratio);
    out.text(std::string_view(reinterpret_cast<const char*>(facts.panose.data()), facts.panose.size()));
    // One bit for each flag, which cachedOf() tests with the same values: an italic monospace face
    // without the others stores 1 + 16 = 17.
    out.number<std::uint8_t>(facts.italic | facts.variable << 1 | facts.color << 2 | facts.bitmap << 3 |
                             facts.monospace << 4);
    // Stored as a name and not as a number, so the order of the enumerators does not matter to the
    // file. A name that categoryFromRawName() does not know makes parseEntry() refuse the entry.
    out.text(rawName(entry.category));
}

// The whole entry that the bytes hold, exactly; nothing when they hold anything else.
std::optional<Parsed> parseEntry(std::string_view bytes) {
    Decoder in(bytes);
    Parsed entry;
    entry.key.path = in.text();
    entry.key.index = in.number<std::int32_t>();
    entry.stamp.device = in.number<std::uint64_t>();
    entry.stamp.inode = in.number<std::uint64_t>();
    entry.stamp.size = in.number<std::int64_t>();
    entry.stamp.modified = in.number<std::int64_t>();
    entry.stamp.changed = in.number<std::int64_t>();
    entry.weight = in.number<std::int32_t>();
    entry.glyphCount = in.number<std::int32_t>();
    entry.widthClass = in.number<std::int32_t>();
    entry.foundry = in.text();
    entry.featureCount = in.number<std::uint32_t>();
    const std::string_view featuresBegin = in.rest();
    // Only steps over the texts to find where they end. Stopping at the first failure keeps a
    // damaged, huge count from running through billions of empty reads.
    for (std::uint32_t i = 0; i < entry.featureCount && !in.failed(); ++i) in.text();
    entry.features = featuresBegin.substr(0, featuresBegin.size() - in.rest().size());
    for (double& ratio : entry.ratios) ratio = in.number<double>();
    entry.panose = in.text();
    entry.flags = in.number<std::uint8_t>();
    const std::optional<Category> category = categoryFromRawName(in.text());
    // Bytes left over refuse the entry just as missing ones do, so a wrong offset shows even when
    // the fields happen to decode.
    if (in.failed() || !in.atEnd() || !category) return std::nullopt;
    entry.category = *category;
    return entry;
}

// The path and index an entry begins with.
std::optional<Key> keyAt(std::string_view bytes) {
    // Reads no further than the key, because a search compares several entries and needs nothing
    // else of them: about ten among a thousand.
    Decoder in(bytes);
    Key key;
    key.path = in.text();
    key.index = in.number<std::int32_t>();
    if (in.failed()) return std::nullopt;
    return key;
}

// Copies the texts into strings, so the result may outlive the table whose bytes the parsed entry
// refers to.
Cached cachedOf(const Parsed& parsed) {
    Cached entry;
    FontFacts& facts = entry.facts;
    facts.weight = parsed.weight;
    facts.glyphCount = parsed.glyphCount;
    facts.widthClass = parsed.widthClass;
    facts.foundry = std::string(parsed.foundry);
    facts.features.reserve(parsed.featureCount);
    Decoder features(parsed.features);
    // No check for failure is needed: parseEntry() has already walked exactly these texts with
    // this count.
    for (std::uint32_t i = 0; i < parsed.featureCount; ++i) facts.features.emplace_back(features.text());
    facts.xHeightRatio = parsed.ratios[0];
    facts.capHeightRatio = parsed.ratios[1];
    facts.ascenderRatio = parsed.ratios[2];
    facts.descenderRatio = parsed.ratios[3];
    facts.averageAdvanceRatio = parsed.ratios[4];
    facts.panose.assign(parsed.panose.begin(), parsed.panose.end());
    facts.italic = parsed.flags & 1;
    facts.variable = parsed.flags & 2;
    facts.color = parsed.flags & 4;
    facts.bitmap = parsed.flags & 8;
    facts.monospace = parsed.flags & 16;
    entry.category = parsed.category;
    return entry;
}

// Where the entries begin in a file of count entries.
std::size_t entriesBegin(std::size_t count) {
    // The magic, the count and one offset for each entry: three entries begin 16 bytes after the
    // magic.
    return magic.size() + sizeof(std::uint32_t) * (count + 1);
}

}  // namespace

std::optional<Stamp> stamp(const std::filesystem::path& path) {
    // A relative path starts from the working directory; for an absolute one the descriptor is
    // ignored.
    return stamp(AT_FDCWD, path.c_str());
}

std::optional<Stamp> stamp(int folder, const char* name) {
    struct stat status {};
    // Links are followed, so the stamp is the target's. Folders, devices and other things that are
    // not regular files have none.
    if (::fstatat(folder, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    auto nanoseconds = [](const timespec& time) {
        // Widened to 64 bits before multiplying; 2 seconds and 5 nanoseconds give 2'000'000'005.
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return Stamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                 static_cast<std::int64_t>(status.st_size), nanoseconds(status.st_mtim),
                 nanoseconds(status.st_ctim)};
}

std::optional<Cached> Table::find(const FontFile& file, const Stamp& stamp) const {
    // An empty table may hold no bytes at all, and substr() would throw for a start beyond their
    // end.
    if (offsets_.empty()) return std::nullopt;
    const std::string_view entries = std::string_view(bytes_).substr(entriesBegin(offsets_.size()));
    const Key wanted{file.path.native(), file.index};
    auto it =
        std::lower_bound(offsets_.begin(), offsets_.end(), wanted, [&](std::uint32_t offset, const Key& key) {
            // The slice runs on past the entry, which does no harm as the key lies at its start.
            // read() has parsed each entry before, so the empty key is only a formal fallback.
            return keyAt(entries.substr(offset)).value_or(Key{}) < key;
        });
    if (it == offsets_.end()) return std::nullopt;
    const std::size_t end = it + 1 == offsets_.end() ? entries.size() : *(it + 1);
    const std::optional<Parsed> parsed = parseEntry(entries.substr(*it, end - *it));
    // The search gives the first key that is not smaller, which may belong to another face, so the
    // key is compared again. A differing stamp means that the file has changed since the entry was
    // written.
    if (!parsed || parsed->key != wanted || parsed->stamp != stamp) return std::nullopt;
    return cachedOf(*parsed);
}

std::filesystem::path location() {
    return Locations::cacheFolder() / "font-facts.cache";
}

Table read(const std::filesystem::path& file) {
    Table table;
    try {
        table.bytes_ = GlyphmereInputFile::read(file, largestFile);
    } catch (const Error&) {
        return Table{};
    }
    // These views serve only within this function. The table keeps offsets instead, which stay
    // right when its string is moved.
    const std::string_view bytes(table.bytes_);
    if (!bytes.starts_with(magic)) return Table{};
    Decoder in(bytes.substr(magic.size()));
    const auto count = in.number<std::uint32_t>();
    // Bounds a damaged count before memory is set aside for it: a file of 400 bytes can claim at
    // most 100 entries.
    if (in.failed() || count > bytes.size() / sizeof(std::uint32_t)) return Table{};
    const std::size_t begin = entriesBegin(count);
    if (begin > bytes.size()) return Table{};
    table.offsets_.resize(count);
    for (std::uint32_t& offset : table.offsets_) offset = in.number<std::uint32_t>();
    // Every entry whole and exactly in its place, in ascending order, so that a look-up never
    // meets a damaged or misplaced one.
    const std::string_view entries = bytes.substr(begin);
    if (count == 0 && !entries.empty()) return Table{};
    std::optional<Key> previous;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t offset = table.offsets_[i];
        const std::size_t end = i + 1 == count ? entries.size() : table.offsets_[i + 1];
        // The first entry starts at 0 and each ends where the next begins, so there are no gaps or
        // overlaps; an empty or backward range is refused.
        if ((i == 0 && offset != 0) || end <= offset || end > entries.size()) return Table{};
        const std::optional<Parsed> parsed = parseEntry(entries.substr(offset, end - offset));
        // Strictly ascending: two entries with the same key empty the table as well.
        if (!parsed || (previous && !(*previous < parsed->key))) return Table{};
        previous = parsed->key;
    }
    return table;
}

void write(const std::filesystem::path& file, std::vector<Source> entries) {
    const auto key = [](const Source& entry) { return Key{entry.path, entry.index}; };
    // Must be stable: entries with equal keys keep the order they were given in, and the loop
    // below relies on that to keep the last. A1, B, A2 become A1, A2, B, and A1 is skipped.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Source& a, const Source& b) { return key(a) < key(b); });
    std::string body;
    std::vector<std::uint32_t> offsets;
    offsets.reserve(entries.size());
    Encoder out(body);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Of entries for the same face, the last.
        if (i + 1 < entries.size() && key(entries[i]) == key(entries[i + 1])) continue;
        // Checked before the offset is narrowed, so each stored offset fits in 32 bits.
        if (body.size() > static_cast<std::size_t>(largestFile))
            throw Error(ErrorDomain::file, "The font facts are too many to keep.");
        offsets.push_back(static_cast<std::uint32_t>(body.size()));
        encode(out, entries[i]);
    }
    std::string bytes(magic);
    bytes.reserve(entriesBegin(offsets.size()) + body.size());
    Encoder head(bytes);
    head.number(static_cast<std::uint32_t>(offsets.size()));
    for (std::uint32_t offset : offsets) head.number(offset);
    bytes += body;
    AtomicFile::createFolder(file.parent_path());
    AtomicFile::write(file, bytes);
}

// Builds sources that borrow the paths and facts, so the entries must be non-null and stay alive
// until this returns.
void write(const std::filesystem::path& file, const std::vector<const Entry*>& entries) {
    std::vector<Source> sources;
    sources.reserve(entries.size());
    for (const Entry* entry : entries)
        sources.push_back({entry->path, entry->index, entry->stamp, &entry->facts, entry->category});
    write(file, std::move(sources));
}

}  // namespace glyphmere::FontFactsCache
