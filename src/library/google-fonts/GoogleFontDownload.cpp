#include <algorithm>
#include <array>
#include <functional>
#include <thread>

#include <sigc++/connection.h>

#include "library/Library.hpp"
#include "library/google-fonts/GitHubFontFile.hpp"
#include "library/google-fonts/GoogleFontErrors.hpp"
#include "library/google-fonts/GoogleFontFiles.hpp"
#include "library/google-fonts/GoogleFontStore.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/FontAcceptance.hpp"
#include "platform/MainContext.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

namespace fs = std::filesystem;
using GoogleFontFiles::Kind;

namespace {

constexpr std::array<const char*, 3> licenseFolders{"ofl", "apache", "ufl"};
constexpr std::array<const char*, 3> licenseNames{"OFL.txt", "LICENSE.txt", "LICENSE"};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isFontName(const std::string& name) {
    return endsWith(name, ".ttf");
}

bool isLicenseName(const std::string& name) {
    return std::find(licenseNames.begin(), licenseNames.end(), name) != licenseNames.end();
}

std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

struct Job {
    std::string family;
    GoogleFontSource::Hosts hosts;
    fs::path managedFolder;
};

struct Staged {
    fs::path staging;
    fs::path familyFolder;
    int fontFiles = 0;
    bool variable = false;  // some font file has variation axes (an fvar table)
};

// Whether the sfnt data's table directory lists an fvar table.
bool hasFvarTable(const std::string& bytes) {
    if (bytes.size() < 12) return false;
    const auto byte = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]));
    };
    const std::size_t count = byte(4) << 8 | byte(5);
    for (std::size_t i = 0; i < count && 12 + 16 * i + 4 <= bytes.size(); ++i)
        if (bytes.compare(12 + 16 * i, 4, "fvar") == 0) return true;
    return false;
}

// The first licence folder with a non-empty listing of the family, and that listing.
std::pair<std::string, std::vector<GitHubFontFile>> findListing(const Job& job, const std::string& folderName,
                                                                std::string& body, std::stop_token stop) {
    for (const char* licenseFolder : licenseFolders) {
        try {
            GoogleFontStore::fetch(GoogleFontSource::listingAddress(job.hosts, licenseFolder, folderName),
                                   body, stop);
        } catch (const Error& error) {
            if (error.domain() == GoogleFontErrors::domain && error.code() == 404) continue;
            throw;
        }
        std::vector<GitHubFontFile> listing = decodeGitHubListing(body);
        if (!listing.empty()) return {licenseFolder, std::move(listing)};
    }
    return {};
}

void requireSource(const GitHubFontFile& entry, const std::string& rawBase) {
    if (!GoogleFontSource::safeEntryName(entry.name) || !entry.download_url ||
        !GoogleFontSource::acceptsDownload(*entry.download_url, rawBase) ||
        entry.size > static_cast<std::int64_t>(GoogleFontStore::largestFile))
        throw GoogleFontErrors::invalidSource();
}

void writeEntry(const fs::path& staging, const GitHubFontFile& entry, const std::string& bytes) {
    const fs::path destination = staging / entry.name;
    if (GoogleFontFiles::kindOf(destination) == Kind::link)
        throw GoogleFontErrors::invalidFileName(destination);
    AtomicFile::write(destination, bytes);
}

// Fetches the listing and every kept file into a new staging folder beside the family
// folder; the staging folder is gone again when this throws.
Staged stage(const Job& job, std::stop_token stop,
             const std::function<void(const std::string&)>& licenseLocated) {
    const std::string folderName = GoogleFontSource::familyFolderName(job.family);
    if (folderName.empty()) throw GoogleFontErrors::noVariableFonts();
    if (!GoogleFontSource::usableBase(job.hosts.listingBase)) throw GoogleFontErrors::invalidSource();

    // One receive buffer for every request of the download.
    std::string bytes;
    auto [licenseFolder, listing] = findListing(job, folderName, bytes, stop);
    std::vector<GitHubFontFile> kept;
    for (GitHubFontFile& entry : listing)
        if ((isFontName(entry.name) && entry.name.find('[') != std::string::npos) ||
            isLicenseName(entry.name))
            kept.push_back(std::move(entry));
    if (std::none_of(kept.begin(), kept.end(), [](const GitHubFontFile& e) { return isFontName(e.name); }))
        throw GoogleFontErrors::noVariableFonts();
    const auto license =
        std::find_if(kept.begin(), kept.end(), [](const GitHubFontFile& e) { return isLicenseName(e.name); });
    if (license == kept.end()) throw GoogleFontErrors::noLicense();
    licenseLocated(license->name + " (google/fonts/" + licenseFolder + "/" + folderName + ")");

    Staged staged;
    staged.familyFolder = job.managedFolder / folderName;
    staged.staging = job.managedFolder / (std::string(GoogleFontStore::stagingPrefix) + makeUuid());
    GoogleFontFiles::createFolders(job.managedFolder);
    const Kind earlier = GoogleFontFiles::kindOf(staged.familyFolder);
    if (earlier == Kind::link || earlier == Kind::other)
        throw GoogleFontErrors::invalidFileName(staged.familyFolder);
    try {
        if (earlier == Kind::folder)
            GoogleFontFiles::copyFolder(staged.familyFolder, staged.staging);
        else
            GoogleFontFiles::createFolders(staged.staging);

        std::stable_partition(kept.begin(), kept.end(),
                              [](const GitHubFontFile& e) { return !isFontName(e.name); });
        if (kept.empty()) throw GoogleFontErrors::noFontFiles();
        int licenses = 0;
        for (const GitHubFontFile& entry : kept) {
            requireSource(entry, job.hosts.rawBase);
            GoogleFontStore::fetch(*entry.download_url, bytes, stop);
            const bool font = isFontName(entry.name);
            if (font) {
                if (licenses == 0) throw GoogleFontErrors::licenseNotSaved();
                const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
                if (!FontAcceptance::accepts({data, bytes.size()})) throw GoogleFontErrors::unreadableFont();
            }
            writeEntry(staged.staging, entry, bytes);
            (font ? staged.fontFiles : licenses) += 1;
            if (font && hasFvarTable(bytes)) staged.variable = true;
        }
        if (staged.fontFiles < 1 || licenses < 1) throw GoogleFontErrors::noFontFiles();
    } catch (...) {
        GoogleFontFiles::removeQuietly(staged.staging);
        throw;
    }
    return staged;
}

