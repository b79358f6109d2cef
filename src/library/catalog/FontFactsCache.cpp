#include "library/catalog/FontFactsCache.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"

namespace glyphmere::FontFactsCache {

namespace {

// Raised whenever the layout or the rules behind the facts or the category change: an older
// file is then read as empty and rewritten by the next scan.
constexpr std::string_view magic = "Glyphmere font facts 2\n";
constexpr std::int64_t largestFile = 256'000'000;

std::string key(const std::string& path, int index) {
    std::string text;
    text.reserve(path.size() + 12);
    text.append(path).push_back('\0');
    text.append(std::to_string(index));
    return text;
}

class Encoder {
public:
    explicit Encoder(std::string& out) : out_(out) {}
    template <class T>
    void number(T value) {
        static_assert(std::is_arithmetic_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
    }
    void text(std::string_view value) {
        number(static_cast<std::uint32_t>(value.size()));
        out_.append(value);
    }

private:
    std::string& out_;
};

// Bounds-checked reads; the first read that does not fit leaves the decoder failed.
class Decoder {
public:
    explicit Decoder(std::string_view in) : in_(in) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return in_.empty(); }
    template <class T>
    T number() {
        T value{};
        if (in_.size() < sizeof(T)) {
            failed_ = true;
            return value;
        }
        std::memcpy(&value, in_.data(), sizeof(T));
        in_.remove_prefix(sizeof(T));
        return value;
    }
    std::string text() {
        const auto size = number<std::uint32_t>();
        if (failed_ || in_.size() < size) {
            failed_ = true;
            return {};
        }
        std::string value(in_.substr(0, size));
        in_.remove_prefix(size);
        return value;
    }

private:
    std::string_view in_;
    bool failed_ = false;
};

void encode(Encoder& out, const Entry& entry) {
    out.text(entry.path);
    out.number<std::int32_t>(entry.index);
    out.number(entry.stamp.device);
    out.number(entry.stamp.inode);
    out.number(entry.stamp.size);
    out.number(entry.stamp.modified);
    out.number(entry.stamp.changed);
    const FontFacts& facts = entry.facts;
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
    out.number<std::uint8_t>(facts.italic | facts.variable << 1 | facts.color << 2 | facts.bitmap << 3 |
                             facts.monospace << 4);
    out.text(rawName(entry.category));
}

std::optional<Entry> decode(Decoder& in) {
    Entry entry;
    entry.path = in.text();
    entry.index = in.number<std::int32_t>();
    entry.stamp.device = in.number<std::uint64_t>();
    entry.stamp.inode = in.number<std::uint64_t>();
    entry.stamp.size = in.number<std::int64_t>();
    entry.stamp.modified = in.number<std::int64_t>();
    entry.stamp.changed = in.number<std::int64_t>();
    FontFacts& facts = entry.facts;
    facts.weight = in.number<std::int32_t>();
    facts.glyphCount = in.number<std::int32_t>();
    facts.widthClass = in.number<std::int32_t>();
    facts.foundry = in.text();
    const auto features = in.number<std::uint32_t>();
    for (std::uint32_t i = 0; i < features && !in.failed(); ++i) facts.features.push_back(in.text());
    for (double* ratio : {&facts.xHeightRatio, &facts.capHeightRatio, &facts.ascenderRatio,
                          &facts.descenderRatio, &facts.averageAdvanceRatio})
        *ratio = in.number<double>();
    const std::string panose = in.text();
    facts.panose.assign(panose.begin(), panose.end());
    const auto flags = in.number<std::uint8_t>();
    facts.italic = flags & 1;
    facts.variable = flags & 2;
    facts.color = flags & 4;
    facts.bitmap = flags & 8;
    facts.monospace = flags & 16;
    const std::optional<Category> category = categoryFromRawName(in.text());
    if (in.failed() || !category) return std::nullopt;
    entry.category = *category;
    return entry;
}

}  // namespace

std::optional<Stamp> stamp(const std::filesystem::path& path) {
    return stamp(AT_FDCWD, path.c_str());
}

std::optional<Stamp> stamp(int folder, const char* name) {
    struct stat status {};
    if (::fstatat(folder, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    auto nanoseconds = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return Stamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                 static_cast<std::int64_t>(status.st_size), nanoseconds(status.st_mtim),
                 nanoseconds(status.st_ctim)};
}

const Entry* Table::find(const FontFile& file, const Stamp& stamp) const {
    auto it = entries_.find(key(file.path.native(), file.index));
    if (it == entries_.end() || it->second.stamp != stamp) return nullptr;
    return &it->second;
}

void Table::insert(Entry entry) {
    std::string name = key(entry.path, entry.index);
    entries_.insert_or_assign(std::move(name), std::move(entry));
}

std::filesystem::path location() {
    return Locations::cacheFolder() / "font-facts.cache";
}

Table read(const std::filesystem::path& file) {
    Table table;
    std::string bytes;
    try {
        bytes = GlyphmereInputFile::read(file, largestFile);
    } catch (const Error&) {
        return table;
    }
    std::string_view rest(bytes);
    if (!rest.starts_with(magic)) return table;
    rest.remove_prefix(magic.size());
    Decoder in(rest);
    const auto count = in.number<std::uint32_t>();
    table.reserve(std::min<std::size_t>(count, bytes.size() / 64));
    for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
        std::optional<Entry> entry = decode(in);
        if (!entry) return Table{};
        table.insert(std::move(*entry));
    }
    if (in.failed() || !in.atEnd()) return Table{};
    return table;
}

void write(const std::filesystem::path& file, const std::vector<const Entry*>& entries) {
    std::string bytes(magic);
    Encoder out(bytes);
    out.number(static_cast<std::uint32_t>(entries.size()));
    for (const Entry* entry : entries) encode(out, *entry);
    AtomicFile::createFolder(file.parent_path());
    AtomicFile::write(file, bytes);
}

}  // namespace glyphmere::FontFactsCache
