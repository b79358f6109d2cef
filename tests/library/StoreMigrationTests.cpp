/*
 * Runs StoreMigration on throwaway folders and compares whole folder trees before and after. The
 * fixture makes an old and a new folder, writeSource() fills the old one with valid documents, and
 * refusal() turns the outcome of a migration into one string. The first tests check a full and a
 * partial copy, the table checks that each refusal leaves both folders unchanged, and the hooks of
 * AtomicFile fail or disturb a migration while it runs. The last test starts from a stage left in
 * the destination, first through finishInterruptedMigration and then by opening a Library.
 */
#include "library/StoreMigration.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "library/Library.hpp"
#include "library/StoreMigrationTestFiles.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "support/HandedStores.hpp"

namespace glyphmere {
namespace StoreMigrationTests {

namespace {

namespace fs = std::filesystem;
using migrationtest::read;
using migrationtest::tree;
using migrationtest::write;

const std::string occupiedSentence =
    "This Glyphmere container already has saved data. Export a backup before using the separate merge "
    "command; migration will not overwrite or duplicate it.";
const std::string linkSentence =
    "Google Fonts contains a symbolic link. Remove it from the copy before migration.";

// Public: the case tables prepare their fixtures through it.
class StoreMigrationTest : public testing::Test {
public:
    void SetUp() override { reset(); }
    void TearDown() override {
        // The hooks belong to AtomicFile and not to this object, and some of them capture local
        // variables of a test. They must be gone before the next test writes a file.
        AtomicFile::setFaultHook(nullptr);
        AtomicFile::setOperationHook(nullptr);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Starts over with a new root, both before a test and between the cases of a table. It only
    // sets the source and destination paths and creates neither folder, so a test begins with a
    // destination that doesn't exist. Both end in "Quillnest", the name the migration asks of its
    // source.
    void reset() {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
        root = Locations::makeTemporaryFolder("glyphmere-migration-test-");
        source = root / "old" / "Quillnest";
        destination = root / "new" / "Quillnest";
    }

    // A complete earlier folder, with the documents the installed decoders write and watched
    // folders inside and outside it.
    void writeSource() {
        // The spaces and vuve-zir documents come from the installed decoders' own fixture, so they
        // pass the checks as written and a case has to spoil them on purpose.
        const auto fixture = StoreMigration::documents()->checkFixture();
        SavedLibrary library;
        library.favorites = {"Example"};
        // Four kinds of path: inside the source, elsewhere, the source itself, and a sibling whose
        // name merely begins with the source's name. Only the first is rewritten. "Quillnest2"
        // would be changed by mistake if paths were compared as plain text prefixes.
        library.folders = {(source / "Google Fonts" / "a").string(), "/elsewhere", source.string(),
                           (root / "old" / "Quillnest2" / "x").string()};
        library.autoActivateFolders = std::set<std::string>{(source / "Google Fonts" / "a").string(), "/b"};
        library.webAssetFolders = std::vector<std::string>{(source / "web").string(), "/web"};
        write(source / "library.json", Json(library).dump());
        write(source / "pro-library.json", R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},)"
                                           R"("features":{},"notes":{}})");
        write(source / "spaces.json", fixture.spaces);
        write(source / "vuve-zir.json", fixture.vuveZir);
        write(source / "Google Fonts" / "a" / "a.ttf", "font");
        // A hidden file in a hidden folder, so that a copy which skips dot names is noticed when
        // the trees are compared.
        write(source / "Google Fonts" / ".hidden" / ".b.ttf", "hidden font");
    }

    // Nothing of a migration in the destination: no data file, no "Google Fonts", no stage.
    std::map<std::string, std::string> destinationTree() const { return tree(destination); }

    std::string errorText(const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "(no error)";
    }

