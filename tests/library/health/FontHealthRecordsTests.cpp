/*
 * Checks the plain value types behind a font inspection against literal expectations. Issues are
 * put together by hand and handed to an inspection, whose worst severity, review flag and
 * recommended fixes must follow from that list alone. The other tests pin the conversions between
 * enum values and their raw forms, and the id that an issue builds from its texts.
 */
#include <gtest/gtest.h>

#include "library/health/FontInspection.hpp"

namespace glyphmere {
namespace FontHealthRecordsTests {

namespace {

using Severity = FontHealthSeverity;

TEST(FontHealthRecords, DerivedValuesFollowTheFindings) {
    struct Case {
        const char* name;
        std::vector<FontHealthIssue> issues;
        Severity worst;
        bool needsReview;
        FontRepairActions fixes;
    };
    // Fixes are expected as a set: an issue without one adds nothing, and the two
    // removeInvalidNames entries in the last row count once. A note that carries a fix still needs
    // no review, since that starts at warning.
    const std::vector<Case> cases{
        {"no findings", {}, Severity::info, false, {}},
        {"only info notes",
         {{Severity::info, "A", "a", FontRepairAction::normalizeVersion}, {Severity::info, "B", "b"}},
         Severity::info,
         false,
         {FontRepairAction::normalizeVersion}},
        {"a warning",
         {{Severity::info, "A", "a"}, {Severity::warning, "B", "b", FontRepairAction::rebuildChecksums}},
         Severity::warning,
         true,
         {FontRepairAction::rebuildChecksums}},
        {"the same fix twice, an error last",
         {{Severity::warning, "A", "a", FontRepairAction::removeInvalidNames},
          {Severity::error, "B", "b", FontRepairAction::removeInvalidNames}},
         Severity::error,
         true,
         {FontRepairAction::removeInvalidNames}},
    };
    for (const Case& c : cases) {
        FontInspection inspection;
        inspection.issues = c.issues;
        EXPECT_EQ(inspection.worst(), c.worst) << c.name;
        EXPECT_EQ(inspection.needsReview(), c.needsReview) << c.name;
        EXPECT_EQ(inspection.recommendedFixes(), c.fixes) << c.name;
    }
}

TEST(FontHealthRecords, RawValuesAndNames) {
    EXPECT_EQ(fontHealthSeverityFromRawValue(2), Severity::error);
    // Integers just past either end, 3 and -1, must give nullopt rather than the nearest severity.
    EXPECT_EQ(fontHealthSeverityFromRawValue(3), std::nullopt);
    EXPECT_EQ(fontHealthSeverityFromRawValue(-1), std::nullopt);
    EXPECT_LT(Severity::info, Severity::warning);
    EXPECT_LT(Severity::warning, Severity::error);
    EXPECT_EQ(icon(Severity::warning), "exclamationmark.triangle.fill");

    for (FontRepairAction action : allFontRepairActions)
        EXPECT_EQ(fromRawName<FontRepairAction>(rawName(action)), action);
    EXPECT_EQ(rawName(FontRepairAction::removeDigitalSignature), "removeDigitalSignature");
    // Lookup is exact: a missing final "s" or a capital first letter finds nothing.
    EXPECT_EQ(fromRawName<FontRepairAction>("rebuildChecksum"), std::nullopt);
    EXPECT_EQ(fromRawName<FontRepairAction>("RebuildChecksums"), std::nullopt);
    EXPECT_EQ(explanation(FontRepairAction::normalizeVersion),
              "Formats name ID 5 as \u201CVersion 1.000\u201D using the number already present in the font.");
}

TEST(FontHealthRecords, IdentityIsTitleAndDetail) {
    // a and b differ in severity and fix yet share an id, because only title and detail are
    // joined, with a bar between them. Equality still compares the rest, so equal ids don't mean
    // equal issues.
    FontHealthIssue a(Severity::error, "Empty name records", "1 record");
    FontHealthIssue b(Severity::info, "Empty name records", "1 record", FontRepairAction::removeInvalidNames);
    FontHealthIssue c(Severity::error, "Empty name records", "2 records");
    EXPECT_EQ(a.id, "Empty name records|1 record");
    EXPECT_EQ(a.id, b.id);
    EXPECT_NE(a.id, c.id);
    EXPECT_NE(a, b);

    FontNameSnapshot names;
    EXPECT_EQ(names.family, "\u2014");
    EXPECT_EQ(names.version, "\u2014");
}

}  // namespace
}  // namespace FontHealthRecordsTests

}  // namespace glyphmere
