/*
 * Keeps the glyph list of one face, narrows it by group and query, and produces the SVGs and texts
 * that leave it. Setting a new face starts a worker that posts to the main context twice: first
 * the entries, which are filtered and shown, then the search texts that later filtering uses. Both
 * posts test the stop token, the liveness pointer and the run number before they touch the object,
 * so a superseded run has no effect. The setters return early when the value is unchanged;
 * otherwise they store it, refilter where the list depends on it, and emit the signal.
 */
#include "library/inspector/GlyphBrowser.hpp"

#include <algorithm>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/MainContext.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {

namespace {

std::string trimmedSpacesAndTabs(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Text made of blanks alone becomes empty, which the filter treats as no query.
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string singlePathComponent(std::string_view name) {
    std::string out(name);
    // Replacement runs before the dots are dropped: "../a" becomes "..-a" and then "-a". Bytes
    // above 0x7F stay as they are, so UTF-8 names survive. A name of dots alone gives an empty
    // string.
    for (char& c : out)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '-';
    const std::size_t first = out.find_first_not_of('.');
    return first == std::string::npos ? std::string() : out.substr(first);
}

const std::vector<std::string>& GlyphBrowser::groups() {
    static const std::vector<std::string> names = {"All glyphs",  "Letters",         "Numbers", "Marks",
                                                   "Punctuation", "Symbols / other", "Unmapped"};
    return names;
}

GlyphBrowser::GlyphBrowser(std::string faceName, std::map<std::uint32_t, double> axes) {
    setFace(std::move(faceName), std::move(axes));
}

GlyphBrowser::~GlyphBrowser() {
    // Dropping the pointer first makes posts that are still queued return without reading the
    // destroyed object. The jthread member then joins the worker in its own destructor.
    alive_.reset();
    worker_.request_stop();
}

void GlyphBrowser::setFace(std::string faceName, std::map<std::uint32_t, double> axes) {
    // The comparison must precede the moves below. The test for a missing font makes the
    // constructor's call load even when the name equals the initial empty one.
    const bool newFace = faceName != faceName_ || !font_;
    faceName_ = std::move(faceName);
    axes_ = std::move(axes);
    font_ = TextEngine::font(faceName_, 100, axes_);
    if (newFace) {
        load();
    } else {
        // A change of axes alone replaces the drawing font but keeps the entries, the selection
        // and any running load, since the catalogue is read from a font without axes.
        changed.emit();
    }
}

void GlyphBrowser::load() {
    loading_ = true;
    selected_.reset();
    // The number identifies this run; a post that carries an older one is ignored.
    const std::uint64_t run = ++run_;
    // Replacing the worker stops the previous one (it stops within 1,024 steps) first.
    worker_ = std::jthread();
    auto plain = TextEngine::font(faceName_, 100);
    // The worker gets copies and a weak pointer. It passes self along but leaves dereferencing it
    // to the main thread, after the checks.
    std::weak_ptr<bool> alive = alive_;
    GlyphBrowser* self = this;
    worker_ = std::jthread([plain, run, alive, self](std::stop_token stop) {
        auto list = GlyphCatalog::entries(*plain, stop);
        if (stop.stop_requested()) return;
        // The grid shows the catalogue at once; the prepared search texts follow (until then
        // each entry is matched by its own rule).
        auto shared = std::make_shared<const std::vector<GlyphEntry>>(std::move(list));
        MainContext::post([self, alive, run, shared, stop] {
            // A run that was cancelled or replaced meanwhile changes nothing.
            if (stop.stop_requested() || alive.expired() || self->run_ != run) return;
            self->entries_ = *shared;
            // Texts of the previous list must go before refiltering. With the sizes then
            // different, the filter falls back to matching entry by entry.
            self->searchTexts_.clear();
            self->selected_.reset();
            if (!self->entries_.empty()) self->selected_ = self->entries_.front().glyph;
            self->loading_ = false;
            self->refilter();
            self->changed.emit();
        });
        std::vector<SearchText> texts;
        texts.reserve(shared->size());
        for (std::size_t i = 0; i < shared->size(); ++i) {
            if (i % 1024 == 0 && stop.stop_requested()) return;
            texts.emplace_back(GlyphCatalog::searchText((*shared)[i]));
        }
        MainContext::post([self, alive, run, texts = std::move(texts), stop]() mutable {
            if (stop.stop_requested() || alive.expired() || self->run_ != run) return;
            // The filter pairs texts and entries by index, so the texts are taken over only when
            // the counts agree. No refilter follows, because the query's result is meant to be the
            // same either way.
            if (texts.size() == self->entries_.size()) self->searchTexts_ = std::move(texts);
        });
    });
    changed.emit();
}

void GlyphBrowser::refilter() {
    filtered_ = filter(entries_, searchTexts_, group_, query_);
}

std::vector<GlyphBrowser::SearchText> GlyphBrowser::searchTexts(const std::vector<GlyphEntry>& entries) {
    std::vector<SearchText> texts;
    texts.reserve(entries.size());
    for (const GlyphEntry& entry : entries) texts.emplace_back(GlyphCatalog::searchText(entry));
    return texts;
}

std::vector<std::uint32_t> GlyphBrowser::filter(const std::vector<GlyphEntry>& entries,
                                                const std::vector<SearchText>& searchTexts,
                                                const std::string& group, const std::string& query) {
    const std::string trimmed = trimmedSpacesAndTabs(query);
    const bool anyGroup = group == "All glyphs";
    const CaseInsensitiveContainment needle(trimmed);
    // The joined text holds the fields with separators between them, so a query containing the
    // separator could match across two fields. Such a query, or a list without prepared texts, is
    // matched field by field instead.
    const bool byField = trimmed.find(GlyphCatalog::searchFieldSeparator) != std::string::npos ||
                         searchTexts.size() != entries.size();
    // The exact-character rule: only a query of one character can equal an entry's character.
    std::optional<char32_t> single;
    if (!trimmed.empty()) {
        std::u32string decoded;
        std::size_t at = 0;
        // Decoding stops at the second character, as that already rules out an exact match.
        while (at < trimmed.size() && decoded.size() < 2) {
            const unsigned char lead = static_cast<unsigned char>(trimmed[at]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // The mask keeps the payload bits of the lead byte: for the bytes C3 A9 the length is
            // 2, C3 & 1F gives 3, and (3 << 6) | 29 gives E9, which is U+00E9.
            char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < length && at + k < trimmed.size(); ++k)
                value = (value << 6) | (static_cast<unsigned char>(trimmed[at + k]) & 0x3F);
            decoded.push_back(value);
            at += length;
        }
        if (decoded.size() == 1) {
            const GlyphEntry check{0, decoded[0], {}};
            // The loop above does not validate its input. Encoding the value again and comparing
            // it with the query rejects malformed or cut-off sequences.
            if (check.character() == trimmed) single = decoded[0];
        }
    }
    std::vector<std::uint32_t> out;
    out.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GlyphEntry& entry = entries[i];
        if (!anyGroup && entry.group() != group) continue;
        bool match = trimmed.empty();
        if (!match) {
            if (byField)
                match = entry.matches(trimmed);
            else
                match = needle.foundIn(searchTexts[i]) || (single && entry.scalar == single);
        }
        if (match) out.push_back(static_cast<std::uint32_t>(i));
    }
    return out;
}

void GlyphBrowser::setQuery(std::string query) {
    if (query == query_) return;
    query_ = std::move(query);
    refilter();
    changed.emit();
}

void GlyphBrowser::setGroup(std::string group) {
    if (group == group_) return;
    group_ = std::move(group);
    refilter();
    changed.emit();
}

// The glyph is not checked against the list; for a number that is not in it, current() answers
// null.
void GlyphBrowser::select(std::optional<std::uint16_t> glyph) {
    if (glyph == selected_) return;
    selected_ = glyph;
    changed.emit();
}

const GlyphEntry* GlyphBrowser::current() const {
    if (!selected_) return nullptr;
    // The pointer refers into the entry list and becomes invalid when a finished load replaces
    // that list.
    for (const GlyphEntry& entry : entries_)
        if (entry.glyph == *selected_) return &entry;
    return nullptr;
}

void GlyphBrowser::setMetrics(bool on) {
    if (on == metrics_) return;
    metrics_ = on;
    changed.emit();
}

void GlyphBrowser::setOutlines(bool on) {
    if (on == outlines_) return;
    outlines_ = on;
    changed.emit();
}

std::optional<std::string> GlyphBrowser::svg(std::uint16_t glyph) const {
    return GlyphCatalog::svg(*font_, glyph);
}

std::string GlyphBrowser::proposedExportName(const GlyphEntry& entry) const {
    return singlePathComponent(faceName_ + "-" + std::to_string(entry.glyph) + ".svg");
}

void GlyphBrowser::exportSvg(const GlyphEntry& entry, const std::filesystem::path& path) {
    const auto document = svg(entry.glyph);
    // A glyph without an outline leaves the status and the file untouched and emits nothing.
    if (!document) return;
    try {
        AtomicFile::write(path, *document);
        status_ = "SVG exported";
    } catch (const Error& error) {
        status_ = error.what();
    }
    changed.emit();
}

std::optional<std::string> GlyphBrowser::copyCharacter() {
    const GlyphEntry* entry = current();
    if (!entry || !entry->scalar) return std::nullopt;
    status_ = "Character copied";
    changed.emit();
    return entry->character();
}

GlyphBrowser::DragPayload GlyphBrowser::dragPayload(const GlyphEntry& entry) const {
    DragPayload payload;
    // The two forms are independent: a mapped space has text but no SVG, an unmapped glyph with an
    // outline has an SVG but no text.
    payload.svg = svg(entry.glyph);
    if (payload.svg) payload.suggestedName = "glyph-" + std::to_string(entry.glyph) + ".svg";
    if (entry.scalar) payload.text = entry.character();
    return payload;
}

}  // namespace glyphmere
