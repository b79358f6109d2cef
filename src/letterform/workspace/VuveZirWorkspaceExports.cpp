/*
 * Carries a project's drawn glyphs from an export request to files on disk: one SVG, a new folder
 * of SVGs, or a static or variable TrueType font. VuveZirWorkspaceExports supplies names, texts,
 * menu entries and file writing; VuveZirExportFlow leads the steps. A request is prepared, then
 * performed only if the store still has the same project selected; a panel gives the path, and the
 * outcome goes to the store as status or error. Font work runs on background threads with copies
 * of the project and reports through MainContext, where the weakly held token alive_ stops
 * callbacks that outlive the flow.
 */
#include "letterform/workspace/VuveZirWorkspaceExports.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "letterform/document/VuveZirText.hpp"
#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirCharacterBrowser.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere {

namespace {

// True for a code point that safeFilename drops and treats as a break between two pieces of a
// name.
bool separates(UChar32 c) {
    switch (c) {
        case '/':
        case ':':
        case '\\':
        case '?':
        case '%':
        case '*':
        case '|':
        case '"':
        case '<':
        case '>':
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x85:
        // The line and paragraph separators have Unicode categories of their own, so the control
        // and format test below would let them through; they have to be listed here.
        case 0x2028:
        case 0x2029:
            return true;
        default:
            break;
    }
    const int8_t type = u_charType(c);
    // Format characters are invisible ones such as the zero-width joiner U+200D: two names that
    // look alike on screen would otherwise differ in their bytes.
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

std::string quoted(const std::string& name) {
    return "\u201C" + name + "\u201D";
}

// Takes the error code as a value instead of reading errno itself, because cleanup done on the way
// here may already have overwritten errno.
[[noreturn]] void throwSystem(const std::string& what, int code) {
    throw Error(ErrorDomain::file, what + " (" + std::strerror(code) + ").", code);
}

// Picks the word only and leaves the number to the caller. Zero takes the plural: "0 glyphs".
std::string plural(std::size_t count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

// "character is" / "characters are".
std::string isAre(std::size_t count) {
    // Holds noun and verb together, so that a sentence built around a count agrees in both: 1
    // gives "character is", while 0 and 2 give "characters are".
    return count == 1 ? "character is" : "characters are";
}

// Subtraction that stops at zero. The operands are unsigned, so 2 - 3 would otherwise wrap round
// to a huge count in the scope messages.
std::size_t minusFloor(std::size_t a, std::size_t b) {
    return a > b ? a - b : 0;
}

// One file written in full under a temporary name in the folder; returns that name.
std::string writeTemporary(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<std::uint8_t>& bytes) {
    // The temporary lies in the target folder itself, so that the later rename or link stays
    // within one file system. For "A.svg" the pattern is ".A.svg.XXXXXX".
    const std::string templatePath = (folder / ("." + name + ".XXXXXX")).string();
    // mkstemp writes the chosen name over the six X characters, so it needs a writable,
    // null-terminated copy; the buffer holds the real path afterwards.
    std::vector<char> buffer(templatePath.begin(), templatePath.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) throwSystem("The file " + quoted(name) + " could not be created", errno);
    const std::filesystem::path temporary(buffer.data());
    // Removes the half-written file before throwing: its name has not been returned yet, so
    // writeNewFiles could not clean it up. The code comes in by value and survives the unlink
    // call.
    auto fail = [&](int code) {
        ::unlink(temporary.c_str());
        throwSystem("The file " + quoted(name) + " could not be written", code);
    };
    // Readable by others, as the exported fonts are (mkstemp makes it private to the owner).
    if (::fchmod(fd, 0644) != 0) {
        // Kept before close, which may set errno itself.
        const int code = errno;
        ::close(fd);
        fail(code);
    }
    std::size_t done = 0;
    // write may take fewer bytes than offered. If 4096 of 10000 are taken, the next round starts
    // at byte 4096 and offers the remaining 5904. An interrupted call is repeated from the same
    // place, and empty data skips the loop and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            fail(code);
        }
        done += static_cast<std::size_t>(written);
    }
    // close can be the first call to report a delayed write error, so its result counts as part of
    // writing. The descriptor is not closed a second time on failure.
    if (::close(fd) != 0) fail(errno);
    // Only the name goes back, since moveIntoPlace and the cleanup in writeNewFiles resolve it
    // against the open folder descriptor.
    return temporary.filename().string();
}

// Moves a synced temporary to its name only where that name is free.
void moveIntoPlace(int folderFd, const std::string& temporary, const std::string& name) {
    // RENAME_NOREPLACE makes the check for a free name and the move one step, so no other process
    // can take the name in between. A taken name gives EEXIST, which skips the fallback and is
    // thrown.
    if (::renameat2(folderFd, temporary.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0) return;
    int code = errno;
    if (code == EINVAL || code == ENOSYS) {
        // The file system has no exclusive rename: a new link fails just the same on a taken name.
        if (::linkat(folderFd, temporary.c_str(), folderFd, name.c_str(), 0) == 0) {
            ::unlinkat(folderFd, temporary.c_str(), 0);
            return;
        }
        // The link's error replaces the rename's, so a name already taken is reported as such and
        // not as an unsupported rename.
        code = errno;
    }
    throwSystem("The file " + quoted(name) + " could not be written", code);
}

}  // namespace

// Splits the name at the characters that separates() names and joins the pieces that hold text
// with single dashes. "A//B:" becomes "A-B": the second slash finds an empty piece and adds
// nothing, and the colon at the end leaves no dash behind. A name made of separators alone, like
// an empty one, becomes "glyph".
std::string VuveZirWorkspaceExports::safeFilename(const std::string& name) {
    std::string joined;
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        if (!joined.empty()) joined += "-";
        joined += piece;
        piece.clear();
    };
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const int32_t length = static_cast<int32_t>(name.size());
    int32_t offset = 0;
    while (offset < length) {
        const int32_t start = offset;
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        // U8_NEXT gives a negative value for malformed UTF-8. Such bytes are not separators and
        // are copied as they stand.
        if (c >= 0 && separates(c)) {
            flush();
            continue;
        }
        piece.append(name, static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start));
    }
    flush();
    if (joined.empty()) return "glyph";
    // The cut comes after joining, so the dashes count toward the 80 as well.
    return VuveZirText::prefix(joined, 80);
}

