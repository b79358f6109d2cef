// The program's own composition on big stores, walked with real input: the main window appears
// and keeps drawing while a library.json of 200,000 collections or a spaces.json of 20,000
// typeboards is read (the read held at its first piece until the walk lets it go), shows that
// it is loading, then shows what was read (a collection and a typeboard then renamed from their
// rows' menus); quitting or closing the window during the read ends the program at once with
// the file as it was; a space name of 50 MB is refused when read. Exits non-zero on the first
// failed requirement; a watchdog fails a walk whose main loop stops answering.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <cstdint>
#include <cstring>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/UnsavedWorkAlert.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "library/Library.hpp"
#include "library/views/LibrarySidebarView.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Locations.hpp"
#include "spaces/store/StudioState.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioView.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiFocus.hpp"
#include "ui-checks/UiScreenshot.hpp"
#include "ui-checks/UiWidgets.hpp"
#include "ui/NestEditableName.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using uicheck::fail;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

// Holds the read of one store file at its first piece until released (or until the program
// ends, so that its worker can stop).
class ReadGate {
public:
    void hold(const std::string& fileName) {
        std::lock_guard lock(mutex_);
        held_ = fileName;
        open_ = false;
        GlyphmereInputFile::setReadObserver([this](int descriptor, std::uint64_t) { pass(descriptor); });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Whether the held file's read has reached its first piece.
    bool reached() const { return reached_; }

private:
    void pass(int descriptor) {
        std::error_code error;
        const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
        std::unique_lock lock(mutex_);
        if (error || file.filename() != held_) return;
        reached_ = true;
        changed_.wait(lock, [this] { return open_; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string held_;
    bool open_ = true;
    std::atomic<bool> reached_ = false;
};

ReadGate gate;

// Fails the walk when the main loop has not come back within the time (the watchdog runs
// on a thread of its own, so a main thread stuck in a read cannot hide).
class Watchdog {
public:
    void expect(const std::string& what, std::chrono::seconds within) {
        {
            std::lock_guard lock(mutex_);
            what_ = what;
            deadline_ = Clock::now() + within;
            ++generation_;
        }
        changed_.notify_all();
    }
    void done() { expect("", 3600s); }
    Watchdog()
        : thread_([this](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              while (!stop.stop_requested()) {
                  const std::uint64_t seen = generation_;
                  // Wakes at the deadline, at a new expectation, or when the walk ends.
                  if (changed_.wait_until(lock, stop, deadline_, [&] { return generation_ != seen; }))
                      continue;
                  if (!stop.stop_requested() && !what_.empty() && Clock::now() >= deadline_)
                      fail(what_ + " (the watchdog ran out)");
              }
          }) {}

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::string what_;
    Clock::time_point deadline_ = Clock::now() + 3600s;
    std::uint64_t generation_ = 0;
    std::jthread thread_;
};

Watchdog watchdog;
// When the walk asked the program to end (Ctrl+Q, the window's close).
std::optional<Clock::time_point> endAsked;
// The memory peak as the walk took it before it edited the store (whose save costs memory of
// its own), in kB; the peak at the end when unset.
std::optional<long long> peakBeforeEdits;
// The memory peak once the window drew while the store's read was held at its first piece (the
// program's own memory with its window up), and the peak from then until the store was listed,
// leaving out the screenshot taken between (its pictures cost megabytes for a moment), in kB.
std::optional<long long> peakWithWindow;
// The copy a walk saved through the question about unsaved work.
std::optional<fs::path> copyWritten;
std::optional<long long> peakListed;

// Whether the file holds exactly the bytes, read piece by piece: a whole copy of a big store
// would count in the program's memory peak.
bool holds(const fs::path& file, const std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    char piece[1 << 16];
    std::size_t at = 0;
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        if (bytes.compare(at, count, piece, count) != 0) return false;
        at += count;
    }
    return at == bytes.size();
}

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string libraryOfCollections(int count) {
    std::string text = R"({"favorites":[],"overrides":{},"folders":[],"collections":{)";
    for (int i = 0; i < count; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "%s\"Collection %06d\":[\"Inter\"]", i ? "," : "", i);
        text += name;
    }
    return text + "}}";
}

std::string spacesOfBoards(int count, const std::string& spaceName) {
    StudioState state;
    state.spaces.push_back(DesignSpace::make());
    state.spaces[0].name = spaceName;
    state.spaces[0].boards.reserve(count);
    for (int i = 0; i < count; ++i) {
        TypeBoard board = TypeBoard::make();
        board.name = "Board " + std::to_string(i);
        state.spaces[0].boards.push_back(std::move(board));
    }
    state.selectedSpace = state.spaces[0].id;
    return Json(state).dump();
}

// The first widget of the kind under the root that is shown.
template <class Kind>
Kind* shown(Gtk::Widget& root) {
    if (auto* found = dynamic_cast<Kind*>(&root); found && root.get_mapped()) return found;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Kind* found = shown<Kind>(*child)) return found;
    return nullptr;
}

// Whether a shown label under the root holds the text.
bool showsText(Gtk::Widget& root, const std::string& text) {
    if (!root.get_mapped()) return false;
    if (auto* label = dynamic_cast<Gtk::Label*>(&root);
        label && label->get_text().find(text) != Glib::ustring::npos)
        return true;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (showsText(*child, text)) return true;
    return false;
}

// The window's frames while it lives, each asked for as the last one ends: they keep coming
// only while the main loop is free.
class FrameWatch {
public:
    explicit FrameWatch(Gtk::Window& window) : window_(window) {
        tick_ = window.add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
            const Clock::time_point now = Clock::now();
            longestGap_ = std::max(longestGap_, now - last_);
            last_ = now;
            ++frames_;
            return true;
        });
    }
    ~FrameWatch() { window_.remove_tick_callback(tick_); }
    int frames() const { return frames_; }
    void print(const std::string& when) const {
        const auto ms = [](Clock::duration d) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
        };
        std::cout << "FRAMES " << when << ": " << frames_ << " in " << ms(last_ - start_)
                  << " ms, the longest gap " << ms(longestGap_) << " ms" << std::endl;
    }

