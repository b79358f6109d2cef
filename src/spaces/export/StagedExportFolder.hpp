#pragma once
#include <filesystem>
#include <string>

#include "platform/Error.hpp"

namespace glyphmere::StagedExportFolder {

// The file error "<sentence> (<strerror>)." with the errno as its code.
Error fileError(const std::string& sentence, int error);

// Renames the staging folder in the parent (open as parentFd) to final without replacing
// anything, then syncs the parent. An existing final says so; any other failure names what
// (for example "The handoff folder").
void commit(int parentFd, const std::filesystem::path& parent, const std::string& staging,
            const std::string& final, const std::string& what);

}  // namespace glyphmere::StagedExportFolder
