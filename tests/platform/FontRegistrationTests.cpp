/*
 * Checks registering fonts for this process and for the session, and that the text engine's list
 * of faces follows along. Process registration is tracked through the set of files, the change
 * counter and the error codes of refused calls. Session registration is tracked through a link in
 * the program's runtime folder and a configuration file naming that folder. Registrations and
 * handlers outlive a single call, so the tests undo their own before they end.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/Error.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/TextEngine.hpp"
#include "support/TemporaryHome.hpp"

namespace FontRegistrationTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using Scope = FontRegistration::Scope;

namespace {

// The files of the text engine's faces that lie in folder.
std::vector<std::string> listedFiles(const fs::path& folder) {
    // One file may hold several faces, so the set reduces them to one entry per file and also
    // sorts them for comparison.
    std::set<std::string> files;
    for (const ListedFace& face : TextEngine::listFaces()) {
        // Only files directly in the folder count, which keeps installed system fonts out of the
        // result.
        if (face.file && face.file->path.parent_path() == folder) files.insert(face.file->path.string());
    }
    return {files.begin(), files.end()};
}

// Runs the work and returns the code of the Error it throws, or 0 if it throws nothing. Other
// kinds of exception pass through and fail the test.
int errorCode(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), FontRegistration::errorDomain);
        return error.code();
    }
    return 0;
}

}  // namespace

TEST(FontRegistration, ProcessFontsAreRebuiltFromTheRegisteredSet) {
    test::TemporaryHome home;
    fs::path folder = home.root() / "fonts";
    fs::create_directories(folder);
    fs::path a = folder / "A.ttf";
    fs::path b = folder / "B.ttf";
    // Real fonts are needed, because the text engine has to load them; the copy throws if the
    // DejaVu fonts are not installed at this path.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", a);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", b);
    std::ofstream(folder / "not-a-font.ttf") << "plain text";
    int changes = 0;
    // The handler refers to the local counter, so it must be removed before the test returns.
    int handler = FontRegistration::addChangeHandler([&] { ++changes; });

    FontRegistration::registerFont(a, Scope::process);
    FontRegistration::registerFont(b, Scope::process);
    EXPECT_EQ(FontRegistration::processFiles(), (std::vector<fs::path>{a, b}));
    EXPECT_EQ(listedFiles(folder), (std::vector<std::string>{a.string(), b.string()}));
    EXPECT_EQ(TextEngine::registeredFiles(), (std::vector<fs::path>{a, b}));
    EXPECT_EQ(FontRegistration::scope(a), Scope::process);
    EXPECT_TRUE(FontRegistration::registeredForProcessOnly(a));

    FontRegistration::unregisterFont(a, Scope::process);
    // Removing one font must leave the other listed, so the engine's set cannot simply be emptied.
    EXPECT_EQ(listedFiles(folder), std::vector<std::string>{b.string()});
    EXPECT_EQ(FontRegistration::scope(a), Scope::none);
    // Two registrations and one removal make three changes.
    EXPECT_EQ(changes, 3);

    EXPECT_EQ(errorCode([&] { FontRegistration::unregisterFont(a, Scope::process); }),
              FontRegistration::notRegisteredCode);
    // The font has no registration in this scope either, and the answer is the same code.
    EXPECT_EQ(errorCode([&] { FontRegistration::unregisterFont(a, Scope::session); }),
              FontRegistration::notRegisteredCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(b, Scope::process); }),
              FontRegistration::alreadyRegisteredCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(folder / "not-a-font.ttf", Scope::process); }),
              FontRegistration::invalidFontCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(folder / "missing.ttf", Scope::session); }),
              FontRegistration::fileNotFoundCode);
    // The five refused calls above did not notify the handler.
    EXPECT_EQ(changes, 3);

    FontRegistration::unregisterFont(b, Scope::process);
    EXPECT_TRUE(listedFiles(folder).empty());

    // Several at once: one change, each file's own outcome.
    auto outcomes = FontRegistration::registerFontsForProcess({a, folder / "not-a-font.ttf", b, a});
    // Outcomes follow the order of the request, and an empty one means success. The second "a"
    // fails because the first was accepted earlier in the same call.
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_FALSE(outcomes[0]);
    EXPECT_EQ(outcomes[1]->code(), FontRegistration::invalidFontCode);
    EXPECT_FALSE(outcomes[2]);
    EXPECT_EQ(outcomes[3]->code(), FontRegistration::alreadyRegisteredCode);
    // Removing b was the fourth change and the whole batch is the fifth, although it registered
    // two fonts.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(listedFiles(folder), (std::vector<std::string>{a.string(), b.string()}));
    FontRegistration::unregisterFont(a, Scope::process);
    FontRegistration::unregisterFont(b, Scope::process);
    FontRegistration::removeChangeHandler(handler);
}

TEST(FontRegistration, SessionLinksLiveInTheProgramsOwnFolder) {
    test::TemporaryHome home;
    fs::path font = home.root() / "Some Font.ttf";
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
    FontRegistration::registerFont(font, Scope::session);
    fs::path link = FontRegistration::sessionFolder() / FontRegistration::sessionLinkName(font);
    // The temporary home places the runtime folder under its own root, so the links do not touch
    // the real session.
    EXPECT_EQ(FontRegistration::sessionFolder().parent_path(), home.root() / "runtime");
    EXPECT_EQ(fs::read_symlink(link), font);
    EXPECT_EQ(FontRegistration::originalFile(link), font);
    // A path that is not a session link comes back unchanged, so callers need not test for it
    // first.
    EXPECT_EQ(FontRegistration::originalFile(font), font);
    // Only the owner may list, enter or change the folder. The mask drops the special bits, such
    // as sticky, from the comparison.
    EXPECT_EQ(fs::status(FontRegistration::sessionFolder()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    std::ifstream config(FontRegistration::sessionConfigFile());
    std::string text((std::istreambuf_iterator<char>(config)), {});
    // This entry is how the session's font configuration comes to include the linked fonts.
    EXPECT_NE(text.find("<dir>" + FontRegistration::sessionFolder().string() + "</dir>"), std::string::npos);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(font, Scope::session); }),
              FontRegistration::alreadyRegisteredCode);
    // The program's own catalogue sees the activated face too, under the linked file.
    EXPECT_EQ(listedFiles(home.root()), std::vector<std::string>{font.string()});

    FontRegistration::unregisterFont(font, Scope::session);
    // symlink_status looks at the link itself. A plain exists follows it, and would also report
    // false for a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    // With the last session font gone, the configuration file goes too, while the user's font file
    // stays.
    EXPECT_FALSE(fs::exists(FontRegistration::sessionConfigFile()));
    EXPECT_TRUE(fs::exists(font));
    EXPECT_TRUE(listedFiles(home.root()).empty());
}

}  // namespace FontRegistrationTests
