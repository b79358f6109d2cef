/*
 * Decides which characters of a project are exported and derives a fingerprint from everything
 * that shapes them. mappedGlyphs picks the glyphs, and its result feeds the scope, the kerning,
 * the font source and the payload. writePayload describes the mapped artwork, kerning, metrics,
 * provenance and weight as JSON; a PayloadWriter either keeps that text or folds it into a hash as
 * it goes. Both modes run the same writing code, so the hash is that of the text revisionPayload
 * returns, and any change to the written order or format changes the fingerprints.
 */
#include "letterform/export/truetype/Identity.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>

#include "letterform/document/ExportError.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/export/truetype/Naming.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Refuses control characters, the no-break space at 0xA0, surrogates and values beyond Unicode.
bool exportableScalar(std::uint32_t s) {
    if (s <= 0x1F) return false;
    if (s >= 0x7F && s <= 0xA0) return false;
    if (s > 0x10FFFF) return false;
    if (s >= 0xD800 && s <= 0xDFFF) return false;
    // The last two code points of every plane are noncharacters; 0x1FFFE masks to 0xFFFE and is
    // refused.
    if ((s & 0xFFFF) == 0xFFFE || (s & 0xFFFF) == 0xFFFF) return false;
    return true;
}

constexpr std::uint64_t fnvPrime = 0x100000001b3ull;

// Takes the running state and returns the new one, so a text can be hashed in pieces with the same
// result as in one go.
std::uint64_t fnv1aInline(const char* data, std::size_t size, std::uint64_t hash) {
    for (std::size_t i = 0; i < size; ++i) {
        // Without the cast a signed char above 0x7F would sign-extend and disturb the upper bytes
        // of the state.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= fnvPrime;
    }
    return hash;
}

// What hashing a fixed text does to any FNV-1a state. XOR with a byte changes only the
// state's low byte, and the low byte of a product depends only on the factors' low bytes,
// so over the whole text h becomes h * prime^n + offsets[h mod 256]: one step instead of n.
class HashedLiteral {
public:
    explicit HashedLiteral(std::string text) : text_(std::move(text)) {
        // Wraps modulo 2^64 like the hash itself, so the identity in apply stays exact.
        for (std::size_t i = 0; i < text_.size(); ++i) power_ *= fnvPrime;
        // Runs the real hash once for each possible low byte and keeps what the plain
        // multiplication misses. For the state 0x1234, apply multiplies by power_ and adds
        // offsets_[0x34]. The 256 runs pay off because a literal is built once and applied often.
        for (std::uint64_t low = 0; low < 256; ++low)
            offsets_[low] = fnv1aInline(text_.data(), text_.size(), low) - low * power_;
    }
    std::uint64_t apply(std::uint64_t hash) const { return hash * power_ + offsets_[hash & 0xFF]; }
    std::string_view text() const { return text_; }

private:
    std::string text_;
    std::uint64_t power_ = 1;
    std::array<std::uint64_t, 256> offsets_{};
};

// The payload's keys; each is written as its quoted name and a colon.
enum class PayloadKey {
    baseline,
    capHeight,
    closed,
    contours,
    designWidth,
    distributionNotice,
    glyphs,
    incoming,
    kerning,
    left,
    leftSideBearing,
    metrics,
    nibStyle,
    nodes,
    outgoing,
    point,
    points,
    pressure,
    provenance,
    right,
    rightSideBearing,
    scalar,
    sourcePostScriptNames,
    strokes,
    value,
    vectorPaths,
    weightClass,
    width,
    x,
    xHeight,
    y,
};

// Indexed by the value of PayloadKey, so both lists need the same order: closed is 2 and so is
// "closed" here. A new key goes into both at the same place, and the array size grows with it. A
// list that is too short still compiles and leaves empty names at the end.
constexpr std::array<std::string_view, 31> payloadKeyNames = {
    "baseline",
    "capHeight",
    "closed",
    "contours",
    "designWidth",
    "distributionNotice",
    "glyphs",
    "incoming",
    "kerning",
    "left",
    "leftSideBearing",
    "metrics",
    "nibStyle",
    "nodes",
    "outgoing",
    "point",
    "points",
    "pressure",
    "provenance",
    "right",
    "rightSideBearing",
    "scalar",
    "sourcePostScriptNames",
    "strokes",
    "value",
    "vectorPaths",
    "weightClass",
    "width",
    "x",
    "xHeight",
    "y",
};

