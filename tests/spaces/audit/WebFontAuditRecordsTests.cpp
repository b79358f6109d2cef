/*
 * Pins down the value rules behind the audit: when a web font face can serve a requested weight,
 * slant and set of axes, and what the small records derive from their stored fields. The coverage
 * test runs faces with different axis ranges through one table of requests. The second test covers
 * signed differences, path normalisation, the raw names of coverage sources and the shared empty
 * report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"

namespace glyphmere {
namespace WebFontAuditRecordsTests {

namespace {

using test::webFace;

struct AuditCoverCase {
    const char* what;
    WebFontAssetFace face;
    int weight;
    bool italic;
    std::map<std::int64_t, double> axes;
    bool covered;
};

TEST(WebFontAssetFace, CoversWeightSlantAndAxesByTheRules) {
    const WebFontAssetFace regular = webFace("A-Regular", "A", 400);
    // The nominal 400 lies outside the 500 to 700 axis, so the request for 400 below shows that
    // the axis range decides once a weight axis exists.
    const WebFontAssetFace ranged = webFace("A-Var", "A", 400, false, {{WebFontAxis::weight, {500, 700}}});
    const WebFontAssetFace italicAxis = webFace(
        "A-Ital", "A", 400, false, {{WebFontAxis::weight, {100, 900}}, {WebFontAxis::italic, {0, 1}}});
    const WebFontAssetFace slanted = webFace(
        "A-Slnt", "A", 400, false, {{WebFontAxis::weight, {100, 900}}, {WebFontAxis::slant, {-12, 0}}});
    // A slant axis fixed at 0 to 0 cannot lean, so merely having the axis does not satisfy an
    // italic request.
    const WebFontAssetFace flatSlant =
        webFace("A-Flat", "A", 400, false, {{WebFontAxis::weight, {100, 900}}, {WebFontAxis::slant, {0, 0}}});
    const WebFontAssetFace widthOnly = webFace("A-Wdth", "A", 400, false, {{WebFontAxis::width, {75, 100}}});
    const double huge = std::numeric_limits<double>::max();
    // A static face accepts weights up to 25 away, ends included: 425 - 400 = 25 passes, 426
    // fails. Requested axes are checked besides the weight argument, so -huge fails although 600
    // is in range. NaN compares false with any bound, so a check written as "below minimum or
    // above maximum" would let it through.
    const std::vector<AuditCoverCase> cases = {
        {"static 400 at 425", regular, 425, false, {}, true},
        {"static 400 at 426", regular, 426, false, {}, false},
        {"static 400 at 375", regular, 375, false, {}, true},
        {"range 500-700 at 400", ranged, 400, false, {}, false},
        {"range 500-700 at 500", ranged, 500, false, {}, true},
        {"range 500-700 at 700", ranged, 700, false, {}, true},
        {"static upright, italic asked", regular, 400, true, {}, false},
        {"ital 0-1, italic", italicAxis, 400, true, {}, true},
        {"ital 0-1, upright", italicAxis, 400, false, {}, true},
        {"slnt -12-0, italic", slanted, 400, true, {}, true},
        {"slnt -12-0, upright", slanted, 400, false, {}, true},
        {"slnt 0-0, italic", flatSlant, 400, true, {}, false},
        {"slnt 0-0, upright", flatSlant, 400, false, {}, true},
        {"no ital or slnt axis, italic", widthOnly, 400, true, {}, false},
        {"wdth outside range", widthOnly, 400, false, {{WebFontAxis::width, 50}}, false},
        {"wdth inside range", widthOnly, 400, false, {{WebFontAxis::width, 80}}, true},
        {"static face, wdth asked", regular, 400, false, {{WebFontAxis::width, 100}}, false},
        {"static face, extreme wdth", regular, 400, false, {{WebFontAxis::width, huge}}, false},
        {"static face, wght axis within 25", regular, 400, false, {{WebFontAxis::weight, 420}}, true},
        {"static face, wght axis beyond 25", regular, 400, false, {{WebFontAxis::weight, 430}}, false},
        {"ranged face, wght axis outside", ranged, 600, false, {{WebFontAxis::weight, -huge}}, false},
        {"not a number", ranged, 600, false, {{WebFontAxis::weight, std::nan("")}}, false},
    };
    for (const AuditCoverCase& c : cases)
        EXPECT_EQ(c.face.covers(c.weight, c.italic, c.axes), c.covered) << c.what;
}

TEST(WebFontAuditRecords, DerivedValues) {
    // The delta is static bytes minus variable bytes, 88'000 - 100'000 = -12'000, so a negative
    // result means the static set is smaller.
    WebFontComparison smallerStatic{"Inter", "Inter.woff2", 100'000, 2, 88'000};
    EXPECT_EQ(smallerStatic.delta(), -12'000);
    EXPECT_EQ((WebFontComparison{"Inter", "Inter.woff2", 100, 2, 300}).delta(), 200);

    WebFallbackImpact impact;
    // A zero primary x-height must not lead to a division by zero; the expected 50 equals 0.5 /
    // 0.01.
    impact.primaryXHeight = 0;
    impact.fallbackXHeight = 0.5;
    EXPECT_DOUBLE_EQ(impact.xHeightDelta(), 50);
    impact.primaryXHeight = 0.5;
    impact.fallbackXHeight = 0.55;
    EXPECT_NEAR(impact.xHeightDelta(), 0.1, 1e-12);

    // The id is the normalised path: "." is dropped and "sub/.." cancels out, so two spellings of
    // one file compare as the same asset.
    const WebFontAsset asset = test::webAsset("/srv/fonts/./sub/../Face.woff2", 1, {});
    EXPECT_EQ(asset.id(), "/srv/fonts/Face.woff2");
    EXPECT_EQ(asset.fileName(), "Face.woff2");
    EXPECT_EQ(asset.id(), test::webAsset("/srv/fonts/Face.woff2", 1, {}).id());

    for (auto source : {WebFontCoverageSource::exactWebAsset, WebFontCoverageSource::desktopSource,
                        WebFontCoverageSource::unavailable})
        EXPECT_EQ(webFontCoverageSourceFromRawName(rawName(source)), source);
    EXPECT_EQ(rawName(WebFontCoverageSource::exactWebAsset), "Exact WOFF2");
    EXPECT_EQ(rawName(WebFontCoverageSource::desktopSource), "Desktop source only");
    // The lookup is case-sensitive, and an unknown name gives an empty result instead of a default
    // source.
    EXPECT_FALSE(webFontCoverageSourceFromRawName("exact woff2"));

    const WebFontAuditReport& empty = WebFontAuditReport::empty();
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.knownBytes, 0);
    EXPECT_EQ(empty.canvasCount, 0);
    // Comparing addresses proves that repeated calls return one shared object, which is why
    // callers may hold it by reference.
    EXPECT_EQ(&empty, &WebFontAuditReport::empty());
}

}  // namespace
}  // namespace WebFontAuditRecordsTests

}  // namespace glyphmere
