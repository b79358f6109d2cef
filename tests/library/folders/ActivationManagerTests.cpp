/*
 * Tests ActivationManager against the real fontconfig set-up and, for failures that are hard to
 * provoke, against a scripted font manager. activate() registers a font for the session and writes
 * a record to a JSON journal; deactivate() and clear() undo both, and a later manager on the same
 * journal takes the records over. The tests compare the manager's records, the journal text,
 * FontRegistration::scope() and what a separate fc-list process prints. Process registrations are
 * shared by all tests in the program, so the fixture removes them after each one.
 */
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "library/folders/ActivationManager.hpp"
#include "platform/FontRegistration.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace ActivationManagerTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using Scope = FontRegistration::Scope;

namespace {

const fs::path installedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The files a second fontconfig client sees, with this process's environment.
std::string fcList() {
    std::string output;
    // A new process loads the fontconfig settings afresh, so it shows what other programs see and
    // not what this one holds in memory. If it cannot be started the text stays empty, which the
    // caller reads as "not seen".
    FILE* pipe = ::popen("fc-list : file 2>/dev/null", "r");
    if (!pipe) return output;
    char buffer[4096];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    ::pclose(pipe);
    return output;
}

// Looks for the link in the session folder and not for the font's own path, because activation
// publishes a font to other programs through that link.
bool seenByOtherClients(const fs::path& file) {
    return fcList().find(
               (FontRegistration::sessionFolder() / FontRegistration::sessionLinkName(file)).string()) !=
           std::string::npos;
}

// Returns 0 when nothing is thrown, the code of an error from the activation manager's own domain,
// and -1 for an Error of another domain. Other exception types pass through and fail the test.
template <class Work>
int quillnestCode(Work work) {
    try {
        work();
    } catch (const Error& error) {
        return error.domain() == ActivationManager::errorDomain ? error.code() : -1;
    }
    return 0;
}

struct ActivationTests : testing::Test {
    // Must come first, as the paths below are built from it during initialisation.
    test::TemporaryHome temporary;
    fs::path outside = temporary.root() / "outside";  // a folder no fontconfig file lists
    fs::path font = outside / "Mono Copy.ttf";
    fs::path journal = temporary.dataFolder() / "temporary-activations.json";

    void SetUp() override {
        fs::create_directories(outside);
        // The tests use a copy because the installed font is already available to other programs,
        // and activate() would leave it alone.
        fs::copy_file(installedFont, font);
    }
    void TearDown() override {
        // Leave no registration behind for the next test in this process.
        for (const fs::path& file : FontRegistration::processFiles()) {
            FontRegistration::unregisterFont(file, Scope::process);
        }
    }
};

}  // namespace

TEST_F(ActivationTests, AnActivatedFontIsSeenByASecondProcessUntilDeactivated) {
    ActivationManager manager(journal);
    int changes = 0;
    manager.signalRecordsChanged().connect([&] { ++changes; });
    EXPECT_EQ(FontRegistration::scope(font), Scope::none);
    EXPECT_FALSE(seenByOtherClients(font));

    EXPECT_EQ(manager.activate(font),
              "Temporarily available to other apps until Glyphmere quits or you log out.");
    EXPECT_TRUE(manager.owns(font));
    EXPECT_EQ(FontRegistration::scope(font), Scope::session);
    EXPECT_TRUE(seenByOtherClients(font));
    // The journal writes each slash as "\/", so "/tmp/a" is expected as "\/tmp\/a". The step of
    // two passes over the inserted backslash and the slash; a smaller step would find the same
    // slash again without end.
    std::string escaped = font.string();
    for (std::size_t at = 0; (at = escaped.find('/', at)) != std::string::npos; at += 2)
        escaped.insert(at, "\\");
    // The flag is false because the font had no process registration before it was activated.
    EXPECT_EQ(test::readText(journal), "[{\"path\":\"" + escaped + "\",\"restoreProcess\":false}]");

    EXPECT_EQ(manager.activate(font), "Already temporarily activated.");
    EXPECT_EQ(manager.records().size(), 1u);

    manager.deactivate(font, true);
    EXPECT_FALSE(manager.owns(font));
    EXPECT_EQ(FontRegistration::scope(font), Scope::none);
    EXPECT_FALSE(seenByOtherClients(font));
    EXPECT_EQ(test::readText(journal), "[]");
    // This was the last session font, so the fontconfig entry has to go along with its link.
    EXPECT_FALSE(fs::exists(FontRegistration::sessionConfigFile()));
    // One signal for the activation and one for the removal; the repeated activate() in between
    // must not send any.
    EXPECT_EQ(changes, 2);

    manager.deactivate(font, true);  // no record: nothing happens
    EXPECT_TRUE(manager.clear(true).empty());
}

