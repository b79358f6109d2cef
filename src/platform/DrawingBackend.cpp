/*
 * Decides from environment variables and device nodes whether drawing should leave OpenGL alone.
 * The decision leaves only as GSK_RENDERER and GDK_DEBUG in this process's environment, which the
 * toolkit reads when it starts.
 */
#include "platform/DrawingBackend.hpp"

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace glyphmere::DrawingBackend {

bool hasGraphicsDevice(const fs::path& devices) {
    std::error_code error;
    if (fs::exists(devices / "nvidiactl", error)) return true;
    // A missing or unreadable folder sets the error code, which ends the loop and counts as no
    // device instead of throwing.
    for (fs::directory_iterator it(devices / "dri", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

void chooseForThisMachine(const fs::path& devices) {
    if (std::getenv("GDK_DEBUG")) return;
    if (const char* renderer = std::getenv("GSK_RENDERER")) {
        // Cairo asked for from outside: GDK need not bring OpenGL up for it either.
        if (std::strcmp(renderer, "cairo") == 0) setenv("GDK_DEBUG", "gl-disable", 0);
        return;
    }
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // An empty value or "0" counts as not forced.
    const bool forcedSoftware = software && *software && std::strcmp(software, "0") != 0;
    if (!forcedSoftware && hasGraphicsDevice(devices)) return;
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
}

}  // namespace glyphmere::DrawingBackend
