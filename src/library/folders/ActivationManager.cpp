/*
 * Makes font files available to the login session and keeps a list of those it registered, in
 * memory and in a journal on disk. Activation registers the font first, then adds its record and
 * writes the journal, undoing the registration if the write fails. Deactivation runs the other
 * way: the session registration must be confirmed gone before the record is dropped and the
 * journal rewritten. The font service is reached through a replaceable interface that reports
 * failures as values. Changes to the list after loading go through one setter, which also notifies
 * listeners.
 */
#include "library/folders/ActivationManager.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

using Scope = FontRegistration::Scope;

// Adapts the throwing registration functions to outcomes, so the manager can examine a failure and
// roll back without a try block around each call.
class SystemFontManager final : public ActivationManager::FontManager {
public:
    Scope scope(const fs::path& file) override { return FontRegistration::scope(file); }
    ActivationManager::Outcome registerFont(const fs::path& file, Scope scope) override {
        return call([&] { FontRegistration::registerFont(file, scope); });
    }
    ActivationManager::Outcome unregisterFont(const fs::path& file, Scope scope) override {
        return call([&] { FontRegistration::unregisterFont(file, scope); });
    }

private:
    // Only Error becomes a failed outcome; another kind of exception passes through to the caller.
    template <class Work>
    static ActivationManager::Outcome call(Work work) {
        try {
            work();
            return {};
        } catch (const Error& error) {
            return {false, error};
        }
    }
};

// The path a record keeps: the file's path as given, made absolute.
std::string recordPath(const fs::path& file) {
    // The path is neither normalised nor resolved, so "/a/../b.ttf" and "/b.ttf" make different
    // records. Callers have to use one spelling for a file throughout.
    if (file.is_absolute()) return file.string();
    std::error_code ignored;
    return fs::absolute(file, ignored).string();
}

Error issue(int code, const std::string& text) {
    return Error(ActivationManager::errorDomain, text, code);
}

// The domain is compared along with the code, as the same number may mean something else in
// another domain. A failure without an error is not a match.
bool isNotRegistered(const std::optional<Error>& error) {
    return error && error->domain() == FontRegistration::errorDomain &&
           error->code() == FontRegistration::notRegisteredCode;
}

}  // namespace

std::shared_ptr<ActivationManager::FontManager> ActivationManager::systemFontManager() {
    static const std::shared_ptr<FontManager> manager = std::make_shared<SystemFontManager>();
    return manager;
}

ActivationManager& ActivationManager::shared() {
    static ActivationManager manager;
    return manager;
}

