#include "spaces/editor/StudioSpaceTransfers.hpp"

#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/StudioTransferDialog.hpp"
#include "spaces/export/SpaceJsonTransfer.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere {

StudioSpaceTransfers::StudioSpaceTransfers(StudioStore& store, Fonts fonts, Status status, Imported imported)
    : store_(store), fonts_(std::move(fonts)), status_(std::move(status)), imported_(std::move(imported)) {}

void StudioSpaceTransfers::fail(const std::string& message) {
    lastFailure_ = message;
    store_.setError(message);
}

void StudioSpaceTransfers::succeeded() {
    if (lastFailure_ && store_.error() == *lastFailure_) store_.setError("");
    lastFailure_.reset();
}

void StudioSpaceTransfers::exportSpace(const DesignSpace& space) {
    const StudioTransferReport report = SpaceJsonTransfer::transferReport(
        StudioTransferReport::Format::spaceJSON, space, fonts_ ? fonts_() : std::set<std::string>{});
    std::weak_ptr<bool> alive = alive_;
    StudioTransferDialog::confirm(report, [this, alive, space](bool proceed) {
        if (!proceed || alive.expired()) return;
        StudioPanels::FileRequest request;
        request.kind = StudioPanels::FileRequest::Kind::save;
        request.title = "Export Space JSON";
        request.suggestedName = SpaceJsonTransfer::suggestedName(space);
        request.extensions = {"json"};
        StudioPanels::chooseFile(request, [this, alive, space](std::optional<std::filesystem::path> chosen) {
            if (!chosen || alive.expired()) return;
            try {
                SpaceJsonTransfer::write(space, *chosen);
            } catch (const Error& failure) {
                fail(failure.description());
                return;
            }
            succeeded();
            if (status_) status_("Exported \u201C" + space.displayName() + "\u201D Space JSON");
        });
    });
}

void StudioSpaceTransfers::importSpace() {
    if (store_.readBlocked()) return;
    StudioPanels::FileRequest request;
    request.kind = StudioPanels::FileRequest::Kind::open;
    request.title = "Import Space JSON";
    request.extensions = {"json"};
    std::weak_ptr<bool> alive = alive_;
    StudioPanels::chooseFile(request, [this, alive](std::optional<std::filesystem::path> chosen) {
        if (!chosen || alive.expired() || store_.readBlocked()) return;
        DesignSpace space;
        try {
            space = SpaceJsonTransfer::read(*chosen);
        } catch (const Error& failure) {
            fail(failure.description());
            return;
        }
        if (!store_.importSpace(space)) return;
        succeeded();
        if (imported_) imported_(space.id);
        if (status_) status_("Imported \u201C" + space.displayName() + "\u201D from Space JSON");
        StudioImportReport report;
        report.source = "Space JSON";
        report.boards = space.boards;
        report.availableFonts = fonts_ ? fonts_() : std::set<std::string>{};
        StudioTransferDialog::showImport(report, space.displayName());
    });
}

}  // namespace glyphmere
