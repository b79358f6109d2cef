#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/SerialQueue.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"

namespace glyphmere {

// The token by which a newer audit run makes an older run's result worthless. Once
// cancelled it stays cancelled.
class WebFontAuditCancellation {
public:
    WebFontAuditCancellation() = default;
    WebFontAuditCancellation(const WebFontAuditCancellation&) = delete;
    WebFontAuditCancellation& operator=(const WebFontAuditCancellation&) = delete;

    void cancel();
    bool isCancelled() const;

private:
    mutable std::mutex lock_;
    bool cancelled_ = false;
};

// The one serial queue every audit run shares.
namespace WebFontAuditWork {

inline constexpr std::chrono::milliseconds startDelay{120};

// The queue "Quillnest.web-font-audit", made on first use; lives for the rest of the process.
SerialQueue& analysis();

// Runs `compute` on the queue no sooner than `delay` after now unless the token is cancelled
// by then, and hands its report to `deliver` (on the queue's thread) unless the token was
// cancelled while it ran. The caller posts the report on to the main context.
void schedule(std::shared_ptr<WebFontAuditCancellation> token, std::function<WebFontAuditReport()> compute,
              std::function<void(WebFontAuditReport)> deliver, std::chrono::milliseconds delay = startDelay);

}  // namespace WebFontAuditWork

}  // namespace glyphmere
