/*
 * Fetches an HTTP or HTTPS address with libcurl on the calling thread, and wraps that blocking
 * call in a worker whose outcome comes back through the main context. The write and progress
 * callbacks share one Receiver per request: the first fills the caller's buffer under the byte
 * cap, the second turns a stop request into an abort. Both signal by return code, and get() throws
 * the matching error once curl_easy_perform has returned.
 */
#include "platform/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/MainContext.hpp"
#include "platform/SharedLibrary.hpp"

namespace glyphmere::Http {

namespace {

// libcurl is opened by the first request or address read.
#define LIBCURL(name) GLYPHMERE_LIBRARY_FUNCTION(curl, name)

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { LIBCURL(curl_global_init)(CURL_GLOBAL_DEFAULT); });
}

// Owns the handle and header list of one request, so a throw in get() still frees both. libcurl
// does not copy the list, which is why it has to last as long as the transfer.
struct Easy {
    CURL* handle = LIBCURL(curl_easy_init)();
    curl_slist* headers = nullptr;
    ~Easy() {
        LIBCURL(curl_slist_free_all)(headers);
        if (handle) LIBCURL(curl_easy_cleanup)(handle);
    }
};

struct Receiver {
    CURL* handle;
    std::uint64_t maximumBytes;
    std::stop_token stop;
    std::string& body;
    bool tooLarge = false;
};

long responseCode(CURL* handle) {
    long status = 0;
    LIBCURL(curl_easy_getinfo)(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// libcurl fails the transfer when the answer differs from the bytes offered. The body of an answer
// other than 200 is therefore reported as consumed but dropped, and the request still ends with
// its status.
size_t receive(char* data, size_t size, size_t count, void* context) {
    auto& receiver = *static_cast<Receiver*>(context);
    const size_t bytes = size * count;
    if (responseCode(receiver.handle) != 200) return bytes;
    if (receiver.body.size() + bytes > receiver.maximumBytes) {
        // The error return surfaces as a plain write error; this flag lets get() tell the cause.
        // With a cap of 10 and 8 bytes held, a 3-byte piece stops the transfer and is not
        // appended.
        receiver.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (receiver.body.empty()) {
        // One allocation for an announced length (already known to be within the cap);
        // a buffer reused from an earlier request may be large enough already.
        curl_off_t announced = -1;
        LIBCURL(curl_easy_getinfo)(receiver.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > 0 && static_cast<std::uint64_t>(announced) <= receiver.maximumBytes)
            receiver.body.reserve(static_cast<size_t>(announced));
    }
    receiver.body.append(data, bytes);
    return bytes;
}

int progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Receiver*>(context)->stop.stop_requested() ? 1 : 0;
}

Error transportError(CURLcode code, const char* detail) {
    // The buffer stays empty when libcurl has no detail, and the general text of the code stands
    // in.
    std::string reason = detail[0] ? detail : LIBCURL(curl_easy_strerror)(code);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '.')) reason.pop_back();
    return Error(ErrorDomain::transport, "The server could not be reached: " + reason + ".",
                 static_cast<int>(code));
}

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    // Flags of 0 ask for no default port, so an address without a written port yields none. The
    // text belongs to libcurl and goes back through curl_free.
    if (LIBCURL(curl_url_get)(url, which, &text, 0) != CURLUE_OK) return std::nullopt;
    std::string value = text;
    LIBCURL(curl_free)(text);
    return value;
}

}  // namespace

Response get(const Request& request, std::stop_token stop) {
    Response response;
    response.status = get(request, response.body, stop);
    return response;
}

