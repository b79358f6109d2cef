#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace glyphmere::test {

// A fresh home for a test: HOME, the XDG folders and FONTCONFIG_FILE point inside a new
// temporary folder (the fontconfig file lists only the fixture fonts) until destruction,
// which restores the previous values and removes the folder.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path dataFolder() const;  // the program's data folder inside it

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> previous_;
};

// The fixture folder (tests/fixtures) and the build folder the tests write their output
// into (build/test; screenshots go to its "screenshots" folder).
std::filesystem::path fixturesFolder();
std::filesystem::path outputFolder();
std::filesystem::path fontconfigFile();

}  // namespace glyphmere::test
