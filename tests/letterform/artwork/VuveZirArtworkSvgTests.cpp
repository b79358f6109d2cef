/*
 * Feeds small SVG documents to the artwork reader and compares the outcome with one of two fixed
 * refusal sentences, or with none when the document renders. Checks on the raw text come before
 * checks on the parsed content, and the expected sentence tells which group stopped a document.
 * Most cases wrap a fragment in a shared root element, so they differ from an accepted document by
 * the part under test. The last test keeps a local listener open to see whether reading a document
 * causes a network connection.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "platform/SvgValidation.hpp"
#include "support/TestFiles.hpp"

namespace VuveZirArtworkSvgTests {

using namespace glyphmere;

namespace {

const std::string svgNotPlain =
    "Use a plain, outlined SVG under 10 MB without external resources or document entities.";
// Expected once the text checks have passed and an element, an attribute or a value is refused. A
// zero size and markup that is not well formed end here too.
const std::string svgUnsupported =
    "This SVG uses unsupported content. Convert text to outlines, expand effects, and export a plain SVG "
    "with "
    "paths, shapes and strokes, or use PNG.";

// rootAttributes is pasted straight after the height, so a non-empty value has to begin with a
// space, as the xmlns:xlink cases do.
std::string svgWith(const std::string& body, const std::string& rootAttributes = "") {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50")~" + rootAttributes + ">" +
           body + "</svg>";
}

const std::string svgShape = R"~(<path d="M10 10 H90 V40 H10 Z"/>)~";

// "" when the SVG renders, else the sentence it is refused with.
std::string svgOutcome(const std::string& bytes) {
    // Only VuveZirArtworkError becomes a sentence; another exception type leaves this function and
    // fails the test.
    try {
        VuveZirArtworkReader::svgImage(bytes);
        return "";
    } catch (const VuveZirArtworkError& error) {
        return error.what();
    }
}

// A TCP listener on 127.0.0.1 that tells whether anything has connected to it.
class LoopbackListener {
public:
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so bind picks a free one. getsockname then writes the chosen port back
        // into address, which is why it has to run after bind and before port_ is set.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 16) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback listener";
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(fd_); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Whether a connection waits, looking for up to timeoutMs.
    bool connected(int timeoutMs) const {
        // A listening socket becomes readable when a connection waits to be accepted. Nothing here
        // accepts, so a connection stays visible to later calls. poll returns 0 on a timeout,
        // which reads as not connected.
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, timeoutMs) > 0;
    }
    // The kernel completes the handshake within the listen backlog, so connect succeeds without an
    // accept. Closing the client leaves the connection pending for connected() to find.
    void connectOnce() const {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(client);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace

TEST(VuveZirArtworkSvg, AttributeAndElementRules) {
    struct Case {
        const char* what;
        std::string bytes;
        bool renders;
    };
    // Spellings such as ONclick, HTTPS and @IMPORT show that matching ignores case. A clip-path is
    // judged by its form: url(#Clip_1-A) renders although no such clip path exists, while url(#c)
    // x is refused for the text after it. Values are checked after decoding, so character
    // reference 92 is refused as a backslash, whereas a decoded ampersand passes.
    const std::vector<Case> cases = {
        {"plain paths in the SVG namespace", svgWith(svgShape), true},
        {"every allowed element",
         svgWith(
             R"~(<title>t</title><desc>d</desc><metadata/><defs><clipPath id="c"><rect width="5" height="5"/>)~"
             R"~(</clipPath></defs><g><circle r="3"/><ellipse rx="2" ry="1"/><line x2="4"/><polyline points="0 0 1 1"/>)~"
             R"~(<polygon points="0 0 1 1 0 1"/><use href="#c"/></g>)~"),
         true},
        {"local clip-path in capitals", svgWith(R"~(<g clip-path="url(#Clip_1-A)">)~" + svgShape + "</g>"),
         true},
        {"event attribute", svgWith(R"~(<path ONclick="x" d="M0 0"/>)~"), false},
        {"image element", svgWith(R"~(<image href="#a"/>)~"), false},
        {"style element", svgWith("<style>path{fill:red}</style>"), false},
        {"text element", svgWith("<text>A</text>"), false},
        {"prefixed svg element", R"~(<s:svg xmlns:s="http://www.w3.org/2000/svg" width="9" height="9"/>)~",
         false},
        {"href to http", svgWith(R"~(<use href="http://example.com/a.svg#x"/>)~"), false},
        {"xlink:href outside the document",
         svgWith(R"~(<use xlink:href="a.svg#x"/>)~", R"~( xmlns:xlink="http://www.w3.org/1999/xlink")~"),
         false},
        {"xlink:href inside the document",
         svgWith(R"~(<defs><path id="p" d="M0 0 H5 V5 Z"/></defs><use xlink:href="#p"/>)~",
                 R"~( xmlns:xlink="http://www.w3.org/1999/xlink")~"),
         true},
        {"paint server by url(", svgWith(R"~(<path fill="url(#grad)" d="M0 0"/>)~"), false},
        {"clip-path to a foreign url", svgWith(R"~(<g clip-path="url(other.svg#c)"/>)~"), false},
        {"clip-path with more after it", svgWith(R"~(<g clip-path="url(#c) x"/>)~"), false},
        {"https in a value", svgWith(R"~(<path id="HTTPS://x" d="M0 0"/>)~"), false},
        {"@import in a value", svgWith(R"~(<path class="@IMPORT" d="M0 0"/>)~"), false},
        {"decoded ampersand", svgWith(R"~(<path id="a&amp;b" d="M10 10 H20 V20 Z"/>)~"), true},
        {"backslash as a character reference", svgWith(R"~(<path id="a&#92;b" d="M0 0"/>)~"), false},
        {"not well formed", svgWith("<g>"), false},
        {"neither size nor viewBox", R"~(<svg xmlns="http://www.w3.org/2000/svg">)~" + svgShape + "</svg>",
         false},
        {"zero size", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="10"/>)~", false},
        {"processing instruction", "<?pi data?>" + svgWith(svgShape), false},
    };
    for (const Case& c : cases) EXPECT_EQ(svgOutcome(c.bytes), c.renders ? "" : svgUnsupported) << c.what;
}

TEST(VuveZirArtworkSvg, TextChecksComeFirst) {
    // The padding alone fills the limit, so the root element pushes the first document over it.
    // 0xC3 opens a two-byte UTF-8 sequence that "(" cannot complete. The entity sits inside a
    // comment, which a parser would skip, so that case depends on a search of the raw text.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"over 10 MB", svgWith(std::string(VuveZirArtworkReader::svgByteLimit, ' '))},
        {"not UTF-8", svgWith("<title>\xC3(</title>")},
        {"doctype in lower case", "<!doctype svg>" + svgWith(svgShape)},
        {"entity in a comment", svgWith("<!-- <!entity -->" + svgShape)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_EQ(svgOutcome(bytes), svgNotPlain) << what;
    // Subtracting the length of the empty wrapper makes the total land exactly on the limit, which
    // is still accepted.
    const std::string atLimit =
        svgWith(std::string(VuveZirArtworkReader::svgByteLimit - svgWith("").size(), ' '));
    EXPECT_EQ(atLimit.size(), VuveZirArtworkReader::svgByteLimit);
    EXPECT_EQ(svgOutcome(atLimit), "");
}

TEST(VuveZirArtworkSvg, ElementAndDepthLimits) {
    // The root counts as an element and as a level, hence count - 1 and depth - 1: 30,000 elements
    // are the root and 29,999 children, and depth 128 is the root and 127 nested groups.
    auto elements = [](int count) { return svgWith(test::repeated("<g/>", count - 1)); };
    auto nested = [](int depth) {
        return svgWith(test::repeated("<g>", depth - 1) + test::repeated("</g>", depth - 1));
    };
    EXPECT_EQ(svgOutcome(elements(30'000)), "");
    EXPECT_EQ(svgOutcome(elements(30'001)), svgUnsupported);
    EXPECT_EQ(svgOutcome(nested(128)), "");
    EXPECT_EQ(svgOutcome(nested(129)), svgUnsupported);
}

TEST(VuveZirArtworkSvg, DeclarationsAndInstructionsAreRefusedByTheParserToo) {
    // Calls the validator directly, because through svgImage the doctype cases would already be
    // stopped by the text checks. The XML declaration passes although it is written like a
    // processing instruction.
    EXPECT_TRUE(SvgValidation::allows(svgWith(svgShape)));
    EXPECT_TRUE(SvgValidation::allows(R"~(<?xml version="1.0" encoding="UTF-8"?>)~" + svgWith(svgShape)));
    for (const std::string& bytes : {R"~(<!DOCTYPE svg [<!ENTITY e "x">]>)~" + svgWith(svgShape),
                                     R"~(<!DOCTYPE svg SYSTEM "x.dtd">)~" + svgWith(svgShape),
                                     R"~(<?xml-stylesheet href="a.css"?>)~" + svgWith(svgShape)})
        EXPECT_FALSE(SvgValidation::allows(bytes)) << bytes;
}

TEST(VuveZirArtworkSvg, HostileDocumentsLoadNothingFromOutside) {
    const LoopbackListener listener;
    // The first 16 characters are the scheme and host, so substr(16) leaves a colon, the port and
    // a slash for the cases that spell the beginning differently.
    const std::string url = listener.url();
    // The doctype cases expect svgNotPlain because the text checks run first. Two cases spell an
    // address indirectly: character reference 104 decodes to h, which completes http, and the CSS
    // escape \72 stands for r, which completes url.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"~(<?xml-stylesheet type="text/css" href=")~" + url + R"~(a.css"?>)~" + svgWith(svgShape),
         svgUnsupported},
        {R"~(<!DOCTYPE svg SYSTEM ")~" + url + R"~(a.dtd">)~" + svgWith(svgShape), svgNotPlain},
        {R"~(<!DOCTYPE svg [<!ENTITY e SYSTEM ")~" + url + R"~(e">]>)~" + svgWith("<title>&e;</title>"),
         svgNotPlain},
        {svgWith(R"~(<use href="&#104;ttp://127.0.0.1)~" + url.substr(16) + R"~(a.svg#x"/>)~"),
         svgUnsupported},
        {svgWith(R"~(<use href="file:///etc/hostname#x"/>)~"), svgUnsupported},
        {svgWith(R"~(<path style="fill:url()~" + url + R"~(p)" d="M0 0 H9 V9 Z"/>)~"), svgUnsupported},
        {svgWith(R"~(<path style="fill:u\72l(//127.0.0.1)~" + url.substr(16) + R"~(p)" d="M0 0 H9 V9 Z"/>)~"),
         svgUnsupported},
        {svgWith(R"~(<g xml:base=")~" + url + R"~("><use href="#a"/></g>)~"), svgUnsupported},
        {svgWith(R"~(<image href=")~" + url + R"~(a.png" width="9" height="9"/>)~"), svgUnsupported},
        {svgWith(R"~(<script>fetch(")~" + url + R"~(")</script>)~"), svgUnsupported},
        {svgWith(R"~(<foreignObject><img xmlns="http://www.w3.org/1999/xhtml" src=")~" + url +
                 R"~("/></foreignObject>)~"),
         svgUnsupported},
        {svgWith(R"~(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href=")~" + url +
                 R"~(a.svg"/>)~"),
         svgUnsupported},
        {svgWith(svgShape, R"~( onload="fetch(')~" + url + R"~(')")~"), svgUnsupported},
        {svgWith(R"~(<path fill="data:text/css,x" d="M0 0"/>)~"), svgUnsupported},
    };
    for (const auto& [bytes, sentence] : cases) {
        EXPECT_EQ(svgOutcome(bytes), sentence) << bytes;
        // A timeout of 0 looks without waiting, and checking inside the loop ties a connection to
        // the document that was just read.
        EXPECT_FALSE(listener.connected(0)) << bytes;
    }
    // The listener does see a connection.
    listener.connectOnce();
    // Shows that the false results above mean no connection was made, not that the listener could
    // not notice one. The minute is an upper bound; poll returns as soon as the connection is
    // pending.
    EXPECT_TRUE(listener.connected(60'000));
}

}  // namespace VuveZirArtworkSvgTests
