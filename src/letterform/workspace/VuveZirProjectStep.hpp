#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "letterform/document/VuveZirProject.hpp"

namespace glyphmere {

// One project-level change in the edit history (a setup change, applied suggestions, a
// vertical metric drag): the project before and after it, and how many snapshots each
// character's glyph stack held when it was taken, so that glyph edits made since are
// undone (or redone) before it.
struct VuveZirProjectStep {
    std::string name;  // "Undo " + name in the Edit menu
    VuveZirProject before;
    VuveZirProject after;
    std::map<std::string, std::size_t> marks;
    bool operator==(const VuveZirProjectStep&) const = default;
};

// current with the change from → to carried over where current still holds from's value:
// each top-level field, and each glyph of the glyph dictionary on its own. A change made
// since to the same field or glyph is kept.
VuveZirProject carriedChange(const VuveZirProject& current, const VuveZirProject& from,
                             const VuveZirProject& to);

}  // namespace glyphmere
