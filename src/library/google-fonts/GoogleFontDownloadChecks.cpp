/*
 * Runs two commits of a staged family folder against a throwaway Library, the first with saving
 * blocked, the second with it allowed. Both target the same family folder, so their order matters:
 * the second staged copy is made from the files that the first attempt had to leave intact. A
 * requirement that fails ends the run as an Error, and the fixture's root folder is then removed
 * as the stack unwinds.
 */
#include "library/google-fonts/GoogleFontDownloadChecks.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "library/Library.hpp"
#include "library/google-fonts/GoogleFontFiles.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::GoogleFontDownloadChecks {

namespace {

namespace fs = std::filesystem;

// Code 2 marks the one case of a blocked save that still committed; the other requirements keep
// code 1.
void require(bool condition, const char* requirement, int code = 1) {
    if (!condition) throw Error(domain, requirement, code);
}

// A read that fails with an Error yields an empty string, so the comparison in run() fails with
// its own sentence instead of a file error.
std::string contents(const fs::path& file) {
    try {
        return GlyphmereInputFile::read(file, 1'000'000);
    } catch (const Error&) {
        return {};
    }
}

// Removes the root folder on every exit.
struct Root {
    fs::path path = Locations::temporaryFolder() / ("glyphmere-google-download-" + makeUuid());
    Root() { GoogleFontFiles::createFolders(path); }
    ~Root() { GoogleFontFiles::removeQuietly(path); }
};

// Copying the family first carries OFL.txt along; only the font is then overwritten, so its text
// tells old files from new.
void stageCopy(const fs::path& family, const fs::path& staged) {
    GoogleFontFiles::copyFolder(family, staged);
    AtomicFile::write(staged / "Fixture.ttf", "new font");
}

}  // namespace

void run() {
    // Declared before the library, so it is destroyed after it and the folder outlives the Library
    // that saves there.
    Root root;
    Library library(root.path / "library.json");
    const fs::path managed = root.path / GoogleFontStore::managedFolderName;
    const fs::path family = managed / "fixture";
    GoogleFontFiles::createFolders(family);
    AtomicFile::write(family / "Fixture.ttf", "original font");
    AtomicFile::write(family / "OFL.txt", "original license");

    // A blocked save must roll everything back.
    const fs::path failed = managed / ".fixture-failed";
    stageCopy(family, failed);
    library.setLibrarySaveBlocked(true);
    bool committed = false;
    try {
        GoogleFontStore::commitStagedDownload(failed, family, library);
        committed = true;
    } catch (const Error& error) {
        // An Error in the check's own domain travels on to the caller. Anything else counts as the
        // expected refusal and leaves committed false.
        if (error.domain() == domain) throw;
    } catch (...) {
    }
    require(!committed, "A blocked library save committed downloaded fonts.", 2);
    require(contents(family / "Fixture.ttf") == "original font",
            "Failed download changed an existing managed font");
    require(library.saved().folders.empty(), "Failed download retained a managed folder in memory");
    // rfind with position 0 matches at the start of the name only, so this refuses any entry that
    // begins with the aside prefix.
    for (const fs::directory_entry& entry : fs::directory_iterator(managed))
        require(entry.path().filename().string().rfind(GoogleFontStore::asidePrefix, 0) != 0,
                "Failed download stranded the original folder");

    // A complete download must publish.
    library.setLibrarySaveBlocked(false);
    const fs::path succeeded = managed / ".fixture-success";
    stageCopy(family, succeeded);
    GoogleFontStore::commitStagedDownload(succeeded, family, library);
    require(contents(family / "Fixture.ttf") == "new font", "Complete download did not publish the new font");
    require(contents(family / "OFL.txt") == "original license",
            "Complete download lost the existing license");
    // A second Library on the same save file shows what reached the disk, not what the first one
    // holds in memory.
    Library reread(library.saveURL());
    const std::vector<std::string>& folders = reread.saved().folders;
    require(std::find(folders.begin(), folders.end(), family.string()) != folders.end(),
            "Complete download did not persist the managed folder");

    std::printf("%s\n", passLine);
    std::fflush(stdout);
}

}  // namespace glyphmere::GoogleFontDownloadChecks