private:
    Gtk::Window& window_;
    guint tick_ = 0;
    int frames_ = 0;
    Clock::duration longestGap_{0};
    const Clock::time_point start_ = Clock::now();
    Clock::time_point last_ = start_;
};

// Waits for the window to draw `wanted` frames and prints how long they took.
void expectDrawing(Gtk::Window& window, const std::string& when, int wanted = 30) {
    const FrameWatch watch(window);
    waitUntil([&] { return watch.frames() >= wanted; },
              "the window drawing " + std::to_string(wanted) + " frames " + when);
    watch.print(when);
}

// With a row's menu open under the root: waits for its other item and its rename item (the
// prompt's title and "…") to show, takes the screen's picture, picks the rename item and
// types over the name the prompt holds.
void renameFromMenu(GtkWidget* root, const std::string& otherItem, const std::string& title,
                    const std::string& current, const std::string& typed, const fs::path& shot) {
    road::shownMenuItem(root, otherItem);
    uicheck::settle();
    road::writeScreenScreenshot(shot);
    road::click(road::shownMenuItem(root, title + "\u2026"));
    Gtk::Window& prompt = uicheck::windowTitled(title);
    auto* field = shown<Gtk::Entry>(prompt);
    require(field != nullptr && field->get_text().raw() == current, "the rename prompt holds the name");
    road::typeOver(GTK_WIDGET(field->gobj()), typed);
    road::key(XK_Return);
}

// Turns the wheel over the scrolled column that holds the list of the widget (the list is a
// scrolled window of its own) until the list stands near the column's top, or the column
// ends, with the widget in view.
void scrollListUp(GtkWidget* widget) {
    GtkWidget* list = gtk_widget_get_ancestor(widget, GTK_TYPE_SCROLLED_WINDOW);
    GtkWidget* column =
        list ? gtk_widget_get_ancestor(gtk_widget_get_parent(list), GTK_TYPE_SCROLLED_WINDOW) : nullptr;
    if (!column) fail("the list of a widget lies in a scrolled column");
    GtkAdjustment* scrolled = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(column));
    for (int turn = 0; turn < 200; ++turn) {
        graphene_rect_t listBox;
        if (!gtk_widget_compute_bounds(list, column, &listBox)) fail("the list's place in its column");
        const bool ended = gtk_adjustment_get_value(scrolled) >=
                           gtk_adjustment_get_upper(scrolled) - gtk_adjustment_get_page_size(scrolled) - 1;
        if (listBox.origin.y <= 60 || ended) {
            graphene_rect_t box;
            if (!gtk_widget_compute_bounds(widget, column, &box)) fail("a widget's place in its column");
            if (box.origin.y < 0 || box.origin.y + box.size.height > gtk_widget_get_height(column))
                fail("the wheel scrolls the list's widget into view");
            return;
        }
        // Over the part of the column above the list, where the wheel turns the column.
        const double y = std::clamp(double(listBox.origin.y) / 2, 5.0, gtk_widget_get_height(column) / 2.0);
        road::moveTo(road::screenPoint(column, gtk_widget_get_width(column) / 2.0, y));
        road::wheelNotch(false);
        uicheck::waitForFrame(GTK_WIDGET(gtk_widget_get_native(widget)), "the scrolled column");
    }
    fail("the wheel scrolls a list up its column");
}

long long statusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(std::string(key) + ":", 0) == 0) return std::stoll(line.substr(std::strlen(key) + 1));
    return -1;
}

// The peak memory since the start, in kB: VmHWM, or what it held before it was last set back.
long long peakBeforeReset = 0;
long long peakSinceStart() {
    return std::max(peakBeforeReset, statusKilobytes("VmHWM"));
}
// Sets VmHWM back to the memory in use now, keeping the peak so far.
void resetPeak() {
    peakBeforeReset = peakSinceStart();
    std::ofstream("/proc/self/clear_refs") << "5";
}

