#pragma once
#include <string>
#include <vector>

#include "platform/Error.hpp"

namespace glyphmere {

struct TypeDirection;

// The type-system PDF: one page per canvas, each showing the canvas's styles in the
// "Type system" layout at its natural size, drawn read-only at zoom 1.
namespace TypeSystemPDFExporter {

// Imported layouts have no type-system form.
class ExportError : public Error {
public:
    enum class Kind { importedCanvas };
    explicit ExportError(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The PDF bytes, pages in list order. Fails with "Glyphmere" code 1 for an empty list,
// ExportError for a list holding an imported canvas (before anything is drawn), and codes
// 2 to 4 when the document, its context or a page fails.
std::string data(const std::vector<TypeDirection>& directions);
// The canvas a page is laid out from: the "Type system" kind at a width within 768...1,200,
// in its default arrangement, with no imported layout or resized artboard.
TypeDirection specimenDirection(const TypeDirection& direction);

}  // namespace TypeSystemPDFExporter
}  // namespace glyphmere
