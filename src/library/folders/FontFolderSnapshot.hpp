#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/folders/FontFileStamp.hpp"

namespace glyphmere {

// The stamps of every font file under a list of root folders, read recursively.
namespace FontFolderSnapshot {

struct Result {
    std::map<std::string, FontFileStamp> files;  // standardised path → stamp
    std::vector<std::string> errors;             // one line per problem, in the order met
    std::set<std::string> failedProtectedRoots;  // protected roots that failed in this read
    // "path: reason" of each font file that cannot be registered (FontFileCheck), in the
    // order met.
    std::vector<std::string> skipped;

    // The error lines, then the skipped files: what a folder's status shows.
    std::vector<std::string> problems() const;

    bool operator==(const Result&) const = default;
};

// Reads every root in order. A failure inside a protected root (one in pauseOnError)
// stops that root's walk and reports the root in failedProtectedRoots. Every font file
// whose stamp can be read is in files; one that cannot be registered is also named in
// skipped, which changes nothing else about its folder. Hidden items are skipped, linked
// files are followed and linked folders not descended into. shouldStop, when given, is
// asked between items and ends the read early.
Result read(const std::vector<std::string>& roots, const std::set<std::string>& pauseOnError,
            const std::function<bool()>& shouldStop = {});

// Whether path lies strictly inside root, both with their symbolic links resolved.
bool contains(const std::string& path, const std::string& root);

// The path with "." and ".." components and a trailing "/" removed.
std::string standardizedPath(const std::string& path);

}  // namespace FontFolderSnapshot
}  // namespace glyphmere