long long milliseconds(Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

struct Context {
    AppDelegate& delegate;
    AppServices& services;
    const fs::path& folder;                           // beside library.json
    const std::map<std::string, std::string>& files;  // the store files as written, by name
    const fs::path& shots;
    Clock::time_point started;
};

using Walk = std::function<void(Context&)>;

Gtk::Window& mainWindow(Context& context) {
    watchdog.expect("the main window appears while the store is read", uicheck::ceiling);
    waitUntil([&] { return context.delegate.window() && context.delegate.window()->get_mapped(); },
              "the main window mapped");
    Gtk::Window& window = *context.delegate.window();
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the main window");
    watchdog.done();
    std::cout << "WINDOW mapped and drawn " << milliseconds(Clock::now() - context.started)
              << " ms after the start" << std::endl;
    uicheck::focus(window, "the main window");
    return window;
}

Library& library(Context& context) {
    return *context.services.library();
}

// The Library's sidebar, its collections still being read: it says so, the window draws,
// nothing is written; then every collection is listed, only those on screen built.
void libraryWhileItLoads(Context& context) {
    const fs::path file = context.folder / "library.json";
    const std::string& bytes = context.files.at("library.json");
    Gtk::Window& window = mainWindow(context);
    require(gate.reached() && library(context).recordsLoading(), "the collections are still being read");
    LibrarySidebarView* sidebar = nullptr;
    waitUntil([&] { return (sidebar = shown<LibrarySidebarView>(window)) != nullptr; },
              "the Library sidebar");
    waitUntil(
        [&] {
            return sidebar->collectionHint().get_mapped() &&
                   sidebar->collectionHint().get_text() == "Loading\u2026";
        },
        "the sidebar says the collections are loading");
    expectDrawing(window, "while library.json is read");
    peakWithWindow = peakSinceStart();
    road::scrollIntoView(GTK_WIDGET(const_cast<Gtk::Label&>(sidebar->collectionHint()).gobj()));
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-library-loading.png");
    resetPeak();
    require(holds(file, bytes), "nothing is written while the file is read");
    pass("the window draws and says so while the collections are read");

    watchdog.expect("the collections are shown once read", uicheck::ceiling);
    const Clock::time_point released = Clock::now();
    {
        const FrameWatch watch(window);
        gate.release();
        waitUntil(
            [&] { return !library(context).recordsLoading() && sidebar->collectionRows().size() == 200'000; },
            "the 200,000 collections listed");
        uicheck::settle();
        watch.print("from the read's release until the collections are listed");
    }
    watchdog.done();
    std::cout << "LOADED 200000 collections listed " << milliseconds(Clock::now() - released)
              << " ms after the read was let go" << std::endl;
    require(sidebar->collectionRow("Collection 000000") != nullptr, "the first collection's row is built");
    require(sidebar->collectionRow("Collection 199999") == nullptr,
            "the rows below the fold are not built before they are scrolled to");
    require(!sidebar->collectionHint().get_mapped(), "the loading hint is gone");
    scrollListUp(sidebar->collectionRow("Collection 000000")->gobj());
    uicheck::settle();
    expectDrawing(window, "with 200,000 collections listed");
    peakListed = statusKilobytes("VmHWM");
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-library-loaded.png");
    require(holds(file, bytes), "reading the library left its file as it was");
    pass("the 200,000 collections are listed once read, and the window keeps drawing");
    peakBeforeEdits = peakSinceStart();

    // A row's actions menu is made on its first click, with the same items; renaming from it
    // is shown and stored.
    Gtk::Widget* row = sidebar->collectionRow("Collection 000003");
    require(row != nullptr, "the fourth collection's row is built");
    road::scrollIntoView(row->gobj());
    auto* actions = shown<Gtk::MenuButton>(*row);
    require(actions != nullptr && actions->get_popover() == nullptr,
            "a row's actions menu is not made before it is opened");
    require(actions->is_sensitive(), "a row's actions button can be clicked");
    road::click(GTK_WIDGET(actions->gobj()));
    renameFromMenu(GTK_WIDGET(actions->gobj()), "Delete collection\u2026", "Rename collection",
                   "Collection 000003", "Collection 000003 renamed",
                   context.shots / "road-stores-library-row-menu.png");
    road::waitForStored(
        file,
        [](const nlohmann::json& stored) {
            const nlohmann::json& collections = stored.at("collections");
            return collections.contains("Collection 000003 renamed") &&
                   !collections.contains("Collection 000003") && collections.size() == 200'000;
        },
        "the renamed collection");
    waitUntil([&] { return showsText(*sidebar, "Collection 000003 renamed"); },
              "the sidebar shows the renamed collection");
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-library-renamed.png");
    pass("a row's actions menu, made when opened, renames the collection on screen and on disk");

    // A double click on a row's name turns it into a text field in place, the row keeping its
    // height; the typed name and Return rename the collection on screen and on disk.
    {
        const std::string before = "Collection 000002", after = "Collection 000002 inline";
        NestEditableName* name = sidebar->collectionName(before);
        require(name != nullptr, "the third collection's row is built");
        require(name->field() == nullptr, "a row holds no text field before its rename starts");
        road::scrollIntoView(GTK_WIDGET(name->gobj()));
        scrollListUp(GTK_WIDGET(name->gobj()));
        uicheck::settle();
        Gtk::Widget& named = *sidebar->collectionRow(before);
        const int rowHeight = named.get_height(), nameHeight = name->get_height();
        // What the name asks of its row: least and natural width, then height.
        auto asked = [&] {
            std::array<int, 4> size{};
            int baseline = 0;
            name->measure(Gtk::Orientation::HORIZONTAL, -1, size[0], size[1], baseline, baseline);
            name->measure(Gtk::Orientation::VERTICAL, -1, size[2], size[3], baseline, baseline);
            return size;
        };
        const std::array<int, 4> askedShowing = asked();
        road::clickSequenceEnded();
        road::click(GTK_WIDGET(name->labelButton().gobj()), -1, -1, 1, 2);
        waitUntil(
            [&] {
                return name->field() && name->field()->get_mapped() &&
                       road::focusedIn(GTK_WIDGET(name->field()->gobj()));
            },
            "a double click on a collection's name opens its text field");
        uicheck::settle();
        require(name->field()->get_text().raw() == before, "the text field holds the name");
        require(named.get_height() == rowHeight && name->get_height() == nameHeight,
                "the row keeps its height while its name is edited (" + std::to_string(rowHeight) + " px, " +
                    std::to_string(named.get_height()) + " px editing)");
        require(asked() == askedShowing, "the name asks for the same size with its text field as without");
        uicheck::writeWindowScreenshot(window, context.shots / "road-stores-library-inline-rename.png");
        road::key(XK_a, road::control);
        road::type(after);
        road::key(XK_Return);
        road::waitForStored(
            file,
            [&](const nlohmann::json& stored) {
                const nlohmann::json& collections = stored.at("collections");
                return collections.contains(after) && !collections.contains(before) &&
                       collections.size() == 200'000;
            },
            "the collection renamed inline");
        waitUntil([&] { return sidebar->collectionName(after) != nullptr; },
                  "the sidebar shows the collection renamed inline");
        uicheck::settle();
        require(road::shownLabel(GTK_WIDGET(sidebar->gobj()), after) != nullptr &&
                    sidebar->collectionName(after)->field() == nullptr,
                "the renamed row shows its new name and no text field");
        require(sidebar->collectionRow(after)->get_height() == rowHeight, "the renamed row keeps its height");
        uicheck::writeWindowScreenshot(window, context.shots / "road-stores-library-renamed-inline.png");
        pass("a double click on a collection's name renames it inline, on screen and on disk");
    }

    // A right-click on a row opens its context menu, made as it opens.
    Gtk::Widget* other = sidebar->collectionRow("Collection 000001");
    require(other != nullptr, "the second collection's row is built");
    road::scrollIntoView(other->gobj());
    road::click(other->gobj(), -1, -1, 3);
    for (const char* item : {"Open in new window", "Rename collection\u2026", "Delete collection\u2026"})
        road::shownMenuItem(GTK_WIDGET(sidebar->gobj()), item);
    uicheck::settle();
    road::writeScreenScreenshot(context.shots / "road-stores-library-context-menu.png");
    // The rows are built again while the menu is open (a collection renamed elsewhere): the
    // menu stays open, closes on Escape and opens again.
    const std::size_t snapshots = sidebar->snapshotCount();
    require(library(context).renameCollection("Collection 199998", "Collection 199998 elsewhere"),
            "a collection is renamed while the menu is open");
    waitUntil([&] { return sidebar->snapshotCount() > snapshots; },
              "the sidebar showing the renamed collection");
    uicheck::settle();
    waitUntil(
        [&] {
            return road::findMenuItem(GTK_WIDGET(sidebar->gobj()), "GtkModelButton", "Open in new window",
                                      true) != nullptr;
        },
        "the menu open after its rows were built again");
    road::key(XK_Escape);
    other = sidebar->collectionRow("Collection 000001");
    require(other != nullptr, "the second collection's row is built again");
    // The sidebar lays its rows out again meanwhile.
    road::scrollIntoView(other->gobj());
    uicheck::settle();
    road::click(other->gobj(), -1, -1, 3);
    road::shownMenuItem(GTK_WIDGET(sidebar->gobj()), "Rename collection\u2026");
    road::key(XK_Escape);
    pass("a right-click on a row opens its context menu, which outlives the rows built again");
}

// Ctrl+Q while the collections are read ends the program at once, the file as it was.
void quitWhileItLoads(Context& context) {
    Gtk::Window& window = mainWindow(context);
    require(gate.reached() && library(context).recordsLoading(), "the collections are still being read");
    expectDrawing(window, "while library.json is read");
    watchdog.expect("the program ends after Ctrl+Q during the read", uicheck::ceiling);
    endAsked = Clock::now();
    road::key(XK_q, road::control);
}

// A click on Spaces while its file is read shows a calm loading state, drawing on; then the
// 20,000 typeboards are listed; closing the window then ends the program.
void spacesWhileItLoads(Context& context) {
    Gtk::Window& window = mainWindow(context);
    require(library(context).waitUntilLoaded(uicheck::ceiling), "the Library loads");
    uicheck::settle();
    WorkspaceSidebar* sidebar = shown<WorkspaceSidebar>(window);
    require(sidebar != nullptr, "the main window shows its sidebar");
    watchdog.expect("a click on Spaces is handled while its file is read", uicheck::ceiling);
    const Clock::time_point clicked = Clock::now();
    road::click(GTK_WIDGET(sidebar->switcher().row(WorkspaceMode::spaces).gobj()));
    StudioView* studio = nullptr;
    waitUntil(
        [&] {
            return (studio = shown<StudioView>(window)) != nullptr && studio->loadingState().get_mapped();
        },
        "Spaces shows that it is loading");
    watchdog.done();
    std::cout << "SPACES loading state shown " << milliseconds(Clock::now() - clicked)
              << " ms after the click" << std::endl;
    require(gate.reached(), "spaces.json is being read");
    require(showsText(studio->loadingState(), "Loading Spaces\u2026"),
            "the loading state says Spaces is loading");
    expectDrawing(window, "while spaces.json is read");
    peakWithWindow = peakSinceStart();
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-spaces-loading.png");
    resetPeak();
    pass("Spaces says it is loading and the window draws while spaces.json is read");

    watchdog.expect("the typeboards are shown once read", uicheck::ceiling);
    const Clock::time_point released = Clock::now();
    {
        const FrameWatch watch(window);
        gate.release();
        waitUntil(
            [&] { return !studio->loadingState().get_mapped() && studio->navigationRows().count() > 20'000; },
            "the 20,000 typeboards listed");
        uicheck::settle();
        watch.print("from the read's release until the typeboards are listed");
    }
    watchdog.done();
    std::cout << "LOADED " << studio->navigationRows().count() << " navigation rows "
              << milliseconds(Clock::now() - released) << " ms after the read was let go" << std::endl;
    expectDrawing(window, "with 20,000 typeboards listed");
    peakListed = statusKilobytes("VmHWM");
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-spaces-loaded.png");
    pass("the 20,000 typeboards are listed once read, and the window keeps drawing");
    peakBeforeEdits = peakSinceStart();

    // A right-click on a typeboard's row opens its menu, made as it opens; renaming from it is
    // shown and stored.
    GtkWidget* name = road::shownLabel(GTK_WIDGET(studio->navigationRows().gobj()), "Board 3");
    require(name != nullptr, "the fourth typeboard's row is shown");
    road::scrollIntoView(name);
    road::click(name, -1, -1, 3);
    renameFromMenu(GTK_WIDGET(studio->navigationRows().gobj()), "Delete typeboard\u2026", "Rename typeboard",
                   "Board 3", "Board 3 renamed", context.shots / "road-stores-spaces-row-menu.png");
    road::waitForStored(
        context.folder / "spaces.json",
        [](const nlohmann::json& stored) {
            const nlohmann::json& boards = stored.at("spaces").at(0).at("boards");
            return boards.size() == 20'000 && boards.at(3).at("name") == "Board 3 renamed";
        },
        "the renamed typeboard");
    waitUntil(
        [&] {
            return road::shownLabel(GTK_WIDGET(studio->navigationRows().gobj()), "Board 3 renamed") !=
                   nullptr;
        },
        "Spaces shows the renamed typeboard");
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-spaces-renamed.png");
    pass("a typeboard's row menu, made when opened, renames it on screen and on disk");
    watchdog.expect("the program ends after the window's close", uicheck::ceiling);
    endAsked = Clock::now();
    gtk_window_close(GTK_WINDOW(window.gobj()));
}

// A click on Spaces while its file is read, then the window closed (as a window manager
// asks): the program ends at once.
void closeWhileSpacesLoad(Context& context) {
    Gtk::Window& window = mainWindow(context);
    require(library(context).waitUntilLoaded(uicheck::ceiling), "the Library loads");
    uicheck::settle();
    road::click(GTK_WIDGET(shown<WorkspaceSidebar>(window)->switcher().row(WorkspaceMode::spaces).gobj()));
    StudioView* studio = nullptr;
    waitUntil(
        [&] {
            return (studio = shown<StudioView>(window)) != nullptr && studio->loadingState().get_mapped();
        },
        "Spaces shows that it is loading");
    require(gate.reached(), "spaces.json is being read");
    watchdog.expect("the program ends after the window's close during the read", uicheck::ceiling);
    endAsked = Clock::now();
    gtk_window_close(GTK_WINDOW(window.gobj()));
}

// A space named with 50 MB of letters: Spaces says the file cannot be opened and why, and
// keeps it as it was.
void overlongSpaceName(Context& context) {
    Gtk::Window& window = mainWindow(context);
    require(library(context).waitUntilLoaded(uicheck::ceiling), "the Library loads");
    uicheck::settle();
    // Before Spaces is first shown: what it builds counts with the read.
    peakWithWindow = peakSinceStart();
    road::click(GTK_WIDGET(shown<WorkspaceSidebar>(window)->switcher().row(WorkspaceMode::spaces).gobj()));
    StudioView* studio = nullptr;
    waitUntil(
        [&] {
            return (studio = shown<StudioView>(window)) != nullptr && !studio->loadingState().get_mapped();
        },
        "Spaces has read its file");
    waitUntil([&] { return showsText(window, "The space name is longer than 1,000 characters"); },
              "Spaces says the space name is too long");
    uicheck::settle();
    peakListed = statusKilobytes("VmHWM");
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-overlong-space-name.png");
    pass("a space name of 50 MB is refused when spaces.json is read");
    watchdog.expect("the program ends after the window's close", uicheck::ceiling);
    endAsked = Clock::now();
    gtk_window_close(GTK_WINDOW(window.gobj()));
}

// An unreadable library.json: the start-up message says so over the main window, and the
// window manager's close request (the main window's close button) ends the program with the
// message still up.
void closeUnderTheStartupMessage(Context& context) {
    Gtk::Window& window = mainWindow(context);
    Gtk::Window* message = nullptr;
    waitUntil(
        [&] {
            for (Gtk::Window* each : Gtk::Window::list_toplevels())
                if (each != &window && each->get_mapped() && each->get_transient_for() == &window)
                    message = each;
            return message != nullptr;
        },
        "the start-up message over the main window");
    require(showsText(*message, "Could not read your library"),
            "the message says the library could not be read");
    watchdog.expect("the program ends after the window manager's close request", 2 * uicheck::ceiling);
    endAsked = Clock::now();
    road::requestCloseAsTheWindowManager(GTK_WINDOW(window.gobj()));
    waitUntil([&] { return !window.get_visible(); },
              "the main window closed by the window manager's request");
    pass("the window manager's close request ends the program under the start-up message");
}

// An unreadable defaults.json, a returning user's (the flag that the first-run tour was seen is
// in it): the start-up message says the settings file could not be read, the tour does not
// start, and the window manager's close request ends the program.
void tourWithUnreadableSettings(Context& context) {
    Gtk::Window& window = mainWindow(context);
    waitUntil(
        [&] {
            for (Gtk::Window* each : Gtk::Window::list_toplevels())
                if (each != &window && showsText(*each, "\"defaults.json\" could not be read")) return true;
            return false;
        },
        "the start-up message says the settings file could not be read");
    uicheck::settle();
    bool tour = false;
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        if (widget.get_name() == "glyphmere-onboarding" && widget.get_mapped()) tour = true;
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            find(*child);
    };
    // The tour is a sheet of its own over the main window.
    for (Gtk::Window* each : Gtk::Window::list_toplevels()) find(*each);
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-unreadable-settings.png");
    require(!tour, "the first-run tour does not start while the settings file is kept unread");
    pass("an unreadable settings file starts no first-run tour");
    watchdog.expect("the program ends after the window manager's close request", 2 * uicheck::ceiling);
    endAsked = Clock::now();
    road::requestCloseAsTheWindowManager(GTK_WINDOW(window.gobj()));
    waitUntil([&] { return !window.get_visible(); },
              "the main window closed by the window manager's request");
}

// The data folder on a small disk of its own that the walk fills: a tmpfs mounted over it (in
// the process's own mount namespace, so that it goes with the process however it ends), or,
// where no tmpfs can be mounted, the writer's fault hook answering as a full disk does.
class SmallDisk {
public:
    void mountOver(const fs::path& folder) {
        folder_ = folder;
        fs::create_directories(folder);
        mounted_ = std::getenv(privateMountsVariable) &&
                   ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0755") == 0;
        std::cout << "DISK " << (mounted_ ? "a 4 MB tmpfs over the data folder" : "the writer's fault hook")
                  << std::endl;
    }
    // Fills the disk: no write of a store lands until free().
    void fill() {
        if (!mounted_) {
            AtomicFile::setFaultHook([folder = folder_](const fs::path& path) {
                if (path.parent_path() == folder)
                    throw Error(ErrorDomain::file,
                                "The file \"" + path.filename().string() + "\" could not be saved (" +
                                    std::strerror(ENOSPC) + ").",
                                ENOSPC);
            });
            return;
        }
        const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) fail("the filler file is made");
        const std::string piece(1 << 16, 'x');
        for (;;) {
            const ssize_t written = ::write(fd, piece.data(), piece.size());
            if (written > 0) continue;
            if (written < 0 && errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            if (written < 0 && error != ENOSPC) fail("the filler file fills the disk");
            break;
        }
    }
    void free() {
        if (!mounted_) {
            AtomicFile::setFaultHook(nullptr);
            return;
        }
        fs::remove(folder_ / "filler");
    }

    // Set by the walk's own start in a mount namespace of its own.
    static constexpr const char* privateMountsVariable = "GLYPHMERE_ROAD_PRIVATE_MOUNTS";

private:
    fs::path folder_;
    bool mounted_ = false;
};

SmallDisk disk;

// A walk on a full disk runs in a mount namespace of its own (through unshare(1)) where this
// process may make one; answers only when it does not.
void startInPrivateMounts(char** argv) {
    if (std::getenv(SmallDisk::privateMountsVariable)) return;
    // Tried in a child first: unshare(1) fails the walk where it may not, instead of answering.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::unshare(CLONE_NEWNS) == 0 ? 0 : 1);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return;
    ::setenv(SmallDisk::privateMountsVariable, "1", 1);
    std::vector<char*> arguments{const_cast<char*>("unshare"), const_cast<char*>("--mount"),
                                 const_cast<char*>("--propagation"), const_cast<char*>("private"),
                                 const_cast<char*>("--")};
    for (char** argument = argv; *argument; ++argument) arguments.push_back(*argument);
    arguments.push_back(nullptr);
    ::execvp("unshare", arguments.data());
    ::unsetenv(SmallDisk::privateMountsVariable);
}

int typeboards(const nlohmann::json& stored) {
    int count = 0;
    if (stored.is_object() && stored.contains("spaces"))
        for (const nlohmann::json& space : stored.at("spaces"))
            count += static_cast<int>(space.at("boards").size());
    return count;
}

// The question shown before the program ends with unsaved work, or null.
Gtk::Window* unsavedWorkQuestion() {
    for (Gtk::Window* each : Gtk::Window::list_toplevels())
        if (each->get_name() == UnsavedWorkAlert::widgetName && each->get_mapped()) return each;
    return nullptr;
}

// Spaces shown with its two typeboards, the disk filled, then three typeboards made with
// Ctrl+K: their writes fail, and Spaces says so and that the file was left as it was.
StudioStore& spacesOnAFullDisk(Context& context) {
    Gtk::Window& window = mainWindow(context);
    require(library(context).waitUntilLoaded(uicheck::ceiling), "the Library loads");
    uicheck::settle();
    road::click(GTK_WIDGET(shown<WorkspaceSidebar>(window)->switcher().row(WorkspaceMode::spaces).gobj()));
    StudioView* studio = nullptr;
    waitUntil(
        [&] {
            return (studio = shown<StudioView>(window)) != nullptr && !studio->loadingState().get_mapped() &&
                   road::shownLabel(GTK_WIDGET(studio->navigationRows().gobj()), "Board 1") != nullptr;
        },
        "Spaces shows its two typeboards");
    StudioStore& store = library(context).studio();
    disk.fill();
    for (int made = 1; made <= 3; ++made) {
        road::key(XK_k, road::control);
        waitUntil([&] { return typeboards(Json(store.state())) == 2 + made; },
                  "Ctrl+K makes typeboard " + std::to_string(2 + made));
    }
    waitUntil(
        [&] { return !store.saveOutstanding() && store.error().starts_with("Spaces could not be saved: "); },
        "the write of the new typeboards fails");
    const std::string& said = store.error();
    require(said.find("(No space left on device).") != std::string::npos &&
                said.ends_with(" \"spaces.json\" itself was left as it was."),
            "the failure says why and that spaces.json was left as it was (it reads: " + said + ")");
    waitUntil([&] { return showsText(window, "\"spaces.json\" itself was left as it was."); },
              "Spaces shows the failure");
    waitUntil([&] { return showsText(window, "Changes could not be saved"); },
              "the status says the changes could not be saved");
    require(typeboards(road::storedJson(context.folder / "spaces.json")) == 2,
            "spaces.json holds two typeboards");
    uicheck::settle();
    uicheck::writeWindowScreenshot(window, context.shots / "road-stores-spaces-full-disk.png");
    pass("a write of Spaces on a full disk fails and says so, spaces.json left as it was");
    return store;
}

// Waits for the question about unsaved work and checks that it names what would be lost.
Gtk::Window& questionAboutSpaces(Context& context, const std::string& after, const std::string& shot) {
    Gtk::Window* question = nullptr;
    waitUntil([&] { return (question = unsavedWorkQuestion()) != nullptr; }, "the question after " + after);
    require(showsText(*question, "Your latest changes to Spaces are not saved") &&
                showsText(*question, "(No space left on device).") &&
                showsText(*question,
                          "\"spaces.json\" itself was left as it was, so the changes made in Spaces") &&
                showsText(*question, "would be lost"),
            "the question names the changes to Spaces and spaces.json");
    require(context.delegate.window()->get_visible(), "the main window stays open under the question");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*question, context.shots / shot);
    return *question;
}

Gtk::Button& questionButton(Gtk::Window& question, const char* name) {
    Gtk::Button* found = nullptr;
    std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& widget) {
        if (auto* button = dynamic_cast<Gtk::Button*>(&widget); button && widget.get_name() == name)
            found = button;
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            find(*child);
    };
    find(question);
    if (!found) fail(std::string("the question has its button ") + name);
    return *found;
}

