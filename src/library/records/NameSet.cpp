/*
 * Keeps a sorted set of distinct names in one block: all the text run together, and for each name
 * the offset where it ends. "ab" and "c" are stored as "abc" with ends 2 and 3, so a name starts
 * where the one before it ends. Lookups are binary searches, which makes the sorted order a rule
 * for every edit. Copies share the block until own() gives the one being changed a block of its
 * own. Builder collects names in any order and restores the rule in finish().
 */
#include "library/records/NameSet.hpp"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "platform/Error.hpp"

namespace glyphmere {
namespace {

// Ends are kept in 32 bits; a larger size throws instead of wrapping round.
std::uint32_t offset(std::size_t bytes) {
    if (bytes > UINT32_MAX) throw Error("Glyphmere.Records", "The names are too long to keep.");
    return static_cast<std::uint32_t>(bytes);
}

}  // namespace

// Gives the first position whose name is not less than the one sought, or count_ when all are
// less. In a, c, e, looking for d tries c, then e, and gives 2.
std::size_t NameSetView::lowerBound(std::string_view name) const {
    std::size_t low = 0, high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if ((*this)[middle] < name)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool NameSetView::contains(std::string_view name) const {
    const std::size_t at = lowerBound(name);
    // The position may be count_, so it is checked before the name there is read.
    return at < count_ && (*this)[at] == name;
}

std::set<std::string> NameSetView::toSet() const {
    std::set<std::string> names;
    // The names come in ascending order, so the end is the right hint for each.
    for (std::string_view name : *this) names.emplace_hint(names.end(), name);
    return names;
}

bool operator==(const NameSetView& a, const NameSetView& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

NameSet::NameSet(std::initializer_list<std::string_view> names) {
    Builder builder;
    // Goes through Builder because a list may be unsorted or hold repeats.
    for (std::string_view name : names) builder.add(name);
    *this = builder.finish();
}

NameSet::NameSet(const std::set<std::string>& names) {
    if (names.empty()) return;
    Names& block = own();
    block.ends.reserve(names.size());
    // A std::set is already sorted and free of repeats, so its names are appended as they come.
    for (const std::string& name : names) {
        block.text += name;
        block.ends.push_back(offset(block.text.size()));
    }
}

NameSet::NameSet(NameSetView names) {
    if (names.empty()) return;
    Names& block = own();
    block.ends.reserve(names.size());
    for (std::string_view name : names) {
        block.text += name;
        block.ends.push_back(offset(block.text.size()));
    }
}

// Must be called before any change to the block, or other sets sharing it would change too.
NameSet::Names& NameSet::own() {
    if (!names_) {
        names_ = std::make_shared<Names>();
    } else if (names_.use_count() > 1) {
        names_ = std::make_shared<Names>(*names_);
    } else {
        // The last other owner let go on another thread: its reads come before this change.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *names_;
}

bool operator==(const NameSet& a, const NameSet& b) {
    if (a.names_ == b.names_) return true;
    if (a.size() != b.size()) return false;
    return !a.names_ || (a.names_->ends == b.names_->ends && a.names_->text == b.names_->text);
}

bool NameSet::insert(std::string_view name) {
    const std::size_t at = view().lowerBound(name);
    if (at < size() && view()[at] == name) return false;
    Names& block = own();
    const std::uint32_t start = at == 0 ? 0 : block.ends[at - 1];
    const std::uint32_t length = offset(name.size());
    // Called only for its check: the new total must fit before text or ends are touched.
    offset(block.text.size() + name.size());
    block.text.insert(start, name);
    // Adding "b" to "acd" with ends 1, 3 gives "abcd": 2 goes in at position 1 and the later end
    // moves from 3 to 4.
    block.ends.insert(block.ends.begin() + static_cast<std::ptrdiff_t>(at), start + length);
    for (std::size_t i = at + 1; i < block.ends.size(); ++i) block.ends[i] += length;
    return true;
}

std::size_t NameSet::erase(std::string_view name) {
    const std::size_t at = view().lowerBound(name);
    if (at == size() || view()[at] != name) return 0;
    Names& block = own();
    const std::uint32_t start = at == 0 ? 0 : block.ends[at - 1];
    const std::uint32_t length = block.ends[at] - start;
    block.text.erase(start, length);
    block.ends.erase(block.ends.begin() + static_cast<std::ptrdiff_t>(at));
    // Later names have moved forward by the erased length, so their ends drop by as much.
    for (std::size_t i = at; i < block.ends.size(); ++i) block.ends[i] -= length;
    return 1;
}

void NameSet::clear() {
    // Lets go of this set's share only; copies keep their names.
    names_.reset();
}

void NameSet::Builder::add(std::string_view name) {
    if (ordered_ && !ends_.empty()) {
        const std::uint32_t start = ends_.size() == 1 ? 0 : ends_[ends_.size() - 2];
        const std::string_view last(text_.data() + start, ends_.back() - start);
        // A repeat of the last name is dropped at once; anything out of order is sorted at the end.
        if (name == last) return;
        // Once false it stays false until finish(), and later repeats are left for the sort to
        // remove.
        ordered_ = last < name;
    }
    text_ += name;
    ends_.push_back(offset(text_.size()));
}

NameSet NameSet::Builder::finish() {
    NameSet names;
    if (ends_.empty()) return names;
    if (ordered_) {
        Names& block = names.own();
        block.text = std::move(text_);
        block.ends = std::move(ends_);
    } else {
        // A view over the collected text, so text_ and ends_ must stay unchanged until the loop
        // below is done.
        const NameSetView collected(text_.data(), ends_.data(), ends_.size(), 0);
        std::vector<std::uint32_t> order(ends_.size());
        std::iota(order.begin(), order.end(), 0u);
        // Sorts positions, not text: "b", "a" gives the order 1, 0, and the names are then copied
        // out as "ab".
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return collected[a] < collected[b]; });
        Names& block = names.own();
        block.text.reserve(text_.size());
        block.ends.reserve(ends_.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::string_view name = collected[order[i]];
            // Sorting has put equal names side by side, so comparing with the one before finds
            // every repeat.
            if (i > 0 && collected[order[i - 1]] == name) continue;
            block.text += name;
            // Needs no range check, as the result is never longer than the text that add has
            // already checked.
            block.ends.push_back(static_cast<std::uint32_t>(block.text.size()));
        }
    }
    // Leaves the builder empty and ready for another set, also after its contents were moved out.
    text_.clear();
    ends_.clear();
    ordered_ = true;
    return names;
}

}  // namespace glyphmere