const HashedLiteral* keyLiterals() {
    // Built on the first call and not changed afterwards, so the pointer handed to each writer
    // stays valid.
    static const std::vector<HashedLiteral> literals = [] {
        std::vector<HashedLiteral> made;
        made.reserve(payloadKeyNames.size());
        for (std::string_view name : payloadKeyNames) made.emplace_back("\"" + std::string(name) + "\":");
        return made;
    }();
    return literals.data();
}

// A compact JSON writer for the revision payload; callers write keys in code-point order.
// Text goes straight into one buffer, and each distinct number is formatted once. A writer
// made for hashing keeps only a small buffer and folds it into the FNV-1a hash whenever it
// fills, so the whole text never exists at once.
class PayloadWriter {
public:
    enum class Mode { text, hash };
    // The estimate counts only in text mode. The buffer is given its full size at once, and used_
    // tells how much of it is text.
    PayloadWriter(Mode mode, std::size_t estimate)
        : mode_(mode), buffer_(mode == Mode::hash ? hashBufferSize : estimate, '\0') {}

    void key(PayloadKey key) {
        comma();
        const HashedLiteral& literal = keys_[static_cast<std::size_t>(key)];
        if (mode_ == Mode::hash) {
            // FNV-1a depends on byte order, so buffered text has to enter the hash before the key
            // does.
            flush();
            hash_ = literal.apply(hash_);
        } else {
            append(literal.text());
        }
        // The value after the colon must not be preceded by a comma.
        fresh_ = true;
    }
    void number(double value) {
        comma();
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        // The top 8 bits of the product choose one of 256 slots. Numbers that share a slot replace
        // each other, which costs a new formatting but never a wrong text, since the full bits are
        // compared.
        CachedNumber& cached = numbers_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - numberCacheBits)];
        if (cached.length != 0 && cached.bits == bits) {
            // Copies all 23 bytes because a fixed size is cheap; used_ moves by the real length,
            // so the surplus is overwritten or cut off later.
            std::memcpy(room(sizeof cached.text), cached.text, sizeof cached.text);
            used_ += cached.length;
            return;
        }
        // to_chars writes the shortest text that reads back as the same double, at most 24
        // characters.
        char* out = room(32);
        auto result = std::to_chars(out, out + 32, value);
        auto length = static_cast<std::size_t>(result.ptr - out);
        used_ += length;
        // A text of 24 characters does not fit the entry, which then keeps its previous number.
        if (length <= sizeof cached.text) {
            cached.bits = bits;
            cached.length = static_cast<std::uint8_t>(length);
            std::memcpy(cached.text, out, length);
        }
    }
    void integer(long long value) {
        comma();
        // The longest value, the smallest long long, takes 20 characters.
        char* out = room(24);
        used_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
    }
    void boolean(bool value) {
        comma();
        append(value ? std::string_view("true") : std::string_view("false"));
    }
    void string(std::string_view text) {
        comma();
        quoted(text);
    }
    // Escapes quotes, backslashes and control bytes only. Bytes from 0x80 up pass unchanged, so
    // UTF-8 text stays as it is.
    void quoted(std::string_view text) {
        put('"');
        for (unsigned char c : text) {
            if (c == '"' || c == '\\') {
                put('\\');
                put(static_cast<char>(c));
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                append(escaped);
            } else {
                put(static_cast<char>(c));
            }
        }
        put('"');
    }
    void open(char bracket) {
        comma();
        put(bracket);
        fresh_ = true;
    }
    // Clearing fresh_ also covers an empty list, so whatever follows the bracket gets its comma.
    void close(char bracket) {
        put(bracket);
        fresh_ = false;
    }
    // Cuts the unused tail and moves the buffer out, so the writer is finished after this call.
    std::string takeText() {
        buffer_.resize(used_);
        return std::move(buffer_);
    }
    // Text still in the buffer is not yet part of the hash, hence the flush.
    std::uint64_t takeHash() {
        flush();
        return hash_;
    }

