/*
 * Supplies the web font audit with plain copies of the Library's catalogue and writing systems,
 * and passes its folder settings through to the saved record. The catalogue is built on the first
 * request and shared until the Library reports new families; other changes leave it in place but
 * are still announced.
 */
#include "app/shell/LibraryWebFontAuditLibrary.hpp"

#include "library/Library.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "library/folders/FolderAccess.hpp"
#include "platform/Utf8Walk.hpp"

namespace glyphmere {

std::vector<WebFontCatalogFamily> webFontCatalog(const std::vector<Family>& families) {
    std::vector<WebFontCatalogFamily> catalog;
    catalog.reserve(families.size());
    for (const Family& family : families) {
        WebFontCatalogFamily entry;
        entry.name = family.name;
        entry.serif = family.automaticCategory == Category::serif;
        entry.faces.reserve(family.faces.size());
        for (const Face& face : family.faces) {
            WebFontCatalogFace item;
            item.name = face.name;
            item.style = face.style;
            item.originalFamily = face.originalFamily;
            item.weight = face.facts.weight;
            item.italic = face.facts.italic;
            item.monospace = face.facts.monospace;
            // The url stays optional here, so a face without one remains distinguishable.
            item.url = face.url;
            item.coverage = face.coverage;
            // In declaration order, as the Library lists them.
            for (WritingSystem system : WritingSystems::allCases)
                if (face.writingSystems.contains(system))
                    item.writingSystems.emplace_back(displayName(system));
            entry.faces.push_back(std::move(item));
        }
        catalog.push_back(std::move(entry));
    }
    return catalog;
}

std::vector<WebWritingSystem> webWritingSystems() {
    std::vector<WebWritingSystem> systems;
    for (WritingSystem system : WritingSystems::allCases) {
        WebWritingSystem entry;
        entry.displayName = std::string(displayName(system));
        const std::string_view text = probe(system);
        // Where a step yields no scalar, its bytes are passed over. For the text "Aé", one byte
        // and then two, at goes 0, 1, 3 and two scalars are stored. The loop relies on each step
        // moving at least one byte on.
        for (std::size_t at = 0; at < text.size();) {
            const auto step = Utf8Walk::next(text, at);
            at += step.bytes;
            if (step.scalar) entry.probe.push_back(*step.scalar);
        }
        systems.push_back(std::move(entry));
    }
    return systems;
}

LibraryWebFontAuditLibrary::LibraryWebFontAuditLibrary(Library& library) : library_(library) {
    watch_ = library_.signalChanged().connect([this](LibraryProperty property) {
        // The cache is dropped before the announcement, so a listener that asks for the catalogue
        // at once gets the new one.
        if (property == LibraryProperty::families) catalog_.reset();
        changed_.emit();
    });
}

LibraryWebFontAuditLibrary::~LibraryWebFontAuditLibrary() {
    watch_.disconnect();
}

// Holders of an earlier pointer keep their unchanged list after a reset, since the data is const
// and shared; the next call builds a new one.
std::shared_ptr<const std::vector<WebFontCatalogFamily>> LibraryWebFontAuditLibrary::catalog() {
    if (!catalog_)
        catalog_ =
            std::make_shared<const std::vector<WebFontCatalogFamily>>(webFontCatalog(library_.families()));
    return catalog_;
}

std::vector<WebWritingSystem> LibraryWebFontAuditLibrary::writingSystems() const {
    return webWritingSystems();
}

std::optional<std::vector<std::string>> LibraryWebFontAuditLibrary::webAssetFolders() const {
    return library_.saved().webAssetFolders;
}

// Replaces one field in a copy of the saved record, leaving the others as they were; passing no
// value clears the setting. It does not call save() itself.
void LibraryWebFontAuditLibrary::setWebAssetFolders(std::optional<std::vector<std::string>> folders) {
    SavedLibrary saved = library_.saved();
    saved.webAssetFolders = std::move(folders);
    library_.setSaved(std::move(saved));
}

bool LibraryWebFontAuditLibrary::save() {
    return library_.save();
}

std::string LibraryWebFontAuditLibrary::message() const {
    return library_.message();
}

void LibraryWebFontAuditLibrary::rememberFolder(const std::filesystem::path& folder) {
    library_.folderAccess().remember(folder);
}

std::string LibraryWebFontAuditLibrary::restoreFolder(const std::string& path) {
    return library_.folderAccess().restore(path);
}

}  // namespace glyphmere
