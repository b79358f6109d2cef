#pragma once
#include <string>

#include "spaces/store/StudioState.hpp"

namespace glyphmere::test {

// A valid canvas with every optional field present (an imported Illustrator layout with a
// text and a shape layer, one artwork layer, edits and arrangement).
TypeDirection fullImportedCanvas();
// A shape layer with the given frame, colour "000000".
ImportedLayer layer(std::string id, std::string name, double x, double y, double width, double height);
// A tiny valid PNG-signed byte string of the given length (at least 9).
Data pngBytes(std::size_t length);
// A document of two spaces exercising every record, checkpoints included.
StudioState sampleState();

// Encodes and decodes through JSON text.
template <class T>
T roundTrip(const T& value) {
    return Json::parse(Json(value).dump()).get<T>();
}

}  // namespace glyphmere::test