private:
    static constexpr int numberCacheBits = 8;
    struct CachedNumber {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;  // 0 while the entry is unused
        char text[23] = {};
    };

    static constexpr std::size_t hashBufferSize = 16384;

    // Space for `size` (at most 64) more bytes at the end of the text; the caller advances used_.
    char* room(std::size_t size) {
        // A hashing writer makes room by emptying its buffer, a text writer by at least doubling
        // it. Either way a pointer from an earlier call must not be used again.
        if (buffer_.size() - used_ < size) {
            if (mode_ == Mode::hash)
                flush();
            else
                buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
        }
        return buffer_.data() + used_;
    }
    void flush() {
        hash_ = fnv1aInline(buffer_.data(), used_, hash_);
        used_ = 0;
    }
    void put(char c) {
        *room(1) = c;
        ++used_;
    }
    void append(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    // Called before each key, value and opening bracket. fresh_ is set right after a key or an
    // opening bracket, where no comma belongs.
    void comma() {
        if (!fresh_ && started_) put(',');
        fresh_ = false;
        started_ = true;
    }

    Mode mode_;
    const HashedLiteral* keys_ = keyLiterals();
    std::string buffer_;
    // Bytes of buffer_ that hold text; what lies beyond is leftover or zero.
    std::size_t used_ = 0;
    // The standard 64-bit starting state of FNV-1a.
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
    bool fresh_ = true;
    bool started_ = false;
    std::array<CachedNumber, std::size_t{1} << numberCacheBits> numbers_{};
};

// Pressure is written only when asked for and present, so contour points and path handles leave it
// out and it has no effect on the fingerprint there.
void writePoint(PayloadWriter& w, const VuveZirPoint& p, bool withPressure) {
    w.open('{');
    if (withPressure && p.pressure) {
        w.key(PayloadKey::pressure);
        w.number(*p.pressure);
    }
    w.key(PayloadKey::x);
    w.number(p.x);
    w.key(PayloadKey::y);
    w.number(p.y);
    w.close('}');
}

void writeStroke(PayloadWriter& w, const VuveZirStroke& stroke) {
    w.open('{');
    // A missing list is left out while an empty one is written as [], so the two give different
    // payloads. The same holds for vectorPaths.
    if (stroke.contours) {
        w.key(PayloadKey::contours);
        w.open('[');
        for (const auto& contour : *stroke.contours) {
            w.open('[');
            for (const VuveZirPoint& p : contour) writePoint(w, p, false);
            w.close(']');
        }
        w.close(']');
    }
    w.key(PayloadKey::nibStyle);
    w.string(rawName(stroke.resolvedNibStyle()));
    w.key(PayloadKey::points);
    w.open('[');
    for (const VuveZirPoint& p : stroke.points) writePoint(w, p, true);
    w.close(']');
    if (stroke.vectorPaths) {
        w.key(PayloadKey::vectorPaths);
        w.open('[');
        for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
            w.open('{');
            w.key(PayloadKey::closed);
            w.boolean(path.closed);
            w.key(PayloadKey::nodes);
            w.open('[');
            for (const VuveZirVectorNode& node : path.nodes) {
                w.open('{');
                // A handle the node lacks is omitted, which keeps it distinct from a handle at
                // 0,0.
                if (node.incoming) {
                    w.key(PayloadKey::incoming);
                    writePoint(w, *node.incoming, false);
                }
                if (node.outgoing) {
                    w.key(PayloadKey::outgoing);
                    writePoint(w, *node.outgoing, false);
                }
                w.key(PayloadKey::point);
                writePoint(w, node.point, false);
                w.close('}');
            }
            w.close(']');
            w.close('}');
        }
        w.close(']');
    }
    w.key(PayloadKey::width);
    w.number(stroke.width);
    w.close('}');
}

std::set<std::string> mappedCharacterSet(const std::vector<MappedGlyph>& mappings) {
    std::set<std::string> characters;
    for (const MappedGlyph& m : mappings) characters.insert(m.character);
    return characters;
}

}  // namespace

// Collects the exportable characters in a map keyed by scalar, so the result is sorted and free of
// duplicates whatever the order of project.characters.
std::vector<MappedGlyph> mappedGlyphs(const VuveZirProject& project) {
    std::map<std::uint32_t, MappedGlyph> table;
    // The space is mapped in every project and has no glyph; later code tests for the null pointer
    // before it touches artwork.
    table[0x20] = MappedGlyph{" ", 0x20, nullptr};
    for (const std::string& character : project.characters) {
        if (character == " ") continue;
        const VuveZirGlyph* glyph = VuveZirDesign::findGlyph(project.glyphs, character);
        if (!glyph || !glyph->hasArtwork()) continue;
        std::u32string scalars = utf8Scalars(character);
        // A character made of several scalars, such as a letter with a separate combining accent,
        // has no single code to map and is passed over.
        if (scalars.size() != 1 || !exportableScalar(scalars[0])) continue;
        // The first entry for a scalar wins; a repeated character changes nothing.
        table.try_emplace(scalars[0], MappedGlyph{character, scalars[0], glyph});
    }
    std::vector<MappedGlyph> mappings;
    mappings.reserve(table.size());
    for (auto& [scalar, mapping] : table) mappings.push_back(std::move(mapping));
    return mappings;
}