// Tries the plain name first, then "-2", "-3" and so on up to folderAttempts: with "Sans-SVG"
// taken, the result is "Sans-SVG-2". The returned folder was created by this very call, which
// writeSet relies on when it deletes the folder after a failure.
std::filesystem::path VuveZirWorkspaceExports::createUniqueExportDirectory(
    const std::filesystem::path& parent, const std::string& baseName) {
    const std::string base = baseName.empty() ? "Vuve-Zir-SVG" : baseName;
    for (int i = 1; i <= folderAttempts; ++i) {
        const std::string name = i == 1 ? base : base + "-" + std::to_string(i);
        const std::filesystem::path folder = parent / name;
        // mkdir tests and creates in one step; asking first whether the name exists would leave a
        // gap for another process. It makes one level only, so the parent has to exist.
        if (::mkdir(folder.c_str(), 0777) == 0) return folder;
        const int code = errno;
        // EEXIST alone is worth another number. Errors such as a missing parent or a denied
        // permission would come back for each name, so they end the search at once.
        if (code == EEXIST) continue;
        throwSystem("The folder " + quoted(name) + " could not be created", code);
    }
    throwSystem("No new folder named " + quoted(base) + " could be created", EEXIST);
}

// Writes the set in three stages: temporaries, one sync, then the final names. An existing file is
// never replaced, so two artifacts with the same suggested name make the whole call fail. On
// failure the files already moved keep their names here; writeSet removes them together with the
// folder.
void VuveZirWorkspaceExports::writeNewFiles(const std::filesystem::path& folder,
                                            const std::vector<VuveZirSVGExportArtifact>& files) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        throwSystem("The folder " + quoted(folder.filename().string()) + " could not be opened", errno);
    // Every file's bytes reach the disk (one sync of the file system for the whole set)
    // before any of them takes its name.
    std::vector<std::string> temporaries;
    try {
        for (const VuveZirSVGExportArtifact& file : files)
            temporaries.push_back(writeTemporary(folder, file.suggestedFilename, file.data));
        if (::syncfs(folderFd) != 0) throwSystem("The SVG files could not be written", errno);
        for (std::size_t i = 0; i < files.size(); ++i) {
            moveIntoPlace(folderFd, temporaries[i], files[i].suggestedFilename);
            // An empty entry marks a temporary that has reached its final name. If the second of
            // three moves fails, the first entry is empty and skipped by the cleanup, while the
            // second and third are unlinked.
            temporaries[i].clear();
        }
        ::fsync(folderFd);
    } catch (...) {
        for (const std::string& temporary : temporaries) {
            if (!temporary.empty()) ::unlinkat(folderFd, temporary.c_str(), 0);
        }
        ::close(folderFd);
        throw;
    }
    ::close(folderFd);
}

