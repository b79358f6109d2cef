#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/folders/FontFileStamp.hpp"

namespace glyphmere::FontCatalog {

// Registration of watched folders' font files for the program's own process.
//
// The files the program registered, by path, with their stamps when registered. Lives for
// the process; changed only by registerFolder() and reconcileFolders(), which one load at a
// time runs (a lock keeps direct callers safe too).
std::map<std::string, FontFileStamp> registeredFiles();

// Registers the font files under a folder (recursively, hidden items skipped) whose faces
// are not available yet. Desktop formats come before web formats and subsets, so the first
// file carrying a set of PostScript names wins. Answers the number of files registered.
int registerFolder(const std::string& path);

// Drops registrations outside the given folders or whose files changed, then registers
// the folders again. Answers whether any registration changed; `registered`, when given,
// gets the number of files registered anew under each folder, in the folders' order.
bool reconcileFolders(const std::vector<std::string>& folders, std::vector<int>* registered = nullptr);

// The order of a folder's files: 0 for desktop formats, 1 for web formats, plus 10 for a
// name with "-subset" in it.
int registrationRank(const std::string& path);

// The PostScript names of the faces a file holds, as fontconfig reads them; none for a file
// that is not a font. Any thread.
std::set<std::string> postScriptNames(const std::filesystem::path& file);

}  // namespace glyphmere::FontCatalog
