/*
 * Exports font files by asking an installed chooser for a folder, making a new dated folder in it,
 * copying the files, writing a manifest and revealing the result. The order matters: the manifest
 * records what the copying achieved, and the reveal comes after the manifest is written. The
 * chooser and revealer are process-wide callbacks that the user interface sets beforehand. Results
 * travel as one status string, whose prefix and line breaks later tell a failure from a success.
 */
#include "library/tools/FontExporter.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <system_error>

#include "platform/AtomicFile.hpp"
#include "platform/Date.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace fs = std::filesystem;

namespace glyphmere::FontExporter {
namespace {

// Built on first use and handed out by reference, so setFolderChooser can assign to it. An empty
// std::function means that none is installed.
FolderChooser& chooser() {
    static FolderChooser installed;
    return installed;
}

Revealer& revealer() {
    static Revealer installed;
    return installed;
}

// True when anything, even a dangling link, is at the path.
bool occupied(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// With "Inter.ttf" and "Inter-2.ttf" already in the folder, the counter goes from 2 to 3 and the
// answer is "Inter-3.ttf".
fs::path freeDestination(const fs::path& folder, const fs::path& source) {
    fs::path destination = folder / source.filename();
    const std::string stem = source.stem().string();
    const std::string extension = source.extension().string();  // with its dot, or empty
    for (int counter = 2; occupied(destination); ++counter)
        destination = folder / (stem + "-" + std::to_string(counter) + extension);
    return destination;
}

// Makes a sentence of the system's text: "permission denied" becomes "Permission denied."
std::string describe(const std::error_code& error) {
    std::string text = error.message();
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

}  // namespace

CopyResult copy(const std::vector<Face>& faces, const fs::path& destination) {
    CopyResult result;
    // Faces from one collection file share a path, so the set has that file copied once.
    std::set<std::string> paths;  // plain text order, no repeats
    // A flag rather than a line per face: however many faces lack a file, the explanation is added
    // once, after the copy errors.
    bool missing = false;
    for (const Face& face : faces) {
        if (face.url)
            paths.insert(face.url->string());
        else
            missing = true;
    }
    for (const std::string& path : paths) {
        const fs::path source(path);
        // The name is chosen just before each copy, so files called "A.ttf" from two source
        // folders see each other and become "A.ttf" and "A-2.ttf".
        const fs::path target = freeDestination(destination, source);
        std::error_code error;
        // Never replaces anything: a file that appeared meanwhile makes this copy fail.
        if (fs::copy_file(source, target, fs::copy_options::none, error) && !error)
            result.copied.push_back(target.filename().string());
        else
            result.errors.push_back(source.filename().string() + ": " + describe(error));
    }
    if (missing) result.errors.emplace_back(missingSourceLine);
    return result;
}

// The time is cut to whole seconds; time 0 with a UUID starting "1a2b" gives "Glyphmere Export
// 1970-01-01T00-00-00Z-1a2b". Hyphens stand where a clock time has colons, which some file systems
// refuse, and the UUID part tells apart exports made in the same second.
std::string exportFolderName(double unixTime, const std::string& uuid) {
    const std::time_t seconds = static_cast<std::time_t>(unixTime);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return "Glyphmere Export " + std::string(stamp) + "-" + uuid.substr(0, 4);
}

std::string exportInto(const std::vector<Face>& faces, const fs::path& chosen) {
    const fs::path folder = chosen / exportFolderName(Date::now().unixTime(), makeUuid());
    std::error_code error = AtomicFile::makeFolders(folder, AtomicFile::sharedFolderMode);
    if (error || !fs::is_directory(folder)) {
        // An empty error code would be described as a success, so a path that is no directory is
        // given a code of its own.
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        return "Export failed: " + describe(error);
    }
    const CopyResult copied = copy(faces, folder);

    Json styles = Json::array();
    // Lists each requested face, including those whose file failed or was missing, so "styles" and
    // "files" can differ in length.
    for (const Face& face : faces)
        styles.push_back(
            {{"family", face.originalFamily}, {"postscriptName", face.name}, {"style", face.style}});
    const Json manifest = {{"errors", copied.errors}, {"files", copied.copied}, {"styles", styles}};
    try {
        AtomicFile::write(folder / "manifest.json", manifest.dump(2) + "\n");
    } catch (const Error& failure) {
        return "Export failed: " + failure.description();
    } catch (const std::exception& failure) {  // serialisation (invalid UTF-8 in a name)
        return "Export failed: " + std::string(failure.what());
    }

    if (revealer()) revealer()(folder);
    std::string status = "Exported " + std::to_string(copied.copied.size()) +
                         (copied.copied.size() == 1 ? " file." : " files.");
    // The line break before each error is what isFailureReport looks for: "Exported 2 files." is a
    // success, and the same text with an error line below it is a failure.
    for (const std::string& line : copied.errors) status += "\n" + line;
    return status;
}

bool isFailureReport(const std::string& status) {
    return status.rfind("Export failed:", 0) == 0 || status.find('\n') != std::string::npos;
}

std::string noticeText(const std::string& status) {
    return status + " See the export folder in your file manager.";
}

void exportFaces(const std::vector<Face>& faces, std::function<void(std::optional<std::string>)> done) {
    if (!chooser()) {
        done(std::nullopt);
        return;
    }
    // The faces are captured by copy and `done` is moved in, because the chooser may answer after
    // exportFaces has returned. An empty path counts as a cancelled choice.
    chooser()(chooserMessage, [faces, done = std::move(done)](std::optional<fs::path> folder) {
        if (!folder || folder->empty()) {
            done(std::nullopt);
            return;
        }
        done(exportInto(faces, *folder));
    });
}

void setFolderChooser(FolderChooser installed) {
    chooser() = std::move(installed);
}
void setRevealer(Revealer installed) {
    revealer() = std::move(installed);
}
bool hasFolderChooser() {
    return static_cast<bool>(chooser());
}

}  // namespace glyphmere::FontExporter
