#pragma once
#include <string>

#include <sigc++/signal.h>

namespace glyphmere {

// The one bridge between the Edit menu and the Dizivadevu Vodazi editor's history. The
// editor reports its history through update(); the menu reads it and asks for undo and
// redo, which reach the editor as "GlyphmereVuveZirHistoryCommand" with "undo" or "redo".
class VuveZirEditMenuBridge {
public:
    static inline const std::string historyCommand = "GlyphmereVuveZirHistoryCommand";

    static VuveZirEditMenuBridge& shared();

    bool canUndo() const { return canUndo_; }
    bool canRedo() const { return canRedo_; }
    const std::string& undoTitle() const { return undoTitle_; }
    const std::string& redoTitle() const { return redoTitle_; }

    // Post the history command when the editor can undo (redo); otherwise nothing.
    void requestUndo();
    void requestRedo();

    // The editor's history state; without a project nothing can be undone.
    void update(bool canUndo, bool canRedo, std::string undoTitle = "Undo", std::string redoTitle = "Redo");
    sigc::signal<void()>& signalChanged() { return changed_; }

private:
    bool canUndo_ = false;
    bool canRedo_ = false;
    std::string undoTitle_ = "Undo";
    std::string redoTitle_ = "Redo";
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