// Builds the sentence shown before an export. The characters are those to be exported;
// selectedCount also includes selected glyphs that are not drawn, so the difference can be named
// as skipped.
std::string VuveZirWorkspaceExports::scopeMessage(VuveZirExportKind kind,
                                                  const std::vector<std::string>& characters,
                                                  const VuveZirProject& project, std::size_t selectedCount,
                                                  const std::string& selectedCharacter) {
    const std::size_t n = characters.size();
    switch (kind) {
        case VuveZirExportKind::glyphSVG: {
            const std::string c = characters.empty() ? selectedCharacter : characters.front();
            return "Export " + c +
                   " as one SVG outline. Other glyphs and kerning pairs stay in this project; the SVG is not "
                   "a "
                   "full font.";
        }
        case VuveZirExportKind::selectedSVGs: {
            // With 5 characters selected and 3 of them drawn, the text says "3 selected drawn
            // glyphs" and "2 selected empty characters are skipped".
            const std::size_t empty = minusFloor(selectedCount, n);
            return "Export " + std::to_string(n) + " selected drawn " + plural(n, "glyph", "glyphs") +
                   " as separate SVG outlines. " + std::to_string(empty) + " selected empty " + isAre(empty) +
                   " skipped. Kerning pairs are not part of SVG glyph files.";
        }
        case VuveZirExportKind::allSVGs: {
            // The count is raised to at least 0 before the cast, as a negative number would turn
            // into a huge unsigned one.
            const std::size_t completed = static_cast<std::size_t>(std::max(project.completedCount(), 0));
            const std::size_t undrawn = minusFloor(project.characters.size(), completed);
            return "Export all " + std::to_string(n) + " drawn glyphs as separate SVG outlines. " +
                   std::to_string(undrawn) + " undrawn " + isAre(undrawn) +
                   " omitted. Kerning pairs are not part of SVG glyph files.";
        }
        // Both font kinds end here and get the same text. Its counts come from the exporter's own
        // scope and not from the characters passed in.
        default: {
            const auto scope = VuveZirTrueTypeExporter::exportScope(project);
            const std::size_t m = scope.mappedArtworkCharacters.size();
            const std::size_t s = scope.skippedCharacters.size();
            return "Export a static TrueType font from the active master: " + std::to_string(m) +
                   " outlined " + plural(m, "character", "characters") + " mapped, plus a blank space. " +
                   std::to_string(s) + " empty or unsupported project " + isAre(s) +
                   " omitted. Kerning uses the legacy kern table, which some apps ignore.";
        }
    }
}

