/*
 * Checks the settings behind a font family's detail view: chosen face, style order, variation
 * axes, features and main preview. The rule tests call static functions with literal data, while
 * the fixture tests run against a real Library in a temporary folder. Changes go from
 * DetailSettings through the library's pro state into pro-library.json, so tests look at the value
 * in memory, the file and the error text. Inter and DejaVu Sans must be installed, as their faces
 * come from a catalogue scan.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/inspector/DetailSettings.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Font.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace DetailSettingsTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// The scan runs once and is kept for all tests. Both results are static, so the returned reference
// stays valid, and an unknown name gives a family without faces, which callers check for.
const Family& inspectorFamily(const std::string& name) {
    static const std::vector<Family> catalogue = FontCatalog::scan();
    static const Family none;
    for (const Family& each : catalogue)
        if (each.name == name) return each;
    return none;
}

const Family& interFamily() {
    return inspectorFamily("Inter");
}

// Member order matters: folder is computed from home, and the library is destroyed before the
// temporary home.
struct DetailSettingsTest : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    std::unique_ptr<Library> library;

    void SetUp() override { open(); }
    // The hook is shared by the whole process, so one left behind would make writes fail in later
    // tests.
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
    // Separate from SetUp so that a test can change the files on disk and load the library again.
    void open() {
        library = std::make_unique<Library>(folder / "library.json");
        ASSERT_FALSE(interFamily().faces.empty());
        library->acceptCatalog({interFamily()});
    }
    void failProWrites() {
        AtomicFile::setFaultHook([](const fs::path& path) {
            // Matches by prefix, so a file name with something added after pro-library.json fails
            // too. Other files, such as library.json, can still be written.
            if (path.filename().string().starts_with("pro-library.json"))
                throw std::runtime_error("disk full");
        });
    }
};

TEST(DetailSettingsRules, WeightKeyOrdersItalicsAfterTheirUpright) {
    const struct {
        std::optional<int> weightClass;
        const char* style;
        // The weight class divided by 1000, plus 0.001 for an italic in any letter case. Bold
        // italic gives 0.7 + 0.001 = 0.701, right behind its upright. A missing class counts as 0.
        double key;
    } cases[] = {
        {400, "Regular", 0.4},     {400, "Italic", 0.401},          {700, "Bold ITALIC", 0.701},
        {std::nullopt, "Book", 0}, {std::nullopt, "italic", 0.001}, {900, "Black", 0.9},
    };
    for (const auto& each : cases)
        EXPECT_DOUBLE_EQ(DetailSettings::weightKey(each.weightClass, each.style), each.key) << each.style;
}

TEST(DetailSettingsRules, OfferedAxesSkipFlatAxesAndNameTheUnnamed) {
    // The fields run minimum, default, maximum here, but minimum, maximum, default in the expected
    // Axis below. The flat axis has equal limits and leaves a slider nothing to move through.
    const std::vector<VariationAxis> axes = {
        {fourCharacterTag("wght"), 100, 400, 900, "Weight"},
        {fourCharacterTag("flat"), 5, 5, 5, "Flat"},
        {fourCharacterTag("wdth"), 75, 100, 125, ""},
    };
    const auto offered = DetailSettings::offeredAxes(axes);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (Axis{fourCharacterTag("wght"), "Weight", 100, 900, 400}));
    EXPECT_EQ(offered[1].name, "Axis");
}

TEST(DetailSettingsRules, CssTextListsEveryAxisWithStoredOrDefaultValues) {
    const std::vector<Axis> axes = {{fourCharacterTag("wght"), "Weight", 100, 900, 400},
                                    {fourCharacterTag("wdth"), "Width", 75, 125, 100}};
    // Only the weight has a stored value. The width is still listed, with its default of 100.
    EXPECT_EQ(DetailSettings::cssVariationSettings(axes, {{fourCharacterTag("wght"), 650}}),
              "font-variation-settings: 'wght' 650.00, 'wdth' 100.00;");
    // The tag starts with two bytes outside ASCII, so 'axis' stands in for it.
    const std::vector<Axis> odd = {{0xC3A97878u, "Odd", 0, 1, 0.5}};
    EXPECT_EQ(DetailSettings::cssVariationSettings(odd, {}), "font-variation-settings: 'axis' 0.50;");
}

TEST_F(DetailSettingsTest, ChosenFaceFallsBackToTheLibrarysChoice) {
    DetailSettings settings(*library, interFamily());
    EXPECT_EQ(settings.face().name, library->chosenFace(interFamily()).name);
    // A face name that the family does not have is not an error: face() falls back to the
    // library's choice.
    settings.setChosen("Gone-Regular");
    EXPECT_EQ(settings.face().name, "Inter-Regular");
    ASSERT_TRUE(library->updatePro([](ProState& pro) { pro.mainPreviews["Inter"] = "Inter-Bold"; }));
    // Changing the main preview in the library does not go through these settings. appear() picks
    // it up and replaces the earlier choice.
    settings.appear();
    EXPECT_EQ(settings.chosen(), "Inter-Bold");
    EXPECT_EQ(settings.face().name, "Inter-Bold");
}

TEST_F(DetailSettingsTest, StylesListRunsFromLightToHeavyWithItalicsAfterUprights) {
    DetailSettings settings(*library, interFamily());
    std::vector<std::string> order;
    for (const Face* face : settings.orderedFaces()) order.push_back(face->name);
    // The position of a face in the list, or the list's length when the name is absent.
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("Inter-Thin"), at("Inter-Regular"));
    // Exactly one place later, so no other weight may come between an upright and its italic.
    EXPECT_EQ(at("Inter-Italic"), at("Inter-Regular") + 1);
    EXPECT_LT(at("Inter-Regular"), at("Inter-Bold"));
    EXPECT_EQ(at("Inter-BoldItalic"), at("Inter-Bold") + 1);

    // Faces without a font weigh 0; of equal weight the upright comes first, whatever the order.
    Family plain = test::catalogFamily("Plain", {"Italic", "Regular"});
    DetailSettings synthetic(*library, plain);
    EXPECT_EQ(synthetic.orderedFaces().front()->style, "Regular");
}

TEST_F(DetailSettingsTest, AxisSlidersSaveTheWholeDictionaryAndResetLeavesAnEmptyEntry) {
    DetailSettings settings(*library, interFamily());
    settings.setChosen("Inter-Regular");
    const auto axes = settings.axes();
    ASSERT_FALSE(axes.empty());
    const Axis weight = axes.front();
    EXPECT_EQ(weight.id, fourCharacterTag("wght"));
    EXPECT_DOUBLE_EQ(settings.axisValue(weight), weight.defaultValue);

    ASSERT_TRUE(settings.setAxisValue(weight, 650));
    EXPECT_DOUBLE_EQ(settings.axisValue(weight), 650);
    // Only the value that was moved is stored, not the defaults of the other axes.
    EXPECT_EQ(settings.previewAxes(), (std::map<std::uint32_t, double>{{fourCharacterTag("wght"), 650}}));
    EXPECT_NE(test::readText(folder / "pro-library.json").find("650"), std::string::npos);
    EXPECT_NE(settings.cssVariationSettings().find("'wght' 650.00"), std::string::npos);

    ASSERT_TRUE(settings.resetAxes());
    // Reset empties the face's entry but keeps its key. With nothing stored, the axis reads its
    // default again.
    ASSERT_TRUE(library->pro().axes.contains("Inter-Regular"));
    EXPECT_TRUE(library->pro().axes.at("Inter-Regular").empty());
    EXPECT_DOUBLE_EQ(settings.axisValue(weight), weight.defaultValue);
}

TEST_F(DetailSettingsTest, FailedSavesKeepTheStoredValuesAndRaiseTheAlert) {
    DetailSettings settings(*library, interFamily());
    settings.setChosen("Inter-Regular");
    const Axis weight = settings.axes().front();
    // Saved before writes start to fail, so there is an earlier value for the failed save to leave
    // in place.
    ASSERT_TRUE(settings.setAxisValue(weight, 300));
    failProWrites();
    EXPECT_FALSE(settings.setAxisValue(weight, 800));
    EXPECT_DOUBLE_EQ(settings.axisValue(weight), 300);
    EXPECT_TRUE(settings.settingsError().starts_with("Could not save settings: "))
        << settings.settingsError();
    // Cleared before each further attempt, so that a new message can only come from that attempt.
    settings.clearSettingsError();
    EXPECT_FALSE(settings.setMainPreview("Inter-Bold"));
    EXPECT_FALSE(library->pro().mainPreviews.contains("Inter"));
    EXPECT_FALSE(settings.settingsError().empty());
    settings.clearSettingsError();
    EXPECT_FALSE(settings.setFeatures({{"liga", 0}}));
    EXPECT_FALSE(library->pro().features.contains("Inter-Regular"));
    // Once writes work again the same change succeeds, so a failed save does not block later ones.
    AtomicFile::setFaultHook(nullptr);
    EXPECT_TRUE(settings.setMainPreview("Inter-Bold"));
    EXPECT_EQ(library->pro().mainPreviews.at("Inter"), "Inter-Bold");
}

TEST_F(DetailSettingsTest, AnUnreadableSettingsFileBlocksSavingWithItsSentence) {
    // The library is closed before the file is planted, so that the next one reads the broken
    // content when it opens.
    library.reset();
    fs::create_directories(folder);
    std::ofstream(folder / "pro-library.json") << "{ not json";
    open();
    DetailSettings settings(*library, interFamily());
    settings.setChosen("Inter-Regular");
    const Axis weight = settings.axes().front();
    // No write fault is set here: saving is refused because the file could not be read.
    EXPECT_FALSE(settings.setAxisValue(weight, 800));
    EXPECT_EQ(settings.settingsError(),
              "Pro settings could not be read. The existing file has been preserved.");
    EXPECT_DOUBLE_EQ(settings.axisValue(weight), weight.defaultValue);
    // The unreadable file must stay byte for byte as it was, so that its content can still be
    // recovered by hand.
    EXPECT_EQ(test::readText(folder / "pro-library.json"), "{ not json");
}

TEST_F(DetailSettingsTest, AFaceWithoutVariationsOffersNoAxes) {
    const Family& dejavu = inspectorFamily("DejaVu Sans");
    ASSERT_FALSE(dejavu.faces.empty());
    DetailSettings settings(*library, dejavu);
    settings.setChosen("DejaVuSans");
    EXPECT_TRUE(settings.axes().empty());
    // Without axes the declaration is still produced, with an empty value.
    EXPECT_EQ(settings.cssVariationSettings(), "font-variation-settings: ;");
}

}  // namespace

}  // namespace DetailSettingsTests
