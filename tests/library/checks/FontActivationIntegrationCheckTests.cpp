/*
 * Runs the activation check with a second process that fails, inside a temporary home and a TMPDIR
 * of its own, then looks for anything left behind: output, folders, process registrations and
 * session links.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "library/checks/FontActivationIntegrationCheck.hpp"
#include "platform/Error.hpp"
#include "platform/FontRegistration.hpp"
#include "support/TemporaryHome.hpp"

namespace FontActivationIntegrationCheckTests {

using namespace glyphmere;
namespace fs = std::filesystem;

// A failure in the middle (here the second process) still ends the run with its check error
// and leaves no disposable folder, registration or session link behind.
TEST(FontActivationIntegrationCheck, AFailedSecondProcessStillCleansUp) {
    test::TemporaryHome home;
    const fs::path temporary = home.root() / "tmp";
    fs::create_directories(temporary);
    const char* previous = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may no longer be good once setenv
    // changes the same variable.
    std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TMPDIR", temporary.c_str(), 1);

    std::ostringstream out;
    try {
        StudioChecks::integration(fs::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf",
                                  "/bin/false", out);
        // Records the failure without leaving the test, so TMPDIR is still put back below.
        ADD_FAILURE() << "the run passed with a second process that fails";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "QuillnestCheck");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), "Session font was not visible to a separate process");
    }
    // An unset variable is removed again instead of being set to an empty string, which is why the
    // saved value is optional.
    if (kept) {
        setenv("TMPDIR", kept->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }

    EXPECT_TRUE(out.str().empty()) << out.str();
    EXPECT_TRUE(fs::is_empty(temporary)) << "the disposable folder was left";
    for (const fs::path& file : FontRegistration::processFiles()) {
        EXPECT_EQ(file.string().find(StudioChecks::integrationFolderPrefix), std::string::npos) << file;
    }
    std::error_code ignored;
    // The session folder may not exist at all, which also means that no link was left. The error
    // code keeps this question from throwing.
    if (fs::exists(FontRegistration::sessionFolder(), ignored)) {
        EXPECT_TRUE(fs::is_empty(FontRegistration::sessionFolder())) << "a session link was left";
    }
}

}  // namespace FontActivationIntegrationCheckTests
