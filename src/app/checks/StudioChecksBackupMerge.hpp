#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "letterform/document/VuveZirGlyph.hpp"
#include "library/records/FontUsageRecord.hpp"
#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// What the specimen and backup merge group records: the specimen library's PDFs, its backup
// fixture, the legacy decoding of its backup and the library after merging that backup.
struct BackupMergeValues {
    std::optional<std::size_t> shortSpecimenPages;  // absent: the bytes are not a PDF
    std::optional<std::size_t> longSpecimenPages;
    std::optional<std::string> project;  // addProject("Backup lettering")
    bool legacyDecodedWithoutVuveZir = false;

    std::string familyName;
    std::optional<std::set<std::string>> keep;  // the merged collection "Keep"
    std::optional<FontUsageRecord> usage;       // the merged usage of the representative face

    // First space, its first typeboard and that typeboard's first canvas: the merged copy and
    // the main fixture store's source.
    std::optional<std::string> copiedSpace, sourceSpace;
    std::optional<std::string> copiedBoard, sourceBoard;
    std::optional<std::string> copiedCanvas, sourceCanvas;

    VuveZirGlyph fixtureGlyph;
    std::optional<std::string> copiedProjectName;  // the first project other than the fixture's
    std::optional<VuveZirGlyph> copiedGlyph;       // its "A"

    // Today's dated copy of each data file that existed before the merge, with its pre-merge
    // bytes, and what "library-state/Backups" holds after it (name → bytes).
    std::map<std::string, std::string> expectedCopies;
    std::map<std::string, std::string> backups;
};

const Rows<BackupMergeValues>& backupMergeRows();

// Checks 1252 to 1282 on the specimen library in "library-state" of the fixture root, then the
// backup safety and crash recovery scenarios on the fixture root.
void backupMergeGroup(Run& run);

}  // namespace glyphmere::StudioChecks
