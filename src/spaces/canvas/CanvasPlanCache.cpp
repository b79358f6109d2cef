/*
 * Keeps recently used plans in one map behind a mutex. A request looks for its plan under the
 * lock, builds it unlocked on a miss, then takes the lock again to store it and to evict the least
 * recently used entries. A shared clock stamps each request, and those stamps decide who is
 * evicted. A change of the fonts empties the map.
 */
#include "spaces/canvas/CanvasPlanCache.hpp"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/NotificationHub.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::CanvasPlanCache {
namespace {

// The direction is the copy that later requests are compared with. The two sizes are measured
// once, at storing, so that eviction only has to add them up.
struct Entry {
    TypeDirection direction;
    CanvasPlan plan;
    std::size_t textLength = 0;
    std::int64_t imageBytes = 0;
    std::uint64_t used = 0;
};

struct State {
    std::mutex lock;
    std::map<std::string, Entry> entries;
    std::uint64_t clock = 0;
    NotificationHub::Observation fontsChanged;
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

// Adds in floating point, so the sum can't overflow, and saturates: once it is over budget, adding
// further sizes keeps it there.
std::int64_t addCapped(std::int64_t sum, double bytes) {
    double total = double(sum) + bytes;
    if (!std::isfinite(total) || total > double(maximumImageBytes)) return overBudgetImageBytes;
    return static_cast<std::int64_t>(std::ceil(total));
}

// Drops the entry with the smallest stamp until all three limits hold; the caller holds the lock.
// Five plans of 450,000 text units make 2,250,000, so the oldest goes and 1,800,000 remain.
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
    // Takes the larger of four bytes per pixel and the real row size, which may include padding. A
    // 1000 by 500 picture with rows of 4,096 bytes counts as 2,048,000 instead of 2,000,000.
    double estimate = std::max(width * height * 4, height * double(image.bytesPerRow()));
    if (!std::isfinite(estimate) || estimate > double(maximumImageBytes)) return overBudgetImageBytes;
    if (estimate <= 0) return overBudgetImageBytes;
    return static_cast<std::int64_t>(std::ceil(estimate));
}

CanvasPlan plan(const TypeDirection& direction) {
    State& shared = state();
    std::uint64_t stamp;
    {
        std::lock_guard guard(shared.lock);
        // The stamp is taken at the request, so a plan that is slow to build ranks by when it was
        // asked for.
        stamp = ++shared.clock;
        auto it = shared.entries.find(direction.id);
        if (it != shared.entries.end() && it->second.direction == direction) {
            it->second.used = stamp;
            return it->second.plan;
        }
    }

    CanvasPlan built(direction);
    std::size_t textLength = 0;
    std::int64_t images = 0;
    for (const auto& element : built.elements) {
        if (element.text) textLength += element.text->length();
        if (element.image) images = addCapped(images, double(imageBytes(*element.image)));
    }
    // The entry keeps the direction as well as the plan, so encoded artwork counts toward the same
    // budget as the decoded pictures.
    auto addLayers = [&](const std::vector<ImportedLayer>& layers) {
        for (const auto& layer : layers) {
            if (layer.artworkData) images = addCapped(images, double(layer.artworkData->bytes.size()));
        }
    };
    if (direction.artworkLayers) addLayers(*direction.artworkLayers);
    if (direction.importedLayout) addLayers(direction.importedLayout->layers);

    std::lock_guard guard(shared.lock);
    // The former entry goes even when the new plan is too large to store. An oversized plan is
    // still returned to the caller, just built again at the next request.
    shared.entries.erase(direction.id);
    if (built.elements.size() <= maximumElements && textLength <= maximumPlanTextLength &&
        images <= maximumImageBytes) {
        shared.entries[direction.id] = Entry{direction, built, textLength, images, stamp};
    }
    evict(shared);
    return built;
}

void removeAll() {
    State& shared = state();
    std::lock_guard guard(shared.lock);
    shared.entries.clear();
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
