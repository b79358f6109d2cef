// A watched folder with a font reached through a symbolic link and a file that is not a font.
#include <fstream>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "platform/MainContext.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

TEST(LiveFolderSkippedFile, IsNamedInTheStatusAndTheFolderStaysWatched) {
    // A font the test fontconfig file leaves out, so only registration brings it in.
    const fs::path osage = "/usr/share/fonts/truetype/noto/NotoSansOsage-Regular.ttf";
    if (!fs::exists(osage)) GTEST_SKIP() << "Noto fonts are not installed";
    test::TemporaryHome home;
    const fs::path watched = home.root() / "Type";
    fs::create_directories(watched);
    fs::create_symlink(osage, watched / "Osage.ttf");
    std::ofstream(watched / "Broken.ttf") << "This is not a font.\n";

    Library library(home.root() / "data" / "library.json", std::chrono::milliseconds(150));
    library.addChosenFolder(watched, std::nullopt);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_TRUE(library.availableFaceNames().count("NotoSansOsage-Regular"));

    const std::string expected = (watched / "Broken.ttf").string() + ": not a font file";
    EXPECT_TRUE(MainContext::runUntil([&] { return library.folderStatus() == expected; }, std::chrono::seconds(60)))
        << library.folderStatus();
    EXPECT_TRUE(library.pausedFolders().empty());
    EXPECT_EQ(library.resolvedFolders(), std::vector<std::string>{watched.string()});
    EXPECT_TRUE(library.availableFaceNames().count("NotoSansOsage-Regular"));
}
