/*
 * Finds elements, JSON objects, pixels and a stored board for the checks by plain front-to-back
 * scans. The element look-ups differ just in the predicate they hand to one shared search, and the
 * JSON look-ups in the key and value they hand to another. A hit is a pointer into the caller's
 * own vector, so it holds only while that vector lives and is not reallocated. A miss is a null
 * pointer or false, which the caller must test before use.
 */
#include "spaces/checks/StudioChecksLookups.hpp"

#include <algorithm>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace {

template <class Predicate>
const CanvasElement* first(const Elements& elements, Predicate predicate) {
    auto found = std::find_if(elements.begin(), elements.end(), predicate);
    return found == elements.end() ? nullptr : &*found;
}

const Json* firstJson(const std::vector<Json>& objects, const char* key, std::string_view value) {
    for (const Json& object : objects) {
        if (!object.is_object()) continue;
        // The string test has to come before get_ref, which throws on a value of another type. An
        // object whose "role" is a number is therefore passed over like one without the key.
        auto member = object.find(key);
        if (member != object.end() && member->is_string() && member->get_ref<const std::string&>() == value)
            return &object;
    }
    return nullptr;
}

}  // namespace

const CanvasElement* firstElement(const Elements& elements, TypeRole role) {
    return first(elements, [&](const CanvasElement& e) { return e.role == role; });
}

// An element with the role but no text is skipped, so this can return a later element than
// firstElement does for the same role.
const CanvasElement* firstText(const Elements& elements, TypeRole role) {
    return first(elements, [&](const CanvasElement& e) { return e.role == role && e.text; });
}

const CanvasElement* firstIdentifiedText(const Elements& elements, TypeRole role) {
    return first(elements, [&](const CanvasElement& e) { return e.role == role && e.textID; });
}

const CanvasElement* firstTextElement(const Elements& elements) {
    return first(elements, [](const CanvasElement& e) { return e.text.has_value(); });
}

const CanvasElement* firstIdentifiedElement(const Elements& elements) {
    return first(elements, [](const CanvasElement& e) { return e.textID.has_value(); });
}

const CanvasElement* elementWithTextID(const Elements& elements, std::string_view textID) {
    return first(elements, [&](const CanvasElement& e) { return e.textID && *e.textID == textID; });
}

const CanvasElement* elementMatchingTextID(const Elements& elements, const CanvasElement& given) {
    // Compares the two optionals whole, so an element without an id can match, which
    // elementWithTextID rules out.
    return first(elements, [&](const CanvasElement& e) { return e.textID == given.textID; });
}

const CanvasElement* elementInSection(const Elements& elements, std::string_view sectionID, TypeRole role) {
    return first(elements,
                 [&](const CanvasElement& e) { return e.sectionID == sectionID && e.role == role; });
}

const CanvasElement* firstRoundedFill(const Elements& elements) {
    return first(elements, [](const CanvasElement& e) { return e.color && e.radius > 0; });
}

const CanvasElement* firstElementOutsideCanvas(const Elements& elements, double width, double planHeight) {
    // The one unit of slack applies to the right edge alone: at width 400 an edge at 401 passes
    // and one at 401.5 is returned.
    return first(elements, [&](const CanvasElement& e) {
        return e.rect.x < 0 || e.rect.maxX() > width + 1 || e.rect.y < 0 || e.rect.maxY() > planHeight;
    });
}

const CanvasElement* textOfSecondImportedLayer(const Elements& elements, const TypeDirection& canvas) {
    if (!canvas.importedLayout || canvas.importedLayout->layers.size() < 2) return nullptr;
    const std::string& layer = canvas.importedLayout->layers[1].id;
    return first(elements, [&](const CanvasElement& e) { return e.text && e.sectionID == layer; });
}

const Json* firstTextObject(const std::vector<Json>& objects) {
    return firstJson(objects, "kind", "text");
}

const Json* firstObject(const std::vector<Json>& objects, TypeRole role) {
    return firstJson(objects, "role", rawName(role));
}

bool containsRedPixel(std::string_view bytes, ByteOffsets offsets) {
    // A step of 0 would keep the loop on one offset for ever.
    if (offsets.step == 0) return false;
    for (std::size_t offset = offsets.start; offset < offsets.end; offset += offsets.step) {
        // The first test keeps the unsigned subtraction from wrapping. Later offsets lie further
        // out, so the scan can end here: in 10 bytes, offset 8 leaves 2 and stops it.
        if (offset >= bytes.size() || bytes.size() - offset < 4) return false;
        // Plain char may be signed, and a byte of 255 would then read as -1 and fail the test for
        // more than 220.
        auto channel = [&](std::size_t i) { return static_cast<unsigned char>(bytes[offset + i]); };
        if (channel(0) > 220 && channel(1) <= 49 && channel(2) <= 49 && channel(3) > 220) return true;
    }
    return false;
}

bool storedFirstBoard(const StudioStore& store, const TypeBoard& board) {
    // Both lists are tested for emptiness first, since front() on an empty vector is undefined.
    const StudioState& state = store.state();
    return !state.spaces.empty() && !state.spaces.front().boards.empty() &&
           state.spaces.front().boards.front() == board;
}

}  // namespace glyphmere::StudioChecks
