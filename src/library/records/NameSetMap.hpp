#pragma once
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/NameSet.hpp"

namespace glyphmere {

// Names, each with a set of names (the Library's collections: collection name -> family
// names), in ascending byte order of the name. Kept as NameSet keeps its names: the names in
// one NameSet, every member of every entry back to back in one block with the end of each, and
// where each entry's members end. An entry of one short member costs some thirty bytes instead
// of the few hundred of a map of sets. Changes move the data after the place.
class NameSetMap {
public:
    struct Entry {
        std::string_view first;  // the name
        NameSetView second;      // its members
    };
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = Entry;
        using pointer = void;

        iterator() = default;
        iterator(const NameSetMap* map, std::size_t index) : map_(map), index_(index) {}
        Entry operator*() const { return map_->entry(index_); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

    private:
        const NameSetMap* map_ = nullptr;
        std::size_t index_ = 0;
    };
    using const_iterator = iterator;

    NameSetMap() = default;
    NameSetMap(std::initializer_list<std::pair<std::string_view, NameSet>> entries);
    NameSetMap(const std::map<std::string, std::set<std::string>>& entries);  // NOLINT: stands in for it

    std::size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    // Valid until the map next changes.
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }
    bool contains(std::string_view name) const { return names_.contains(name); }
    std::size_t count(std::string_view name) const { return names_.count(name); }
    const NameSet& names() const { return names_; }
    // The members of the entry, or none when there is no such entry; valid until the next change.
    std::optional<NameSetView> find(std::string_view name) const;

    // Gives the entry these members, adding it when missing.
    void set(std::string_view name, const NameSet& members);
    // Adds the member to the entry (made when missing); false when it was there.
    bool insertMember(std::string_view name, std::string_view member);
    // Removes the member from the entry; false when it was not there.
    bool eraseMember(std::string_view name, std::string_view member);
    std::size_t erase(std::string_view name);
    void clear();
    std::map<std::string, std::set<std::string>> toMap() const;

    friend bool operator==(const NameSetMap& a, const NameSetMap& b) = default;

    // Collects entries in any order; a repeated name keeps its last members, as a JSON object
    // read member by member does.
    class Builder;

private:
    Entry entry(std::size_t index) const;
    // The entry's members' range in memberEnds_.
    std::pair<std::uint32_t, std::uint32_t> range(std::size_t index) const {
        return {index == 0 ? 0 : groupEnds_[index - 1], groupEnds_[index]};
    }
    void replaceMembers(std::size_t index, NameSetView members);
    void insertEntry(std::size_t index, std::string_view name, NameSetView members);
    // Appends an entry after every other (the caller keeps the order).
    void append(std::string_view name, NameSetView members);

    NameSet names_;
    std::vector<std::uint32_t> groupEnds_;  // per entry, the end of its members in memberEnds_
    std::string memberText_;
    std::vector<std::uint32_t> memberEnds_;
};

class NameSetMap::Builder {
public:
    void add(std::string_view name, const NameSet& members);
    NameSetMap finish();

private:
    NameSetMap collected_;  // while every name came after the one before
    std::vector<std::pair<std::string, NameSet>> unordered_;
    bool ordered_ = true;
};

}  // namespace glyphmere
