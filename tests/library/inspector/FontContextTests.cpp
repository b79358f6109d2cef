/*
 * Checks the lines of text that describe a font: its name-table rows, where its file is
 * registered, its size in bytes, and its facts and metrics. Most inputs are built in place, as
 * maps, scopes, numbers or a Face filled by hand. One test copies a fixture font into a temporary
 * home and registers the copy for this process, then undoes that before it ends. The metrics test
 * needs a loaded DejaVu Sans.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "library/catalog/Face.hpp"
#include "library/inspector/FontContext.hpp"
#include "platform/Font.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/OpenType.hpp"
#include "support/TemporaryHome.hpp"

namespace FontContextTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using Scope = FontRegistration::Scope;

namespace {

TEST(FontContext, NameRowsInTheirOrderWithoutEmptyEntries) {
    const std::map<unsigned, std::string> onlyCopyright = {{0, "(c) Someone"}, {9, ""}};
    // The lookup answers an empty string for a missing identifier. Identifier 9 is present but
    // empty, and both cases must drop the row.
    EXPECT_EQ(FontContext::metadata([&](unsigned id) {
                  auto found = onlyCopyright.find(id);
                  return found == onlyCopyright.end() ? std::string() : found->second;
              }),
              (std::vector<FontContext::Row>{{"Copyright", "(c) Someone"}}));
    // Echoing the identifier as the value shows which one each label reads. It also shows that the
    // rows do not follow the numbers: Designer (9) comes before Manufacturer (8).
    const auto every = FontContext::metadata([](unsigned id) { return "#" + std::to_string(id); });
    std::vector<std::string> labels;
    for (const auto& [label, value] : every) labels.push_back(label + "=" + value);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Version=#5", "Designer=#9", "Manufacturer=#8", "Description=#10",
                                        "Copyright=#0", "Trademark=#7", "License=#13", "License URL=#14"}));
}

TEST(FontContext, ScopeLabels) {
    const struct {
        Scope scope;
        bool system;
        const char* label;
    } cases[] = {
        {Scope::process, false, "Glyphmere only"},
        {Scope::session, false, "Current login session"},
        {Scope::user, false, "Installed"},
        {Scope::user, true, "System or unregistered"},
        {Scope::none, false, "System or unregistered"},
    };
    // For the user scope the system flag decides between "Installed" and "System or unregistered".
    for (const auto& each : cases)
        EXPECT_EQ(FontContext::scopeLabel(each.scope, each.system), each.label) << each.label;
}

TEST(FontContext, AFileRegisteredForTheProcessIsGlyphmereOnly) {
    test::TemporaryHome home;
    const fs::path file = home.root() / "Catalogue.ttf";
    fs::copy_file(test::fixturesFolder() / "inspector" / "feature-catalogue.ttf", file);
    EXPECT_EQ(FontContext::scopeLabel(file), "System or unregistered");
    FontRegistration::registerFont(file, Scope::process);
    EXPECT_EQ(FontContext::scopeLabel(file), "Glyphmere only");
    EXPECT_EQ(FontContext::fileLine(file), "TTF, 8 KB, Glyphmere only");
    FontRegistration::unregisterFont(file, Scope::process);
    // A file that does not exist is no failure: the type still comes from the extension, and the
    // size reads as 0 KB.
    EXPECT_EQ(FontContext::fileLine(home.root() / "gone.otf"), "OTF, 0 KB, System or unregistered");
}

TEST(FontContext, ByteCounts) {
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "0 KB"},           {1, "1 KB"},           {499, "1 KB"},           {1'500, "2 KB"},
        {12'345, "12 KB"},     {999'499, "999 KB"},   {999'999, "1 MB"},       {1'000'000, "1 MB"},
        {1'549'999, "1.5 MB"}, {12'000'000, "12 MB"}, {65'535'000, "65.5 MB"},
    };
    // Units are decimal, and a size above zero shows at least 1 KB, so 499 does not round down to
    // 0. 999'499 stays at 999 KB, but 999'999 would round to 1000 KB and moves up to 1 MB.
    // Megabytes carry one decimal, which is left out when it is zero: 1'549'999 gives 1.5 and
    // 12'000'000 gives 12.
    for (const auto& [bytes, text] : cases) EXPECT_EQ(NumberFormat::byteCount(bytes), text) << bytes;
}

TEST(FontContext, FactsAndMetricsAtAThousandPoints) {
    auto font = OpenType::font("DejaVuSans", 1000);
    ASSERT_TRUE(font && font->loaded());
    Face face;
    face.name = "DejaVuSans";
    face.originalFamily = "DejaVu Sans";
    face.style = "Book";
    face.facts.glyphCount = 6253;
    face.facts.weight = 400;
    face.writingSystems = {WritingSystem::greek, WritingSystem::latin, WritingSystem::cyrillic};
    EXPECT_EQ(FontContext::originalFamilyLine(face), "Original family: DejaVu Sans, Book");
    // The glyph count and weight are the ones set on the face above, while the units per em are
    // read from the loaded font.
    EXPECT_EQ(FontContext::factsLine(face, *font), "6253 glyphs, weight 400, 2048 units/em");
    // DejaVu Sans: ascent 1901, descent 483, x-height 1120, cap height 1493 font units of 2048.
    EXPECT_EQ(FontContext::metricsLine(*font),
              "At 1000 pt: ascent 928, descent 235, x-height 546, cap height 729");
    // The names come out in alphabetical order although the face was filled with Greek, Latin,
    // Cyrillic.
    EXPECT_EQ(FontContext::scriptCoverage(face), "Cyrillic, Greek, Latin");
    EXPECT_EQ(FontContext::scriptCoverage(Face{}), "");
}

}  // namespace

}  // namespace FontContextTests
