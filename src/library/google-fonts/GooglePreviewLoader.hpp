#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace glyphmere {

class Font;
class GooglePreviewFonts;

// Turns a catalogue family into a font to preview it in: finds the family's folder in the
// public font repository, reads its METADATA.pb for a ".ttf" name, downloads that file into
// the private preview space and caches the font. At most three loads work at once; the
// others wait for a slot, which a finishing load hands to the longest waiter. One
// mutex-guarded object; load() blocks its caller and may run on any thread.
class GooglePreviewLoader {
public:
    inline static constexpr std::size_t countLimit = 48;
    inline static constexpr std::uint64_t costLimit = 67'108'864;
    inline static constexpr int slotCount = 3;
    inline static constexpr int noPreviewCode = 4;
    inline static constexpr int unreadableCode = 5;
    // The size of the cached fonts; previews make their own sizes from them.
    inline static constexpr double fontSize = 12;

    // The process's loader, on the raw-file host of the settings and the shared preview space.
    static GooglePreviewLoader& shared();
    // rawBase: the repository's raw-file base address, as GoogleFontSource::Hosts::rawBase.
    GooglePreviewLoader(std::string rawBase, GooglePreviewFonts& fonts);
    GooglePreviewLoader(const GooglePreviewLoader&) = delete;
    GooglePreviewLoader& operator=(const GooglePreviewLoader&) = delete;

    // The font of the family (as the catalogue writes it). Throws the fetch's errors,
    // Cancelled once stop is requested, and the "Glyphmere" errors 4 (no preview file) and
    // 5 (not a font). Failures are not cached.
    std::shared_ptr<const Font> load(const std::string& family, std::stop_token stop = {});

    // The METADATA.pb names a preview may use, in order: every `filename: "….ttf"` entry
    // that is a single path component. The text is read as UTF-8, bad bytes replaced.
    static std::vector<std::string> metadataFileNames(const std::string& metadata);
    // The name to preview: the first without "italic" in any case, else the first.
    static std::optional<std::string> chosenFileName(const std::vector<std::string>& names);

    // Observation for the checks: the slots in use, the waiting loads, the cached families,
    // and a hook told (under the loader's lock) the family of each load given a slot.
    int active() const;
    std::size_t waiting() const;
    bool cached(const std::string& family) const;
    std::size_t cachedCount() const;
    std::uint64_t cachedCost() const;
    void setSlotObserver(std::function<void(const std::string& family)> observer);
    // Waits until `count` loads wait for a slot; false after the time-out.
    bool waitForWaiting(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Waiter {
        std::string family;
        bool granted = false;
    };
    struct Cached {
        std::shared_ptr<const Font> font;
        std::uint64_t cost = 0;
        std::list<std::string>::iterator recent;
    };

    void acquire(const std::string& family);
    void release();
    std::shared_ptr<const Font> lookup(const std::string& family);
    void store(const std::string& family, std::shared_ptr<const Font> font, std::uint64_t cost);
    std::shared_ptr<const Font> fetchAndMake(const std::string& family, std::stop_token stop);

    std::string rawBase_;
    GooglePreviewFonts& fonts_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int active_ = 0;
    std::deque<std::shared_ptr<Waiter>> waiting_;
    std::map<std::string, Cached> cache_;
    std::list<std::string> recent_;  // most recent first
    std::uint64_t cost_ = 0;
    std::function<void(const std::string&)> observer_;
};

}  // namespace glyphmere
