// The board's zoom and focus: the shown canvases fitted to its width, Focus Canvas, and a wheel
// zoom that settles sharp.
#include "road/SpacesRoadSupport.hpp"

using namespace glyphmere;
using namespace glyphmere::road::spaces;

namespace {

// The typeboard with three canvases, all shown on the board, the first one edited.
std::vector<std::string> threeCanvases(Board& board) {
    TypeBoardEditorModel& model = board.editor->model();
    TypeBoard edited = model.board();
    edited.directions.push_back(TypeDirection::make("Second"));
    edited.directions.push_back(TypeDirection::make("Third"));
    model.setBoard(edited);
    require(model.save("Add Canvas"), "the canvases are added");
    std::vector<std::string> ids;
    for (const TypeDirection& canvas : model.board().directions) ids.push_back(canvas.id);
    model.setShownCanvasIDs({ids.begin(), ids.end()});
    model.viewStateChanged();
    CanvasWorkspaceView& workspace = board.editor->workspace();
    waitUntil(
        [&] {
            for (const std::string& id : ids)
                if (!workspace.canvasView(id) || !workspace.canvasView(id)->get_mapped()) return false;
            return true;
        },
        "the board shows three canvases");
    uicheck::settle();
    return ids;
}

// The three canvases of threeCanvases(), the zoom then chosen from the zoom menu.
std::vector<std::string> threeCanvasesAt(Board& board, const std::string& label, double zoom) {
    const std::vector<std::string> ids = threeCanvases(board);
    choose(board.editor->toolbarRow().zoomMenu(), label);
    waitUntil([&] { return board.editor->workspace().metrics().zoom == zoom; }, label + " is chosen");
    return ids;
}

// Three canvases at 100 %, then the middle one hidden with its header's button and "Fit width
// of visible canvases" chosen from the zoom menu: the two shown canvases fill the board's
// width side by side, with no slot left for the hidden one.
void fitWidthOfShownCanvases(AppDelegate& delegate, AppServices& services,
                             const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    const std::vector<std::string> ids = threeCanvasesAt(board, "100%", 1);
    TypeBoardEditor& editor = *board.editor;
    CanvasWorkspaceView& workspace = editor.workspace();
    Gtk::MenuButton& zoom = editor.toolbarRow().zoomMenu();
    Gtk::Button* hide = workspace.hideButton(ids[1]);
    require(hide != nullptr, "the second canvas shows its hide button");
    road::scrollIntoView(GTK_WIDGET(hide->gobj()));
    road::click(GTK_WIDGET(hide->gobj()));
    waitUntil([&] { return workspace.canvasView(ids[1]) == nullptr; }, "the second canvas is hidden");
    choose(zoom, "Fit width of visible canvases");
    waitUntil([&] { return editor.model().zoom == 0 && zoom.get_label() == "Fit width"; },
              "fit width is chosen");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-fit-width-hidden-canvas.png");

    Gtk::Widget& scroller = workspace.scroller();
    const double width = scroller.get_width();
    const graphene_rect_t first = boundsIn(*workspace.canvasView(ids[0]), scroller);
    const graphene_rect_t third = boundsIn(*workspace.canvasView(ids[2]), scroller);
    const double gap = third.origin.x - (first.origin.x + first.size.width);
    const std::string where = "the first canvas at " + std::to_string(int(first.origin.x)) + " (" +
                              std::to_string(int(first.size.width)) + " wide), the third at " +
                              std::to_string(int(third.origin.x)) + " (" +
                              std::to_string(int(third.size.width)) + " wide) in a board " +
                              std::to_string(int(width)) + " wide";
    require(first.origin.x >= 0 && third.origin.x + third.size.width <= width,
            "both shown canvases lie in the board: " + where);
    require(gap > 0 && gap < 0.05 * width,
            "the third canvas stands beside the first, no slot between: " + where);
    require(first.size.width + third.size.width > 0.85 * width,
            "the two shown canvases fill the board's width: " + where);
    pass("fit width with a hidden canvas fits the two shown canvases side by side");
}

// Three canvases at 100 %, the third one chosen and the board scrolled back to the first:
// Focus Canvas (Ctrl+.) shows the third; the first chosen from the focus menu is shown too.
void focusShowsCanvas(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    const std::vector<std::string> ids = threeCanvasesAt(board, "100%", 1);
    TypeBoardEditor& editor = *board.editor;
    CanvasWorkspaceView& workspace = editor.workspace();
    Gtk::ScrolledWindow& scroller = workspace.scroller();
    auto shows = [&](const std::string& id) {
        CanvasNativeView* view = workspace.canvasView(id);
        if (!view || !view->get_mapped()) return false;
        graphene_rect_t box;
        if (!gtk_widget_compute_bounds(GTK_WIDGET(view->gobj()), GTK_WIDGET(scroller.gobj()), &box))
            return false;
        // Its left part at least, as much of it as the board's width holds.
        const double visible = std::min<double>(box.size.width, scroller.get_width() * 0.8);
        return box.origin.x >= 0 && box.origin.x + visible <= scroller.get_width() && box.origin.y >= 0 &&
               box.origin.y < scroller.get_height() / 2;
    };
    Gtk::Button* third = workspace.nameButton(ids[2]);
    require(third != nullptr, "the third canvas shows its title");
    // The title is as wide as its canvas, wider than the board: its start is turned into view.
    for (int turn = 0; turn < 200; ++turn) {
        const graphene_rect_t box = boundsIn(*third, scroller);
        if (box.origin.x >= 0 && box.origin.x + 100 <= scroller.get_width()) break;
        road::moveTo(road::screenPoint(GTK_WIDGET(scroller.gobj())));
        road::sidewaysNotch(box.origin.x < 0);
        uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(GTK_WIDGET(scroller.gobj()))), "the board");
    }
    road::click(GTK_WIDGET(third->gobj()), 40, third->get_height() / 2.0);
    waitUntil([&] { return editor.model().direction().id == ids[2]; },
              "a click on its title edits the third canvas");
    // Back to the start of the board, as with the scroll bar.
    scroller.get_hadjustment()->set_value(0);
    uicheck::settle();
    require(!shows(ids[2]), "the board is scrolled away from the third canvas");

    uicheck::focus(*delegate.window(), "the main window");
    road::key(XK_period, road::control);
    waitUntil([&] { return editor.model().canvasFocus() && workspace.focusControls().get_mapped(); },
              "Ctrl+. turns canvas focus on");
    waitUntil([&] { return shows(ids[2]); }, "canvas focus shows the third canvas");
    uicheck::settle();
    require(shows(ids[2]), "the third canvas stays shown once the board has its new size");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-focus-canvas.png");
    pass("Focus Canvas scrolls the board to the focused canvas");

    road::click(GTK_WIDGET(workspace.focusCanvasMenu().gobj()));
    waitUntil(
        [&] { return workspace.focusMenuItems().size() == 3 && workspace.focusMenuItems()[0]->get_mapped(); },
        "the focus menu lists the three canvases");
    road::click(GTK_WIDGET(workspace.focusMenuItems()[0]->gobj()));
    waitUntil([&] { return editor.model().direction().id == ids[0]; }, "the first canvas is chosen in focus");
    waitUntil([&] { return shows(ids[0]); }, "canvas focus shows the first canvas once chosen");
    pass("a canvas chosen from the focus menu is shown");
}

