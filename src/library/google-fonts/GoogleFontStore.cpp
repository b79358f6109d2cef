/*
 * Loads the catalogue from a resource built into the program, publishes the progress of a download
 * and performs the size-limited GET. The publishing methods change their fields first and emit the
 * signal last, so a listener reads a finished state. Of these, publishLicense leaves busy_ set
 * because the download goes on, while the other two clear it.
 */
#include "library/google-fonts/GoogleFontStore.hpp"

#include <gio/gio.h>

#include "library/google-fonts/GoogleFontErrors.hpp"
#include "platform/Http.hpp"

// C linkage is needed for the linker to find this function under its plain name.
extern "C" GResource* glyphmere_google_fonts_get_resource(void);

namespace glyphmere {

namespace {

constexpr const char* catalogResourcePath = "/local/glyphmere/app/GoogleVariableFonts.json";

// A missing resource and one that fails to decode both end as an empty catalogue, which the
// constructor turns into the unavailable status.
std::vector<GoogleVariableFont> decodedOrEmpty(const std::optional<std::string>& resource) {
    if (!resource) return {};
    try {
        return decodeGoogleCatalog(*resource);
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

std::shared_ptr<GoogleFontStore> GoogleFontStore::create() {
    return create(bundledCatalog(), GoogleFontSource::hosts());
}

std::shared_ptr<GoogleFontStore> GoogleFontStore::create(const std::optional<std::string>& catalogResource,
                                                         GoogleFontSource::Hosts hosts) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<GoogleFontStore>(
        new GoogleFontStore(decodedOrEmpty(catalogResource), std::move(hosts)));
}

std::optional<std::string> GoogleFontStore::bundledCatalog() {
    GBytes* bytes = g_resource_lookup_data(glyphmere_google_fonts_get_resource(), catalogResourcePath,
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return std::nullopt;
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The bytes belong to the GBytes object, so they are copied before it is released. Its data
    // pointer may be null when the size is zero, which std::string must not be given.
    std::string text(data ? data : "", size);
    g_bytes_unref(bytes);
    return text;
}

GoogleFontStore::GoogleFontStore(std::vector<GoogleVariableFont> catalog, GoogleFontSource::Hosts hosts)
    : hosts_(std::move(hosts)), catalog_(std::move(catalog)) {
    if (catalog_.empty()) status_ = catalogUnavailable;
}

void GoogleFontStore::publishLicense(const std::string& family, const std::string& label) {
    statusByFamily_[family] = "License located. Downloading font files\u2026";
    licenseByFamily_[family] = label;
    changed_.emit();
}

// With one file the status reads "(1 file)", with three "(3 files)".
void GoogleFontStore::publishFinished(const std::string& family, int fontFiles, bool variable) {
    const std::string count = std::to_string(fontFiles);
    busy_.reset();
    // Only a font with variation axes is announced as variable.
    status_ = "Downloaded " + family + " (" + count + (fontFiles == 1 ? " file" : " files") +
              (variable ? "). Available in the library; use its inspector to tune variable axes."
                        : "). Available in the library.");
    statusByFamily_[family] = "Downloaded " + count + " font " + (fontFiles == 1 ? "file" : "files") +
                              " into your Library. License saved beside the fonts.";
    changed_.emit();
}

// The retry sentence follows the description directly, so the description should end with its own
// full stop. It is added to the family's status only, not to the general one.
void GoogleFontStore::publishFailure(const std::string& family, const std::string& description) {
    busy_.reset();
    status_ = "Could not download " + family + ": " + description;
    statusByFamily_[family] = status_ + " Select Retry download to try again.";
    failedFamilies_.insert(family);
    changed_.emit();
}

std::string GoogleFontStore::fetch(const std::string& address, std::stop_token stop) {
    std::string body;
    fetch(address, body, stop);
    return body;
}

void GoogleFontStore::fetch(const std::string& address, std::string& body, std::stop_token stop) {
    Http::Request request;
    request.url = address;
    request.headers = {"User-Agent: Glyphmere"};
    request.timeout = std::chrono::seconds(45);
    // The same cap holds for whatever address is fetched, not for fonts alone.
    request.maximumBytes = largestFile;
    long status = 0;
    try {
        status = Http::get(request, body, stop);
    } catch (const Http::BodyTooLarge&) {
        // Leaves no partial body behind for a caller who reuses the buffer.
        body.clear();
        throw GoogleFontErrors::tooLarge();
    }
    // Only 200 counts as success; 204 or 302 throws as well, with the status as its code.
    if (status != 200) throw GoogleFontErrors::httpStatus(status);
}

}  // namespace glyphmere
