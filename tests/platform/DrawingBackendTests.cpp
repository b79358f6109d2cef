/*
 * Checks how DrawingBackend looks for graphics devices and which drawing variables it sets as a
 * result. Temporary folders with small placeholder files take the place of the device folder, so
 * the results do not depend on the machine running the tests. The choice is made through
 * process-wide environment variables, so each case runs inside an Environment object that starts
 * from cleared values and restores the old ones afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/DrawingBackend.hpp"
#include "platform/Locations.hpp"

namespace DrawingBackendTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

// Sets or clears the variables the choice reads, and puts back what was there.
class Environment {
public:
    Environment() {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable is changed. An absent value is kept apart from an empty one, so the
            // destructor can tell whether to set or unset.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // Gives unset variables a visible text, so that the tables can expect "(unset)" and a null
    // pointer never reaches std::string.
    static std::string get(const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "(unset)";
    }

private:
    static constexpr const char* names[] = {"GSK_RENDERER", "GDK_DEBUG", "LIBGL_ALWAYS_SOFTWARE"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Builds a device folder holding one-byte ordinary files at the given relative paths. The caller
// removes it; an empty list gives an empty folder.
fs::path devices(const std::vector<std::string>& entries) {
    const fs::path root = Locations::makeTemporaryFolder("drawing-backend-");
    for (const std::string& entry : entries) {
        fs::create_directories((root / entry).parent_path());
        std::ofstream(root / entry).put('\0');
    }
    return root;
}

}  // namespace

TEST(DrawingBackend, GraphicsDevices) {
    // A dri folder alone is not enough, as "dri/by-path/x" shows: a card or render node must be in
    // it. Likewise nvidiactl counts, but nvidia0 beside fb0 does not.
    const struct {
        std::vector<std::string> entries;
        bool device;
    } cases[] = {
        {{}, false},           {{"dri/by-path/x"}, false}, {{"dri/renderD128"}, true},
        {{"dri/card0"}, true}, {{"nvidiactl"}, true},      {{"nvidia0", "fb0"}, false},
    };
    for (const auto& c : cases) {
        const fs::path root = devices(c.entries);
        EXPECT_EQ(DrawingBackend::hasGraphicsDevice(root), c.device)
            << (c.entries.empty() ? "" : c.entries[0]);
        fs::remove_all(root);
    }
    // A device folder that does not exist means no device, not an error.
    EXPECT_FALSE(DrawingBackend::hasGraphicsDevice("/nonexistent-devices"));
}

TEST(DrawingBackend, SoftwareOpenGlGivesWayToCairoUnlessTheUserChose) {
    // A user's own renderer or debug flags are left as they are. With "interactive" set and no
    // device, the renderer stays unset too. If the user picked cairo, OpenGL is still disabled
    // even with a render node present, unless debug flags were given. The value "0" does not count
    // as forcing software drawing.
    const struct {
        const char* what;
        std::vector<std::string> entries;
        const char* renderer;  // set before, or null
        const char* debug;
        const char* software;
        std::string expectedRenderer;
        std::string expectedDebug;
    } cases[] = {
        {"no device", {}, nullptr, nullptr, nullptr, "cairo", "gl-disable"},
        {"render node", {"dri/renderD128"}, nullptr, nullptr, nullptr, "(unset)", "(unset)"},
        {"software forced", {"dri/renderD128"}, nullptr, nullptr, "1", "cairo", "gl-disable"},
        {"software not forced", {"dri/renderD128"}, nullptr, nullptr, "0", "(unset)", "(unset)"},
        {"renderer chosen", {}, "gl", nullptr, nullptr, "gl", "(unset)"},
        {"debug flags chosen", {}, nullptr, "interactive", nullptr, "(unset)", "interactive"},
        {"cairo chosen", {"dri/renderD128"}, "cairo", nullptr, nullptr, "cairo", "gl-disable"},
        {"cairo chosen with debug flags", {}, "cairo", "interactive", nullptr, "cairo", "interactive"},
    };
    for (const auto& c : cases) {
        // Made afresh for each case, so variables set by the previous choice are gone before this
        // one starts.
        Environment environment;
        if (c.renderer) setenv("GSK_RENDERER", c.renderer, 1);
        if (c.debug) setenv("GDK_DEBUG", c.debug, 1);
        if (c.software) setenv("LIBGL_ALWAYS_SOFTWARE", c.software, 1);
        const fs::path root = devices(c.entries);
        DrawingBackend::chooseForThisMachine(root);
        EXPECT_EQ(Environment::get("GSK_RENDERER"), c.expectedRenderer) << c.what;
        EXPECT_EQ(Environment::get("GDK_DEBUG"), c.expectedDebug) << c.what;
        fs::remove_all(root);
    }
}

}  // namespace DrawingBackendTests
