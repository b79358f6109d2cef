/*
 * Lends the Library window's preview widget and pairing sheet to the Spaces inspector. A sheet is
 * presented, then dismissed and hidden, then destroyed from an idle call; sheet_ stays set
 * throughout, and release_ is connected only between the last two stages.
 */
#include "app/shell/LibraryStudioViews.hpp"

#include "library/Library.hpp"
#include "library/views/FontPairingSuggestionsSheet.hpp"
#include "library/views/FontPreviewWidget.hpp"

namespace glyphmere {

LibraryStudioViews::LibraryStudioViews(Library& library) : library_(library) {}

LibraryStudioViews::~LibraryStudioViews() {
    // The idle call captures this, so it is cancelled first. onDismiss is cleared before hiding so
    // that closing the sheet cannot run the callbacks while this object is being destroyed.
    release_.disconnect();
    if (sheet_) {
        sheet_->onDismiss = nullptr;
        sheet_->hide();
    }
}

Gtk::Widget* LibraryStudioViews::makeFacePreview() {
    return Gtk::make_managed<FontPreviewWidget>();
}

void LibraryStudioViews::showFacePreview(Gtk::Widget& preview, const std::string& postScriptName,
                                         const std::string& text, double size) {
    // A widget of another kind is ignored rather than treated as an error.
    auto* widget = dynamic_cast<FontPreviewWidget*>(&preview);
    if (!widget) return;
    FontPreview value;
    value.text = text;
    value.name = postScriptName;
    value.size = size;
    value.wraps = true;
    widget->setPreview(value);
}

void LibraryStudioViews::presentPairingSheet(Gtk::Window* parent,
                                             const std::optional<std::string>& referenceName,
                                             TypeRole intendedRole, const std::string& preview,
                                             std::function<void(const StudioFaceEntry&)> onChoose,
                                             std::function<void()> onClosed) {
    if (sheet_) return;  // one sheet at a time
    const Face* reference = referenceName ? library_.face(*referenceName) : nullptr;
    // No name and a name the Library does not know both lead to the plain sheet, where the
    // reference, role and preview text play no part.
    if (reference) {
        sheet_ = std::make_unique<FontPairingSuggestionsSheet>(
            library_, *reference, intendedRole, FontPairingMode::balanced,
            std::optional<std::string>(preview),
            [onChoose](const Face& face) {
                if (onChoose) onChoose(StudioFaceEntry{face.name, face.style, face.originalFamily});
            },
            parent);
    } else {
        sheet_ = std::make_unique<LibrarySheet>("Pair a font", parent);
        sheet_->addDismissButton("Done");
    }
    sheet_->onDismiss = [this, onClosed] {
        // A second dismissal before the idle call has run stops here, so onClosed is called once
        // per sheet.
        if (!sheet_ || release_.connected()) return;
        sheet_->hide();
        // The sheet goes once its handler has returned.
        release_ = Glib::signal_idle().connect([this] {
            sheet_.reset();
            return false;
        });
        if (onClosed) onClosed();
    };
    sheet_->present();
}

}  // namespace glyphmere
