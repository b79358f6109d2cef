#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CharacterSet.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"
#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

// The characters GLib classes as letters, digits or punctuation (symbols included), built on
// first use and shared by every face of the audit fixtures.
const CharacterSet& webCoverage();

// A WOFF2 face of the audit fixtures: webCoverage(), the writing system "Latin" and 1000
// glyphs.
WebFontAssetFace webFace(const std::string& postScriptName, const std::string& family, bool variable,
                         int weight, bool italic, std::map<std::int64_t, WebAxisRange> axisRanges = {});

// What the web font audit group observed: the seven audits of "Canvas 1" and its copies,
// the copied text of the first, the fixture root where the asset files would lie and the
// scripts of the mixed-script sample.
struct WebFontAuditValues {
    std::string fixtureRoot;
    WebFontAuditReport exact;
    std::string exactText;
    WebFontAuditReport duplicate;
    WebFontAuditReport missing;
    WebFontAuditReport outOfRange;
    WebFontAuditReport extremeAxis;
    WebFontAuditReport widthAxis;
    WebFontAuditReport slant;
    std::vector<std::string> scriptNames;
};

const Rows<WebFontAuditValues>& webFontAuditRows();

// Checks 415 to 443 on the carried "Canvas 1" and "Canvas 2" and the installed families.
void webFontAuditGroup(Run& run);

}  // namespace glyphmere::StudioChecks
