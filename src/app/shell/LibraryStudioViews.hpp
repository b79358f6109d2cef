#pragma once
#include <memory>

#include "spaces/views/StudioLibraryViews.hpp"

namespace glyphmere {

class Library;
class LibrarySheet;

// The inspector's borrowings from the Library window: FontPreview widgets and the
// "Pair a font" sheet, one at a time.
class LibraryStudioViews final : public StudioLibraryViews {
public:
    explicit LibraryStudioViews(Library& library);
    ~LibraryStudioViews() override;

    Gtk::Widget* makeFacePreview() override;
    void showFacePreview(Gtk::Widget& preview, const std::string& postScriptName, const std::string& text,
                         double size) override;
    void presentPairingSheet(Gtk::Window* parent, const std::optional<std::string>& referenceName,
                             TypeRole intendedRole, const std::string& preview,
                             std::function<void(const StudioFaceEntry&)> onChoose,
                             std::function<void()> onClosed) override;
    // The sheet shown now, or nullptr.
    LibrarySheet* sheet() const { return sheet_.get(); }

private:
    Library& library_;
    std::unique_ptr<LibrarySheet> sheet_;
    sigc::connection release_;
};

}  // namespace glyphmere
