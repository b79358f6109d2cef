/*
 * Runs the ProChecks suite on catalogues and migration documents altered so that one group must
 * fail, and checks which failure is thrown and how many PASS lines came before it. The fixture
 * points TMPDIR at a fresh folder, captures standard output during the run and then requires that
 * folder to be empty. Altered catalogues are copies of one shared scan, while the migration
 * documents are process-wide and are installed again after each test.
 */
#include "library/checks/ProChecks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/WorkspaceMigration.hpp"
#include "library/StoreMigration.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace ProChecksTests {

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Scanned once, on first use. Tests that need a different catalogue change a copy, so the shared
// one stays as it was scanned.
const std::vector<Family>& installed() {
    static const std::vector<Family> catalog = FontCatalog::scan();
    return catalog;
}

// A line break at the end of the text adds no empty line, so the number of lines equals the number
// of lines printed.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string libraryLine =
    "PASS: empty refresh and corrupt library, activation journal, and folder-permission protection.";
// Points TMPDIR at a fresh folder, so that the suite's fixture folder can be seen to go.
class ProChecksRun : public testing::Test {
protected:
    void SetUp() override {
        temporary = Locations::makeTemporaryFolder("glyphmere-pro-checks-test-");
        if (const char* value = std::getenv("TMPDIR")) previous = value;
        setenv("TMPDIR", temporary.c_str(), 1);
    }
    void TearDown() override {
        if (previous)
            setenv("TMPDIR", previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(temporary);
        // A test may have replaced the process-wide migration documents, which would otherwise
        // carry over into the next test.
        installWorkspaceMigration();
    }

    // Runs the suite; answers its standard output and the failure it threw, if any.
    std::pair<std::vector<std::string>, std::optional<std::string>> runOn(
        const std::vector<Family>& catalog) {
        // The exception is caught between starting and ending the capture, so a failing suite
        // still gives back its output and the folder check below runs for it as well.
        testing::internal::CaptureStdout();
        std::optional<std::string> failure;
        try {
            ProChecks::run(catalog);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(fs::is_empty(temporary)) << "the fixture folder was left behind";
        return {linesOf(out), failure};
    }

    fs::path temporary;
    std::optional<std::string> previous;
};

// The family with two or more faces, alone or with others.
const Family& twoFaceFamily() {
    // The reference points into the static catalogue and stays valid for the whole run. Without
    // such a family the exception fails the test that asked.
    for (const Family& family : installed())
        if (family.faces.size() > 1) return family;
    throw std::runtime_error("no two-face family among the fixture fonts");
}

TEST_F(ProChecksRun, EachGroupFailsOnACatalogueOrStateThatBreaksIt) {
    std::vector<Family> oneFacePerFamily = installed();
    for (Family& family : oneFacePerFamily) family.faces.resize(1);
    // Starts from the family with two faces and adds up to two others with different names. The
    // catalogue thus meets the rules on a second family and on a second face, and is one short of
    // the four families that its case is about.
    std::vector<Family> threeFamilies{twoFaceFamily()};
    for (const Family& family : installed())
        if (family.name != twoFaceFamily().name && threeFamilies.size() < 3) threeFamilies.push_back(family);
    // The faces keep their names and facts and lose just their file location.
    std::vector<Family> withoutFiles = installed();
    for (Family& family : withoutFiles)
        for (Face& face : family.faces) face.url.reset();
    std::vector<Family> withoutLigatures = installed();
    // Erasing removes each occurrence of the tag, so no face is left that lists it.
    for (Family& family : withoutLigatures)
        for (Face& face : family.faces) std::erase(face.facts.features, "liga");

    struct Case {
        const char* name;
        std::vector<Family> catalog;
        std::size_t passed;  // PASS lines printed before the failure
        const char* rule;
    };
    // Each catalogue breaks the rule named in its last column. The empty one stops the suite after
    // one PASS line, the others after three.
    const std::vector<Case> cases = {
        {"empty catalogue", {}, 1, "at least one family"},
        {"one family", {twoFaceFamily()}, 3, "a second family"},
        {"no family with two faces", oneFacePerFamily, 3, "more than one face"},
        {"no font file", withoutFiles, 3, "whose file exists"},
        {"no face changes with liga", withoutLigatures, 3, "\"liga\""},
        {"fewer than four families", threeFamilies, 3, "at least four families"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [lines, failure] = runOn(c.catalog);
        ASSERT_TRUE(failure);
        EXPECT_THAT(*failure, HasSubstr(c.rule));
        EXPECT_EQ(lines.size(), c.passed);
        // The library group reports second, so its line is looked for only in the cases that get
        // that far.
        if (c.passed >= 2) {
            EXPECT_EQ(lines[1], libraryLine);
        }
    }
}

// Decoders that hand back new identities, as a migration that regenerated them would.
class RegeneratingDocuments final : public StoreMigrationDocuments {
public:
    // Holds the real documents and forwards each call to them; only the identities are altered on
    // the way back.
    explicit RegeneratingDocuments(std::shared_ptr<const StoreMigrationDocuments> real)
        : real_(std::move(real)) {}
    bool spacesValid(std::string_view bytes) const override { return real_->spacesValid(bytes); }
    bool vuveZirValid(std::string_view bytes) const override { return real_->vuveZirValid(bytes); }
    Identities identities(std::string_view spaces, std::string_view vuveZir) const override {
        // One identity is replaced and the rest stay real, so the suite has to notice a single
        // changed value.
        Identities identities = real_->identities(spaces, vuveZir);
        identities.firstSpace = makeUuid();
        return identities;
    }
    Documents checkFixture() const override { return real_->checkFixture(); }
    void flushPendingSaves(Library& library) const override { real_->flushPendingSaves(library); }
    void blockSaves(Library& library, const std::string& message) const override {
        real_->blockSaves(library, message);
    }

private:
    std::shared_ptr<const StoreMigrationDocuments> real_;
};

TEST_F(ProChecksRun, TheMigrationGroupFailsWhenIdentitiesChange) {
    // The wrapper forwards to these documents, so they must be installed before it is made.
    ASSERT_NE(StoreMigration::documents(), nullptr);
    // The argument is evaluated before the replacement takes place, so the wrapper holds the real
    // documents and not itself.
    StoreMigration::setDocuments(std::make_shared<RegeneratingDocuments>(StoreMigration::documents()));
    const auto [lines, failure] = runOn(installed());
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("identity of a space"));
    // The migration group comes first, so its failure leaves no PASS line at all.
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace ProChecksTests

}  // namespace glyphmere
