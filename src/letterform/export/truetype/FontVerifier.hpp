#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/BigEndianWriter.hpp"

// A byte-level reader of the fonts the exporter writes, for its built-in checks: every
// violation throws ExportError::malformedFont with a description of the first fault.
namespace glyphmere::VuveZirTrueTypeExporter {

// What the OS/2 table must say about the exported project.
struct MetricExpectations {
    double baseline = 0.18;
    double xHeight = 0.56;
    double capHeight = 0.78;
    std::vector<std::uint32_t> mappedScalars;  // the blank space included
    std::set<std::uint32_t> drawnScalars;
    bool derivative = false;
};

std::optional<Bytes> tableData(const std::string& tag, const Bytes& font);
std::optional<std::uint16_t> glyphID(std::uint32_t scalar, const Bytes& font);

void verifyDirectoryAndChecksums(const Bytes& font);
void verifyMetricTables(const Bytes& font, const MetricExpectations& expected);
void verifyRequiredControlGlyphs(const Bytes& font);
void verifyNameRecords(const Bytes& font, const std::set<std::uint16_t>& fullRepertoireNameIDs);

}  // namespace glyphmere::VuveZirTrueTypeExporter
