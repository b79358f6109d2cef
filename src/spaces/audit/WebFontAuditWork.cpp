#include "spaces/audit/WebFontAuditWork.hpp"

#include <thread>
#include <utility>

namespace glyphmere {

void WebFontAuditCancellation::cancel() {
    std::lock_guard guard(lock_);
    cancelled_ = true;
}

bool WebFontAuditCancellation::isCancelled() const {
    std::lock_guard guard(lock_);
    return cancelled_;
}

namespace WebFontAuditWork {

SerialQueue& analysis() {
    static SerialQueue queue("Quillnest.web-font-audit");
    return queue;
}

void schedule(std::shared_ptr<WebFontAuditCancellation> token, std::function<WebFontAuditReport()> compute,
              std::function<void(WebFontAuditReport)> deliver, std::chrono::milliseconds delay) {
    const auto start = std::chrono::steady_clock::now() + delay;
    // Runs start in scheduling order and their start times grow with it, so waiting on the
    // serial worker delays no later run beyond its own start time.
    analysis().async(
        [token = std::move(token), compute = std::move(compute), deliver = std::move(deliver), start] {
            std::this_thread::sleep_until(start);
            if (token->isCancelled()) return;
            WebFontAuditReport report = compute();
            if (token->isCancelled()) return;
            deliver(std::move(report));
        });
}

}  // namespace WebFontAuditWork

}  // namespace glyphmere
