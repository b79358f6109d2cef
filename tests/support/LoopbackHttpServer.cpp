/*
 * Serves canned HTTP answers to tests over loopback: an accepting thread gives each connection a
 * handler thread, which reads one request head, looks its target up, records it, waits if the
 * answer stalls, then writes the reply. The answer table, request log, open connections and the
 * stop and release flags are shared under one mutex, with one condition variable announcing new
 * requests, releases and shutdown. Shutdown sets the stop flag first, then wakes whatever may be
 * blocked, and only then joins the threads.
 */
#include "support/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace glyphmere::test {

namespace {

// A send may take only part of the data, so the loop advances until nothing is left. MSG_NOSIGNAL
// turns a client that has hung up into a false result; without it SIGPIPE could end the test
// process.
bool sendAll(int connection, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool sendAll(int connection, const std::string& text) {
    return sendAll(connection, text.data(), text.size());
}

std::string reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        default:
            return "Status";
    }
}

// Gives chunk sizes in hexadecimal, lowest digit first and each inserted in front: 26 yields "a",
// then "1a". The do-while makes zero "0" rather than an empty string.
std::string hex(size_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    return text;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("The loopback server could not make a socket.");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // Port 0 lets the kernel choose, and getsockname writes the choice back into address. The
    // listener is closed here on failure because a throwing constructor never reaches the
    // destructor.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("The loopback server could not listen.");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // The lock must be released before the joins, since handlers need it to finish. Shutting
        // the connections down ends any recv a handler is blocked in.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
    }
    changed_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    // Safe to walk without the lock: the accepting thread, the only one that adds handlers, has
    // already been joined.
    for (std::thread& handler : handlers_) handler.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::answer(const std::string& target, HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    // The release flag is shared by all targets, so a new stalled answer also makes other stalled
    // requests wait again.
    if (answer.stalls) released_ = false;
    answers_[target] = std::move(answer);
}

void LoopbackHttpServer::releaseStalled() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool LoopbackHttpServer::waitForRequest(const std::string& target, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The log is never emptied, so a request that arrived before this call satisfies the wait at
    // once.
    return changed_.wait_for(lock, timeout, [&] {
        return std::any_of(received_.begin(), received_.end(),
                           [&](const Received& request) { return request.target == target; });
    });
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        // Held through registration, so the destructor either finds the connection in the list or
        // this thread sees the stop flag and closes it.
        std::lock_guard lock(mutex_);
        if (connection < 0) {
            if (stopping_ || (errno != EINTR && errno != ECONNABORTED)) return;
            continue;
        }
        if (stopping_) {
            ::close(connection);
            return;
        }
        connections_.push_back(connection);
        handlers_.emplace_back([this, connection] { serve(connection); });
    }
}

void LoopbackHttpServer::serve(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        head.append(buffer, static_cast<size_t>(got));
    }
    Received request;
    const size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos)
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // Here at is the line break before the header being read. For "GET /a HTTP/1.1" it starts at
    // 15, so the first header begins at 17. A repeated header name keeps its last value.
    for (size_t at = lineEnd; at != std::string::npos && at + 2 < head.size();) {
        const size_t next = head.find("\r\n", at + 2);
        const std::string line =
            head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers[name] = value;
        }
        at = next;
    }

    HttpAnswer answer = HttpAnswer::withStatus(404);
    bool send = false;
    {
        std::unique_lock lock(mutex_);
        if (auto found = answers_.find(request.target); found != answers_.end()) answer = found->second;
        // Logged before any stall, so waitForRequest() can see a request whose answer is still
        // held back.
        received_.push_back(request);
        changed_.notify_all();
        if (answer.stalls) changed_.wait(lock, [this] { return stopping_ || released_; });
        send = !stopping_;
    }
    if (send) {
        std::string reply =
            "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
        for (const std::string& line : answer.headers) reply += line + "\r\n";
        reply += "Connection: close\r\n";
        reply += answer.chunked ? std::string("Transfer-Encoding: chunked\r\n")
                                : "Content-Length: " + std::to_string(answer.body->size()) + "\r\n";
        reply += "\r\n";
        if (sendAll(connection, reply)) {
            const std::string& body = *answer.body;
            if (!answer.chunked) {
                sendAll(connection, body);
            } else {
                constexpr size_t piece = 65536;
                bool open = true;
                // A body of 100000 bytes goes out as chunks of 65536 ("10000") and 34464 ("86a0").
                // An empty body sends just the terminating zero chunk.
                for (size_t at = 0; open && at < body.size(); at += piece) {
                    const size_t size = std::min(piece, body.size() - at);
                    open = sendAll(connection, hex(size) + "\r\n") &&
                           sendAll(connection, body.data() + at, size) && sendAll(connection, "\r\n");
                }
                if (open) sendAll(connection, "0\r\n\r\n");
            }
        }
    }
    ::shutdown(connection, SHUT_WR);
    // Waits for the client to close, so the answer is not cut short by a reset.
    while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
    }
    // Removed from the list before closing, under the lock, so the destructor cannot shut down a
    // descriptor number that has since been reused.
    std::lock_guard lock(mutex_);
    connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
    ::close(connection);
}

}  // namespace glyphmere::test