TEST_F(ActivationTests, StartingRemovesStrayTemporariesOfTheJournalOnly) {
    fs::create_directories(journal.parent_path());
    std::ofstream(journal.parent_path() / ".temporary-activations.json.x7Y8z9") << "partial";
    // Same folder and same suffix, but the name of another data file, so the clean-up has to match
    // the journal's own name and not just the pattern of a temporary file.
    std::ofstream(journal.parent_path() / ".library.json.x7Y8z9") << "other";
    // The clean-up happens in the constructor; no other call is made before the checks.
    ActivationManager manager(journal);
    EXPECT_FALSE(fs::exists(journal.parent_path() / ".temporary-activations.json.x7Y8z9"));
    EXPECT_TRUE(fs::exists(journal.parent_path() / ".library.json.x7Y8z9"));
}

TEST_F(ActivationTests, AJournalLeftBehindIsReplayedAndClearedAtTheNextStart) {
    fs::path second = outside / "Second.ttf";
    fs::copy_file(installedFont, second);
    {
        ActivationManager crashed(journal);
        crashed.activate(font);
        crashed.activate(second);
    }  // gone without clearing, as after a crash
    ActivationManager next(journal);
    // The constructor alone has loaded the records, in the order in which the fonts were
    // activated.
    ASSERT_EQ(next.records(),
              (std::vector<ActivationRecord>{{font.string(), false}, {second.string(), false}}));
    EXPECT_TRUE(next.owns(second));
    EXPECT_TRUE(seenByOtherClients(second));

    // clear() returns a list of failures, so an empty list means that both fonts were removed.
    EXPECT_TRUE(next.clear(false).empty());
    EXPECT_TRUE(next.records().empty());
    EXPECT_EQ(test::readText(journal), "[]");
    EXPECT_FALSE(seenByOtherClients(font));
    EXPECT_FALSE(seenByOtherClients(second));
    EXPECT_TRUE(ActivationManager(journal).records().empty());
}

TEST_F(ActivationTests, AfterALogoutTheNextStartClearsTheJournalAndTheFontconfigEntry) {
    ActivationManager(journal).activate(font);
    ASSERT_TRUE(fs::exists(FontRegistration::sessionConfigFile()));
    fs::remove_all(FontRegistration::sessionFolder());  // the runtime folder is cleared at logout
    ActivationManager next(journal);
    // The record outlives the link it stands for. Clearing must treat a link that is already gone
    // as removed; counted as a failure, it would keep the record and the fontconfig entry for
    // good.
    EXPECT_EQ(next.records().size(), 1u);
    EXPECT_TRUE(next.clear(false).empty());
    EXPECT_EQ(test::readText(journal), "[]");
    EXPECT_FALSE(fs::exists(FontRegistration::sessionConfigFile()));
}

TEST_F(ActivationTests, AnUnreadableJournalIsPreservedAndRefusesActivation) {
    // In turn: text that breaks off, a missing flag, a number as the flag, a number as the path,
    // an object in place of the list, and a list entry that is not an object. One bad entry makes
    // the whole journal unreadable.
    const std::vector<std::string> contents = {
        "[{\"path\":",
        "[{\"path\":\"/a.ttf\"}]",
        "[{\"path\":\"/a.ttf\",\"restoreProcess\":1}]",
        "[{\"path\":7,\"restoreProcess\":true}]",
        "{}",
        "[3]",
    };
    for (const std::string& content : contents) {
        fs::create_directories(journal.parent_path());
        std::ofstream(journal, std::ios::binary | std::ios::trunc) << content;
        ActivationManager manager(journal);
        EXPECT_EQ(quillnestCode([&] { manager.activate(font); }), 8) << content;
        EXPECT_EQ(manager.clear(true),
                  std::vector<std::string>{
                      "Temporary activation history is unreadable and was preserved. Log out to "
                      "clear session fonts, then restore the history from a backup."});
        // This path occurs in two of the texts, yet the call must neither throw nor rewrite the
        // file.
        manager.deactivate("/a.ttf", true);
        EXPECT_EQ(test::readText(journal), content);
        EXPECT_EQ(FontRegistration::scope(font), Scope::none);
    }
    // A journal that is a link is not followed.
    fs::remove(journal);
    // The target is a valid empty journal, so the refusal below can come from nothing but the
    // link.
    std::ofstream(outside / "elsewhere.json") << "[]";
    fs::create_symlink(outside / "elsewhere.json", journal);
    EXPECT_EQ(quillnestCode([&] { ActivationManager(journal).activate(font); }), 8);
}

