#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace glyphmere {

struct Notification {
    std::string name;
    std::any object;
};

// Named notifications ("GlyphmereMenu", "GlyphmereCanvasFocus", …). A post on the main
// thread is delivered at once, in the order observers were added; a post from another
// thread is delivered on the main context.
class NotificationHub {
public:
    using Handler = std::function<void(const Notification&)>;

    // Removes its observer when destroyed.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&& other) noexcept;
        Observation& operator=(Observation&& other) noexcept;
        ~Observation();
        void reset();

    private:
        friend class NotificationHub;
        Observation(NotificationHub* hub, std::string name, unsigned long id);
        NotificationHub* hub_ = nullptr;
        std::string name_;
        unsigned long id_ = 0;
    };

    // Posted by the font catalogue on its scanning thread before it lists the fonts again:
    // whatever was laid out with the previous fonts is stale.
    static inline const std::string fontsChangedNotification = "GlyphmereFontsChanged";
    // Posted on the main thread as the program ends, before its windows go: open edits are
    // committed, pending saves finished.
    static inline const std::string applicationWillTerminateNotification =
        "GlyphmereApplicationWillTerminate";

    static NotificationHub& shared();

    [[nodiscard]] Observation observe(const std::string& name, Handler handler);
    void post(const std::string& name, std::any object = {});
    // Delivers at once on the calling thread, whichever it is; for names whose observers are
    // safe on any thread.
    void postHere(const std::string& name, std::any object = {});

private:
    void deliver(const Notification& notification);
    void removeObserver(const std::string& name, unsigned long id);

    std::mutex mutex_;
    unsigned long nextId_ = 1;
    std::map<std::string, std::map<unsigned long, std::shared_ptr<Handler>>> observers_;
};

}  // namespace glyphmere
