/*
 * Decides whether an inspected font may be replaced in place by running a fixed sequence of checks
 * and answering with the sentence for the first one that fails. The checks on the inspection and
 * the selected actions come first; those on file type, location and write access follow and query
 * the file system. An empty optional means that every check passed at the moment of the call. The
 * code itself opens and changes no file and keeps no result between calls.
 */
#include "library/health/FontRepairOriginalEligibility.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "library/folders/FontFolderSnapshot.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere::FontRepairOriginalEligibility {

namespace {

constexpr const char* notRegular =
    "Repair original requires a regular font file. Export a repaired copy instead.";

// AT_EACCESS tests with the effective user and group, which are the ones a later write would use.
// A call that fails for another reason, such as a missing path, also counts as not writable.
bool writable(const std::filesystem::path& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Inside a watched folder or a user Fonts folder, and never inside a system font folder.
bool inScope(const std::filesystem::path& path, const std::vector<std::string>& watchedRoots) {
    const std::string text = path.string();
    // A path under a user folder is accepted at once. The system folders are tested only for other
    // paths, and there they win even over a watched root that contains the same file.
    if (!FontRepairEngine::isUserFont(path)) {
        for (const std::filesystem::path& folder : TextEngine::systemFontFolders()) {
            if (FontFolderSnapshot::contains(text, folder.string())) return false;
        }
        return std::any_of(watchedRoots.begin(), watchedRoots.end(),
                           [&](const std::string& root) { return FontFolderSnapshot::contains(text, root); });
    }
    return true;
}

}  // namespace

std::optional<std::string> disabledReason(const FontInspection& inspection, const FontRepairActions& actions,
                                          const std::vector<std::string>& watchedRoots) {
    if (!inspection.canRepair)
        return "This font's format or findings cannot be repaired safely. You can still inspect it.";
    const FontRepairActions recommended = inspection.recommendedFixes();
    if (recommended.empty()) return "No repair is proposed for this font.";
    if (actions.empty()) return "Select at least one proposed fix first.";
    // std::includes needs both ranges sorted alike and asks whether the selection is a subset:
    // with A and B recommended, A alone passes while A and C stop here.
    if (!std::includes(recommended.begin(), recommended.end(), actions.begin(), actions.end()))
        return "The proposed fixes changed. Inspect this font again before repairing it.";
    struct stat status {};
    // lstat does not follow a final symbolic link, so the link test below can see one; stat would
    // describe the link's target instead.
    if (::lstat(inspection.url.c_str(), &status) != 0) return notRegular;
    if (S_ISLNK(status.st_mode))
        return "This font path is a symbolic link. Open the actual file to repair its original safely.";
    if (!S_ISREG(status.st_mode)) return notRegular;
    if (!inScope(inspection.url, watchedRoots)) {
        return "Repair original is available for fonts in your Fonts folder or an accessible Live folder. "
               "Choose "
               "the Live folder again if its access was paused.";
    }
    if (!writable(inspection.url, W_OK))
        return "The font file is read-only or Glyphmere lacks write access. Regrant its folder in Live "
               "folders or "
               "export a repaired copy.";
    std::filesystem::path folder = inspection.url.parent_path();
    // A bare file name has an empty parent path, which stands for the current directory.
    if (folder.empty()) folder = ".";
    // Replacing a directory entry takes write and search permission on the folder, whatever the
    // mode of the file itself.
    if (!writable(folder, W_OK | X_OK))
        return "The containing folder must be writable so Glyphmere can replace the original.";
    return std::nullopt;
}

}  // namespace glyphmere::FontRepairOriginalEligibility
