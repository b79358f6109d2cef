/*
 * Tests the font browser's filtering, shortlist, row faces and scope menu against an in-memory
 * library. The fixture fills a FakeLibrary with three families and one real file in a temporary
 * folder, and each model is built on that library with a scope string such as "collection:Zines".
 * Search text, chosen styles and preview belong to the model, while families, favourites and the
 * shortlist come from the library and are shared between browsers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

#include "app/shell/FontBrowserModel.hpp"

namespace glyphmere {
namespace FontBrowserModelTests {

namespace {

Face face(std::string name, std::string style, std::optional<std::filesystem::path> url = std::nullopt) {
    Face f;
    f.name = std::move(name);
    f.style = std::move(style);
    f.url = std::move(url);
    return f;
}

Family family(std::string name, std::vector<Face> faces) {
    Family f;
    f.name = std::move(name);
    f.faces = std::move(faces);
    return f;
}

class FakeLibrary : public FontBrowserLibrary {
public:
    std::vector<Family> families_;
    std::vector<std::string> comparison_;
    std::set<std::string> favorites_;
    NameSetMap collections_;
    std::vector<std::string> folders_;
    sigc::signal<void()> changed_;

    const std::vector<Family>& families() const override { return families_; }
    const std::vector<std::string>& comparison() const override { return comparison_; }
    // Acts as a toggle: a name already listed is removed, a new one is added if there is room. At
    // shortlistLimit the list stays as it is, yet changed_ is emitted all the same.
    void compare(const std::string& family) override {
        auto found = std::find(comparison_.begin(), comparison_.end(), family);
        if (found != comparison_.end()) {
            comparison_.erase(found);
        } else if (comparison_.size() < FontBrowserModel::shortlistLimit) {
            comparison_.push_back(family);
        }
        changed_.emit();
    }
    bool isFavorite(const std::string& family) const override { return favorites_.contains(family); }
    const NameSetMap& collections() const override { return collections_; }
    const std::vector<std::string>& folders() const override { return folders_; }
    sigc::signal<void()>& signalChanged() override { return changed_; }
};

std::vector<std::string> names(const FontBrowserModel& model) {
    std::vector<std::string> result;
    for (const Family* family : model.families()) result.push_back(family->name);
    return result;
}

class FontBrowserModelTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        folder_ = std::filesystem::temp_directory_path() / ("browser-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "deep" / "er");
        // The file sits two levels below the library folder, so the folder scope must look beyond
        // direct children to find Serif Display.
        const auto file = folder_ / "deep" / "er" / "Serif.otf";
        std::ofstream(file).put('x');
        library_.families_ = {
            family("Inter", {face("Inter-Regular", "Regular"), face("Inter-Bold", "Bold")}),
            family("Serif Display", {face("ZapfLike-Roman", "Roman", file)}),
            family("Empty", {}),
        };
        // The stored folder ends in a slash while the scope used in the cases does not, and the
        // two must still match. The slash also matters for the menu label, because a path ending
        // in one has an empty filename().
        library_.folders_ = {folder_.string() + "/"};
        library_.collections_ = {{"Zines", {"Inter"}}, {"Books", {"Serif Display"}}};
        library_.favorites_ = {"Empty"};
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    FakeLibrary library_;
};

TEST_F(FontBrowserModelTest, ScopesAndSearchFilterTheFamilies) {
    struct Case {
        std::string scope;
        std::string search;
        std::vector<std::string> expected;
    };
    // Search covers face names as well as family names and ignores case: zapf finds ZapfLike-Roman
    // in Serif Display, INTER-B finds Inter-Bold. Results keep the library's order.
    const std::vector<Case> cases = {
        {"All Fonts", "", {"Inter", "Serif Display", "Empty"}},
        {"Shortlist", "", {}},
        {"Favorites", "", {"Empty"}},
        {"collection:Zines", "", {"Inter"}},
        {"collection:Missing", "", {}},
        {"folder:" + folder_.string(), "", {"Serif Display"}},
        {"folder:/nowhere", "", {}},
        {"All Fonts", "zapf", {"Serif Display"}},
        {"All Fonts", "INTER-B", {"Inter"}},
        {"All Fonts", "display", {"Serif Display"}},
    };
    for (const auto& c : cases) {
        FontBrowserModel model(library_, c.scope);
        model.search = c.search;
        EXPECT_EQ(names(model), c.expected) << c.scope << " / " << c.search;
    }
}

TEST_F(FontBrowserModelTest, ShortlistFollowsTheLibraryAndBrowsersStayIndependent) {
    FontBrowserModel shortlist(library_, "Shortlist");
    FontBrowserModel all(library_, "All Fonts");
    EXPECT_TRUE(shortlist.families().empty());
    library_.compare("Inter");
    EXPECT_EQ(names(shortlist), std::vector<std::string>{"Inter"});
    EXPECT_TRUE(shortlist.inShortlist("Inter"));
    // Search text is held per model, so narrowing one browser to Serif Display leaves the
    // shortlist with Inter.
    all.search = "serif";
    EXPECT_EQ(names(shortlist), std::vector<std::string>{"Inter"});
    EXPECT_EQ(names(all), std::vector<std::string>{"Serif Display"});
}

TEST_F(FontBrowserModelTest, RowsShowTheChosenStyleAndPreview) {
    FontBrowserModel model(library_, "All Fonts");
    const Family& inter = library_.families_[0];
    EXPECT_EQ(model.shownFace(inter)->name, "Inter-Regular");
    model.styles["Inter"] = "Inter-Bold";
    EXPECT_EQ(model.shownFace(inter)->name, "Inter-Bold");
    // A remembered style that the family does not have falls back to the same face as no choice at
    // all.
    model.styles["Inter"] = "Gone-Face";
    EXPECT_EQ(model.shownFace(inter)->name, "Inter-Regular");
    EXPECT_EQ(model.previewText(inter), "Hamburgefontsiv");
    model.preview.clear();
    EXPECT_EQ(model.previewText(inter), "Inter");
    // A family without faces gives a null pointer, which callers must test before using it.
    EXPECT_EQ(model.shownFace(library_.families_[2]), nullptr);

    const auto options = model.scopeOptions();
    // The two collections and the folder take places 3 to 5. Collections appear by name, Books
    // before Zines, although the fixture lists Zines first.
    ASSERT_EQ(options.size(), 6u);
    EXPECT_EQ(options[0], (FontBrowserModel::ScopeOption{"All fonts", "All Fonts"}));
    EXPECT_EQ(options[3], (FontBrowserModel::ScopeOption{"Books", "collection:Books"}));
    EXPECT_EQ(options[4], (FontBrowserModel::ScopeOption{"Zines", "collection:Zines"}));
    EXPECT_EQ(options[5].label, folder_.filename().string());
}

}  // namespace
}  // namespace FontBrowserModelTests

}  // namespace glyphmere
