/*
 * Runs canonicallyComposed over a table of UTF-8 inputs and compares each result with the expected
 * bytes, naming the case when one differs.
 */
#include <gtest/gtest.h>

#include "platform/UnicodeComposition.hpp"

namespace UnicodeCompositionTests {

using namespace glyphmere;

namespace {

struct CompositionCase {
    const char* what;
    std::string text;
    std::string composed;
};

// A malformed byte is expected to become U+FFFD (EF BF BD) without stopping composition before it.
// In the reordering case the dot below sorts ahead of the acute, joins the a as U+1EA1 and leaves
// the acute separate.
const CompositionCase compositionCases[] = {
    {"ASCII", "Handgloves", "Handgloves"},
    {"empty", "", ""},
    {"e and a combining acute", "e\xCC\x81", "\xC3\xA9"},
    {"already composed", "caf\xC3\xA9", "caf\xC3\xA9"},
    {"one composed scalar", "\xC3\xA9", "\xC3\xA9"},
    {"a singleton: the Angstrom sign", "\xE2\x84\xAB", "\xC3\x85"},
    {"Hangul jamo", "\xE1\x84\x80\xE1\x85\xA1", "\xEA\xB0\x80"},
    {"marks reordered by class", "a\xCC\x81\xCC\xA3", "\xE1\xBA\xA1\xCC\x81"},
    {"a malformed byte", "e\xCC\x81\xFF", "\xC3\xA9\xEF\xBF\xBD"},
    {"a malformed byte in composed text", "\xC3\xA9\xFF", "\xC3\xA9\xEF\xBF\xBD"},
};

TEST(UnicodeComposition, GivesTheCanonicalComposition) {
    for (const CompositionCase& c : compositionCases)
        EXPECT_EQ(canonicallyComposed(c.text), c.composed) << c.what;
}

}  // namespace

}  // namespace UnicodeCompositionTests
