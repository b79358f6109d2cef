#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/inspector/SimilarFamilies.hpp"
#include "platform/MainContext.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

struct SimilarFamiliesTest : ::testing::Test {
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    Family alpha = test::catalogFamily("Alpha", {"Regular", "Bold"});
    Family beta = test::catalogFamily("Beta", {"Regular"});
    void SetUp() override { library.acceptCatalog({alpha, beta}); }
};

TEST_F(SimilarFamiliesTest, TagsGoOnEveryFaceOfTheReferenceFamily) {
    const Face& reference = alpha.faces.front();
    ASSERT_TRUE(SimilarFamilies::setTag(library, reference, "visual/geometric", true));
    EXPECT_EQ(library.pro().tags.at("Alpha-Regular"), (std::set<std::string>{"visual/geometric"}));
    EXPECT_EQ(library.pro().tags.at("Alpha-Bold"), (std::set<std::string>{"visual/geometric"}));
    EXPECT_FALSE(library.pro().tags.contains("Beta-Regular"));
    EXPECT_EQ(SimilarFamilies::visualTags(library, alpha.faces.back()),
              (std::set<std::string>{"visual/geometric"}));

    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.tags["Alpha-Bold"].insert("work"); }));
    ASSERT_TRUE(SimilarFamilies::setTag(library, reference, "visual/geometric", false));
    EXPECT_FALSE(library.pro().tags.contains("Alpha-Regular"));
    EXPECT_EQ(library.pro().tags.at("Alpha-Bold"), (std::set<std::string>{"work"}));
    EXPECT_TRUE(SimilarFamilies::visualTags(library, reference).empty());
}

TEST_F(SimilarFamiliesTest, OpeningClosesTheInspectorThenOpensTheOtherFamily) {
    library.setDetail(alpha);
    bool dismissed = false;
    SimilarFamilies::open(library, beta, [&] {
        dismissed = true;
        library.setDetail(std::nullopt);
    });
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(library.detail());
    ASSERT_TRUE(
        MainContext::runUntil([&] { return library.detail().has_value(); }, std::chrono::seconds(60)));
    EXPECT_EQ(library.detail()->name, "Beta");
}

}  // namespace
