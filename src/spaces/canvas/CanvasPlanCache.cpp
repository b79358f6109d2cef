#include "spaces/canvas/CanvasPlanCache.hpp"

#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "platform/NotificationHub.hpp"
#include "platform/SerialQueue.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::CanvasPlanCache {
namespace {

struct Entry {
    TypeDirection direction;
    CanvasPlan plan;
    std::size_t textLength = 0;
    std::int64_t imageBytes = 0;
    std::uint64_t used = 0;
};

// A layout handed to the worker. It is claimed by whoever begins it: the worker, or plan()
// when the worker has not begun it yet.
struct Pending {
    std::shared_ptr<const TypeDirection> direction;
    std::shared_ptr<std::atomic<bool>> claimed;
    std::shared_future<CanvasPlan> plan;
};

struct State {
    std::mutex lock;
    std::map<std::string, Entry> entries;
    std::map<std::string, Pending> pending;
    std::uint64_t clock = 0;
    std::uint64_t generation = 0;  // raised by removeAll
    NotificationHub::Observation fontsChanged;
    std::unique_ptr<SerialQueue> worker;  // made by the first prepare
};

State& state() {
    static State* shared = [] {
        State* created = new State;  // lives until the process ends
        // Plans hold text laid out with the fonts of their time.
        created->fontsChanged = NotificationHub::shared().observe(NotificationHub::fontsChangedNotification,
                                                                  [](const Notification&) { removeAll(); });
        return created;
    }();
    return *shared;
}

std::int64_t addCapped(std::int64_t sum, double bytes) {
    double total = double(sum) + bytes;
    if (!std::isfinite(total) || total > double(maximumImageBytes)) return overBudgetImageBytes;
    return static_cast<std::int64_t>(std::ceil(total));
}

void evict(State& shared) {
    while (!shared.entries.empty()) {
        std::size_t text = 0;
        std::int64_t images = 0;
        for (const auto& [id, entry] : shared.entries) {
            text += entry.textLength;
            images += entry.imageBytes;
        }
        if (shared.entries.size() <= maximumEntries && text <= maximumTotalTextLength &&
            images <= maximumImageBytes) {
            return;
        }
        auto oldest = shared.entries.begin();
        for (auto it = shared.entries.begin(); it != shared.entries.end(); ++it) {
            if (it->second.used < oldest->second.used) oldest = it;
        }
        shared.entries.erase(oldest);
    }
}

}  // namespace

std::int64_t imageBytes(const CanvasImage& image) {
    double width = image.pixelWidth(), height = image.pixelHeight();
    if (width <= 0 || height <= 0) return overBudgetImageBytes;
    double estimate = std::max(width * height * 4, height * double(image.bytesPerRow()));
    if (!std::isfinite(estimate) || estimate > double(maximumImageBytes)) return overBudgetImageBytes;
    if (estimate <= 0) return overBudgetImageBytes;
    return static_cast<std::int64_t>(std::ceil(estimate));
}

