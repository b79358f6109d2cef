#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace glyphmere {

// The stored names of an enumeration: one (value, name) pair per case, in declaration order.
// Both `rawName(E)` and `fromRawName` of the enumeration read its one table:
//   constexpr RawNames<TypeRole, 7> typeRoleNames{{{TypeRole::display, "Display"}, …}};
//   static_assert(coversCasesInOrder(typeRoleNames));
// Names are string literals, so a name's `data()` is terminated.
template <class E, std::size_t N>
using RawNames = std::array<std::pair<E, std::string_view>, N>;

// Whether the table lists the cases 0 to N-1 in order, each under its own name.
template <class E, std::size_t N>
constexpr bool coversCasesInOrder(const RawNames<E, N>& table) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].first != static_cast<E>(i)) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].second == table[i].second) return false;
        }
    }
    return true;
}

// The stored name of `value`; empty for a value the table lacks.
template <class E, std::size_t N>
constexpr std::string_view rawNameIn(const RawNames<E, N>& table, E value) {
    for (const auto& [candidate, name] : table) {
        if (candidate == value) return name;
    }
    return "";
}

// The value stored under exactly this name (case-sensitive), or nothing.
template <class E, std::size_t N>
constexpr std::optional<E> fromRawNameIn(const RawNames<E, N>& table, std::string_view name) {
    for (const auto& [value, candidate] : table) {
        if (candidate == name) return value;
    }
    return std::nullopt;
}

// The value of an enumeration with stored names whose name is `name`, or nullopt.
// Each enumeration specialises it beside its `rawName(E)` overload:
//   template <> std::optional<TypeRole> fromRawName<TypeRole>(std::string_view name);
template <class E>
std::optional<E> fromRawName(std::string_view name);

}  // namespace glyphmere
