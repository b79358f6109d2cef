#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "spaces/editor/CanvasWorkspace.hpp"
#include "spaces/views/CanvasZoomControllers.hpp"

namespace glyphmere {

class CanvasFrameOverlay;
class CanvasNativeView;
class TypeBoardEditorModel;

// The board of the typeboard editor: the banner (catalogue loading, unavailable fonts), a
// scrolled board that places one canvas per visible canvas at zoom × (offset + position), with
// the zoom input, the footer (save state, A/B partner, artboard size and zoom) and, in canvas
// focus, the focus controls over its top-right corner. Each canvas shows its header row (name,
// size, "Only this" or hide) and, 10 points below, its canvas view with the frame overlay laid
// over it; a frame drag re-lays out the board at once. Each layout pass follows the editor's
// state and the board's size; the canvases' plans come from the workspace's own set. Main
// thread only.
class CanvasWorkspaceView : public Gtk::Box {
public:
    explicit CanvasWorkspaceView(TypeBoardEditorModel& editor);
    ~CanvasWorkspaceView() override;

    // Lays the board out again now (it also does after every change of its size).
    void update();
    // Follows the editor to a typeboard the same as the one shown but for its ids: `pairs`
    // takes the shown canvases' ids to the new ones'. The canvases' views stay, each for its
    // counterpart, and the rest looks as a new view's would: interactions under way end
    // without effect, the board scrolls to its start, work posted for the shown typeboard
    // expires. The next update lays out the new typeboard.
    void reseated(const std::map<std::string, std::string>& pairs);
    // Commits the inline text edit open on any canvas now, while the editor is still on the
    // typeboard it was typed on (a canvas view that goes hands its edit over a turn later).
    void commitInlineEdits();
    const CanvasWorkspaceMetrics& metrics() const { return metrics_; }
    CanvasWorkspace& workspace() { return workspace_; }

    Gtk::ScrolledWindow& scroller() { return scroller_; }
    Gtk::Fixed& board() { return board_; }
    CanvasZoomControllers& zoomInput() { return *zoomInput_; }
    Gtk::Box& banner() { return banner_; }
    Gtk::Label& bannerLabel() { return bannerLabel_; }
    Gtk::Box& footer() { return footer_; }
    Gtk::Label& statusLabel() { return status_; }
    Gtk::Label& abLabel() { return ab_; }
    Gtk::Label& sizeLabel() { return size_; }
    // The overlay over the board, where canvas focus puts its controls.
    Gtk::Overlay& overlay() { return overlay_; }
    // The canvas view of a visible canvas, or nullptr; likewise its frame and header row.
    CanvasNativeView* canvasView(const std::string& canvasID) const;
    CanvasFrameOverlay* frameOverlay(const std::string& canvasID) const;
    Gtk::Button* nameButton(const std::string& canvasID) const;
    Gtk::Label* sizeText(const std::string& canvasID) const;
    Gtk::Button* onlyThisButton(const std::string& canvasID) const;
    Gtk::Button* hideButton(const std::string& canvasID) const;
    // The canvas focus controls and their parts.
    Gtk::Box& focusControls() { return focusControls_; }
    Gtk::MenuButton& focusCanvasMenu() { return focusMenu_; }
    Gtk::Button& exitFocusButton() { return exitFocus_; }
    // The canvas buttons of the focus controls' menu, in board order.
    std::vector<Gtk::Button*> focusMenuItems() const;
    // Whether a zoom gesture is under way: its input has not rested yet and the canvas
    // columns show scaled.
    bool zooming() const { return zoomGesture_; }
    // The number of layout passes so far.
    std::size_t passes() const { return passes_; }

private:
    struct Item;
    // The board's size changed: a pass on the next turn, as sizes cannot change during an
    // allocation.
    void sizeChanged();
    void updateBanner();
    void updateFooter();
    void placeCanvases();
    void updateFocusControls();
    // In canvas focus: scrolls the board so the current canvas shows, when it does not.
    void revealFocused();
    Item& makeItem(const std::string& id);
    // Runs the action on the editor after the click, while the view and the item still show
    // the typeboard they showed at the click.
    std::function<void()> later(Item& item,
                                std::function<void(TypeBoardEditorModel&, const std::string&)> action);

    TypeBoardEditorModel& editor_;
    CanvasWorkspace workspace_;
    CanvasWorkspaceMetrics metrics_;
    Gtk::Box banner_;
    Gtk::Spinner spinner_;
    Gtk::Image warning_;
    Gtk::Label bannerLabel_;
    Gtk::Overlay overlay_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Fixed board_;
    std::unique_ptr<CanvasZoomControllers> zoomInput_;
    Gtk::Box footer_;
    Gtk::Label status_;
    Gtk::Label ab_;
    Gtk::Label size_;
    Gtk::Box focusControls_;
    Gtk::MenuButton focusMenu_;
    Gtk::Box focusMenuLabel_;
    Gtk::Label focusMenuName_;
    Gtk::Popover focusPopover_;
    Gtk::Box focusMenuList_;
    std::vector<std::string> focusMenuIDs_;
    std::vector<std::string> focusMenuNames_;
    Gtk::Button exitFocus_;
    std::map<std::string, std::unique_ptr<Item>> items_;
    // Cleared when the view goes or follows the editor to another typeboard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Set while interactions under way are ended on a reseat: their handlers do nothing.
    bool ending_ = false;
    int seenWidth_ = -1;
    int seenHeight_ = -1;
    std::size_t passes_ = 0;
    // The canvas last brought into view in canvas focus; empty outside focus.
    std::optional<std::string> revealed_;
    sigc::connection pending_;
    // A zoom gesture is under way until its input rests.
    bool zoomGesture_ = false;
    sigc::connection zoomRest_;
    std::vector<sigc::connection> adjustments_;
};

}  // namespace glyphmere
