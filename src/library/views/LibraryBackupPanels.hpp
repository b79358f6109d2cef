#pragma once
#include <functional>

#include "library/backup/LibraryBackupTools.hpp"
#include "library/views/LibraryConfirmationAlert.hpp"

namespace glyphmere {

// The confirmation shown before a backup merge: the question, the preview's counts and the
// buttons "Merge Backup" and "Cancel". It answers once; closing it answers Cancel.
class BackupMergeAlert : public LibraryConfirmationAlert {
public:
    BackupMergeAlert(const LibraryBackupTools::MergeConfirmationRequest& request,
                     std::function<void(bool merge)> answer);
};

// The desktop side of the Library's backups: the save and open choosers (JSON files), the
// merge confirmation and showing the automatic backups in the file manager.
namespace LibraryBackupPanels {

// Installs the hooks of LibraryBackupTools; the windows open over the active window.
void install();

}  // namespace LibraryBackupPanels
}  // namespace glyphmere
