#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glyphmere {

// How a pop-up maps its options to the chosen value and back.
namespace NestPopupSelection {

template <class Value>
using Options = std::vector<std::pair<std::string, Value>>;

// The index of the first option whose value is the selection; -1 when none is.
template <class Value>
int selectedIndex(const Options<Value>& options, const Value& selection) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].second == selection) return static_cast<int>(i);
    }
    return -1;
}

// The value a chosen index stands for; nothing outside the options.
template <class Value>
std::optional<Value> chosenValue(const Options<Value>& options, long index) {
    if (index < 0 || index >= static_cast<long>(options.size())) return std::nullopt;
    return options[static_cast<std::size_t>(index)].second;
}

template <class Value>
std::vector<std::string> labels(const Options<Value>& options) {
    std::vector<std::string> result;
    for (const auto& option : options) result.push_back(option.first);
    return result;
}

}  // namespace NestPopupSelection

}  // namespace glyphmere
