#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Http.hpp"
#include "platform/MainContext.hpp"
#include "support/LoopbackHttpServer.hpp"

namespace glyphmere {
namespace HttpTests {

namespace {

using test::HttpAnswer;
using test::LoopbackHttpServer;
constexpr std::chrono::seconds ceiling{120};

Http::Request requestFor(const std::string& url, std::uint64_t maximumBytes = 1000) {
    Http::Request request;
    request.url = url;
    request.headers = {"User-Agent: Glyphmere"};
    request.maximumBytes = maximumBytes;
    return request;
}

TEST(Http, AnswersTheStatusAndKeepsOnlyTheBodyOfA200) {
    LoopbackHttpServer server;
    server.answer("/ok", HttpAnswer::ok("hello"));
    HttpAnswer missing = HttpAnswer::withStatus(404);
    missing.body = std::make_shared<std::string>("not here");
    server.answer("/missing", missing);
    HttpAnswer moved = HttpAnswer::withStatus(302);
    moved.headers = {"Location: /ok"};
    server.answer("/moved", moved);

    const Http::Response ok = Http::get(requestFor(server.base() + "/ok"));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    const Http::Response notFound = Http::get(requestFor(server.base() + "/missing"));
    EXPECT_EQ(notFound.status, 404);
    EXPECT_EQ(notFound.body, "");
    // A redirect is answered as it is, never followed.
    const Http::Response redirect = Http::get(requestFor(server.base() + "/moved"));
    EXPECT_EQ(redirect.status, 302);
    std::size_t okRequests = 0;
    for (const LoopbackHttpServer::Received& request : server.received()) {
        okRequests += request.target == "/ok";
        EXPECT_EQ(request.headers.at("user-agent"), "Glyphmere");
    }
    EXPECT_EQ(okRequests, 1u);
}

TEST(Http, ABufferOfTheCallerHoldsOnlyTheLatestBody) {
    LoopbackHttpServer server;
    server.answer("/long", HttpAnswer::ok(std::string(900, 'l')));
    server.answer("/short", HttpAnswer::ok("short"));
    std::string body = "stale";
    EXPECT_EQ(Http::get(requestFor(server.base() + "/long"), body), 200);
    EXPECT_EQ(body, std::string(900, 'l'));
    EXPECT_EQ(Http::get(requestFor(server.base() + "/short"), body), 200);
    EXPECT_EQ(body, "short");
    EXPECT_EQ(Http::get(requestFor(server.base() + "/missing"), body), 404);
    EXPECT_EQ(body, "");
}

TEST(Http, RefusesABodyOverTheCapWhetherAnnouncedOrChunked) {
    LoopbackHttpServer server;
    struct Case {
        std::size_t size;
        bool chunked;
        bool accepted;
    };
    const Case cases[] = {{1000, false, true},
                          {1000, true, true},
                          {1001, false, false},
                          {1001, true, false},
                          {70'000, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.chunked ? " chunked" : " announced"));
        HttpAnswer answer = HttpAnswer::ok(std::string(c.size, 'x'));
        answer.chunked = c.chunked;
        server.answer("/body", answer);
        if (c.accepted) {
            EXPECT_EQ(Http::get(requestFor(server.base() + "/body")).body.size(), c.size);
        } else {
            EXPECT_THROW(Http::get(requestFor(server.base() + "/body")), Http::BodyTooLarge);
        }
    }
}

TEST(Http, ReportsATransportFailureAsATransportError) {
    LoopbackHttpServer server;
    HttpAnswer slow;
    slow.stalls = true;
    server.answer("/slow", slow);
    Http::Request request = requestFor(server.base() + "/slow");
    request.timeout = std::chrono::seconds(1);
    try {
        Http::get(request);
        FAIL() << "a stalled answer was not timed out";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), Http::ErrorDomain::transport);
        EXPECT_EQ(error.code(), 28);  // CURLE_OPERATION_TIMEDOUT
        EXPECT_NE(std::string(error.what()).find("The server could not be reached: "), std::string::npos);
    }
    EXPECT_THROW(Http::get(requestFor("http://127.0.0.1:1/closed")), Error);
}

TEST(Http, StopsAStalledTransferWhenCancelled) {
    LoopbackHttpServer server;
    HttpAnswer slow;
    slow.stalls = true;
    server.answer("/slow", slow);
    Http::Request request = requestFor(server.base() + "/slow");
    request.timeout = std::chrono::minutes(30);
    std::stop_source stop;
    std::jthread canceller([&] {
        if (server.waitForRequest("/slow", ceiling)) stop.request_stop();
    });
    EXPECT_THROW(Http::get(request, stop.get_token()), Cancelled);
}

TEST(Http, TransferPostsItsOutcomeToTheMainContext) {
    MainContext::isMainThread();
    LoopbackHttpServer server;
    server.answer("/ok", HttpAnswer::ok("posted"));
    std::optional<Http::Transfer::Outcome> outcome;
    bool onMain = false;
    Http::Transfer transfer(requestFor(server.base() + "/ok"), [&](Http::Transfer::Outcome result) {
        onMain = MainContext::isMainThread();
        outcome = std::move(result);
    });
    ASSERT_TRUE(MainContext::runUntil([&] { return outcome.has_value(); }, ceiling));
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(outcome->response->body, "posted");
    EXPECT_FALSE(outcome->error);

    // A failure arrives as the error.
    std::optional<Http::Transfer::Outcome> failed;
    Http::Transfer refused(requestFor("http://127.0.0.1:1/closed"),
                           [&](Http::Transfer::Outcome result) { failed = std::move(result); });
    ASSERT_TRUE(MainContext::runUntil([&] { return failed.has_value(); }, ceiling));
    EXPECT_FALSE(failed->response);
    EXPECT_TRUE(failed->error);
}

TEST(Http, DestroyingATransferCancelsItWithoutReporting) {
    MainContext::isMainThread();
    LoopbackHttpServer server;
    HttpAnswer slow;
    slow.stalls = true;
    server.answer("/slow", slow);
    Http::Request request = requestFor(server.base() + "/slow");
    request.timeout = std::chrono::minutes(30);
    bool reported = false;
    {
        Http::Transfer transfer(request, [&](Http::Transfer::Outcome) { reported = true; });
        ASSERT_TRUE(server.waitForRequest("/slow", ceiling));
    }
    // Anything the worker posted has been run by now; nothing was.
    bool drained = false;
    MainContext::post([&] { drained = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return drained; }, ceiling));
    EXPECT_FALSE(reported);
}

TEST(Http, ParsesAddressesIntoTheirParts) {
    const std::optional<Http::Url> url = Http::parseUrl("https://raw.example.com:8443/google/fonts/./a%2Fb");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->host, "raw.example.com");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/google/fonts/./a%2Fb");
    EXPECT_FALSE(url->hasUserInfo);
    EXPECT_EQ(Http::effectivePort(*url), 8443);

    const std::optional<Http::Url> loopback = Http::parseUrl("http://[::1]/x");
    ASSERT_TRUE(loopback);
    EXPECT_EQ(loopback->host, "::1");
    EXPECT_EQ(Http::effectivePort(*loopback), 80);
    EXPECT_TRUE(Http::parseUrl("https://user:secret@example.com/")->hasUserInfo);
    EXPECT_TRUE(Http::parseUrl("https://user@example.com/")->hasUserInfo);
    EXPECT_FALSE(Http::parseUrl("not an address"));
    EXPECT_FALSE(Http::parseUrl("/google/fonts/relative"));
}

}  // namespace
}  // namespace HttpTests

}  // namespace glyphmere
