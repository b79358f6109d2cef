#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/Face.hpp"

namespace glyphmere {

class Library;

// A printable specimen of faces: a PDF with at least one page per face, the sample text set
// in the face at five sizes with the face's stored axes and features, each page headed by
// the family and style and signed with the PostScript name.
namespace SpecimenExporter {

inline constexpr double pageWidth = 612;
inline constexpr double pageHeight = 792;
inline constexpr double margin = 44;
inline constexpr double bodyWidth = 524;
inline constexpr double bodyBottom = 48;
inline constexpr double headerBaseline = 746;
inline constexpr double footerBaseline = 26;
inline constexpr double cursorStart = 708;
inline constexpr double blockGap = 24;
inline constexpr double sampleSizes[] = {48, 36, 24, 18, 12};
inline constexpr const char* proposedFileName = "Glyphmere specimens.pdf";

// The PDF bytes; empty when no PDF surface could be made. Reads the library only.
std::string data(const std::vector<Face>& faces, const Library& library, const std::string& sample);
// The same at other sample sizes (the checks use sizes too large for a page).
std::string data(const std::vector<Face>& faces, const Library& library, const std::string& sample,
                 const std::vector<double>& sizes);

// Writes the bytes to the file atomically and tells the outcome in the library: the notice
// counts the faces; empty bytes or a failed write give "Specimen PDF could not be exported: "
// and the reason, and no file is written.
bool save(Library& library, const std::string& bytes, std::size_t faceCount,
          const std::filesystem::path& file);

// Asks for the file, then builds and saves the specimen; nothing when the choice is cancelled
// (or no chooser is installed).
void exportFaces(const std::vector<Face>& faces, Library& library, const std::string& sample);

// The save chooser, installed by the user interface: proposed name, then the chosen file or
// nothing.
using FileChooser = std::function<void(const std::string& proposedName,
                                       std::function<void(std::optional<std::filesystem::path>)>)>;
void setFileChooser(FileChooser chooser);
bool hasFileChooser();

}  // namespace SpecimenExporter
}  // namespace glyphmere