// Lists the export choices with the characters each would take. Entries without anything to export
// stay in the list with a false flag, so the menu keeps its shape while glyphs are drawn or
// selected.
std::vector<VuveZirExportMenuEntry> VuveZirWorkspaceExports::menuEntries(const VuveZirProject& project,
                                                                         const VuveZirEditorSession& session,
                                                                         bool exportingFont) {
    std::vector<std::string> drawn;
    std::vector<std::string> selectedDrawn;
    // Walking the project's characters, and not the selection, gives both lists the project's
    // order and drops selected characters that the project does not contain.
    for (const std::string& character : project.characters) {
        if (!VuveZirCharacterBrowser::isDrawn(project, character)) continue;
        drawn.push_back(character);
        if (session.selectedCharacters().count(character)) selectedDrawn.push_back(character);
    }
    const std::string selected = session.selectedCharacter();
    const auto scope = VuveZirTrueTypeExporter::exportScope(project);
    const bool mapped = !scope.mappedArtworkCharacters.empty();
    const std::size_t masters = project.masters ? project.masters->size() : 0;
    std::vector<VuveZirExportMenuEntry> entries;
    entries.push_back({"Export " + selected + " as SVG\u2026",
                       VuveZirExportKind::glyphSVG,
                       {selected},
                       VuveZirCharacterBrowser::isDrawn(project, selected),
                       ""});
    entries.push_back({"Export selected as SVGs\u2026", VuveZirExportKind::selectedSVGs, selectedDrawn,
                       !selectedDrawn.empty(), ""});
    entries.push_back(
        {"Export all drawn glyphs as SVGs\u2026", VuveZirExportKind::allSVGs, drawn, !drawn.empty(), ""});
    entries.push_back({"Export installable TrueType (.ttf)\u2026", VuveZirExportKind::trueType,
                       scope.mappedArtworkCharacters, mapped && !exportingFont,
                       mapped
                           ? "Export the outlined characters that TrueType can map."
                           : "Draw a supported, single-scalar character before exporting a TrueType font."});
    // Only the number of masters is checked here. Whether their outlines fit together is found out
    // by a trial build in exportInstallableFont, which is too much work for building a menu.
    entries.push_back(
        {"Export variable TrueType (.ttf)\u2026", VuveZirExportKind::variableTrueType,
         scope.mappedArtworkCharacters, masters >= 2 && !exportingFont,
         "Interpolate two compatible masters on a weight axis. Incompatible glyphs are rejected "
         "with a reason."});
    return entries;
}

// Project and character are made safe separately, so a slash in either cannot add a folder level.
// Project "A/B" with character "?" proposes "A-B-glyph.svg".
VuveZirExportPanel VuveZirWorkspaceExports::glyphPanel(const VuveZirProject& project,
                                                       const std::string& character) {
    return {false,
            "Export drawn glyph as SVG",
            "Export SVG",
            "",
            safeFilename(project.name) + "-" + safeFilename(character) + ".svg",
            "image/svg+xml"};
}

VuveZirExportPanel VuveZirWorkspaceExports::folderPanel() {
    return {true,
            "Choose a folder for exported SVG glyphs",
            "Export SVGs",
            "Glyphmere creates a new folder here, so existing files are never replaced.",
            "",
            ""};
}

// The two counts appear in the static font's message only; for a variable font they are not used.
VuveZirExportPanel VuveZirWorkspaceExports::fontPanel(const VuveZirProject& project, bool variable,
                                                      std::size_t mapped, std::size_t skipped) {
    VuveZirExportPanel panel;
    panel.title = variable ? "Export variable TrueType font" : "Export installable TrueType font";
    panel.acceptLabel = "Export Font";
    panel.message =
        variable ? "Both masters must have compatible outlines for every mapped character. Glyphmere "
                   "validates the variable font with FreeType and fontconfig before saving."
                 : std::to_string(mapped) + " outlined characters will be mapped, plus a blank space; " +
                       std::to_string(skipped) +
                       " empty or unsupported project characters will be omitted. Kerning uses the "
                       "legacy kern table. Glyphmere validates the font with FreeType and fontconfig "
                       "before saving.";
    // A static font holds the active master alone: its name says which.
    std::string master;
    if (!variable && project.masters && project.activeMasterID)
        for (const VuveZirMaster& each : *project.masters)
            if (each.id == *project.activeMasterID) master = "-" + safeFilename(each.name);
    // Project "Sans" gives "Sans-Variable.ttf" for a variable font, "Sans-Bold.ttf" for a static
    // one whose active master is named "Bold", and "Sans.ttf" when no active master is found.
    panel.proposedName = safeFilename(project.name) + (variable ? "-Variable.ttf" : master + ".ttf");
    panel.mimeType = "font/ttf";
    return panel;
}