ActivationManager::ActivationManager(std::optional<fs::path> journal,
                                     std::shared_ptr<FontManager> fontManager)
    : journal_(journal ? *journal : Locations::applicationSupport() / "Quillnest" / journalName),
      fontManager_(fontManager ? std::move(fontManager) : systemFontManager()) {
    AtomicFile::removeStrayTemporaries(journal_);
    struct stat info {};
    // No journal simply means no activations. Any other failure to examine it goes on to the read,
    // so that it is not mistaken for an empty history.
    if (::lstat(journal_.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    try {
        Json list = JsonCoding::parse(GlyphmereInputFile::read(journal_, GlyphmereInputFile::dataFileLimit),
                                      journalName);
        if (!list.is_array()) throw Error(ErrorDomain::json, "The activation history is not a JSON array.");
        // Entries are decoded into a separate list, so one bad entry leaves the records empty
        // instead of half filled.
        std::vector<ActivationRecord> decoded;
        for (const Json& entry : list) decoded.push_back(entry.get<ActivationRecord>());
        records_ = std::move(decoded);
    } catch (const std::exception&) {
        // With this flag set, activation is refused, and with no records deactivation returns
        // early. Neither therefore reaches the write that would replace the unreadable journal.
        journalUnreadable_ = true;
    }
}

bool ActivationManager::owns(const fs::path& file) const {
    std::string path = recordPath(file);
    return std::any_of(records_.begin(), records_.end(),
                       [&](const ActivationRecord& record) { return record.path == path; });
}

void ActivationManager::setRecords(std::vector<ActivationRecord> records) {
    // An unchanged list sends no signal. Otherwise the list is replaced first, so listeners
    // already see the new one.
    if (records == records_) return;
    records_ = std::move(records);
    recordsChanged_.emit();
}

// Writes the complete current list, so the records have to be updated before this is called.
// Throws Error if the folder cannot be made.
void ActivationManager::persist() {
    if (const std::error_code error = AtomicFile::makeFolders(journal_.parent_path())) {
        throw Error(ErrorDomain::file,
                    "The folder \"" + journal_.parent_path().filename().string() +
                        "\" for the activation history could not be created (" + error.message() + ").",
                    error.value());
    }
    AtomicFile::write(journal_, JsonEncoder::encodeCompact(Json(records_)));
}

// The call's own answer is not enough: the scope is asked as well, and a font still reported for
// the session counts as not removed. "Not registered" passes the first test because the wanted
// state is already reached.
bool ActivationManager::removalConfirmed(const fs::path& file, const Outcome& outcome) {
    bool callConfirmed = outcome.succeeded || isNotRegistered(outcome.error);
    return callConfirmed && fontManager_->scope(file) != Scope::session;
}

std::string ActivationManager::activate(const fs::path& file) {
    if (journalUnreadable_) {
        throw issue(
            8,
            "Temporary activation history is unreadable. It was preserved. Log out to clear session fonts "
            "and restore the history from a backup.");
    }
    if (owns(file)) return "Already temporarily activated.";
    std::string path = recordPath(file);

    // System folders and the user's installed fonts answer "user": they lie in folders that
    // fontconfig lists for every client.
    Scope initial = fontManager_->scope(path);
    // No record is made here, so a later deactivation leaves registrations made by others alone.
    if (initial == Scope::user || initial == Scope::session) {
        return "Already available to other apps. No activation changed.";
    }
    bool wasProcess = initial == Scope::process;
    if (wasProcess) {
        Outcome removed = fontManager_->unregisterFont(path, Scope::process);
        // A failed call is tolerated if the font has nevertheless left the process scope; only a
        // registration that persists stops the activation.
        if (!removed.succeeded && fontManager_->scope(path) == Scope::process) {
            if (removed.error) throw *removed.error;
            throw issue(
                10, "The font is still registered for Glyphmere, so temporary activation was not started.");
        }
    }
    Outcome registered = fontManager_->registerFont(path, Scope::session);
    if (!registered.succeeded) {
        // The program's own registration was taken away above, so it is put back to leave the font
        // usable as before.
        if (wasProcess) fontManager_->registerFont(path, Scope::process);
        if (registered.error) throw *registered.error;
        throw issue(1, "The system font service could not activate this file.");
    }

    std::vector<ActivationRecord> previous = records_;
    std::vector<ActivationRecord> updated = records_;
    // The flag remembers that the program itself had the font registered, so that deactivation can
    // bring this back on request.
    updated.push_back({path, wasProcess});
    setRecords(std::move(updated));
    try {
        persist();
        return "Temporarily available to other apps until Glyphmere quits or you log out.";
    } catch (const Error& persistError) {
        // An activation missing from the journal could not be ended after a crash, so the
        // registration is withdrawn when the write fails.
        Outcome removal = fontManager_->unregisterFont(path, Scope::session);
        if (removalConfirmed(path, removal)) {
            std::vector<ActivationRecord> without = records_;
            std::erase_if(without, [&](const ActivationRecord& record) { return record.path == path; });
            setRecords(std::move(without));
            if (wasProcess) fontManager_->registerFont(path, Scope::process);
            // Passes on the original write error, now that the registration and the list are back
            // as they were.
            throw;
        }
        // The font may still be active, so its record stays and the write is tried once more. A
        // second failure is swallowed because the error below reports the situation either way.
        try {
            persist();
        } catch (const Error&) {
        }
        throw issue(13,
                    "The activation history could not be saved, and the system font service did not confirm "
                    "removal of the session "
                    "font. Its activation record was retained for cleanup.");
    }
}

void ActivationManager::deactivate(const fs::path& file, bool restore) {
    deactivatePath(recordPath(file), restore);
}

void ActivationManager::deactivatePath(const std::string& path, bool restore) {
    auto found = std::find_if(records_.begin(), records_.end(),
                              [&](const ActivationRecord& record) { return record.path == path; });
    if (found == records_.end()) return;
    // A copy, because replacing the list below invalidates the iterator while the restore flag is
    // still needed.
    ActivationRecord record = *found;

    Outcome removal = fontManager_->unregisterFont(path, Scope::session);
    // "Not registered" counts as removed, which lets a record from an earlier session be cleared
    // although its registration is long gone.
    if (!removal.succeeded && !isNotRegistered(removal.error)) {
        if (removal.error) throw *removal.error;
        throw issue(11,
                    "The system font service could not confirm removal of the session registration. Its "
                    "activation record was kept "
                    "so it can be retried.");
    }
    if (fontManager_->scope(path) == Scope::session) {
        throw issue(12,
                    "The system font service still reports this font as active for the session. Its "
                    "activation record was kept so "
                    "it can be retried.");
    }

    // Kept so that a failed write can put the record back, leaving the deactivation open to
    // another try.
    std::vector<ActivationRecord> remembered = records_;
    std::vector<ActivationRecord> without = records_;
    std::erase_if(without, [&](const ActivationRecord& entry) { return entry.path == path; });
    setRecords(std::move(without));
    // Runs after the session registration has gone, whether or not the journal could be written,
    // and does nothing unless the caller asks and the record carries the flag. Its own outcome is
    // not reported.
    auto restoreProcess = [&] {
        if (restore && record.restoreProcess) fontManager_->registerFont(path, Scope::process);
    };
    try {
        persist();
    } catch (const Error&) {
        setRecords(std::move(remembered));
        restoreProcess();
        throw;
    }
    restoreProcess();
}

std::vector<std::string> ActivationManager::clear(bool restore) {
    if (journalUnreadable_) {
        return {
            "Temporary activation history is unreadable and was preserved. Log out to clear session fonts, "
            "then "
            "restore the history from a backup."};
    }
    std::vector<std::string> failures;
    // Each deactivation changes the list, so the loop runs over a copy, which also keeps the path
    // passed by reference valid.
    std::vector<ActivationRecord> copy = records_;
    for (const ActivationRecord& record : copy) {
        try {
            deactivatePath(record.path, restore);  // as stored, even where a tampered one is relative
        } catch (const Error& error) {
            // One failure does not stop the rest: if the second of three fonts fails, the third is
            // still ended and one text is returned.
            failures.push_back(error.what());
        }
    }
    return failures;
}

}  // namespace glyphmere
