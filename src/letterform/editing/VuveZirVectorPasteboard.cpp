/*
 * Turns contours into JSON text and back, and holds the one in-memory pasteboard that a process
 * shares. Decoding checks size, then syntax, then the fields of each contour, then its validity,
 * and the first failure gives no result.
 */
#include "letterform/editing/VuveZirVectorPasteboard.hpp"

#include <memory>

#include "platform/Error.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// Created on the first call and shared from then on; initialisation of a local static is
// thread-safe.
const std::shared_ptr<VuveZirMemoryPasteboard>& VuveZirMemoryPasteboard::general() {
    static const auto pasteboard = std::make_shared<VuveZirMemoryPasteboard>();
    return pasteboard;
}

namespace VuveZirVectorPayload {

std::string encode(const std::vector<VuveZirVectorPath>& contours) {
    Json array = Json::array();
    for (const VuveZirVectorPath& contour : contours) array.push_back(contour);
    return array.dump();
}

std::optional<std::vector<VuveZirVectorPath>> decode(const std::string& bytes) {
    if (bytes.size() >= VuveZirVectorPasteboard::readLimit) return std::nullopt;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_array()) return std::nullopt;
    std::vector<VuveZirVectorPath> contours;
    contours.reserve(json.size());
    try {
        for (const Json& element : json) contours.push_back(element.get<VuveZirVectorPath>());
    } catch (const Error&) {
        return std::nullopt;  // a missing key, a wrong type or a malformed id: not a payload
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    // One invalid contour refuses the whole payload, so a paste is never partial.
    for (const VuveZirVectorPath& contour : contours) {
        if (!contour.isValid()) return std::nullopt;
    }
    return contours;
}

}  // namespace VuveZirVectorPayload
}  // namespace glyphmere
