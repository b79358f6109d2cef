#pragma once
#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"

namespace glyphmere::JsonCoding {

// One step of the way from the root to a value: a member's key, or an element's index.
struct PathStep {
    bool member = false;  // an object's member (key) or an array's element (index)
    std::string key;
    std::size_t index = 0;
};
using Path = std::vector<PathStep>;

// Parses like parse(), but each value whose path handOver accepts (asked as the value starts)
// goes to take as soon as it is complete, and is left out of the result: its container stays,
// without it. A big document is then never in memory as a whole tree beside what its reader
// makes of it. take may throw to end the parse. Once stop is requested the parse ends at its
// next value with Cancelled.
Json parseHandingOver(std::string_view bytes, const std::string& whatIsRead,
                      const std::function<bool(const Path&)>& handOver,
                      const std::function<void(const Path&, Json&&)>& take, std::stop_token stop = {});

}  // namespace glyphmere::JsonCoding