// A running download: its worker, and whether its Library has gone (then nothing it
// fetched is committed and its staged files are removed). Main thread, apart from the worker.
struct DownloadRun {
    Library* library = nullptr;
    // To the Library's end, which abandons the run.
    sigc::connection ending;
    bool abandoned = false;
    std::jthread worker;
};

std::vector<std::shared_ptr<DownloadRun>>& runs() {
    static std::vector<std::shared_ptr<DownloadRun>> list;
    return list;
}

void forget(const std::shared_ptr<DownloadRun>& run) {
    run->ending.disconnect();
    auto& list = runs();
    list.erase(std::remove(list.begin(), list.end(), run), list.end());
}

}  // namespace

void GoogleFontStore::abandonDownloads(const Library& library) {
    std::vector<std::shared_ptr<DownloadRun>> ending;
    for (const auto& run : runs())
        if (run->library == &library) ending.push_back(run);
    for (const auto& run : ending) {
        run->abandoned = true;
        run->worker.request_stop();
        if (run->worker.joinable()) run->worker.join();
        forget(run);
    }
}

void GoogleFontStore::download(const GoogleVariableFont& font, Library& library) {
    if (busy_) return;
    const std::string family = font.family;
    busy_ = family;
    status_ = "Downloading " + family + "\u2026";
    statusByFamily_[family] = "Checking source and license for " + family + "\u2026";
    failedFamilies_.erase(family);
    changed_.emit();

    Job job{family, hosts_, library.saveURL().parent_path() / managedFolderName};
    auto run = std::make_shared<DownloadRun>();
    run->library = &library;
    run->ending = library.signalEnding().connect([&library] { abandonDownloads(library); });
    runs().push_back(run);
    // The worker holds the store (a download outlives the view that started it) but not the
    // run: the run is the main thread's, and the Library's end stops and joins the worker.
    run->worker = std::jthread([self = shared_from_this(), job = std::move(job),
                                weakRun = std::weak_ptr<DownloadRun>(run)](std::stop_token stop) mutable {
        std::optional<Staged> staged;
        std::exception_ptr failure;
        try {
            staged = stage(job, stop, [&self, &job](const std::string& label) {
                MainContext::post(
                    [self, family = job.family, label] { self->publishLicense(family, label); });
            });
        } catch (...) {
            failure = std::current_exception();
        }
        if (stop.stop_requested()) {
            if (staged) GoogleFontFiles::removeQuietly(staged->staging);
            return;
        }
        MainContext::post([self = std::move(self), family = job.family, staged, failure, weakRun] {
            const std::shared_ptr<DownloadRun> run = weakRun.lock();
            if (!run || run->abandoned) {
                if (staged) GoogleFontFiles::removeQuietly(staged->staging);
                return;
            }
            Library& library = *run->library;
            // The worker has ended but for returning; it is joined here.
            forget(run);
            if (failure) {
                self->publishFailure(family, describe(failure));
                return;
            }
            try {
                commitStagedDownload(staged->staging, staged->familyFolder, library);
            } catch (...) {
                GoogleFontFiles::removeQuietly(staged->staging);
                self->publishFailure(family, describe(std::current_exception()));
                return;
            }
            library.setPendingImportFolder(staged->familyFolder.string());
            library.reload(true);
            self->publishFinished(family, staged->fontFiles, staged->variable);
        });
    });
}

}  // namespace glyphmere
