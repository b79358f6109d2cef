/*
 * Turns transfer reports into alerts and a folder request, and hands them to StudioPanels. The
 * callbacks given to the two alerts translate the pressed button into the caller's answer.
 */
#include "spaces/editor/StudioTransferDialog.hpp"

#include "spaces/editor/StudioPanels.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

namespace glyphmere::StudioTransferDialog {

void confirm(const StudioTransferReport& report, std::function<void(bool proceed)> answer) {
    StudioPanels::Alert alert;
    alert.message = report.detail();
    // A blocked report offers just "OK" and answers false however it is closed, so the caller's
    // usual cancel path ends the export.
    if (report.blockingReason()) {
        alert.title = "Export is unavailable";
        alert.warning = true;
        alert.buttons = {{"OK"}};
        StudioPanels::alert(alert, [answer = std::move(answer)](std::optional<std::size_t>) {
            if (answer) answer(false);
        });
        return;
    }
    alert.title = std::string("Export ") + StudioTransferReport::title(report.format) + "?";
    alert.buttons = {{"Continue to Export"}, {"Cancel", StudioPanels::AlertButton::Role::cancel}};
    StudioPanels::alert(alert, [answer = std::move(answer)](std::optional<std::size_t> button) {
        // Compares the button's index with 0, the place of "Continue to Export" in the list above,
        // so the order of the buttons matters. An empty optional never equals 0, which makes
        // closing without a button a no.
        if (answer) answer(button == std::size_t{0});
    });
}

void showImport(const StudioImportReport& report, const std::string& name, std::function<void()> done) {
    StudioPanels::Alert alert;
    alert.title = "Imported \u201C" + name + "\u201D";
    alert.message = report.detail();
    alert.warning = !report.warnings().empty() || !report.missingFonts().empty();
    alert.buttons = {{"Done"}};
    StudioPanels::alert(alert, [done = std::move(done)](std::optional<std::size_t>) {
        if (done) done();
    });
}

void chooseHandoffFolder(const DeveloperHandoff::FolderPanel& panel,
                         std::function<void(std::optional<std::filesystem::path>)> chosen) {
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::folder;
    request.title = panel.title;
    request.prompt = panel.prompt;
    request.message = panel.message;
    StudioPanels::chooseFile(request, std::move(chosen));
}

}  // namespace glyphmere::StudioTransferDialog