std::string VuveZirWorkspaceExports::setReport(std::size_t count, const std::string& folderName) {
    return "Exported " + std::to_string(count) + " SVG " + plural(count, "glyph", "glyphs") + " to " +
           folderName + ". Kerning stays in the project.";
}

// Sums up a finished font and appends the exporter's remaining warnings in their own words.
std::string VuveZirWorkspaceExports::fontReport(const VuveZirTrueTypeArtifact& artifact,
                                                const std::string& fileName, bool variable) {
    std::string report = "Exported " + std::to_string(artifact.exportedArtworkCharacterCount()) +
                         " outlined characters plus a blank space as " + fileName + "; " +
                         std::to_string(artifact.skippedCharacters.size()) +
                         " empty or unsupported project characters omitted. " +
                         (variable ? "Weight axis is variable." : "Kerning uses legacy kern.");
    // The report has said what was omitted: the export's own sentence for it would repeat it.
    const std::string omitted = artifact.skippedCharacters.empty()
                                    ? std::string()
                                    : VuveZirTrueTypeExporter::omissionWarning(artifact.skippedCharacters.size(),
                                                                               variable);
    // The omission sentence is recognized by its exact text, so it must come from omissionWarning
    // with the same count and the same variable flag; a differing text would be shown in addition
    // to the count above.
    for (const std::string& warning : artifact.warnings)
        if (warning != omitted) report += " " + warning;
    return report;
}

VuveZirExportFlow::VuveZirExportFlow(VuveZirStore& store, VuveZirEditorSession& session)
    : store_(store), session_(session) {}

VuveZirExportFlow::~VuveZirExportFlow() {
    // Reports still on their way find the token gone; the builds finish before this returns.
    alive_.reset();
    // Destroying a std::jthread joins it. The work takes no stop token, so a running build is
    // waited for in full and can delay the destructor.
    builds_.clear();
}

// The request keeps the project's id and no copy of the project. The characters and the message
// are fixed at this moment.
void VuveZirExportFlow::prepareExport(VuveZirExportKind kind, const std::vector<std::string>& characters,
                                      const VuveZirProject& project) {
    VuveZirExportRequest request;
    request.projectID = project.id;
    request.kind = kind;
    request.characters = characters;
    request.message = VuveZirWorkspaceExports::scopeMessage(
        kind, characters, project, session_.selectedCharacters().size(), session_.selectedCharacter());
    setRequest(std::move(request));
}

void VuveZirExportFlow::setRequest(VuveZirExportRequest request) {
    request_ = std::move(request);
    changed_.emit();
}

// Stays silent without a request, so listeners hear about real changes only.
void VuveZirExportFlow::dismiss() {
    if (!request_) return;
    request_.reset();
    changed_.emit();
}

void VuveZirExportFlow::performExport(const VuveZirExportRequest& reviewed) {
    // The request may be the one held here, which dismissing ends.
    const VuveZirExportRequest request = reviewed;
    dismiss();
    // The project is read afresh, so edits made since the request was prepared are exported. A
    // different selected project is refused, because the characters and the message belonged to
    // the earlier one.
    const auto project = store_.selectedProject();
    if (!project || project->id != request.projectID) {
        store_.setError(VuveZirWorkspaceExports::projectChangedMessage);
        return;
    }
    switch (request.kind) {
        case VuveZirExportKind::trueType:
            exportInstallableFont(*project, false);
            break;
        case VuveZirExportKind::variableTrueType:
            exportInstallableFont(*project, true);
            break;
        case VuveZirExportKind::glyphSVG:
            if (!request.characters.empty()) exportGlyphSVG(*project, request.characters.front());
            break;
        case VuveZirExportKind::selectedSVGs:
        case VuveZirExportKind::allSVGs:
            exportGlyphSVGs(*project, request.characters);
            break;
    }
}

