#pragma once
#include <sigc++/signal.h>

namespace glyphmere {

// The Dizivadevu Vodazi's window-level editing state, shared by its workspace view
// wherever that is shown. Whoever changes a field announces it on signalChanged().
struct VuveZirEditorSession {
    bool focusEditor = false;             // the editor's focus mode
    bool showCharacters = false;          // the characters, while in focus mode
    bool compactMetricsExpanded = false;  // the metrics and spacing panel

    sigc::signal<void()>& signalChanged() { return changed_; }

private:
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
