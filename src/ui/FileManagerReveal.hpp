#pragma once
#include <filesystem>

// Showing files and folders in the desktop's file manager (org.freedesktop.FileManager1);
// without one, the folder that holds the item opens with its default handler.
namespace glyphmere::FileManagerReveal {

// Shows the item selected in its folder.
void revealInFileManager(const std::filesystem::path& item);
// Shows the folder itself.
void showFolderInFileManager(const std::filesystem::path& folder);

}  // namespace glyphmere::FileManagerReveal
