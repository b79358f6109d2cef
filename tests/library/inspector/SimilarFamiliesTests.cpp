/*
 * Checks the SimilarFamilies functions against a Library holding two small families, Alpha with
 * three faces and Beta with one. Labels are stored as tags per face but set and read for a whole
 * family, so the tests look at the tag map as well as at the answers. Badges, reason texts and
 * shortlist titles are compared as plain values. Opening another family or a new typeboard first
 * calls the dismiss callback and delivers its result through the main context, so those tests have
 * to run that context before they can see it.
 */
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/inspector/SimilarFamilies.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/MainContext.hpp"
#include "support/HandedStores.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"

namespace SimilarFamiliesTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

struct SimilarFamiliesTest : ::testing::Test {
    test::TemporaryHome home;
    Library library{home.root() / "data" / "library.json"};
    HandedStores stores{library};
    Family alpha = test::catalogFamily("Alpha", {"Regular", "Bold", "Italic"});
    Family beta = test::catalogFamily("Beta", {"Regular"});
    void SetUp() override { library.acceptCatalog({alpha, beta}); }
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
    // A face without an entry and one with an empty set look the same here, so tests that care
    // whether the entry is gone ask tags.contains() instead.
    std::set<std::string> tagsOf(const std::string& face) const {
        auto found = library.pro().tags.find(face);
        return found == library.pro().tags.end() ? std::set<std::string>{} : found->second;
    }
};

TEST_F(SimilarFamiliesTest, LabelsGoOnAndOffEveryFaceOfTheFamily) {
    ASSERT_TRUE(SimilarFamilies::setTag(library, alpha, "visual/geometric", true));
    for (const Face& face : alpha.faces)
        EXPECT_EQ(tagsOf(face.name), (std::set<std::string>{"visual/geometric"}));
    // The label goes by the family passed in, so the other family in the catalogue gets no entry
    // at all.
    EXPECT_FALSE(library.pro().tags.contains("Beta-Regular"));
    EXPECT_TRUE(SimilarFamilies::labelOn(library, alpha, "visual/geometric"));
    EXPECT_FALSE(SimilarFamilies::labelOn(library, alpha, "visual/soft"));
    EXPECT_EQ(SimilarFamilies::visualTags(library, alpha), (std::set<std::string>{"visual/geometric"}));

    // A face with another tag keeps it; the others lose their entries.
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.tags["Alpha-Bold"].insert("work"); }));
    ASSERT_TRUE(SimilarFamilies::setTag(library, alpha, "visual/geometric", false));
    EXPECT_FALSE(library.pro().tags.contains("Alpha-Regular"));
    EXPECT_FALSE(library.pro().tags.contains("Alpha-Italic"));
    EXPECT_EQ(tagsOf("Alpha-Bold"), (std::set<std::string>{"work"}));
    EXPECT_FALSE(SimilarFamilies::labelOn(library, alpha, "visual/geometric"));
}

TEST_F(SimilarFamiliesTest, ALabelOnOneFaceIsOnAndPressingItClearsEveryFace) {
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.tags["Alpha-Italic"].insert("visual/soft"); }));
    // One tagged face out of three is enough for the label to count as on. The button then passes
    // the opposite, false, which removes the tag instead of spreading it to Regular and Italic.
    const bool on = SimilarFamilies::labelOn(library, alpha, "visual/soft");
    ASSERT_TRUE(on);
    ASSERT_TRUE(SimilarFamilies::setTag(library, alpha, "visual/soft", !on));
    EXPECT_TRUE(library.pro().tags.empty());
}

TEST_F(SimilarFamiliesTest, AFailedSaveRestoresTheTagsAndKeepsTheButtonState) {
    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.tags["Alpha-Bold"].insert("visual/editorial"); }));
    // The whole state is copied, so the comparison below also notices a change outside the tags.
    const ProState before = library.pro();
    AtomicFile::setFaultHook([](const fs::path& path) {
        if (path.filename().string().starts_with("pro-library.json")) throw std::runtime_error("disk full");
    });
    // Both directions would change something: true adds the label to Regular and Italic, false
    // takes it from Bold. Each therefore has to attempt a save, fail and put the old tags back.
    for (bool enabled : {true, false}) {
        const bool on = SimilarFamilies::labelOn(library, alpha, "visual/editorial");
        EXPECT_FALSE(SimilarFamilies::setTag(library, alpha, "visual/editorial", enabled));
        EXPECT_EQ(library.pro(), before);
        EXPECT_EQ(SimilarFamilies::labelOn(library, alpha, "visual/editorial"), on);
        EXPECT_TRUE(library.message().starts_with("Could not save settings: ")) << library.message();
    }
}

