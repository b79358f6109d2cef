#include "library/StoreMigration.hpp"

#include <fcntl.h>
#include <plist/plist.h>
#include <stdio.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Defaults.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::StoreMigration {

namespace {

namespace fs = std::filesystem;

constexpr const char* libraryFile = "library.json";
constexpr const char* proFile = "pro-library.json";
constexpr const char* spacesFile = "spaces.json";
constexpr const char* vuveZirFile = "vuve-zir.json";
constexpr const char* dataFiles[] = {libraryFile, proFile, spacesFile, vuveZirFile};
constexpr const char* googleFontsFolder = "Google Fonts";

// The preferences the program knows, by the kind of their value.
constexpr const char* stringKeys[] = {"appearance", "previewText", "previewInkHex", "previewPaperHex"};
constexpr const char* booleanKeys[] = {"adaptiveGridView", "customPreviewColors"};
constexpr const char* realKeys[] = {"previewSize"};

std::mutex& documentsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<const StoreMigrationDocuments>& installedDocuments() {
    static std::shared_ptr<const StoreMigrationDocuments> documents;
    return documents;
}

[[noreturn]] void refuse(const std::string& sentence) {
    throw Error(errorDomain, sentence, 1);
}

Error posixFailure(int code, const std::string& what) {
    return Error(ErrorDomain::posix, what + ": " + std::generic_category().message(code) + ".", code);
}

fs::file_status statusOf(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw posixFailure(error.value(), "\"" + path.string() + "\" could not be examined");
    return status;
}

bool present(const fs::path& path) {
    return fs::exists(statusOf(path));
}

// The path without a trailing separator, "." or "..".
fs::path normalFolder(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    if (normalFolder(a) == normalFolder(b)) return true;
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// The path moved from inside oldRoot to the same place inside newRoot, when it lies there.
std::optional<std::string> remapped(const std::string& path, const std::string& oldRoot,
                                    const std::string& newRoot) {
    if (path == oldRoot) return newRoot;
    if (path.size() > oldRoot.size() && path.compare(0, oldRoot.size(), oldRoot) == 0 &&
        path[oldRoot.size()] == '/')
        return newRoot + path.substr(oldRoot.size());
    return std::nullopt;
}

// The library record with its watched and activated folders inside the old "Google Fonts"
// moved to the copy; the original bytes when nothing moves.
std::string migratedLibrary(const std::string& bytes, const fs::path& source, const fs::path& destination) {
    SavedLibrary library;
    try {
        library = JsonCoding::parse(bytes, "library.json").get<SavedLibrary>();
    } catch (const std::exception&) {
        refuse("Library data is invalid or needs a newer Glyphmere version.");
    }
    const std::string oldRoot = (normalFolder(source) / googleFontsFolder).string();
    const std::string newRoot = (normalFolder(destination) / googleFontsFolder).string();
    bool changed = false;
    for (std::string& folder : library.folders) {
        if (auto moved = remapped(folder, oldRoot, newRoot)) {
            folder = *moved;
            changed = true;
        }
    }
    if (library.autoActivateFolders) {
        std::set<std::string> folders;
        for (const std::string& folder : *library.autoActivateFolders) {
            auto moved = remapped(folder, oldRoot, newRoot);
            changed = changed || moved.has_value();
            folders.insert(moved.value_or(folder));
        }
        library.autoActivateFolders = std::move(folders);
    }
    return changed ? Json(library).dump() : bytes;
}

void checkManagedFonts(const fs::path& folder) {
    if (!fs::is_directory(statusOf(folder))) refuse("Google Fonts is not a regular folder.");
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status))
            refuse("Google Fonts contains a symbolic link. Remove it from the copy before migration.");
        if (!fs::is_directory(status) && !fs::is_regular_file(status))
            refuse("Google Fonts is not a regular folder.");
    }
    if (error) throw posixFailure(error.value(), "\"" + folder.string() + "\" could not be read");
}

// Moves each staged item into the destination without replacing anything; on a failure the
// items already moved go back to the stage.
void moveIn(const fs::path& stage, const std::vector<std::string>& names, const fs::path& destination) {
    std::vector<std::string> moved;
    for (const std::string& name : names) {
        const fs::path from = stage / name;
        const fs::path to = destination / name;
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            moved.push_back(name);
            continue;
        }
        const int code = errno;
        for (const std::string& back : moved) {
            const fs::path placed = destination / back;
            renameat2(AT_FDCWD, placed.c_str(), AT_FDCWD, (stage / back).c_str(), RENAME_NOREPLACE);
        }
        if (code == EEXIST || code == ENOTEMPTY)
            refuse("The destination changed during migration. No existing data was replaced.");
        throw posixFailure(code, "\"" + name + "\" could not be moved into \"" + destination.string() + "\"");
    }
}

struct Stage {
    fs::path path;
    ~Stage() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

// The plist node's value of the kind a key needs, as JSON; nothing for another kind.
std::optional<Json> stringValue(plist_t node) {
    if (plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    char* text = nullptr;
    plist_get_string_val(node, &text);
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return Json(value);
}

std::optional<double> numberValue(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return static_cast<double>(static_cast<std::int64_t>(value));
        }
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value ? 1.0 : 0.0;
        }
        default:
            return std::nullopt;
    }
}

