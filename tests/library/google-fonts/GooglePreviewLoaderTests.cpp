/*
 * Exercises how a font preview is found, downloaded, cached and kept on disk, with a loopback
 * server answering the requests. A load asks for METADATA.pb under one licence folder after
 * another, picks a file name from the text, downloads that file and turns its bytes into a font
 * held in a private preview folder. Server, preview space and loader live as long as one test, so
 * the request log and cache counts add up across its steps. The concurrency tests keep loads open
 * with stalled answers and have to call releaseStalled() before collecting the futures.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <future>
#include <mutex>
#include <thread>

#include <pango/pangocairo.h>

#include "library/google-fonts/GooglePreviewFonts.hpp"
#include "library/google-fonts/GooglePreviewLoader.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"
#include "platform/TextFolding.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/TestFiles.hpp"

namespace glyphmere {
namespace previewloadertests {

namespace fs = std::filesystem;
using test::HttpAnswer;
using test::LoopbackHttpServer;
// Limit for waits on another thread's progress. It bounds how long a failing wait lasts and does
// not set the pace of a passing run.
constexpr std::chrono::seconds ceiling{120};

// A variable font that has to be installed on the test machine; the fixture stops a test in SetUp
// when it cannot be read.
const std::string interRoman = "/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf";
// Every request target the loader tests expect starts with this, followed by licence, folder and
// file name.
const std::string branch = "/google/fonts/main/";

// The names go in unescaped, so brackets, slashes and ".." reach the parser exactly as given. The
// top-level name line is there to be ignored.
std::string metadataNaming(const std::vector<std::string>& names) {
    std::string text = "name: \"Family\"\ndesigner: \"Someone\"\n";
    // Entries keep the order of the vector, which matters because the choice among equally good
    // names falls on the first.
    for (const std::string& name : names)
        text += "fonts {\n  name: \"Family\"\n  filename: \"" + name + "\"\n}\n";
    return text;
}

TEST(GooglePreviewMetadata, NamesOnlySinglePathTtfEntriesAndPrefersUprightFiles) {
    struct Case {
        std::string metadata;
        std::vector<std::string> names;
        // Empty when the metadata yields no usable name.
        std::optional<std::string> chosen;
    };
    // The second row shows that "italic" is matched in any case: were "Foo-ITALIC-Bold.ttf" taken
    // for upright, it would be chosen. As both are italic, the first one wins. The "Tight" row
    // shows that the space after the colon may be absent or a mix of blanks and tabs, and that two
    // entries may share a line.
    const std::vector<Case> cases{
        {metadataNaming({"Foo-Italic[wght].ttf", "Foo[wght].ttf"}),
         {"Foo-Italic[wght].ttf", "Foo[wght].ttf"},
         "Foo[wght].ttf"},
        {metadataNaming({"Foo-Italic[wght].ttf", "Foo-ITALIC-Bold.ttf"}),
         {"Foo-Italic[wght].ttf", "Foo-ITALIC-Bold.ttf"},
         "Foo-Italic[wght].ttf"},
        // Paths, other extensions and an upper-case extension are not names to use.
        {metadataNaming({"static/Foo-Regular.ttf", "Foo.otf", "Foo.TTF", "../Foo.ttf"}), {}, std::nullopt},
        {"filename:\"Tight.ttf\" filename:   \t\"Spaced.ttf\"", {"Tight.ttf", "Spaced.ttf"}, "Tight.ttf"},
        // Bytes that are not UTF-8 are replaced; the names around them stay.
        {"filename: \"A\xFF\xFE.ttf\"\nfilename: \"B.ttf\"",
         {"A\uFFFD\uFFFD.ttf", "B.ttf"},
         "A\uFFFD\uFFFD.ttf"},
        {"no file names at all", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto names = GooglePreviewLoader::metadataFileNames(c.metadata);
        EXPECT_EQ(names, c.names) << c.metadata;
        // Works on the names just extracted, not on the expected ones, so an extraction error can
        // show up in both checks.
        EXPECT_EQ(GooglePreviewLoader::chosenFileName(names), c.chosen) << c.metadata;
    }
}

// A loader on the loopback server with a preview space of its own.
class GooglePreviewLoading : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test serves an empty font.
    void SetUp() override {
        fontBytes = test::readText(interRoman);
        ASSERT_FALSE(fontBytes.empty());
    }

    // Serves a family folder's METADATA.pb and its upright font under a licence.
    void serveFamily(const std::string& license, const std::string& folder,
                     const std::string& file = "Foo[wght].ttf", bool stalls = false) {
        // The italic file is listed first but gets no answer of its own, so a load succeeds only
        // if it prefers the upright file.
        HttpAnswer metadata = HttpAnswer::ok(metadataNaming({"Foo-Italic[wght].ttf", file}));
        // Only the metadata answer stalls. A load stuck on it keeps its slot until
        // releaseStalled(), after which the font file is served at once.
        metadata.stalls = stalls;
        server.answer(branch + license + "/" + folder + "/METADATA.pb", metadata);
        // The metadata holds the raw name while the request target holds the escaped one, so the
        // answer is registered under the escaped form.
        server.answer(branch + license + "/" + folder + "/" + encoded(file), HttpAnswer::ok(fontBytes));
    }
    // Escapes just the two brackets, which is enough for the names used here: "Foo[wght].ttf"
    // becomes "Foo%5Bwght%5D.ttf".
    static std::string encoded(const std::string& name) {
        std::string out;
        // std::string(1, c) gives the branches a common type; a plain char could not be combined
        // with the string literals.
        for (char c : name) out += c == '[' ? "%5B" : c == ']' ? "%5D" : std::string(1, c);
        return out;
    }
    // Covers all requests since the test began, so checks on back() look at the latest load.
    std::vector<std::string> targets() const {
        std::vector<std::string> all;
        for (const auto& request : server.received()) all.push_back(request.target);
        return all;
    }
    // The load's error as domain, code and sentence.
    std::tuple<std::string, int, std::string> failure(const std::string& family) {
        try {
            loader.load(family);
        } catch (const Error& error) {
            return {error.domain(), error.code(), error.what()};
        }
        // A load that succeeds gives ("", 0, ""), which matches none of the expected failures.
        return {};
    }

    LoopbackHttpServer server;
    GooglePreviewFonts fonts;
    // Declared after server and fonts because it is built from both, and so destroyed before them.
    GooglePreviewLoader loader{server.base(), fonts};
    std::string fontBytes;
};

// The folder name is the family in lower case without its space: "Roboto Flex" is looked up as
// "robotoflex". The ofl folder has no answer and gives 404, apache has one, and ufl is then not
// asked.
TEST_F(GooglePreviewLoading, FindsTheFamilyUnderTheNextLicenceAfterA404AndCachesIt) {
    serveFamily("apache", "robotoflex");
    const std::shared_ptr<const Font> font = loader.load("Roboto Flex");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->loaded());
    EXPECT_GT(font->glyphCount(), 100);
    EXPECT_EQ(targets(), (std::vector<std::string>{branch + "ofl/robotoflex/METADATA.pb",
                                                   branch + "apache/robotoflex/METADATA.pb",
                                                   branch + "apache/robotoflex/Foo%5Bwght%5D.ttf"}));
    for (const auto& request : server.received()) EXPECT_EQ(request.headers.at("user-agent"), "Glyphmere");
    EXPECT_TRUE(loader.cached("Roboto Flex"));
    // The cost of an entry is the size of its font file in bytes.
    EXPECT_EQ(loader.cachedCost(), fontBytes.size());
    EXPECT_EQ(loader.active(), 0);
    // A second load comes from the cache.
    EXPECT_EQ(loader.load("Roboto Flex").get(), font.get());
    // Still the two metadata requests and one font request of the first load.
    EXPECT_EQ(server.received().size(), 3u);
}

TEST_F(GooglePreviewLoading, FailuresNameTheirCauseAndAreNotCached) {
    // No folder under any licence.
    EXPECT_EQ(failure("Missing"), std::make_tuple(std::string("Glyphmere"), 4,
                                                  std::string("No preview file found for this family.")));
    // One metadata request for each of the three licence folders.
    EXPECT_EQ(server.received().size(), 3u);

    // A metadata file naming only paths: the other licences are asked, then code 4.
    server.answer(branch + "ofl/pathsonly/METADATA.pb",
                  HttpAnswer::ok(metadataNaming({"static/Foo-Regular.ttf"})));
    // Metadata without a usable name counts as a miss, just like a 404, so the search goes on to
    // the last licence.
    EXPECT_EQ(std::get<1>(failure("Paths Only")), 4);
    EXPECT_EQ(targets().back(), branch + "ufl/pathsonly/METADATA.pb");

    // A 404 for the chosen font file ends the load; the remaining licences are not tried.
    server.answer(branch + "ofl/nofile/METADATA.pb", HttpAnswer::ok(metadataNaming({"NoFile[wght].ttf"})));
    // Here the code is the HTTP status itself, unlike code 4 for a family that was not found.
    EXPECT_EQ(
        failure("No File"),
        std::make_tuple(std::string("Glyphmere"), 404,
                        std::string("Download failed (HTTP 404). Check connectivity or try again later.")));
    EXPECT_EQ(targets().back(), branch + "ofl/nofile/NoFile%5Bwght%5D.ttf");

    // Another failure of a metadata request is the load's failure.
    server.answer(branch + "ofl/broken/METADATA.pb", HttpAnswer::withStatus(500));
    EXPECT_EQ(std::get<2>(failure("Broken")),
              "Download failed (HTTP 500). Check connectivity or try again later.");
    // Only ofl was asked: a 500 ends the search, where a 404 would have moved it on to apache.
    EXPECT_EQ(targets().back(), branch + "ofl/broken/METADATA.pb");

    // Bytes that are not a font.
    server.answer(branch + "ofl/notafont/METADATA.pb", HttpAnswer::ok(metadataNaming({"Bad.ttf"})));
    server.answer(branch + "ofl/notafont/Bad.ttf", HttpAnswer::ok("<html>not a font</html>"));
    EXPECT_EQ(failure("Not A Font"), std::make_tuple(std::string("Glyphmere"), 5,
                                                     std::string("The preview font could not be read.")));
    // The refused bytes leave no file behind in the preview space.
    EXPECT_EQ(fonts.fileCount(), 0u);

    EXPECT_EQ(loader.cachedCount(), 0u);
    // Each failure above gave its slot back; a leaked one would still count here.
    EXPECT_EQ(loader.active(), 0);
    // Nothing was cached: once the file is there, the same family loads.
    server.answer(branch + "ofl/notafont/Bad.ttf", HttpAnswer::ok(fontBytes));
    EXPECT_TRUE(loader.load("Not A Font"));
}

// Three loads may run at once. The test fills those slots, queues two more loads and checks that
// they start in the order they arrived.
TEST_F(GooglePreviewLoading, AFourthLoadWaitsAndWaitersProceedInOrderWhileCacheHitsPass) {
    serveFamily("ofl", "cached");
    ASSERT_TRUE(loader.load("Cached"));

    // The lock and the list are declared before the futures, so they outlive them: a std::async
    // future waits for its thread when destroyed, and those threads call the observer.
    std::mutex orderLock;
    std::vector<std::string> order;
    // Set after "Cached" was loaded, so that load is not recorded. The observer runs on the
    // loading threads, hence the lock.
    loader.setSlotObserver([&](const std::string& family) {
        std::lock_guard lock(orderLock);
        order.push_back(family);
    });
    std::vector<std::future<std::shared_ptr<const Font>>> loads;
    // Three loads hold the slots, each stalled on its metadata request.
    for (const std::string family : {"One", "Two", "Three"}) {
        serveFamily("ofl", lowerCased(family), "Foo[wght].ttf", true);
        // The family is captured by copy because the thread outlives this pass of the loop.
        loads.push_back(std::async(std::launch::async, [this, family] { return loader.load(family); }));
        // Waiting for the request before starting the next load fixes the order One, Two, Three.
        ASSERT_TRUE(server.waitForRequest(branch + "ofl/" + lowerCased(family) + "/METADATA.pb", ceiling));
    }
    EXPECT_EQ(loader.active(), 3);
    // The fourth and fifth wait, in the order they came.
    for (const std::string family : {"Four", "Five"}) {
        serveFamily("ofl", lowerCased(family));
        // The count is 0 before Four and 1 before Five; waiting for one more makes sure Four is
        // queued before Five is started.
        const std::size_t before = loader.waiting();
        loads.push_back(std::async(std::launch::async, [this, family] { return loader.load(family); }));
        ASSERT_TRUE(loader.waitForWaiting(before + 1, ceiling));
    }
    // A cache hit needs no slot.
    EXPECT_TRUE(loader.load("Cached"));
    EXPECT_EQ(loader.active(), 3);
    EXPECT_EQ(loader.waiting(), 2u);
    // A zero timeout asks whether the request has already arrived: a queued load sends nothing.
    EXPECT_FALSE(server.waitForRequest(branch + "ofl/four/METADATA.pb", std::chrono::milliseconds(0)));

    server.releaseStalled();
    for (auto& load : loads) EXPECT_TRUE(load.get());
    // Read without the lock, since every load that could append has finished by now.
    EXPECT_EQ(order, (std::vector<std::string>{"One", "Two", "Three", "Four", "Five"}));
    EXPECT_EQ(loader.active(), 0);
    EXPECT_EQ(loader.waiting(), 0u);
}

// Cancellation takes effect once the waiter gets its slot: it then throws before its first request
// and passes the slot on.
TEST_F(GooglePreviewLoading, ALoadCancelledWhileWaitingReleasesItsSlotWithoutARequest) {
    std::vector<std::future<std::shared_ptr<const Font>>> loads;
    for (const std::string family : {"One", "Two", "Three"}) {
        serveFamily("ofl", lowerCased(family), "Foo[wght].ttf", true);
        loads.push_back(std::async(std::launch::async, [this, family] { return loader.load(family); }));
        ASSERT_TRUE(server.waitForRequest(branch + "ofl/" + lowerCased(family) + "/METADATA.pb", ceiling));
    }
    // The family is served in full, so a load that missed the stop request would succeed and be
    // noticed.
    serveFamily("ofl", "waiter");
    std::stop_source stop;
    auto waiter = std::async(std::launch::async,
                             [this, token = stop.get_token()] { return loader.load("Waiter", token); });
    // The stop has to come while the load is queued, not before it started.
    ASSERT_TRUE(loader.waitForWaiting(1, ceiling));
    stop.request_stop();
    // Still waiting: a stop request does not wake it.
    EXPECT_EQ(loader.waiting(), 1u);
    server.releaseStalled();
    EXPECT_THROW(waiter.get(), Cancelled);
    for (auto& load : loads) EXPECT_TRUE(load.get());
    for (const std::string& target : targets())
        EXPECT_EQ(target.find("/waiter/"), std::string::npos) << target;
    EXPECT_EQ(loader.active(), 0);
    EXPECT_FALSE(loader.cached("Waiter"));
}

TEST_F(GooglePreviewLoading, TheCacheKeepsTheFortyEightMostRecentFamiliesAndDropsTheirFiles) {
    // serveFamily reads fontBytes when called, so the swap has to come before the loop for the
    // cost to be 48 times one size.
    fontBytes = test::readText("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    const auto name = [](int n) { return "Family " + std::to_string(n); };
    for (int n = 0; n < 48; ++n) {
        serveFamily("ofl", "family" + std::to_string(n));
        // The returned pointer is dropped at once, leaving the cache as the holder of the font.
        ASSERT_TRUE(loader.load(name(n)));
    }
    EXPECT_EQ(loader.cachedCount(), 48u);
    EXPECT_EQ(loader.cachedCost(), 48 * fontBytes.size());
    // A hit makes the family recent: the next store drops the least recent other one.
    ASSERT_TRUE(loader.load(name(0)));
    serveFamily("ofl", "family48");
    ASSERT_TRUE(loader.load(name(48)));
    EXPECT_EQ(loader.cachedCount(), 48u);
    EXPECT_TRUE(loader.cached(name(0)));
    EXPECT_FALSE(loader.cached(name(1)));
    EXPECT_TRUE(loader.cached(name(48)));
    // Nobody holds the dropped font, so its file is gone.
    EXPECT_EQ(fonts.fileCount(), 48u);
}

TEST(GooglePreviewFontSpace, DrawsEachFileAsItsOwnFamilyOutsideTheLibraryAndRemovesIt) {
    const std::string bytes = test::readText(interRoman);
    // Declared outside the block so that the paths can still be checked after the preview space is
    // destroyed.
    fs::path folder, file;
    {
        GooglePreviewFonts fonts;
        std::shared_ptr<const Font> font = fonts.add(bytes, 12);
        folder = fonts.folder();
        file = font->file().path;
        // A private folder under the runtime folder; the file only for its owner.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime);
        EXPECT_EQ(folder.parent_path(), fs::path(runtime) / "Glyphmere" / "previews");
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        // The mask removes the file type bits and leaves the permissions.
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        // Pango resolves the font's family in the preview map to exactly the preview file.
        PangoFontMap* map = GooglePreviewFonts::fontMapFor(*font);
        ASSERT_NE(map, nullptr);
        // A font that did not come from a preview space has no preview map.
        EXPECT_EQ(GooglePreviewFonts::fontMapFor(*TextEngine::font("DejaVuSans", 12)), nullptr);
        PangoContext* context = pango_font_map_create_context(map);
        PangoFontDescription* description = font->newPangoDescription();
        PangoFont* loaded = pango_font_map_load_font(map, context, description);
        ASSERT_NE(loaded, nullptr);
        PangoFontDescription* resolved = pango_font_describe(loaded);
        // Had Pango fallen back to another font, the described family would differ. The names
        // belong to the descriptions, so they are compared before those are freed.
        EXPECT_EQ(std::string(pango_font_description_get_family(resolved)),
                  std::string(pango_font_description_get_family(description)));
        pango_font_description_free(resolved);
        g_object_unref(loaded);
        pango_font_description_free(description);
        g_object_unref(context);

        // The text engine's configuration never lists it.
        for (const ListedFace& face : TextEngine::listFaces()) {
            if (face.file) {
                EXPECT_NE(face.file->path, file);
            }
        }

        // Another size keeps the file; the last holder removes it.
        std::shared_ptr<const Font> larger = GooglePreviewFonts::resized(*font, 40);
        ASSERT_TRUE(larger);
        EXPECT_EQ(larger->size(), 40);
        // The resized font shares the file, so releasing the original leaves it in place with a
        // count of 1.
        font.reset();
        EXPECT_TRUE(fs::exists(file));
        EXPECT_EQ(fonts.fileCount(), 1u);
        larger.reset();
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(fonts.fileCount(), 0u);
        // The folder belongs to the preview space, not to a font, and stays until that is
        // destroyed.
        EXPECT_TRUE(fs::exists(folder));
    }
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace previewloadertests
}  // namespace glyphmere
