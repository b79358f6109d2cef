#pragma once

// The built-in checks of the managed Google Fonts download: a staged family folder is
// committed into a disposable Library, once under a blocked save (everything must roll back)
// and once completely (the new files and the folder must be published). No network.
namespace glyphmere::GoogleFontDownloadChecks {

inline constexpr const char* domain = "Glyphmere.GoogleDownloadCheck";
inline constexpr const char* passLine =
    "PASS: managed Google font download publishes complete folders and rolls back on save failure.";

// Prints the PASS line on success; throws an Error of the check's domain on the first failed
// requirement, or the file system's error of building the fixture.
void run();

}  // namespace glyphmere::GoogleFontDownloadChecks