    // Migrates and reports how that ended. An error of the migration's own domain with code 1
    // gives its bare sentence, and another Error is marked with its domain, as in
    // "[Glyphmere.File] Injected write failure." A migration that succeeds has really been carried
    // out by the time "(no refusal)" is returned.
    std::string refusal() {
        try {
            StoreMigration::migrate(source, destination);
        } catch (const Error& error) {
            return error.domain() == StoreMigration::errorDomain && error.code() == 1
                       ? error.what()
                       : "[" + error.domain() + "] " + error.what();
        }
        return "(no refusal)";
    }

    fs::path root, source, destination;
};

TEST_F(StoreMigrationTest, CopiesTheEarlierFolderAndMovesItsPathsToTheDestination) {
    writeSource();
    const auto before = tree(source);
    // The count is per top level item: four data files and "Google Fonts", which counts once
    // however many fonts it holds.
    EXPECT_EQ(StoreMigration::migrate(source, destination), 5);

    // library.json is written again, with the paths inside the source moved over.
    const SavedLibrary library = Json::parse(read(destination / "library.json")).get<SavedLibrary>();
    EXPECT_EQ(library.favorites, std::set<std::string>{"Example"});
    EXPECT_EQ(library.folders,
              (std::vector<std::string>{(destination / "Google Fonts" / "a").string(), "/elsewhere",
                                        source.string(), (root / "old" / "Quillnest2" / "x").string()}));
    EXPECT_EQ(library.autoActivateFolders,
              (std::set<std::string>{(destination / "Google Fonts" / "a").string(), "/b"}));
    EXPECT_EQ(library.webAssetFolders, (std::vector<std::string>{(destination / "web").string(), "/web"}));
    // The other files and the font folder, hidden entries too, byte for byte.
    for (const char* name : {"pro-library.json", "spaces.json", "vuve-zir.json"})
        EXPECT_EQ(read(destination / name), read(source / name)) << name;
    EXPECT_EQ(tree(destination / "Google Fonts"), tree(source / "Google Fonts"));
    // The destination must equal the source except for the rewritten library.json. The comparison
    // covers each entry by name, so a leftover stage or marker would appear as an extra one.
    auto expected = before;
    expected["library.json"] = "file " + read(destination / "library.json");
    EXPECT_EQ(destinationTree(), expected) << "no staging folder stays";
    EXPECT_EQ(tree(source), before);

    // The items of the first migration are now what occupies the destination, so running it again
    // is refused instead of merging or replacing.
    EXPECT_EQ(refusal(), occupiedSentence) << "a second migration";
    EXPECT_EQ(tree(source), before);
}

// No single file is required, as long as one data file is there. spaces.json is copied as it is,
// which is why the two trees can be compared without an exception for library.json.
TEST_F(StoreMigrationTest, ASpacesFileAloneIsMigratedAlone) {
    writeSource();
    for (const char* name : {"library.json", "pro-library.json", "vuve-zir.json", "Google Fonts"})
        fs::remove_all(source / name);
    EXPECT_EQ(StoreMigration::migrate(source, destination), 1);
    EXPECT_EQ(tree(destination), tree(source));
}

TEST_F(StoreMigrationTest, RefusalsLeaveTheSourceAndDestinationAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(StoreMigrationTest&)> prepare;
        std::string sentence;  // the whole refusal, or "[domain] " and the start of another error
    };
    const std::string chooseFolder = "Choose the earlier Quillnest Application Support folder.";
    const std::string spacesInvalid = "Spaces data is invalid or needs a newer Glyphmere version.";
    // Changes one detail of the valid spaces document and writes it back. The file still parses as
    // JSON, so the case reaches the check it is meant for.
    auto spacesWith = [](StoreMigrationTest& t, const std::function<void(Json&)>& change) {
        Json spaces = Json::parse(read(t.source / "spaces.json"));
        change(spaces);
        write(t.source / "spaces.json", spaces.dump());
    };
    const std::vector<Case> cases = {
        {"not named Quillnest",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::rename(t.source, t.source.parent_path() / "Quillnest.old");
             t.source = t.source.parent_path() / "Quillnest.old";
         },
         chooseFolder},
        {"the same folder",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // The same folder spelled differently, with "/./" at the end. Comparing the two paths
             // as text would miss it and let the migration copy a folder onto itself.
             t.destination = t.source / "." / "";
         },
         chooseFolder},
        {"the same folder through a link",
         [](StoreMigrationTest& t) {
             // The real folder plays the destination and is filled first, then the source is
             // pointed at a link to it. The link is named "Quillnest" too, so the name check
             // passes and the two must be recognised as one folder by what they resolve to.
             t.destination = t.root / "data" / "Quillnest";
             t.source = t.destination;
             t.writeSource();
             fs::create_directories(t.root / "alias");
             fs::create_directory_symlink(t.destination, t.root / "alias" / "Quillnest");
             t.source = t.root / "alias" / "Quillnest";
         },
         chooseFolder},
        {"the destination inside the source",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // The destination doesn't exist yet, so this has to be found from the path alone. The
             // source tree compared below would also show a folder created there.
             t.destination = t.source / "Glyphmere";
         },
         chooseFolder},
        {"no data file", [](StoreMigrationTest& t) { write(t.source / "Google Fonts" / "a.ttf", "font"); },
         "No Quillnest library or project files were found in that folder."},
        {"destination has a data file",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // One data file is enough to count as occupied, even one that isn't a valid document
             // and isn't named like the first file to be copied.
             write(t.destination / "vuve-zir.json", "{}");
         },
         occupiedSentence},
        {"destination has Google Fonts",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // An empty folder is enough; the migration doesn't look for fonts in it before
             // refusing.
             fs::create_directories(t.destination / "Google Fonts");
         },
         occupiedSentence},
        {"a data file is a link to a valid file",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // The document behind the link is the valid one just moved away, so the link itself
             // is the only reason to refuse.
             fs::rename(t.source / "library.json", t.root / "library.json");
             fs::create_symlink(t.root / "library.json", t.source / "library.json");
         },
         "library.json is not a regular file."},
        {"a data file is a folder",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::remove(t.source / "spaces.json");
             fs::create_directories(t.source / "spaces.json");
         },
         "spaces.json is not a regular file."},
        {"a data file is too large",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // Pads the file with zero bytes to one byte over the limit. The expected text gives
             // only the domain, because the sentence belongs to the file reader.
             fs::resize_file(t.source / "pro-library.json", StoreMigration::dataFileReadLimit + 1);
         },
         "[Glyphmere.File] "},
        {"library.json does not decode",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // Valid JSON with a number where a set of names belongs. It parses, then fails while
             // it is decoded, and the message names the file.
             write(t.source / "library.json", R"({"favorites":7})");
         },
         "[Glyphmere.JSON] library.json could not be read: "},
        {"pro-library.json is not JSON",
         [](StoreMigrationTest& t) {
             t.writeSource();
             write(t.source / "pro-library.json", "not json");
         },
         "[Glyphmere.JSON] "},
        {"spaces.json does not decode",
         [](StoreMigrationTest& t) {
             t.writeSource();
             write(t.source / "spaces.json", R"({"version":1,"spaces":7})");
         },
         "[Glyphmere.JSON] spaces.json could not be read: "},
        {"spaces.json of another version",
         [&](StoreMigrationTest& t) {
             t.writeSource();
             // Still decodes, so the refusal comes from the check of the contents and has the
             // migration's own sentence, unlike the case before it.
             spacesWith(t, [](Json& spaces) { spaces["version"] = 2; });
         },
         spacesInvalid},
        {"spaces.json with one invalid typeboard",
         [&](StoreMigrationTest& t) {
             t.writeSource();
             // Empties the list of directions in one board. A single invalid board refuses the
             // whole migration; it isn't dropped from the copy.
             spacesWith(t,
                        [](Json& spaces) { spaces["spaces"][0]["boards"][0]["directions"] = Json::array(); });
         },
         spacesInvalid},
        {"vuve-zir.json with a repeated project",
         [](StoreMigrationTest& t) {
             t.writeSource();
             Json state = Json::parse(read(t.source / "vuve-zir.json"));
             // Appends a copy of the first project. Each project is valid alone, so this is caught
             // only by looking at the list as a whole.
             state["projects"].push_back(state["projects"][0]);
             write(t.source / "vuve-zir.json", state.dump());
         },
         "Dizivadevu Vodazi data is invalid or needs a newer Glyphmere version."},
        {"Google Fonts is a file",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::remove_all(t.source / "Google Fonts");
             write(t.source / "Google Fonts", "x");
         },
         "Google Fonts is not a regular folder."},
        {"Google Fonts is a link to a folder",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::rename(t.source / "Google Fonts", t.root / "fonts");
             // The folder behind the link holds the same fonts as before. The top folder being a
             // link gives the "regular folder" sentence, while a link further down gives the one
             // about symbolic links.
             fs::create_directory_symlink(t.root / "fonts", t.source / "Google Fonts");
         },
         "Google Fonts is not a regular folder."},
        {"a hidden link deep inside Google Fonts",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // The check has to enter hidden folders to find this one. It judges the link itself,
             // so it makes no difference whether the file it points to exists.
             fs::create_symlink("/etc/hostname", t.source / "Google Fonts" / ".hidden" / ".link.ttf");
         },
         linkSentence},
        {"a named pipe inside Google Fonts",
         [](StoreMigrationTest& t) {
             t.writeSource();
             // Opening a pipe for reading can wait for a writer that never comes, so it must be
             // refused by its type. tree() records it as "special" without opening it.
             ASSERT_EQ(::mkfifo((t.source / "Google Fonts" / "a" / "pipe").c_str(), 0600), 0);
         },
         "Google Fonts is not a regular folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.prepare(*this);
        // Taken after prepare, because a case may change the contents of both folders and also
        // where the two paths point.
        const auto sourceBefore = tree(source);
        const auto destinationBefore = destinationTree();
        const std::string text = refusal();
        // Errors from outside the migration are compared by their beginning only, since the rest
        // can hold details of the reader or decoder. The migration's own sentences must match in
        // full.
        if (c.sentence.starts_with("["))
            EXPECT_TRUE(text.starts_with(c.sentence)) << text;
        else
            EXPECT_EQ(text, c.sentence);
        EXPECT_EQ(tree(source), sourceBefore);
        EXPECT_EQ(destinationTree(), destinationBefore);
    }
}