TEST_F(ActivationTests, FontsAlreadyAvailableToOtherAppsAreLeftAlone) {
    ActivationManager manager(journal);
    EXPECT_EQ(FontRegistration::scope(installedFont), Scope::user);
    EXPECT_EQ(manager.activate(installedFont), "Already available to other apps. No activation changed.");
    EXPECT_TRUE(manager.records().empty());
    // With nothing to record, not even an empty journal is written.
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(
        fs::exists(FontRegistration::sessionFolder() / FontRegistration::sessionLinkName(installedFont)));
}

TEST_F(ActivationTests, AProcessRegistrationIsTakenOverAndPutBackWhenRestoring) {
    ActivationManager manager(journal);
    // The font starts each round with a process registration. The first round puts it back, so it
    // is removed at the end of that round before the second one registers it again.
    for (bool restore : {true, false}) {
        FontRegistration::registerFont(font, Scope::process);
        EXPECT_EQ(FontRegistration::scope(font), Scope::process);
        manager.activate(font);
        // The flag remembers that the process held the font before, which is what deactivate()
        // needs to know when it restores.
        EXPECT_EQ(manager.records(), (std::vector<ActivationRecord>{{font.string(), true}}));
        EXPECT_EQ(FontRegistration::scope(font), Scope::session);
        EXPECT_TRUE(FontRegistration::processFiles().empty());
        manager.deactivate(font, restore);
        EXPECT_EQ(FontRegistration::scope(font), restore ? Scope::process : Scope::none) << restore;
        if (restore) FontRegistration::unregisterFont(font, Scope::process);
    }
}

TEST_F(ActivationTests, AJournalThatCannotBeWrittenUndoesTheActivation) {
    // A regular file stands where the journal's path needs a folder, so the journal cannot be
    // written whatever the permissions are.
    std::ofstream(outside / "a-file") << "x";
    ActivationManager manager(outside / "a-file/Quillnest/temporary-activations.json");
    FontRegistration::registerFont(font, Scope::process);
    try {
        manager.activate(font);
        ADD_FAILURE() << "activation succeeded";
    } catch (const Error& error) {
        // The caller gets the file error of the failed write and not a code of the activation
        // manager.
        EXPECT_EQ(error.domain(), ErrorDomain::file);
    }
    EXPECT_TRUE(manager.records().empty());
    // Undoing takes two steps: the session registration goes, and the process registration that it
    // replaced comes back.
    EXPECT_EQ(FontRegistration::scope(font), Scope::process);
    EXPECT_FALSE(seenByOtherClients(font));
}

