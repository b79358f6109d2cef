#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirVectorPath.hpp"

namespace glyphmere {

// Where copied contours travel: one private type of bytes. Reads may answer later (a
// system clipboard answers asynchronously); the answer always arrives on the main thread.
class VuveZirVectorPasteboard {
public:
    // The pasteboard type of the contour payload, and the MIME type it travels under.
    static constexpr const char* typeName = "local.quillnest.vector-paths";
    static constexpr const char* mimeType = "application/x-local.quillnest.vector-paths";
    // Payloads of this many bytes or more are not read.
    static constexpr std::size_t readLimit = 8'000'000;

    virtual ~VuveZirVectorPasteboard() = default;
    // Replaces the pasteboard's contents with the bytes under the type.
    virtual void write(const std::string& bytes) = 0;
    // Hands over the bytes under the type, or none when it holds none. A reader may stop at
    // readLimit bytes.
    virtual void read(std::function<void(std::optional<std::string>)> done) = 0;
};

// A pasteboard in memory: reads answer at once. The editors of one process share general().
class VuveZirMemoryPasteboard : public VuveZirVectorPasteboard {
public:
    static const std::shared_ptr<VuveZirMemoryPasteboard>& general();

    void write(const std::string& bytes) override { contents_ = bytes; }
    void read(std::function<void(std::optional<std::string>)> done) override { done(contents_); }
    // Empties it, as another program's copy of something else would.
    void clear() { contents_.reset(); }
    const std::optional<std::string>& contents() const { return contents_; }

private:
    std::optional<std::string> contents_;
};

// The payload: a compact JSON array of contour objects.
namespace VuveZirVectorPayload {

std::string encode(const std::vector<VuveZirVectorPath>& contours);
// The contours of a payload, or none when it is readLimit bytes or more, is not a JSON
// array of contour objects (UUID ids, the required keys present), or holds a contour that
// is not valid.
std::optional<std::vector<VuveZirVectorPath>> decode(const std::string& bytes);

}  // namespace VuveZirVectorPayload

}  // namespace glyphmere
