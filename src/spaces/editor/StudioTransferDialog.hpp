#pragma once
#include <functional>
#include <string>

#include "spaces/export/StudioImportReport.hpp"
#include "spaces/export/StudioTransferReport.hpp"

// The two alerts every Spaces transfer shares, through StudioPanels.
namespace glyphmere::StudioTransferDialog {

// The export confirmation: "Export <title>?" with "Continue to Export" and "Cancel", or
// "Export is unavailable" with "OK" when the report is blocked. Answers true only when
// "Continue to Export" closed it.
void confirm(const StudioTransferReport& report, std::function<void(bool proceed)> answer);

// The import summary "Imported “name”" with "Done"; warning style when the report has
// warnings or missing fonts.
void showImport(const StudioImportReport& report, const std::string& name, std::function<void()> done = {});

}  // namespace glyphmere::StudioTransferDialog
