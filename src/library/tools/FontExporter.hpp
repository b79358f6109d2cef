#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/Face.hpp"

namespace glyphmere {

// Copies the original files of chosen faces into a new dated folder inside a folder the
// user picks, beside a "manifest.json" of what was copied, what failed and which styles
// were asked for. The files are byte copies.
namespace FontExporter {

inline constexpr const char* chooserMessage =
    "Choose an export destination. Original font files are copied; collection files can contain additional "
    "styles.";
inline constexpr const char* missingSourceLine = "Some font styles have no accessible source file.";

struct CopyResult {
    std::vector<std::string> copied;  // file names as written, in copy order
    std::vector<std::string> errors;  // error lines, in order
    bool operator==(const CopyResult&) const = default;
};

// Copies each distinct file of the faces, in path order, into the folder; a name already
// taken gets "-2", "-3", … before its extension. Never throws.
CopyResult copy(const std::vector<Face>& faces, const std::filesystem::path& destination);

// "Glyphmere Export " + the UTC time as 2026-03-05T14-07-09Z + "-" + four UUID characters.
std::string exportFolderName(double unixTime, const std::string& uuid);

// The export once a folder was chosen: creates the export folder in it, copies, writes the
// manifest and reveals the folder. Answers the status line ("Exported 3 files.", with the
// error lines on further lines) or "Export failed: " and the reason.
std::string exportInto(const std::vector<Face>& faces, const std::filesystem::path& chosen);

// Where a status line is told: a failure ("Export failed: …", or copies that failed on further
// lines) as it is in an alert, anything else as the notice text.
bool isFailureReport(const std::string& status);
std::string noticeText(const std::string& status);

// Asks for the destination folder, then exports; `done` receives the status line, or
// nothing when the choice was cancelled (or no chooser is installed).
void exportFaces(const std::vector<Face>& faces, std::function<void(std::optional<std::string>)> done);

// The folder chooser and the file-manager reveal, installed by the user interface.
using FolderChooser = std::function<void(const std::string& message,
                                         std::function<void(std::optional<std::filesystem::path>)>)>;
using Revealer = std::function<void(const std::filesystem::path&)>;
void setFolderChooser(FolderChooser chooser);
void setRevealer(Revealer revealer);
bool hasFolderChooser();

}  // namespace FontExporter
}  // namespace glyphmere
