/*
 * Passes named notifications to the handlers registered under that name. The Observation returned
 * by observe keeps a handler registered and removes it when destroyed, so the caller must hold on
 * to it. post delivers at once on the main thread and queues through MainContext from others,
 * while postHere delivers on the calling thread.
 */
#include "platform/NotificationHub.hpp"

#include <vector>

#include "platform/MainContext.hpp"

namespace glyphmere {

NotificationHub& NotificationHub::shared() {
    static NotificationHub hub;
    return hub;
}

NotificationHub::Observation::Observation(NotificationHub* hub, std::string name, unsigned long id)
    : hub_(hub), name_(std::move(name)), id_(id) {}

NotificationHub::Observation::Observation(Observation&& other) noexcept
    : hub_(other.hub_), name_(std::move(other.name_)), id_(other.id_) {
    // The emptied source no longer removes the registration when it is destroyed.
    other.hub_ = nullptr;
}

NotificationHub::Observation& NotificationHub::Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        // The registration held so far is removed before the new one takes its place.
        reset();
        hub_ = other.hub_;
        name_ = std::move(other.name_);
        id_ = other.id_;
        other.hub_ = nullptr;
    }
    return *this;
}

NotificationHub::Observation::~Observation() {
    reset();
}

void NotificationHub::Observation::reset() {
    if (hub_) hub_->removeObserver(name_, id_);
    hub_ = nullptr;
}

NotificationHub::Observation NotificationHub::observe(const std::string& name, Handler handler) {
    std::lock_guard lock(mutex_);
    unsigned long id = nextId_++;
    // Shared ownership lets a delivery under way keep a handler alive even if it is removed
    // meanwhile.
    observers_[name][id] = std::make_shared<Handler>(std::move(handler));
    return Observation(this, name, id);
}

void NotificationHub::removeObserver(const std::string& name, unsigned long id) {
    std::lock_guard lock(mutex_);
    auto it = observers_.find(name);
    if (it == observers_.end()) return;
    it->second.erase(id);
    if (it->second.empty()) observers_.erase(it);
}

void NotificationHub::post(const std::string& name, std::any object) {
    Notification notification{name, std::move(object)};
    if (MainContext::isMainThread()) {
        deliver(notification);
    } else {
        MainContext::post([this, notification = std::move(notification)] { deliver(notification); });
    }
}

void NotificationHub::postHere(const std::string& name, std::any object) {
    deliver(Notification{name, std::move(object)});
}

void NotificationHub::deliver(const Notification& notification) {
    std::vector<std::shared_ptr<Handler>> handlers;
    {
        std::lock_guard lock(mutex_);
        auto it = observers_.find(notification.name);
        if (it == observers_.end()) return;
        for (auto& [id, handler] : it->second) handlers.push_back(handler);
    }
    // The handlers run without the lock, so they may themselves observe, post or drop an
    // Observation. One removed after the list was copied is still called this time.
    for (auto& handler : handlers) (*handler)(notification);
}

}  // namespace glyphmere
