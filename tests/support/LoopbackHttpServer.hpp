#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glyphmere::test {

// One canned answer of the loopback server.
struct HttpAnswer {
    int status = 200;
    std::shared_ptr<const std::string> body = std::make_shared<std::string>();
    // Sent in chunks without a Content-Length.
    bool chunked = false;
    // Held back until releaseStalled() (then sent) or until the server stops (never sent).
    bool stalls = false;
    // Extra header lines, such as "Location: /elsewhere".
    std::vector<std::string> headers;

    static HttpAnswer ok(std::string body) {
        HttpAnswer answer;
        answer.body = std::make_shared<std::string>(std::move(body));
        return answer;
    }
    static HttpAnswer withStatus(int code) {
        HttpAnswer answer;
        answer.status = code;
        return answer;
    }
};

// An HTTP/1.1 server on 127.0.0.1 at a port the kernel chooses, answering GET requests from a
// table of request targets (anything else is 404), one thread per connection, each
// connection closed after its answer. Stopped and joined by its destructor.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:" + port.
    std::string base() const;
    void answer(const std::string& target, HttpAnswer answer);

    struct Received {
        std::string target;
        std::map<std::string, std::string> headers;  // names lower-cased
    };
    std::vector<Received> received() const;
    // Sends the held-back answers, and every later stalled one at once until answer() sets a new
    // stalled answer.
    void releaseStalled();
    // Waits until a request for the target has arrived; false after the time-out.
    bool waitForRequest(const std::string& target, std::chrono::milliseconds timeout) const;

private:
    void acceptLoop();
    void serve(int connection);

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool released_ = false;
    std::map<std::string, HttpAnswer> answers_;
    std::vector<Received> received_;
    std::vector<int> connections_;
    std::vector<std::thread> handlers_;
    std::thread acceptor_;
};

}  // namespace glyphmere::test