TEST(SimilarFamiliesRules, BadgesFromTheReferenceFaceData) {
    // The entry at index 4 decides: 8 earns the contrast badge and 7 does not. The third list has
    // 9 there but starts with 3 instead of 2, and gets no badge either.
    const std::vector<std::uint8_t> highContrast{2, 0, 0, 0, 8, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> lowContrast{2, 0, 0, 0, 7, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> notLatinText{3, 0, 0, 0, 9, 0, 0, 0, 0, 0};
    struct Case {
        // Class 4 is the widest that still counts as Narrow; 5 gives no width badge. The expected
        // order puts Narrow before the contrast badge.
        int widthClass;
        std::vector<std::uint8_t> panose;
        std::vector<std::string> badges;
    } cases[] = {
        {4, {}, {"Narrow"}},
        {5, {}, {}},
        {1, highContrast, {"Narrow", "High contrast (metadata)"}},
        {5, highContrast, {"High contrast (metadata)"}},
        {5, lowContrast, {}},
        {5, notLatinText, {}},
    };
    for (const Case& c : cases) {
        Face face = test::catalogFace("X-Regular", "Regular", "X");
        face.facts.widthClass = c.widthClass;
        face.facts.panose = c.panose;
        std::vector<std::string> texts;
        for (const SimilarFamilies::Badge& badge : SimilarFamilies::badges(face)) {
            texts.push_back(badge.text);
            EXPECT_FALSE(badge.icon.empty());
        }
        EXPECT_EQ(texts, c.badges) << "width class " << c.widthClass;
    }
}

TEST(SimilarFamiliesRules, ReasonsText) {
    EXPECT_EQ(SimilarFamilies::reasonsText({}), "Closest available local metrics");
    EXPECT_EQ(SimilarFamilies::reasonsText({"Same category", "Similar weight"}),
              "Same category; Similar weight");
}

TEST_F(SimilarFamiliesTest, ShortlistTitleAndTheFullComparison) {
    EXPECT_EQ(SimilarFamilies::shortlistTitle(library, beta), "Shortlist");
    library.compare(beta);
    EXPECT_EQ(SimilarFamilies::shortlistTitle(library, beta), "Shortlisted");
    // This replaces the list, so Beta is gone and all six places are taken. Adding Alpha must then
    // leave the six as they are and explain why in the message.
    library.setComparison({"A", "B", "C", "D", "E", "F"});
    library.compare(alpha);
    EXPECT_EQ(library.comparison().size(), 6u);
    EXPECT_EQ(SimilarFamilies::shortlistTitle(library, alpha), "Shortlist");
    EXPECT_EQ(library.message(), "Compare up to six families. Remove one to add another.");
}

TEST_F(SimilarFamiliesTest, OpeningClosesTheInspectorThenOpensTheOtherFamily) {
    library.setDetail(alpha);
    bool dismissed = false;
    SimilarFamilies::open(library, beta, [&] {
        dismissed = true;
        // Clearing the detail here, as a closing inspector does, would wipe out Beta if it had
        // been set before this call. That is why the detail must still be empty right after open()
        // and filled in later.
        library.setDetail(std::nullopt);
    });
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(library.detail());
    ASSERT_TRUE(
        MainContext::runUntil([&] { return library.detail().has_value(); }, std::chrono::seconds(60)));
    EXPECT_EQ(library.detail()->name, "Beta");
}

TEST_F(SimilarFamiliesTest, NewTypeboardClosesFirstThenSeedsThePair) {
    bool dismissed = false;
    SimilarFamilies::newTypeboard(library, alpha.faces.front(), beta.faces.front(), [&] {
        dismissed = true;
        // The draft must not exist yet while the callback runs.
        EXPECT_FALSE(library.typeboardDraft());
    });
    EXPECT_TRUE(dismissed);
    ASSERT_TRUE(MainContext::runUntil([&] { return library.typeboardDraft().has_value(); },
                                      std::chrono::seconds(60)));
    EXPECT_EQ(library.typeboardDraft()->fonts, (std::vector<std::string>{"Alpha-Regular", "Beta-Regular"}));
    EXPECT_EQ(library.typeboardDraft()->source, "Pairing suggestion");
}

}  // namespace

}  // namespace SimilarFamiliesTests
