/*
 * Builds the inspector's panels when the pane asks for them and keeps a single font picker popover
 * alive while those panels come and go. panels() hands out the makers, and attach() then puts the
 * popover on a pane. From there each session change schedules syncPopover(), which opens or closes
 * the popover to match showFontPicker. A closing that starts in the popover goes the other way and
 * clears that flag. syncing_ is set around closings made by this host, so that they leave the flag
 * alone.
 */
#include "spaces/views/StudioInspectorPanels.hpp"

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioPairing.hpp"
#include "spaces/views/StudioArtworkAppearanceView.hpp"
#include "spaces/views/StudioBoundTextView.hpp"
#include "spaces/views/StudioCanvasAlignmentPanelView.hpp"
#include "spaces/views/StudioCanvasColorsPanelView.hpp"
#include "spaces/views/StudioCharacterPanelView.hpp"
#include "spaces/views/StudioFeaturesPanelView.hpp"
#include "spaces/views/StudioFontPickerView.hpp"
#include "spaces/views/StudioLibraryViews.hpp"
#include "spaces/views/StudioParagraphPanelView.hpp"
#include "spaces/views/StudioProofingPanelView.hpp"
#include "spaces/views/StudioSectionListView.hpp"
#include "spaces/views/StudioShapeAppearanceView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"

namespace glyphmere {

// The two carets are made once and shared with every proofing and canvas colours panel built
// later, so they outlast a panel that a rebuild replaces.
StudioInspectorPanels::StudioInspectorPanels(TypeBoardEditorModel& editor, StudioLibraryViews* views)
    : editor_(editor),
      views_(views),
      sampleCaret_(std::make_shared<StudioTextCaret>()),
      notesCaret_(std::make_shared<StudioTextCaret>()) {
    popover_.set_name("spaces-font-picker-popover");
    popover_.set_position(Gtk::PositionType::RIGHT);
    // The popover focuses its first focusable child as it maps; the search field takes it then.
    popover_.signal_map().connect([this] {
        // Closing and reopening quickly leaves one focus request, not two.
        pendingFocus_.disconnect();
        pendingFocus_ = Glib::signal_idle().connect([this] {
            // The popover may have closed before this turn. Testing that first also keeps
            // fontPicker() from building a new picker just to focus it after reseated() dropped
            // the old one.
            if (popover_.get_mapped()) fontPicker().focusSearch();
            return false;
        });
    });
    popover_.signal_closed().connect([this] {
        if (syncing_) return;
        if (editor_.editorSession().showFontPicker()) editor_.editorSession().setShowFontPicker(false);
    });
    followSession();
    libraryChanged_ = editor_.library().watchChanges([this] {
        if (inspector_) inspector_->rebuild();
    });
}

// The connections go first because their handlers capture this. syncing_ then stays true, so a
// closing caused by the detachment writes nothing to the session. The child is unset here because
// picker_ is declared after popover_ and so is destroyed before it.
StudioInspectorPanels::~StudioInspectorPanels() {
    sessionChanged_.disconnect();
    libraryChanged_.disconnect();
    pendingSync_.disconnect();
    pendingFocus_.disconnect();
    familyGone_.disconnect();
    inspectorGone_.disconnect();
    syncing_ = true;
    if (inspector_) inspector_->detachPopover(popover_);
    popover_.unset_child();
}

// Drops the subscription to the former session first, so the host follows one session at a time.
void StudioInspectorPanels::followSession() {
    sessionChanged_.disconnect();
    sessionChanged_ = editor_.editorSession().signalDidChange().connect([this] {
        // Changes within one turn share one sync, which reads the flag when it runs: set and
        // cleared again before then, the popover stays closed. GLib runs lower numbers first, so
        // 200 + 10 waits behind idles at the default 200.
        if (pendingSync_.connected()) return;
        // After the pane's own rebuild, which the same change scheduled first.
        pendingSync_ = Glib::signal_idle().connect(
            [this] {
                syncPopover();
                return false;
            },
            Glib::PRIORITY_DEFAULT_IDLE + 10);
    });
}

void StudioInspectorPanels::reseated() {
    followSession();
    // The picker follows the session it was made with: it is made again when next shown.
    syncing_ = true;
    // Without syncing_, the closed handler would clear the flag on the session now in force.
    popover_.popdown();
    syncing_ = false;
    if (picker_) {
        // The host owns the picker, so the popover must let go of it before it is destroyed.
        popover_.unset_child();
        picker_.reset();
    }
    characterExpanded_ = paragraphExpanded_ = false;
}

StudioFontPickerView& StudioInspectorPanels::fontPicker() {
    if (!picker_) {
        picker_ = std::make_unique<StudioFontPickerView>(editor_, views_);
        popover_.set_child(*picker_);
    }
    return *picker_;
}

// Makers set here replace those passed in; others keep the caller's. Each run returns a new
// managed widget, owned by the container it is put in.
TypeBoardEditorInspector::Panels StudioInspectorPanels::panels(TypeBoardEditorInspector::Panels others) {
    others.characterPanel = [this]() -> Gtk::Widget* {
        auto* panel = Gtk::make_managed<StudioCharacterPanelView>(editor_, characterExpanded_);
        // A rebuild may destroy the old button after the new one is made. Its handler is cut
        // first, or that late signal would null the pointer to the new button.
        familyGone_.disconnect();
        familyButton_ = &panel->familyButton();
        familyGone_ = panel->familyButton().signal_destroy().connect([this] { familyButton_ = nullptr; });
        return panel;
    };
    others.paragraphPanel = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioParagraphPanelView>(editor_, paragraphExpanded_);
    };
    others.canvasAlignmentPanel = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioCanvasAlignmentPanelView>(editor_);
    };
    others.shapeAppearance = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioShapeAppearanceView>(editor_);
    };
    others.featuresPanel = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioFeaturesPanelView>(editor_, [this](TypeRole role) {
            // The window is looked up at the click, and is null while the pane is in none.
            requestPairing(role, inspector_ ? dynamic_cast<Gtk::Window*>(inspector_->get_root()) : nullptr);
        });
    };
    others.proofingPanel = [this]() -> Gtk::Widget* {
        // A widget has one parent, so this panel gets an alignment panel of its own.
        return Gtk::make_managed<StudioProofingPanelView>(
            editor_, sampleCaret_, Gtk::make_managed<StudioCanvasAlignmentPanelView>(editor_));
    };
    others.layoutSections = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioSectionListView>(editor_);
    };
    others.canvasColorsPanel = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioCanvasColorsPanelView>(editor_, notesCaret_);
    };
    others.artworkAppearance = [this]() -> Gtk::Widget* {
        return Gtk::make_managed<StudioArtworkAppearanceView>(editor_);
    };
    return others;
}

