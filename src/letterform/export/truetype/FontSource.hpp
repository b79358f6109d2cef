#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace glyphmere::VuveZirTrueTypeExporter {

// The identity handed to the builder: always revision 1.0 and "Version 1.000", with the
// content fingerprint of 16 upper-case hexadecimal digits.
struct FontRevision {
    std::uint32_t headRevision = 0x00010000;
    std::string versionString = "Version 1.000";
    std::string fingerprint;
    bool operator==(const FontRevision&) const = default;
};

// One resolved kerning pair between two characters, in font units.
struct KernPair {
    std::string left;
    std::string right;
    long value = 0;
    bool operator==(const KernPair&) const = default;
};

// What the builder takes of the exported project.
struct FontSource {
    double baseline = 0.18;
    double xHeight = 0.56;
    double capHeight = 0.78;
    std::string projectID;    // lower-case UUID text, as the unique ID writes it
    bool derivative = false;  // carries a remix provenance
    std::vector<std::string> sourcePostScriptNames;
    std::string distributionNotice;
    std::vector<KernPair> kerning;         // resolved over the mapped characters
    std::set<std::uint32_t> drawnScalars;  // for the OS/2 Unicode ranges
};

}  // namespace glyphmere::VuveZirTrueTypeExporter
