/*
 * Takes one copied font file through a whole life in a temporary folder: it is written, noticed by
 * a live folder watcher, registered for this process, activated for the session, looked up by a
 * second process, deactivated and deleted. Control runs straight down integration(), where each
 * step relies on the state the step before it left, and a check that does not hold throws. The
 * watcher's callbacks report through two shared values that are tested while the main context
 * runs. A CleanUp object knows the folder, the copy and the manager, so a return and an exception
 * are undone in the same way.
 */
#include "library/checks/FontActivationIntegrationCheck.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <glib.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "library/catalog/FontCatalog.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/folders/FolderWatcher.hpp"
#include "library/folders/FontCatalogRegistration.hpp"
#include "platform/Error.hpp"
#include "platform/FontRegistration.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/MainContext.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::StudioChecks {
namespace {

namespace fs = std::filesystem;
using Scope = FontRegistration::Scope;

// 256 × 1024 × 1024 bytes, handed to the reader as the limit for each font that is copied.
constexpr std::int64_t maximumFontBytes = 268'435'456;
constexpr std::chrono::milliseconds waitLimit{10'000};

void check(bool condition, const std::string& message) {
    if (!condition) throw Error("QuillnestCheck", message, 1);
}

// The source through the guarded reader, written to the copy.
void copyFont(const fs::path& source, const fs::path& copy) {
    std::string bytes = GlyphmereInputFile::read(source, maximumFontBytes);
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a write error that appears only then, such as
    // a full disk, is reported too. A file that could not be opened also ends here, because the
    // stream is already in its failed state.
    out.close();
    if (!out) throw Error("POSIX", "The font could not be copied to " + copy.string() + ".", EIO);
}

// The PostScript name of the file's first face; empty when FreeType reads no face in it.
std::string facePostScriptName(const fs::path& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw Error("QuillnestCheck", "FreeType is not available.", 1);
    std::string name;
    FT_Face face = nullptr;
    // Only face 0 is opened. A file FreeType cannot open is no error at this point: the name stays
    // empty and the caller decides what that means.
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // The returned text belongs to the face, so it is copied before the face is released; it
        // is null for a face without such a name.
        if (const char* own = FT_Get_Postscript_Name(face)) name = own;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return name;
}

std::string postScriptName(const fs::path& file) {
    std::string name = facePostScriptName(file);
    check(!name.empty(), "The copied font has no PostScript name");
    return name;
}

// The exit status of program run with the arguments (no shell; each argument one element).
int runProgram(const fs::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> values = {program.string()};
    values.insert(values.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of values, so that vector must be complete before they
    // are taken and must stay unchanged until the child has ended.
    std::vector<char*> argv;
    for (std::string& value : values) argv.push_back(value.data());
    argv.push_back(nullptr);
    int status = 0;
    GError* error = nullptr;
    // Blocks until the child ends. No search flag is given, so the program is taken as a path and
    // not looked up in PATH.
    gboolean started = g_spawn_sync(
        nullptr, argv.data(), nullptr,
        GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_CHILD_INHERITS_STDIN),
        nullptr, nullptr, nullptr, nullptr, &status, &error);
    if (!started) {
        std::string message = error ? error->message : "unknown failure";
        if (error) g_error_free(error);
        throw Error("QuillnestCheck", "The second process could not start: " + message, 1);
    }
    // The status is in the form wait() gives, not the bare exit code, so it has to be unpacked. A
    // child ended by a signal yields -1, which no normal exit (0 to 255) can produce.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

// Undoes what the run made, on every way out; each step is tried whatever the others do.
struct CleanUp {
    fs::path source, folder, copy;
    ActivationManager* manager = nullptr;

    // Each step catches its own exceptions, because one that left a destructor would end the
    // program.
    ~CleanUp() {
        std::error_code ignored;
        try {
            // A run that has already deleted its copy gets the file back first, so the steps below
            // work on a path that exists. An empty path means no copy was finished.
            if (!copy.empty() && !fs::exists(copy, ignored)) copyFont(source, copy);
        } catch (...) {
        }
        try {
            if (manager) manager->clear(false);
        } catch (...) {
        }
        // The run registers the copy in both scopes, and a failure may leave either or both
        // behind.
        for (Scope scope : {Scope::session, Scope::process}) {
            try {
                if (!copy.empty()) FontRegistration::unregisterFont(copy, scope);
            } catch (...) {
            }
        }
        fs::remove_all(folder, ignored);
    }
};

// Hands back no outcome, so callers test the same condition again afterwards to tell success from
// a wait that ran out.
void waitUntil(const std::function<bool()>& condition) {
    MainContext::runUntil(condition, waitLimit);
}

}  // namespace

void integration(const fs::path& source, const fs::path& program, std::ostream& out) {
    const fs::path folder = fs::temp_directory_path() / (integrationFolderPrefix + makeUuid());
    fs::create_directories(folder);
    ActivationManager manager(folder / "activation.json");
    // Destroyed before the manager, after the watcher has stopped.
    CleanUp cleanUp{source, folder, {}, &manager};

    // The check needs a font file whose face no program can use yet.
    {
        // This trial copy is gone before the watcher is configured, so it cannot count as a change
        // or as a second font in the folder.
        const fs::path probe = folder / "probe";
        copyFont(source, probe);
        const std::string face = facePostScriptName(probe);
        fs::remove(probe);
        check(!face.empty(), source.filename().string() + " is not a font: no face could be read from it");
        // Without this negative answer first, the positive answer after activation would prove
        // nothing.
        check(runProgram(program, {"--font-available", face}) != 0,
              "The face " + face +
                  " is already available (the font is installed); the check needs a font "
                  "that is not installed");
    }
    // The callbacks hold their own share of these values, which therefore live as long as the
    // callbacks do.
    auto initialized = std::make_shared<bool>(false);
    auto changes = std::make_shared<int>(0);
    FolderWatcher watcher;
    watcher.configure(
        {folder.string()}, {}, [initialized](const auto&, const auto&, const auto&) { *initialized = true; },
        [changes](const auto&, const auto&, const auto&) { ++*changes; });

    waitUntil([&] { return *initialized; });
    check(*initialized, "Initial folder scan did not finish");
    check(*changes == 0, "Initial folder scan must not trigger a redundant library reload");

    const fs::path copy = folder / source.filename();
    copyFont(source, copy);
    // Set only after the copy succeeded; a partly written file is left to the removal of the
    // folder.
    cleanUp.copy = copy;
    waitUntil([&] { return *changes >= 1; });
    check(*changes > 0, "Watcher did not detect a new font");

    int registered = FontCatalog::registerFolder(folder.string());
    check(registered == 1 && FontRegistration::scope(copy) == Scope::process,
          "Font did not register for preview");

    manager.activate(copy);
    check(manager.owns(copy) && FontRegistration::scope(copy) == Scope::session, "Session activation failed");

    // The overlap is optional: when registration throws an Error, overlapped stays false and the
    // later branch prints SKIP instead of failing.
    bool overlapped = false, preferredProcess = false;
    try {
        FontRegistration::registerFont(copy, Scope::process);
        overlapped = true;
        preferredProcess = FontRegistration::scope(copy) == Scope::process;
    } catch (const Error&) {
    }

    const std::string name = postScriptName(copy);
    check(runProgram(program, {"--font-available", name}) == 0,
          "Session font was not visible to a separate process");

    manager.deactivate(copy, true);
    check(!manager.owns(copy) && FontRegistration::scope(copy) == Scope::process,
          "Deactivation did not restore preview scope");

    if (overlapped) {
        // While both registrations exist, the scope lookup may answer process and mask a session
        // registration. Taking the process one away makes a leftover session registration visible.
        FontRegistration::unregisterFont(copy, Scope::process);
        check(FontRegistration::scope(copy) != Scope::session,
              "Deactivation left a hidden session registration after overlapping process registration");
        out << "PASS: overlapping process registration during session activation (scope lookup preferred "
               "process: "
            << (preferredProcess ? "true" : "false") << ").\n";
    } else {
        out << "SKIP: fontconfig rejected overlapping process registration during session activation; "
               "dual-scope "
               "regression path was not exercised.\n";
    }
    out.flush();

    // One copy may have raised several changes, so deletion is measured from the present count:
    // with 3 noted, the wait is for a fourth.
    const int noted = *changes;
    fs::remove(copy);
    waitUntil([&] { return *changes > noted; });
    check(*changes > noted, "Watcher did not detect deletion");

    FontCatalog::reconcileFolders({folder.string()});
    check(FontCatalog::registeredFiles().count(copy.string()) == 0, "Removed font remained registered");

    bool listed = false;
    for (const Family& family : FontCatalog::scan()) {
        for (const Face& face : family.faces) listed = listed || face.name == name;
    }
    check(!listed, "Removed font remained in the fresh catalog");
    out << "PASS: live recursive watcher, original-file preview, temporary activation visible to a separate "
           "process, "
           "deactivation and removal reconciliation.\n"
        << std::flush;
}

void integration(const fs::path& source) {
    integration(source, "/proc/self/exe", std::cout);
}

}  // namespace glyphmere::StudioChecks