VuveZirTrueTypeExportScope exportScope(const VuveZirProject& project,
                                       const std::vector<MappedGlyph>& mappings) {
    VuveZirTrueTypeExportScope scope;
    for (const MappedGlyph& m : mappings) {
        // Leaves out the space, which is mapped without artwork.
        if (m.glyph) scope.mappedArtworkCharacters.push_back(m.character);
    }
    // The views point into mappings, which outlives them here; sorting them makes the binary
    // search below valid.
    std::vector<std::string_view> mapped;
    mapped.reserve(mappings.size());
    for (const MappedGlyph& m : mappings) mapped.emplace_back(m.character);
    std::sort(mapped.begin(), mapped.end());
    for (const std::string& character : project.characters) {
        // Skipped characters keep the order of the project. The space is not among them when
        // mappings come from mappedGlyphs.
        if (!std::binary_search(mapped.begin(), mapped.end(), std::string_view(character)))
            scope.skippedCharacters.push_back(character);
    }
    return scope;
}

std::vector<KernPair> resolvedKerning(const VuveZirProject& project,
                                      const std::set<std::string>& characters) {
    std::vector<VuveZirResolvedKern> resolved = project.resolvedKerning(characters);
    std::vector<KernPair> pairs;
    pairs.reserve(resolved.size());
    for (const VuveZirResolvedKern& kern : resolved) pairs.push_back({kern.left, kern.right, kern.value});
    return pairs;
}

namespace {

// The resolved kerning of the mapped characters; a project without pairs has none, and the
// character set is then not built.
std::vector<KernPair> mappedKerning(const VuveZirProject& project, const std::vector<MappedGlyph>& mappings) {
    if (!project.kerningPairs || project.kerningPairs->empty()) return {};
    return resolvedKerning(project, mappedCharacterSet(mappings));
}

// Only sizes the text buffer; a low guess costs a regrowth, not correctness. One stroke of 10
// points without contours, paths or kerning gives 4096 + 96 + 480 = 4672.
std::size_t payloadEstimate(const std::vector<MappedGlyph>& mappings, const std::vector<KernPair>& kerning) {
    std::size_t estimate = 4096 + 64 * kerning.size();
    for (const MappedGlyph& m : mappings) {
        if (!m.glyph) continue;
        for (const VuveZirStroke& stroke : m.glyph->strokes) {
            estimate += 96 + 48 * stroke.points.size();
            if (stroke.contours) {
                for (const auto& contour : *stroke.contours) estimate += 32 * contour.size() + 4;
            }
            if (stroke.vectorPaths) {
                for (const VuveZirVectorPath& path : *stroke.vectorPaths)
                    estimate += 160 * path.nodes.size() + 32;
            }
        }
    }
    return estimate;
}

// Writes the keys of each object in code-point order, with optional ones left out when absent.
// Glyphs arrive sorted by scalar, so reordering the characters of a project does not change the
// payload.
void writePayload(PayloadWriter& w, const VuveZirProject& project, std::uint16_t weightClass,
                  const std::vector<MappedGlyph>& mappings, const std::vector<KernPair>& kerning) {
    w.open('{');
    w.key(PayloadKey::glyphs);
    w.open('[');
    for (const MappedGlyph& m : mappings) {
        // The space carries no artwork and is not recorded.
        if (!m.glyph) continue;
        const VuveZirGlyph& g = *m.glyph;
        w.open('{');
        if (g.contourDesignWidth) {
            w.key(PayloadKey::designWidth);
            w.number(*g.contourDesignWidth);
        }
        w.key(PayloadKey::leftSideBearing);
        w.number(g.leftSideBearing);
        w.key(PayloadKey::rightSideBearing);
        w.number(g.rightSideBearing);
        w.key(PayloadKey::scalar);
        w.integer(m.scalar);
        w.key(PayloadKey::strokes);
        w.open('[');
        for (const VuveZirStroke& stroke : g.strokes) writeStroke(w, stroke);
        w.close(']');
        w.close('}');
    }
    w.close(']');
    // No kerning key is written for an empty list, so pairs that resolve to nothing count the same
    // as no pairs.
    if (!kerning.empty()) {
        w.key(PayloadKey::kerning);
        w.open('[');
        for (const KernPair& pair : kerning) {
            w.open('{');
            w.key(PayloadKey::left);
            w.string(pair.left);
            w.key(PayloadKey::right);
            w.string(pair.right);
            w.key(PayloadKey::value);
            w.integer(pair.value);
            w.close('}');
        }
        w.close(']');
    }
    w.key(PayloadKey::metrics);
    w.open('{');
    w.key(PayloadKey::baseline);
    w.number(project.metrics.baseline);
    w.key(PayloadKey::capHeight);
    w.number(project.metrics.capHeight);
    w.key(PayloadKey::xHeight);
    w.number(project.metrics.xHeight);
    w.close('}');
    if (project.remixProvenance) {
        w.key(PayloadKey::provenance);
        w.open('{');
        w.key(PayloadKey::distributionNotice);
        w.string(project.remixProvenance->distributionNotice);
        w.key(PayloadKey::sourcePostScriptNames);
        w.open('[');
        for (const std::string& name : project.remixProvenance->sourcePostScriptNames) w.string(name);
        w.close(']');
        w.close('}');
    }
    w.key(PayloadKey::weightClass);
    w.integer(weightClass);
    w.close('}');
}

std::string payload(const VuveZirProject& project, std::uint16_t weightClass,
                    const std::vector<MappedGlyph>& mappings, const std::vector<KernPair>& kerning) {
    PayloadWriter w(PayloadWriter::Mode::text, payloadEstimate(mappings, kerning));
    writePayload(w, project, weightClass, mappings, kerning);
    return w.takeText();
}

std::uint64_t payloadHash(const VuveZirProject& project, std::uint16_t weightClass,
                          const std::vector<MappedGlyph>& mappings, const std::vector<KernPair>& kerning) {
    // Hashing works in a buffer of fixed size, so no estimate is needed.
    PayloadWriter w(PayloadWriter::Mode::hash, 0);
    writePayload(w, project, weightClass, mappings, kerning);
    return w.takeHash();
}

}  // namespace

