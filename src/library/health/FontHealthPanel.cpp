/*
 * Keeps the state behind a list of inspected font files: the results, the filters, the selected
 * row and its ticked repairs. beginScan gathers the paths and marks the panel as scanning, and
 * completeScan takes the results and ends that state. Single files enter through mergeChosen,
 * putRequested or replaceRepaired, which update the same list. These ways in finish through
 * select, so the selection and ticks follow the newest result. The selection is stored as a path,
 * not a pointer, so it survives changes to the list.
 */
#include "library/health/FontHealthPanel.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "library/Library.hpp"
#include "library/folders/FontFolderSnapshot.hpp"
#include "library/health/FontRepairEngine.hpp"
#include "platform/LocalizedCompare.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {
namespace {

std::string count(std::size_t value) {
    return NumberFormat::integer(static_cast<long long>(value));
}

std::string standardized(const std::filesystem::path& url) {
    return FontFolderSnapshot::standardizedPath(std::filesystem::absolute(url).string());
}

// Both paths are made absolute first, so a relative and an absolute spelling of one file can
// match.
bool sameFile(const FontInspection& a, const FontInspection& b) {
    return standardized(a.url) == standardized(b.url);
}

}  // namespace

// The pointers lead into inspections and are valid only until that list changes. A row must pass
// both filters; an empty query matches every row, otherwise the file name, family or PostScript
// name must contain it.
std::vector<const FontInspection*> FontHealthPanel::visible() const {
    std::vector<const FontInspection*> listed;
    const CaseInsensitiveContainment search(query);
    for (const FontInspection& inspection : inspections) {
        if (!showClean && !inspection.needsReview()) continue;
        if (!query.empty() && !search.foundIn(inspection.url.filename().string()) &&
            !search.foundIn(inspection.names.family) && !search.foundIn(inspection.names.postScript))
            continue;
        listed.push_back(&inspection);
    }
    return listed;
}

// Searches the full list, so a selected row stays selected while the filters hide it.
const FontInspection* FontHealthPanel::selected() const {
    if (!selectedPath) return nullptr;
    for (const FontInspection& inspection : inspections)
        if (inspection.url.string() == *selectedPath) return &inspection;
    return nullptr;
}

// With 1 of 12 files to review the text is "1 needs review out of 12 inspected". The filters do
// not affect these counts.
std::string FontHealthPanel::summary() const {
    if (inspections.empty()) return "";
    const auto review = static_cast<std::size_t>(std::count_if(
        inspections.begin(), inspections.end(), [](const FontInspection& i) { return i.needsReview(); }));
    return count(review) + (review == 1 ? " needs" : " need") + " review out of " +
           count(inspections.size()) + " inspected";
}

std::string FontHealthPanel::emptyListText() const {
    // The order of the tests matters: rows left from an earlier scan suppress the text even while
    // scanning, and a running scan is reported before an empty list.
    if (!visible().empty()) return "";
    if (scanning) return "Inspecting font files\u2026";
    if (inspections.empty()) return "No files inspected yet.";
    return "No files match these filters.";
}

// Collects paths from the known faces and from a walk of the roots. userFontsOnly narrows the
// faces only, to those inside the user folders or the roots; the walk takes place either way.
std::vector<std::filesystem::path> FontHealthPanel::scanFiles(
    const FaceList& faces, const std::vector<std::string>& roots, bool userFontsOnly,
    const std::vector<std::filesystem::path>& userFolders) {
    std::vector<std::string> inside;
    for (const std::filesystem::path& folder : userFolders) inside.push_back(folder.string());
    inside.insert(inside.end(), roots.begin(), roots.end());
    // A set, so a file reached by both routes, or several faces of one collection file, is
    // inspected once. It also makes the result sorted.
    std::set<std::string> paths;
    for (const Face& face : faces) {
        if (!face.url) continue;
        const std::string path = face.url->string();
        if (userFontsOnly && std::none_of(inside.begin(), inside.end(), [&](const std::string& root) {
                return FontFolderSnapshot::contains(path, root);
            }))
            continue;
        paths.insert(standardized(*face.url));
    }
    // The font files of the Library's folders that it could not read (truncated, damaged) are
    // inspected too, so that each is listed with its reason.
    static const std::set<std::string> suffixes{".ttf", ".otf", ".ttc", ".otc", ".dfont", ".woff", ".woff2"};
    for (const std::string& root : roots) {
        // Fresh for each root: a missing folder or a failed step ends the walk of that root only.
        // Links to folders are not followed, as the option for it is not given.
        std::error_code error;
        std::filesystem::recursive_directory_iterator walk(
            root, std::filesystem::directory_options::skip_permission_denied, error);
        for (const std::filesystem::recursive_directory_iterator end; !error && walk != end;
             walk.increment(error)) {
            const std::filesystem::path& file = walk->path();
            std::string suffix = file.extension().string();
            // Lowercased so that .TTF matches .ttf. The character is taken as unsigned because
            // tolower is undefined for negative values.
            std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::error_code kind;
            // The suffix test comes first, so front() is not called on an empty name. Only the
            // file's own name is tested for a leading dot; folders with such names are still
            // walked.
            if (suffixes.count(suffix) && file.filename().string().front() != '.' &&
                walk->is_regular_file(kind))
                paths.insert(standardized(file));
        }
    }
    return {paths.begin(), paths.end()};
}

