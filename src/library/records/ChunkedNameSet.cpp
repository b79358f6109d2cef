/*
 * Keeps a sorted set of names as consecutive pieces, so that a lookup first picks one piece by its
 * last name and then works inside that piece alone. Membership tests, insertion and removal all
 * take this route through pieceFor, which relies on the pieces being in order and none being
 * empty. The code that changes pieces_ therefore splits full pieces, drops emptied ones and keeps
 * size_ equal to the sum of the piece sizes.
 */
#include "library/records/ChunkedNameSet.hpp"

#include <algorithm>

namespace glyphmere {
namespace {

// The names of a sorted set cut into pieces of half the limit, so that each can grow before
// it is split.
std::vector<NameSet> cut(NameSetView names, std::size_t& size) {
    // With pieces of 2048, 5000 names become 2048, 2048 and 904; the rounding up in the reserve
    // counts the short last piece.
    constexpr std::size_t piece = ChunkedNameSet::pieceLimit / 2;
    std::vector<NameSet> pieces;
    pieces.reserve((names.size() + piece - 1) / piece);
    NameSet::Builder builder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        builder.add(names[i]);
        if ((i + 1) % piece == 0 || i + 1 == names.size()) pieces.push_back(builder.finish());
    }
    size = names.size();
    return pieces;
}

}  // namespace

ChunkedNameSet::ChunkedNameSet(std::initializer_list<std::string_view> names)
    : ChunkedNameSet(NameSet(names)) {}

ChunkedNameSet::ChunkedNameSet(const std::set<std::string>& names) : ChunkedNameSet(NameSet(names)) {}

ChunkedNameSet::ChunkedNameSet(const NameSet& names) {
    if (names.size() <= pieceLimit / 2) {
        // Shared as it is.
        if (!names.empty()) pieces_.push_back(names);
        size_ = names.size();
    } else {
        pieces_ = cut(names.view(), size_);
    }
}

void ChunkedNameSet::Builder::add(std::string_view name) {
    if (ordered_) {
        // last_ starts out empty, so without this test an empty first name would pass for a repeat
        // and be lost.
        const bool first = pieces_.empty() && inPiece_ == 0;
        if (first || name > last_) {
            piece_.add(name);
            last_.assign(name);
            if (++inPiece_ == pieceLimit / 2) {
                pieces_.push_back(piece_.finish());
                piece_ = {};
                inPiece_ = 0;
            }
            return;
        }
        if (name == last_) return;
        // Out of order: the names so far are gathered whole with the rest.
        ordered_ = false;
        if (inPiece_ > 0) pieces_.push_back(piece_.finish());
        for (const NameSet& piece : pieces_)
            for (std::size_t i = 0; i < piece.size(); ++i) all_.add(piece.view()[i]);
        pieces_.clear();
    }
    all_.add(name);
}

ChunkedNameSet ChunkedNameSet::Builder::finish() {
    if (!ordered_) return ChunkedNameSet(all_.finish());
    if (inPiece_ > 0) pieces_.push_back(piece_.finish());
    ChunkedNameSet names;
    for (const NameSet& piece : pieces_) names.size_ += piece.size();
    names.pieces_ = std::move(pieces_);
    *this = {};
    return names;
}

std::size_t ChunkedNameSet::pieceFor(std::string_view name) const {
    if (pieces_.empty()) return 0;
    // With pieces ending in "f", "m" and "t", "g" goes to the second; "z" is past them all and
    // goes to the last, which then grows at its end.
    const auto found = std::partition_point(pieces_.begin(), pieces_.end(), [&](const NameSet& piece) {
        return piece.view()[piece.size() - 1] < name;
    });
    return found == pieces_.end() ? pieces_.size() - 1 : std::size_t(found - pieces_.begin());
}

bool ChunkedNameSet::contains(std::string_view name) const {
    const std::size_t at = pieceFor(name);
    return at < pieces_.size() && pieces_[at].contains(name);
}

bool ChunkedNameSet::insert(std::string_view name) {
    if (pieces_.empty()) {
        pieces_.push_back(NameSet{name});
        size_ = 1;
        return true;
    }
    const std::size_t at = pieceFor(name);
    NameSet& piece = pieces_[at];
    if (!piece.insert(name)) return false;
    ++size_;
    if (piece.size() >= pieceLimit) {
        // size_ already counts the new name and splitting leaves the total alone, so the count
        // from cut is dropped. The halves are made before the erase because piece refers into
        // pieces_.
        std::size_t ignored = 0;
        std::vector<NameSet> halves = cut(piece.view(), ignored);
        pieces_.erase(pieces_.begin() + std::ptrdiff_t(at));
        pieces_.insert(pieces_.begin() + std::ptrdiff_t(at), halves.begin(), halves.end());
    }
    return true;
}

std::size_t ChunkedNameSet::erase(std::string_view name) {
    const std::size_t at = pieceFor(name);
    if (at == pieces_.size() || !pieces_[at].erase(name)) return 0;
    --size_;
    // An emptied piece has no last name for pieceFor to read, so it must go.
    if (pieces_[at].empty()) pieces_.erase(pieces_.begin() + std::ptrdiff_t(at));
    return 1;
}

void ChunkedNameSet::clear() {
    pieces_.clear();
    size_ = 0;
}

std::set<std::string> ChunkedNameSet::toSet() const {
    std::set<std::string> names;
    // Names arrive in ascending order, so the hint at the end spares a search for each.
    for (std::string_view name : *this) names.emplace_hint(names.end(), name);
    return names;
}

bool operator==(const ChunkedNameSet& a, const ChunkedNameSet& b) {
    if (a.size_ != b.size_) return false;
    // Equal sets may be cut at different places, depending on how they were filled, so differing
    // pieces still need a comparison name by name.
    return a.pieces_ == b.pieces_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace glyphmere
