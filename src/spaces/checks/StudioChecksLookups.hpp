#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"
#include "platform/PlatformFonts.hpp"
#include "spaces/document/CanvasElement.hpp"

namespace glyphmere {
struct TypeBoard;
struct TypeDirection;
class StudioStore;
}  // namespace glyphmere

// The look-ups of the suite's conditions: each returns the first match in list order, or
// nothing; nothing is sorted, cached or changed.
namespace glyphmere::StudioChecks {

using Elements = std::vector<CanvasElement>;

const CanvasElement* firstElement(const Elements& elements, TypeRole role);
const CanvasElement* firstText(const Elements& elements, TypeRole role);
const CanvasElement* firstIdentifiedText(const Elements& elements, TypeRole role);
const CanvasElement* firstTextElement(const Elements& elements);
const CanvasElement* firstIdentifiedElement(const Elements& elements);
const CanvasElement* elementWithTextID(const Elements& elements, std::string_view textID);
// The first element whose text id equals that of given (two absent ids are equal).
const CanvasElement* elementMatchingTextID(const Elements& elements, const CanvasElement& given);
const CanvasElement* elementInSection(const Elements& elements, std::string_view sectionID, TypeRole role);
const CanvasElement* firstRoundedFill(const Elements& elements);
// Left of 0, right of width + 1, above 0 or below the plan height, compared strictly.
const CanvasElement* firstElementOutsideCanvas(const Elements& elements, double width, double planHeight);
// The text element of the second layer of the canvas's imported layout; nothing without two layers.
const CanvasElement* textOfSecondImportedLayer(const Elements& elements, const TypeDirection& canvas);

// JSON objects of an exported payload.
const Json* firstTextObject(const std::vector<Json>& objects);
const Json* firstObject(const std::vector<Json>& objects, TypeRole role);

// Every face of the families, family by family in order.
template <class FamilyList>
auto allFaces(const FamilyList& families) {
    std::vector<typename std::decay_t<decltype(families.front().faces)>::value_type> faces;
    for (const auto& family : families) faces.insert(faces.end(), family.faces.begin(), family.faces.end());
    return faces;
}

// The first face named name, else the first named by the face standing in for that platform
// font ("Helvetica" → "NimbusSans-Regular"), else nothing.
template <class FaceList>
auto face(const FaceList& faces, std::string_view name) -> const typename FaceList::value_type* {
    for (const auto& candidate : faces)
        if (candidate.name == name) return &candidate;
    if (std::optional<std::string> standIn = PlatformFonts::standIn(name)) {
        for (const auto& candidate : faces)
            if (candidate.name == *standIn) return &candidate;
    }
    return nullptr;
}

// The first entry whose optional scalar is present and equal to scalar.
template <class EntryList, class Scalar>
auto glyphEntry(const EntryList& entries, Scalar scalar) -> const typename EntryList::value_type* {
    for (const auto& entry : entries)
        if (entry.scalar && *entry.scalar == scalar) return &entry;
    return nullptr;
}

// Byte offsets start, start + step, … below end into an RGBA bitmap of 8-bit channels.
struct ByteOffsets {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t step = 4;
};
// True at the first offset o with red > 220, green ≤ 49, blue ≤ 49 and alpha > 220. An offset
// whose four bytes do not all lie inside the bitmap is no match.
bool containsRedPixel(std::string_view bytes, ByteOffsets offsets);

// The first typeboard of the store's first space equals board (false without one).
bool storedFirstBoard(const StudioStore& store, const TypeBoard& board);

}  // namespace glyphmere::StudioChecks
