/*
 * Makes the temporary folders and defaults suites of a run on demand and undoes them at its end.
 * Each maker pushes a cleanup step, and release() runs those steps from the back. The accessors
 * cache what was made, so repeated calls give the same folder or suite until a release clears the
 * cache.
 */
#include "spaces/checks/StudioChecksRun.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

Run::Run(const std::vector<Family>& catalog, std::ostream& out) : catalog_(catalog), out_(out) {}

Run::~Run() {
    release();
}

// Can be called repeatedly: a second call, such as the destructor's after an explicit one, finds
// nothing left to do. References handed out earlier are invalid afterwards.
void Run::release() {
    carried_.reset();
    while (!releases_.empty()) {
        // The step leaves the list before it runs, so it can't be run twice.
        std::function<void()> step = std::move(releases_.back());
        releases_.pop_back();
        step();
    }
    dropFolder_.reset();
    fixtureRoot_.reset();
    // The suites were destroyed by their steps, so these pointers must be cleared or the accessors
    // would return dangling references.
    sidebarSuite_ = nullptr;
    inspectorSuite_ = nullptr;
}

fs::path Run::makeFolder(const std::string& prefix) {
    fs::path folder = Locations::temporaryFolder() / (prefix + makeUuid());
    if (::mkdir(folder.c_str(), 0700) != 0) {
        // Saved at once, because building the message could change errno.
        int code = errno;
        throw Error(
            "Glyphmere.File",
            "The check folder \"" + folder.string() + "\" could not be created: " + std::strerror(code) + ".",
            code);
    }
    releases_.push_back([folder] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return folder;
}

Defaults& Run::makeSuite(const std::string& prefix) {
    fs::path file = Defaults::suitePath(prefix + makeUuid());
    auto suite = std::make_unique<Defaults>(file);
    Defaults& made = *suite;
    // std::function needs a copyable callable, and a unique_ptr capture is not, so a shared holder
    // carries it.
    auto holder = std::make_shared<std::unique_ptr<Defaults>>(std::move(suite));
    releases_.push_back([holder, file] {
        // Destroys the suite before its files are removed.
        holder->reset();
        std::error_code ignored;
        fs::remove(file, ignored);
        fs::remove(fs::path(file.string() + ".backup"), ignored);
    });
    return made;
}

CarriedFixtures& Run::carried() {
    if (!carried_) carried_ = std::make_unique<CarriedFixtures>();
    return *carried_;
}

const fs::path& Run::dropFolder() {
    if (!dropFolder_) dropFolder_ = makeFolder("Glyphmere-drop-check-");
    return *dropFolder_;
}

const fs::path& Run::fixtureRoot() {
    if (!fixtureRoot_) fixtureRoot_ = makeFolder("Quillnest-studio-checks-");
    return *fixtureRoot_;
}

Defaults& Run::sidebarSuite() {
    if (!sidebarSuite_) sidebarSuite_ = &makeSuite("Quillnest-sidebar-check-");
    return *sidebarSuite_;
}

Defaults& Run::inspectorSuite() {
    if (!inspectorSuite_) inspectorSuite_ = &makeSuite("Glyphmere-inspector-check-");
    return *inspectorSuite_;
}

}  // namespace glyphmere::StudioChecks