// Checks for artwork before the panel opens, then hands the callback its own copies of project and
// glyph. The file therefore shows the glyph as it was when the panel opened, whatever is edited
// meanwhile.
void VuveZirExportFlow::exportGlyphSVG(const VuveZirProject& project, const std::string& character) {
    const auto glyph = project.resolvedGlyph(character);
    if (!glyph || !glyph->hasArtwork()) {
        store_.setStatus("Draw " + character + " before exporting it.");
        return;
    }
    if (!panels_.run) return;
    panels_.run(VuveZirWorkspaceExports::glyphPanel(project, character),
                [this, alive = std::weak_ptr<int>(alive_), project, character,
                 glyph = *glyph](std::optional<std::filesystem::path> path) {
                    // The token is tested first, since everything after it uses this. No path
                    // means nothing was chosen, and the export ends without a message.
                    if (alive.expired() || !path) return;
                    try {
                        AtomicFile::write(*path,
                                          VuveZirSVGExporter::string(project.name, glyph, project.metrics));
                    } catch (const std::exception& error) {
                        store_.setError(std::string("The SVG could not be exported. ") + error.what());
                        return;
                    }
                    store_.setError("");
                    store_.setStatus("Exported glyph " + character + " as " + path->filename().string() +
                                     ". SVG contains its outline only; kerning stays in the project.");
                });
}

void VuveZirExportFlow::exportGlyphSVGs(const VuveZirProject& project,
                                        const std::vector<std::string>& characters) {
    const std::set<std::string> wanted(characters.begin(), characters.end());
    // The outlines are made before a folder is asked for, so an empty result is reported without a
    // panel and later edits do not reach the set.
    auto artifacts = VuveZirSVGCollectionExporter::artifacts(project.outputProject(), wanted);
    if (artifacts.empty()) {
        store_.setStatus("Select at least one drawn glyph before exporting.");
        return;
    }
    if (!panels_.run) return;
    panels_.run(VuveZirWorkspaceExports::folderPanel(),
                [this, alive = std::weak_ptr<int>(alive_), project,
                 artifacts = std::move(artifacts)](std::optional<std::filesystem::path> parent) {
                    if (alive.expired() || !parent) return;
                    const auto folder = writeSet(project, artifacts, *parent);
                    if (folder && panels_.reveal) panels_.reveal(*folder);
                });
}

// Creates the folder, fills it and reports to the store. Nothing is thrown for standard
// exceptions: they become an error text and an empty result, and the caller then reveals no
// folder.
std::optional<std::filesystem::path> VuveZirExportFlow::writeSet(
    const VuveZirProject& project, const std::vector<VuveZirSVGExportArtifact>& artifacts,
    const std::filesystem::path& parent) {
    std::optional<std::filesystem::path> folder;
    try {
        folder = VuveZirWorkspaceExports::createUniqueExportDirectory(
            parent, VuveZirWorkspaceExports::safeFilename(project.name) + "-SVG");
        VuveZirWorkspaceExports::writeNewFiles(*folder, artifacts);
    } catch (const std::exception& error) {
        // The folder has a value only after it was newly created, so the removal cannot touch a
        // folder that existed before. The error_code overload keeps a failed removal from throwing
        // and hiding the first error.
        if (folder) {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        }
        store_.setError(std::string("The SVG set could not be exported. ") + error.what());
        return std::nullopt;
    }
    store_.setError("");
    store_.setStatus(VuveZirWorkspaceExports::setReport(artifacts.size(), folder->filename().string()));
    return folder;
}

// A static font goes straight to the panel. A variable one is first built once in the background
// and discarded, purely to learn whether the masters fit; the real build follows in startFontBuild
// once a path is chosen.
void VuveZirExportFlow::exportInstallableFont(const VuveZirProject& project, bool variable) {
    const auto scope = VuveZirTrueTypeExporter::exportScope(project);
    const std::size_t mapped = scope.mappedArtworkCharacters.size();
    if (!variable && mapped == 0) {
        store_.setStatus(
            "Draw or import at least one supported, single-scalar character before exporting an installable "
            "font.");
        return;
    }
    if (!panels_.run) return;
    // Holds copies of all it needs, because for a variable font it runs long after this method has
    // returned. It then runs inside the report of runInBackground, which has already tested the
    // token.
    auto ask = [this, project, variable, mapped, skipped = scope.skippedCharacters.size()] {
        panels_.run(VuveZirWorkspaceExports::fontPanel(project, variable, mapped, skipped),
                    [this, alive = std::weak_ptr<int>(alive_), project,
                     variable](std::optional<std::filesystem::path> path) {
                        if (alive.expired() || !path) return;
                        startFontBuild(project, *path, variable);
                    });
    };
    if (!variable) {
        ask();
        return;
    }
    // Masters that cannot be interpolated are refused before anything asks where to save.
    setExportingFont(true);
    store_.setError("");
    store_.setStatus("Checking the masters of " + project.name + "\u2026");
    runInBackground([project] { (void)VuveZirTrueTypeExporter::variableArtifact(project); },
                    [this, ask](const std::string& failure) {
                        // Exporting is switched off while the panel is open; startFontBuild
                        // switches it on again for the real build.
                        setExportingFont(false);
                        if (!failure.empty()) {
                            store_.setError("The installable font could not be exported. " + failure);
                            return;
                        }
                        store_.setStatus("");
                        ask();
                    });
}

