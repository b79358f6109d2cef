#pragma once
#include "app/shell/FontBrowserModel.hpp"

namespace glyphmere {

class AppServices;

// The font browsers' view of the Library for stand-in services without a Library model:
// the installed fonts from the catalogue scan (read once, on first use), favourites
// from the services, and a shortlist of at most six families kept here and handed on.
class InstalledFontBrowserLibrary : public FontBrowserLibrary {
public:
    explicit InstalledFontBrowserLibrary(AppServices& services);
    ~InstalledFontBrowserLibrary() override;

    const std::vector<Family>& families() const override;
    const std::vector<std::string>& comparison() const override { return comparison_; }
    void compare(const std::string& family) override;
    bool isFavorite(const std::string& family) const override;
    const NameSetMap& collections() const override { return collections_; }
    const std::vector<std::string>& folders() const override { return folders_; }
    sigc::signal<void()>& signalChanged() override { return changed_; }

private:
    AppServices& services_;
    mutable std::optional<std::vector<Family>> families_;
    std::vector<std::string> comparison_;
    NameSetMap collections_;
    std::vector<std::string> folders_;
    sigc::signal<void()> changed_;
    sigc::connection servicesChanged_;
};

}  // namespace glyphmere
