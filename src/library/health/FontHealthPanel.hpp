#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "library/catalog/FaceList.hpp"
#include "library/health/FontInspection.hpp"
#include "library/health/FontRepairAction.hpp"

namespace glyphmere {

struct Face;
class Library;

// The state and rules of the font health panel, free of the toolkit: the inspected results in
// list order, the selection with its ticked fixes, the list filter, the summary, the row texts
// and the status line. The view draws it and runs the inspections it asks for.
class FontHealthPanel {
public:
    static constexpr const char* initialStatus = "Choose Scan Library or inspect one font file.";

    std::vector<FontInspection> inspections;
    std::optional<std::string> selectedPath;
    FontRepairActions selectedFixes;
    bool scanning = false;
    bool userFontsOnly = true;
    bool showClean = false;
    std::string query;
    std::string status = initialStatus;

    // The results the filter lists, in list order.
    std::vector<const FontInspection*> visible() const;
    // The result whose path is selectedPath, listed or not.
    const FontInspection* selected() const;
    // "1 needs review out of 12 inspected"; empty without results.
    std::string summary() const;
    // The line the list shows when nothing is listed; empty when something is.
    std::string emptyListText() const;

    // The files a Library scan inspects: the faces' files (all of them, or with userFontsOnly
    // those inside a user font folder or a root), each file once by its standardized path, in
    // plain path order.
    static std::vector<std::filesystem::path> scanFiles(
        const FaceList& faces, const std::vector<std::string>& roots, bool userFontsOnly,
        const std::vector<std::filesystem::path>& userFolders);
    // The roots of a Library scan: the accessible watched folders, then the saved ones.
    static std::vector<std::string> scanRoots(const Library& library);
    // Marks the scan as running and answers the files to inspect, in order.
    std::vector<std::filesystem::path> beginScan(const Library& library);
    // Replaces the results by a finished scan's and selects the first to review.
    void completeScan(std::vector<FontInspection> results);
    // Results of chosen files: each replaces the listed entry of its file where it stands or
    // is appended; the first is selected.
    void mergeChosen(std::vector<FontInspection> results);
    // Takes the Library's requested file, if any: inspects it, moves it to the front and
    // selects it. Answers whether there was one.
    bool takeRequestedFile(Library& library);
    // The result of the requested file, put at the front of the list and selected.
    void putRequested(FontInspection result);
    // A successful in-place repair: the file's entry is replaced and selected again; the status
    // names where the backup is.
    void replaceRepaired(FontInspection result, const std::string& backup);

    // Selects the result and ticks the fixes of its warnings and errors.
    void select(const FontInspection& inspection);
    // Ticks or unticks one fix.
    void setFix(FontRepairAction action, bool ticked);

    // The row texts of a result.
    static std::string rowTitle(const FontInspection& inspection);
    static std::string rowSubtitle(const FontInspection& inspection);
    // Whether the row shows the "Inspection only" mark.
    static bool inspectionOnly(const FontInspection& inspection);
};

}  // namespace glyphmere