// Runs work on a new thread and passes report the error text through MainContext, with an empty
// text meaning success. The work must keep to its own copies and not touch the flow, which goes on
// being used meanwhile.
void VuveZirExportFlow::runInBackground(std::function<void()> work,
                                        std::function<void(const std::string& failure)> report) {
    // A finished thread stays joinable until it is joined: join and drop those whose work ended.
    std::erase_if(builds_, [](Build& build) {
        if (!build.finished->load()) return false;
        build.thread.join();
        return true;
    });
    // The entry comes first so that its finished flag exists before the thread starts. The thread
    // takes its own copy of that handle and does not refer to the entry in builds_.
    Build& build = builds_.emplace_back();
    build.thread = std::jthread([alive = std::weak_ptr<int>(alive_), finished = build.finished,
                                 work = std::move(work), report = std::move(report)] {
        std::string failure;
        try {
            work();
        } catch (const std::exception& error) {
            failure = error.what();
            // An exception without a message would otherwise look like success to the report.
            if (failure.empty()) failure = "The font could not be built.";
        }
        MainContext::post([alive, report, failure] {
            if (!alive.expired()) report(failure);
        });
        // Set as the last step, so a thread found finished has nothing left to do and joining it
        // on the next start hardly waits.
        finished->store(true);
    });
}

// Signals only when the value differs, so setting the same state twice does not refresh the
// listeners twice.
void VuveZirExportFlow::setExportingFont(bool value) {
    if (exportingFont_ == value) return;
    exportingFont_ = value;
    changed_.emit();
}

// Builds and writes the font on its own thread and reports on completion. The project is copied
// into the thread, so edits made during the build do not change the font.
void VuveZirExportFlow::startFontBuild(const VuveZirProject& project, const std::filesystem::path& path,
                                       bool variable) {
    setExportingFont(true);
    store_.setError("");
    store_.setStatus("Building and validating " + project.name + "\u2026");
    // A finished build stays joinable until it is joined: join and drop those whose work ended.
    std::erase_if(builds_, [](Build& build) {
        if (!build.finished->load()) return false;
        build.thread.join();
        return true;
    });
    Build& build = builds_.emplace_back();
    build.thread = std::jthread(
        [this, alive = std::weak_ptr<int>(alive_), finished = build.finished, project, path, variable] {
            // Success is told by this value being present and not by an empty failure text, so an
            // exception without a message still counts as a failure.
            std::optional<VuveZirTrueTypeArtifact> artifact;
            std::string failure;
            try {
                artifact = variable ? VuveZirTrueTypeExporter::writeVariable(project, path)
                                    : VuveZirTrueTypeExporter::write(project, path);
            } catch (const std::exception& error) {
                failure = error.what();
            }
            // The thread itself only passes this along; the flow and the store are first used
            // inside the posted callback, after the token has been tested.
            MainContext::post([this, alive, path, variable, artifact = std::move(artifact), failure] {
                if (alive.expired()) return;
                setExportingFont(false);
                if (!artifact) {
                    store_.setError("The installable font could not be exported. " + failure);
                    return;
                }
                store_.setStatus(
                    VuveZirWorkspaceExports::fontReport(*artifact, path.filename().string(), variable));
                if (panels_.reveal) panels_.reveal(path);
            });
            finished->store(true);
        });
}

}  // namespace glyphmere
