#pragma once
#include <string>
#include <string_view>

#include "platform/Error.hpp"
#include "spaces/export/AdobeTypeSystemTarget.hpp"

namespace glyphmere {

// The Adobe builder export: turns selected canvases into a script that rebuilds them as an
// editable Illustrator or InDesign document.
namespace AdobeTypeSystemExporter {

inline constexpr const char* errorDomain = "Glyphmere.AdobeExport";

// The ways a builder export ends without a script.
class ExportError : public Error {
public:
    enum class Kind { invalidCanvas = 1, emptySelection, tooManyCanvases, tooMuchContent, encodingFailed };

    static ExportError invalidCanvas(const std::string& canvasName);
    static ExportError emptySelection();
    static ExportError tooManyCanvases();
    static ExportError tooMuchContent();
    static ExportError encodingFailed();

    Kind kind() const { return kind_; }

private:
    ExportError(Kind kind, std::string sentence);
    Kind kind_;
};

// A non-empty base name safe as a file name: letters, marks, digits and " -_()." kept,
// every other run inside the title one "-", at most 80 characters, reserved device names
// and empty results replaced by "Glyphmere-Type-System".
std::string safeBaseName(std::string_view title);
// "<base>-Illustrator.jsx", "<base>-InDesign.jsx".
std::string suggestedScriptFilename(std::string_view title, AdobeTypeSystemTarget target);
// "<base>.ai", "<base>.indd".
std::string suggestedDocumentFilename(std::string_view title, AdobeTypeSystemTarget target);

}  // namespace AdobeTypeSystemExporter
}  // namespace glyphmere
