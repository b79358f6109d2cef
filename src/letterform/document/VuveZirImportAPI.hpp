#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "letterform/document/VuveZirImportFormat.hpp"
#include "letterform/document/VuveZirStroke.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

// A validated artwork import for one character.
struct VuveZirImportRequest {
    std::filesystem::path sourceURL;
    VuveZirImportFormat format = VuveZirImportFormat::svg;
    std::string targetCharacter;
    bool operator==(const VuveZirImportRequest&) const = default;
};

// The strokes made from one artwork file.
struct VuveZirImportedGlyph {
    std::vector<VuveZirStroke> strokes;
    std::string sourceFilename;
    VuveZirImportFormat format = VuveZirImportFormat::svg;
    bool operator==(const VuveZirImportedGlyph&) const = default;
};

namespace VuveZirImportAPI {

class RequestError : public Error {
public:
    enum class Kind { unsupportedFormat, invalidCharacter };
    explicit RequestError(Kind kind);
    Kind kind() const { return kind_; }
    bool operator==(const RequestError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

// Names the format of the file by its extension and checks the character; never opens
// the file. Throws RequestError.
VuveZirImportRequest request(const std::filesystem::path& sourceURL, const std::string& targetCharacter);

}  // namespace VuveZirImportAPI
}  // namespace glyphmere