void cancelQuestion(Gtk::Window& question) {
    road::click(GTK_WIDGET(questionButton(question, "unsaved-work-cancel").gobj()));
    waitUntil([] { return unsavedWorkQuestion() == nullptr; }, "Cancel closes the question");
}

// Ctrl+Q and the window's close after the failed write: each asks first, the program staying
// open; once the disk has room, Ctrl+Q writes every typeboard and ends the program.
void quitAfterAFailedSave(Context& context) {
    StudioStore& store = spacesOnAFullDisk(context);
    Gtk::Window& window = *context.delegate.window();
    road::key(XK_q, road::control);
    cancelQuestion(questionAboutSpaces(context, "Ctrl+Q", "road-stores-unsaved-question.png"));
    require(window.get_visible(), "Cancel keeps the program open");
    pass("Ctrl+Q after a failed write asks, naming what would be lost; Cancel keeps the program open");

    road::requestCloseAsTheWindowManager(GTK_WINDOW(window.gobj()));
    cancelQuestion(
        questionAboutSpaces(context, "the window's close", "road-stores-unsaved-question-close.png"));
    require(window.get_visible(), "the main window stays open after Cancel");
    require(typeboards(road::storedJson(context.folder / "spaces.json")) == 2,
            "spaces.json still holds its two typeboards");
    pass("the window's close after a failed write asks too, and stays open");

    disk.free();
    uicheck::focus(window, "the main window after the question");
    watchdog.expect("the program ends after Ctrl+Q once the disk has room", uicheck::ceiling);
    endAsked = Clock::now();
    road::key(XK_q, road::control);
    waitUntil([&] { return typeboards(road::storedJson(context.folder / "spaces.json")) == 5; },
              "Ctrl+Q writes the five typeboards once the disk has room");
    require(unsavedWorkQuestion() == nullptr && store.error().empty(),
            "nothing is asked once the write lands");
}

