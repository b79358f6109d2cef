#include "library/inspector/SimilarFamilies.hpp"

#include <chrono>

#include "library/Library.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere::SimilarFamilies {

namespace {

std::vector<std::string> familyFaces(const Library& library, const Face& reference) {
    for (const Family& family : library.families()) {
        for (const Face& face : family.faces) {
            if (face.name != reference.name) continue;
            std::vector<std::string> names;
            for (const Face& each : family.faces) names.push_back(each.name);
            return names;
        }
    }
    return {reference.name};
}

}  // namespace

void open(Library& library, const Family& family, const std::function<void()>& dismiss) {
    if (dismiss) dismiss();
    MainContext::postDelayed(std::chrono::milliseconds(150),
                             [&library, family] { library.setDetail(family); });
}

bool setTag(Library& library, const Face& reference, const std::string& tag, bool enabled) {
    const auto faces = familyFaces(library, reference);
    return library.updatePro([&](ProState& pro) {
        for (const std::string& face : faces) {
            if (enabled) {
                pro.tags[face].insert(tag);
            } else if (auto found = pro.tags.find(face); found != pro.tags.end()) {
                found->second.erase(tag);
                if (found->second.empty()) pro.tags.erase(found);
            }
        }
    });
}

std::set<std::string> visualTags(const Library& library, const Face& reference) {
    std::set<std::string> tags;
    for (const std::string& face : familyFaces(library, reference)) {
        auto found = library.pro().tags.find(face);
        if (found == library.pro().tags.end()) continue;
        for (const std::string& tag : found->second)
            if (tag.starts_with("visual/")) tags.insert(tag);
    }
    return tags;
}

}  // namespace glyphmere::SimilarFamilies