std::string revisionPayload(const VuveZirProject& project, std::uint16_t weightClass) {
    std::vector<MappedGlyph> mappings = mappedGlyphs(project);
    return payload(project, weightClass, mappings, mappedKerning(project, mappings));
}

FontRevision fontRevision(const VuveZirProject& project, std::uint16_t weightClass) {
    FontRevision revision;
    std::vector<MappedGlyph> mappings = mappedGlyphs(project);
    revision.fingerprint =
        fingerprintText(payloadHash(project, weightClass, mappings, mappedKerning(project, mappings)));
    return revision;
}

// Spares the work when the caller already has both lists. They must be those the other overload
// would derive from the project, or the fingerprints differ.
FontRevision fontRevision(const VuveZirProject& project, std::uint16_t weightClass,
                          const std::vector<MappedGlyph>& mappings, const std::vector<KernPair>& kerning) {
    FontRevision revision;
    revision.fingerprint = fingerprintText(payloadHash(project, weightClass, mappings, kerning));
    return revision;
}

FontSource fontSource(const VuveZirProject& project, const std::vector<MappedGlyph>& mappings) {
    FontSource source;
    source.baseline = project.metrics.baseline;
    source.xHeight = project.metrics.xHeight;
    source.capHeight = project.metrics.capHeight;
    source.projectID = project.id;
    // Lowers ASCII letters only and independently of the locale, so IDs that differ in case alone
    // come out equal: "3F-A" becomes "3f-a".
    std::transform(source.projectID.begin(), source.projectID.end(), source.projectID.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (project.remixProvenance) {
        source.derivative = true;
        source.sourcePostScriptNames = project.remixProvenance->sourcePostScriptNames;
        source.distributionNotice = project.remixProvenance->distributionNotice;
    }
    source.kerning = mappedKerning(project, mappings);
    for (const MappedGlyph& m : mappings) {
        // Holds only scalars with artwork, so the space is absent.
        if (m.glyph) source.drawnScalars.insert(m.scalar);
    }
    return source;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
