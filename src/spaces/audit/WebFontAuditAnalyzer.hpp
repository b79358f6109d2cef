#pragma once
#include <set>
#include <string>
#include <vector>

#include "spaces/audit/WebFontAuditRecords.hpp"
#include "spaces/document/TypeBoard.hpp"

// The web font audit: the styled texts chosen canvases draw, matched against scanned WOFF2
// files for exact transfer bytes, coverage, scripts, subsetting, fallback reflow, excluded
// files and variable-versus-static payloads. Never guesses a file. Runs on any thread.
namespace glyphmere::WebFontAuditAnalyzer {

// Every non-empty styled text of the board's canvases whose ids are in the set, in board
// and plan order.
std::vector<WebFontUse> uses(const TypeBoard& board, const std::set<std::string>& canvasIDs);

// The audit of the uses of the chosen canvases whose font is one of the chosen names.
WebFontAuditReport report(const TypeBoard& board, const std::set<std::string>& canvasIDs,
                          const std::set<std::string>& fontNames,
                          const std::vector<WebFontCatalogFamily>& catalog,
                          const std::vector<WebFontAsset>& assets);

// The key by which two uses are one instance: axis values, size and canonical features.
std::string instanceKey(const TypeStyle& style);

}  // namespace glyphmere::WebFontAuditAnalyzer
