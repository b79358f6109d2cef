/*
 * Turns a path and a target character into an import request, or throws a RequestError whose
 * message comes from sentence().
 */
#include "letterform/document/VuveZirImportAPI.hpp"

#include <algorithm>
#include <cctype>

#include "letterform/document/VuveZirText.hpp"

namespace glyphmere::VuveZirImportAPI {
namespace {

const char* sentence(RequestError::Kind kind) {
    switch (kind) {
        case RequestError::Kind::unsupportedFormat:
            return "Choose PNG, JPEG, TIFF, HEIC, SVG, or Procreate artwork.";
        case RequestError::Kind::invalidCharacter:
            return "Choose one character before importing artwork.";
    }
    return "";
}

}  // namespace

// The error code is the enum's number, 0 for unsupportedFormat and 1 for invalidCharacter, so
// reordering Kind changes the codes.
RequestError::RequestError(Kind kind)
    : Error("Glyphmere.VuveZir.Import", sentence(kind), static_cast<int>(kind)), kind_(kind) {}

VuveZirImportRequest request(const std::filesystem::path& sourceURL, const std::string& targetCharacter) {
    if (!VuveZirText::isOneCharacter(targetCharacter))
        throw RequestError(RequestError::Kind::invalidCharacter);
    std::string name = sourceURL.filename().string();
    // The text after the last dot counts: "a.b.PNG" ends up as "png" and ".svg" as "svg". Without
    // a dot, or with a final one, the extension is empty, matches no format and leads to
    // unsupportedFormat.
    auto dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // Going through unsigned char matters because tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (VuveZirImportFormat format : allVuveZirImportFormats) {
        const auto& extensions = filenameExtensions(format);
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            return VuveZirImportRequest{sourceURL, format, targetCharacter};
        }
    }
    throw RequestError(RequestError::Kind::unsupportedFormat);
}

}  // namespace glyphmere::VuveZirImportAPI
