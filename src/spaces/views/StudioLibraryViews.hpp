#pragma once
#include <functional>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "platform/TypeRole.hpp"
#include "spaces/editor/StudioEditorLibrary.hpp"

namespace glyphmere {

// What the inspector's views borrow from the Library window: its face preview and its
// "Pair a font" sheet. app/ answers it from the Library; main thread only.
class StudioLibraryViews {
public:
    virtual ~StudioLibraryViews() = default;

    // A managed preview that wraps and takes no pointer events.
    virtual Gtk::Widget* makeFacePreview() = 0;
    // Shows the text in the face's default instance at a size in points.
    virtual void showFacePreview(Gtk::Widget& preview, const std::string& postScriptName,
                                 const std::string& text, double size) = 0;
    // Presents the "Pair a font" sheet over the window for the reference face (an empty sheet
    // without one). onChoose gets the chosen face; onClosed runs once when the sheet goes,
    // after a choice too.
    virtual void presentPairingSheet(Gtk::Window* parent, const std::optional<std::string>& referenceName,
                                     TypeRole intendedRole, const std::string& preview,
                                     std::function<void(const StudioFaceEntry&)> onChoose,
                                     std::function<void()> onClosed) = 0;
};

}  // namespace glyphmere
