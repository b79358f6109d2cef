/*
 * Serves font browsers from a cached catalogue scan and a shortlist of its own, and passes
 * favourites through from the services. Changes to the services or to the shortlist reach
 * listeners through one signal.
 */
#include "support/InstalledFontBrowserLibrary.hpp"

#include <algorithm>

#include "app/shell/AppServices.hpp"
#include "library/catalog/FontCatalog.hpp"

namespace glyphmere {

InstalledFontBrowserLibrary::InstalledFontBrowserLibrary(AppServices& services) : services_(services) {
    servicesChanged_ = services_.signalChanged().connect([this] { changed_.emit(); });
}

InstalledFontBrowserLibrary::~InstalledFontBrowserLibrary() {
    // The connected closure holds this object's address, so it must not outlive it.
    servicesChanged_.disconnect();
}

const std::vector<Family>& InstalledFontBrowserLibrary::families() const {
    if (!families_) families_ = FontCatalog::scan();
    return *families_;
}

void InstalledFontBrowserLibrary::compare(const std::string& family) {
    // Looking for the family first makes the call a toggle, and lets a full shortlist still give
    // one up.
    if (std::find(comparison_.begin(), comparison_.end(), family) != comparison_.end()) {
        std::erase(comparison_, family);
    } else if (comparison_.size() >= FontBrowserModel::shortlistLimit) {
        services_.setMessage("Compare up to six families. Remove one to add another.");
        return;
    } else {
        comparison_.push_back(family);
    }
    services_.setComparison(comparison_);
    changed_.emit();
}

bool InstalledFontBrowserLibrary::isFavorite(const std::string& family) const {
    return services_.favorites().contains(family);
}

}  // namespace glyphmere