TEST_F(StoreMigrationTest, AFailedStagingWriteRemovesTheStage) {
    writeSource();
    // Fails the write of one file after the checks have passed, when a stage may already hold
    // other files.
    AtomicFile::setFaultHook([](const fs::path& target) {
        if (target.filename() == "spaces.json") throw Error(ErrorDomain::file, "Injected write failure.");
    });
    EXPECT_EQ(refusal(), "[Glyphmere.File] Injected write failure.");
    // tree() gives an empty map for an absent folder as well as an empty one, so the destination
    // folder itself may stay. The stage may not.
    EXPECT_EQ(destinationTree(), (std::map<std::string, std::string>{}));
}

TEST_F(StoreMigrationTest, AnItemThatAppearsDuringTheMovesStopsThemWithoutReplacingAnything) {
    writeSource();
    bool planted = false;
    // Acts on the first rename reported for a path directly in the destination and puts a foreign
    // spaces.json there. The flag keeps it to one time. write() uses a plain stream, so it doesn't
    // come back into this hook.
    AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
        if (!planted && kind == AtomicFile::Operation::rename && path.parent_path() == destination) {
            planted = true;
            write(destination / "spaces.json", "theirs");
        }
    });
    EXPECT_EQ(refusal(), "The destination changed during migration. No existing data was replaced.");
    // Shows that the hook really fired. Without it a refusal for some other reason could pass
    // unnoticed.
    EXPECT_TRUE(planted);
    // Only the foreign file remains, with its own bytes. Items that had already been moved must be
    // taken back, and the stage removed.
    EXPECT_EQ(destinationTree(), (std::map<std::string, std::string>{{"spaces.json", "file theirs"}}));
}