// The window's close after the failed write asks; "Save a Copy…" saves the five typeboards
// through the save chooser elsewhere, and the program ends.
void copyAfterAFailedSave(Context& context) {
    spacesOnAFullDisk(context);
    Gtk::Window& window = *context.delegate.window();
    road::requestCloseAsTheWindowManager(GTK_WINDOW(window.gobj()));
    Gtk::Window& question =
        questionAboutSpaces(context, "the window's close", "road-stores-unsaved-copy.png");
    road::click(GTK_WIDGET(questionButton(question, "unsaved-work-copy").gobj()));
    const fs::path copy = Locations::home() / "Spaces copy.json";
    watchdog.expect("the program ends once the copy is saved", uicheck::ceiling);
    endAsked = Clock::now();
    road::acceptChooser(copy, "Save a Copy of Spaces");
    waitUntil([&] { return fs::exists(copy); }, "the copy is saved");
    copyWritten = copy;
}

// The disk freed after the failed write: the window's close writes every typeboard and ends the
// program without a question.
void closeOnceTheDiskHasRoom(Context& context) {
    spacesOnAFullDisk(context);
    disk.free();
    Gtk::Window& window = *context.delegate.window();
    watchdog.expect("the program ends after the window's close once the disk has room", uicheck::ceiling);
    endAsked = Clock::now();
    road::requestCloseAsTheWindowManager(GTK_WINDOW(window.gobj()));
    waitUntil([&] { return !window.get_visible(); }, "the main window closed");
    require(unsavedWorkQuestion() == nullptr, "nothing is asked once the write lands");
    require(typeboards(road::storedJson(context.folder / "spaces.json")) == 5,
            "the window's close writes the five typeboards once the disk has room");
}

