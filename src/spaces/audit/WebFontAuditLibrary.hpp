#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "spaces/audit/WebFontAuditRecords.hpp"

namespace glyphmere {

// What the web font audit sheet needs of the Library: the catalogue as the audit reads it,
// the saved web-asset folders with saving, and the saved folder access. app/ implements it
// over the Library. Main thread only.
class WebFontAuditLibrary {
public:
    virtual ~WebFontAuditLibrary() = default;

    // The catalogue, families and faces in catalogue order; immutable, so it can be handed
    // to a worker as it is.
    virtual std::shared_ptr<const std::vector<WebFontCatalogFamily>> catalog() = 0;
    // The writing systems coverage is tested against.
    virtual std::vector<WebWritingSystem> writingSystems() const = 0;

    // SavedLibrary.webAssetFolders: absolute folder paths in the order they were added.
    virtual std::optional<std::vector<std::string>> webAssetFolders() const = 0;
    // Changes memory only; save() writes "library.json".
    virtual void setWebAssetFolders(std::optional<std::vector<std::string>> folders) = 0;
    // False when "library.json" could not be written; the sentence is then in message().
    virtual bool save() = 0;
    virtual std::string message() const = 0;

    // Saves the access to a folder the user just chose. Throws Error.
    virtual void rememberFolder(const std::filesystem::path& folder) = 0;
    // The path under which a remembered folder can be read now. Throws Error with a complete
    // sentence.
    virtual std::string restoreFolder(const std::string& path) = 0;

    // Emitted after any published change of the Library.
    virtual sigc::signal<void()>& signalChanged() = 0;
};

}  // namespace glyphmere