TEST_F(StoreMigrationTest, ALinkMadeAfterTheCheckIsNotFollowedByTheCopy) {
    writeSource();
    const fs::path font = source / "Google Fonts" / "a" / "a.ttf";
    write(root / "secret", "secret");
    bool swapped = false;
    AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
        // Creating the "Google Fonts" folder is the start of the font copy, when the source has
        // already been checked. The font is swapped for a link at that point, so the copy has to
        // look at each file again as it opens it.
        if (!swapped && kind == AtomicFile::Operation::createFolder && path.filename() == "Google Fonts") {
            swapped = true;
            fs::remove(font);
            fs::create_symlink(root / "secret", font);
        }
    });
    EXPECT_EQ(refusal(), linkSentence);
    EXPECT_TRUE(swapped);
    // Nothing is kept of the copy, neither the text behind the link nor the files staged before
    // it.
    EXPECT_EQ(destinationTree(), (std::map<std::string, std::string>{}));
}

// A stage left by a stopped migration: marked, with "Google Fonts" and "library.json" already
// moved and the rest still inside; or unmarked, with all of it inside.
TEST_F(StoreMigrationTest, TheNextStartCompletesAMarkedStageAndRemovesAnUnmarkedOne) {
    // A stage is known by the ".migration-" start of its name and lies inside the destination,
    // next to the files it is to become.
    const std::string stageName = ".migration-0F3C6A55-2A1B-4E4C-9E53-7A0D5C1E2B33";
    fs::path stage = destination / stageName;
    write(destination / "Google Fonts" / "a.ttf", "font");
    write(destination / "library.json", "moved");
    write(stage / "pro-library.json", "pro");
    write(stage / "spaces.json", "staged spaces");
    write(stage / "vuve-zir.json", "vuve");
    // The same name is in the stage with other text. This copy is the newer one and must win, so
    // completing the stage drops the staged file instead of replacing this one.
    write(destination / "spaces.json", "written since");
    // The marker has no contents; that it exists is what tells a stage ready to be moved from one
    // still being filled.
    write(stage / StoreMigration::stageMarkerName, "");
    EXPECT_TRUE(StoreMigration::finishInterruptedMigration(destination));
    EXPECT_EQ(tree(destination), (std::map<std::string, std::string>{{"Google Fonts", "folder"},
                                                                     {"Google Fonts/a.ttf", "file font"},
                                                                     {"library.json", "file moved"},
                                                                     {"pro-library.json", "file pro"},
                                                                     {"spaces.json", "file written since"},
                                                                     {"vuve-zir.json", "file vuve"}}));
    // Nothing is left to finish, so calling it at each start is harmless and reports false.
    EXPECT_FALSE(StoreMigration::finishInterruptedMigration(destination));

    reset();
    stage = destination / stageName;
    write(stage / "library.json", "staged");
    write(stage / "Google Fonts" / "a.ttf", "font");
    // False here means that nothing was completed, not that nothing was done. Without the marker
    // the stage can't be known to be whole, so it is removed and library.json is not moved out of
    // it.
    EXPECT_FALSE(StoreMigration::finishInterruptedMigration(destination));
    EXPECT_EQ(tree(destination), (std::map<std::string, std::string>{}));

    // The Library completes it before it reads "library.json", and says so.
    reset();
    stage = destination / stageName;
    SavedLibrary pending;
    pending.favorites = {"Pending"};
    // The only library.json is the one in the stage, so a Library that read its file before
    // finishing the stage would come up without "Pending".
    write(stage / "library.json", Json(pending).dump());
    write(stage / StoreMigration::stageMarkerName, "");
    Library library(destination / "library.json");
    HandedStores libraryStores{library};
    EXPECT_EQ(library.saved().favorites, std::set<std::string>{"Pending"});
    EXPECT_EQ(library.message(), "An interrupted copy of earlier Quillnest data was completed.");
}

}  // namespace
}  // namespace StoreMigrationTests

}  // namespace glyphmere
