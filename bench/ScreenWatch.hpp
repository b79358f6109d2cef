// A program watched from outside as a person watches it: its top-level window (the one whose
// _NET_WM_PID is the process) grabbed from the X server every few milliseconds, each grab
// hashed, and a coarse picture of 8 x 8 blocks kept of every grab that changed. The first
// frame that differs from the last one in at most 1 % of the blocks is the frame the person
// sees the view arrive in; the last change is the moment it settles. The resident size of the
// process and its children is read from /proc along the way.
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

struct WatchedFrame {
    double ms = 0;  // since the start, when the grab began
    std::uint64_t hash = 0;
    int width = 0, height = 0;
    std::vector<std::uint32_t> blocks;  // sums of 8 x 8 pixels' channels
    std::vector<bool> covered;          // blocks under other windows (a dialog over it)
};

// Resident size in MB of a process and every process below it.
inline double residentTreeMegabytes(pid_t root) {
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, double> resident;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0) continue;
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            std::string line;
            while (std::getline(status, line)) {
                if (line.starts_with("PPid:")) parents[pid] = static_cast<pid_t>(std::atoi(line.c_str() + 5));
                if (line.starts_with("VmRSS:"))
                    resident[pid] = std::strtod(line.c_str() + 6, nullptr) / 1024.0;
            }
        }
        closedir(proc);
    }
    double total = 0;
    for (const auto& [pid, megabytes] : resident) {
        for (pid_t up = pid; up > 1; up = parents.contains(up) ? parents[up] : 0) {
            if (up == root) {
                total += megabytes;
                break;
            }
        }
    }
    return total;
}

class ScreenWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Windows come and go between a query and a read (a tooltip, a menu): such errors are
    // ignored and the read answers nothing.
    ScreenWatch() : display_(XOpenDisplay(nullptr)) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~ScreenWatch() {
        if (display_) XCloseDisplay(display_);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool open() const { return display_ != nullptr; }
    Display* display() const { return display_; }

    // The viewable top-level window of the process, or 0.
    Window windowOf(pid_t pid) {
        const Atom wmPid = XInternAtom(display_, "_NET_WM_PID", False);
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &rootReturn, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                data) {
                if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                    found = children[i];
                XFree(data);
            }
        }
        if (children) XFree(children);
        return found;
    }

    // Grabs the window's part of the screen; nullopt when it cannot be read.
    std::optional<WatchedFrame> grab(Window window, double ms) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
            return std::nullopt;
        const int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
        const int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
        const int x = std::max(0, attributes.x), y = std::max(0, attributes.y);
        const int width = std::min(attributes.x + attributes.width, screenWidth) - x;
        const int height = std::min(attributes.y + attributes.height, screenHeight) - y;
        if (width <= 0 || height <= 0) return std::nullopt;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        WatchedFrame frame;
        frame.ms = ms;
        frame.width = width;
        frame.height = height;
        frame.hash = std::hash<std::string_view>{}(
            std::string_view(image->data, static_cast<std::size_t>(image->bytes_per_line) * height));
        if (frame.hash != lastHash_ || lastWidth_ != width || lastHeight_ != height) {
            const int columns = (width + 7) / 8, rows = (height + 7) / 8;
            frame.blocks.assign(static_cast<std::size_t>(columns) * rows, 0);
            frame.covered.assign(frame.blocks.size(), false);
            for (const XRectangle& above : windowsAbove(window)) {
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < columns; ++column) {
                        const int cx = x + column * 8 + 4, cy = y + row * 8 + 4;
                        if (cx >= above.x && cx < above.x + above.width && cy >= above.y &&
                            cy < above.y + above.height)
                            frame.covered[static_cast<std::size_t>(row) * columns + column] = true;
                    }
            }
            for (int row = 0; row < height; ++row) {
                const auto* pixels =
                    reinterpret_cast<const std::uint32_t*>(image->data + row * image->bytes_per_line);
                std::uint32_t* blocks = frame.blocks.data() + static_cast<std::size_t>(row / 8) * columns;
                for (int column = 0; column < width; ++column) {
                    const std::uint32_t pixel = pixels[column];
                    blocks[column / 8] += (pixel & 0xff) + ((pixel >> 8) & 0xff) + ((pixel >> 16) & 0xff);
                }
            }
        }
        XDestroyImage(image);
        return frame;
    }

    // A hash of the part of the window's picture inside `region` (window coordinates) that no
    // other window covers (a tooltip, a bubble); nullopt when it cannot be read.
    std::optional<std::uint64_t> pictureHash(Window window, XRectangle region) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
            return std::nullopt;
        const int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
        const int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
        const int x = std::max(0, attributes.x + region.x), y = std::max(0, attributes.y + region.y);
        const int width =
            std::min({attributes.x + region.x + region.width, attributes.x + attributes.width, screenWidth}) -
            x;
        const int height = std::min({attributes.y + region.y + region.height,
                                     attributes.y + attributes.height, screenHeight}) -
                           y;
        if (width <= 0 || height <= 0) return std::nullopt;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        for (const XRectangle& above : windowsAbove(window)) {
            const int left = std::max<int>(above.x, x) - x,
                      right = std::min<int>(above.x + above.width, x + width) - x;
            const int top = std::max<int>(above.y, y) - y,
                      bottom = std::min<int>(above.y + above.height, y + height) - y;
            for (int row = top; row < bottom; ++row)
                std::fill_n(
                    reinterpret_cast<std::uint32_t*>(image->data + row * image->bytes_per_line) + left,
                    std::max(0, right - left), 0u);
        }
        const std::uint64_t hash = std::hash<std::string_view>{}(
            std::string_view(image->data, static_cast<std::size_t>(image->bytes_per_line) * height));
        XDestroyImage(image);
        return hash;
    }

    // The milliseconds from `from` to the last change of the part of the window's picture inside
    // `region` before it rested for `quietMs`: 0 when it did not change, nullopt when it did not
    // rest within 120 s.
    std::optional<double> lastChange(Window window, Clock::time_point from, double quietMs,
                                     XRectangle region = {0, 0, 0x7fff, 0x7fff}) {
        std::uint64_t hash = 0;
        bool first = true;
        double changed = 0, lastGrab = 0;
        while (true) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
            if (ms > 120000) return std::nullopt;
            if (auto picture = pictureHash(window, region)) {
                if (!first && *picture != hash) changed = ms;
                first = false;
                hash = *picture;
                lastGrab = ms;
            }
            if (lastGrab - changed >= quietMs) return changed;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The milliseconds from `from` to the first picture of the region that differs from
    // `before` (a pictureHash); nullopt when none did within `ceilingMs`.
    std::optional<double> firstChange(Window window, Clock::time_point from, XRectangle region,
                                      std::uint64_t before, double ceilingMs) {
        while (true) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
            if (ms > ceilingMs) return std::nullopt;
            if (auto picture = pictureHash(window, region); picture && *picture != before) return ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The share of the blocks left uncovered in b in which two frames differ (1 when their
    // sizes do).
    static double difference(const WatchedFrame& a, const WatchedFrame& b) {
        if (a.width != b.width || a.height != b.height || a.blocks.size() != b.blocks.size() ||
            a.blocks.empty())
            return 1;
        std::size_t differing = 0, seen = 0;
        for (std::size_t i = 0; i < a.blocks.size(); ++i) {
            if (b.covered[i]) continue;
            ++seen;
            differing += a.blocks[i] != b.blocks[i];
        }
        return seen == 0 ? 0 : static_cast<double>(differing) / static_cast<double>(seen);
    }

    // Watches the process's window from `started` (its spawn): grabs until the window has not
    // changed for `quietSeconds` and `memoryAfterSeconds` have passed since it arrived, then
    // answers the changed frames (the first is the window's first grab) and the resident size
    // read closest to `memoryAfterSeconds` after the arrival. Empty frames when the window never
    // showed within the ceiling.
    struct Watch {
        std::vector<WatchedFrame> frames;
        double arrivedMs = 0, settledMs = 0, megabytes = 0;
    };
    Watch watch(pid_t pid, Clock::time_point started, double quietSeconds, double memoryAfterSeconds,
                double ceilingSeconds) {
        Watch result;
        lastHash_ = 0;
        lastWidth_ = lastHeight_ = 0;
        std::vector<std::pair<double, double>> resident;  // (ms, MB)
        Window window = 0;
        double lastResidentMs = -1000;
        while (true) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            if (ms > ceilingSeconds * 1000) {
                result.frames.clear();
                return result;
            }
            if (window == 0) window = windowOf(pid);
            if (window != 0) {
                if (auto frame = grab(window, ms)) {
                    if (result.frames.empty() || frame->hash != lastHash_ || frame->width != lastWidth_ ||
                        frame->height != lastHeight_) {
                        lastHash_ = frame->hash;
                        lastWidth_ = frame->width;
                        lastHeight_ = frame->height;
                        result.frames.push_back(std::move(*frame));
                    }
                }
            }
            if (memoryAfterSeconds > 0 && ms - lastResidentMs >= 200) {
                resident.emplace_back(ms, residentTreeMegabytes(pid));
                lastResidentMs = ms;
            }
            if (!result.frames.empty() && ms - result.frames.back().ms >= quietSeconds * 1000) {
                result.arrivedMs = arrival(result.frames);
                if (ms >= result.arrivedMs + memoryAfterSeconds * 1000 + 200) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        result.settledMs = result.frames.back().ms;
        const double at = result.arrivedMs + memoryAfterSeconds * 1000;
        double nearest = 1e18;
        for (const auto& [ms, megabytes] : resident) {
            if (std::abs(ms - at) < nearest) {
                nearest = std::abs(ms - at);
                result.megabytes = megabytes;
            }
        }
        return result;
    }

    // The time of the first frame within 1 % of the blocks of the last one.
    static double arrival(const std::vector<WatchedFrame>& frames) {
        for (const WatchedFrame& frame : frames)
            if (difference(frame, frames.back()) <= 0.01) return frame.ms;
        return frames.back().ms;
    }

private:
    // The rectangles of the viewable top-level windows stacked above the window.
    std::vector<XRectangle> windowsAbove(Window window) {
        std::vector<XRectangle> result;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &rootReturn, &parent, &children, &count))
            return result;
        bool above = false;
        for (unsigned i = 0; i < count; ++i) {
            if (children[i] == window) {
                above = true;
                continue;
            }
            XWindowAttributes attributes;
            if (!above || !XGetWindowAttributes(display_, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            result.push_back({static_cast<short>(attributes.x), static_cast<short>(attributes.y),
                              static_cast<unsigned short>(attributes.width),
                              static_cast<unsigned short>(attributes.height)});
        }
        if (children) XFree(children);
        return result;
    }

    Display* display_ = nullptr;
    std::uint64_t lastHash_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace bench
