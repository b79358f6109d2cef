#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "library/google-fonts/GoogleFontSource.hpp"
#include "library/google-fonts/GoogleVariableFont.hpp"

namespace glyphmere {

class Library;

// The Google Fonts tab's model: the bundled catalogue and the published state of the one
// download it runs at a time. Lives in a shared pointer, which a running download holds
// until it ends. The end of the Library handed to download() stops the download, waits for
// its worker and removes what it had fetched. Main thread only, apart from the static fetch.
class GoogleFontStore : public std::enable_shared_from_this<GoogleFontStore> {
public:
    inline static constexpr std::uint64_t largestFile = 50'000'000;
    inline static constexpr const char* managedFolderName = "Google Fonts";
    inline static constexpr const char* stagingPrefix = ".glyphmere-download-";
    inline static constexpr const char* asidePrefix = ".glyphmere-previous-";
    inline static constexpr const char* catalogUnavailable =
        "The bundled Google Fonts catalog is unavailable.";

    // The store on the bundled catalogue and the hosts of the settings.
    static std::shared_ptr<GoogleFontStore> create();
    // The store on the given catalogue bytes (none: no resource) and hosts.
    static std::shared_ptr<GoogleFontStore> create(const std::optional<std::string>& catalogResource,
                                                   GoogleFontSource::Hosts hosts);
    // The bytes of the bundled catalogue.
    static std::optional<std::string> bundledCatalog();

    // Published properties; signalChanged() follows every change.
    const std::vector<GoogleVariableFont>& catalog() const { return catalog_; }
    const std::optional<std::string>& busy() const { return busy_; }
    const std::string& status() const { return status_; }
    const std::map<std::string, std::string>& statusByFamily() const { return statusByFamily_; }
    const std::map<std::string, std::string>& licenseByFamily() const { return licenseByFamily_; }
    const std::set<std::string>& failedFamilies() const { return failedFamilies_; }
    sigc::signal<void()>& signalChanged() { return changed_; }

    // Starts downloading the family into the Library's managed folder; ignored while a
    // download runs. Everything it reports goes through the published state.
    void download(const GoogleVariableFont& font, Library& library);

    // Stops the downloads into the Library, waits for their workers and removes their staged
    // files; nothing of them is committed or published later. Runs as the Library ends.
    static void abandonDownloads(const Library& library);

    // The whole body of one GET with the program's header, time-out and size cap; any
    // thread. Throws the HTTP-status error, the oversize error, Cancelled or a transport error.
    static std::string fetch(const std::string& address, std::stop_token stop = {});
    // The same into the caller's buffer, whose capacity a series of fetches reuses.
    static void fetch(const std::string& address, std::string& body, std::stop_token stop = {});

    // Moves the staged folder into place as the family folder and saves it into the
    // Library's folders, or puts the earlier state back and throws. Main thread.
    static void commitStagedDownload(const std::filesystem::path& staging,
                                     const std::filesystem::path& familyFolder, Library& library);

private:
    GoogleFontStore(std::vector<GoogleVariableFont> catalog, GoogleFontSource::Hosts hosts);

    void publishLicense(const std::string& family, const std::string& label);
    void publishFinished(const std::string& family, int fontFiles, bool variable);
    void publishFailure(const std::string& family, const std::string& description);

    GoogleFontSource::Hosts hosts_;
    std::vector<GoogleVariableFont> catalog_;
    std::optional<std::string> busy_;
    std::string status_;
    std::map<std::string, std::string> statusByFamily_;
    std::map<std::string, std::string> licenseByFamily_;
    std::set<std::string> failedFamilies_;
    sigc::signal<void()> changed_;
};

}  // namespace glyphmere
