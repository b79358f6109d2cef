/*
 * Defines the commands that change state and announce it: each setter stores its value first and
 * emits changed_ afterwards, so a listener reading back during the emission sees the new value.
 * The backup commands go through setMessage and so emit as well.
 */
#include "support/StandInServices.hpp"

#include "support/InstalledFontBrowserLibrary.hpp"

namespace glyphmere {

std::unique_ptr<FontBrowserLibrary> StandInServices::makeFontBrowserLibrary() {
    if (library() != nullptr) return AppServices::makeFontBrowserLibrary();
    return std::make_unique<InstalledFontBrowserLibrary>(*this);
}

void StandInServices::setWorkspace(WorkspaceMode mode) {
    workspace_ = mode;
    changed_.emit();
}

void StandInServices::setMessage(const std::string& message) {
    message_ = message;
    changed_.emit();
}

void StandInServices::setResultNotice(const std::string& notice) {
    resultNotice_ = notice;
    changed_.emit();
}

void StandInServices::selectVisibleFamilies() {
    // Copies the whole list, so catalogue order is kept: families A, B, C with B selected become
    // A, B, C selected.
    selected_ = families_;
    changed_.emit();
}

void StandInServices::deselectFamilies() {
    selected_.clear();
    changed_.emit();
}

void StandInServices::exportBackup() {
    setMessage("Library backups are not available in this build.");
}

void StandInServices::restoreBackup() {
    setMessage("Library backups are not available in this build.");
}

void StandInServices::setFamilies(std::vector<std::string> families, std::vector<std::string> selected) {
    // Both lists are replaced before the single emission, so no listener sees new families with
    // the old selection.
    families_ = std::move(families);
    selected_ = std::move(selected);
    changed_.emit();
}

}  // namespace glyphmere
