/*
 * Replaces the two records through publish, so that a change is announced under its own property,
 * and lets a failed recovery block the saving of both.
 */
#include "library/records/LibraryRecordsState.hpp"

namespace glyphmere {

LibraryRecordsState::LibraryRecordsState(std::filesystem::path saveURL) : saveURL_(std::move(saveURL)) {}

void LibraryRecordsState::setPro(ProState value) {
    publish(LibraryProperty::pro, pro_, std::move(value));
}
void LibraryRecordsState::setSaved(SavedLibrary value) {
    publish(LibraryProperty::saved, saved_, std::move(value));
}

void LibraryRecordsState::blockForBackupRecovery(const std::string& sentence) {
    backupRecoveryError_ = sentence;
    librarySaveBlocked_ = true;
    proSaveBlocked_ = true;
}

}  // namespace glyphmere