// A tampered journal names files and links outside the activation folder, and a file of
// another kind inside it: clearing removes nothing but the program's own links.
TEST_F(ActivationTests, ATamperedJournalCannotRemoveAnythingOutsideTheActivationFolder) {
    fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::path victimLink = outside / "victim-link.ttf";
    // Points to a real font but lies outside the activation folder, so being a link is not reason
    // enough to be removed.
    fs::create_symlink(font, victimLink);
    fs::path planted = outside / "planted.ttf";  // its link name is taken by a regular file
    fs::path folder = FontRegistration::sessionFolder();
    fs::create_directories(folder);
    std::ofstream(folder / FontRegistration::sessionLinkName(planted)) << "not a link";

    fs::create_directories(journal.parent_path());
    std::string entries;
    for (const std::string& path :
         {victim.string(), victimLink.string(), planted.string(), std::string("/etc/passwd"),
          (folder / ".." / "outside" / "victim.txt").string(), std::string("../../outside/victim.txt"),
          folder.string(), std::string("")}) {
        entries +=
            (entries.empty() ? "" : ",") + std::string("{\"path\":\"") + path + "\",\"restoreProcess\":true}";
    }
    std::ofstream(journal) << "[" << entries << "]";

    ActivationManager manager(journal);
    // All eight entries are loaded without a check of their paths; what they may touch is decided
    // when clearing.
    EXPECT_EQ(manager.records().size(), 8u);
    std::vector<std::string> failures = manager.clear(true);
    // The other seven entries have no link of their own in the activation folder, so they are
    // dropped without a failure.
    ASSERT_EQ(failures.size(), 1u) << testing::PrintToString(
        failures);  // the planted regular file is refused
    EXPECT_NE(failures[0].find("is not a link"), std::string::npos) << failures[0];
    EXPECT_EQ(test::readText(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(victimLink));
    EXPECT_TRUE(fs::is_regular_file(folder / FontRegistration::sessionLinkName(planted)));
    EXPECT_TRUE(fs::exists("/etc/passwd"));
    EXPECT_TRUE(fs::is_directory(folder));
    // The refused entry keeps its record, so that a later clean-up can try it again.
    EXPECT_EQ(manager.records(), (std::vector<ActivationRecord>{{planted.string(), true}}));
    // Restoring registered nothing but the one entry that leads to a font.
    EXPECT_EQ(FontRegistration::processFiles(), std::vector<fs::path>{victimLink});
}

TEST_F(ActivationTests, AnActivationFolderReplacedByALinkIsNeverEntered) {
    ActivationManager manager(journal);
    manager.activate(font);
    fs::path folder = FontRegistration::sessionFolder();
    fs::path decoy = outside / "decoy";
    // A lookup by path would still reach the font's link through the replaced folder, so the
    // folder itself has to be checked before anything in it is removed.
    fs::rename(folder, decoy);  // the real link now lies in the decoy folder
    fs::create_directory_symlink(decoy, folder);

    EXPECT_EQ(manager.clear(false).size(), 1u);
    EXPECT_TRUE(fs::is_symlink(decoy / FontRegistration::sessionLinkName(font)));
    // Since the link was not removed, the font may still be active and its record has to stay.
    EXPECT_TRUE(manager.owns(font));
    // Nor is anything activated through it.
    fs::path second = outside / "Second.ttf";
    fs::copy_file(installedFont, second);
    EXPECT_EQ(quillnestCode([&] { manager.activate(second); }), -1);  // the font manager's refusal
    EXPECT_FALSE(fs::exists(decoy / FontRegistration::sessionLinkName(second)));
}

namespace {

// Font-manager answers scripted per test, to reach the failures the system rarely gives.
struct ScriptedFontManager : ActivationManager::FontManager {
    Scope current = Scope::none;
    bool failProcessRemoval = false;
    bool failSessionRegistration = false;
    bool failSessionRemoval = false;
    // Makes removal report success while scope() still answers session, which is a different
    // failure from a refused removal.
    bool sessionStays = false;
    std::vector<std::string> calls;

    Scope scope(const fs::path&) override { return current; }
    ActivationManager::Outcome registerFont(const fs::path&, Scope scope) override {
        // Logged before a refusal is decided, so failed attempts appear in the list too.
        calls.push_back(scope == Scope::session ? "register session" : "register process");
        if (scope == Scope::session && failSessionRegistration) return {false, std::nullopt};
        current = scope;
        return {};
    }
    ActivationManager::Outcome unregisterFont(const fs::path&, Scope scope) override {
        calls.push_back(scope == Scope::session ? "unregister session" : "unregister process");
        if (scope == Scope::process && failProcessRemoval) return {false, std::nullopt};
        if (scope == Scope::session && failSessionRemoval) return {false, std::nullopt};
        if (!(scope == Scope::session && sessionStays)) current = Scope::none;
        return {};
    }
};

}  // namespace

TEST_F(ActivationTests, FailuresTheFontManagerReportsKeepWhatMayStillBeActive) {
    auto scripted = std::make_shared<ScriptedFontManager>();
    ActivationManager manager(journal, scripted);

    scripted->current = Scope::process;
    scripted->failProcessRemoval = true;
    EXPECT_EQ(quillnestCode([&] { manager.activate(font); }), 10);
    scripted->failProcessRemoval = false;

    scripted->failSessionRegistration = true;
    // Drops the entry left by the first attempt, so that the comparison below covers this
    // activation alone.
    scripted->calls.clear();
    EXPECT_EQ(quillnestCode([&] { manager.activate(font); }), 1);
    // The last entry is the undo step: after the session registration is refused, the font goes
    // back to the process scope it came from.
    EXPECT_EQ(scripted->calls,
              (std::vector<std::string>{"unregister process", "register session", "register process"}));
    scripted->failSessionRegistration = false;

    // The undo above left the scope at process, so it is reset to start the next activation from
    // an inactive font.
    scripted->current = Scope::none;
    manager.activate(font);
    scripted->failSessionRemoval = true;
    // Code 11 is for a removal that is refused, and code 12 below for one that is reported as done
    // although the font is still in session scope. Both keep the record.
    EXPECT_EQ(quillnestCode([&] { manager.deactivate(font, true); }), 11);
    scripted->failSessionRemoval = false;
    scripted->sessionStays = true;
    EXPECT_EQ(quillnestCode([&] { manager.deactivate(font, true); }), 12);
    EXPECT_TRUE(manager.owns(font));
    EXPECT_EQ(manager.clear(true).size(), 1u);

    // The journal cannot be written and the session registration does not go: code 13, and
    // the record stays in memory for a later clean-up.
    std::ofstream(outside / "a-file") << "x";
    ActivationManager unwritable(outside / "a-file/temporary-activations.json", scripted);
    // The manager shares the scripted object, whose scope is still session from the steps above;
    // without the reset the font would look available already. sessionStays remains on, so the
    // attempt to undo has no effect.
    scripted->current = Scope::none;
    EXPECT_EQ(quillnestCode([&] { unwritable.activate(font); }), 13);
    EXPECT_TRUE(unwritable.owns(font));
}

}  // namespace ActivationManagerTests
