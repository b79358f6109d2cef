/*
 * Stores a sorted map of names to name sets in flat arrays and edits it in place. An entry's index
 * links the name in names_ to its group end in groupEnds_, which bounds a run of memberEnds_,
 * which in turn bounds slices of memberText_. Building goes through Builder or append, which add
 * at the tail. Later edits from set, insertMember, eraseMember and erase come down to
 * replaceMembers, which splices one run and shifts the ends after it.
 */
#include "library/records/NameSetMap.hpp"

#include <algorithm>

#include "platform/Error.hpp"

namespace glyphmere {
namespace {

// Ends are stored in 32 bits, so a larger size throws here instead of wrapping to a wrong
// position.
std::uint32_t offset(std::size_t value) {
    if (value > UINT32_MAX) throw Error("Glyphmere.Records", "The names are too long to keep.");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

// Goes through Builder, so the entries may come in any order and the last of a repeated name wins.
NameSetMap::NameSetMap(std::initializer_list<std::pair<std::string_view, NameSet>> entries) {
    Builder builder;
    for (const auto& [name, members] : entries) builder.add(name, members);
    *this = builder.finish();
}

// A std::map of strings iterates in ascending byte order without repeats, which is what append
// needs.
NameSetMap::NameSetMap(const std::map<std::string, std::set<std::string>>& entries) {
    for (const auto& [name, members] : entries) append(name, NameSet(members).view());
}

// The ends are absolute positions in memberText_, so the view takes the whole text and the end of
// the member before the run as its start. With {"A": {"x", "yz"}, "B": {"w"}} the text is "xyzw",
// memberEnds_ is {1, 3, 4} and groupEnds_ is {2, 3}; entry 1 has the range 2 to 3 and begins at 3,
// giving "w".
NameSetMap::Entry NameSetMap::entry(std::size_t index) const {
    const auto [from, to] = range(index);
    return {names_.view()[index], NameSetView(memberText_.data(), memberEnds_.data() + from, to - from,
                                              from == 0 ? 0 : memberEnds_[from - 1])};
}

std::optional<NameSetView> NameSetMap::find(std::string_view name) const {
    const std::size_t at = names_.view().lowerBound(name);
    // lowerBound may answer size(), so that is tested before the index is used.
    if (at == size() || names_.view()[at] != name) return std::nullopt;
    return entry(at).second;
}

void NameSetMap::append(std::string_view name, NameSetView members) {
    names_.insert(name);  // last in order: nothing after it moves
    for (std::string_view member : members) {
        memberText_ += member;
        memberEnds_.push_back(offset(memberText_.size()));
    }
    // Pushed also for an entry without members, whose end then equals the end before it;
    // groupEnds_ must stay as long as names_.
    groupEnds_.push_back(offset(memberEnds_.size()));
}

// The index must be the lower bound of a name not yet in the map, so that names_ puts it at the
// same place. The new group starts out empty, its end equal to its start: inserting at 1 into {2,
// 3} gives {2, 2, 3}. replaceMembers then fills it.
void NameSetMap::insertEntry(std::size_t index, std::string_view name, NameSetView members) {
    names_.insert(name);
    const std::uint32_t at = index == 0 ? 0 : groupEnds_[index - 1];
    groupEnds_.insert(groupEnds_.begin() + static_cast<std::ptrdiff_t>(index), at);
    replaceMembers(index, members);
}

void NameSetMap::replaceMembers(std::size_t index, NameSetView members) {
    const auto [from, to] = range(index);
    const std::uint32_t textFrom = from == 0 ? 0 : memberEnds_[from - 1];
    // A group at the front may be empty, with to at 0 and no end before it to read.
    const std::uint32_t textTo = to == 0 ? 0 : memberEnds_[to - 1];
    // The new run is built apart from the stored arrays, with its ends already counted from
    // textFrom, so it can be spliced in without a shift of its own.
    std::string text;
    std::vector<std::uint32_t> ends;
    ends.reserve(members.size());
    for (std::string_view member : members) {
        text += member;
        ends.push_back(offset(textFrom + text.size()));
    }
    // Called for its check alone: the new total must fit in 32 bits before the arrays change, as
    // the loops below narrow the shifted ends untested.
    offset(memberText_.size() - (textTo - textFrom) + text.size());
    // Signed, since a shorter run moves the rest back. Giving "A" the single member "q" in the
    // example at entry() makes textShift 1 - 3 = -2 and countShift 1 - 2 = -1, leaving the text
    // "qw", memberEnds_ {1, 2} and groupEnds_ {1, 2}.
    const auto textShift = static_cast<std::int64_t>(text.size()) - (textTo - textFrom);
    const auto countShift = static_cast<std::int64_t>(ends.size()) - (to - from);
    memberText_.replace(textFrom, textTo - textFrom, text);
    memberEnds_.erase(memberEnds_.begin() + from, memberEnds_.begin() + to);
    memberEnds_.insert(memberEnds_.begin() + from, ends.begin(), ends.end());
    for (std::size_t i = from + ends.size(); i < memberEnds_.size(); ++i)
        memberEnds_[i] = static_cast<std::uint32_t>(memberEnds_[i] + textShift);
    // Starts at index itself, because this entry's own end moves with its member count.
    for (std::size_t i = index; i < groupEnds_.size(); ++i)
        groupEnds_[i] = static_cast<std::uint32_t>(groupEnds_[i] + countShift);
}

void NameSetMap::set(std::string_view name, const NameSet& members) {
    const std::size_t at = names_.view().lowerBound(name);
    if (at < size() && names_.view()[at] == name)
        replaceMembers(at, members.view());
    else
        insertEntry(at, name, members.view());
}

bool NameSetMap::insertMember(std::string_view name, std::string_view member) {
    NameSet members(find(name).value_or(NameSetView()));
    const bool added = members.insert(member);
    if (added || !contains(name)) set(name, members);
    return added;
}

// Removing the last member leaves the entry in place with an empty set; erase is what drops the
// entry.
bool NameSetMap::eraseMember(std::string_view name, std::string_view member) {
    const std::optional<NameSetView> current = find(name);
    if (!current || !current->contains(member)) return false;
    NameSet members(*current);
    members.erase(member);
    set(name, members);
    return true;
}

std::size_t NameSetMap::erase(std::string_view name) {
    const std::size_t at = names_.view().lowerBound(name);
    if (at == size() || names_.view()[at] != name) return 0;
    // Emptying the group first shifts the later ends and makes this entry's end equal to its
    // start, so its end can then be dropped without touching its neighbours.
    replaceMembers(at, NameSetView());
    groupEnds_.erase(groupEnds_.begin() + static_cast<std::ptrdiff_t>(at));
    names_.erase(name);
    return 1;
}

void NameSetMap::clear() {
    *this = NameSetMap();
}

std::map<std::string, std::set<std::string>> NameSetMap::toMap() const {
    std::map<std::string, std::set<std::string>> entries;
    // Entries come in ascending order, so the hint at the end is right each time and spares a
    // search.
    for (const auto& [name, members] : *this) entries.emplace_hint(entries.end(), name, members.toSet());
    return entries;
}

void NameSetMap::Builder::add(std::string_view name, const NameSet& members) {
    // Stays on the cheap path while each name is greater than the last one, appending straight to
    // collected_. The first name that is not sends the entries gathered so far to unordered_, and
    // later ones follow them there.
    if (ordered_) {
        if (collected_.empty() || collected_.names_.view()[collected_.size() - 1] < name) {
            collected_.append(name, members.view());
            return;
        }
        // Out of order or repeated: kept aside and sorted at the end.
        ordered_ = false;
        unordered_.reserve(collected_.size() + 1);
        for (const auto& [earlier, earlierMembers] : collected_)
            unordered_.emplace_back(std::string(earlier), NameSet(earlierMembers));
        collected_.clear();
    }
    unordered_.emplace_back(std::string(name), members);
}

NameSetMap NameSetMap::Builder::finish() {
    if (!ordered_) {
        // Stability keeps equal names in the order they were added, so the last of a run is the
        // newest. Adding b, a, b sorts to a, b, b; the loop skips the first b and keeps the second
        // one's members.
        std::stable_sort(unordered_.begin(), unordered_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < unordered_.size(); ++i) {
            if (i + 1 < unordered_.size() && unordered_[i + 1].first == unordered_[i].first) continue;
            collected_.append(unordered_[i].first, unordered_[i].second.view());
        }
        unordered_.clear();
        ordered_ = true;
    }
    return std::move(collected_);
}

}  // namespace glyphmere
