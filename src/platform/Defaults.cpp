#include "platform/Defaults.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/Locations.hpp"

namespace glyphmere {
namespace {

constexpr std::int64_t maximumDefaultsBytes = 16 * 1024 * 1024;
// Settings nest a few levels; a file nested deeper is unreadable (its decoded tree, freed and
// written recursively, would take the program down).
constexpr int maximumDefaultsDepth = 64;

struct TooDeep {};

nlohmann::json parseSettings(const std::string& bytes) {
    return nlohmann::json::parse(
        bytes,
        [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= maximumDefaultsDepth)
                throw TooDeep{};
            return true;
        },
        false);
}

// The file's bytes through the guarded reader; nullopt when it is missing or unreadable.
std::optional<std::string> readDefaultsFile(const std::filesystem::path& path) {
    try {
        return GlyphmereInputFile::read(path, maximumDefaultsBytes);
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace

Defaults& Defaults::standard() {
    // One instance per configuration folder, each kept for the process's life: the folder is
    // read from the environment on every call (a process that points its home elsewhere, as
    // each test does, gets that home's settings), and references handed out stay valid.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<Defaults>> instances;
    const std::filesystem::path file = Locations::configFolder() / "defaults.json";
    std::lock_guard lock(mutex);
    std::unique_ptr<Defaults>& instance = instances[file];
    if (!instance) instance.reset(new Defaults(file));
    return *instance;
}

Defaults::Defaults(std::filesystem::path file) : file_(std::move(file)) {
    AtomicFile::removeStrayTemporaries(file_);
}

std::filesystem::path Defaults::suitePath(const std::string& suiteName) {
    return Locations::configFolder() / (suiteName + ".json");
}

std::optional<Defaults::Stamp> Defaults::currentStamp() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return std::nullopt;
    constexpr long long second = 1'000'000'000;
    return Stamp{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                 static_cast<long long>(info.st_size),
                 static_cast<long long>(info.st_mtim.tv_sec) * second + info.st_mtim.tv_nsec,
                 static_cast<long long>(info.st_ctim.tv_sec) * second + info.st_ctim.tv_nsec};
}

void Defaults::loadIfNeeded() const {
    // Stamped before reading: a write that lands in between is read again next time.
    std::optional<Stamp> stamp = currentStamp();
    if (loaded_ && stamp == stamp_) return;
    loaded_ = true;
    stamp_ = stamp;
    values_ = nlohmann::json::object();
    held_ = false;
    compact_ = false;
    if (!stamp) return;
    try {
        if (auto bytes = readDefaultsFile(file_)) {
            nlohmann::json parsed = parseSettings(*bytes);
            if (parsed.is_object()) {
                values_ = std::move(parsed);
                // Indenting a compact file would write more than was read and changed.
                compact_ = bytes->find('\n') == std::string::npos;
                return;
            }
        }
    } catch (const TooDeep&) {
        values_ = nlohmann::json::object();
    } catch (const std::exception&) {
        // Out of memory or any other failure to decode: the file is unreadable as well.
        values_ = nlohmann::json::object();
    }
    held_ = true;
}

void Defaults::save(const nlohmann::json& values) const {
    if (held_) return;  // kept in memory only, the unreadable file stays as it is
    AtomicFile::writeKeepingBackup(file_, compact_ ? values.dump() : values.dump(2) + "\n");
    stamp_ = currentStamp();
}

bool Defaults::heldUnreadable() const {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return held_;
}

std::optional<std::string> Defaults::takeUnreadableMessage() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    if (!held_ || told_) return std::nullopt;
    told_ = true;
    return "Glyphmere's settings file \"" + file_.filename().string() +
           "\" could not be read and was kept as it is. Settings start from their defaults, and "
           "changes are not saved until the settings are reset or the file is mended or removed.";
}

void Defaults::reset() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    held_ = false;
    save(values_);
    told_ = false;
}

std::optional<nlohmann::json> Defaults::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return *it;
}

bool Defaults::boolValue(const std::string& key, bool fallback) const {
    auto found = value(key);
    return found && found->is_boolean() ? found->get<bool>() : fallback;
}

double Defaults::doubleValue(const std::string& key, double fallback) const {
    auto found = value(key);
    return found && found->is_number() ? found->get<double>() : fallback;
}

long long Defaults::integerValue(const std::string& key, long long fallback) const {
    auto found = value(key);
    return found && found->is_number_integer() ? found->get<long long>() : fallback;
}

std::string Defaults::stringValue(const std::string& key, const std::string& fallback) const {
    auto found = value(key);
    return found && found->is_string() ? found->get<std::string>() : fallback;
}

void Defaults::set(const std::string& key, nlohmann::json value) {
    {
        std::lock_guard lock(mutex_);
        loadIfNeeded();
        auto it = values_.find(key);
        if (it != values_.end() && *it == value) return;
        nlohmann::json next = values_;
        next[key] = std::move(value);
        save(next);
        values_ = std::move(next);
    }
    changed_.emit(key);
}

void Defaults::remove(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        loadIfNeeded();
        if (!values_.contains(key)) return;
        nlohmann::json next = values_;
        next.erase(key);
        save(next);
        values_ = std::move(next);
    }
    changed_.emit(key);
}

}  // namespace glyphmere