struct Setup {
    Walk walk;
    std::string heldFile;  // the store file whose read is held, if any
    std::map<std::string, std::string> files;
    bool edits = false;                                  // the walk changes its files itself
    bool endsItself = false;                             // the program ends without the walk's quit
    std::optional<std::string> settings = std::nullopt;  // defaults.json, kept byte-identical
    bool smallDisk = false;                              // the data folder on a disk of its own
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("usage: PROGRAM SCREENSHOT_FOLDER WALK");
    const fs::path shots = argv[1];
    fs::create_directories(shots);
    // The program's own data folder, its files written there as a returning user's are.
    const fs::path folder = Locations::dataFolder();
    const std::string walkName = argv[2];
    // Only the walk's own files are made: each big one takes seconds in the checked build.
    std::map<std::string, Setup> setups;
    if (walkName == "LibraryWhileItLoads" || walkName == "QuitWhileTheLibraryLoads")
        setups[walkName] = {
            walkName == "LibraryWhileItLoads" ? Walk(libraryWhileItLoads) : Walk(quitWhileItLoads),
            "library.json",
            {{"library.json", libraryOfCollections(200'000)}},
            walkName == "LibraryWhileItLoads"};
    if (walkName == "SpacesWhileTheyLoad" || walkName == "CloseWhileSpacesLoad")
        setups[walkName] = {
            walkName == "SpacesWhileTheyLoad" ? Walk(spacesWhileItLoads) : Walk(closeWhileSpacesLoad),
            "spaces.json",
            {{"spaces.json", spacesOfBoards(20'000, "Big")}},
            walkName == "SpacesWhileTheyLoad"};
    if (walkName == "CloseUnderTheStartupMessage")
        setups[walkName] = {
            closeUnderTheStartupMessage, "", {{"library.json", "{\"favorites\": ["}}, false, true};
    if (walkName == "TourWithUnreadableSettings")
        setups[walkName] = {tourWithUnreadableSettings,
                            "",
                            {},
                            false,
                            true,
                            "{\"glyphmere.onboardingComplete\": true, \"previewSize\": "};
    if (walkName == "OverlongSpaceName")
        setups[walkName] = {
            overlongSpaceName, "", {{"spaces.json", spacesOfBoards(3, std::string(50'000'000, 'n'))}}};
    for (const auto& [name, walk] :
         std::map<std::string, Walk>{{"QuitAfterAFailedSave", quitAfterAFailedSave},
                                     {"CopyAfterAFailedSave", copyAfterAFailedSave},
                                     {"CloseOnceTheDiskHasRoom", closeOnceTheDiskHasRoom}})
        if (walkName == name) {
            setups[name] = {walk, "", {{"spaces.json", spacesOfBoards(2, "Space")}}, true, true};
            setups[name].smallDisk = true;
        }
    const auto found = setups.find(walkName);
    if (found == setups.end()) fail("no walk named " + walkName);
    Setup& setup = found->second;
    if (setup.smallDisk) {
        startInPrivateMounts(argv);
        disk.mountOver(folder);
    }
    for (const auto& [name, bytes] : setup.files) writeFile(folder / name, bytes);
    const fs::path settingsFile = Locations::configFolder() / "defaults.json";
    if (setup.settings) writeFile(settingsFile, *setup.settings);
    if (!setup.heldFile.empty()) gate.hold(setup.heldFile);

    // The peak counted from here: the files' making is done.
    malloc_trim(0);
    const long long baseline = statusKilobytes("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";
    const Clock::time_point started = Clock::now();
    watchdog.expect("the program's services are made while the store is read", uicheck::ceiling);
    int status = 0;
    {
        // A returning user's stored setting: the first-run tour was seen (it would sit over the
        // window as a sheet). A walk's own settings file holds it.
        if (!setup.settings) Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
        // The program as its interactive start makes it, started with no switches.
        InteractiveProgram program({argv[0]}, argv[0]);
        watchdog.done();
        require(program.delegate() != nullptr, "the program runs as an instance of its own");
        GlyphmereApplication& application = program.application();
        // The worker's read is let go once the program ends, so that it can stop.
        application.signal_shutdown().connect([] { gate.release(); });
        Context context{*program.delegate(), *program.services(), folder, setup.files, shots, started};
        application.signal_activate().connect(
            [&] {
                Glib::signal_idle().connect_once([&] {
                    setup.walk(context);
                    if (!setup.endsItself) application.quit();
                });
            },
            true);
        status = program.run();
    }
    watchdog.done();
    if (endAsked)
        std::cout << "ENDED " << milliseconds(Clock::now() - *endAsked) << " ms after it was asked to"
                  << std::endl;
    std::cout << "MEMORY peak " << (peakBeforeEdits.value_or(peakSinceStart()) - baseline) / 1024
              << " MB above the start" << (peakBeforeEdits ? " (before the walk's edits)" : "") << std::endl;
    if (peakWithWindow && peakListed) {
        // What reading and listing the store took above the program with its window up.
        long long fileBytes = 0;
        for (const auto& [name, bytes] : setup.files) fileBytes += static_cast<long long>(bytes.size());
        const long long above = *peakListed - *peakWithWindow;
        const long long tenths = fileBytes > 0 ? above * 1024 * 10 / fileBytes : 0;
        std::cout << "MEMORY window up " << (*peakWithWindow - baseline) / 1024
                  << " MB above the start; reading and listing the store " << above / 1024
                  << " MB above that (no screenshot), " << tenths / 10 << "." << tenths % 10 << "x the file"
                  << std::endl;
    }
    require(status == 0, "the program ends with status 0");
    for (const auto& [name, bytes] : setup.files)
        if (!setup.edits) require(holds(folder / name, bytes), name + " is left byte-identical");
    if (setup.settings) require(holds(settingsFile, *setup.settings), "defaults.json is left byte-identical");
    if (copyWritten) {
        // Read as the program reads its own file.
        StudioStore copy(*copyWritten);
        require(!copy.readBlocked() && copy.error().empty() && typeboards(Json(copy.state())) == 5,
                "the copy is a valid Spaces file with the five typeboards");
        require(typeboards(road::storedJson(folder / "spaces.json")) == 2,
                "spaces.json still holds its two typeboards after the copy");
        pass("\u201CSave a Copy\u2026\u201D saves the five typeboards elsewhere, spaces.json left as it was");
    }
    pass("the program ended and left its files as they were");
    return 0;
}