// The resolved and saved lists may name the same folder twice, which costs a second walk but adds
// no duplicate file.
std::vector<std::string> FontHealthPanel::scanRoots(const Library& library) {
    std::vector<std::string> roots = library.resolvedFolders();
    const auto& folders = library.saved().folders;
    roots.insert(roots.end(), folders.begin(), folders.end());
    return roots;
}

// Does no inspecting itself: scanning stays true until completeScan receives the results. The
// earlier inspections stay listed meanwhile.
std::vector<std::filesystem::path> FontHealthPanel::beginScan(const Library& library) {
    auto files =
        scanFiles(library.allFaces(), scanRoots(library), userFontsOnly, FontRepairEngine::userFontFolders());
    scanning = true;
    status = "Inspecting " + count(files.size()) + " font files\u2026";
    return files;
}

// Replaces the whole list and selects the first file that needs review. Without one, the first
// file is chosen only if clean files are shown; otherwise the old selection and its ticks are
// cleared.
void FontHealthPanel::completeScan(std::vector<FontInspection> results) {
    inspections = std::move(results);
    scanning = false;
    status = "Inspection complete";
    const FontInspection* chosen = nullptr;
    for (const FontInspection& inspection : inspections)
        if (inspection.needsReview()) {
            chosen = &inspection;
            break;
        }
    if (!chosen && showClean && !inspections.empty()) chosen = &inspections.front();
    if (chosen) {
        select(*chosen);
    } else {
        selectedPath.reset();
        selectedFixes.clear();
    }
}

// An empty result leaves list, selection and status alone, which also guarantees that front()
// below exists. A file already listed keeps its position and a new one goes to the end.
void FontHealthPanel::mergeChosen(std::vector<FontInspection> results) {
    if (results.empty()) return;
    for (const FontInspection& result : results) {
        // Searched anew for each result, because push_back can invalidate earlier iterators.
        auto listed = std::find_if(inspections.begin(), inspections.end(),
                                   [&](const FontInspection& member) { return sameFile(member, result); });
        if (listed != inspections.end())
            *listed = result;
        else
            inspections.push_back(result);
    }
    select(results.front());
    status = "Inspected " + count(results.size()) + " selected file" + (results.size() == 1 ? "" : "s");
}

bool FontHealthPanel::takeRequestedFile(Library& library) {
    const std::optional<std::filesystem::path> request = library.repairURL();
    if (!request) return false;
    // Cleared before the inspection starts, so one request is taken once even if inspecting
    // throws. request is a copy and keeps the path.
    library.setRepairURL(std::nullopt);
    putRequested(FontRepairEngine::inspect(*request));
    return true;
}

// Removes earlier rows for the file under any matching spelling before placing the new result at
// the top.
void FontHealthPanel::putRequested(FontInspection result) {
    std::erase_if(inspections, [&](const FontInspection& member) { return sameFile(member, result); });
    inspections.insert(inspections.begin(), result);
    select(result);
    status = "Inspected " + result.url.filename().string();
}

// Matches on the exact path text, without standardizing, and replaces in place so that the row
// keeps its position.
void FontHealthPanel::replaceRepaired(FontInspection result, const std::string& backup) {
    auto listed = std::find_if(inspections.begin(), inspections.end(), [&](const FontInspection& member) {
        return member.url.string() == result.url.string();
    });
    if (listed != inspections.end()) *listed = result;
    select(result);
    status = "Original repaired; backup saved as " + backup;
}

// Starts the ticks afresh from the findings above info that offer a repair. Ticks set by hand are
// lost, even when the same file is selected again.
void FontHealthPanel::select(const FontInspection& inspection) {
    selectedPath = inspection.url.string();
    FontRepairActions fixes;
    for (const FontHealthIssue& issue : inspection.issues)
        if (issue.severity != FontHealthSeverity::info && issue.fix) fixes.insert(*issue.fix);
    selectedFixes = std::move(fixes);
}

// A change made here lasts until the next select.
void FontHealthPanel::setFix(FontRepairAction action, bool ticked) {
    if (ticked)
        selectedFixes.insert(action);
    else
        selectedFixes.erase(action);
}

// Without a family name the file name stands in, less its suffix: Demo-Bold.ttf shows as
// Demo-Bold.
std::string FontHealthPanel::rowTitle(const FontInspection& inspection) {
    if (inspection.names.family != FontNameSnapshot::missing) return inspection.names.family;
    return inspection.url.stem().string();
}

// Two findings above info and one info note on a file that needs review give "Demo.ttf: 2
// findings"; the note is not counted.
std::string FontHealthPanel::rowSubtitle(const FontInspection& inspection) {
    std::string text = inspection.url.filename().string() + ": ";
    if (inspection.needsReview()) {
        const auto findings = static_cast<std::size_t>(std::count_if(
            inspection.issues.begin(), inspection.issues.end(),
            [](const FontHealthIssue& issue) { return issue.severity != FontHealthSeverity::info; }));
        return text + count(findings) + " finding" + (findings == 1 ? "" : "s");
    }
    if (!inspection.issues.empty()) {
        const std::size_t notes = inspection.issues.size();
        return text + "No problems (" + count(notes) + " compatibility note" + (notes == 1 ? "" : "s") + ")";
    }
    return text + "Clean";
}

// A file without issues answers false even when it cannot be repaired, since there is nothing to
// act on.
bool FontHealthPanel::inspectionOnly(const FontInspection& inspection) {
    return !inspection.canRepair && !inspection.issues.empty();
}

}  // namespace glyphmere