void StudioInspectorPanels::attach(TypeBoardEditorInspector& inspector) {
    if (inspector_ == &inspector) return;
    // The picker moves to the newest pane; the one it leaves may live on a while (a pop-over's
    // pane, a floating panel rebuilding its content).
    if (inspector_) {
        // The flag survives this closing, so a picker open on the old pane is shown again on the
        // new one by syncPopover() below.
        syncing_ = true;
        popover_.popdown();
        inspector_->detachPopover(popover_);
        syncing_ = false;
    }
    inspector_ = &inspector;
    // A pane destroyed first lets the popover go itself; nothing is asked of it afterwards.
    inspectorGone_.disconnect();
    // With the old connection cut, a former pane that dies later cannot null the pointers set for
    // this one.
    inspectorGone_ = inspector.signalGone().connect([this] {
        inspector_ = nullptr;
        familyButton_ = nullptr;
    });
    inspector.attachPopover(popover_, [this] { pointAtFamilyButton(); });
    syncPopover();
}

// Turns the button's origin into pane coordinates, in which the popover is pointed. Fractions are
// cut: x 12.7 becomes 12. An unmapped button has no place to point at, so the last target stays.
void StudioInspectorPanels::pointAtFamilyButton() {
    if (!inspector_ || !familyButton_ || !familyButton_->get_mapped()) return;
    double x = 0, y = 0;
    if (!familyButton_->translate_coordinates(*inspector_, 0, 0, x, y)) return;
    Gdk::Rectangle target(static_cast<int>(x), static_cast<int>(y), familyButton_->get_width(),
                          familyButton_->get_height());
    Gdk::Rectangle current;
    // An equal rectangle is not set again, which spares the popover a needless placement.
    if (popover_.get_pointing_to(current) && current.get_x() == target.get_x() &&
        current.get_y() == target.get_y() && current.get_width() == target.get_width() &&
        current.get_height() == target.get_height())
        return;
    popover_.set_pointing_to(target);
}

void StudioInspectorPanels::syncPopover() {
    pendingSync_.disconnect();
    if (!inspector_) return;
    const bool wanted = editor_.editorSession().showFontPicker();
    if (wanted && !popover_.get_visible()) {
        // The flag stays set, so the next session change or attach() tries again.
        if (!inspector_->get_mapped()) return;
        fontPicker();
        pointAtFamilyButton();
        popover_.popup();
    } else if (!wanted && popover_.get_visible()) {
        syncing_ = true;
        popover_.popdown();
        syncing_ = false;
    }
}

void StudioInspectorPanels::requestPairing(TypeRole role, Gtk::Window* parent) {
    editor_.pairingTargetRole = role;
    editor_.showPairingSuggestions = true;
    presentPairingSuggestions(parent);
}

// The reference face is copied into the choice handler because the sheet stays open after this
// returns.
void StudioInspectorPanels::presentPairingSuggestions(Gtk::Window* parent) {
    if (!editor_.showPairingSuggestions || !views_) return;
    const std::optional<StudioFaceEntry> reference = StudioPairing::reference(editor_);
    const TypeRole role = editor_.pairingTargetRole;
    views_->presentPairingSheet(
        parent, reference ? std::optional<std::string>(reference->name) : std::nullopt, role,
        StudioPairing::preview(editor_, role),
        [this, reference](const StudioFaceEntry& face) {
            // Without a reference face there is nothing to pair against, and a choice changes
            // nothing.
            if (reference)
                StudioPairing::applyPairingSuggestion(editor_, face, editor_.pairingTargetRole, *reference);
        },
        [this] { editor_.showPairingSuggestions = false; });
}

void mountInspectorPanels(TypeBoardEditor& editor, StudioLibraryViews* views) {
    // The editor takes ownership of the host, while views is only borrowed and must outlive it.
    editor.mountInspectorPanels(std::make_unique<StudioInspectorPanels>(editor.model(), views));
}

}  // namespace glyphmere
