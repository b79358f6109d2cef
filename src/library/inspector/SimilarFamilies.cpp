/*
 * Supplies the labels, tag changes and actions for comparing a reference face with other families.
 * Tags are stored per face in the library's pro record, so the family-level functions loop over
 * the faces to read or change them. The two actions call dismiss first and leave their library
 * work to the main context, so the library must still exist when that work runs.
 */
#include "library/inspector/SimilarFamilies.hpp"

#include <algorithm>
#include <chrono>

#include "library/Library.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere::SimilarFamilies {

std::vector<Badge> badges(const Face& reference) {
    std::vector<Badge> shown;
    // The limit is inclusive: width class 4 gets the badge, 5 does not.
    if (reference.facts.widthClass <= 4) shown.push_back({"Narrow", "object-flip-horizontal-symbolic"});
    if (reference.facts.panoseIndicatesHighContrast())
        shown.push_back({"High contrast (metadata)", "display-brightness-symbolic"});
    return shown;
}

// One tagged face is enough for the whole family to count as labelled, whereas setTag() changes
// all its faces. A family without faces is never labelled.
bool labelOn(const Library& library, const Family& family, const std::string& tag) {
    for (const Face& face : family.faces) {
        auto found = library.pro().tags.find(face.name);
        if (found != library.pro().tags.end() && found->second.contains(tag)) return true;
    }
    return false;
}

bool setTag(Library& library, const Family& family, const std::string& tag, bool enabled) {
    return library.updatePro([&](ProState& pro) {
        for (const Face& face : family.faces) {
            if (enabled) {
                // Creates the face's tag set if it has none; adding a tag already there changes
                // nothing.
                pro.tags[face.name].insert(tag);
            } else if (auto found = pro.tags.find(face.name); found != pro.tags.end()) {
                found->second.erase(tag);
                // Removing the last tag also removes the face's entry, so no empty set is left
                // behind.
                if (found->second.empty()) pro.tags.erase(found);
            }
        }
    });
}

std::set<std::string> visualTags(const Library& library, const Family& family) {
    // Being a set, it lists a tag shared by several faces once, and in sorted order.
    std::set<std::string> tags;
    for (const Face& face : family.faces) {
        auto found = library.pro().tags.find(face.name);
        if (found == library.pro().tags.end()) continue;
        for (const std::string& tag : found->second)
            if (tag.starts_with("visual/")) tags.insert(tag);
    }
    return tags;
}

std::string reasonsText(const std::vector<std::string>& reasons) {
    if (reasons.empty()) return noReasonsText;
    std::string text;
    // The separator goes in only once there is text before it, so "a" and "b" give "a; b".
    for (const std::string& reason : reasons) text += (text.empty() ? "" : "; ") + reason;
    return text;
}

std::string shortlistTitle(const Library& library, const Family& family) {
    const auto& names = library.comparison();
    return std::find(names.begin(), names.end(), family.name) != names.end() ? "Shortlisted" : "Shortlist";
}

void open(Library& library, const Family& family, const std::function<void()>& dismiss) {
    if (dismiss) dismiss();
    // The sheet goes on the view's next idle turn; on a busy machine that can come after the
    // delay, so the inspector waits for it.
    MainContext::postDelayed(std::chrono::milliseconds(150), [&library, family] {
        MainContext::postAfterIdle([&library, family] { library.setDetail(family); });
    });
}

void newTypeboard(Library& library, const Face& reference, const Face& face,
                  const std::function<void()>& dismiss) {
    if (dismiss) dismiss();
    // Only the two names are kept, reference first, so neither face needs to exist when the work
    // runs; both must last through dismiss().
    MainContext::post([&library, fonts = std::vector<std::string>{reference.name, face.name}] {
        library.pairSelection(fonts, typeboardSource, std::nullopt);
    });
}

}  // namespace glyphmere::SimilarFamilies
