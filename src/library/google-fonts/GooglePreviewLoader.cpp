/*
 * Loads a preview font through a cache, a three-slot gate and a download. A load looks in the
 * cache, takes a slot, looks again, then tries each licence folder until metadata yields a usable
 * file name. The downloaded bytes become a font in the preview space and enter the cache, costed
 * at their size. One mutex guards the slots, the queue and the cache but is not held during
 * downloads, so cache hits go on while fetches run.
 */
#include "library/google-fonts/GooglePreviewLoader.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <array>
#include <cctype>

#include "library/google-fonts/GoogleFontErrors.hpp"
#include "library/google-fonts/GoogleFontSource.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "library/google-fonts/GooglePreviewFonts.hpp"
#include "platform/Error.hpp"
#include "platform/Font.hpp"
#include "platform/TextFolding.hpp"

namespace glyphmere {

namespace {

constexpr std::array<const char*, 3> licenseFolders{"ofl", "apache", "ufl"};
constexpr const char* branchPath = "/google/fonts/main/";

Error noPreviewFile() {
    return Error(GoogleFontErrors::domain, "No preview file found for this family.",
                 GooglePreviewLoader::noPreviewCode);
}

// branchPath begins with a slash, so trailing ones are dropped here to avoid a doubled slash in
// the address.
std::string trimmedBase(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Every byte outside the unreserved characters percent-encoded, so a name cannot change
// the request's path, query or fragment.
std::string encodedComponent(const std::string& name) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that both halves of a byte above 0x7F index the digits correctly.
    // Demo[wght].ttf becomes Demo%5Bwght%5D.ttf.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

bool isNotFound(const Error& error) {
    return error.domain() == GoogleFontErrors::domain && error.code() == 404;
}

void checkStop(std::stop_token stop) {
    if (stop.stop_requested()) throw Cancelled();
}

}  // namespace

// The base address is copied at the first call, so a later change of the settings does not reach
// this loader.
GooglePreviewLoader& GooglePreviewLoader::shared() {
    // Never destroyed: loads may still run on their threads at exit.
    static auto* loader =
        new GooglePreviewLoader(GoogleFontSource::hosts().rawBase, GooglePreviewFonts::shared());
    return *loader;
}

GooglePreviewLoader::GooglePreviewLoader(std::string rawBase, GooglePreviewFonts& fonts)
    : rawBase_(trimmedBase(std::move(rawBase))), fonts_(fonts) {}

std::vector<std::string> GooglePreviewLoader::metadataFileNames(const std::string& metadata) {
    std::vector<std::string> names;
    UErrorCode status = U_ZERO_ERROR;
    static const icu::UnicodeString pattern =
        icu::UnicodeString::fromUTF8(R"re(filename:\s*"([^"]+\.ttf)")re");
    // Must outlive the matcher's use, because reset keeps a reference to the text and does not
    // copy it.
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(metadata);
    icu::RegexMatcher matcher(pattern, 0, status);
    if (U_FAILURE(status)) return names;
    matcher.reset(text);
    while (matcher.find(status) && U_SUCCESS(status)) {
        std::string name;
        matcher.group(1, status).toUTF8String(name);
        if (U_FAILURE(status)) break;
        // The name later becomes a part of the download address, so one with a slash or one that
        // safeEntryName rejects is skipped and the search goes on.
        if (name.find('/') != std::string::npos || !GoogleFontSource::safeEntryName(name)) continue;
        names.push_back(std::move(name));
    }
    return names;
}

// Demo-Italic.ttf followed by Demo-Regular.ttf gives the second; a list of italics alone gives its
// first name.
std::optional<std::string> GooglePreviewLoader::chosenFileName(const std::vector<std::string>& names) {
    if (names.empty()) return std::nullopt;
    for (const std::string& name : names)
        if (lowerCased(name).find("italic") == std::string::npos) return name;
    return names.front();
}

std::shared_ptr<const Font> GooglePreviewLoader::load(const std::string& family, std::stop_token stop) {
    if (auto hit = lookup(family)) return hit;
    acquire(family);
    // Gives the slot back on every way out, including exceptions. It is built right after acquire,
    // so a slot is released exactly once.
    struct Slot {
        GooglePreviewLoader& loader;
        ~Slot() { loader.release(); }
    } slot{*this};
    checkStop(stop);
    // Another load of the same family may have stored the font while this one waited for its slot.
    if (auto hit = lookup(family)) return hit;
    return fetchAndMake(family, stop);
}

std::shared_ptr<const Font> GooglePreviewLoader::fetchAndMake(const std::string& family,
                                                              std::stop_token stop) {
    if (!GoogleFontSource::usableBase(rawBase_)) throw GoogleFontErrors::invalidSource();
    const std::string folder = GoogleFontSource::familyFolderName(family);
    if (folder.empty()) throw noPreviewFile();
    std::string body;
    for (const char* license : licenseFolders) {
        const std::string base = rawBase_ + branchPath + license + "/" + folder + "/";
        try {
            GoogleFontStore::fetch(base + "METADATA.pb", body, stop);
        } catch (const Error& error) {
            // Not found means only that the family is not under this licence; any other error ends
            // the load.
            if (isNotFound(error)) continue;
            throw;
        }
        const std::optional<std::string> chosen = chosenFileName(metadataFileNames(body));
        // Metadata without a usable name is treated like a missing folder, and the next licence is
        // tried.
        if (!chosen) continue;
        checkStop(stop);
        // This fetch is outside the try block, so a missing font file is reported to the caller
        // and does not move on to the next licence. chosen is its own string, so body can be
        // reused.
        GoogleFontStore::fetch(base + encodedComponent(*chosen), body, stop);
        // Checked before add, so a load cancelled during the download leaves no preview file
        // behind.
        checkStop(stop);
        std::shared_ptr<const Font> font = fonts_.add(body, fontSize);
        store(family, font, body.size());
        return font;
    }
    throw noPreviewFile();
}

void GooglePreviewLoader::acquire(const std::string& family) {
    std::unique_lock lock(mutex_);
    // A free slot implies an empty queue, since release hands slots over while loads are waiting.
    // A newcomer therefore cannot overtake a waiter.
    if (active_ < slotCount) {
        ++active_;
        // Runs with mutex_ held, so an observer that calls back into the loader would deadlock.
        if (observer_) observer_(family);
        return;
    }
    // Not woken by a stop request: the load sees it once it holds the slot.
    auto waiter = std::make_shared<Waiter>(Waiter{family, false});
    waiting_.push_back(waiter);
    // Wakes waitForWaiting, which shares this condition variable.
    changed_.notify_all();
    changed_.wait(lock, [&] { return waiter->granted; });
}

void GooglePreviewLoader::release() {
    std::lock_guard lock(mutex_);
    if (!waiting_.empty()) {
        std::shared_ptr<Waiter> next = waiting_.front();
        waiting_.pop_front();
        // active_ stays as it is because the slot changes hands: with 3 active and 1 waiting it
        // remains 3, and the next release with an empty queue makes it 2.
        next->granted = true;
        if (observer_) observer_(next->family);
    } else {
        --active_;
    }
    // Waiters test different conditions on one variable, so waking a single thread might pick one
    // that cannot proceed.
    changed_.notify_all();
}

std::shared_ptr<const Font> GooglePreviewLoader::lookup(const std::string& family) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(family);
    if (it == cache_.end()) return nullptr;
    // Moves the node to the front without invalidating the iterator kept in the cache entry.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    return it->second.font;
}

// Keeps cache_ and recent_ holding the same families and cost_ equal to the sum of the cached
// costs. Two loads of one family can both finish, so an existing entry is replaced and its cost
// taken off first.
void GooglePreviewLoader::store(const std::string& family, std::shared_ptr<const Font> font,
                                std::uint64_t cost) {
    // Evicted fonts are released outside the lock (their files go with the last holder).
    std::vector<std::shared_ptr<const Font>> evicted;
    // Declared after evicted, so it is destroyed first and the fonts are let go with the mutex
    // free.
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(family); it != cache_.end()) {
        cost_ -= it->second.cost;
        recent_.erase(it->second.recent);
        evicted.push_back(std::move(it->second.font));
        cache_.erase(it);
    }
    recent_.push_front(family);
    cache_.emplace(family, Cached{std::move(font), cost, recent_.begin()});
    cost_ += cost;
    // The newest entry is at the front and is kept even when it alone exceeds costLimit. A 49th
    // family pushes out the least recently used one, leaving 48.
    while (cache_.size() > 1 && (cache_.size() > countLimit || cost_ > costLimit)) {
        auto oldest = cache_.find(recent_.back());
        cost_ -= oldest->second.cost;
        evicted.push_back(std::move(oldest->second.font));
        cache_.erase(oldest);
        recent_.pop_back();
    }
}

int GooglePreviewLoader::active() const {
    std::lock_guard lock(mutex_);
    return active_;
}

std::size_t GooglePreviewLoader::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

// Unlike lookup, this leaves the order of use unchanged.
bool GooglePreviewLoader::cached(const std::string& family) const {
    std::lock_guard lock(mutex_);
    return cache_.contains(family);
}

std::size_t GooglePreviewLoader::cachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

std::uint64_t GooglePreviewLoader::cachedCost() const {
    std::lock_guard lock(mutex_);
    return cost_;
}

void GooglePreviewLoader::setSlotObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

bool GooglePreviewLoader::waitForWaiting(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return waiting_.size() >= count; });
}

}  // namespace glyphmere
