#include <algorithm>

#include "library/Library.hpp"
#include "library/google-fonts/GoogleFontErrors.hpp"
#include "library/google-fonts/GoogleFontFiles.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

namespace fs = std::filesystem;
using GoogleFontFiles::Kind;

void GoogleFontStore::commitStagedDownload(const fs::path& staging, const fs::path& familyFolder,
                                           Library& library) {
    const fs::path aside = familyFolder.parent_path() / (std::string(asidePrefix) + makeUuid());
    const std::vector<std::string> previousFolders = library.saved().folders;
    bool earlierAside = false;
    bool placed = false;
    try {
        switch (GoogleFontFiles::kindOf(familyFolder)) {
            case Kind::missing:
                break;
            case Kind::link:
            case Kind::other:
                throw GoogleFontErrors::invalidFileName(familyFolder);
            case Kind::folder:
                GoogleFontFiles::move(familyFolder, aside);
                earlierAside = true;
                break;
        }
        GoogleFontFiles::move(staging, familyFolder);
        placed = true;
        const std::string path = familyFolder.string();
        if (std::find(previousFolders.begin(), previousFolders.end(), path) == previousFolders.end()) {
            SavedLibrary saved = library.saved();
            saved.folders.push_back(path);
            library.setSaved(std::move(saved));
        }
        if (!library.save(true)) throw GoogleFontErrors::saveFailed(library.message());
    } catch (...) {
        const std::exception_ptr cause = std::current_exception();
        if (library.saved().folders != previousFolders) {
            SavedLibrary saved = library.saved();
            saved.folders = previousFolders;
            library.setSaved(std::move(saved));
        }
        if (placed) {
            try {
                GoogleFontFiles::removeAll(familyFolder);
            } catch (const std::exception& removal) {
                if (earlierAside) throw GoogleFontErrors::earlierFilesAside(aside, removal.what());
                throw GoogleFontErrors::newFilesRemain(familyFolder, removal.what());
            }
        }
        if (!earlierAside) std::rethrow_exception(cause);
        try {
            GoogleFontFiles::move(aside, familyFolder);
        } catch (const std::exception& restore) {
            throw GoogleFontErrors::earlierFilesAside(aside, restore.what());
        }
        std::rethrow_exception(cause);
    }
    if (earlierAside) GoogleFontFiles::removeQuietly(aside);
}

}  // namespace glyphmere
