#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "library/folders/ActivationRecord.hpp"
#include "platform/Error.hpp"
#include "platform/FontRegistration.hpp"

namespace glyphmere {

// Temporary activation of font files for the login session, so that other applications can
// use them until the program quits or the user logs out. Every activation is written to the
// journal before success is reported, so one left behind by a crash is ended at the next
// start. Fonts already available to other applications are never touched. Main thread only.
class ActivationManager {
public:
    static constexpr const char* errorDomain = "Quillnest";
    static constexpr const char* journalName = "temporary-activations.json";

    // The outcome of one font-manager call: failed without an error, or with one.
    struct Outcome {
        bool succeeded = true;
        std::optional<Error> error;
    };

    // The font-manager calls, replaceable in checks.
    class FontManager {
    public:
        virtual ~FontManager() = default;
        virtual FontRegistration::Scope scope(const std::filesystem::path& file) = 0;
        virtual Outcome registerFont(const std::filesystem::path& file, FontRegistration::Scope scope) = 0;
        virtual Outcome unregisterFont(const std::filesystem::path& file, FontRegistration::Scope scope) = 0;
    };
    // The system's: FontRegistration.
    static std::shared_ptr<FontManager> systemFontManager();

    // The process-wide manager on the default journal (data folder + journalName).
    static ActivationManager& shared();

    // Never fails: a journal that exists but cannot be read or decoded is kept untouched and
    // refuses new activations.
    explicit ActivationManager(std::optional<std::filesystem::path> journal = std::nullopt,
                               std::shared_ptr<FontManager> fontManager = systemFontManager());

    const std::vector<ActivationRecord>& records() const { return records_; }
    const std::filesystem::path& journal() const { return journal_; }
    sigc::signal<void()>& signalRecordsChanged() { return recordsChanged_; }

    // Whether a record's path equals the file's path.
    bool owns(const std::filesystem::path& file) const;

    // Activates the file for the session; returns the status text. Throws Error.
    std::string activate(const std::filesystem::path& file);
    // Ends the file's activation; a file without a record is left alone. Throws Error.
    void deactivate(const std::filesystem::path& file, bool restore);
    // Ends every activation; returns the failure texts (empty when all were cleared).
    std::vector<std::string> clear(bool restore);

private:
    void persist();
    void deactivatePath(const std::string& path, bool restore);
    void setRecords(std::vector<ActivationRecord> records);
    bool removalConfirmed(const std::filesystem::path& file, const Outcome& outcome);

    std::vector<ActivationRecord> records_;
    std::filesystem::path journal_;
    bool journalUnreadable_ = false;
    std::shared_ptr<FontManager> fontManager_;
    sigc::signal<void()> recordsChanged_;
};

}  // namespace glyphmere
