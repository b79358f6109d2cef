#pragma once
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/Error.hpp"

// HTTP(S) GET over libcurl: one whole body into memory, redirects never followed, the body
// bounded while it arrives, cancellation through the transfer's progress callback.
namespace glyphmere::Http {

namespace ErrorDomain {
// Transport failures; the code is libcurl's result code.
inline constexpr const char* transport = "Glyphmere.Http";
}  // namespace ErrorDomain

struct Request {
    std::string url;
    // Whole header lines, such as "User-Agent: Glyphmere".
    std::vector<std::string> headers;
    // The longest wait for the connection and then for each next bytes (whole seconds).
    std::chrono::milliseconds timeout{45'000};
    // The largest body accepted; a longer one fails with BodyTooLarge.
    std::uint64_t maximumBytes = 50'000'000;
};

struct Response {
    // The HTTP status; 0 when the answer was not HTTP.
    long status = 0;
    // The body of a 200 answer; other answers' bodies are not kept.
    std::string body;
};

// The body passed Request::maximumBytes (announced or received).
class BodyTooLarge : public Error {
public:
    explicit BodyTooLarge(std::uint64_t maximumBytes)
        : Error(ErrorDomain::transport,
                "The answer is larger than " + std::to_string(maximumBytes) + " bytes.") {}
};

// Performs the request on the calling thread. Throws BodyTooLarge, Cancelled once stop is
// requested, or an Error of ErrorDomain::transport for any other failure to get an answer.
Response get(const Request& request, std::stop_token stop = {});
// The same into the caller's buffer, which is cleared first and keeps its capacity, so a
// series of requests reuses one allocation (fresh pages are costly to fault in). Answers
// the status; the buffer holds the body of a 200 answer, is empty after any other answer,
// and holds nothing of use after a throw.
long get(const Request& request, std::string& body, std::stop_token stop = {});

// The parts of an absolute address as libcurl parses it, percent-encoding left as written.
struct Url {
    std::string scheme;
    std::string host;          // an IPv6 host without brackets
    std::optional<long> port;  // as written; none for the scheme's default
    std::string path;
    bool hasUserInfo = false;
    bool operator==(const Url&) const = default;
};
// None when the text is not an absolute address libcurl accepts.
std::optional<Url> parseUrl(const std::string& text);
// The port the address uses: the written one or the scheme's default.
long effectivePort(const Url& url);

// One request on a worker of its own; its outcome is posted to the main context. Destroying
// the transfer cancels it and waits for the worker; a cancelled transfer reports nothing.
class Transfer {
public:
    struct Outcome {
        std::optional<Response> response;
        std::exception_ptr error;  // set exactly when response is none
    };
    Transfer(Request request, std::function<void(Outcome)> done);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

private:
    std::shared_ptr<bool> alive_;
    std::jthread worker_;
};

}  // namespace glyphmere::Http