struct PlistHolder {
    plist_t node = nullptr;
    ~PlistHolder() {
        if (node) plist_free(node);
    }
};

}  // namespace

void setDocuments(std::shared_ptr<const StoreMigrationDocuments> documents) {
    std::lock_guard lock(documentsMutex());
    installedDocuments() = std::move(documents);
}

std::shared_ptr<const StoreMigrationDocuments> documents() {
    std::lock_guard lock(documentsMutex());
    return installedDocuments();
}

int migrate(const fs::path& source, const fs::path& destination) {
    if (sameFolder(source, destination) || normalFolder(source).filename() != sourceFolderName)
        refuse("Choose the earlier Quillnest Application Support folder.");

    std::vector<std::string> found;
    for (const char* name : dataFiles)
        if (present(source / name)) found.emplace_back(name);
    if (found.empty()) refuse("No Quillnest library or project files were found in that folder.");
    for (const char* name : dataFiles) {
        if (present(destination / name))
            refuse(
                "This Glyphmere container already has saved data. Export a backup before using the separate "
                "merge command; migration will not overwrite or duplicate it.");
    }
    for (const std::string& name : found) {
        if (!fs::is_regular_file(statusOf(source / name))) refuse(name + " is not a regular file.");
    }

    // Every file is read and checked before anything is written.
    std::vector<std::pair<std::string, std::string>> files;
    const std::shared_ptr<const StoreMigrationDocuments> decoders = documents();
    for (const std::string& name : found) {
        std::string bytes = GlyphmereInputFile::read(source / name, GlyphmereInputFile::dataFileLimit);
        if (name == libraryFile) {
            bytes = migratedLibrary(bytes, source, destination);
        } else if (name == proFile) {
            try {
                (void)JsonCoding::parse(bytes, proFile).get<ProState>();
            } catch (const std::exception&) {
                refuse("Advanced Library data is invalid or needs a newer Glyphmere version.");
            }
        } else if (name == spacesFile) {
            try {
                if (!decoders) throw Error(errorDomain, "No Spaces decoder.");
                decoders->checkSpaces(bytes);
            } catch (const std::exception&) {
                refuse("Spaces data is invalid or needs a newer Glyphmere version.");
            }
        } else {
            try {
                if (!decoders) throw Error(errorDomain, "No Dizivadevu Vodazi decoder.");
                decoders->checkVuveZir(bytes);
            } catch (const std::exception&) {
                refuse("Dizivadevu Vodazi data is invalid or needs a newer Glyphmere version.");
            }
        }
        files.emplace_back(name, std::move(bytes));
    }
    const fs::path managed = source / googleFontsFolder;
    const bool hasManaged = present(managed);
    if (hasManaged) checkManagedFonts(managed);

    const fs::path target = normalFolder(destination);
    fs::create_directories(target.parent_path());
    Stage stage{target.parent_path() / (std::string(stageNamePrefix) + makeUuid())};
    fs::create_directory(stage.path);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        AtomicFile::write(stage.path / name, bytes);
        names.push_back(name);
    }
    if (hasManaged) {
        fs::copy(managed, stage.path / googleFontsFolder, fs::copy_options::recursive);
        names.emplace_back(googleFontsFolder);
    }
    fs::create_directories(target);
    moveIn(stage.path, names, target);
    return static_cast<int>(files.size()) + (hasManaged ? 1 : 0);
}

int importPreferences(const fs::path& file, Defaults& target) {
    if (file.filename() != preferencesFileName)
        refuse(std::string("Choose the earlier ") + preferencesFileName + " preferences file.");
    const std::string bytes = GlyphmereInputFile::read(file, preferencesReadLimit);
    PlistHolder root;
    if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root.node);
    if (!root.node || plist_get_node_type(root.node) != PLIST_DICT)
        refuse(std::string("The file ") + preferencesFileName + " is not a readable preferences list.");

    int imported = 0;
    auto import = [&](const char* key, const std::function<std::optional<Json>(plist_t)>& convert) {
        if (target.value(key)) return;
        plist_t node = plist_dict_get_item(root.node, key);
        if (!node) return;
        if (std::optional<Json> value = convert(node)) {
            target.set(key, std::move(*value));
            ++imported;
        }
    };
    for (const char* key : stringKeys) import(key, stringValue);
    for (const char* key : booleanKeys) {
        import(key, [](plist_t node) -> std::optional<Json> {
            if (auto number = numberValue(node); number && !std::isnan(*number)) return Json(*number != 0);
        return std::nullopt;
    });
}
for (const char* key : realKeys) {
        import(key, [](plist_t node) -> std::optional<Json> {
            if (auto number = numberValue(node); number && std::isfinite(*number)) return Json(*number);
        return std::nullopt;
});
}  // namespace glyphmere::StoreMigration
return imported;
}

}  // namespace glyphmere::StoreMigration
