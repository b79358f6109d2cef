/*
 * These tests pin how names are cleaned, validated and edited in place. Free functions trim a
 * typed name and turn it into either an accepted name or a message, while the editing model adds
 * state on top: a draft, an editing flag and an alert. Text flows from click or rename into the
 * draft, then through commit to a callback whose optional string decides the outcome, with no
 * value meaning accepted. The model tests are sequences, so each step depends on the state left by
 * the one before.
 */
#include <gtest/gtest.h>

#include "library/records/CollectionCreationResult.hpp"
#include "ui/NestNaming.hpp"

namespace glyphmere {
namespace NestNamingTests {

namespace {

TEST(NestNaming, TrimsWhiteSpaceAndLineBreaksAtBothEnds) {
    EXPECT_EQ(NestNaming::trimmed("  Display  \n"), "Display");
    // Trimming covers Unicode space as well as ASCII: a no-break space in front and a line
    // separator behind both go, while the ordinary space inside stays.
    EXPECT_EQ(NestNaming::trimmed("\u00A0Body Text\u2028"), "Body Text");
    EXPECT_EQ(NestNaming::trimmed(" \t\n "), "");
    EXPECT_EQ(NestNaming::trimmed("a  b"), "a  b");
}

TEST(NestNaming, PromptConfirmationLoopsUntilANameIsAccepted) {
    // Compares with the bare name, so the padded " Poster " below is refused only if trimming
    // happens before validation.
    const NestNaming::Validator taken = [](const std::string& name) -> std::optional<std::string> {
        if (name == "Poster") return "A space named \u201CPoster\u201D already exists.";
        return std::nullopt;
    };
    // Three spaces trim to nothing, so the answer carries the caller's empty-name message and no
    // name.
    EXPECT_EQ(NestNaming::confirm("   ", taken, NestNaming::renameEmptyMessage),
              (NestNaming::PromptAnswer{std::nullopt, "Please enter a name."}));
    EXPECT_EQ(NestNaming::confirm(" Poster ", taken, NestNaming::renameEmptyMessage),
              (NestNaming::PromptAnswer{std::nullopt, "A space named \u201CPoster\u201D already exists."}));
    EXPECT_EQ(NestNaming::confirm("  Flyer\n", taken, NestNaming::renameEmptyMessage),
              (NestNaming::PromptAnswer{"Flyer", ""}));
    // An empty std::function throws when called, so this also shows that an empty name is answered
    // before the validator is reached.
    EXPECT_EQ(NestNaming::confirm("", nullptr, NestNaming::collectionEmptyMessage).message,
              "Enter a collection name.");
}

TEST(NestNaming, CollectionPromptCountsFamiliesAndSkippedStyles) {
    struct Case {
        int count;
        int unavailable;
        std::string expected;
    };
    // The two counts choose their wording separately: only 1 gives the singular, 0 families is
    // still plural, and 0 unavailable drops the second sentence altogether.
    const std::vector<Case> cases = {
        {0, 0, "Save 0 font families used in Poster as a Library collection."},
        {1, 0, "Save 1 font family used in Poster as a Library collection."},
        {3, 1,
         "Save 3 font families used in Poster as a Library collection. 1 unavailable font is not currently "
         "in the "
         "Library and will be skipped."},
        {2, 2,
         "Save 2 font families used in Poster as a Library collection. 2 unavailable font styles are not "
         "currently "
         "in the Library and will be skipped."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NestNaming::collectionInformativeText(c.count, "Poster", c.unavailable), c.expected);
    }
}

TEST(NestEditableNameModel, ClicksSelectOrStartARename) {
    int selects = 0;
    NestEditableNameModel model([&] { ++selects; }, [](const std::string&) { return std::nullopt; });
    // The flag decides what a single click does: false runs the select callback, true opens the
    // editor with the name as draft.
    model.click(false, "Poster");
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(model.editing());
    model.click(true, "Poster");
    EXPECT_TRUE(model.editing());
    EXPECT_EQ(model.draft(), "Poster");
    // Leaves editing first, so that the next check proves the double click itself reopened the
    // editor. The select count stays at 1 throughout.
    model.cancel();
    model.doubleClick("Poster");
    EXPECT_TRUE(model.editing());
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(NestEditableNameModel::helpText(true), "Click to rename");
    EXPECT_EQ(NestEditableNameModel::helpText(false), "Click to select; double-click to rename");
}

TEST(NestEditableNameModel, CommitTrimsRefusesAndCancels) {
    std::vector<std::string> proposed;
    // Captured by reference, so assigning it between commits changes the next verdict: no value
    // accepts, text refuses with that reason, and an empty string refuses without one.
    std::optional<std::string> answer;
    NestEditableNameModel model(nullptr, [&](const std::string& name) {
        proposed.push_back(name);
        return answer;
    });

    // Only spaces: the alert, no call.
    model.startRename("Poster");
    model.setDraft("   ");
    model.commit();
    EXPECT_TRUE(model.invalid());
    EXPECT_EQ(model.alertMessage(), NestEditableNameModel::refusalMessage);
    EXPECT_TRUE(proposed.empty());
    model.dismissAlert();

    // The caller's reason is shown; the typed text stays and losing focus while the
    // alert is up does not commit again.
    answer = "A typeboard named \u201CFlyer\u201D already exists.";
    model.setDraft("  Flyer ");
    model.commit();
    EXPECT_EQ(proposed, std::vector<std::string>{"Flyer"});
    EXPECT_TRUE(model.editing());
    EXPECT_TRUE(model.invalid());
    EXPECT_EQ(model.alertMessage(), *answer);
    EXPECT_EQ(model.draft(), "  Flyer ");
    model.focusLost();
    EXPECT_EQ(proposed.size(), 1u);

    // A refusal without a reason falls back to the general sentence.
    model.dismissAlert();
    answer = std::string();
    // The draft is still "  Flyer ", so this proposes "Flyer" a second time.
    model.commit();
    EXPECT_EQ(model.alertMessage(), NestEditableNameModel::refusalMessage);

    // Accepted after OK; focus loss commits while no alert shows.
    model.dismissAlert();
    answer.reset();
    model.setDraft(" Leaflet ");
    model.focusLost();
    EXPECT_FALSE(model.editing());
    EXPECT_EQ(proposed.back(), "Leaflet");

    // Escape drops the typed text without a call.
    model.startRename("Leaflet");
    model.setDraft("Other");
    model.cancel();
    EXPECT_FALSE(model.editing());
    // Two refused proposals of "Flyer" and one accepted "Leaflet" make 3; the blank draft and the
    // cancelled "Other" added none.
    EXPECT_EQ(proposed.size(), 3u);
}

TEST(CollectionCreationResult, ComparesCaseAndData) {
    using R = CollectionCreationResult;
    EXPECT_EQ(R::created("Serifs", 3), R::created("Serifs", 3));
    EXPECT_NE(R::created("Serifs", 3), R::created("Serifs", 4));
    EXPECT_EQ(R::invalidName(), R::invalidName());
    EXPECT_NE(R::invalidName(), R::duplicateName());
    // Even a created result with an empty name and zero count differs from invalidName, so the
    // case itself takes part in the comparison.
    EXPECT_NE(R::invalidName(), R::created("", 0));
}

}  // namespace
}  // namespace NestNamingTests

}  // namespace glyphmere
