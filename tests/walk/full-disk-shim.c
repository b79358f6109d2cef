// Preloaded into the program by the walker where the machine refuses to mount a small file
// system: once the file GLYPHMERE_WALK_FULL_TRIGGER exists, every file made or opened for
// writing under GLYPHMERE_WALK_FULL_DIR fails with ENOSPC, as on a full disk.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Returns 1 with errno set when the call must fail, so callers return their error value at once.
// If either variable is unset, everything passes through.
static int full(const char* path) {
    const char* folder = getenv("GLYPHMERE_WALK_FULL_DIR");
    const char* trigger = getenv("GLYPHMERE_WALK_FULL_TRIGGER");
    if (!folder || !trigger || !path) return 0;
    if (strncmp(path, folder, strlen(folder)) != 0) return 0;
    // Looked up on every call, so creating or removing the trigger takes effect while the program
    // runs.
    if (access(trigger, F_OK) != 0) return 0;
    errno = ENOSPC;
    return 1;
}

// O_RDONLY is 0 on Linux, so a plain read matches none of these bits and still works on the full
// disk.
static int writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

// RTLD_NEXT finds the definition after this library in the search order; calling the name directly
// would re-enter the wrapper.
#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int open(const char* path, int flags, ...) {
    va_list list;
    va_start(list, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(list, mode_t) : 0;
    va_end(list);
    if (writes(flags) && full(path)) return -1;
    return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list list;
    va_start(list, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(list, mode_t) : 0;
    va_end(list);
    if (writes(flags) && full(path)) return -1;
    return NEXT(open64)(path, flags, mode);
}

int openat(int at, const char* path, int flags, ...) {
    va_list list;
    va_start(list, flags);
    mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(list, mode_t) : 0;
    va_end(list);
    // A relative path is resolved against the descriptor, so only absolute paths are compared with
    // the folder.
    if (writes(flags) && path[0] == '/' && full(path)) return -1;
    return NEXT(openat)(at, path, flags, mode);
}

// A temporary file is always opened for writing, so no flag test is needed; on failure the pattern
// is left unchanged.
int mkostemp(char* pattern, int flags) {
    if (full(pattern)) return -1;
    return NEXT(mkostemp)(pattern, flags);
}

int mkstemp(char* pattern) {
    if (full(pattern)) return -1;
    return NEXT(mkstemp)(pattern);
}

FILE* fopen(const char* path, const char* mode) {
    // The "+" catches "r+", which opens an existing file for writing too, while "r" and "rb" pass.
    if (strpbrk(mode, "wa+") && full(path)) return NULL;
    return NEXT(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (strpbrk(mode, "wa+") && full(path)) return NULL;
    return NEXT(fopen64)(path, mode);
}
