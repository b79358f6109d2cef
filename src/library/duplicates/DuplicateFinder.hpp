#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace glyphmere {

class ActivationManager;

// A group of duplicate font files: files with identical contents (exact, id the shared
// SHA-256 digest, title "<count> identical file copies"), or files that hold a face with
// the same PostScript name (id "name:" + the name, title the name). Paths are distinct and
// in plain ascending order; a group has at least two.
struct DuplicateGroup {
    std::string id;
    std::string title;
    std::vector<std::string> paths;
    bool exact = false;

    bool operator==(const DuplicateGroup&) const = default;
};

// Duplicate font files, and the font file extensions every search for font files in
// folders accepts.
namespace DuplicateFinder {

// "ttf", "otf", "ttc", "otc", "dfont", "woff", "woff2"; compare with a lower-cased
// extension (no leading dot).
const std::unordered_set<std::string>& extensions();

// Whether the file name's extension, lower-cased, is one of extensions().
bool hasFontExtension(std::string_view fileName);

// The PostScript names of the faces a file holds, as the catalogue registration reads them
// through fontconfig; a static TrueType or OpenType file's are read from its name tables
// directly, which gives the same names without parsing the whole font. Any thread.
std::set<std::string> postScriptNames(const std::filesystem::path& file);

// The lower-case hexadecimal SHA-256 digest of the file's contents, read in 1 MiB chunks.
// Throws Error when the file cannot be opened or read (a symbolic link is refused).
std::string hash(const std::filesystem::path& file);

struct ScanResult {
    std::vector<DuplicateGroup> groups;
    std::vector<std::string> errors;  // one text per problem, in the order met

    bool operator==(const ScanResult&) const = default;
};

// The duplicates among the given files (whatever their extension) and the font files under
// the folders (hidden items skipped), each file taken once with its links resolved. Only
// files that share their size with another are read. Groups of both kinds, sorted by title
// in plain order; problems become error texts and leave their files out. Never throws;
// free of shared state, so any thread may run it. A stop request ends it early with a
// partial result.
ScanResult scan(const std::vector<std::filesystem::path>& urls, const std::vector<std::string>& folders,
                std::stop_token stop = {});

// The texts of the trash operation.
inline constexpr const char* copyChangedText =
    "The duplicate changed or could not be read. Scan again before removing it.";
inline constexpr const char* filesChangedText =
    "The files changed or could not be read. Nothing was removed.";

// The panels of the trash operation, as asynchronous continuations.
struct TrashPrompts {
    // Shows a file chooser in the folder with the message; replies with the chosen file,
    // or none when the user cancelled.
    std::function<void(const std::filesystem::path& folder, const std::string& message,
                       std::function<void(std::optional<std::filesystem::path>)> reply)>
        chooseFile;
    // Asks for confirmation; replies whether the user chose the first button.
    std::function<void(const std::string& message, const std::string& detail, const std::string& confirmLabel,
                       std::function<void(bool)> reply)>
        confirm;
    // Moves the file to the Trash; throws Error. None means moveToTrash below.
    std::function<void(const std::filesystem::path&)> moveToTrash;
};

struct TrashResult {
    bool moved = false;
    std::optional<std::string> error;  // for the view's error list; none when silent

    bool operator==(const TrashResult&) const = default;
};

// Moves one file of an exact group to the Trash once an identical copy is known to remain:
// the first other path that exists is kept; both are digested before the chooser and again
// after the confirmation, and a file activated by the manager is deactivated first (a file
// that stays active is never moved). Cancelling, or choosing another file, ends silently.
// done runs exactly once, on the main thread; the manager must outlive the operation.
void trash(const std::string& path, const DuplicateGroup& group, ActivationManager& manager,
           TrashPrompts prompts, std::function<void(TrashResult)> done);

// The desktop's Trash (GIO); throws Error with the system's description.
void moveToTrash(const std::filesystem::path& file);

}  // namespace DuplicateFinder
}  // namespace glyphmere
