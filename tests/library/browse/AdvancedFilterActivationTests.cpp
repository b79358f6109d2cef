/*
 * Checks that the activation field of a filter follows the live state of font files. One file is
 * activated through the shared manager, one is registered for this process and one is left alone;
 * the filters are tried on all these paths, and then again after both states are undone.
 */
#include <gtest/gtest.h>

#include "library/catalog/Face.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/values/AdvancedFilter.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/Locations.hpp"

namespace AdvancedFilterActivationTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using Scope = FontRegistration::Scope;

// The activation states read the process's own journal and registrations: the shared
// manager lives in this test process's temporary home.
TEST(AdvancedFilter, ActivationStatesFollowTheJournalAndTheProcessRegistrations) {
    fs::path folder = Locations::makeTemporaryFolder("filter-");
    fs::path activated = folder / "Activated.ttf";
    fs::path registered = folder / "Registered.ttf";
    fs::path plain = folder / "Plain.ttf";
    // The three copies have identical bytes, so only their paths can tell them apart. copy_file
    // throws if the system font is not installed.
    for (const fs::path& file : {activated, registered, plain}) {
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", file);
    }
    ActivationManager& manager = ActivationManager::shared();
    ASSERT_EQ(manager.activate(activated),
              "Temporarily available to other apps until Glyphmere quits or you log out.");
    FontRegistration::registerFont(registered, Scope::process);

    // Only the file path is set, so the other facts keep their defaults and the activation field
    // alone decides the results below.
    auto face = [](std::optional<fs::path> url) {
        Face made;
        made.url = std::move(url);
        return made;
    };
    AdvancedFilter temporary;
    temporary.activation = "Temporary";
    AdvancedFilter own;
    own.activation = "Glyphmere only";
    EXPECT_TRUE(temporary.matches(face(activated), {}));
    EXPECT_FALSE(temporary.matches(face(registered), {}));
    EXPECT_FALSE(temporary.matches(face(std::nullopt), {}));
    EXPECT_TRUE(own.matches(face(registered), {}));
    // The two states exclude each other: a temporarily activated file does not count as "Glyphmere
    // only".
    EXPECT_FALSE(own.matches(face(activated), {}));
    EXPECT_FALSE(own.matches(face(plain), {}));
    EXPECT_FALSE(own.matches(face(std::nullopt), {}));
    // A face without a file fails both activation values, yet a default filter lets it through.
    EXPECT_TRUE(AdvancedFilter{}.matches(face(std::nullopt), {}));

    // Both states are undone before the folder goes, so neither the manager nor the registration
    // still refers to a deleted file.
    EXPECT_TRUE(manager.clear(false).empty());
    FontRegistration::unregisterFont(registered, Scope::process);
    // The same filter objects now answer differently, which shows that the state is looked up at
    // each match and not stored in the filter.
    EXPECT_FALSE(temporary.matches(face(activated), {}));
    EXPECT_FALSE(own.matches(face(registered), {}));
    fs::remove_all(folder);
}

}  // namespace AdvancedFilterActivationTests
