/*
 * Forwards each question to the presenter installed for its kind. With none installed, the answer
 * runs before the call returns.
 */
#include "spaces/editor/StudioPanels.hpp"

namespace glyphmere::StudioPanels {
namespace {

// Built on first use, so a presenter can be installed even during static initialisation. The
// setters assign through the returned reference; assigning an empty function uninstalls the
// presenter.
AlertPresenter& alertPresenter() {
    static AlertPresenter presenter;
    return presenter;
}

FilePresenter& filePresenter() {
    static FilePresenter presenter;
    return presenter;
}

}  // namespace

void setAlertPresenter(AlertPresenter presenter) {
    alertPresenter() = std::move(presenter);
}

void setFilePresenter(FilePresenter presenter) {
    filePresenter() = std::move(presenter);
}

bool hasAlertPresenter() {
    return static_cast<bool>(alertPresenter());
}

bool hasFilePresenter() {
    return static_cast<bool>(filePresenter());
}

void alert(const Alert& alert, AlertAnswer answer) {
    if (alertPresenter())
        alertPresenter()(alert, std::move(answer));
    else if (answer)
        answer(std::nullopt);
}

void chooseFile(const FileRequest& request, FileAnswer answer) {
    if (filePresenter())
        filePresenter()(request, std::move(answer));
    else if (answer)
        answer(std::nullopt);
}

}  // namespace glyphmere::StudioPanels