// The part of a canvas view the board shows, in the window's points, kept a few points inside
// the view's edges (where its frame is drawn) and clear of the board's edges (where its
// scroll bars show while it scrolls); nothing when too little of it shows.
std::optional<Gdk::Rectangle> shownPart(CanvasNativeView& view, Gtk::ScrolledWindow& scroller,
                                        Gtk::Window& window) {
    const graphene_rect_t canvas = boundsIn(view, window), board = boundsIn(scroller, window);
    constexpr int frame = 4, bars = 16;
    const int left = int(std::ceil(std::max(canvas.origin.x + frame, board.origin.x + bars)));
    const int top = int(std::ceil(std::max(canvas.origin.y + frame, board.origin.y + bars)));
    const int right = int(std::floor(
        std::min(canvas.origin.x + canvas.size.width - frame, board.origin.x + board.size.width - bars)));
    const int bottom = int(std::floor(
        std::min(canvas.origin.y + canvas.size.height - frame, board.origin.y + board.size.height - bars)));
    if (right - left < 60 || bottom - top < 60) return std::nullopt;
    return Gdk::Rectangle(left, top, right - left, bottom - top);
}

// A part of the window (its points) as the X server holds it, as ARGB32.
cairo_surface_t* shownPixels(Gtk::Window& window, const Gdk::Rectangle& part) {
    GtkNative* native = GTK_NATIVE(window.gobj());
    double sx = 0, sy = 0;
    gtk_native_get_surface_transform(native, &sx, &sy);
    XImage* shown = XGetImage(road::xdisplay(), gdk_x11_surface_get_xid(gtk_native_get_surface(native)),
                              part.get_x() + int(sx), part.get_y() + int(sy), part.get_width(),
                              part.get_height(), AllPlanes, ZPixmap);
    require(shown != nullptr, "the window's pixels read from the X server");
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.get_width(), part.get_height());
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < part.get_height(); ++y)
        for (int x = 0; x < part.get_width(); ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                0xff000000u | std::uint32_t(XGetPixel(shown, x, y) & 0xffffff);
    cairo_surface_mark_dirty(image);
    XDestroyImage(shown);
    return image;
}

