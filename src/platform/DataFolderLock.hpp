#pragma once
#include <filesystem>

#include "platform/FileDescriptor.hpp"

namespace glyphmere {

// The lock a running program holds on its data folder (a lock on the folder itself, let go when
// the process ends however it ends), so that a second program on the same folder finds the first
// where no session bus makes the program single-instance.
class DataFolderLock {
public:
    // Makes the folder when it is missing and takes its lock; reads and writes no file in it. A
    // folder that cannot be opened or locked (a file system without locks) is taken as free.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether another process holds the folder's lock.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    FileDescriptor descriptor_;
    bool heldElsewhere_ = false;
};

}  // namespace glyphmere