long get(const Request& request, std::string& body, std::stop_token stop) {
    initialiseOnce();
    body.clear();
    Easy easy;
    if (!easy.handle) throw Error(ErrorDomain::transport, "The network connection could not be prepared.");
    for (const std::string& header : request.headers) {
        curl_slist* grown = LIBCURL(curl_slist_append)(easy.headers, header.c_str());
        if (!grown) throw Error(ErrorDomain::transport, "The network connection could not be prepared.");
        easy.headers = grown;
    }
    Receiver receiver{easy.handle, request.maximumBytes, stop, body};
    char detail[CURL_ERROR_SIZE] = {};
    CURL* h = easy.handle;
    LIBCURL(curl_easy_setopt)(h, CURLOPT_URL, request.url.c_str());
    LIBCURL(curl_easy_setopt)(h, CURLOPT_HTTPHEADER, easy.headers);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_FOLLOWLOCATION, 0L);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_PROTOCOLS_STR, "http,https");
    LIBCURL(curl_easy_setopt)(h, CURLOPT_NOSIGNAL, 1L);
    // The time-out bounds each wait (connecting, then each pause between bytes), not the whole
    // transfer, so a large file on a slow line still arrives.
    const long seconds = std::max<long>(1, static_cast<long>((request.timeout.count() + 999) / 1000));
    LIBCURL(curl_easy_setopt)(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    LIBCURL(curl_easy_setopt)(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up to whole seconds with a floor of 1, as 0 would switch the check off: 1500 ms
    // gives 2, 0 ms gives 1.
    LIBCURL(curl_easy_setopt)(h, CURLOPT_LOW_SPEED_TIME, seconds);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maximumBytes));
    LIBCURL(curl_easy_setopt)(h, CURLOPT_WRITEFUNCTION, receive);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_WRITEDATA, &receiver);
    // libcurl calls the progress function only when this is 0; cancellation depends on it.
    LIBCURL(curl_easy_setopt)(h, CURLOPT_NOPROGRESS, 0L);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_XFERINFOFUNCTION, progress);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_XFERINFODATA, &receiver);
    LIBCURL(curl_easy_setopt)(h, CURLOPT_ERRORBUFFER, detail);
    // Accept-Encoding: whatever libcurl can decode; the cap applies to the decoded body.
    LIBCURL(curl_easy_setopt)(h, CURLOPT_ACCEPT_ENCODING, "");

    const CURLcode result = LIBCURL(curl_easy_perform)(h);
    // Size is tested first, because a body stopped by receive() would otherwise pass for a
    // transport failure.
    if (receiver.tooLarge || result == CURLE_FILESIZE_EXCEEDED) throw BodyTooLarge(request.maximumBytes);
    if (result == CURLE_ABORTED_BY_CALLBACK && stop.stop_requested()) throw Cancelled();
    if (result != CURLE_OK) throw transportError(result, detail);
    return responseCode(h);
}

std::optional<Url> parseUrl(const std::string& text) {
    initialiseOnce();
    CURLU* handle = LIBCURL(curl_url)();
    if (!handle) return std::nullopt;
    std::optional<Url> url;
    // The path keeps its dot segments: /a/../b is not folded to /b.
    if (LIBCURL(curl_url_set)(handle, CURLUPART_URL, text.c_str(), CURLU_PATH_AS_IS) == CURLUE_OK) {
        Url parsed;
        parsed.scheme = part(handle, CURLUPART_SCHEME).value_or("");
        parsed.host = part(handle, CURLUPART_HOST).value_or("");
        if (parsed.host.size() >= 2 && parsed.host.front() == '[' && parsed.host.back() == ']')
            parsed.host = parsed.host.substr(1, parsed.host.size() - 2);
        if (std::optional<std::string> port = part(handle, CURLUPART_PORT)) parsed.port = std::stol(*port);
        parsed.path = part(handle, CURLUPART_PATH).value_or("");
        parsed.hasUserInfo = part(handle, CURLUPART_USER) || part(handle, CURLUPART_PASSWORD) ||
                             part(handle, CURLUPART_OPTIONS);
        url = std::move(parsed);
    }
    LIBCURL(curl_url_cleanup)(handle);
    return url;
}

long effectivePort(const Url& url) {
    if (url.port) return *url.port;
    if (url.scheme == "https") return 443;
    if (url.scheme == "http") return 80;
    return 0;
}

// alive_ is made before worker_ because the worker's lambda takes a weak reference to it. done
// runs on the main context, or not at all once the flag is false or gone.
Transfer::Transfer(Request request, std::function<void(Outcome)> done)
    : alive_(std::make_shared<bool>(true)) {
    worker_ = std::jthread([request = std::move(request), done = std::move(done),
                            alive = std::weak_ptr<bool>(alive_)](std::stop_token stop) mutable {
        Outcome outcome;
        try {
            outcome.response = get(request, stop);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        if (stop.stop_requested()) return;
        MainContext::post([alive, done = std::move(done), outcome = std::move(outcome)]() mutable {
            std::shared_ptr<bool> flag = alive.lock();
            if (flag && *flag) done(std::move(outcome));
        });
    });
}

// The flag drops an outcome already posted but not yet run; the stop request ends one still in
// progress. It is a plain bool also read on the main context, so destroy the transfer on that
// thread. worker_, declared last, is destroyed first, and its destructor joins.
Transfer::~Transfer() {
    *alive_ = false;
    worker_.request_stop();
}

}  // namespace glyphmere::Http
