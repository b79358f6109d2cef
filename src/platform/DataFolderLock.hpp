#pragma once
#include <filesystem>

#include "platform/FileDescriptor.hpp"

namespace glyphmere {

// The lock a running program holds on its data folder (on a lock file in it, let go when the
// process ends however it ends), so that a second program on the same folder finds the first
// where no session bus makes the program single-instance. The folder itself is not locked: each
// atomic write share-locks it.
class DataFolderLock {
public:
    // Makes the folder and its lock file when they are missing and takes the lock; reads and
    // writes no other file. A lock file that cannot be opened or locked (a link, a file system
    // without locks) is taken as free.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether another process holds the folder's lock.
    bool heldElsewhere() const { return heldElsewhere_; }

    static constexpr const char* fileName = ".glyphmere.lock";

private:
    FileDescriptor descriptor_;
    bool heldElsewhere_ = false;
};

}  // namespace glyphmere
