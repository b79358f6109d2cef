#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <sigc++/signal.h>
#include <nlohmann/json.hpp>

namespace glyphmere {

// The user-defaults store: string keys with JSON values in one JSON file in the config
// folder ("defaults.json"; a named suite is "<suite>.json"), written atomically on every
// change. A file that cannot be read (too large, not JSON, not an object) is kept exactly as
// it is: the settings start empty, changes are kept for this run only, and nothing is written
// over the file until reset() or until the file is mended or removed. Several objects on one
// file see each other's writes: each reads the file again when its stamp (device, inode, size,
// modification and change times) is not the one it last read or wrote.
class Defaults {
public:
    static Defaults& standard();

    explicit Defaults(std::filesystem::path file);
    // A suite of its own in the config folder.
    static std::filesystem::path suitePath(const std::string& suiteName);

    std::optional<nlohmann::json> value(const std::string& key) const;
    bool boolValue(const std::string& key, bool fallback) const;
    double doubleValue(const std::string& key, double fallback) const;
    long long integerValue(const std::string& key, long long fallback) const;
    std::string stringValue(const std::string& key, const std::string& fallback) const;

    // Stores and saves; throws glyphmere::Error when the file cannot be written (the
    // value is then not kept).
    void set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);

    // Whether the file on disk could not be read and is kept as it is.
    bool heldUnreadable() const;
    // The sentence that says so, answered once per object; none when the file is readable.
    std::optional<std::string> takeUnreadableMessage();
    // Starts the file again from the settings of this run; the unreadable bytes become the
    // ".backup" copy. Throws glyphmere::Error when the file cannot be written.
    void reset();

    const std::filesystem::path& file() const { return file_; }
    // Emitted with the key after each change, on the thread that made it.
    sigc::signal<void(const std::string&)>& signalChanged() { return changed_; }

private:
    struct Stamp {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modified = 0;  // nanoseconds
        long long changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The file's stamp; none when it does not exist.
    std::optional<Stamp> currentStamp() const;
    void loadIfNeeded() const;
    void save(const nlohmann::json& values) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::optional<Stamp> stamp_;  // of the bytes values_ holds
    mutable nlohmann::json values_ = nlohmann::json::object();
    mutable bool held_ = false;     // the file on disk is unreadable and not written over
    mutable bool compact_ = false;  // the file was read without line breaks and is written so
    bool told_ = false;
    sigc::signal<void(const std::string&)> changed_;
};

}  // namespace glyphmere
