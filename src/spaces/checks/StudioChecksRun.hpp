#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphmere {
struct Family;
class Defaults;
}  // namespace glyphmere

namespace glyphmere::StudioChecks {

struct CarriedFixtures;

// What one catalogue run shares between its groups: the installed families, the output, and
// the run-scoped folders and defaults suites. Each is made when a group first asks for it and
// all are released in reverse order when the run ends, however it ends. Folders are new
// private folders (mode 0700) in the temporary folder, made exclusively, each named with a
// fresh UUID.
class Run {
public:
    Run(const std::vector<Family>& catalog, std::ostream& out);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const std::vector<Family>& catalog() const { return catalog_; }
    std::ostream& out() { return out_; }

    // "Glyphmere-drop-check-<UUID>": where the font drop store saves.
    const std::filesystem::path& dropFolder();
    // "Quillnest-studio-checks-<UUID>": the fixture root of the later groups.
    const std::filesystem::path& fixtureRoot();
    // Defaults suites "Quillnest-sidebar-check-<UUID>" and "Glyphmere-inspector-check-<UUID>".
    Defaults& sidebarSuite();
    Defaults& inspectorSuite();

    // How many canvases the template geometry sweep laid out (its group counts them).
    int sweptCanvases = 0;

    // The values earlier groups built for later ones (StudioChecksCarried.hpp). They are
    // dropped first when the run is released, before any folder they live in.
    CarriedFixtures& carried();

    // Releases everything made so far, newest first (also done by the destructor).
    void release();

private:
    std::filesystem::path makeFolder(const std::string& prefix);
    Defaults& makeSuite(const std::string& prefix);

    const std::vector<Family>& catalog_;
    std::ostream& out_;
    std::optional<std::filesystem::path> dropFolder_;
    std::optional<std::filesystem::path> fixtureRoot_;
    Defaults* sidebarSuite_ = nullptr;  // owned by their release steps
    Defaults* inspectorSuite_ = nullptr;
    std::vector<std::function<void()>> releases_;
    std::unique_ptr<CarriedFixtures> carried_;
};

}  // namespace glyphmere::StudioChecks
