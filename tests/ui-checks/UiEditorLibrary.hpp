#pragma once
// The Library's side of a board editor for the UI checks over a store of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "spaces/editor/StudioEditorLibrary.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::uicheck {

// Every face counts as installed unless `installed` says otherwise; nothing is offered,
// saved or recorded.
struct EditorLibrary final : StudioEditorLibrary {
    StudioStore* store = nullptr;
    StudioEditorSessionSlot sessions;
    std::function<bool(const std::string&)> installed = [](const std::string&) { return true; };

    std::shared_ptr<StudioEditorSession> editorSession(const TypeBoard& board) override {
        return sessions.editorSession(board);
    }
    StudioStore& studio() override { return *store; }
    bool hasFace(const std::string& name) const override { return installed(name); }
    StudioFaceSettings savedSettings(const std::string&) const override { return {}; }
    void recordFontUse(const std::string&, Date) override {}
    std::vector<std::string> offeredFaces(const std::string&, const std::string&,
                                          const std::string&) override {
        return {};
    }
};

}  // namespace glyphmere::uicheck
