/*
 * Copies the Library's families and their faces into the plain records the developer handoff
 * reads, keeping the given order and leaving the input untouched.
 */
#include "app/shell/LibraryHandoffCatalog.hpp"

#include "library/catalog/Family.hpp"

namespace glyphmere {

std::vector<DeveloperHandoff::CatalogFamily> handoffCatalog(const std::vector<Family>& families) {
    std::vector<DeveloperHandoff::CatalogFamily> catalog;
    catalog.reserve(families.size());
    for (const Family& family : families) {
        DeveloperHandoff::CatalogFamily entry;
        entry.name = family.name;
        // Only the automatic category counts, and every category other than serif gives false.
        entry.serif = family.automaticCategory == Category::serif;
        entry.faces.reserve(family.faces.size());
        for (const Face& face : family.faces) {
            DeveloperHandoff::CatalogFace item;
            item.name = face.name;
            item.weight = face.facts.weight;
            item.italic = face.facts.italic;
            item.monospace = face.facts.monospace;
            // A face without a url gets an empty path, so an empty file means that none is known.
            item.file = face.url.value_or(std::filesystem::path());
            entry.faces.push_back(std::move(item));
        }
        catalog.push_back(std::move(entry));
    }
    return catalog;
}

}  // namespace glyphmere