// The same part of the canvas drawn afresh from the view's plan at its zoom, over white.
cairo_surface_t* freshPixels(CanvasNativeView& view, Gtk::Window& window, const Gdk::Rectangle& part) {
    const graphene_rect_t canvas = boundsIn(view, window);
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* recorder = cairo_create(recording);
    cairo_translate(recorder, canvas.origin.x - part.get_x(), canvas.origin.y - part.get_y());
    cairo_scale(recorder, view.controller().zoom(), view.controller().zoom());
    CanvasDrawing::draw(recorder, view.plan());
    cairo_destroy(recorder);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.get_width(), part.get_height());
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    cairo_surface_flush(image);
    return image;
}

// How the window's picture of a canvas differs from the fresh one outside the marks drawn
// over the canvas: the largest difference of a channel, the number of pixels differing by
// more than 2 in a channel, and the number of dark (ink) pixels in each.
struct Comparison {
    int largest = 0;
    int differing = 0, compared = 0;
    int inkShown = 0, inkFresh = 0;
};
Comparison compare(cairo_surface_t* shown, cairo_surface_t* fresh, const std::vector<Gdk::Rectangle>& marks) {
    Comparison result;
    const int width = cairo_image_surface_get_width(shown), height = cairo_image_surface_get_height(shown);
    auto pixel = [](cairo_surface_t* image, int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                      y * cairo_image_surface_get_stride(image))[x];
    };
    auto dark = [](std::uint32_t p) { return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 96; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = pixel(shown, x, y), b = pixel(fresh, x, y);
            result.inkShown += dark(a);
            result.inkFresh += dark(b);
            if (std::any_of(marks.begin(), marks.end(), [&](const Gdk::Rectangle& mark) {
                    return x >= mark.get_x() && x < mark.get_x() + mark.get_width() && y >= mark.get_y() &&
                           y < mark.get_y() + mark.get_height();
                }))
                continue;
            int largest = 0;
            for (int shift = 0; shift < 24; shift += 8)
                largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            result.largest = std::max(result.largest, largest);
            result.differing += largest > 2;
            ++result.compared;
        }
    }
    return result;
}

// Where the view draws its selection and drop marks, in the part's pixels.
std::vector<Gdk::Rectangle> marksOf(CanvasNativeView& view, Gtk::Window& window, const Gdk::Rectangle& part) {
    const graphene_rect_t canvas = boundsIn(view, window);
    const CanvasOverlays overlays = view.controller().overlays();
    const double zoom = view.controller().zoom();
    std::vector<Gdk::Rectangle> marks;
    for (const auto& mark :
         {overlays.textOutline, overlays.sectionOutline, overlays.insertionLine, overlays.dropFrame}) {
        if (!mark) continue;
        // Strokes reach a few points past their rectangle.
        const double x = canvas.origin.x - part.get_x() + mark->x * zoom - 4;
        const double y = canvas.origin.y - part.get_y() + mark->y * zoom - 4;
        marks.emplace_back(int(std::floor(x)), int(std::floor(y)), int(std::ceil(mark->width * zoom + 9)),
                           int(std::ceil(mark->height * zoom + 9)));
    }
    return marks;
}

