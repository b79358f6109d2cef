/*
 * Points the process's environment at a new folder and puts it back on destruction. Homes can
 * nest, as each one restores what it found, provided they are destroyed in reverse order of
 * creation.
 */
#include "support/TemporaryHome.hpp"

#include <cstdlib>

#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere::test {

fs::path fixturesFolder() {
    return GLYPHMERE_FIXTURES;
}
fs::path outputFolder() {
    return GLYPHMERE_TEST_OUTPUT;
}
fs::path fontconfigFile() {
    return GLYPHMERE_TEST_FONTCONFIG;
}

TemporaryHome::TemporaryHome() {
    root_ = Locations::makeTemporaryFolder("glyphmere-test-");
    const std::map<std::string, fs::path> variables = {
        {"HOME", root_ / "home"},
        {"XDG_DATA_HOME", root_ / "home/.local/share"},
        {"XDG_CONFIG_HOME", root_ / "home/.config"},
        {"XDG_CACHE_HOME", root_ / "home/.cache"},
        {"XDG_RUNTIME_DIR", root_ / "runtime"},
        {"FONTCONFIG_FILE", fontconfigFile()},
    };
    for (const auto& [name, value] : variables) {
        const char* old = std::getenv(name.c_str());
        // Copied before setenv can invalidate the pointer; nullopt marks a variable that was
        // unset, which the destructor unsets again instead of leaving it empty.
        previous_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        // FONTCONFIG_FILE names a file, so no folder is made for it.
        if (name != "FONTCONFIG_FILE") fs::create_directories(value);
        setenv(name.c_str(), value.c_str(), 1);
    }
    // The runtime folder must be accessible to its owner alone under the XDG rules.
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
}

TemporaryHome::~TemporaryHome() {
    for (const auto& [name, value] : previous_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // With an error code remove_all reports failure without a filesystem exception, which would
    // end the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path TemporaryHome::dataFolder() const {
    return root_ / "home/.local/share/Quillnest";
}

}  // namespace glyphmere::test
