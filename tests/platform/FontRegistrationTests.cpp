#include <fstream>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "platform/Error.hpp"
#include "platform/FontRegistration.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using Scope = FontRegistration::Scope;

namespace {

// The files of the process configuration's application fonts.
std::vector<std::string> applicationFontFiles() {
    std::vector<std::string> files;
    FcFontSet* set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files.emplace_back(reinterpret_cast<const char*>(file));
        }
    }
    return files;
}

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
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", a);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", b);
    std::ofstream(folder / "not-a-font.ttf") << "plain text";
    int changes = 0;
    int handler = FontRegistration::addChangeHandler([&] { ++changes; });

    FontRegistration::registerFont(a, Scope::process);
    FontRegistration::registerFont(b, Scope::process);
    EXPECT_EQ(FontRegistration::processFiles(), (std::vector<fs::path>{a, b}));
    EXPECT_EQ(applicationFontFiles(), (std::vector<std::string>{a.string(), b.string()}));
    EXPECT_EQ(FontRegistration::scope(a), Scope::process);
    EXPECT_TRUE(FontRegistration::registeredForProcessOnly(a));

    FontRegistration::unregisterFont(a, Scope::process);
    EXPECT_EQ(applicationFontFiles(), std::vector<std::string>{b.string()});
    EXPECT_EQ(FontRegistration::scope(a), Scope::none);
    EXPECT_EQ(changes, 3);

    EXPECT_EQ(errorCode([&] { FontRegistration::unregisterFont(a, Scope::process); }),
              FontRegistration::notRegisteredCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::unregisterFont(a, Scope::session); }),
              FontRegistration::notRegisteredCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(b, Scope::process); }),
              FontRegistration::alreadyRegisteredCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(folder / "not-a-font.ttf", Scope::process); }),
              FontRegistration::invalidFontCode);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(folder / "missing.ttf", Scope::session); }),
              FontRegistration::fileNotFoundCode);
    EXPECT_EQ(changes, 3);

    FontRegistration::unregisterFont(b, Scope::process);
    EXPECT_TRUE(applicationFontFiles().empty());
    FontRegistration::removeChangeHandler(handler);
}

TEST(FontRegistration, SessionLinksLiveInTheProgramsOwnFolder) {
    test::TemporaryHome home;
    fs::path font = home.root() / "Some Font.ttf";
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
    FontRegistration::registerFont(font, Scope::session);
    fs::path link = FontRegistration::sessionFolder() / FontRegistration::sessionLinkName(font);
    EXPECT_EQ(FontRegistration::sessionFolder().parent_path(), home.root() / "runtime");
    EXPECT_EQ(fs::read_symlink(link), font);
    EXPECT_EQ(FontRegistration::originalFile(link), font);
    EXPECT_EQ(FontRegistration::originalFile(font), font);
    EXPECT_EQ(fs::status(FontRegistration::sessionFolder()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    std::ifstream config(FontRegistration::sessionConfigFile());
    std::string text((std::istreambuf_iterator<char>(config)), {});
    EXPECT_NE(text.find("<dir>" + FontRegistration::sessionFolder().string() + "</dir>"), std::string::npos);
    EXPECT_EQ(errorCode([&] { FontRegistration::registerFont(font, Scope::session); }),
              FontRegistration::alreadyRegisteredCode);

    FontRegistration::unregisterFont(font, Scope::session);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_FALSE(fs::exists(FontRegistration::sessionConfigFile()));
    EXPECT_TRUE(fs::exists(font));
}
