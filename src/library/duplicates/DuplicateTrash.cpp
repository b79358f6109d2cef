// The trash operation of the duplicate finder.
#include <sys/stat.h>

#include <memory>

#include <gio/gio.h>

#include "library/duplicates/DuplicateFinder.hpp"
#include "library/folders/ActivationManager.hpp"
#include "platform/Error.hpp"

namespace fs = std::filesystem;

namespace glyphmere::DuplicateFinder {
namespace {

// A file that cannot be digested counts as different, so a read failure stops the removal instead
// of letting it through.
bool sameDigest(const fs::path& a, const fs::path& b) {
    try {
        return hash(a) == hash(b);
    } catch (const Error&) {
        return false;
    }
}

// Looks at the path itself without following it. A path that cannot be examined, such as one that
// has vanished, is answered like a link, so the caller refuses it too.
bool isLink(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode);
}

}  // namespace

// The GFile is released before the outcome is examined, on both paths.
void moveToTrash(const fs::path& file) {
    GFile* item = g_file_new_for_path(file.c_str());
    GError* error = nullptr;
    const bool moved = g_file_trash(item, nullptr, &error);
    g_object_unref(item);
    if (moved) return;
    // The message belongs to the GError, so it is copied before that is freed. The text gets a
    // closing full stop if it lacks one.
    std::string sentence = error ? error->message : "The file could not be moved to the Trash.";
    const int code = error ? error->code : 0;
    if (error) g_error_free(error);
    if (!sentence.empty() && sentence.back() != '.') sentence += '.';
    throw Error(ErrorDomain::file, sentence, code);
}

void trash(const std::string& path, const DuplicateGroup& group, ActivationManager& manager,
           TrashPrompts prompts, std::function<void(TrashResult)> done) {
    std::optional<std::string> kept;
    // Paths are in ascending order, so the kept copy is the first existing one that is not the
    // file to remove.
    for (const std::string& other : group.paths) {
        std::error_code error;
        if (other != path && fs::exists(other, error)) {
            kept = other;
            break;
        }
    }
    // Without a kept copy the digests are not computed; both cases end with the same text before
    // any panel is shown.
    if (!kept || !sameDigest(path, *kept)) return done({false, copyChangedText});

    const fs::path target(path);
    const std::string message =
        "Select " + target.filename().string() + " to grant access for moving this duplicate to Trash.";
    // The panels reply after this function may have returned, so the callbacks share ownership of
    // the prompts and copy the paths and done. The manager is held by reference only.
    auto shared = std::make_shared<TrashPrompts>(std::move(prompts));
    shared->chooseFile(target.parent_path(), message,
                       [shared, path, kept = *kept, &manager, done](std::optional<fs::path> choice) {
                           // Both sides are normalised as text, so "/a/./b.ttf" matches
                           // "/a/b.ttf". Links are not resolved by this comparison.
                           if (!choice || choice->lexically_normal() != fs::path(path).lexically_normal())
                               return done({false, std::nullopt});
                           const fs::path chosen = choice->lexically_normal();
                           const std::string detail = path + "\n\nAn identical copy remains at:\n" + kept;
                           shared->confirm("Move this duplicate to Trash?", detail, "Move to Trash",
                                           [shared, chosen, kept, &manager, done](bool confirmed) {
                                               if (!confirmed) return done({false, std::nullopt});
                                               // Either file may have changed while the panels were
                                               // open, so the earlier digests no longer count. The
                                               // link test comes first because a link would be
                                               // trashed in place of the font it points to.
                                               if (isLink(chosen) || !sameDigest(chosen, kept))
                                                   return done({false, filesChangedText});
                                               if (manager.owns(chosen)) {
                                                   try {
                                                       // False means the program's own registration is not
                                                       // brought back, since the file is about to leave
                                                       // this path.
                                                       manager.deactivate(chosen, false);
                                                   } catch (const Error& error) {
                                                       return done({false, error.description()});
                                                   }
                                                   // Deactivation returning normally is not taken as
                                                   // proof; a record still present keeps the file where
                                                   // it is.
                                                   if (manager.owns(chosen))
                                                       return done({false, filesChangedText});
                                               }
                                               try {
                                                   // An empty function selects the desktop's Trash,
                                                   // while a supplied one replaces it.
                                                   if (shared->moveToTrash)
                                                       shared->moveToTrash(chosen);
                                                   else
                                                       moveToTrash(chosen);
                                               } catch (const Error& error) {
                                                   return done({false, error.description()});
                                               }
                                               done({true, std::nullopt});
                                           });
                       });
}

}  // namespace glyphmere::DuplicateFinder
