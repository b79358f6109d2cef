#include "library/StoreMigration.hpp"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Public: the case table prepares the fixture through it.
class StoreMigrationTest : public testing::Test {
public:
    void SetUp() override {
        root = Locations::makeTemporaryFolder("glyphmere-migration-test-");
        source = root / "old" / "Quillnest";
        destination = root / "new" / "Quillnest";
    }
    void TearDown() override {
        AtomicFile::setFaultHook(nullptr);
        fs::remove_all(root);
    }

    // A complete earlier folder, with the documents the installed decoders write.
    void writeSource() {
        const auto fixture = StoreMigration::documents()->checkFixture();
        SavedLibrary library;
        library.folders = {(source / "Google Fonts" / "a").string(), "/elsewhere"};
        write(source / "library.json", Json(library).dump());
        write(source / "pro-library.json", R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},)"
                                           R"("features":{},"notes":{}})");
        write(source / "spaces.json", fixture.spaces);
        write(source / "vuve-zir.json", fixture.vuveZir);
        write(source / "Google Fonts" / "a" / "a.ttf", "font");
    }

    bool destinationHoldsData() const {
        for (const char* name : {"library.json", "pro-library.json", "spaces.json", "vuve-zir.json"})
            if (fs::exists(fs::symlink_status(destination / name))) return true;
        return false;
    }

    std::string refusal(const fs::path& from, const fs::path& to) {
        try {
            StoreMigration::migrate(from, to);
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), StoreMigration::errorDomain);
            return error.description();
        }
        return "(no refusal)";
    }

    fs::path root, source, destination;
};

TEST_F(StoreMigrationTest, CopiesWithoutGoogleFontsAndKeepsOtherPaths) {
    writeSource();
    fs::remove_all(source / "Google Fonts");
    EXPECT_EQ(StoreMigration::migrate(source, destination), 4);
    EXPECT_EQ(read(destination / "spaces.json"), read(source / "spaces.json"));
    const SavedLibrary library = Json::parse(read(destination / "library.json")).get<SavedLibrary>();
    EXPECT_EQ(library.folders,
              (std::vector<std::string>{(destination / "Google Fonts" / "a").string(), "/elsewhere"}));
    EXPECT_FALSE(fs::exists(destination / "Google Fonts"));
    for (const auto& entry : fs::directory_iterator(destination.parent_path()))
        EXPECT_EQ(entry.path().filename().string().rfind(StoreMigration::stageNamePrefix, 0),
                  std::string::npos);
}

TEST_F(StoreMigrationTest, RefusesBadSourcesAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void(StoreMigrationTest&)> prepare;
        std::string sentence;
    };
    const std::string chooseFolder = "Choose the earlier Quillnest Application Support folder.";
    const std::vector<Case> cases = {
        {"not named Quillnest",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::rename(t.source, t.source.parent_path() / "Other");
             t.source = t.source.parent_path() / "Other";
         },
         chooseFolder},
        {"same folder",
         [](StoreMigrationTest& t) {
             t.writeSource();
             t.destination = t.source;
         },
         chooseFolder},
        {"empty source", [](StoreMigrationTest& t) { fs::create_directories(t.source); },
         "No Quillnest library or project files were found in that folder."},
        {"destination has data",
         [](StoreMigrationTest& t) {
             t.writeSource();
             write(t.destination / "vuve-zir.json", "{}");
         },
         "This Glyphmere container already has saved data. Export a backup before using the separate merge "
         "command; migration will not overwrite or duplicate it."},
        {"data file is a link",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::rename(t.source / "pro-library.json", t.root / "pro-library.json");
             fs::create_symlink(t.root / "pro-library.json", t.source / "pro-library.json");
         },
         "pro-library.json is not a regular file."},
        {"undecodable spaces", [](StoreMigrationTest& t) { write(t.source / "spaces.json", "bad json"); },
         "Spaces data is invalid or needs a newer Glyphmere version."},
        {"undecodable vuve-zir",
         [](StoreMigrationTest& t) {
             t.writeSource();
             write(t.source / "vuve-zir.json", R"({"version":1,"projects":7})");
         },
         "Dizivadevu Vodazi data is invalid or needs a newer Glyphmere version."},
        {"Google Fonts is a file",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::remove_all(t.source / "Google Fonts");
             write(t.source / "Google Fonts", "x");
         },
         "Google Fonts is not a regular folder."},
        {"Google Fonts holds a link",
         [](StoreMigrationTest& t) {
             t.writeSource();
             fs::create_symlink("/etc/passwd", t.source / "Google Fonts" / "a" / "link.ttf");
         },
         "Google Fonts contains a symbolic link. Remove it from the copy before migration."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        source = root / "old" / "Quillnest";
        destination = root / "new" / "Quillnest";
        c.prepare(*this);
        const std::string sourceBefore =
            fs::exists(source / "library.json") ? read(source / "library.json") : "";
        const bool hadData = destinationHoldsData();
        EXPECT_EQ(refusal(source, destination), c.sentence);
        if (!hadData) {
            EXPECT_FALSE(destinationHoldsData());
        }
        if (fs::exists(source / "library.json")) EXPECT_EQ(read(source / "library.json"), sourceBefore);
    }
}

