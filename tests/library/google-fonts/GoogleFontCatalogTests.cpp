/*
 * Checks the Google Fonts pieces that work without a network: decoding the catalogue and the
 * repository's folder listings, deriving folder names and addresses, and deciding which names and
 * addresses are accepted. Catalogue text goes both straight to the decoder and through a store,
 * because bad text has to surface there as an empty catalogue with a status, not as an exception.
 * The source rules are tables of inputs beside expected answers, so a new rule is a new row. The
 * tests share no state; the one that needs settings writes them in its own temporary home.
 */
#include <gtest/gtest.h>

#include <set>

#include "library/google-fonts/GitHubFontFile.hpp"
#include "library/google-fonts/GoogleFontSource.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere {
namespace GoogleFontCatalogTests {

namespace {

namespace Source = GoogleFontSource;

TEST(GoogleFontCatalog, BundledCatalogDecodesWithUniqueFamiliesAndOrderedAxes) {
    const std::optional<std::string> resource = GoogleFontStore::bundledCatalog();
    ASSERT_TRUE(resource);
    const std::vector<GoogleVariableFont> catalog = decodeGoogleCatalog(*resource);
    EXPECT_GE(catalog.size(), 24u);
    std::set<std::string> families;
    std::set<std::string> folders;
    for (const GoogleVariableFont& font : catalog) {
        SCOPED_TRACE(font.family);
        EXPECT_TRUE(families.insert(font.family).second) << "repeated family";
        // Spaces, punctuation and case are lost in a folder name, so two distinct families could
        // still land in one folder: "Roboto Flex" and "RobotoFlex" both give "robotoflex". The
        // derived name therefore has to be unique as well as the family.
        EXPECT_TRUE(folders.insert(Source::familyFolderName(font.family)).second) << "repeated folder name";
        EXPECT_FALSE(font.category.empty());
        EXPECT_FALSE(font.axes.empty());
        EXPECT_FALSE(font.subsets.empty());
        for (const GoogleAxis& axis : font.axes) {
            EXPECT_EQ(axis.tag.size(), 4u) << axis.tag;
            // This order is a property of the bundled data. The decoder does not enforce it, as
            // the entry with min 900 and max 100 further down shows.
            EXPECT_LE(axis.min, axis.defaultValue) << axis.tag;
            EXPECT_LE(axis.defaultValue, axis.max) << axis.tag;
        }
    }
    // Without arguments the store loads the same bundled text, so it must agree with the direct
    // decode. An empty status is what tells a good load from a failed one.
    const auto store = GoogleFontStore::create();
    EXPECT_EQ(store->catalog(), catalog);
    EXPECT_EQ(store->status(), "");
    EXPECT_FALSE(store->busy());
}

TEST(GoogleFontCatalog, AnyBadEntryLeavesTheCatalogEmptyAndSaysSo) {
    // Kept without the list brackets so that it can be joined to a broken neighbour below and also
    // be wrapped alone at the end.
    const std::string good =
        R"({"family":"A","category":"SERIF","axes":[{"tag":"wght","min":1,"max":2,"defaultValue":1}],"subsets":["latin"]})";
    // An empty list is well-formed JSON but counts as unavailable, the same as a missing resource.
    // In the fifth case the valid "A" is lost along with "B", which has no subsets: there is no
    // partly loaded catalogue. The last two have a value of the wrong type, a string for min and a
    // number for family.
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "[]",
        "{}",
        "not json",
        "[" + good + R"(,{"family":"B","category":"SERIF","axes":[]}])",
        R"([{"family":"A","category":"SERIF","axes":[{"tag":"wght","min":"1","max":2,"defaultValue":1}],"subsets":[]}])",
        R"([{"family":1,"category":"SERIF","axes":[],"subsets":[]}])",
    };
    for (const std::optional<std::string>& resource : cases) {
        SCOPED_TRACE(resource.value_or("(no resource)"));
        const auto store = GoogleFontStore::create(resource, {});
        EXPECT_TRUE(store->catalog().empty());
        EXPECT_EQ(store->status(), GoogleFontStore::catalogUnavailable);
    }
    // The control for the cases above: the shared entry decodes on its own, so the mixed list
    // fails because of its second entry.
    EXPECT_EQ(GoogleFontStore::create("[" + good + "]", {})->catalog().size(), 1u);
}

TEST(GoogleFontCatalog, EntriesKeepTheirOrderAndDropUnknownKeysWhenEncoded) {
    // Sorting would put Alpha first and removing duplicates would leave two entries; both are
    // ruled out by the input. The axis has its minimum above its maximum, and "x" and "designer"
    // are keys the types do not hold.
    const std::string text =
        R"([{"family":"Zeta","category":"DISPLAY","axes":[{"tag":"wght","min":900,"max":100,"defaultValue":5,"x":1}],"subsets":["latin"],"designer":"Someone"},)"
        R"({"family":"Alpha","category":"SERIF","axes":[],"subsets":[]},{"family":"Alpha","category":"SERIF","axes":[],"subsets":[]}])";
    const std::vector<GoogleVariableFont> catalog = decodeGoogleCatalog(text);
    ASSERT_EQ(catalog.size(), 3u);
    EXPECT_EQ(catalog[0].family, "Zeta");
    EXPECT_EQ(catalog[0].id(), "Zeta");
    // The odd range comes through as written, neither swapped nor clamped.
    EXPECT_EQ(catalog[0].axes[0], (GoogleAxis{"wght", 900, 100, 5}));
    EXPECT_EQ(catalog[1].family, "Alpha");
    // Parsed values are compared, so spacing in the text plays no part. A surviving "x" or
    // "designer" would make the two sides differ.
    EXPECT_EQ(
        Json(catalog[0]),
        Json::parse(
            R"({"family":"Zeta","category":"DISPLAY","axes":[{"tag":"wght","min":900.0,"max":100.0,"defaultValue":5.0}],"subsets":["latin"]})"));
}

TEST(GoogleFontCatalog, ListingEntriesNeedANameAndASize) {
    // A null download_url and an absent one both decode to no value, which is how folders appear
    // in a listing. An entry without an address is thus accepted here and has to be dealt with by
    // whoever picks the files.
    const std::vector<GitHubFontFile> listing =
        decodeGitHubListing(R"([{"name":"A[wght].ttf","download_url":"https://x/y","size":12,"type":"file"},)"
                            R"({"name":"static","download_url":null,"size":0},{"name":"dir","size":0}])");
    ASSERT_EQ(listing.size(), 3u);
    EXPECT_EQ(listing[0], (GitHubFontFile{"A[wght].ttf", "https://x/y", 12}));
    EXPECT_FALSE(listing[1].download_url);
    EXPECT_FALSE(listing[2].download_url);
    // In order: no name, no size, a size in quotes, a fractional size, a numeric address, an
    // object where a list is due, and a list element that is no object. The fraction needs its own
    // check, since a plain conversion to an integer would turn 1.5 into 1. The object has the
    // shape of an error answer from the service.
    for (const char* bad :
         {R"([{"download_url":"https://x","size":1}])", R"([{"name":"a"}])", R"([{"name":"a","size":"1"}])",
          R"([{"name":"a","size":1.5}])", R"([{"name":"a","size":1,"download_url":3}])",
          R"({"message":"Not Found"})", "[1]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(decodeGitHubListing(bad), Error);
    }
}

TEST(GoogleFontSource, FamilyFolderNamesKeepOnlyLettersAndNumbers) {
    // Letters outside ASCII are kept and lowercased. An "e" followed by the combining accent
    // U+0300 gives the same name as the accented letter, so both spellings reach one folder. A
    // name with no letter or digit gives an empty string, not an error.
    const std::pair<const char*, const char*> cases[] = {
        {"Inter", "inter"},
        {"Roboto Flex", "robotoflex"},
        {"Source Sans 3", "sourcesans3"},
        {"Big Shoulders Display", "bigshouldersdisplay"},
        {"M PLUS 1p", "mplus1p"},
        {"Crème-Brûlée (Sans)", "crèmebrûléesans"},
        {"Cre\u0300me", "crème"},
        {"Noto Sans JP", "notosansjp"},
        {"!!!", ""},
    };
    for (const auto& [family, folder] : cases) EXPECT_EQ(Source::familyFolderName(family), folder) << family;
}

TEST(GoogleFontSource, EntryNamesAreOnePathComponent) {
    // The names are std::string because a C string would end at the embedded NUL and test just
    // "a". Bytes C2 85 are the control character U+0085, while "Ünïcode" also has bytes above 7F
    // and passes, so the check has to look at characters and not at bytes. Just "." and ".."
    // themselves are dot names: "..ttf" is an ordinary one.
    const std::pair<std::string, bool> cases[] = {
        {"Inter[opsz,wght].ttf", true},
        {"OFL.txt", true},
        {"Ünïcode[wght].ttf", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../OFL.txt", false},
        {"a/b.ttf", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"tab\t.ttf", false},
        {"del\x7f", false},
        {"c1\xc2\x85.ttf", false},
        {"..ttf", true},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(Source::safeEntryName(name), safe) << name;
}

TEST(GoogleFontSource, DownloadsComeOnlyFromTheRawBase) {
    const std::string raw = "https://raw.githubusercontent.com";
    const std::string good = raw + "/google/fonts/main/ofl/inter/Inter%5Bopsz,wght%5D.ttf";
    // The host matches without regard to case, and the scheme's default port may be spelled out.
    // Text comparison by prefix would not do: a longer host can start with the right one, and
    // "fontsx" starts with "fonts". User information, dot segments, backslashes and encoded
    // slashes are refused even under the right host, because they can make the path that is
    // finally used differ from the one compared.
    const std::pair<std::string, bool> cases[] = {
        {good, true},
        {"https://RAW.githubusercontent.com/google/fonts/main/ofl/inter/OFL.txt", true},
        {"https://raw.githubusercontent.com:443/google/fonts/OFL.txt", true},
        {"http://raw.githubusercontent.com/google/fonts/OFL.txt", false},
        {"https://raw.githubusercontent.com:8443/google/fonts/OFL.txt", false},
        {"https://evil.example/google/fonts/OFL.txt", false},
        {"https://raw.githubusercontent.com.evil.example/google/fonts/OFL.txt", false},
        {"https://user@raw.githubusercontent.com/google/fonts/OFL.txt", false},
        {"https://user:pw@raw.githubusercontent.com/google/fonts/OFL.txt", false},
        {"https://raw.githubusercontent.com/other/fonts/OFL.txt", false},
        {"https://raw.githubusercontent.com/google/fontsx/OFL.txt", false},
        {"https://raw.githubusercontent.com/google/fonts", false},
        {"https://raw.githubusercontent.com/google/fonts/../../evil/x.ttf", false},
        {"https://raw.githubusercontent.com/google/fonts/./ofl/x.ttf", false},
        {"https://raw.githubusercontent.com/google/fonts/ofl/..", false},
        {"https://raw.githubusercontent.com/google/fonts/%2e%2e/x.ttf", false},
        {"https://raw.githubusercontent.com/google/fonts/a%2Fb.ttf", false},
        {"https://raw.githubusercontent.com/google/fonts/a%5cb.ttf", false},
        {"https://raw.githubusercontent.com/google/fonts/a\\b.ttf", false},
        {"https://raw.githubusercontent.com/google%2ffonts/x.ttf", false},
        {"/google/fonts/OFL.txt", false},
        {"ftp://raw.githubusercontent.com/google/fonts/OFL.txt", false},
        {"", false},
    };
    for (const auto& [address, accepted] : cases)
        EXPECT_EQ(Source::acceptsDownload(address, raw), accepted) << address;
}

TEST(GoogleFontSource, PlainHttpIsAcceptedOnlyForALoopbackBase) {
    struct Case {
        std::string base;
        std::string address;
        bool accepted;
    };
    // Scheme, host and port all have to agree with the base, so 8081 fails against 8080. The name
    // "localhost" is refused even when both sides use it; the numeric loopback forms pass. A base
    // carrying user information rejects an address that would otherwise match.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/google/fonts/OFL.txt", true},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8081/google/fonts/OFL.txt", false},
        {"http://127.0.0.1:8080", "https://127.0.0.1:8080/google/fonts/OFL.txt", false},
        {"http://127.0.0.1:8080", "http://localhost:8080/google/fonts/OFL.txt", false},
        {"http://[::1]:9000", "http://[::1]:9000/google/fonts/OFL.txt", true},
        {"http://localhost:8080", "http://localhost:8080/google/fonts/OFL.txt", false},
        {"http://raw.githubusercontent.com", "http://raw.githubusercontent.com/google/fonts/OFL.txt", false},
        {"http://user@127.0.0.1:8080", "http://127.0.0.1:8080/google/fonts/OFL.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Source::acceptsDownload(c.address, c.base), c.accepted) << c.base << " " << c.address;
    // The base is judged alone here, before there is an address to compare. A bare host without a
    // scheme is unusable.
    EXPECT_TRUE(Source::usableBase("https://api.github.com"));
    EXPECT_TRUE(Source::usableBase("http://127.0.0.1:1234"));
    EXPECT_FALSE(Source::usableBase("http://api.github.com"));
    EXPECT_FALSE(Source::usableBase("api.github.com"));
}

TEST(GoogleFontSource, HostsComeFromTheSettingsWithTheirDefaults) {
    test::TemporaryHome home;
    Defaults defaults(home.root() / "defaults.json");
    EXPECT_EQ(Source::hosts(defaults),
              (Source::Hosts{"https://api.github.com", "https://raw.githubusercontent.com"}));
    defaults.set("glyphmere.googleFonts.listingBase", "http://127.0.0.1:4000/");
    defaults.set("glyphmere.googleFonts.rawBase", "http://127.0.0.1:4001");
    const Source::Hosts hosts = Source::hosts(defaults);
    // The trailing slash is kept as it was set. Joining the address removes it, so the listing
    // address below has one slash before "repos" and not two.
    EXPECT_EQ(hosts, (Source::Hosts{"http://127.0.0.1:4000/", "http://127.0.0.1:4001"}));
    EXPECT_EQ(Source::listingAddress(hosts, "apache", "robotoflex"),
              "http://127.0.0.1:4000/repos/google/fonts/contents/apache/robotoflex");
    // A default-constructed Hosts already holds the public hosts, so it works without any
    // settings.
    EXPECT_EQ(Source::listingAddress({}, "ofl", "inter"),
              "https://api.github.com/repos/google/fonts/contents/ofl/inter");
}

}  // namespace
}  // namespace GoogleFontCatalogTests

}  // namespace glyphmere
