/*
 * Sets up the two record files with their snapshot and outcome callbacks, publishes replaced
 * records, and can shut off saving of both.
 */
#include "library/records/LibraryRecords.hpp"

namespace glyphmere {

// saveURL_ must stay declared before both files: the parameter has been moved from, and proURL()
// derives its path from the member.
LibraryRecords::LibraryRecords(std::filesystem::path saveURL, StoreSaving saving)
    : saveURL_(std::move(saveURL)),
      saving_(saving),
      libraryFile_(
          saveURL_, "Library records", [this] { return librarySnapshot(); },
          [this](const StoreFile::Outcome& outcome) {
              finishWrite(libraryFile_, outcome, "Could not save your library: ");
          }),
      proFile_(
          proURL(), "Library settings", [this] { return proSnapshot(); },
          [this](const StoreFile::Outcome& outcome) {
              finishWrite(proFile_, outcome, "Could not save settings: ");
          }) {}

void LibraryRecords::setPro(ProState value) {
    publish(LibraryProperty::pro, pro_, std::move(value));
}
void LibraryRecords::setSaved(SavedLibrary value) {
    publish(LibraryProperty::saved, saved_, std::move(value));
}

void LibraryRecords::blockForBackupRecovery(const std::string& sentence) {
    backupRecoveryError_ = sentence;
    // The flags below only answer later requests, so writes already waiting are cancelled
    // separately.
    libraryFile_.cancelPending();
    proFile_.cancelPending();
    librarySaveBlocked_ = true;
    proSaveBlocked_ = true;
}

}  // namespace glyphmere