TEST_F(StoreMigrationTest, AFileThatAppearsDuringTheCopyStopsItWithoutReplacingAnything) {
    writeSource();
    bool planted = false;
    AtomicFile::setFaultHook([&](const fs::path& target) {
        const std::string folder = target.parent_path().filename().string();
        if (!planted && folder.rfind(StoreMigration::stageNamePrefix, 0) == 0) {
            planted = true;
            write(destination / "spaces.json", "theirs");
        }
    });
    EXPECT_EQ(refusal(source, destination),
              "The destination changed during migration. No existing data was replaced.");
    AtomicFile::setFaultHook(nullptr);
    EXPECT_EQ(read(destination / "spaces.json"), "theirs");
    for (const char* name : {"library.json", "pro-library.json", "vuve-zir.json", "Google Fonts"})
        EXPECT_FALSE(fs::exists(destination / name)) << name;
}

std::string binaryPlist(plist_t node) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    std::string encoded(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(node);
    return encoded;
}

TEST_F(StoreMigrationTest, PreferencesImportKnownValuesOfTheRightKindOnly) {
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "appearance", plist_new_string("Dark"));
    plist_dict_set_item(dictionary, "previewText", plist_new_real(3));          // wrong kind
    plist_dict_set_item(dictionary, "customPreviewColors", plist_new_uint(2));  // a number read as true
    plist_dict_set_item(dictionary, "previewSize", plist_new_real(48.5));
    plist_dict_set_item(dictionary, "adaptiveGridView", plist_new_bool(1));
    plist_dict_set_item(dictionary, "unknown", plist_new_string("x"));
    const fs::path file = root / StoreMigration::preferencesFileName;
    write(file, binaryPlist(dictionary));
    Defaults target(root / "defaults.json");
    target.set("adaptiveGridView", false);
    EXPECT_EQ(StoreMigration::importPreferences(file, target), 3);
    EXPECT_EQ(target.stringValue("appearance", ""), "Dark");
    EXPECT_FALSE(target.value("previewText"));
    EXPECT_EQ(target.value("customPreviewColors"), Json(true));
    EXPECT_EQ(target.doubleValue("previewSize", 0), 48.5);
    EXPECT_EQ(target.value("adaptiveGridView"), Json(false));
    EXPECT_FALSE(target.value("unknown"));
}

TEST_F(StoreMigrationTest, PreferencesRefuseOtherNamesCorruptOversizedAndNonDictionaryFiles) {
    const fs::path named = root / StoreMigration::preferencesFileName;
    struct Case {
        const char* name;
        fs::path file;
        std::string bytes;
        std::string domain;
    };
    const std::vector<Case> cases = {
        {"other name", root / "other.plist", binaryPlist(plist_new_dict()), StoreMigration::errorDomain},
        {"corrupt", named, "bplist00 not really", StoreMigration::errorDomain},
        {"empty", named, "", StoreMigration::errorDomain},
        {"array", named, binaryPlist(plist_new_array()), StoreMigration::errorDomain},
        {"oversized", named, std::string(StoreMigration::preferencesReadLimit + 1, ' '), ErrorDomain::file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file, c.bytes);
        Defaults target(root / (std::string(c.name) + ".json"));
        try {
            StoreMigration::importPreferences(c.file, target);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), c.domain) << error.description();
        }
        EXPECT_FALSE(fs::exists(target.file()));
    }
    fs::remove(named);
    Defaults target(root / "missing.json");
    EXPECT_THROW(StoreMigration::importPreferences(named, target), Error);
}

}  // namespace
}  // namespace glyphmere
