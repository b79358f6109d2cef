#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "spaces/export/StudioImportReport.hpp"
#include "spaces/export/StudioTransferReport.hpp"

namespace glyphmere::DeveloperHandoff {
struct FolderPanel;
}

// The alerts and panels the Spaces transfers share, through StudioPanels.
namespace glyphmere::StudioTransferDialog {

// The export confirmation: "Export <title>?" with "Continue to Export" and "Cancel", or
// "Export is unavailable" with "OK" when the report is blocked. Answers true only when
// "Continue to Export" closed it.
void confirm(const StudioTransferReport& report, std::function<void(bool proceed)> answer);

// The import summary "Imported “name”" with "Done"; warning style when the report has
// warnings or missing fonts.
void showImport(const StudioImportReport& report, const std::string& name, std::function<void()> done = {});

// The developer handoff's folder panel (its title, confirming button and message); answers
// the chosen folder, or none when cancelled.
void chooseHandoffFolder(const DeveloperHandoff::FolderPanel& panel,
                         std::function<void(std::optional<std::filesystem::path>)> chosen);

}  // namespace glyphmere::StudioTransferDialog