namespace {

// A plan laid out with what the cache weighs it by.
struct Built {
    CanvasPlan plan;
    std::size_t textLength = 0;
    std::int64_t images = 0;
};

Built build(const TypeDirection& direction) {
    Built built{CanvasPlan(direction)};
    for (const auto& element : built.plan.elements) {
        if (element.text) built.textLength += element.text->length();
        if (element.image) built.images = addCapped(built.images, double(imageBytes(*element.image)));
    }
    auto addLayers = [&](const std::vector<ImportedLayer>& layers) {
        for (const auto& layer : layers) {
            if (layer.artworkData)
                built.images = addCapped(built.images, double(layer.artworkData->bytes.size()));
        }
    };
    if (direction.artworkLayers) addLayers(*direction.artworkLayers);
    if (direction.importedLayout) addLayers(direction.importedLayout->layers);
    return built;
}

// Stores the plan in place of the canvas's earlier one, when within the limits; the lock held.
void keep(State& shared, const TypeDirection& direction, const Built& built, std::uint64_t stamp) {
    shared.entries.erase(direction.id);
    if (built.plan.elements.size() <= maximumElements && built.textLength <= maximumPlanTextLength &&
        built.images <= maximumImageBytes) {
        shared.entries[direction.id] = Entry{direction, built.plan, built.textLength, built.images, stamp};
    }
    evict(shared);
}

// The worker's part of a prepared layout.
void layOutPrepared(const std::shared_ptr<const TypeDirection>& direction,
                    const std::shared_ptr<std::atomic<bool>>& claimed,
                    const std::shared_ptr<std::promise<CanvasPlan>>& promise, std::uint64_t generation) {
    State& shared = state();
    auto ownPending = [&] {
        auto waiting = shared.pending.find(direction->id);
        return waiting != shared.pending.end() && waiting->second.claimed == claimed ? waiting
                                                                                     : shared.pending.end();
    };
    {
        std::lock_guard guard(shared.lock);
        // Another canvas took its place, or every plan was removed.
        if (ownPending() == shared.pending.end()) return;
    }
    if (claimed->exchange(true)) return;  // plan() lays it out itself
    try {
        Built built = build(*direction);
        {
            std::lock_guard guard(shared.lock);
            if (auto waiting = ownPending(); waiting != shared.pending.end()) shared.pending.erase(waiting);
            if (shared.generation == generation) keep(shared, *direction, built, ++shared.clock);
        }
        promise->set_value(std::move(built.plan));
    } catch (...) {
        {
            std::lock_guard guard(shared.lock);
            if (auto waiting = ownPending(); waiting != shared.pending.end()) shared.pending.erase(waiting);
        }
        promise->set_exception(std::current_exception());
    }
}

}  // namespace

CanvasPlan plan(const TypeDirection& direction) {
    State& shared = state();
    std::uint64_t stamp, generation;
    std::shared_future<CanvasPlan> underWay;
    {
        std::lock_guard guard(shared.lock);
        stamp = ++shared.clock;
        generation = shared.generation;
        auto it = shared.entries.find(direction.id);
        if (it != shared.entries.end() && it->second.direction == direction) {
            it->second.used = stamp;
            return it->second.plan;
        }
        auto waiting = shared.pending.find(direction.id);
        if (waiting != shared.pending.end() && *waiting->second.direction == direction) {
            if (waiting->second.claimed->exchange(true))
                underWay = waiting->second.plan;  // the worker has begun it
            else
                shared.pending.erase(waiting);
        }
    }
    if (underWay.valid()) {
        CanvasPlan done = underWay.get();
        std::lock_guard guard(shared.lock);
        if (shared.generation == generation) return done;
    }

    Built built = build(direction);
    std::lock_guard guard(shared.lock);
    keep(shared, direction, built, stamp);
    return std::move(built.plan);
}

void prepare(const TypeDirection& direction) {
    State& shared = state();
    std::lock_guard guard(shared.lock);
    auto it = shared.entries.find(direction.id);
    if (it != shared.entries.end() && it->second.direction == direction) return;
    auto waiting = shared.pending.find(direction.id);
    if (waiting != shared.pending.end() && *waiting->second.direction == direction) return;
    auto canvas = std::make_shared<const TypeDirection>(direction);
    auto claimed = std::make_shared<std::atomic<bool>>(false);
    auto promise = std::make_shared<std::promise<CanvasPlan>>();
    shared.pending.insert_or_assign(direction.id, Pending{canvas, claimed, promise->get_future().share()});
    if (!shared.worker) shared.worker = std::make_unique<SerialQueue>("Canvas layout");
    shared.worker->async([canvas, claimed, promise, generation = shared.generation] {
        layOutPrepared(canvas, claimed, promise, generation);
    });
}

void finishPrepared() {
    State& shared = state();
    SerialQueue* worker = nullptr;
    {
        std::lock_guard guard(shared.lock);
        worker = shared.worker.get();
    }
    if (worker) worker->sync([] {});
}

void removeAll() {
    State& shared = state();
    std::lock_guard guard(shared.lock);
    shared.entries.clear();
    shared.pending.clear();
    ++shared.generation;
}

std::size_t count() {
    State& shared = state();
    std::lock_guard guard(shared.lock);
    return shared.entries.size();
}

bool contains(const std::string& canvasID) {
    State& shared = state();
    std::lock_guard guard(shared.lock);
    return shared.entries.count(canvasID) > 0;
}

}  // namespace glyphmere::CanvasPlanCache
