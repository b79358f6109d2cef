/*
 * Runs whole downloads against a loopback HTTP server and checks the files, the status texts and
 * the library's folder list they leave. A test first scripts the server, with served for files and
 * list for a licence folder's listing, then calls download, which starts the store and runs the
 * main context until it is idle. Failed downloads are judged by a shared check that also looks for
 * leftovers beside the family folder. Tests that need a moment in mid-download hold back one
 * answer and drive the store themselves. The Inter variable fonts must be installed, since their
 * real bytes are what is served.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "library/Library.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "platform/MainContext.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace glyphmere {
namespace GoogleFontDownloadTests {

namespace {

namespace fs = std::filesystem;
using test::HttpAnswer;
using test::LoopbackHttpServer;
// An upper bound for each wait, not a delay: a wait ends as soon as its condition holds, so just a
// failing run takes this long.
constexpr std::chrono::seconds ceiling{120};

const fs::path interFolder = "/usr/share/fonts/truetype/inter-vf";
const std::string roman = "Inter[opsz,wght].ttf";
const std::string italic = "Inter-Italic[opsz,wght].ttf";
const std::string listing = "/repos/google/fonts/contents/";
const std::string rawFolder = "/google/fonts/main/ofl/inter/";

// Encodes the square brackets alone: "Inter[opsz,wght].ttf" becomes "Inter%5Bopsz,wght%5D.ttf",
// with the comma left as it is. A test name with a space or a percent sign would need more than
// this.
std::string encoded(std::string name) {
    std::string out;
    for (char c : name) out += c == '[' ? "%5B" : c == ']' ? "%5D" : std::string(1, c);
    return out;
}

struct Entry {
    std::string name;
    std::optional<std::string> url;  // none: no download_url
    // Stands in for files that are listed but not served; served fills in the true size.
    std::int64_t size = 1000;
};

// A Library in a temporary home, the loopback server as both hosts, and a store on a
// one-family catalogue ("Inter") downloading through them.
class GoogleFontDownload : public testing::Test {
protected:
    void SetUp() override {
        MainContext::isMainThread();
        romanBytes = test::readText(interFolder / "Inter-roman.var.ttf");
        italicBytes = test::readText(interFolder / "Inter-italic.var.ttf");
        // Without these fonts the fixture fails instead of skipping, and the test body does not
        // run.
        ASSERT_FALSE(romanBytes.empty());
        ASSERT_FALSE(italicBytes.empty());
        // One server plays both hosts. The paths keep them apart: listings start with "/repos/",
        // files with "/google/fonts/".
        store = GoogleFontStore::create(
            R"([{"family":"Inter","category":"SANS_SERIF","axes":[{"tag":"wght","min":100,"max":900,"defaultValue":400}],"subsets":["latin"]}])",
            {server.base(), server.base()});
        ASSERT_EQ(store->catalog().size(), 1u);
    }
    // Lets the library finish loading while the server and the temporary home still exist.
    void TearDown() override { library.waitUntilLoaded(ceiling); }

    std::string rawUrl(const std::string& name, const std::string& folder = rawFolder) const {
        return server.base() + folder + encoded(name);
    }
    // Serves a file under the raw folder and returns its listing entry.
    Entry served(const std::string& name, const std::string& bytes, const std::string& folder = rawFolder) {
        // The answer is filed under the encoded path, which is the form a request arrives in. The
        // returned entry carries the real byte count, so the listing and the body agree unless a
        // test changes one of them.
        server.answer(folder + encoded(name), HttpAnswer::ok(bytes));
        return {name, rawUrl(name, folder), static_cast<std::int64_t>(bytes.size())};
    }
    void list(const std::string& licenseFolder, const std::vector<Entry>& entries) {
        Json array = Json::array();
        for (const Entry& entry : entries) {
            Json item{{"name", entry.name}, {"size", entry.size}, {"type", "file"}};
            // An entry without an address gets no key at all, not a null.
            if (entry.url) item["download_url"] = *entry.url;
            array.push_back(item);
        }
        // Answers for one licence folder only. Calling it again for the same folder gives the next
        // download a new listing.
        server.answer(listing + licenseFolder + "/inter", HttpAnswer::ok(array.dump()));
    }
    // The usual family: two variable fonts, a static font, metadata and the licence.
    std::vector<Entry> interEntries() {
        // The static font and the metadata are listed with an address but have no answer on the
        // server: they must be passed over, and a request for them would show up in the server's
        // record.
        return {served(roman, romanBytes),
                served(italic, italicBytes),
                {"Inter-Regular.ttf", rawUrl("Inter-Regular.ttf")},
                {"METADATA.pb", rawUrl("METADATA.pb")},
                served("OFL.txt", "licence text"),
                {"static", std::nullopt, 0}};
    }

    // A download marks the store busy before it returns, while its result arrives through the main
    // context, so this has to run that context and not merely sleep. An assertion failing here
    // leaves this helper, not the test that called it.
    void download() {
        store->download(store->catalog()[0], library);
        ASSERT_TRUE(store->busy());
        ASSERT_TRUE(MainContext::runUntil([&] { return !store->busy(); }, ceiling));
    }
    // Compares the whole target as sent, so a name with brackets has to be passed in its encoded
    // form.
    bool requested(const std::string& target) const {
        for (const LoopbackHttpServer::Received& request : server.received())
            if (request.target == target) return true;
        return false;
    }
    fs::path managed() const { return home.dataFolder() / "Google Fonts"; }
    fs::path family() const { return managed() / "inter"; }
    // Names in the managed folder other than the family folder.
    std::vector<std::string> strays() const {
        std::vector<std::string> names;
        // A download can fail before the managed folder is created; that counts as no leftovers.
        if (!fs::exists(managed())) return names;
        for (const fs::directory_entry& entry : fs::directory_iterator(managed()))
            if (entry.path() != family()) names.push_back(entry.path().filename().string());
        return names;
    }
    // A set makes the comparison independent of the order in which the folder is read. The folder
    // must exist.
    std::set<std::string> filesIn(const fs::path& folder) const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The family's own text is the general status plus the retry hint. Staging and aside folders
    // would both turn up among the strays, but the family folder is not looked at, so callers
    // check that themselves.
    void expectFailure(const std::string& description) {
        EXPECT_FALSE(store->busy());
        EXPECT_EQ(store->status(), "Could not download Inter: " + description);
        EXPECT_EQ(store->statusByFamily().at("Inter"),
                  store->status() + " Select Retry download to try again.");
        EXPECT_TRUE(store->failedFamilies().count("Inter"));
        EXPECT_EQ(strays(), std::vector<std::string>{});
    }

    test::TemporaryHome home;
    LoopbackHttpServer server;
    Library library{home.dataFolder() / "library.json"};
    std::shared_ptr<GoogleFontStore> store;
    std::string romanBytes;
    std::string italicBytes;
};

TEST_F(GoogleFontDownload, PublishesTheVariableFontsAndLicenceIntoAWatchedFolder) {
    list("ofl", interEntries());
    download();
    // The count is of fonts. Three files are on disk, but the licence has a sentence of its own
    // and is not among the "2 files".
    EXPECT_EQ(
        store->status(),
        "Downloaded Inter (2 files). Available in the library; use its inspector to tune variable axes.");
    EXPECT_EQ(store->statusByFamily().at("Inter"),
              "Downloaded 2 font files into your Library. License saved beside the fonts.");
    EXPECT_EQ(store->licenseByFamily().at("Inter"), "OFL.txt (google/fonts/ofl/inter)");
    EXPECT_TRUE(store->failedFamilies().empty());
    EXPECT_EQ(filesIn(family()), (std::set<std::string>{roman, italic, "OFL.txt"}));
    EXPECT_EQ(test::readText(family() / roman), romanBytes);
    EXPECT_EQ(test::readText(family() / "OFL.txt"), "licence text");
    EXPECT_EQ(strays(), std::vector<std::string>{});
    EXPECT_EQ(library.saved().folders, std::vector<std::string>{family().string()});
    ASSERT_TRUE(library.waitUntilLoaded(ceiling));
    EXPECT_EQ(Library(library.saveURL()).saved().folders, std::vector<std::string>{family().string()});
    // Only the listing's kept entries were fetched, with the program's header.
    EXPECT_FALSE(requested(rawFolder + "Inter-Regular.ttf"));
    EXPECT_FALSE(requested(rawFolder + "METADATA.pb"));
    // The first licence folder that answers with a listing ends the search, so the next one is not
    // asked.
    EXPECT_FALSE(requested(listing + "apache/inter"));
    // A request without the header makes at() throw, which fails the test as a wrong value would.
    for (const LoopbackHttpServer::Received& request : server.received())
        EXPECT_EQ(request.headers.at("user-agent"), "Glyphmere") << request.target;
}

TEST_F(GoogleFontDownload, MovesToTheNextLicenceFolderOnlyAfterA404) {
    server.answer(listing + "ofl/inter", HttpAnswer::withStatus(404));
    const std::string apache = "/google/fonts/main/apache/inter/";
    // The entries need the apache path in their addresses as well as in the listing, since the
    // files are fetched from the address given there.
    list("apache", {served(roman, romanBytes, apache), served("LICENSE.txt", "apache licence", apache)});
    download();
    EXPECT_EQ(store->licenseByFamily().at("Inter"), "LICENSE.txt (google/fonts/apache/inter)");
    EXPECT_EQ(store->statusByFamily().at("Inter"),
              "Downloaded 1 font file into your Library. License saved beside the fonts.");
    EXPECT_EQ(
        store->status(),
        "Downloaded Inter (1 file). Available in the library; use its inspector to tune variable axes.");
    EXPECT_EQ(filesIn(family()), (std::set<std::string>{roman, "LICENSE.txt"}));
    // Folders are tried as ofl, apache, ufl. Having found the family in the second, the store must
    // not go on to the third.
    EXPECT_FALSE(requested(listing + "ufl/inter"));
}

// A file named as a variable font whose data has no fvar table is not announced as variable.
TEST_F(GoogleFontDownload, AStaticFontIsNotAnnouncedAsVariable) {
    const std::string fixed =
        test::readText(fs::path(GLYPHMERE_UNLISTED_FONTS) / "GlyphmereExtra-Regular.ttf");
    // The bracketed name gets the file chosen, and the data then decides the wording, so the hint
    // about tuning axes is missing from the status.
    list("ofl", {served(roman, fixed), served("OFL.txt", "licence text")});
    download();
    EXPECT_EQ(store->status(), "Downloaded Inter (1 file). Available in the library.");
    EXPECT_EQ(store->statusByFamily().at("Inter"),
              "Downloaded 1 font file into your Library. License saved beside the fonts.");
}

TEST_F(GoogleFontDownload, FailuresLeaveNothingBehindAndARetrySucceeds) {
    // These answers stay in place for the whole test; the loop below resets the listings alone.
    const Entry romanEntry = served(roman, romanBytes);
    const Entry licence = served("OFL.txt", "licence text");
    server.answer(rawFolder + "broken%5Bwght%5D.ttf", HttpAnswer::ok("not a font"));
    server.answer(rawFolder + "missing%5Bwght%5D.ttf", HttpAnswer::withStatus(404));
    HttpAnswer redirect = HttpAnswer::withStatus(302);
    // Leads to a perfectly good font, so a client that followed the redirect would succeed and the
    // case would be noticed.
    redirect.headers = {"Location: " + romanEntry.url.value()};
    server.answer(rawFolder + "moved%5Bwght%5D.ttf", redirect);
    const std::string http = "Download failed (HTTP ";
    const std::string later = "). Check connectivity or try again later.";
    const std::string invalidSource = "A font or license download has an invalid source path.";
    const std::string noVariable = "No variable TTF files found in Google\u2019s repository for this family.";
    struct Case {
        const char* what;
        std::function<void()> serve;
        std::string description;
        // True just for the family that no folder lists. Any other answer than 404 from ofl, good
        // or bad, must stop the search.
        bool asksApache = false;
    };
    const std::string base = server.base();
    // Pairs the font under test with a valid licence, so the font is the sole reason for the
    // failure.
    const auto withFont = [&](Entry font) { return std::vector<Entry>{licence, std::move(font)}; };
    const Case cases[] = {
        {"no licence folder lists the family", [] {}, noVariable, true},
        {"a forbidden listing", [&] { server.answer(listing + "ofl/inter", HttpAnswer::withStatus(403)); },
         http + "403" + later},
        {"a rate-limited listing", [&] { server.answer(listing + "ofl/inter", HttpAnswer::withStatus(429)); },
         http + "429" + later},
        {"a listing that is no list",
         [&] { server.answer(listing + "ofl/inter", HttpAnswer::ok(R"({"message":"x"})")); },
         "The repository listing is not a list of files."},
        {"static fonts only",
         [&] {
             list("ofl", {licence, {"Inter-Regular.ttf", rawUrl("Inter-Regular.ttf")}});
         },
         noVariable},
        {"no variable fonts in ofl, though apache has some",
         [&] {
             // Once ofl has answered with a listing, that listing is final: the usable font in
             // apache must not be found.
             list("ofl", {licence, {"METADATA.pb", rawUrl("METADATA.pb")}});
             list("apache", {romanEntry, licence});
         },
         noVariable},
        {"no licence file",
         [&] {
             // The font is good, but "LICENSE.md" does not count as a licence file. The check
             // comes before any font is fetched, as the request record confirms after the loop.
             list("ofl", {romanEntry, {"LICENSE.md", rawUrl("LICENSE.md")}});
         },
         "No license found for this download."},
        {"a listed size over the cap",
         [&] {
             // One byte above the limit of 50,000,000. The listing alone is enough to refuse it,
             // without a request.
             list("ofl", withFont({roman, romanEntry.url, 50'000'001}));
         },
         invalidSource},
        {"no download address",
         [&] {
             list("ofl", withFont({roman, std::nullopt}));
         },
         invalidSource},
        {"another scheme",
         [&] {
             // Dropping the first 4 characters, "http", leaves the rest of the address from the
             // colon on, so scheme apart the address is the served one.
             list("ofl", withFont({roman, "https" + romanEntry.url->substr(4)}));
         },
         invalidSource},
        {"another host",
         [&] {
             // The first 16 characters are the scheme with its slashes (7) and the dotted loopback
             // address (9). What remains starts at the port, so only the host differs, although it
             // names the same machine.
             list("ofl", withFont({roman, "http://localhost" + romanEntry.url->substr(16)}));
         },
         invalidSource},
        {"a path outside the repository",
         [&] {
             list("ofl", withFont({roman, base + "/elsewhere/" + encoded(roman)}));
         },
         invalidSource},
        {"a dot segment",
         [&] {
             list("ofl", withFont({roman, base + "/google/fonts/../elsewhere/x.ttf"}));
         },
         invalidSource},
        {"an encoded slash",
         [&] {
             list("ofl", withFont({roman, base + "/google/fonts/a%2F..%2Fx.ttf"}));
         },
         invalidSource},
        {"a name with a path",
         [&] {
             // The address is valid here and the name is not. The two are checked separately,
             // because the name becomes a path on disk.
             list("ofl", withFont({"../Inter[wght].ttf", romanEntry.url}));
         },
         invalidSource},
        {"a font the engine cannot read",
         [&] {
             // 10 is the true length of "not a font", so the size agrees and the failure comes
             // from reading the data.
             list("ofl", withFont({"broken[wght].ttf", rawUrl("broken[wght].ttf"), 10}));
         },
         "Downloaded file is not a readable font."},
        {"a missing font file",
         [&] {
             // A 404 means "try the next folder" for a listing only; for a file that was listed it
             // is a failure.
             list("ofl", withFont({"missing[wght].ttf", rawUrl("missing[wght].ttf")}));
         },
         http + "404" + later},
        {"a redirected font file",
         [&] {
             list("ofl", withFont({"moved[wght].ttf", rawUrl("moved[wght].ttf")}));
         },
         http + "302). The server sent the download to another address, which Glyphmere does not follow, so "
                "its answer was refused."},
    };
    // The server's record grows over all cases, so a case compares the count before and after its
    // download. The copy gives both iterators the same container.
    const auto apacheRequests = [&] {
        const auto all = server.received();
        return std::count_if(all.begin(), all.end(),
                             [&](const auto& r) { return r.target == listing + "apache/inter"; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto apacheBefore = apacheRequests();
        // Starts each case from "not found" in all three folders. Without this, a listing scripted
        // by an earlier case would still be answered; the case's own answers go on top afterwards.
        for (const char* folder : {"ofl", "apache", "ufl"})
            server.answer(listing + folder + "/inter", HttpAnswer::withStatus(404));
        c.serve();
        download();
        expectFailure(c.description);
        EXPECT_FALSE(fs::exists(family()));
        EXPECT_TRUE(library.saved().folders.empty());
        EXPECT_EQ(apacheRequests() > apacheBefore, c.asksApache);
    }
    EXPECT_FALSE(requested(rawFolder + "Inter-Regular.ttf"));
    // Must come before the retry, which does fetch this font. Several cases list its address under
    // a broken entry, and the redirect points to it, so one request would betray a check made too
    // late.
    EXPECT_FALSE(requested(rawFolder + "Inter%5Bopsz,wght%5D.ttf")) << "a refused source was requested";

    // The user retries once the repository answers.
    list("ofl", withFont(romanEntry));
    download();
    // The store is the one that just failed in every case; a success has to take the family off
    // the failed list.
    EXPECT_TRUE(store->failedFamilies().empty());
    EXPECT_EQ(store->statusByFamily().at("Inter"),
              "Downloaded 1 font file into your Library. License saved beside the fonts.");
}

TEST_F(GoogleFontDownload, ABodyOverFiftyMegabytesFailsWithoutAStagingFolder) {
    // One byte over the limit, and sent in chunks, so no length is announced beforehand and the
    // limit has to be applied to the bytes as they arrive.
    HttpAnswer huge = HttpAnswer::ok(std::string(50'000'001, 'x'));
    huge.chunked = true;
    server.answer(rawFolder + "huge%5Bwght%5D.ttf", huge);
    // Listed at exactly 50,000,000, which the size check allows; the same check refuses 50,000,001
    // in the failure cases. The download therefore gets as far as the body.
    list("ofl",
         {served("OFL.txt", "licence text"), {"huge[wght].ttf", rawUrl("huge[wght].ttf"), 50'000'000}});
    download();
    expectFailure("Font download exceeded 50 MB.");
    EXPECT_FALSE(fs::exists(family()));
}

TEST_F(GoogleFontDownload, ARedownloadUpdatesInPlaceAndKeepsEarlierFiles) {
    list("ofl", interEntries());
    download();
    ASSERT_EQ(store->failedFamilies(), std::set<std::string>{});
    ASSERT_TRUE(library.waitUntilLoaded(ceiling));
    std::ofstream(family() / "notes.txt") << "mine";

    // The italic is missing from the second listing, and "notes.txt" never was in one. Both must
    // survive, so the new folder has to be built on the contents of the old one and not from the
    // download alone.
    list("ofl", {served("OFL.txt", "new licence"), served(roman, romanBytes)});
    download();
    // Counts what this download brought, one font, not the two now in the folder.
    EXPECT_EQ(store->statusByFamily().at("Inter"),
              "Downloaded 1 font file into your Library. License saved beside the fonts.");
    EXPECT_EQ(filesIn(family()), (std::set<std::string>{roman, italic, "OFL.txt", "notes.txt"}));
    EXPECT_EQ(test::readText(family() / "OFL.txt"), "new licence");
    EXPECT_EQ(test::readText(family() / italic), italicBytes);
    EXPECT_EQ(library.saved().folders, std::vector<std::string>{family().string()});
    EXPECT_EQ(strays(), std::vector<std::string>{});
}

TEST_F(GoogleFontDownload, ABlockedSaveRollsTheEarlierFolderBack) {
    list("ofl", interEntries());
    download();
    ASSERT_TRUE(library.waitUntilLoaded(ceiling));
    const std::vector<std::string> folders = library.saved().folders;

    // The italic's bytes are served under the roman's name, so the content shows which version is
    // in place after the rollback.
    list("ofl", {served("OFL.txt", "new licence"), served(roman, italicBytes)});
    library.setLibrarySaveBlocked(true);
    download();
    // The text comes from the library and is passed through, so the reader learns why the save was
    // refused.
    expectFailure(
        "The unreadable library file was preserved. Restore it from a backup before saving changes.");
    EXPECT_EQ(test::readText(family() / "OFL.txt"), "licence text");
    EXPECT_EQ(test::readText(family() / roman), romanBytes);
    // The family was already listed by the first download. Rolling back must return to that list
    // and not drop the entry.
    EXPECT_EQ(library.saved().folders, folders);
}

TEST_F(GoogleFontDownload, AFamilyPathThatIsALinkOrAFileIsRefused) {
    list("ofl", interEntries());
    const fs::path elsewhere = home.root() / "elsewhere";
    fs::create_directories(elsewhere);
    // A file behind the link shows whether the download wrote through it or cleared its target.
    std::ofstream(elsewhere / "keep.txt") << "keep";
    fs::create_directories(managed());
    for (bool link : {true, false}) {
        SCOPED_TRACE(link ? "link" : "file");
        // For a symbolic link, remove_all takes away the link and leaves the target folder, so the
        // second round still finds "keep.txt".
        fs::remove_all(family());
        if (link)
            fs::create_directory_symlink(elsewhere, family());
        else
            std::ofstream(family()) << "plain";
        download();
        const std::string description = store->status();
        EXPECT_NE(description.find("is a symbolic link or not a plain folder"), std::string::npos)
            << description;
        // The message is taken from the status with its prefix cut off, since the check adds the
        // prefix again. What this call tests is the family's text, the failed mark and the
        // leftovers.
        expectFailure(description.substr(std::string("Could not download Inter: ").size()));
        EXPECT_EQ(fs::is_symlink(family()), link);
        EXPECT_EQ(filesIn(elsewhere), std::set<std::string>{"keep.txt"});
        EXPECT_TRUE(library.saved().folders.empty());
    }
    // The second round put a plain file here; it must still have its content after the refusal.
    EXPECT_EQ(test::readText(family()), "plain");
}

TEST_F(GoogleFontDownload, AFailedCopyOfTheEarlierFolderLeavesNoStagingFolder) {
    fs::create_directories(family() / "sub");
    std::ofstream(family() / "OFL.txt") << "old";
    // A named pipe is neither a regular file nor a folder, so it cannot be copied like one. Placed
    // in a subfolder, it makes the copy of the earlier folder fail while staging is under way.
    ASSERT_EQ(::mkfifo((family() / "sub" / "pipe").c_str(), 0600), 0);
    list("ofl", interEntries());
    download();
    // The wording of the copy error is not pinned down here, so the parts that matter are checked
    // one by one.
    EXPECT_FALSE(store->busy());
    EXPECT_TRUE(store->failedFamilies().count("Inter"));
    EXPECT_EQ(strays(), std::vector<std::string>{});
    EXPECT_EQ(test::readText(family() / "OFL.txt"), "old");
}

TEST_F(GoogleFontDownload, ASecondRequestWhileOneRunsChangesNothing) {
    list("ofl", interEntries());
    HttpAnswer held = HttpAnswer::ok("licence text");
    // Holds the licence back, which keeps the first download running for as long as the test
    // needs.
    held.stalls = true;
    server.answer(rawFolder + "OFL.txt", held);
    store->download(store->catalog()[0], library);
    ASSERT_TRUE(server.waitForRequest(rawFolder + "OFL.txt", ceiling));
    // The main context does not run between here and the comparisons, so progress posted by the
    // worker cannot change the values. A difference must come from the two extra calls.
    const std::string status = store->status();
    const auto byFamily = store->statusByFamily();
    GoogleVariableFont other{"Roboto Flex", "SANS_SERIF", {}, {}};
    bool changed = false;
    // Connected after the first download has started, so its opening signals are not counted.
    sigc::connection connection = store->signalChanged().connect([&] { changed = true; });
    store->download(other, library);
    store->download(store->catalog()[0], library);
    connection.disconnect();
    EXPECT_FALSE(changed);
    EXPECT_EQ(store->busy(), "Inter");
    EXPECT_EQ(store->status(), status);
    EXPECT_EQ(store->statusByFamily(), byFamily);
    server.releaseStalled();
    ASSERT_TRUE(MainContext::runUntil([&] { return !store->busy(); }, ceiling));
    EXPECT_TRUE(store->failedFamilies().empty()) << store->status();
    // Checked after the first download has ended: the second request was dropped, not queued to
    // run later.
    EXPECT_FALSE(requested(listing + "ofl/robotoflex"));
}

// Quitting while a download runs: the Library ends with a file half fetched. The worker is
// stopped and joined, the staged files are removed and nothing is committed afterwards.
TEST_F(GoogleFontDownload, TheLibraryEndingDuringADownloadStopsItAndLeavesNoFile) {
    list("ofl", interEntries());
    HttpAnswer held = HttpAnswer::ok(italicBytes);
    held.stalls = true;
    // The licence and the roman come before the italic, so when this request arrives there are
    // staged files to clean up.
    server.answer(rawFolder + encoded(italic), held);
    // A library of its own, so that it can end while the fixture's library, the store and the
    // server live on.
    auto ending = std::make_unique<Library>(home.dataFolder() / "quitting.json");
    store->download(store->catalog()[0], *ending);
    ASSERT_TRUE(server.waitForRequest(rawFolder + encoded(italic), ceiling));
    ASSERT_FALSE(strays().empty()) << "the licence and the first font are staged";

    // The answer is still held back, so ending the library has to break off a waiting request. It
    // must also block until the worker is finished, because the folders are checked straight
    // afterwards.
    ending.reset();
    EXPECT_EQ(strays(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(family()));
    // What the worker posted before it stopped runs now and touches nothing.
    bool drained = false;
    // A marker queued behind whatever the worker has posted: once it has run, the earlier
    // callbacks have had their turn.
    MainContext::post([&] { drained = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return drained; }, ceiling));
    // Let go only now, so the clean-up cannot have depended on the server's answer. The checks are
    // then repeated, in case a late answer brings files back.
    server.releaseStalled();
    EXPECT_EQ(strays(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(family()));
    // Opened afresh from the ended library's path, which shows that no folder was saved on the way
    // out.
    EXPECT_EQ(Library(home.dataFolder() / "quitting.json").saved().folders, std::vector<std::string>{});
}

}  // namespace
}  // namespace GoogleFontDownloadTests

}  // namespace glyphmere
