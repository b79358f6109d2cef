#pragma once
#include <functional>

#include "library/StoreMigration.hpp"
#include "library/views/LibraryConfirmationAlert.hpp"

namespace glyphmere {

// The confirmation shown before earlier data is copied: the question, what is copied and the
// buttons "Copy and Quit" (first) and "Cancel". It answers once; closing it answers Cancel.
class MigrationCopyAlert : public LibraryConfirmationAlert {
public:
    MigrationCopyAlert(const StoreMigration::ConfirmationRequest& request,
                       std::function<void(bool copy)> answer);
};

// The desktop side of the migration: a folder chooser for the earlier data folder, a chooser
// of property-list files for the earlier preferences and the copy confirmation.
namespace StoreMigrationPanels {

// Installs the choosers and the confirmation of StoreMigration; the windows open over the
// active window. The quitter is the application shell's.
void install();

}  // namespace StoreMigrationPanels
}  // namespace glyphmere
