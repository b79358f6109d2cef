#pragma once
#include <optional>
#include <string>

#include <sigc++/signal.h>

namespace glyphmere {

// The one bridge between the Edit menu and the Dizivadevu Vodazi editor's glyph history.
// The editor publishes its project, character and history state through update(); the
// menu reads titles and availability and asks for undo and redo, which reach the editor as
// "GlyphmereVuveZirHistoryCommand" with "undo" or "redo". Main thread only.
class VuveZirEditMenuBridge {
public:
    static inline const std::string commandNotification = "GlyphmereVuveZirHistoryCommand";

    static VuveZirEditMenuBridge& shared();

    const std::optional<std::string>& projectID() const { return projectID_; }
    const std::optional<std::string>& character() const { return character_; }
    bool canUndo() const { return canUndo_; }
    bool canRedo() const { return canRedo_; }
    // "Undo", "Undo " + character + " edit", or "Undo " + the project step's name when the
    // next undo takes back a project step (likewise for redo).
    std::string undoTitle() const;
    std::string redoTitle() const;

    // Posts the command synchronously when it is allowed; otherwise nothing.
    void requestUndo();
    void requestRedo();

    // Without a project nothing can be undone or redone, whatever the flags say.
    void update(std::optional<std::string> projectID, std::optional<std::string> character, bool canUndo,
                bool canRedo, std::optional<std::string> undoStep = std::nullopt,
                std::optional<std::string> redoStep = std::nullopt);
    void clear();
    // Emitted after every update, so the menu can validate again.
    sigc::signal<void()>& signalChanged() { return changed_; }

private:
    std::optional<std::string> projectID_;
    std::optional<std::string> character_;
    bool canUndo_ = false;
    bool canRedo_ = false;
    std::optional<std::string> undoStep_;
    std::optional<std::string> redoStep_;
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
