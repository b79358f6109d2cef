#pragma once
#include <memory>
#include <vector>

#include <sigc++/connection.h>

#include "spaces/audit/WebFontAuditLibrary.hpp"

namespace glyphmere {

class Library;
struct Family;

// The Library's catalogue as the web font audit reads it: per family its name, whether its
// automatic category is serif, and per face the PostScript name, style, original family,
// weight, italic and monospace traits, file, coverage and writing systems (display names).
std::vector<WebFontCatalogFamily> webFontCatalog(const std::vector<Family>& families);
// The Library's writing systems with their probe characters, in declaration order.
std::vector<WebWritingSystem> webWritingSystems();

// The audit sheet's view of the Library: the catalogue (converted once per catalogue
// change), SavedLibrary.webAssetFolders with save() and message(), and the folder access.
class LibraryWebFontAuditLibrary final : public WebFontAuditLibrary {
public:
    explicit LibraryWebFontAuditLibrary(Library& library);
    ~LibraryWebFontAuditLibrary() override;

    std::shared_ptr<const std::vector<WebFontCatalogFamily>> catalog() override;
    std::vector<WebWritingSystem> writingSystems() const override;
    std::optional<std::vector<std::string>> webAssetFolders() const override;
    void setWebAssetFolders(std::optional<std::vector<std::string>> folders) override;
    bool save() override;
    std::string message() const override;
    void rememberFolder(const std::filesystem::path& folder) override;
    std::string restoreFolder(const std::string& path) override;
    sigc::signal<void()>& signalChanged() override { return changed_; }

private:
    Library& library_;
    std::shared_ptr<const std::vector<WebFontCatalogFamily>> catalog_;
    sigc::signal<void()> changed_;
    sigc::connection watch_;
};

}  // namespace glyphmere
