/*
 * Builds the errors of a download and its commit as values; the functions return them and leave
 * the throwing to the caller. Codes 3 to 7 go with the general domain and 8 to 10 with the source
 * domain, while an HTTP failure carries its status as the code. Some codes serve two errors, so
 * only the sentence tells those apart.
 */
#pragma once
#include <filesystem>
#include <string>

#include "platform/Error.hpp"

// The failures of the Google Fonts download road, each with its domain, code and sentence.
namespace glyphmere::GoogleFontErrors {

inline constexpr const char* domain = "Glyphmere";
inline constexpr const char* sourceDomain = "Glyphmere.GoogleFonts";
inline constexpr int tooLargeCode = 3;
inline constexpr int noVariableFontsCode = 4;
inline constexpr int unreadableFontCode = 5;
inline constexpr int noFontFilesCode = 6;
// Shared by noLicense and licenseNotSaved: none was found, or one was found but could not be
// written.
inline constexpr int licenseCode = 7;
inline constexpr int saveFailedCode = 8;
// Shared by earlierFilesAside and newFilesRemain, which leave different folders for the user to
// deal with.
inline constexpr int rollbackFailedCode = 9;
inline constexpr int invalidSourceCode = 10;
// The file system's "invalid file name" error, in ErrorDomain::file.
inline constexpr int invalidFileNameCode = 258;

// A status of 302 gets the sentence about another address, while 404 or 500 gets the advice to
// retry. Both keep the number as the error code.
inline Error httpStatus(long status) {
    // Downloads follow no redirect on purpose: the answer came, and was refused.
    if (status >= 300 && status < 400) {
        return Error(domain,
                     "Download failed (HTTP " + std::to_string(status) +
                         "). The server sent the download to another address, which Glyphmere does not "
                         "follow, so its answer was refused.",
                     static_cast<int>(status));
    }
    return Error(
        domain,
        "Download failed (HTTP " + std::to_string(status) + "). Check connectivity or try again later.",
        static_cast<int>(status));
}
// The limit is written out in the sentence, so it has to change together with
// GoogleFontStore::largestFile, which is 50'000'000 bytes.
inline Error tooLarge() {
    return Error(domain, "Font download exceeded 50 MB.", tooLargeCode);
}
inline Error noVariableFonts() {
    return Error(domain, "No variable TTF files found in Google\u2019s repository for this family.",
                 noVariableFontsCode);
}
inline Error noLicense() {
    return Error(domain, "No license found for this download.", licenseCode);
}
inline Error licenseNotSaved() {
    return Error(domain, "The license could not be saved. No font files were installed.", licenseCode);
}
inline Error unreadableFont() {
    return Error(domain, "Downloaded file is not a readable font.", unreadableFontCode);
}
inline Error noFontFiles() {
    return Error(domain, "No font files were downloaded.", noFontFilesCode);
}
inline Error invalidSource() {
    return Error(sourceDomain, "A font or license download has an invalid source path.", invalidSourceCode);
}
// Passes the library's message on unaltered, so it must already be a complete sentence.
inline Error saveFailed(const std::string& libraryMessage) {
    return Error(sourceDomain, libraryMessage, saveFailedCode);
}
// The full path is given because the user has to find the folder and restore it by hand. The cause
// is appended after a space and must be a sentence of its own.
inline Error earlierFilesAside(const std::filesystem::path& aside, const std::string& cause) {
    return Error(sourceDomain,
                 "Download was not completed. The earlier font files remain at " + aside.string() +
                     ". Restore them before retrying. " + cause,
                 rollbackFailedCode);
}
inline Error newFilesRemain(const std::filesystem::path& family, const std::string& cause) {
    return Error(sourceDomain,
                 "Download was not completed. The new font files remain at " + family.string() +
                     ". Remove them before retrying. " + cause,
                 rollbackFailedCode);
}
// Names just the last path component, unlike the two errors above, and uses the file domain, to
// which its code belongs.
inline Error invalidFileName(const std::filesystem::path& path) {
    return Error(
        ErrorDomain::file,
        "The file \u201C" + path.filename().string() +
            "\u201D couldn\u2019t be used because it is a symbolic link or not a plain folder or file.",
        invalidFileNameCode);
}

}  // namespace glyphmere::GoogleFontErrors
