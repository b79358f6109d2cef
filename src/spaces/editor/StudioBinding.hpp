#pragma once
#include <functional>

namespace glyphmere {

// A value owned elsewhere, read and written through two functions.
template <class T>
struct StudioBinding {
    std::function<T()> get;
    std::function<void(T)> set;
};

}  // namespace glyphmere
