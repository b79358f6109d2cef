#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "spaces/document/DesignSpace.hpp"

namespace glyphmere {

class StudioStore;

// The Space JSON transfers of the Spaces root: export with preflight and save panel, import
// from the open panel to the summary. Success goes to the status line, failure to the store's
// error text. A success clears only an error text that a transfer wrote, never the store's
// own read-block or save message.
class StudioSpaceTransfers {
public:
    using Fonts = std::function<std::set<std::string>()>;
    using Status = std::function<void(const std::string&)>;
    // Called after an import was added, with the new space's id.
    using Imported = std::function<void(const std::string& spaceID)>;

    StudioSpaceTransfers(StudioStore& store, Fonts fonts, Status status, Imported imported);

    void exportSpace(const DesignSpace& space);
    void importSpace();

    // Writes a transfer's failure into the store's error text.
    void fail(const std::string& message);
    // Clears the store's error text when a transfer put it there.
    void succeeded();

private:
    StudioStore& store_;
    Fonts fonts_;
    Status status_;
    Imported imported_;
    std::optional<std::string> lastFailure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