// Three canvases at 50 %: Control held, three wheel notches up over the board zoom it in, then
// the wheel alone scrolls down and sideways. Once the board settles, every canvas it shows
// looks in the window exactly as its plan drawn afresh at the new zoom (outside its selection
// marks): none left scaled, blurred or blank.
void zoomSettlesSharp(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Board board = openBoard(delegate, services);
    const std::vector<std::string> ids = threeCanvasesAt(board, "50%", 0.5);
    CanvasWorkspaceView& workspace = board.editor->workspace();
    Gtk::ScrolledWindow& scroller = workspace.scroller();
    Gtk::Window& window = *delegate.window();

    road::moveTo(road::screenPoint(GTK_WIDGET(scroller.gobj())));
    Display* display = road::xdisplay();
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), True, CurrentTime);
    road::handled("the Control key held");
    for (int notch = 0; notch < 3; ++notch) road::wheelNotch(true);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), False, CurrentTime);
    road::handled("the Control key released");
    const double zoom = workspace.metrics().zoom;
    require(zoom > 0.6, "Control and the wheel zoom the board in, to " + std::to_string(zoom));
    const double top = scroller.get_vadjustment()->get_value(),
                 left = scroller.get_hadjustment()->get_value();
    for (int notch = 0; notch < 2; ++notch) road::wheelNotch(false);
    for (int notch = 0; notch < 3; ++notch) road::sidewaysNotch(false);
    require(scroller.get_vadjustment()->get_value() > top && scroller.get_hadjustment()->get_value() > left,
            "the wheel alone scrolls the zoomed board down and along");
    require(workspace.metrics().zoom == zoom, "scrolling keeps the zoom");

    auto settled = [&] {
        if (workspace.zooming()) return false;
        for (const std::string& id : ids) {
            const CanvasNativeView* view = workspace.canvasView(id);
            if (!view || !view->sharp() || view->settling()) return false;
        }
        return true;
    };
    waitUntil(
        [&] {
            uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the main window");
            return settled();
        },
        "the board settles after zooming and scrolling");
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the main window");
    XSync(display, False);
    uicheck::writeWindowScreenshot(window, shots / "road-spaces-zoom-settled.png");

    int compared = 0;
    for (const std::string& id : ids) {
        CanvasNativeView& view = *workspace.canvasView(id);
        const std::optional<Gdk::Rectangle> part = shownPart(view, scroller, window);
        if (!part) continue;
        const std::string which = "the canvas " + std::to_string(compared + 1) + " at " +
                                  std::to_string(part->get_x()) + "," + std::to_string(part->get_y()) + " (" +
                                  std::to_string(part->get_width()) + " x " +
                                  std::to_string(part->get_height()) + ")";
        require(view.controller().zoom() == zoom, which + " is drawn at the board's zoom");
        cairo_surface_t* shown = shownPixels(window, *part);
        cairo_surface_t* fresh = freshPixels(view, window, *part);
        const Comparison comparison = compare(shown, fresh, marksOf(view, window, *part));
        test::writeScreenshotPng(shown,
                                 shots / ("road-spaces-zoom-shown-" + std::to_string(compared + 1) + ".png"));
        test::writeScreenshotPng(fresh,
                                 shots / ("road-spaces-zoom-fresh-" + std::to_string(compared + 1) + ".png"));
        cairo_surface_destroy(shown);
        cairo_surface_destroy(fresh);
        require(comparison.inkFresh > 100, which + " holds text to compare");
        require(comparison.inkShown > comparison.inkFresh / 2, which + " is not blank in the window");
        // A glyph's place rounds to a whole pixel, which may fall a pixel apart between a tile's
        // origin and the window's along one text edge; a scaled, shifted or stale picture
        // differs along every edge.
        require(comparison.differing * 500 <= comparison.compared,
                which + " shows its fresh drawing (" + std::to_string(comparison.differing) + " of " +
                    std::to_string(comparison.compared) + " pixels differ, by up to " +
                    std::to_string(comparison.largest) + ")");
        ++compared;
    }
    require(compared >= 2, "at least two canvases are compared");
    pass("after zooming and scrolling by the wheel the board shows every canvas sharp at its zoom");
}

}  // namespace

const road::WalkSet zoomWalks{
    {{"FitWidthOfShownCanvases",
      [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          fitWidthOfShownCanvases(delegate, services, shots);
      }},
     {"FocusShowsCanvas", [](AppDelegate& delegate, AppServices& services,
                             const auto& shots) { focusShowsCanvas(delegate, services, shots); }},
     {"ZoomSettlesSharp", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          zoomSettlesSharp(delegate, services, shots);
      }}}};
